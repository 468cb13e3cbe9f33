// The built-in plot window, headless: what it draws for a curve of the plot command.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QChart>
#include <QClipboard>
#include <QFile>
#include <QImage>
#include <QLineSeries>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPrinter>
#include <QScatterSeries>
#include <QTest>
#include <QValueAxis>
#include <QWheelEvent>

#include <clocale>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "picture_export.h"
#include "plot_window.h"
#include "qt_test_application.h"
#include "temp_folder.h"
#include "workbook_opener.h"
#include "zoom_pan_chart_view.h"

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

std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

struct Ranges {
    double xLow, xHigh, yLow, yHigh;
    bool operator==(const Ranges&) const = default;
};
Ranges ranges_of(const QChart* chart) {
    auto* x = qobject_cast<QValueAxis*>(chart->axes(Qt::Horizontal).value(0));
    auto* y = qobject_cast<QValueAxis*>(chart->axes(Qt::Vertical).value(0));
    return {x->min(), x->max(), y->min(), y->max()};
}

// Fault caught: a file that is empty or not an image, an SVG that is a raster or nothing, a
// clipboard left without the picture, a print path that needs a dialog; the same for the
// menu entries that run them.
TEST(PlotWindow, SavesPngAndSvgCopiesAndPrints) {
    App();
    tavrel::testing::TempFolder folder;
    PlotWindow window;
    window.ShowCurve(CurveOfState(EnvelopeState(), 6));
    window.resize(640, 520);
    window.show();
    QWidget* picture = window.View();

    const QString png = QString::fromStdString(folder.path() + "/plot.png");
    ASSERT_TRUE(qtcommon::SavePicturePng(picture, png));
    const QImage image(png);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), picture->size() * picture->devicePixelRatio());

    const QString svg = QString::fromStdString(folder.path() + "/plot.svg");
    ASSERT_TRUE(qtcommon::SavePictureSvg(picture, svg, window.windowTitle()));
    const std::string drawing = read_file(svg.toStdString());
    EXPECT_NE(drawing.find("<svg"), std::string::npos);
    EXPECT_NE(drawing.find("VLE Envelope"), std::string::npos) << "the title drawn as text";
    EXPECT_TRUE(drawing.find("<path") != std::string::npos || drawing.find("<polyline") != std::string::npos)
        << "the curve as vectors";
    EXPECT_FALSE(qtcommon::SavePicturePng(picture, QString::fromStdString(folder.path() + "/no/such/folder/p.png")));

    QApplication::clipboard()->clear();
    QAction* copy = window.findChild<QAction*>("copyPicture");
    ASSERT_NE(copy, nullptr);
    copy->trigger();
    const QImage copied = QApplication::clipboard()->image();
    ASSERT_FALSE(copied.isNull());
    EXPECT_EQ(copied.size(), picture->size() * picture->devicePixelRatio());

    for (const char* name : {"savePng", "saveSvg", "exportCsv", "printPicture", "newPlot", "resetZoom", "plotHelp"})
        EXPECT_NE(window.findChild<QAction*>(name), nullptr) << name;
    // Printing draws the picture as large as the page allows: here a page twice its size.
    QImage page(picture->size() * 2, QImage::Format_RGB32);
    page.fill(Qt::black);
    QPainter painter(&page);
    qtcommon::RenderFitted(picture, painter, page.rect());
    painter.end();
    EXPECT_NE(page.pixelColor(page.width() - 3, page.height() - 3), QColor(Qt::black)) << "the far corner drawn";
    EXPECT_NE(page.pixelColor(page.width() * 3 / 4, 10), QColor(Qt::black));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const std::string pdf = folder.path() + "/plot.pdf";
    printer.setOutputFileName(QString::fromStdString(pdf));
    ASSERT_TRUE(window.PrintTo(&printer));
    EXPECT_EQ(read_file(pdf).substr(0, 5), "%PDF-");
}

// Fault caught: a decimal comma from the user's locale, a header without units, the
// critical point lost, a curve of a family left out or not told apart from the others.
TEST(PlotWindow, ExportsThePointsAsCsv) {
    App();
    tavrel::testing::TempFolder folder;
    const char* const previous = std::setlocale(LC_NUMERIC, nullptr);
    const std::string saved = previous ? previous : "C";
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");   // a decimal comma where the machine has it
    QLocale::setDefault(QLocale(QLocale::German));

    PlotWindow window;
    EXPECT_FALSE(window.ExportPointsCsv(QString::fromStdString(folder.path() + "/empty.csv")));
    WorkbenchState s = EnvelopeState();
    s.CurveTUser[1] = 220.25;
    window.ShowCurve(CurveOfState(s, 6));
    const std::string one = folder.path() + "/envelope.csv";
    ASSERT_TRUE(window.ExportPointsCsv(QString::fromStdString(one)));
    EXPECT_EQ(read_file(one),
              "Temperature (K),Pressure (bar),Point\r\n180,1,\r\n220.25,20,\r\n250,60,\r\n260,85,CP\r\n"
              "240,70,\r\n200,30,\r\n");

    std::vector<CurveSeries> curves(2);
    curves[0] = {"0 wt% inhibitor", {275.5, 280.0}, {20.0, 65.0}};
    curves[1] = {"10 wt%, methanol", {270.5}, {0.125}};
    window.ShowCurves({"Hydrate Formation Curves", "Temperature (F)", "Pressure (psia)"}, curves);
    const std::string family = folder.path() + "/family.csv";
    ASSERT_TRUE(window.ExportPointsCsv(QString::fromStdString(family)));
    EXPECT_EQ(read_file(family),
              "Curve,Temperature (F),Pressure (psia)\r\n0 wt% inhibitor,275.5,20\r\n0 wt% inhibitor,280,65\r\n"
              "\"10 wt%, methanol\",270.5,0.125\r\n");

    QLocale::setDefault(QLocale::c());
    std::setlocale(LC_NUMERIC, saved.c_str());
}

