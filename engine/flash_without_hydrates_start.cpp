// The third start-up of a T-P flash. Both initial-estimate methods work on fixed K-values, and
// with ice, water and one or two hydrates all made of water those amounts have no consistent
// split: the passes run out (methane + ethane with as much water as gas at 260 K, 100 bar,
// where the hydrate takes all the water). A flash without the hydrates (and the solid salts
// listed after them) converges from the usual start; those slots are then added absent and the
// core lets the hydrates take the water.

#include "calculation_dispatch.h"
#include "gibbs_core.h"
#include "ideal_k_values.h"
#include "phase_slots.h"
#include "processor_clock.h"
#include "solid_reference_data.h"
#include "starting_point.h"

namespace tavrel::engine {

namespace {

// The slots before the first hydrate (the fluids, water and ice come first in the phase
// list); 0 when the list has no hydrate or starts with one.
int SlotsBeforeHydrates(const PhaseList& p) {
    for (int j = 0; j < p.nPhase; ++j) {
        if (IsHydrateKind(KindOfSlot(p, j))) return j;
    }
    return 0;
}

// Changes the slot count to `count`; slots from `from` on start absent, with the ideal
// compositions against the reference slot, the others keep the solution they have.
void WidenSlots(EngineState& s, int from, int count) {
    Solution& sol = s.sol;
    double kept[kMaxSlots][kMaxComp];
    for (int j = 0; j < from; ++j) {
        for (int i = 0; i < kMaxComp; ++i) kept[j][i] = sol.x[j][i];
    }
    s.phases.nPhase = count;
    // The shorter list may have re-run the slot set-up for itself.
    SetUpSlotReferenceData(s);
    s.params.cache.clear();
    IdealKValues(s, s.T, s.P, s.core.K);
    CompositionsFromK(s, sol.referenceSlot);
    for (int j = 0; j < count; ++j) {
        if (j < from) {
            for (int i = 0; i < kMaxComp; ++i) sol.x[j][i] = kept[j][i];
        } else {
            sol.alpha[j] = 0.0;
            sol.theta[j] = 0.0;
        }
    }
}

}  // namespace

bool FlashWithoutHydratesStart(EngineState& s, bool hydratesBeforeSalts) {
    PhaseList& p = s.phases;
    const int flashCode = static_cast<int>(CalcCode::TPFlash);
    const int nPhase = p.nPhase;
    const int firstHydrate = SlotsBeforeHydrates(p);
    if (firstHydrate < 1 || p.specPhase != kNoSlot) return false;
    int afterHydrates = firstHydrate;
    while (afterHydrates < nPhase && IsHydrateKind(KindOfSlot(p, afterHydrates))) ++afterHydrates;

    // The flash without the hydrates and the slots after them.
    p.nPhase = firstHydrate;
    bool converged = false;
    for (int method = 1; method <= 2 && !converged; ++method) {
        if (!MakeStartingPoint(s, flashCode, 0, method)) continue;
        if (TimeOutReached(s.settings)) break;
        converged = Answered(MinimiseGibbs(s, flashCode)) && !NegativeResult(s);
    }
    // Then with the hydrates, when solid salts follow them: a brine that the hydrate
    // concentrates may need to settle with the hydrate before its salt is tried.
    if (converged && hydratesBeforeSalts && afterHydrates < nPhase) {
        WidenSlots(s, firstHydrate, afterHydrates);
        converged = !TimeOutReached(s.settings) && Answered(MinimiseGibbs(s, flashCode)) && !NegativeResult(s);
    }
    const int from = p.nPhase;
    WidenSlots(s, from, nPhase);
    return converged && !TimeOutReached(s.settings);
}

}  // namespace tavrel::engine
