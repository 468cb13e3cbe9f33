/*
 * Builds the fixed frame of a plug plot by appending axis segments and labels to a
 * PlugPlotPicture; the caller supplies the ten time texts and the pipe diameter that scales the
 * vertical labels.
 */
#include "plug_plot.h"

#include "plug_number_text.h"

namespace tavrel::plugtool {

void AddPlugPlotFrame(PlugPlotPicture& p, const std::array<std::string, 10>& timeLabels, double diameter_in) {
    p.segments.push_back({0, 0, 10, 0});
    p.segments.push_back({0, 0, 0, 10});
    for (int k = 0; k <= 10; ++k) {
        // Ticks are half a unit long, hanging below the time axis and left of the diameter axis,
        // so k from 0 to 10 gives eleven ticks on each axis.
        p.segments.push_back({double(k), 0, double(k), -0.5});
        p.segments.push_back({0, double(k), -0.5, double(k)});
    }
    for (int k = 1; k <= 10; ++k) {
        const std::string& time = timeLabels[static_cast<std::size_t>(k - 1)];
        if (!time.empty()) p.labels.push_back({k - 0.3, -0.6, time});
        // The diameter labels grow linearly with k: with a 12-inch diameter, tick 3 reads 3.6.
        p.labels.push_back({-1.2, k + 0.2, FormatDigits(k * diameter_in / 10.0, "###.##")});
    }
    p.labels.push_back({4, -1.6, "Time (hours)"});
    p.labels.push_back({-2.9, 6, "Plug"});
    p.labels.push_back({-2.9, 5, "Diameter"});
    p.labels.push_back({-2.9, 4, "(Inches)"});
}

}  // namespace tavrel::plugtool
