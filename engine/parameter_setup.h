#pragma once
#include "engine_state.h"

namespace tavrel::engine {

// Runs the built-in parameter set-up of every phase model in its fixed order: SRK parameters
// (with species classes, carbon numbers and petroleum-fraction splits), hydrate guests,
// ideal-gas data, liquid water, slot reference data, and, on the species list, the aqueous
// standard states and pair parameters. Starts from an empty model cache.
void SetUpParameters(EngineState& state);

}  // namespace tavrel::engine
