#pragma once
// An inhibitor concentration written into the feed: methanol, ethanol and MEG rows that make a
// given weight% of the feed's water + inhibitor, split by weight.

#include <array>

#include "workbench_state.h"

namespace tavrel::workbench {

// List position (1-based) of a catalogue identifier, 0 when the component is not listed.
int ListPositionOf(const WorkbenchState& state, int id);

// Replaces the inhibitor rows of the feed grid so that they make `weightPercent` of the water +
// inhibitor by weight, split by `share` (MeOH, EtOH, MEG; any scale). False, with the feed
// unchanged, when the feed has no water, a member with a share is not listed, no share is
// positive or the percentage is outside [0, 100).
bool SetInhibitorConcentration(WorkbenchState& state, const std::array<double, 3>& share, double weightPercent);

}  // namespace tavrel::workbench
