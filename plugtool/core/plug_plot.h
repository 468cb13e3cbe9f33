#pragma once
// What the "Plug Plot" window (pd) draws, as data in the window's user coordinates: black and
// coloured line segments and text labels placed by their top-left corner. The pages that plot
// on this window fill one; the window only paints it.

#include <array>
#include <string>
#include <vector>

namespace tavrel::plugtool {

enum class PlotColour { Black, Red, Blue };

struct PlotSegment {
    double x1, y1, x2, y2;
    PlotColour colour = PlotColour::Black;
};

struct PlotLabel {
    double x, y;   // top-left corner of the text
    std::string text;
};

struct PlugPlotPicture {
    // User coordinates of the picture's left, top, right and bottom edges.
    double left = -3.5, top = 11.0, right = 11.0, bottom = -3.0;
    std::vector<PlotSegment> segments;
    std::vector<PlotLabel> labels;
};

// The frame of a plug plot: the axes from (0, 0) to (10, 0) and (0, 10) with ticks at every
// unit, the time labels under the ticks 1..10 (an empty text draws none), the diameter labels
// k D / 10 ("###.##") beside the ticks 1..10, and the titles "Time (hours)" and "Plug",
// "Diameter", "(Inches)".
void AddPlugPlotFrame(PlugPlotPicture& picture, const std::array<std::string, 10>& timeLabels, double diameter_in);

}  // namespace tavrel::plugtool
