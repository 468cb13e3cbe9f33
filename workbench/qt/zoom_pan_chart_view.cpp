/*
 * A chart view that zooms and pans with the wheel, the mouse and the keys. A left-button drag is
 * left to the base view's rubber band, which zooms into the dragged rectangle. A right or middle
 * drag pans; panning_ and last_ carry that drag from press to release. Wheel notches and the +, =
 * and - keys all zoom through ZoomAbout, which scales the plot area about one point and passes the
 * result to zoomIn.
 */
#include "zoom_pan_chart_view.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

#include <cmath>

namespace tavrel::workbench::qt {

namespace {

constexpr double kZoomStep = 0.8;     // one wheel notch or one + key: 80 % of the span
constexpr double kPanStep = 0.1;      // one arrow key: a tenth of the plot area

bool pans(const QMouseEvent* event) {
    return event->button() == Qt::RightButton || event->button() == Qt::MiddleButton;
}

}  // namespace

ZoomPanChartView::ZoomPanChartView(QChart* chart, QWidget* parent) : QChartView(chart, parent) {
    setRubberBand(QChartView::RectangleRubberBand);
    setFocusPolicy(Qt::StrongFocus);
    setRenderHint(QPainter::Antialiasing);
}

// A factor below 1 zooms in and above 1 zooms out. Example: area from 0 to 100, cursor at 50,
// factor 0.8 gives a rectangle from 10 to 90, so the cursor still sits halfway across. A zero,
// negative or NaN factor is ignored.
void ZoomPanChartView::ZoomAbout(const QPointF& centre, double factor) {
    const QRectF area = chart()->plotArea();
    if (area.isEmpty() || !(factor > 0.0)) return;
    const QPointF at = chart()->mapFromScene(mapToScene(centre.toPoint()));
    // The point under the cursor stays where it is.
    const QRectF zoomed(at - (at - area.topLeft()) * factor, area.size() * factor);
    chart()->zoomIn(zoomed);
}

void ZoomPanChartView::Zoom(double factor) {
    const QPointF middle = chart()->mapToScene(chart()->plotArea().center());
    ZoomAbout(mapFromScene(middle), factor);
}

void ZoomPanChartView::wheelEvent(QWheelEvent* event) {
    // One notch is 120 units, and a smaller delta does nothing. Example: 240 gives two notches and
    // 0.8² = 0.64 of the span, while -120 gives 1.25.
    const int notches = event->angleDelta().y() / 120;
    if (notches == 0) return;
    ZoomAbout(event->position(), std::pow(kZoomStep, notches));
    event->accept();
}

void ZoomPanChartView::mousePressEvent(QMouseEvent* event) {
    // Left-button presses go to the base view so that its rubber band can start.
    if (!pans(event)) return QChartView::mousePressEvent(event);
    panning_ = true;
    last_ = event->position().toPoint();
    setCursor(Qt::ClosedHandCursor);
    event->accept();
}

void ZoomPanChartView::mouseMoveEvent(QMouseEvent* event) {
    if (!panning_) return QChartView::mouseMoveEvent(event);
    const QPoint now = event->position().toPoint();
    const QPoint moved = now - last_;
    last_ = now;
    // The curve follows the mouse: the visible area moves the other way.
    chart()->scroll(-moved.x(), moved.y());
    event->accept();
}

void ZoomPanChartView::mouseReleaseEvent(QMouseEvent* event) {
    // The view's own right-button release would zoom out; here that button pans.
    if (!pans(event)) return QChartView::mouseReleaseEvent(event);
    panning_ = false;
    unsetCursor();
    event->accept();
}

void ZoomPanChartView::keyPressEvent(QKeyEvent* event) {
    const QRectF area = chart()->plotArea();
    const double dx = kPanStep * area.width(), dy = kPanStep * area.height();
    switch (event->key()) {
        case Qt::Key_Left: chart()->scroll(-dx, 0); break;
        case Qt::Key_Right: chart()->scroll(dx, 0); break;
        case Qt::Key_Up: chart()->scroll(0, dy); break;
        case Qt::Key_Down: chart()->scroll(0, -dy); break;
        case Qt::Key_Plus:
        case Qt::Key_Equal: Zoom(kZoomStep); break;
        case Qt::Key_Minus: Zoom(1.0 / kZoomStep); break;
        // Keys not handled here go to the base view and are not accepted.
        default: return QChartView::keyPressEvent(event);
    }
    event->accept();
}

}  // namespace tavrel::workbench::qt
