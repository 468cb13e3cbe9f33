#pragma once
// Several curves on one chart in a spreadsheet workbook: the hydrate curves of several
// inhibitor concentrations, each read against the others.

#include <string>
#include <vector>

namespace tavrel::workbench {

struct CurveSeries {
    std::string name;           // legend text, e.g. "10 wt% inhibitor"
    std::vector<double> x, y;   // the points, in display units
};

struct CurveFamilyLabels {
    std::string title;    // chart and B2
    std::string xTitle;   // "Temperature (K)"
    std::string yTitle;   // "Pressure (bar)"
};

// The workbook at `path`: the title in B2; each curve in two columns (x, y) from column B on,
// its name in row 3, the axis titles in row 4 and its points from row 5; one scatter chart with
// a series and a legend entry per curve. Written to a temporary name and renamed. False with the
// reason in `error`.
bool WriteCurveFamilyWorkbook(const std::string& path, const CurveFamilyLabels& labels,
                              const std::vector<CurveSeries>& curves, std::string& error);

}  // namespace tavrel::workbench
