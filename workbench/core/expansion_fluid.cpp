/*
 * Chooses which feed components enter an expansion by catalogue identifier. With water positively
 * in the feed, everything from the water identifier on is left out. Without water, only
 * identifiers from the first salt on are left out. Salts are named in the report's note in either
 * case.
 */
#include "expansion_fluid.h"

namespace tavrel::workbench {

namespace {

bool WaterInFeed(const WorkbenchState& s) {
    for (int i = 1; i <= s.nComp; ++i)
        if (s.RVar[i] && s.kC[i] == kWaterId) return true;
    return false;
}

}  // namespace

bool IsExpansionCode(int code) { return code == 4 || code == 5 || code == 9 || code == 10; }

bool PartOfExpansion(const WorkbenchState& s, int i) {
    if (!s.RVar[i]) return false;
    const int id = s.kC[i];
    return WaterInFeed(s) ? id < kWaterId : id < kFirstSaltId;
}

std::string SaltsLeftOutOfExpansion(const WorkbenchState& s) {
    std::string text;
    for (int i = 1; i <= s.nComp; ++i) {
        if (!s.RVar[i] || s.kC[i] < kFirstSaltId) continue;
        std::string name = GetCompName(s, i);
        // find_last_not_of gives npos for an all-blank name, and npos + 1 wraps to 0, so the whole
        // name is erased.
        name.erase(name.find_last_not_of(' ') + 1);   // names are padded for the tables
        text += " " + name + " is not part of the expansion.\r\n";
    }
    return text;
}

}  // namespace tavrel::workbench
