#pragma once
// The plot window `pd` ("Plug Plot"): a frame holding the picture `Picture1`, which paints a
// PlugPlotPicture in its own user coordinates (by default -3.5..11 across and 11 down to -3).
// Pages that plot here hand it a new picture; it keeps the last one until then.

#include <QPointF>
#include <QWidget>
#include <optional>

#include "plug_plot.h"

class QGroupBox;

namespace tavrel::plugtool::qt {

class PlugPlotCanvas : public QWidget {
    Q_OBJECT
public:
    explicit PlugPlotCanvas(QWidget* parent = nullptr);

    // Clears the picture and draws this one.
    void SetPicture(const PlugPlotPicture& picture);
    const std::optional<PlugPlotPicture>& Picture() const { return picture_; }
    // A point in user coordinates in pixels of the widget as it is now.
    QPointF ToPixel(double x, double y) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<PlugPlotPicture> picture_;
};

class PlugPlotWindow : public QWidget {
    Q_OBJECT
public:
    explicit PlugPlotWindow(QWidget* parent = nullptr);

    void SetPicture(const PlugPlotPicture& picture) { Picture1->SetPicture(picture); }

    QGroupBox* SorvekPlotFrame = nullptr;
    PlugPlotCanvas* Picture1 = nullptr;
};

}  // namespace tavrel::plugtool::qt
