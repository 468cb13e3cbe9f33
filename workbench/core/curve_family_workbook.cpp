#include "curve_family_workbook.h"

#include <xlsxwriter.h>

#include "c_numeric_locale.h"
#include "pending_file.h"

namespace tavrel::workbench {

namespace {

constexpr int kTitleRow = 1, kNameRow = 2, kHeaderRow = 3, kFirstPointRow = 4;
constexpr int kFirstColumn = 1;

std::string column_letters(int column) {
    std::string letters;
    for (int c = column + 1; c > 0; c = (c - 1) / 26) letters.insert(letters.begin(), static_cast<char>('A' + (c - 1) % 26));
    return letters;
}

std::string sheet_range(int column, std::size_t points) {
    const std::string letters = column_letters(column);
    return "=Sheet1!$" + letters + "$" + std::to_string(kFirstPointRow + 1) + ":$" + letters + "$" +
           std::to_string(kFirstPointRow + static_cast<int>(points));
}

}  // namespace

bool WriteCurveFamilyWorkbook(const std::string& path, const CurveFamilyLabels& labels,
                              const std::vector<CurveSeries>& curves, std::string& error) {
    bool anyPoint = false;
    for (const CurveSeries& c : curves) anyPoint = anyPoint || !c.x.empty();
    if (!anyPoint) {
        error = "no points to plot";
        return false;
    }
    PendingFile file(path);
    if (!file.Reserve()) {
        error = "cannot create a file beside " + path;
        return false;
    }
    // The writer prints its numbers with printf: a period whatever the user's locale.
    const CNumericLocaleScope periodDecimals;
    lxw_workbook* workbook = workbook_new(file.temporaryPath().c_str());
    lxw_worksheet* sheet = workbook ? workbook_add_worksheet(workbook, "Sheet1") : nullptr;
    lxw_chart* chart = workbook ? workbook_add_chart(workbook, LXW_CHART_SCATTER_STRAIGHT_WITH_MARKERS) : nullptr;
    bool ok = workbook && sheet && chart;
    if (ok) {
        worksheet_write_string(sheet, kTitleRow, kFirstColumn, labels.title.c_str(), nullptr);
        for (std::size_t k = 0; k < curves.size(); ++k) {
            const CurveSeries& c = curves[k];
            const int xColumn = kFirstColumn + 2 * static_cast<int>(k), yColumn = xColumn + 1;
            worksheet_write_string(sheet, kNameRow, xColumn, c.name.c_str(), nullptr);
            worksheet_write_string(sheet, kHeaderRow, xColumn, labels.xTitle.c_str(), nullptr);
            worksheet_write_string(sheet, kHeaderRow, yColumn, labels.yTitle.c_str(), nullptr);
            for (std::size_t p = 0; p < c.x.size() && p < c.y.size(); ++p) {
                worksheet_write_number(sheet, kFirstPointRow + static_cast<int>(p), xColumn, c.x[p], nullptr);
                worksheet_write_number(sheet, kFirstPointRow + static_cast<int>(p), yColumn, c.y[p], nullptr);
            }
            if (c.x.empty()) continue;
            const std::string xRange = sheet_range(xColumn, c.x.size()), yRange = sheet_range(yColumn, c.y.size());
            lxw_chart_series* series = chart_add_series(chart, xRange.c_str(), yRange.c_str());
            if (series) chart_series_set_name(series, c.name.c_str());
        }
        chart_title_set_name(chart, labels.title.c_str());
        chart_legend_set_position(chart, LXW_CHART_LEGEND_RIGHT);
        chart_axis_set_name(chart->x_axis, labels.xTitle.c_str());
        chart_axis_set_name(chart->y_axis, labels.yTitle.c_str());
        lxw_chart_options placement = {};
        placement.x_scale = 1.6;
        placement.y_scale = 1.6;
        const int chartColumn = kFirstColumn + 2 * static_cast<int>(curves.size()) + 1;
        ok = worksheet_insert_chart_opt(sheet, 1, static_cast<lxw_col_t>(chartColumn), chart, &placement) == LXW_NO_ERROR;
    }
    const lxw_error closed = workbook ? workbook_close(workbook) : LXW_ERROR_MEMORY_MALLOC_FAILED;
    if (!ok || closed != LXW_NO_ERROR || !file.Commit()) {
        error = closed != LXW_NO_ERROR ? lxw_strerror(closed) : "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace tavrel::workbench
