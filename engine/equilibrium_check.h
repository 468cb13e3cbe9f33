#pragma once
// How far a returned result is from a true equilibrium: the mass balance, the spread of each
// component's fugacity over the present phases, negative amounts or stability values, and
// the phase rule. Used by tests and the robustness tool on the caller's result arrays.

#include "engine_state.h"

namespace tavrel::engine {

struct EquilibriumDefects {
    double massBalance = 0.0;     // max |sum_j alpha_j x_ij - z_i|
    double fugacity = 0.0;        // max relative fugacity difference over present phases
    bool negative = false;        // an amount or stability value below zero
    int presentPhases = 0;
    bool phaseRuleBroken = false; // more present phases than components
};

// phaseFrac and phaseComp in the entry's layout (20 doubles; 30 x 10 column-major), for the
// state the call left behind. A phase is present above `presentAmount`.
EquilibriumDefects CheckEquilibrium(EngineState& state, double T, double P, const double* phaseFrac,
                                    const double* phaseComp, double presentAmount = 1e-10);

}  // namespace tavrel::engine
