/*
 * Stores grid cells in one row-major vector, with a tag per row and a current cell plus selection
 * corner. Show records a number's exact value together with the text it was shown as. SetText
 * replaces only the text, so ShownValue returns the value only while the text still matches.
 * CopyBlock and PasteBlock turn the selection into tab-and-CR-LF clipboard text and back.
 */
#include "grid_model.h"

#include <algorithm>

namespace tavrel::workbench {

namespace {
// Lets Text return a reference for cells outside the grid.
const std::string kEmpty;
}

void GridModel::Resize(int rows, int cols) {
    rows = std::max(rows, 0);
    cols = std::max(cols, 0);
    // The cells are rebuilt, and only the overlap of the old and new sizes is moved across.
    std::vector<Cell> cells(static_cast<size_t>(rows) * static_cast<size_t>(cols));
    for (int r = 0; r < std::min(rows, rows_); ++r)
        for (int c = 0; c < std::min(cols, cols_); ++c)
            cells[static_cast<size_t>(r * cols + c)] = std::move(*at(r, c));
    cells_ = std::move(cells);
    // Existing row tags stay; new rows get tag 0.
    tags_.resize(static_cast<size_t>(rows), 0);
    rows_ = rows;
    cols_ = cols;
    // The current cell is pulled back to the last row or column but never below 1, and the
    // selection collapses. For example, shrinking to 3 rows with the current row at 5 gives row 2.
    SetCurrent(std::min(row_, std::max(rows_ - 1, 1)), std::min(col_, std::max(cols_ - 1, 1)));
}

GridModel::Cell* GridModel::at(int row, int col) {
    // Row-major index; a null result means the cell is outside the grid, and every caller checks
    // for it.
    return Contains(row, col) ? &cells_[static_cast<size_t>(row * cols_ + col)] : nullptr;
}

const GridModel::Cell* GridModel::at(int row, int col) const {
    return Contains(row, col) ? &cells_[static_cast<size_t>(row * cols_ + col)] : nullptr;
}

const std::string& GridModel::Text(int row, int col) const {
    const Cell* cell = at(row, col);
    return cell ? cell->text : kEmpty;
}

void GridModel::SetText(int row, int col, std::string text) {
    if (Cell* cell = at(row, col)) cell->text = std::move(text);
}

void GridModel::Show(int row, int col, std::string text) {
    if (Cell* cell = at(row, col)) {
        cell->text = std::move(text);
        cell->has_value = false;
    }
}

void GridModel::Show(int row, int col, std::string text, double value) {
    if (Cell* cell = at(row, col)) {
        // Keeps a copy of the displayed text so a later edit can be detected by comparison.
        cell->shown = text;
        cell->text = std::move(text);
        cell->value = value;
        cell->has_value = true;
    }
}

std::optional<double> GridModel::ShownValue(int row, int col) const {
    const Cell* cell = at(row, col);
    // Typing back exactly the shown text makes the value valid again. A Show without a value
    // clears has_value.
    if (!cell || !cell->has_value || cell->text != cell->shown) return std::nullopt;
    return cell->value;
}

void GridModel::CopyCellFrom(const GridModel& other, int row, int col) {
    Cell* cell = at(row, col);
    const Cell* source = other.at(row, col);
    // Copies text, shown text and value together, and only when the cell is inside both grids.
    if (cell && source) *cell = *source;
}

int GridModel::RowTag(int row) const {
    // Rows outside the grid read tag 0, and writes to them are ignored.
    return row >= 0 && row < rows_ ? tags_[static_cast<size_t>(row)] : 0;
}

void GridModel::SetRowTag(int row, int tag) {
    if (row >= 0 && row < rows_) tags_[static_cast<size_t>(row)] = tag;
}

void GridModel::SetCurrent(int row, int col) {
    row_ = row_sel_ = row;
    col_ = col_sel_ = col;
}

void GridModel::SetSelectionEnd(int row_sel, int col_sel) {
    row_sel_ = row_sel;
    col_sel_ = col_sel;
}

void GridModel::MoveCurrent(int d_row, int d_col) {
    // The step is clamped to the data area. For example, with 5 rows, row 4 moved by +3 stays at
    // 4. A grid of one row keeps row 1 even though no data row exists.
    const int row = std::clamp(row_ + d_row, 1, std::max(rows_ - 1, 1));
    const int col = std::clamp(col_ + d_col, 1, std::max(cols_ - 1, 1));
    SetCurrent(row, col);
}

std::string CopyBlock(const GridModel& grid) {
    // The corners are ordered so that a selection made in either direction copies the same block.
    const int r0 = std::min(grid.Row(), grid.RowSel());
    const int r1 = std::max(grid.Row(), grid.RowSel());
    const int c0 = std::min(grid.Col(), grid.ColSel());
    const int c1 = std::max(grid.Col(), grid.ColSel());
    std::string text;
    for (int r = r0; r <= r1; ++r) {
        for (int c = c0; c <= c1; ++c) {
            if (c > c0) text.push_back('\t');
            text += grid.Text(r, c);
        }
        // The last row also ends with CR LF, so PasteBlock reads back every copied row.
        text += "\r\n";
    }
    return text;
}

std::optional<std::string> PasteBlock(
    GridModel& grid, const std::string& clipboard,
    const std::function<std::string(const std::string&)>& write) {
    if (clipboard.empty()) return std::nullopt;
    if (clipboard.find("\r\n") == std::string::npos) {
        // A single value goes into the current cell as it is, without passing through `write`.
        if (!grid.Contains(grid.Row(), grid.Col())) return std::nullopt;
        grid.SetText(grid.Row(), grid.Col(), clipboard);
        return clipboard;
    }
    std::optional<std::string> first;
    // The block starts at the selection's end corner, not at the current cell.
    int row = grid.RowSel();
    size_t start = 0;
    // Only a line followed by CR LF is pasted; a last line without one is dropped.
    for (size_t end = clipboard.find("\r\n"); end != std::string::npos;
         start = end + 2, end = clipboard.find("\r\n", start), ++row) {
        // Lines past the last row are dropped.
        if (row >= grid.Rows()) break;
        const std::string line = clipboard.substr(start, end - start);
        int col = grid.ColSel();
        size_t from = 0;
        // Values past the last column are dropped. For example, "a\tb\r\nc\r\n" pasted at (1, 1)
        // in a 3x3 grid puts a and b into row 1 and c into row 2.
        while (col < grid.Cols()) {
            const size_t tab = line.find('\t', from);
            const std::string value =
                line.substr(from, tab == std::string::npos ? std::string::npos : tab - from);
            std::string text = write(value);
            // The first text written is what `write` returned, not the raw clipboard value.
            if (!first) first = text;
            grid.SetText(row, col, std::move(text));
            ++col;
            if (tab == std::string::npos) break;
            from = tab + 1;
        }
    }
    return first;
}

}  // namespace tavrel::workbench
