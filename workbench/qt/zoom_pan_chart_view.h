#pragma once
// A chart view the user can look into: a rectangle dragged with the left button or the mouse
// wheel zooms, a drag with the right or middle button (or the arrow keys) pans, + and - zoom
// about the middle.

#include <QChartView>
#include <QPoint>

namespace tavrel::workbench::qt {

class ZoomPanChartView : public QChartView {
    Q_OBJECT
public:
    explicit ZoomPanChartView(QChart* chart, QWidget* parent = nullptr);

    // Zooms by `factor` (below 1 in, above 1 out) about `centre`, a point of the view.
    void ZoomAbout(const QPointF& centre, double factor);
    // Zooms about the middle of the plot area.
    void Zoom(double factor);

protected:
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool panning_ = false;
    QPoint last_;
};

}  // namespace tavrel::workbench::qt
