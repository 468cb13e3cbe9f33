#include "setup_file.h"

#include <array>
#include <filesystem>
#include <fstream>
#include <optional>
#include <vector>

#include "pending_file.h"
#include "units.h"
#include "user_folders.h"

namespace tavrel::workbench {

namespace {

// A sound setup file is a few hundred bytes; anything far longer is not one.
constexpr std::size_t kMaxLineLength = 4096;

// One line without its CR LF or LF; nothing at the end of the file or for a line that is
// overlong or holds control characters.
std::optional<std::string> read_line(std::istream& in, bool& bad) {
    std::string line;
    char c = 0;
    bool any = false;
    while (in.get(c)) {
        any = true;
        if (c == '\n') break;
        if (line.size() >= kMaxLineLength) {
            bad = true;
            return std::nullopt;
        }
        line.push_back(c);
    }
    if (!any) return std::nullopt;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    for (unsigned char ch : line) {
        if (ch < 0x20 && ch != '\t') {
            bad = true;
            return std::nullopt;
        }
    }
    return line;
}

struct SetupContents {
    std::array<std::string, 6> units;
    ThreadMode threadMode = ThreadMode::Multiple;
    PlottingTool plottingTool = PlottingTool::Spreadsheet;
    std::string projectFolder;
    std::vector<std::string> recentOldestFirst;
};

// Line 1: digits at character positions 1, 3, ..., 11 are list positions, checked against
// their lists so that no digit can select outside one; position 13 is the thread mode and
// position 15 the plotting tool.
bool parse_units_line(const std::string& line, SetupContents& out) {
    if (line.size() < 13) return false;
    for (int list = 0; list < 6; ++list) {
        const char c = line[static_cast<size_t>(2 * list)];
        if (c < '0' || c > '9') return false;
        const int position = c - '0';
        if (position >= UnitListSize(list)) return false;
        out.units[static_cast<size_t>(list)] = std::string(UnitListEntry(list, position));
    }
    const char mode = line[12];
    if (mode < '0' || mode > '9') return false;
    out.threadMode = mode != '0' ? ThreadMode::Multiple : ThreadMode::Single;
    // The plotting tool came later: absent from older files, never a reason to fail.
    const char tool = line.size() >= 15 && line[13] == ' ' ? line[14] : '0';
    out.plottingTool = tool == '1' ? PlottingTool::BuiltIn : tool == '2' ? PlottingTool::PrintOnly : PlottingTool::Spreadsheet;
    return true;
}

std::optional<SetupContents> parse_setup(std::istream& in) {
    SetupContents contents;
    bool bad = false;
    const auto line1 = read_line(in, bad);
    if (!line1 || !parse_units_line(*line1, contents)) return std::nullopt;
    const auto line2 = read_line(in, bad);
    const auto line3 = read_line(in, bad);
    const auto line4 = read_line(in, bad);
    if (!line2 || !line3 || !line4) return std::nullopt;
    contents.projectFolder = *line3;
    // Up to four recent paths, ending at the first empty line. The end of the file also ends
    // the list: a file cut after its last path loses nothing.
    for (int k = 0; k < 4; ++k) {
        const auto path = read_line(in, bad);
        if (bad) return std::nullopt;
        if (!path || path->empty()) break;
        contents.recentOldestFirst.push_back(*path);
    }
    return contents;
}

}  // namespace

bool LoadSetup(WorkbenchState& state, const std::string& path) {
    std::optional<SetupContents> contents;
    if (FileExists(path)) {
        std::ifstream in(path, std::ios::binary);
        if (in) contents = parse_setup(in);
    }
    if (!contents) {
        SetDefaultUnits(state);
        return false;
    }
    state.UnitChoice = contents->units;
    state.threadMode = contents->threadMode;
    state.plottingTool = contents->plottingTool;
    state.ProjectFolder = contents->projectFolder;
    for (const auto& recent : contents->recentOldestFirst) AddFileList(state, recent);
    return true;
}

std::string SetupFileText(const WorkbenchState& state) {
    std::string text;
    for (int list = 0; list < 6; ++list) {
        const int position = UnitListPosition(list, state.UnitChoice[static_cast<size_t>(list)]);
        text += std::to_string(position < 0 ? 0 : position);
        text += ' ';
    }
    text += state.threadMode == ThreadMode::Multiple ? "1" : "0";
    text += state.plottingTool == PlottingTool::BuiltIn ? " 1" : state.plottingTool == PlottingTool::PrintOnly ? " 2" : " 0";
    text += "\r\n\r\n" + state.ProjectFolder + "\r\n\r\n";
    for (int k = 4; k >= 1; --k)
        if (!state.RecentFile[k].empty()) text += state.RecentFile[k] + "\r\n";
    for (int i = 0; i < 5; ++i) text += "\r\n";
    return text;
}

bool SaveSetup(const WorkbenchState& state, const std::string& path) {
    const auto folder = std::filesystem::path(path).parent_path().string();
    if (!folder.empty() && !EnsureFolder(folder)) return false;
    return tavrel::WriteFileAtomically(path, SetupFileText(state));
}

}  // namespace tavrel::workbench
