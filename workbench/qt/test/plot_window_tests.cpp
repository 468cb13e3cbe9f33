// The built-in plot window, headless: what it draws for a curve of the plot command.

#include <gtest/gtest.h>

#include <QApplication>
#include <QChart>
#include <QLineSeries>
#include <QScatterSeries>
#include <QValueAxis>

#include "plot_window.h"
#include "qt_test_application.h"

namespace tavrel::workbench {
namespace {

QApplication& App() { return tavrel::testing::TestApplication(); }

// A small envelope: up the dew branch to the critical point, down the bubble branch.
WorkbenchState EnvelopeState() {
    WorkbenchState s;
    const double T[] = {180.0, 220.0, 250.0, 260.0, 240.0, 200.0};
    const double P[] = {1.0, 20.0, 60.0, 85.0, 70.0, 30.0};
    for (size_t k = 0; k < 6; ++k) {
        s.CurveTUser[k] = T[k];
        s.CurvePUser[k] = P[k];
    }
    s.engine.Settings[7] = 4;
    s.UnitLabel[0] = "K";
    s.UnitLabel[1] = "bar";
    s.panels.plot.option = PlotOption::VleEnvelope;
    return s;
}

// Fault caught: points sorted by temperature (an envelope zigzags between its branches),
// titles or scales not those of the workbook, the critical point not marked, New not clearing.
TEST(PlotWindow, DrawsTheCurveInItsOwnOrderWithRealAxes) {
    App();
    PlotWindow window;
    EXPECT_EQ(window.windowTitle(), "TAVREL Plot");
    window.ShowCurve(CurveOfState(EnvelopeState(), 6));
    QChart* chart = window.chart();
    EXPECT_EQ(chart->title(), "VLE Envelope");
    ASSERT_EQ(chart->series().size(), 2);
    auto* line = qobject_cast<QLineSeries*>(chart->series()[0]);
    ASSERT_NE(line, nullptr);
    ASSERT_EQ(line->count(), 6);
    EXPECT_EQ(line->at(3), QPointF(260.0, 85.0));
    EXPECT_EQ(line->at(5), QPointF(200.0, 30.0));
    auto* critical = qobject_cast<QScatterSeries*>(chart->series()[1]);
    ASSERT_NE(critical, nullptr);
    EXPECT_EQ(critical->at(0), QPointF(260.0, 85.0));

    auto* x = qobject_cast<QValueAxis*>(chart->axes(Qt::Horizontal).value(0));
    auto* y = qobject_cast<QValueAxis*>(chart->axes(Qt::Vertical).value(0));
    ASSERT_TRUE(x && y);
    EXPECT_EQ(x->titleText(), "Temperature (K)");
    EXPECT_EQ(y->titleText(), "Pressure (bar)");
    EXPECT_EQ(x->min(), 178.0);
    EXPECT_EQ(x->max(), 262.0);
    EXPECT_EQ(y->min(), 0.0);
    EXPECT_EQ(y->max(), 93.0);

    window.show();
    window.grab().save(QString(TAVREL_BIN_DIR) + "/../tests/plot_window.png");

    window.Clear();
    EXPECT_TRUE(chart->series().isEmpty());
    EXPECT_TRUE(chart->axes().isEmpty());
}

// Fault caught: curves of several concentrations drawn as one line, unnamed, cut off by the
// axes, or a legend left on the next single curve.
TEST(PlotWindow, SeveralCurvesWithALegendAndAxesAroundAllOfThem) {
    App();
    PlotWindow window;
    std::vector<CurveSeries> curves;
    for (int c = 0; c < 3; ++c) {
        CurveSeries& curve = curves.emplace_back();
        curve.name = std::to_string(10 * c) + " wt% inhibitor";
        for (int k = 0; k < 5; ++k) {
            curve.x.push_back(275.0 + 4.0 * k - 5.0 * c);
            curve.y.push_back(20.0 + 45.0 * k);
        }
    }
    window.ShowCurves({"Hydrate Formation Curves", "Temperature (K)", "Pressure (bar)"}, curves);
    QChart* chart = window.chart();
    EXPECT_EQ(chart->title(), "Hydrate Formation Curves");
    ASSERT_EQ(chart->series().size(), 3);
    for (int c = 0; c < 3; ++c) {
        auto* line = qobject_cast<QLineSeries*>(chart->series()[c]);
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->name().toStdString(), curves[static_cast<size_t>(c)].name);
        ASSERT_EQ(line->count(), 5);
        EXPECT_EQ(line->at(4), QPointF(291.0 - 5.0 * c, 200.0));
    }
    EXPECT_TRUE(chart->legend()->isVisible());
    auto* x = qobject_cast<QValueAxis*>(chart->axes(Qt::Horizontal).value(0));
    auto* y = qobject_cast<QValueAxis*>(chart->axes(Qt::Vertical).value(0));
    ASSERT_TRUE(x && y);
    EXPECT_LE(x->min(), 265.0);
    EXPECT_GE(x->max(), 291.0);
    EXPECT_LE(y->min(), 20.0);
    EXPECT_GE(y->max(), 200.0);

    window.show();
    window.grab().save(QString(TAVREL_BIN_DIR) + "/../tests/plot_window_curves.png");

    window.ShowCurve(CurveOfState(EnvelopeState(), 6));
    EXPECT_FALSE(chart->legend()->isVisible());
}

}  // namespace
}  // namespace tavrel::workbench
