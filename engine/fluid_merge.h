#pragma once
#include "engine_state.h"

namespace tavrel::engine {

// Vapour and liquid hydrocarbon that have converged to one phase are merged into the vapour
// slot; after repeated merging the liquid-hydrocarbon slot leaves the list for the rest of
// the run. True when the two slots were merged on this call.
bool MergeFluidPhases(EngineState& state, int calcCode);

// Puts a removed liquid-hydrocarbon slot back at the end of a run (amount 0, stability 0,
// the vapour composition).
void PutBackRemovedSlot(EngineState& state);

}  // namespace tavrel::engine
