/*
 * Writes a workbook of one worksheet and one scatter chart through a caller's fill function, to a
 * temporary file that is committed only if every step succeeded. SheetColumnRange builds the sheet
 * formula for a block of cells in one column.
 */
#include "chart_workbook.h"

#include "c_numeric_locale.h"
#include "pending_file.h"

namespace tavrel::workbench {

bool WriteChartWorkbook(const std::string& path, const ChartWorkbookFiller& fill, std::string& error) {
    PendingFile file(path);
    // Nothing is created when no temporary file can be reserved beside the path.
    if (!file.Reserve()) {
        error = "cannot create a file beside " + path;
        return false;
    }
    // The writer prints its numbers with printf: a period whatever the user's locale.
    const CNumericLocaleScope periodDecimals;
    lxw_workbook* workbook = workbook_new(file.temporaryPath().c_str());
    lxw_worksheet* sheet = workbook ? workbook_add_worksheet(workbook, "Sheet1") : nullptr;
    lxw_chart* chart = workbook ? workbook_add_chart(workbook, LXW_CHART_SCATTER_STRAIGHT_WITH_MARKERS) : nullptr;
    // fill runs only when the workbook, sheet and chart all exist.
    const bool ok = workbook && sheet && chart && fill(sheet, chart);
    // The workbook is closed even after a failed fill, so the library's resources are released.
    const lxw_error closed = workbook ? workbook_close(workbook) : LXW_ERROR_MEMORY_MALLOC_FAILED;
    if (!ok || closed != LXW_NO_ERROR || !file.Commit()) {
        // The library's own error text is preferred over the generic one.
        error = closed != LXW_NO_ERROR ? lxw_strerror(closed) : "cannot write " + path;
        return false;
    }
    return true;
}

std::string SheetColumnRange(int column, int firstRow, std::size_t points) {
    std::string letters;
    // Column letters in base 26 without a zero digit. Example: column 27 gives c = 28 → 'B', then
    // c = 1 → 'A', so "AB".
    for (int c = column + 1; c > 0; c = (c - 1) / 26) letters.insert(letters.begin(), static_cast<char>('A' + (c - 1) % 26));
    return "=Sheet1!$" + letters + "$" + std::to_string(firstRow + 1) + ":$" + letters + "$" +
           std::to_string(firstRow + static_cast<int>(points));
}

}  // namespace tavrel::workbench
