#pragma once
// The built-in plot window: a curve of the plot command in the temperature-pressure plane,
// with real axes and tick values, the critical point marked when the curve has one.

#include <QMainWindow>
#include <QPointF>
#include <QString>
#include <vector>

#include "curve_family_workbook.h"
#include "plot_output.h"

class QChart;
class QChartView;

namespace tavrel::workbench {

struct PlotCurve {
    PlotLabels labels;
    PlotScales scales;
    std::vector<QPointF> points;   // (T, P) in user units, in the engine's order
    int criticalIndex = 0;         // 1-based position among the points, 0 when none
};

// The points the plot command left in the state (after ConvertPlot).
PlotCurve CurveOfState(const WorkbenchState& state, int points);

class PlotWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit PlotWindow(QWidget* parent = nullptr);

    // Draws `curve`, replacing what the window showed.
    void ShowCurve(const PlotCurve& curve);
    // Several curves with a legend (hydrate curves at several inhibitor concentrations),
    // replacing what the window showed; axes around all their points.
    void ShowCurves(const CurveFamilyLabels& labels, const std::vector<CurveSeries>& curves);
    // File > New: an empty plot.
    void Clear();

    QChart* chart() const { return chart_; }

private:
    QChart* chart_ = nullptr;
    QChartView* view_ = nullptr;
};

}  // namespace tavrel::workbench
