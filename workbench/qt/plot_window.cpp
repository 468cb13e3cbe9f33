/*
 * Shows a pressure-temperature curve, or a family of named curves, in a chart window with zoom,
 * pan, picture export, CSV export and printing. CurveOfState turns the state's user-unit arrays
 * into a PlotCurve. ShowCurve and ShowCurves each clear the chart, add line series, create axes
 * through AddAxes and keep the CSV text that Export Points writes. AddAxes records the starting
 * ranges in home_ for Reset Zoom and keeps ticks on round steps as ranges change. NewPlot runs
 * Clear after a confirmation when the plot holds anything.
 */
#include "plot_window.h"

#include <QAction>
#include <QChart>
#include <QDir>
#include <QFileDialog>
#include <QLineSeries>
#include <QMenuBar>
#include <QMessageBox>
#include <QPen>
#include <QScatterSeries>
#include <QStyle>
#include <QToolBar>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

#include "pending_file.h"
#include "picture_export.h"
#include "plot_points_csv.h"
#include "theme_icon.h"
#include "zoom_pan_chart_view.h"

namespace tavrel::workbench {

namespace {

// The window's size at first, 6990 by 7470 twips at 15 twips a pixel; the user may resize it.
constexpr int kWidth = 466, kHeight = 498;

// Ticks on round numbers (1, 2 or 5 times a power of ten, about five of them) while the axis
// keeps the plot's own range, with as many decimals as the step needs; run again whenever
// zooming or panning changes the range.
void round_ticks(QValueAxis* axis, double low, double high) {
    // A zero, negative or NaN span leaves the axis untouched.
    const double span = high - low;
    if (!(span > 0.0)) return;
    const double raw = span / 5.0;
    // Example: a range of 0 to 100 gives raw 20, decade 10 and ratio 2, so the step is 20 with 0
    // decimals. A range of 0 to 0.37 gives raw 0.074, decade 0.01 and ratio 7.4, so the step is
    // 0.05 and the format %.2f.
    const double decade = std::pow(10.0, std::floor(std::log10(raw)));
    const double step = raw / decade < 1.5 ? decade : raw / decade < 3.5 ? 2.0 * decade : raw / decade < 7.5 ? 5.0 * decade
                                                                                                       : 10.0 * decade;
    axis->setTickType(QValueAxis::TicksDynamic);
    // The anchor is the first multiple of the step at or above low, so ticks sit on round values
    // whatever the range's ends.
    axis->setTickAnchor(std::ceil(low / step) * step);
    axis->setTickInterval(step);
    // The small epsilon keeps a step whose logarithm lands a hair below a whole number from
    // getting an extra decimal.
    const int decimals = std::max(0, static_cast<int>(-std::floor(std::log10(step) + 1e-9)));
    axis->setLabelFormat(QString("%.%1f").arg(decimals));
}

// The single curve becomes one unnamed series of parallel x and y lists, the form PlotPointsCsv
// takes.
std::vector<CurveSeries> series_of(const PlotCurve& curve) {
    CurveSeries series;
    for (const QPointF& p : curve.points) {
        series.x.push_back(p.x());
        series.y.push_back(p.y());
    }
    return {series};
}

}  // namespace

PlotCurve CurveOfState(const WorkbenchState& state, int points) {
    PlotCurve curve;
    curve.labels = PlotTitles(state);
    curve.scales = PlotAxisScales(state, points);
    // The first points entries of CurveTUser and CurvePUser become the curve, with temperature as
    // x and pressure as y.
    for (int k = 0; k < points; ++k)
        curve.points.emplace_back(state.CurveTUser[static_cast<size_t>(k)], state.CurvePUser[static_cast<size_t>(k)]);
    // Settings[7] holds a 1-based critical index: 12.0 with 40 points gives 12, which ShowCurve
    // reads as points[11]. Anything outside 1 to points, such as 0, means no critical point.
    const long critical = std::lround(state.engine.Settings[7]);
    curve.criticalIndex = critical >= 1 && critical <= points ? static_cast<int>(critical) : 0;
    return curve;
}

QString PlotWindowHelpText() {
    return QObject::tr(
        "The plot window shows the curve of the last Plot command: the boundary of the specified "
        "phase, the VLE envelope with its critical point (CP), or a valve or turboexpander "
        "expansion curve, pressure against temperature in the units of the Units dialog. The "
        "Inhibitor Requirement's curves appear here too, one per concentration, with a legend.\n\n"
        "Zoom: drag a rectangle with the left mouse button, turn the mouse wheel, or press + and -.\n"
        "Pan: drag with the right or middle mouse button, or press the arrow keys.\n"
        "View > Reset Zoom (Ctrl+0) shows the whole plot again.\n\n"
        "File > Save as PNG or Save as SVG saves the picture as it is shown; File > Export Points as "
        "CSV saves the points, with the axis titles as the header; Edit > Copy puts the picture on "
        "the clipboard; File > Print prints it. File > New empties the window after asking.");
}

// Starts at kWidth by kHeight with a floor of 320 by 300. The legend stays hidden until ShowCurves
// shows it.
PlotWindow::PlotWindow(QWidget* parent) : QMainWindow(parent) {
    setWindowTitle("TAVREL Plot");
    resize(kWidth, kHeight);
    setMinimumSize(320, 300);
    chart_ = new QChart;
    chart_->legend()->hide();
    view_ = new qt::ZoomPanChartView(chart_, this);
    setCentralWidget(view_);
    // Called after view_ exists, since the picture actions are built on the view.
    BuildMenus();
}

void PlotWindow::BuildMenus() {
    auto action = [this](const char* name, const QString& text, const QKeySequence& key, auto slot) {
        auto* a = new QAction(text, this);
        a->setObjectName(QString::fromLatin1(name));
        a->setShortcut(key);
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    QAction* newPlot = action("newPlot", tr("New"), QKeySequence::New, [this] { NewPlot(); });
    newPlot->setToolTip(tr("New"));
    newPlot->setIcon(qtlook::ThemeIcon("document-new", QStyle::SP_FileIcon));

    QMenu* file = menuBar()->addMenu(tr("&File"));
    QMenu* edit = menuBar()->addMenu(tr("&Edit"));
    file->addAction(newPlot);
    file->addSeparator();
    // AddPictureActions fills both menus. Its print and copy actions are reused below for
    // placement, icons and the toolbar.
    const qtcommon::PictureActions picture = qtcommon::AddPictureActions(this, view_, file, edit);
    QAction* csv = action("exportCsv", tr("Export Points as &CSV..."), {}, [this] {
        QString path = QFileDialog::getSaveFileName(this, tr("Export Points as CSV"),
                                                    QDir::home().filePath(windowTitle() + ".csv"), tr("CSV file (*.csv)"));
        if (path.isEmpty()) return;
        // A missing extension is added regardless of case: plot becomes plot.csv, while data.CSV
        // is kept.
        if (!path.endsWith(".csv", Qt::CaseInsensitive)) path += ".csv";
        // A failed write and an empty CSV text give the same warning.
        if (!ExportPointsCsv(path))
            QMessageBox::warning(this, windowTitle(), tr("The file %1 could not be written.").arg(path));
    });
    // Export lands just before Print with a separator between them, and Close follows a last
    // separator.
    file->insertAction(picture.print, csv);
    file->insertSeparator(picture.print);
    file->addSeparator();
    file->addAction(action("closePlot", tr("&Close"), QKeySequence::Close, [this] { close(); }));

    QMenu* view = menuBar()->addMenu(tr("&View"));
    // The factors 0.8 and 1.25 multiply to 1, so Zoom In followed by Zoom Out passes factors that
    // cancel.
    view->addAction(action("zoomIn", tr("Zoom &In"), QKeySequence::ZoomIn, [this] { view_->Zoom(0.8); }));
    view->addAction(action("zoomOut", tr("Zoom &Out"), QKeySequence::ZoomOut, [this] { view_->Zoom(1.25); }));
    QAction* reset = action("resetZoom", tr("&Reset Zoom"), QKeySequence(Qt::CTRL | Qt::Key_0), [this] { ResetZoom(); });
    view->addAction(reset);

    QMenu* help = menuBar()->addMenu(tr("&Help"));
    help->addAction(action("plotHelp", tr("&About the Plot Window"), QKeySequence::HelpContents, [this] {
        // The box is non-modal and deleted on close, so it can stay open beside the plot.
        auto* box = new QMessageBox(QMessageBox::Information, windowTitle(), PlotWindowHelpText(), QMessageBox::Ok, this);
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->setModal(false);
        box->show();
    }));

    // Buttons show the desktop theme's icon, or their text where the theme has none.
    for (auto [a, icon] : {std::pair{reset, "zoom-original"}, {picture.copy, "edit-copy"}, {picture.print, "document-print"}})
        a->setIcon(qtlook::ThemeIcon(icon));
    // The fixed toolbar carries New, Reset Zoom, Copy and Print.
    QToolBar* bar = addToolBar(tr("File"));
    bar->setObjectName("plotToolbar");
    bar->setMovable(false);
    for (QAction* a : {newPlot, reset, picture.copy, picture.print}) bar->addAction(a);
}

void PlotWindow::Clear() {
    // removeAllSeries deletes the series, but removeAxis hands each axis back to the caller, so it
    // is deleted here.
    chart_->removeAllSeries();
    for (QAbstractAxis* axis : chart_->axes()) {
        chart_->removeAxis(axis);
        delete axis;
    }
    chart_->setTitle({});
    chart_->legend()->hide();
    // With csv_ empty, Export Points writes nothing and reports failure.
    csv_.clear();
    home_ = {};
}

void PlotWindow::NewPlot() {
    if (!IsEmpty()) {
        // askNew_, when set, answers in place of the Yes/No question, whose default button is No.
        const bool wipe = askNew_ ? askNew_()
                                  : QMessageBox::question(this, windowTitle(), tr("Clear the plot? It cannot be brought back."),
                                                          QMessageBox::Yes | QMessageBox::No,
                                                          QMessageBox::No) == QMessageBox::Yes;
        // Declining keeps the plot. An empty plot is cleared without asking.
        if (!wipe) return;
    }
    Clear();
}

std::pair<QValueAxis*, QValueAxis*> PlotWindow::AddAxes(const std::string& xTitle, const std::string& yTitle,
                                                        double xLow, double xHigh, double yLow, double yHigh) {
    // Ticks are rounded at once and again on every rangeChanged as zoom and pan move the axis. The
    // connection's context is the axis, so it ends when Clear deletes that axis.
    QValueAxis* axes[2] = {new QValueAxis, new QValueAxis};
    axes[0]->setTitleText(QString::fromStdString(xTitle));
    axes[0]->setRange(xLow, xHigh);
    axes[1]->setTitleText(QString::fromStdString(yTitle));
    axes[1]->setRange(yLow, yHigh);
    for (QValueAxis* axis : axes) {
        round_ticks(axis, axis->min(), axis->max());
        connect(axis, &QValueAxis::rangeChanged, axis, [axis](qreal low, qreal high) { round_ticks(axis, low, high); });
    }
    chart_->addAxis(axes[0], Qt::AlignBottom);
    chart_->addAxis(axes[1], Qt::AlignLeft);
    // Reset Zoom returns to these given ranges.
    home_ = {xLow, xHigh, yLow, yHigh};
    return {axes[0], axes[1]};
}

void PlotWindow::ResetZoom() {
    const auto horizontal = chart_->axes(Qt::Horizontal), vertical = chart_->axes(Qt::Vertical);
    // Without axes, as after Clear or a ShowCurves with no points, there is nothing to reset.
    if (horizontal.isEmpty() || vertical.isEmpty()) return;
    horizontal.front()->setRange(home_.xLow, home_.xHigh);
    vertical.front()->setRange(home_.yLow, home_.yHigh);
}

bool PlotWindow::ExportPointsCsv(const QString& path) const {
    // Returns false for an empty CSV text without touching the file; otherwise returns the atomic
    // write's result.
    return !csv_.empty() && tavrel::WriteFileAtomically(path.toStdString(), csv_);
}

bool PlotWindow::PrintTo(QPrinter* printer) const { return qtcommon::PrintPicture(view_, printer); }

void PlotWindow::ShowCurve(const PlotCurve& curve) {
    Clear();
    chart_->setTitle(QString::fromStdString(curve.labels.title));
    // Drawn in the engine's order: an envelope runs up the dew branch and down the bubble
    // branch, and sorting by temperature would zigzag between the two.
    auto* line = new QLineSeries;
    line->setPen(QPen(Qt::red, 2));
    for (const QPointF& p : curve.points) line->append(p);
    chart_->addSeries(line);
    const auto [x, y] = AddAxes(curve.labels.xTitle, curve.labels.yTitle, curve.scales.Tmin, curve.scales.Tmax,
                                curve.scales.Pmin, curve.scales.Pmax);
    line->attachAxis(x);
    line->attachAxis(y);

    // Checked again because the curve need not come from CurveOfState. The 1-based index picks
    // points[index - 1], drawn as a black marker labelled CP.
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
    // The title and both axis titles go into the CSV with the single series and the critical
    // index.
    csv_ = PlotPointsCsv({curve.labels.title, curve.labels.xTitle, curve.labels.yTitle}, series_of(curve),
                         curve.criticalIndex);
}

void PlotWindow::ShowCurves(const CurveFamilyLabels& labels, const std::vector<CurveSeries>& curves) {
    Clear();
    chart_->setTitle(QString::fromStdString(labels.title));
    // Colours repeat after six: the seventh curve is red again, like the first.
    static const Qt::GlobalColor kColours[] = {Qt::red, Qt::blue, Qt::darkGreen, Qt::magenta, Qt::darkCyan, Qt::black};
    double xLow = 1e300, xHigh = -1e300, yLow = 1e300, yHigh = -1e300;
    std::vector<QLineSeries*> lines;
    for (std::size_t k = 0; k < curves.size(); ++k) {
        auto* line = new QLineSeries;
        line->setName(QString::fromStdString(curves[k].name));
        line->setPen(QPen(kColours[k % std::size(kColours)], 2));
        // Points run to the shorter of x and y, while tracking the smallest and largest x and y
        // over all curves.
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
    // With no points, the empty series stay on the chart without axes, and csv_ stays empty from
    // Clear.
    if (xLow > xHigh) return;   // no point at all
    // As the plot command's scales: T widened by 1 % of its magnitude, P from 90 % to 110 %.
    const auto [x, y] = AddAxes(labels.xTitle, labels.yTitle, std::floor(xLow - 0.01 * std::fabs(xLow)),
                                std::ceil(xHigh + 0.01 * std::fabs(xHigh)), std::floor(0.9 * yLow),
                                std::ceil(1.1 * yHigh));
    // Worked ranges: x from -20.3 to 35 gives axes from -21 to 36, and y from 500 to 2000 gives
    // 450 to 2200. Series are attached only once the axes exist.
    for (QLineSeries* line : lines) {
        line->attachAxis(x);
        line->attachAxis(y);
    }
    // Unlike ShowCurve, this shows the legend at the bottom, naming each curve.
    chart_->legend()->setAlignment(Qt::AlignBottom);
    chart_->legend()->show();
    // Every curve goes into the CSV, with the family labels as its header.
    csv_ = PlotPointsCsv(labels, curves);
}

}  // namespace tavrel::workbench
