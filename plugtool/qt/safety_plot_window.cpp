/*
 * Draws the safety simulator's plot on a fixed user grid: time along the bottom, plug velocity
 * ticks on the left axis and stream pressure ticks on the right. Each axis gets ten tick labels
 * taken from the SafetyPlot, plus titles in their curves' colours, a legend, and the velocity,
 * upstream and downstream pressure curves drawn as polylines. SafetyPlotPicture keeps the last
 * plot given to SetPlot and repaints. SafetyPlotWindow frames the picture and adds File and Edit
 * menus for saving, copying and printing it.
 */
#include "safety_plot_window.h"

#include <QGroupBox>
#include <QMenuBar>
#include <QPainter>
#include <QVBoxLayout>

#include "picture_export.h"

namespace tavrel::plugtool::qt {

namespace {

const QColor kGreen(0, 150, 50);
const QColor kBlue(0, 0, 255);
const QColor kRed(255, 0, 0);

}  // namespace

SafetyPlotPicture::SafetyPlotPicture(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Picture2"));
    setMinimumSize(520, 440);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
}

void SafetyPlotPicture::SetPlot(const SafetyPlot& plot) {
    plot_ = plot;
    update();
}

// The fixed ranges kLeft to kRight across and kTop down to kBottom map linearly onto the widget's
// current size, with y flipped so kTop is the top edge; the picture stretches with the window.
QPointF SafetyPlotPicture::ToPixel(double x, double y) const {
    return {(x - kLeft) / (kRight - kLeft) * width(), (kTop - y) / (kTop - kBottom) * height()};
}

void SafetyPlotPicture::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Until SetPlot is called only the white background shows.
    if (!plot_) return;
    const SafetyPlot& plot = *plot_;
    const QFontMetricsF fm(p.font());
    auto line = [&](double x1, double y1, double x2, double y2) { p.drawLine(ToPixel(x1, y1), ToPixel(x2, y2)); };
    // Text placed by its anchor point: h -1 right-aligned to it, 0 centred, 1 left-aligned;
    // v likewise -1 above it, 0 centred, 1 below it.
    auto text = [&](double x, double y, const QString& s, int h, int v) {
        const QPointF at = ToPixel(x, y);
        const double w = fm.horizontalAdvance(s), ht = fm.height();
        // For a text 40 pixels wide anchored at x 100, h 0 starts it at 80 and h -1 starts it at
        // 60, so it ends at the anchor.
        const double left = h < 0 ? at.x() - w : h == 0 ? at.x() - w / 2 : at.x();
        const double top = v < 0 ? at.y() - ht : v == 0 ? at.y() - ht / 2 : at.y();
        // The rect is one pixel wider than the measured advance, leaving room for rounding of the
        // measured width.
        p.drawText(QRectF(left, top, w + 1, ht), Qt::AlignLeft | Qt::AlignTop, s);
    };
    auto pen = [&](const QColor& c, double width = 1.0) { p.setPen(QPen(c, width)); };

    // Axes and ticks, black.
    pen(Qt::black);
    line(0, 0, 10, 0);
    line(0, 0, 0, 10);
    line(10, 0, 10, 10);
    // Tick k sits at user value k on each axis and takes entry k-1 of the plot's three tick
    // arrays, so each array needs at least ten entries.
    for (int k = 1; k <= 10; ++k) {
        const QString t = QString::fromStdString(plot.timeTicks[static_cast<size_t>(k - 1)]);
        const QString v = QString::fromStdString(plot.velocityTicks[static_cast<size_t>(k - 1)]);
        const QString pr = QString::fromStdString(plot.pressureTicks[static_cast<size_t>(k - 1)]);
        line(k, 0, k, -0.5);
        text(k, -0.55, t, 0, 1);
        line(0, k, -0.5, k);
        // Velocity labels end just left of the left tick marks, and pressure labels start just
        // right of the right ones, each centred on its tick's height.
        text(-0.6, k, v, -1, 0);
        line(10, k, 10.5, k);
        text(10.6, k, pr, 1, 0);
    }
    // A single 0 below and left of the origin serves both the time and velocity axes.
    text(-0.1, -0.1, QStringLiteral("0"), -1, 1);

    // Titles.
    text(5, -1.25, QStringLiteral("Time (sec)"), 0, 1);
    // Text takes the pen's colour, so each title matches its curve: the velocity title is red, and
    // the pressure title mixes blue and green for the two pressure curves.
    pen(kRed);
    text(-2.8, 6.0, QStringLiteral("Plug"), 0, 0);
    text(-2.8, 5.0, QStringLiteral("Velocity"), 0, 0);
    text(-2.8, 4.0, QStringLiteral("(ft/s)"), 0, 0);
    pen(kBlue);
    text(12.9, 6.0, QStringLiteral("Stream"), 0, 0);
    pen(kGreen);
    text(12.9, 5.0, QStringLiteral("Pressure"), 0, 0);
    pen(kBlue);
    text(12.9, 4.0, QStringLiteral("(psia)"), 0, 0);

    // Legend inside the plot area. The labels go left of their segments: to the right they
    // would run over the pressure axis and its tick labels.
    struct Entry {
        double y;
        QColor colour;
        const char* label;
    };
    for (const Entry& e : {Entry{8, kRed, "Velocity"}, Entry{10, kBlue, "Upstream Pressure"},
                           Entry{9, kGreen, "Downstream Pressure"}}) {
        // Each entry draws a 1.5-wide sample segment from x 7 to 8 in its curve's colour, then its
        // black label ending at 6.85.
        pen(e.colour, 1.5);
        line(7, e.y, 8, e.y);
        pen(Qt::black);
        text(6.85, e.y, QString::fromLatin1(e.label), -1, 0);
    }

    // Curves between consecutive thinned samples.
    auto curve = [&](const std::vector<SafetyPlot::Point>& points, const QColor& colour) {
        pen(colour, 1.5);
        for (size_t k = 1; k < points.size(); ++k)
            line(points[k - 1].x, points[k - 1].y, points[k].x, points[k].y);
    };
    curve(plot.VelocityCurve(), kRed);
    curve(plot.UpstreamCurve(), kBlue);
    curve(plot.DownstreamCurve(), kGreen);
}

SafetyPlotWindow::SafetyPlotWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("sss"));
    setWindowTitle(tr("Safety Simulator"));
    auto* layout = new QVBoxLayout(this);
    SSFrame = new QGroupBox(this);
    SSFrame->setObjectName(QStringLiteral("SSFrame"));
    auto* inner = new QVBoxLayout(SSFrame);
    Picture2 = new SafetyPlotPicture(SSFrame);
    inner->addWidget(Picture2);
    layout->addWidget(SSFrame);
    // Save, copy and print the picture, as the Workbench's plot window does.
    auto* bar = new QMenuBar(this);
    QMenu* file = bar->addMenu(tr("&File"));
    QMenu* edit = bar->addMenu(tr("&Edit"));
    // AddPictureActions fills both menus for the picture; setMenuBar puts the bar above the frame.
    qtcommon::AddPictureActions(this, Picture2, file, edit);
    layout->setMenuBar(bar);
}

}  // namespace tavrel::plugtool::qt
