/*
 * Writes several curves into one spreadsheet workbook with one scatter chart. Each curve gets a
 * pair of columns with its name, the axis titles and its points, plus one chart series.
 * WriteChartWorkbook handles the temporary file and the commit; this file only fills the sheet and
 * places the chart.
 */
#include "curve_family_workbook.h"

#include "chart_workbook.h"

namespace tavrel::workbench {

namespace {

// Zero-based rows for the library, so kTitleRow 1 is sheet row 2.
constexpr int kTitleRow = 1, kNameRow = 2, kHeaderRow = 3, kFirstPointRow = 4;
constexpr int kFirstColumn = 1;

}  // namespace

bool WriteCurveFamilyWorkbook(const std::string& path, const CurveFamilyLabels& labels,
                              const std::vector<CurveSeries>& curves, std::string& error) {
    // Fails before any file is created when no curve has a point.
    bool anyPoint = false;
    for (const CurveSeries& c : curves) anyPoint = anyPoint || !c.x.empty();
    if (!anyPoint) {
        error = "no points to plot";
        return false;
    }
    return WriteChartWorkbook(path, [&](lxw_worksheet* sheet, lxw_chart* chart) {
        worksheet_write_string(sheet, kTitleRow, kFirstColumn, labels.title.c_str(), nullptr);
        for (std::size_t k = 0; k < curves.size(); ++k) {
            const CurveSeries& c = curves[k];
            // Two columns per curve: curve 0 takes B and C, curve 1 takes D and E.
            const int xColumn = kFirstColumn + 2 * static_cast<int>(k), yColumn = xColumn + 1;
            worksheet_write_string(sheet, kNameRow, xColumn, c.name.c_str(), nullptr);
            worksheet_write_string(sheet, kHeaderRow, xColumn, labels.xTitle.c_str(), nullptr);
            worksheet_write_string(sheet, kHeaderRow, yColumn, labels.yTitle.c_str(), nullptr);
            // Only the pairs up to the shorter of x and y are written.
            for (std::size_t p = 0; p < c.x.size() && p < c.y.size(); ++p) {
                worksheet_write_number(sheet, kFirstPointRow + static_cast<int>(p), xColumn, c.x[p], nullptr);
                worksheet_write_number(sheet, kFirstPointRow + static_cast<int>(p), yColumn, c.y[p], nullptr);
            }
            // An empty curve keeps its name and headers but gets no series.
            if (c.x.empty()) continue;
            const std::string xRange = SheetColumnRange(xColumn, kFirstPointRow, c.x.size());
            const std::string yRange = SheetColumnRange(yColumn, kFirstPointRow, c.y.size());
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
        // The chart goes one column past the last curve. Example: two curves put it at column 6,
        // which is G, leaving F blank.
        const int chartColumn = kFirstColumn + 2 * static_cast<int>(curves.size()) + 1;
        // The result of the insert becomes the fill result, so a failed placement fails the whole
        // workbook.
        return worksheet_insert_chart_opt(sheet, 1, static_cast<lxw_col_t>(chartColumn), chart, &placement) ==
               LXW_NO_ERROR;
    }, error);
}

}  // namespace tavrel::workbench
