#include "plot_points_csv.h"

#include <algorithm>
#include <charconv>

namespace tavrel::workbench {

namespace {

constexpr const char* kEol = "\r\n";

// A field quoted when it holds a separator, a quote or a line break.
std::string field(const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

// The shortest text that reads back as the same number, never with a decimal comma.
std::string number(double value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

}  // namespace

std::string PlotPointsCsv(const CurveFamilyLabels& labels, const std::vector<CurveSeries>& curves,
                          int criticalIndex) {
    const bool named = std::any_of(curves.begin(), curves.end(), [](const CurveSeries& c) { return !c.name.empty(); });
    const bool critical = !named && criticalIndex > 0;
    std::string csv;
    if (named) csv += "Curve,";
    csv += field(labels.xTitle) + "," + field(labels.yTitle);
    if (critical) csv += ",Point";
    csv += kEol;
    for (const CurveSeries& curve : curves) {
        const std::size_t points = std::min(curve.x.size(), curve.y.size());
        for (std::size_t k = 0; k < points; ++k) {
            if (named) csv += field(curve.name) + ",";
            csv += number(curve.x[k]) + "," + number(curve.y[k]);
            if (critical) csv += static_cast<int>(k) + 1 == criticalIndex ? ",CP" : ",";
            csv += kEol;
        }
    }
    return csv;
}

}  // namespace tavrel::workbench