// Fault caught: New wiping a plot without asking or in spite of No, asking over an empty
// window.
TEST(PlotWindow, NewAsksBeforeItWipesThePlot) {
    App();
    PlotWindow window;
    int asked = 0;
    bool answer = false;
    window.SetNewPlotQuestion([&] {
        ++asked;
        return answer;
    });
    window.ShowCurve(CurveOfState(EnvelopeState(), 6));
    QAction* newPlot = window.findChild<QAction*>("newPlot");
    ASSERT_NE(newPlot, nullptr);
    EXPECT_EQ(newPlot->toolTip(), "New");
    newPlot->trigger();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(window.chart()->series().size(), 2);
    EXPECT_FALSE(window.IsEmpty());

    answer = true;
    newPlot->trigger();
    EXPECT_EQ(asked, 2);
    EXPECT_TRUE(window.chart()->series().isEmpty());
    EXPECT_TRUE(window.PointsCsv().empty());
    newPlot->trigger();
    EXPECT_EQ(asked, 2) << "an empty plot has nothing to lose";
}

// Fault caught: a fixed-size window, zoom or pan that does not move the axes, Reset Zoom that
// does not bring back the plotted ranges, ticks left at the step of the whole plot.
TEST(PlotWindow, ResizesZoomsPansAndResets) {
    App();
    PlotWindow window;
    window.ShowCurve(CurveOfState(EnvelopeState(), 6));
    window.resize(700, 560);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(window.size(), QSize(700, 560));
    QChart* chart = window.chart();
    const Ranges home = ranges_of(chart);
    qt::ZoomPanChartView* view = window.View();
    const QPoint middle = view->mapFromScene(chart->mapToScene(chart->plotArea().center()));

    QWheelEvent wheel(middle, view->viewport()->mapToGlobal(middle), {}, {0, 240}, Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(view->viewport(), &wheel);
    const Ranges zoomed = ranges_of(chart);
    EXPECT_NEAR(zoomed.xHigh - zoomed.xLow, 0.64 * (home.xHigh - home.xLow), 0.5);
    EXPECT_GT(zoomed.xLow, home.xLow);
    auto* x = qobject_cast<QValueAxis*>(chart->axes(Qt::Horizontal).value(0));
    EXPECT_LT(x->tickInterval(), 20.0) << "ticks follow the zoom";

    QTest::keyClick(view, Qt::Key_Right);
    const Ranges panned = ranges_of(chart);
    EXPECT_GT(panned.xLow, zoomed.xLow);
    EXPECT_NEAR(panned.xHigh - panned.xLow, zoomed.xHigh - zoomed.xLow, 1e-6);

    // A rectangle dragged with the left button zooms into it.
    const QRectF area = chart->plotArea();
    const QPoint from = view->mapFromScene(chart->mapToScene(area.topLeft() + QPointF(10, 10)));
    const QPoint to = view->mapFromScene(chart->mapToScene(area.center()));
    QTest::mousePress(view->viewport(), Qt::LeftButton, {}, from);
    QTest::mouseMove(view->viewport(), to);
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, to);
    const Ranges band = ranges_of(chart);
    EXPECT_LT(band.xHigh - band.xLow, 0.6 * (panned.xHigh - panned.xLow));
    window.grab().save(QString(TAVREL_BIN_DIR) + "/../tests/plot_window_zoomed.png");

    window.findChild<QAction*>("resetZoom")->trigger();
    EXPECT_EQ(ranges_of(chart), home);
    EXPECT_EQ(x->tickInterval(), 20.0);
    window.findChild<QAction*>("zoomOut")->trigger();
    const Ranges out = ranges_of(chart);
    EXPECT_NEAR(out.xHigh - out.xLow, 1.25 * (home.xHigh - home.xLow), 0.5);
    EXPECT_LT(out.yLow, home.yLow);
}

// Fault caught: a Help entry that says nothing of the window or blocks with a modal box.
TEST(PlotWindow, HelpTellsWhatTheWindowShowsAndHowToUseIt) {
    App();
    PlotWindow window;
    window.show();
    QAction* help = window.findChild<QAction*>("plotHelp");
    ASSERT_NE(help, nullptr);
    help->trigger();
    auto* box = window.findChild<QMessageBox*>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isVisible());
    EXPECT_FALSE(box->isModal());
    for (const char* words : {"VLE envelope", "Zoom", "Pan", "Reset Zoom", "PNG", "SVG", "CSV", "Copy", "Print", "New"})
        EXPECT_TRUE(box->text().contains(words)) << words;
    box->close();
}

}  // namespace
}  // namespace tavrel::workbench

namespace tavrel::workbench {
namespace {

// The desktop's opener reports success as soon as it starts, even with nothing registered for
// workbooks; then nothing would appear. The MIME database is asked first.
TEST(WorkbookOpener, NoProgramForWorkbooksMeansNotOpened) {
    tavrel::testing::TempFolder folder;
    const QByteArray path = qgetenv("PATH");
    folder.write("xdg-mime", "#!/bin/sh\nexit 0\n");   // knows no program
    std::filesystem::permissions(folder.path() + "/xdg-mime", std::filesystem::perms::owner_all);
    for (const std::string& search : {folder.path(), folder.path() + "/nothing-here"}) {
        qputenv("PATH", QByteArray::fromStdString(search));
        EXPECT_FALSE(OpenWorkbookOnDesktop(QString::fromStdString(folder.path() + "/Tavrel.xlsx"))) << search;
    }
    qputenv("PATH", path);
}

}  // namespace
}  // namespace tavrel::workbench
