#pragma once
// The built-in plot window: a curve of the plot command in the temperature-pressure plane,
// with real axes and tick values, the critical point marked when the curve has one. The
// window can be resized; the chart zooms and pans; the picture can be saved as PNG or SVG,
// copied and printed, and the points exported as CSV.

#include <QMainWindow>
#include <QPointF>
#include <QString>
#include <functional>
#include <string>
#include <vector>

#include "curve_family_workbook.h"
#include "plot_output.h"

class QChart;
class QPrinter;
class QValueAxis;

namespace tavrel::workbench {

namespace qt {
class ZoomPanChartView;
}

struct PlotCurve {
    PlotLabels labels;
    PlotScales scales;
    std::vector<QPointF> points;   // (T, P) in user units, in the engine's order
    int criticalIndex = 0;         // 1-based position among the points, 0 when none
};

// The points the plot command left in the state (after ConvertPlot).
PlotCurve CurveOfState(const WorkbenchState& state, int points);

// What Help > "About the Plot Window" says.
QString PlotWindowHelpText();

class PlotWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit PlotWindow(QWidget* parent = nullptr);

    // Draws `curve`, replacing what the window showed.
    void ShowCurve(const PlotCurve& curve);
    // Several curves with a legend (hydrate curves at several inhibitor concentrations),
    // replacing what the window showed; axes around all their points.
    void ShowCurves(const CurveFamilyLabels& labels, const std::vector<CurveSeries>& curves);
    // An empty plot, without asking.
    void Clear();
    // File > New: asks before a plot is wiped; keeps it on No.
    void NewPlot();
    bool IsEmpty() const { return csv_.empty(); }

    // The axes back to the ranges the plot was drawn with.
    void ResetZoom();
    // The points as CSV text, and written to `path`; false when there are none or the file
    // could not be written.
    const std::string& PointsCsv() const { return csv_; }
    bool ExportPointsCsv(const QString& path) const;
    // The chart onto `printer`, without a dialog (File > Print shows the dialog first).
    bool PrintTo(QPrinter* printer) const;

    // Replaces the question File > New asks (tests answer it without a modal box).
    void SetNewPlotQuestion(std::function<bool()> ask) { askNew_ = std::move(ask); }

    QChart* chart() const { return chart_; }
    qt::ZoomPanChartView* View() const { return view_; }

private:
    // Axes with round ticks that follow zooming, attached to the chart.
    std::pair<QValueAxis*, QValueAxis*> AddAxes(const std::string& xTitle, const std::string& yTitle, double xLow,
                                                double xHigh, double yLow, double yHigh);
    void BuildMenus();

    QChart* chart_ = nullptr;
    qt::ZoomPanChartView* view_ = nullptr;
    std::string csv_;
    struct Ranges {
        double xLow = 0.0, xHigh = 0.0, yLow = 0.0, yHigh = 0.0;
    } home_;
    std::function<bool()> askNew_;
};

}  // namespace tavrel::workbench
