#pragma once
// A grid of cell texts: the model behind the feed grid and the property tables. Row 0 and
// column 0 hold the headers and names; data cells start at (1, 1). A cell the Workbench
// fills with a number also keeps the exact value behind the text, so a reader takes that
// value back while the cell still shows the same text, instead of re-reading rounded text.

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tavrel::workbench {

class GridModel {
public:
    GridModel() = default;
    GridModel(int rows, int cols) { Resize(rows, cols); }

    // New size; cells that stay keep their texts, new cells are empty.
    void Resize(int rows, int cols);
    void Clear() { Resize(0, 0); }
    int Rows() const { return rows_; }
    int Cols() const { return cols_; }
    bool Contains(int row, int col) const {
        return row >= 0 && col >= 0 && row < rows_ && col < cols_;
    }

    // Text of a cell; empty outside the grid.
    const std::string& Text(int row, int col) const;
    // A user's edit (or a paste): the cell no longer holds what the Workbench showed.
    void SetText(int row, int col, std::string text);
    // A text the Workbench displays (a header or a name).
    void Show(int row, int col, std::string text);
    // A number the Workbench displays: `value` is what the text stands for.
    void Show(int row, int col, std::string text, double value);
    // The value behind the cell while it still shows the text the Workbench put there.
    std::optional<double> ShownValue(int row, int col) const;
    // Text and value of a cell taken from a copy of this grid (restoring a snapshot).
    void CopyCellFrom(const GridModel& other, int row, int col);

    // A tag per row (the feed grid keeps the row's catalogue identifier there).
    int RowTag(int row) const;
    void SetRowTag(int row, int tag);

    // Current cell and the other corner of the selection; a lone cell has both equal.
    int Row() const { return row_; }
    int Col() const { return col_; }
    int RowSel() const { return row_sel_; }
    int ColSel() const { return col_sel_; }
    void SetCurrent(int row, int col);             // also collapses the selection
    void SetSelectionEnd(int row_sel, int col_sel);
    // Moves the current cell by one step, never past the first data row or column and never
    // past the last row or column.
    void MoveCurrent(int d_row, int d_col);

private:
    struct Cell {
        std::string text;
        std::string shown;
        double value = 0.0;
        bool has_value = false;
    };
    Cell* at(int row, int col);
    const Cell* at(int row, int col) const;

    int rows_ = 0;
    int cols_ = 0;
    std::vector<Cell> cells_;
    std::vector<int> tags_;
    int row_ = 1, col_ = 1, row_sel_ = 1, col_sel_ = 1;
};

// Clipboard text of the block between the current cell and the other corner of the
// selection: cells joined by tabs, every row ending with CR LF.
std::string CopyBlock(const GridModel& grid);

// Writes clipboard text into the grid. Empty text does nothing; text without CR LF goes into
// the current cell unchanged; otherwise every line that ends with CR LF is split at tabs and
// written from the selection's end corner rightwards, one row further down per line, up to
// the last column and the last row. `write` turns each pasted value into the cell text.
// Returns the first value written, or nothing when nothing was written.
std::optional<std::string> PasteBlock(
    GridModel& grid, const std::string& clipboard,
    const std::function<std::string(const std::string&)>& write);

}  // namespace tavrel::workbench
