#pragma once
// What the plot command does with its points: the plotting-tool choice, the titles and axis
// scales every tool shares, and the spreadsheet workbook with its scatter chart.

#include <string>

#include "engine_client.h"
#include "workbench_state.h"

namespace tavrel::workbench {

class UiHost;

inline constexpr const char* kPlotWorkbookName = "Tavrel.xlsx";
// The report line of a curve calculation that succeeded without a point.
inline constexpr const char* kCurveHasNoPoints = "  The curve has no points: there is nothing to plot.\r\n";

// The Tools > Plotting Tool choice and the plot button's tooltip that goes with it.
std::string PlotButtonTooltip(PlottingTool tool);

struct PlotLabels {
    std::string title;    // "VLE Envelope", "<phase> Phase Boundary" or "Expansion Curve"
    std::string xTitle;   // "Temperature (K)"
    std::string yTitle;   // "Pressure (bar)"
};
PlotLabels PlotTitles(const WorkbenchState& state);

struct PlotScales {
    double Tmin = 0.0, Tmax = 0.0, Pmin = 0.0, Pmax = 0.0;
};
// Axis bounds around the points in user units: T widened by 1 % of its magnitude, P from 90 %
// to 110 %, each cut to its integer part.
PlotScales PlotAxisScales(const WorkbenchState& state, int points);

// The workbook at `path`: title in B2, column titles in B3 and C3, the points from B4, "CP"
// in column D on the critical point's row and the critical point in B1010/C1010, and a
// scatter chart of the points with the same titles and scales. Written to a temporary name
// and renamed. False with the reason in `error`.
bool WritePlotWorkbook(const WorkbenchState& state, int points, const std::string& path, std::string& error);

// The output box's line once the desktop was asked to open the written workbook: the plot
// loads when a program opened it; otherwise where the workbook is and that the built-in plot
// window shows the plot instead.
std::string WorkbookOpenedText(const std::string& workbook, bool opened);

// The plot command with the chosen tool. `workbook` is the file to open when the spreadsheet
// tool wrote one; `showWindow` asks the view for the built-in plot window.
struct PlotResult {
    bool plotted = false;
    int points = 0;
    std::string workbook;
    bool showWindow = false;
};
// The plot command, then the curve to the chosen tool. A curve of no points goes to no tool:
// the report says it has none.
PlotResult PlotAndHandOff(WorkbenchState& state, UiHost& host, const engineclient::EngineClient& engine);

}  // namespace tavrel::workbench
