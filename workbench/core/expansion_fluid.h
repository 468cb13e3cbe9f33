#pragma once
// The fluid of an expansion and of an expansion curve. The engine expands the hydrocarbon
// and gas system alone: it takes water and everything listed after it out of the feed. The
// Workbench hands it that fluid directly, renormalised, so that the seven decimals of the
// set-up file belong to the fluid and not to a feed that may be mostly brine; and it leaves
// the salts out even without water, where the engine would carry them as a gas.

#include <string>
#include <vector>

#include "workbench_state.h"

namespace tavrel::workbench {

// Codes 4, 5, 9 and 10.
bool IsExpansionCode(int code);

// True when list position i (1-based, positive feed) is part of the expansion: not the
// water, nothing after water when water is in the feed, and no salt.
bool PartOfExpansion(const WorkbenchState& state, int i);

// Report lines for the salts of the feed that the expansion leaves out, one per salt:
// " NaCl is not part of the expansion." (CR LF after each).
std::string SaltsLeftOutOfExpansion(const WorkbenchState& state);

inline constexpr const char* kNoExpansionFluid = "The feed has no component that is part of the expansion.";

}  // namespace tavrel::workbench
