#pragma once
// The points of a plot as comma-separated text, for a spreadsheet or another program: a
// header with the axis titles (their units included), then one row per point, numbers with
// a period whatever the user's locale.
//
//   one curve     Temperature (K),Pressure (bar)[,Point]     the Point column holds "CP" on
//                                                            the critical point's row
//   named curves  Curve,Temperature (K),Pressure (bar)       every point of every curve

#include <string>
#include <vector>

#include "curve_family_workbook.h"

namespace tavrel::workbench {

// `criticalIndex` is the 1-based position of the critical point in the first curve, 0 when
// there is none. Curves with a name get the Curve column. CR LF line ends.
std::string PlotPointsCsv(const CurveFamilyLabels& labels, const std::vector<CurveSeries>& curves,
                          int criticalIndex = 0);

}  // namespace tavrel::workbench
