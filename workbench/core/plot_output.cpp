/*
 * Turns the plot command's curve into what each plotting tool needs. PlotTitles and PlotAxisScales
 * read the user-unit arrays that ConvertPlot fills, so they mean something only after a plot
 * command. WritePlotWorkbook uses both to lay out the points and a scatter chart through
 * libxlsxwriter. PlotAndHandOff runs the command and stops at a curve of no points. Otherwise, by
 * the chosen tool, it writes the workbook into DataFolder, asks for the built-in window, or does
 * nothing more.
 */
#include "plot_output.h"

#include <xlsxwriter.h>

#include <algorithm>
#include <cmath>

#include "chart_workbook.h"
#include "report.h"
#include "runner.h"
#include "ui_host.h"

namespace tavrel::workbench {

namespace {

// Cells of the workbook (0-based rows and columns): B2 title, B3/C3 column titles, points
// from B4, the critical point in B1010/C1010.
constexpr int kTitleRow = 1, kHeaderRow = 2, kFirstPointRow = 3, kCriticalRow = 1009;
constexpr int kTColumn = 1, kPColumn = 2, kMarkColumn = 3;

// The stated bounds, widened to the next whole number only where they would cut a point off
// (small magnitudes: 0.5 widened by 1 % still has the integer part 0).
double lower_bound(double stated, double least) { return std::min(stated, std::floor(least)); }
// Tmax 0.5 gives trunc(0.505) = 0 but ceil(0.5) = 1, so the axis ends at 1 and the point stays
// inside.
double upper_bound(double stated, double most) { return std::max(stated, std::ceil(most)); }

}  // namespace

std::string PlotButtonTooltip(PlottingTool tool) {
    switch (tool) {
        case PlottingTool::BuiltIn: return "Plot using Tavrel Tool";
        case PlottingTool::PrintOnly: return "Print Results to Screen Only";
        // Any other choice, the spreadsheet tool among them, gets the spreadsheet tooltip.
        default: return "Plot using MSExcel";
    }
}

PlotLabels PlotTitles(const WorkbenchState& s) {
    PlotLabels labels;
    switch (s.panels.plot.option) {
        case PlotOption::VleEnvelope: labels.title = "VLE Envelope"; break;
        case PlotOption::SpecifiedPhaseBoundary: labels.title = s.panels.plot.phaseChoice + " Phase Boundary"; break;
        default: labels.title = "Expansion Curve"; break;
    }
    labels.xTitle = "Temperature (" + s.UnitLabel[0] + ")";
    labels.yTitle = "Pressure (" + s.UnitLabel[1] + ")";
    return labels;
}

PlotScales PlotAxisScales(const WorkbenchState& s, int points) {
    // Any point replaces these seeds. Pmax starts at 0, and with no points the scales come from
    // the seeds alone.
    double Tmin = 100000.0, Tmax = -100000.0, Pmin = 100000.0, Pmax = 0.0;
    for (int k = 0; k < points; ++k) {
        const double T = s.CurveTUser[static_cast<size_t>(k)], P = s.CurvePUser[static_cast<size_t>(k)];
        Tmin = std::min(Tmin, T);
        Tmax = std::max(Tmax, T);
        Pmin = std::min(Pmin, P);
        Pmax = std::max(Pmax, P);
    }
    PlotScales scales;
    // Tmin -250.3 gives trunc(-252.803) = -252, which is below floor(-250.3) = -251, so -252
    // stands.
    scales.Tmin = lower_bound(std::trunc(Tmin - 0.01 * std::fabs(Tmin)), Tmin);
    scales.Tmax = upper_bound(std::trunc(Tmax + 0.01 * std::fabs(Tmax)), Tmax);
    // Pmin 12.4 gives trunc(11.16) = 11, and Pmax 95.2 gives trunc(104.72) = 104.
    scales.Pmin = lower_bound(std::trunc(0.9 * Pmin), Pmin);
    scales.Pmax = upper_bound(std::trunc(1.1 * Pmax), Pmax);
    return scales;
}

bool WritePlotWorkbook(const WorkbenchState& s, int points, const std::string& path, std::string& error) {
    // Refused before any file is touched.
    if (points <= 0) {
        error = "no points to plot";
        return false;
    }
    const PlotLabels labels = PlotTitles(s);
    const PlotScales scales = PlotAxisScales(s, points);
    return WriteChartWorkbook(path, [&](lxw_worksheet* sheet, lxw_chart* chart) {
        worksheet_write_string(sheet, kTitleRow, kTColumn, labels.title.c_str(), nullptr);
        worksheet_write_string(sheet, kHeaderRow, kTColumn, labels.xTitle.c_str(), nullptr);
        worksheet_write_string(sheet, kHeaderRow, kPColumn, labels.yTitle.c_str(), nullptr);
        for (int k = 0; k < points; ++k) {
            worksheet_write_number(sheet, kFirstPointRow + k, kTColumn, s.CurveTUser[static_cast<size_t>(k)], nullptr);
            worksheet_write_number(sheet, kFirstPointRow + k, kPColumn, s.CurvePUser[static_cast<size_t>(k)], nullptr);
        }
        const long critical = std::lround(s.engine.Settings[7]);
        // Only a critical index within 1..points is written, both as the CP mark beside its row
        // and again in row 1010.
        if (critical >= 1 && critical <= points) {
            const size_t c = static_cast<size_t>(critical - 1);
            worksheet_write_string(sheet, kFirstPointRow + static_cast<int>(c), kMarkColumn, "CP", nullptr);
            worksheet_write_number(sheet, kCriticalRow, kTColumn, s.CurveTUser[c], nullptr);
            worksheet_write_number(sheet, kCriticalRow, kPColumn, s.CurvePUser[c], nullptr);
        }
        const auto n = static_cast<std::size_t>(points);
        // The series covers exactly the rows written above, from B4 for the temperatures and C4
        // for the pressures.
        const std::string xRange = SheetColumnRange(kTColumn, kFirstPointRow, n);
        const std::string yRange = SheetColumnRange(kPColumn, kFirstPointRow, n);
        chart_add_series(chart, xRange.c_str(), yRange.c_str());
        chart_title_set_name(chart, labels.title.c_str());
        chart_legend_set_position(chart, LXW_CHART_LEGEND_NONE);
        chart_axis_set_name(chart->x_axis, labels.xTitle.c_str());
        chart_axis_set_name(chart->y_axis, labels.yTitle.c_str());
        chart_axis_set_min(chart->x_axis, scales.Tmin);
        chart_axis_set_max(chart->x_axis, scales.Tmax);
        chart_axis_set_min(chart->y_axis, scales.Pmin);
        chart_axis_set_max(chart->y_axis, scales.Pmax);
        lxw_chart_options placement = {};
        placement.x_scale = 1.6;
        placement.y_scale = 1.6;
        // The chart is anchored at 0-based row 1, column 5 (F2), beside the table, at 1.6 times
        // its default size. The outcome of the insert is the callback's result.
        return worksheet_insert_chart_opt(sheet, 1, 5, chart, &placement) == LXW_NO_ERROR;
    }, error);
}

std::string WorkbookOpenedText(const std::string& workbook, bool opened) {
    if (opened) return "The workbook " + workbook + " was opened: the plot should load immediately.\r\n";
    return "No program opened the workbook; it was written to " + workbook +
           "\r\nThe plot is shown in the Tavrel Tool window.\r\n";
}

PlotResult PlotAndHandOff(WorkbenchState& s, UiHost& host, const engineclient::EngineClient& engine) {
    PlotResult result;
    // plotted stays false when any step of the command fails, even the final report append after
    // the points were counted.
    if (!PlotCommand(s, host, engine, result.points)) return result;
    result.plotted = true;
    // A successful curve of no points is reported and goes to no tool, leaving workbook empty and
    // showWindow false.
    if (result.points <= 0) {
        AppendReport(host, kCurveHasNoPoints);
        return result;
    }
    switch (s.plottingTool) {
        case PlottingTool::Spreadsheet: {
            const std::string path = s.DataFolder + kPlotWorkbookName;
            std::string error;
            // The host is marked busy only around the workbook write.
            host.SetBusy(true);
            const bool written = WritePlotWorkbook(s, result.points, path, error);
            host.SetBusy(false);
            if (written) {
                result.workbook = path;
            } else {
                // On a failed write, workbook stays empty and the report gets the plot error lines
                // for the current calculation code.
                AppendReport(host, ErrorLines(CommandKind::Plot, s.CalcCode, 9, 0.0));
            }
            break;
        }
        case PlottingTool::BuiltIn: result.showWindow = true; break;
        case PlottingTool::PrintOnly: break;
    }
    return result;
}

}  // namespace tavrel::workbench
