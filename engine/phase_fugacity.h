#pragma once
// The single entry for phase fugacities: routes a slot to the model of its phase kind.

#include "engine_state.h"
#include "model_status.h"
#include "phase_slots.h"

namespace tavrel::engine {

// Fugacities f (bar) and fugacity coefficients phi of every component of the list in `slot`
// at composition x[slot]. Routing by the slot's kind, tested in the order Aqueous; Vapor,
// Lhc; sH, sI, sII; Ice, NaCl, KCl, CaCl2. A slot of no listed kind leaves f and phi untouched
// and returns NoKind. The hydrate model takes the guest fugacities of the solver's reference
// slot, phi(ref) x(ref) P.
ModelStatus PhaseFugacity(EngineState& state, double T, double P, const SlotTable& x, int slot,
                          SlotTable& f, SlotTable& phi);

}  // namespace tavrel::engine
