#pragma once
// The plot window `sss` ("Safety Simulator"): a frame holding a picture that draws the
// velocity and the two stream pressures of a safety run against time. The picture paints in
// the page's own user coordinates: the plot area is the square 0..10 by 0..10 (time along
// the bottom, velocity on the left axis, pressure on the right axis), with margins around
// it for the ticks and titles.

#include <QPointF>
#include <QWidget>
#include <optional>

#include "safety_page.h"

class QGroupBox;

namespace tavrel::plugtool::qt {

class SafetyPlotPicture : public QWidget {
    Q_OBJECT
public:
    explicit SafetyPlotPicture(QWidget* parent = nullptr);

    // Clears the picture and draws this run.
    void SetPlot(const SafetyPlot& plot);
    const std::optional<SafetyPlot>& Plot() const { return plot_; }

    // User coordinates of the picture's edges: the margins around the 0..10 square.
    static constexpr double kLeft = -4.0, kRight = 14.5, kTop = 11.0, kBottom = -2.0;
    // A point in user coordinates in pixels of the widget as it is now.
    QPointF ToPixel(double x, double y) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<SafetyPlot> plot_;
};

class SafetyPlotWindow : public QWidget {
    Q_OBJECT
public:
    explicit SafetyPlotWindow(QWidget* parent = nullptr);

    void SetPlot(const SafetyPlot& plot) { Picture2->SetPlot(plot); }

    QGroupBox* SSFrame = nullptr;
    SafetyPlotPicture* Picture2 = nullptr;
};

}  // namespace tavrel::plugtool::qt
