#pragma once
#include "engine_state.h"

namespace tavrel::engine {

// Runs the built-in parameter set-up of every phase model in its fixed order.
void SetUpParameters(EngineState& state);

}  // namespace tavrel::engine
