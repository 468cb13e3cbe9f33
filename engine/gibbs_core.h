#pragma once
// The minimisation core: compositions by successive substitution with K-values from the phase
// models, amounts and stability values by Newton steps, in alternation. The same operations
// serve the starting points (with ideal K-values) and the drivers of every calculation code.

#include "engine_state.h"

namespace tavrel::engine {

// Where the K-values of an amount step come from, and so how their derivative is formed.
enum class KSource {
    PhaseModels,   // K from the last fugacity pass; derivatives by central differences
    Ideal,         // K from IdealKValues; analytic derivatives (starting points)
};

inline constexpr double kPresentAmount = 1e-14;

// Runs the core from the starting point in the state. Leaves T and P (codes 2 to 5 change
// one of them) in the state and returns Status 0, 1, 2, 5 or 6.
Status MinimiseGibbs(EngineState& state, int calcCode);

// Fugacities of every slot at the current compositions and the K-values relative to the
// reference slot. False when a model produced non-numbers.
bool FugacityPass(EngineState& state, double T, double P);

// E, F, Q (and the energy balance for codes 4 and 5); returns the Gibbs-energy residual.
double AmountResidual(EngineState& state, int calcCode);

// New compositions into core.y; returns the composition residual.
double CompositionPass(EngineState& state);
void AcceptCompositions(EngineState& state, int compositionIteration);

// One Newton step on amounts and stability values; for codes 2 to 5 also on P or T.
void AmountStep(EngineState& state, int calcCode, KSource source);

void CapStability(EngineState& state);
// Moves the reference slot away from a negative amount; true when it moved.
bool ShiftReference(EngineState& state, int gibbsIteration);
bool HydrateEmptied(const EngineState& state);

// Molar enthalpy (code 4) or entropy (code 5) of slot j at the state's T and P: the h(j) of
// the expansion balance.
double SlotEnergy(EngineState& state, int calcCode, int slot);

// The unknown of codes 2 to 5: P for code 2, T otherwise.
double& ExtraUnknown(EngineState& state, int calcCode);

}  // namespace tavrel::engine
