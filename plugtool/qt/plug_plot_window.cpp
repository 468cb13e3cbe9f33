/*
 * Paints a PlugPlotPicture's coloured segments and text labels on a white canvas, mapping user
 * coordinates linearly onto the widget's current size. It also wraps that canvas in a top-level
 * window with File and Edit menus for saving, copying and printing the picture. The window only
 * forwards SetPicture to the canvas, which stores the picture and schedules a repaint; until the
 * first picture arrives the canvas paints nothing but its background.
 */
#include "plug_plot_window.h"

#include <QGroupBox>
#include <QMenuBar>
#include <QPainter>
#include <QVBoxLayout>

#include "picture_export.h"

namespace tavrel::plugtool::qt {

PlugPlotCanvas::PlugPlotCanvas(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Picture1"));
    setMinimumSize(600, 520);   // room for the axis titles beside the tick labels
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
}

void PlugPlotCanvas::SetPicture(const PlugPlotPicture& picture) {
    picture_ = picture;
    update();
}

// Without a picture, the ranges of a default-constructed PlugPlotPicture are used, so ToPixel
// still answers. The mapping is linear with y flipped: left maps to x 0 and right to width(), top
// to y 0 and bottom to height(). With left -3.5, right 11 and width 580, x 0 lands at 3.5/14.5*580
// = 140 pixels.
QPointF PlugPlotCanvas::ToPixel(double x, double y) const {
    const PlugPlotPicture fallback;
    const PlugPlotPicture& p = picture_ ? *picture_ : fallback;
    return {(x - p.left) / (p.right - p.left) * width(), (p.top - y) / (p.top - p.bottom) * height()};
}

void PlugPlotCanvas::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Before the first SetPicture only the white palette fill set in the constructor shows.
    if (!picture_) return;
    for (const PlotSegment& s : picture_->segments) {
        const QColor colour = s.colour == PlotColour::Red    ? QColor(255, 0, 0)
                              : s.colour == PlotColour::Blue ? QColor(0, 0, 255)
                                                             : QColor(Qt::black);
        // Black segments get a 1-pixel pen, while the red and blue ones get 1.5 so they stand out.
        p.setPen(QPen(colour, s.colour == PlotColour::Black ? 1.0 : 1.5));
        p.drawLine(ToPixel(s.x1, s.y1), ToPixel(s.x2, s.y2));
    }
    // Labels always draw black, whatever colour the last segment left on the pen.
    p.setPen(Qt::black);
    const QFontMetricsF fm(p.font());
    for (const PlotLabel& l : picture_->labels) {
        const QString text = QString::fromStdString(l.text);
        // Labels are placed by their top-left corner, as text printed at a point would be.
        p.drawText(QRectF(ToPixel(l.x, l.y), QSizeF(fm.horizontalAdvance(text) + 1, fm.height())),
                   Qt::AlignLeft | Qt::AlignTop, text);
    }
}

PlugPlotWindow::PlugPlotWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("pd"));
    setWindowTitle(tr("Plug Plot"));
    auto* layout = new QVBoxLayout(this);
    SorvekPlotFrame = new QGroupBox(this);
    SorvekPlotFrame->setObjectName(QStringLiteral("SorvekPlotFrame"));
    auto* inner = new QVBoxLayout(SorvekPlotFrame);
    Picture1 = new PlugPlotCanvas(SorvekPlotFrame);
    inner->addWidget(Picture1);
    layout->addWidget(SorvekPlotFrame);
    // Save, copy and print the picture, as the Workbench's plot window does.
    auto* bar = new QMenuBar(this);
    QMenu* file = bar->addMenu(tr("&File"));
    QMenu* edit = bar->addMenu(tr("&Edit"));
    // AddPictureActions fills both menus for the canvas; setMenuBar puts the bar above the frame
    // instead of laying it out as one more child.
    qtcommon::AddPictureActions(this, Picture1, file, edit);
    layout->setMenuBar(bar);
}

}  // namespace tavrel::plugtool::qt
