#include "plot_window.h"

#include <QAction>
#include <QChart>
#include <QChartView>
#include <QLineSeries>
#include <QMenuBar>
#include <QPen>
#include <QScatterSeries>
#include <QToolBar>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace tavrel::workbench {

namespace {

// The window's fixed size of 6990 by 7470 twips at 15 twips a pixel.
constexpr int kWidth = 466, kHeight = 498;

// Ticks on round numbers (1, 2 or 5 times a power of ten, about five of them) while the axis
// keeps the plot's own range.
void round_ticks(QValueAxis* axis, double low, double high) {
    const double span = high - low;
    if (!(span > 0.0)) return;
    const double raw = span / 5.0;
    const double decade = std::pow(10.0, std::floor(std::log10(raw)));
    const double step = raw / decade < 1.5 ? decade : raw / decade < 3.5 ? 2.0 * decade : raw / decade < 7.5 ? 5.0 * decade
                                                                                                       : 10.0 * decade;
    axis->setTickType(QValueAxis::TicksDynamic);
    axis->setTickAnchor(std::ceil(low / step) * step);
    axis->setTickInterval(step);
}

}  // namespace

PlotCurve CurveOfState(const WorkbenchState& state, int points) {
    PlotCurve curve;
    curve.labels = PlotTitles(state);
    curve.scales = PlotAxisScales(state, points);
    for (int k = 0; k < points; ++k)
        curve.points.emplace_back(state.CurveTUser[static_cast<size_t>(k)], state.CurvePUser[static_cast<size_t>(k)]);
    const long critical = std::lround(state.engine.Settings[7]);
    curve.criticalIndex = critical >= 1 && critical <= points ? static_cast<int>(critical) : 0;
    return curve;
}

PlotWindow::PlotWindow(QWidget* parent) : QMainWindow(parent) {
    setWindowTitle("TAVREL Plot");
    setFixedSize(kWidth, kHeight);
    auto* newPlot = new QAction("New", this);
    newPlot->setToolTip("New");
    connect(newPlot, &QAction::triggered, this, &PlotWindow::Clear);
    menuBar()->addMenu("&File")->addAction(newPlot);
    menuBar()->addMenu("&Help");
    addToolBar("File")->addAction(newPlot);

    chart_ = new QChart;
    chart_->legend()->hide();
    view_ = new QChartView(chart_, this);
    view_->setRenderHint(QPainter::Antialiasing);
    setCentralWidget(view_);
}

void PlotWindow::Clear() {
    chart_->removeAllSeries();
    for (QAbstractAxis* axis : chart_->axes()) {
        chart_->removeAxis(axis);
        delete axis;
    }
    chart_->setTitle({});
    chart_->legend()->hide();
}

void PlotWindow::ShowCurve(const PlotCurve& curve) {
    Clear();
    chart_->setTitle(QString::fromStdString(curve.labels.title));
    // Drawn in the engine's order: an envelope runs up the dew branch and down the bubble
    // branch, and sorting by temperature would zigzag between the two.
    auto* line = new QLineSeries;
    line->setPen(QPen(Qt::red, 2));
    for (const QPointF& p : curve.points) line->append(p);
    chart_->addSeries(line);

    auto* x = new QValueAxis;
    x->setTitleText(QString::fromStdString(curve.labels.xTitle));
    x->setRange(curve.scales.Tmin, curve.scales.Tmax);
    x->setLabelFormat("%g");
    round_ticks(x, curve.scales.Tmin, curve.scales.Tmax);
    auto* y = new QValueAxis;
    y->setTitleText(QString::fromStdString(curve.labels.yTitle));
    y->setRange(curve.scales.Pmin, curve.scales.Pmax);
    y->setLabelFormat("%g");
    round_ticks(y, curve.scales.Pmin, curve.scales.Pmax);
    chart_->addAxis(x, Qt::AlignBottom);
    chart_->addAxis(y, Qt::AlignLeft);
    line->attachAxis(x);
    line->attachAxis(y);

    if (curve.criticalIndex >= 1 && curve.criticalIndex <= static_cast<int>(curve.points.size())) {
        auto* critical = new QScatterSeries;
        critical->setName("CP");
        critical->setMarkerSize(9.0);
        critical->setColor(Qt::black);
        critical->append(curve.points[static_cast<size_t>(curve.criticalIndex - 1)]);
        critical->setPointLabelsVisible(true);
        critical->setPointLabelsFormat("CP");
        chart_->addSeries(critical);
        critical->attachAxis(x);
        critical->attachAxis(y);
    }
}

void PlotWindow::ShowCurves(const CurveFamilyLabels& labels, const std::vector<CurveSeries>& curves) {
    Clear();
    chart_->setTitle(QString::fromStdString(labels.title));
    static const Qt::GlobalColor kColours[] = {Qt::red, Qt::blue, Qt::darkGreen, Qt::magenta, Qt::darkCyan, Qt::black};
    double xLow = 1e300, xHigh = -1e300, yLow = 1e300, yHigh = -1e300;
    std::vector<QLineSeries*> lines;
    for (std::size_t k = 0; k < curves.size(); ++k) {
        auto* line = new QLineSeries;
        line->setName(QString::fromStdString(curves[k].name));
        line->setPen(QPen(kColours[k % std::size(kColours)], 2));
        for (std::size_t p = 0; p < curves[k].x.size() && p < curves[k].y.size(); ++p) {
            line->append(curves[k].x[p], curves[k].y[p]);
            xLow = std::min(xLow, curves[k].x[p]);
            xHigh = std::max(xHigh, curves[k].x[p]);
            yLow = std::min(yLow, curves[k].y[p]);
            yHigh = std::max(yHigh, curves[k].y[p]);
        }
        chart_->addSeries(line);
        lines.push_back(line);
    }
    if (xLow > xHigh) return;   // no point at all
    // As the plot command's scales: T widened by 1 % of its magnitude, P from 90 % to 110 %.
    xLow = std::floor(xLow - 0.01 * std::fabs(xLow));
    xHigh = std::ceil(xHigh + 0.01 * std::fabs(xHigh));
    yLow = std::floor(0.9 * yLow);
    yHigh = std::ceil(1.1 * yHigh);
    auto* x = new QValueAxis;
    x->setTitleText(QString::fromStdString(labels.xTitle));
    x->setRange(xLow, xHigh);
    x->setLabelFormat("%g");
    round_ticks(x, xLow, xHigh);
    auto* y = new QValueAxis;
    y->setTitleText(QString::fromStdString(labels.yTitle));
    y->setRange(yLow, yHigh);
    y->setLabelFormat("%g");
    round_ticks(y, yLow, yHigh);
    chart_->addAxis(x, Qt::AlignBottom);
    chart_->addAxis(y, Qt::AlignLeft);
    for (QLineSeries* line : lines) {
        line->attachAxis(x);
        line->attachAxis(y);
    }
    chart_->legend()->setAlignment(Qt::AlignBottom);
    chart_->legend()->show();
}

}  // namespace tavrel::workbench
