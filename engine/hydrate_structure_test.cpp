// After an incipient-hydrate result: would another hydrate structure also form at the point
// found? Each structure named by the test code is added as a slot, given the composition the
// hydrate model derives from the reference phase, and its water fugacity is compared with the
// reference phase's.

#include "calculation_dispatch.h"
#include "hydrate_model.h"
#include "phase_fugacity.h"
#include "phase_slots.h"
#include "solid_reference_data.h"

namespace tavrel::engine {

namespace {

constexpr double kFormsBelow = 1e-6;

PhaseKind StructureKind(int digit) {
    return digit == 1 ? PhaseKind::SI : digit == 2 ? PhaseKind::SII : PhaseKind::SH;
}

bool ValidDigit(int digit) { return digit >= 1 && digit <= 3; }

}  // namespace

int HydrateStructureTest(EngineState& s, int testCode) {
    PhaseList& p = s.phases;
    int digits[2] = {0, 0};
    int added = 0;
    if (testCode > 3) {
        digits[0] = testCode / 10;
        digits[1] = testCode % 10;
        added = 2;
    } else {
        digits[0] = testCode;
        added = 1;
    }
    for (int k = 0; k < added; ++k) {
        // An unknown code, or no room for the added slots, tests nothing.
        if (!ValidDigit(digits[k])) return 0;
    }
    if (p.nPhase + added > kMaxSlots || s.comp.nCompW < 1) return 0;

    for (int k = 0; k < added; ++k) {
        const int slot = p.nPhase++;
        p.phaseType[slot] = PhaseClass::Hydrate;
        p.kindSlot[static_cast<int>(StructureKind(digits[k])) - 1] = slot;
    }
    SetUpSlotReferenceData(s);
    s.params.cache.clear();

    CoreWorkspace& c = s.core;
    const int r = s.sol.referenceSlot;
    const int water = s.comp.nCompW - 1;
    PhaseFugacity(s, s.T, s.P, s.sol.x, r, c.f, c.phi);
    bool forms[2] = {false, false};
    for (int k = 0; k < added; ++k) {
        const int slot = p.nPhase - added + k;
        PhaseFugacity(s, s.T, s.P, s.sol.x, slot, c.f, c.phi);
        HydrateSlotComposition(s, slot, s.sol.x[slot]);
        PhaseFugacity(s, s.T, s.P, s.sol.x, slot, c.f, c.phi);
        forms[k] = c.f[slot][water] - c.f[r][water] < kFormsBelow;
    }
    if (added == 1) return forms[0] ? 1 : 0;
    return (forms[0] ? 10 : 0) + (forms[1] ? 1 : 0);
}

}  // namespace tavrel::engine
