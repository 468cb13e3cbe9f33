// What the user types or pastes into the feed grid: the edit rule, the refusal of a text that
// is no amount, and the clipboard commands.

#include <algorithm>
#include <cctype>
#include <string_view>
#include <vector>

#include "feed.h"
#include "format_sig.h"
#include "grid_model.h"
#include "number_text.h"
#include "ui_host.h"

namespace tavrel::workbench {

namespace {

std::string trimmed(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return std::string(s);
}

// Equal length and byte-wise case-insensitive: "ch4" matches "CH4".
bool same_name(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return std::tolower(x) == std::tolower(y);
           });
}

// Lines ended by CR LF or LF; a last line without an end counts, a final empty one does not.
std::vector<std::string> clipboard_lines(const std::string& text) {
    // Example: "1\r\n2\r\n" gives "1" and "2". "1\n\n2" keeps an empty middle line, which the
    // paste turns into an amount of 0.
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

// Each tab-separated field is trimmed: "CH4\t0.5\t\t" gives "CH4" and "0.5". An empty line still
// yields one empty field.
std::vector<std::string> fields(const std::string& line) {
    std::vector<std::string> out;
    std::size_t from = 0;
    for (;;) {
        const std::size_t tab = line.find('\t', from);
        const std::size_t length = tab == std::string::npos ? std::string::npos : tab - from;
        out.push_back(trimmed(std::string_view(line).substr(from, length)));
        if (tab == std::string::npos) break;
        from = tab + 1;
    }
    // A spreadsheet row may end with empty cells.
    while (out.size() > 1 && out.back().empty()) out.pop_back();
    return out;
}

// The feed row of a listed component named `name`, or 0.
int row_named(const WorkbenchState& s, const std::string& name) {
    // Row names are trimmed and case is ignored; the first matching row wins.
    for (int row = 1; row < s.FeedGrid.Rows(); ++row)
        if (same_name(trimmed(s.FeedGrid.Text(row, kFeedNameCol)), name)) return row;
    return 0;
}

bool refuse(UiHost& host, const std::string& message) {
    host.Message(message);
    return false;
}

}  // namespace

std::optional<std::string> CommitFeedCell(const std::string& text) {
    // Blank text becomes "0".
    if (trimmed(text).empty()) return std::string("0");
    if (text == ".") return text;
    const auto v = ParseNumber(text);
    // Negative or unparsable text is refused. A zero keeps its typed form, such as "0.000", and
    // other values are reformatted to kSigGeneral significant digits.
    if (!v || *v < 0.0) return std::nullopt;
    if (*v == 0.0) return text;
    return FormatSigTrim(kSigGeneral, *v);
}

std::string FeedAmountMessage(const WorkbenchState& s, int row) {
    return "The amount of " + trimmed(s.FeedGrid.Text(row, kFeedNameCol)) + " must be a number of 0 or more.";
}

bool EditFeedCell(WorkbenchState& state, UiHost& host, int row, const std::string& text) {
    // The header row and rows past the grid return false with no message.
    if (row < 1 || row >= state.FeedGrid.Rows()) return false;
    const auto committed = CommitFeedCell(text);
    if (!committed) return refuse(host, FeedAmountMessage(state, row));
    state.FeedGrid.SetText(row, kFeedAmountCol, *committed);
    RefreshFeedTotal(state);
    return true;
}

std::string CopyFeedBlock(const WorkbenchState& s) { return CopyBlock(s.FeedGrid); }

// Every line is checked and collected before any cell changes, so a refusal leaves the grid
// untouched. Named lines do not advance the running row. Example: with the current row 3, pasting
// "CH4\t1", "2", "3" writes 1 to CH4's row and 2 and 3 to rows 3 and 4.
bool PasteFeedBlock(WorkbenchState& s, UiHost& host, const std::string& clipboard) {
    GridModel& grid = s.FeedGrid;
    const int lastRow = grid.Rows() - 1;
    if (clipboard.empty() || lastRow < 1) return false;
    std::vector<std::pair<int, std::string>> writes;   // row, cell text
    // A current row of 0 (the header) or past the end is clamped into 1..lastRow.
    int nextRow = std::clamp(grid.Row(), 1, lastRow);
    for (const std::string& line : clipboard_lines(clipboard)) {
        const auto f = fields(line);
        if (f.size() > 2) return refuse(host, "A pasted line holds more than a component name and its amount.");
        int row = 0;
        if (f.size() == 2) {
            row = row_named(s, f[0]);
            if (row == 0) return refuse(host, f[0] + " is not in the component list.");
        } else {
            if (nextRow > lastRow) return refuse(host, "More amounts were pasted than there are components.");
            row = nextRow++;
        }
        const auto text = CommitFeedCell(f.back());
        if (!text) return refuse(host, FeedAmountMessage(s, row));
        writes.emplace_back(row, *text);
    }
    if (writes.empty()) return false;
    // When two lines target the same row, the later one wins.
    for (const auto& [row, text] : writes) grid.SetText(row, kFeedAmountCol, text);
    // The current cell moves to the amount column of the first row written.
    grid.SetCurrent(writes.front().first, kFeedAmountCol);
    RefreshFeedTotal(s);
    s.changes |= kChangeFeed;
    return true;
}

}  // namespace tavrel::workbench
