#pragma once
// Molar volume, enthalpy and entropy of every phase kind. All enthalpies and entropies share
// one reference: the elements at Tref and Pref, through formation enthalpies and Gibbs
// energies. Units: L/mol, J/mol, J/(mol K).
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

// The three dispatchers by the kind of the slot; a slot of no listed kind gives 0. Enthalpy and
// entropy use the slot's composition in the solution. The fluid kinds re-evaluate the
// equation of state, which overwrites its last-evaluation quantities.
double PhaseMolarVolume(EngineState& state, double T, double P, const double (&x)[kMaxComp], int slot);
double PhaseEnthalpy(EngineState& state, double T, double P, int slot);
double PhaseEntropy(EngineState& state, double T, double P, int slot);

}  // namespace tavrel::engine
