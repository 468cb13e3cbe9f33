#pragma once
#include "engine_state.h"

namespace tavrel::engine {

struct PhaseProperties {
    double V = 0.0;   // molar volume, L/mol
    double H = 0.0;   // molar enthalpy, J/mol
    double S = 0.0;   // molar entropy, J/(mol K)
};

// Molar volume, enthalpy and entropy of slot `slot` with its composition in the solution, at
// the state's T and P.
PhaseProperties SlotProperties(EngineState& state, int slot);

}  // namespace tavrel::engine
