#pragma once
// A workbook of one worksheet and one scatter chart, written whole or not at all and with a
// period whatever the user's locale: the plot workbook and the curve-family workbook.

#include <xlsxwriter.h>

#include <cstddef>
#include <functional>
#include <string>

namespace tavrel::workbench {

// Fills the sheet and the chart; false when a write failed.
using ChartWorkbookFiller = std::function<bool(lxw_worksheet* sheet, lxw_chart* chart)>;

// False with `error` set when the file could not be created, filled or committed.
bool WriteChartWorkbook(const std::string& path, const ChartWorkbookFiller& fill, std::string& error);

// "=Sheet1!$B$5:$B$7": `points` rows of the 0-based column from the 0-based row firstRow.
std::string SheetColumnRange(int column, int firstRow, std::size_t points);

}  // namespace tavrel::workbench
