/*
 * Routes a fugacity request for one slot to the aqueous, SRK, hydrate or pure-solid model, chosen
 * by which phase kind the list maps to that slot, and writes only that slot's rows of f and phi.
 */
#include "phase_fugacity.h"

#include "aqueous_model.h"
#include "hydrate_model.h"
#include "pure_solid_model.h"
#include "srk_parameters.h"

namespace tavrel::engine {

ModelStatus PhaseFugacity(EngineState& state, double T, double P, const SlotTable& x, int slot,
                          SlotTable& f, SlotTable& phi) {
    // The slot is checked before any table row is indexed with it.
    if (slot < 0 || slot >= kMaxSlots) return ModelStatus::NoKind;
    const PhaseList& phases = state.phases;
    auto is = [&](PhaseKind kind) { return SlotOfKind(phases, kind) == slot; };

    if (is(PhaseKind::Aqueous)) return AqueousFugacity(state, T, P, x[slot], phi[slot], f[slot]);
    if (is(PhaseKind::Vapor) || is(PhaseKind::Lhc)) {
        return SrkFugacity(state, T, P, x[slot], slot, phi[slot], f[slot]);
    }
    if (is(PhaseKind::SH) || is(PhaseKind::SI) || is(PhaseKind::SII)) {
        const int r = state.sol.referenceSlot;
        double fRef[kMaxComp] = {};
        // The guest fugacities come from the reference slot's current phi and x. Nothing here
        // evaluates that slot, so its phi row must already be up to date.
        for (int k = 0; k < state.comp.nComp; ++k) fRef[k] = phi[r][k] * x[r][k] * P;
        return HydrateFugacity(state, T, P, x[slot], slot, fRef, phi[slot], f[slot]);
    }
    if (is(PhaseKind::Ice) || is(PhaseKind::NaClSolid) || is(PhaseKind::KClSolid) ||
        is(PhaseKind::CaCl2Solid)) {
        return SolidFugacity(state, T, P, x[slot], slot, phi[slot], f[slot]);
    }
    return ModelStatus::NoKind;
}

}  // namespace tavrel::engine
