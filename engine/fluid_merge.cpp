/*
 * Detects when the vapour and hydrocarbon-liquid slots have converged to the same phase, by
 * near-equal compositions and SRK molar volumes. It then folds the liquid's amount into the vapour
 * and gives the liquid a fresh composition from ideal K-values. After enough merges in a list of
 * more than two slots, the liquid slot is removed and core.removedSlot records it;
 * MergeFluidPhases does nothing while that is set. PutBackRemovedSlot re-inserts the slot empty at
 * its old index. Both changes renumber later slots, kind slots, the specified slot and the
 * reference slot, clear the parameter cache and rerun the slot set-up.
 */
#include "fluid_merge.h"

#include <cmath>

#include "ideal_k_values.h"
#include "phase_slots.h"
#include "solid_reference_data.h"
#include "srk_parameters.h"

namespace tavrel::engine {

namespace {

constexpr double kSamePhase = 1e-5;
constexpr int kMergesBeforeRemoval = 5;

double SrkMolarVolume(EngineState& s, int slot) {
    double phi[kMaxComp], f[kMaxComp];
    SrkFugacity(s, s.T, s.P, s.sol.x[slot], slot, phi, f);
    // The volume is read from srkLast, which SrkFugacity fills, so it belongs to this slot only
    // right after that call.
    return s.params.srkLast.v;
}

// Every slot above `from` moves down one place (or up, when putting back).
void ShiftSlotsDown(EngineState& s, int from) {
    PhaseList& p = s.phases;
    Solution& sol = s.sol;
    // The last slot is left as a copy; the caller lowers nPhase.
    for (int j = from; j + 1 < p.nPhase; ++j) {
        sol.alpha[j] = sol.alpha[j + 1];
        sol.theta[j] = sol.theta[j + 1];
        p.phaseType[j] = p.phaseType[j + 1];
        for (int i = 0; i < kMaxComp; ++i) sol.x[j][i] = sol.x[j + 1][i];
    }
    for (int& slot : p.kindSlot) {
        // The removed slot's own kind entry is not touched here; RemoveLiquidSlot clears it
        // afterwards.
        if (slot != kNoSlot && slot > from) --slot;
    }
}

void RemoveLiquidSlot(EngineState& s, int L) {
    PhaseList& p = s.phases;
    ShiftSlotsDown(s, L);
    p.kindSlot[static_cast<int>(PhaseKind::Lhc) - 1] = kNoSlot;
    --p.nPhase;
    if (p.specPhase != kNoSlot && p.specPhase > L) --p.specPhase;
    if (s.sol.referenceSlot > L) --s.sol.referenceSlot;
    s.core.removedSlot = L;
    s.params.cache.clear();
    SetUpSlotReferenceData(s);
}

}  // namespace

bool MergeFluidPhases(EngineState& s, int code) {
    PhaseList& p = s.phases;
    Solution& sol = s.sol;
    CoreWorkspace& c = s.core;
    const int V = SlotOfKind(p, PhaseKind::Vapor);
    const int L = SlotOfKind(p, PhaseKind::Lhc);
    if (c.removedSlot != kNoSlot || V == kNoSlot || L == kNoSlot) return false;
    // With only two slots, a merge is done only for a T-P flash.
    if (p.nPhase == 2 && code != static_cast<int>(CalcCode::TPFlash)) return false;

    const int n = s.comp.nComp;
    double distance = 0.0;
    for (int i = 0; i < n; ++i) distance += std::fabs(sol.x[V][i] - sol.x[L][i]);
    // Summed absolute difference of the mole fractions, with the volume check following.
    if (distance > kSamePhase) return false;
    if (std::fabs(SrkMolarVolume(s, V) - SrkMolarVolume(s, L)) > kSamePhase) return false;

    sol.alpha[V] += sol.alpha[L];
    sol.alpha[L] = 0.0;
    // A liquid composition to restart from: the vapour's, by the ideal K-value of the vapour
    // slot against the liquid.
    const int reference = sol.referenceSlot;
    // IdealKValue then takes the liquid as reference; the original reference is restored right
    // after the loop.
    sol.referenceSlot = L;
    double sum = 0.0;
    double liquid[kMaxComp];
    for (int i = 0; i < n; ++i) {
        const auto K = IdealKValue(s, s.T, s.P, i, V);
        // A missing or non-positive K copies the vapour fraction unchanged.
        liquid[i] = K && *K > 0.0 ? sol.x[V][i] / *K : sol.x[V][i];
        sum += liquid[i];
    }
    sol.referenceSlot = reference;
    // The liquid keeps its old composition when the sum is not positive and finite.
    if (sum > 0.0 && std::isfinite(sum)) {
        for (int i = 0; i < n; ++i) sol.x[L][i] = liquid[i] / sum;
    }
    // A reference on the emptied liquid moves to the vapour, unless the vapour is the specified
    // slot, in which case it stays on the liquid.
    if (sol.referenceSlot == L) {
        sol.referenceSlot = V;
        if (V == p.specPhase) sol.referenceSlot = reference;
    }

    ++c.mergeCount;
    // With kMergesBeforeRemoval = 5, the sixth merge removes the slot.
    if (p.nPhase != 2 && c.mergeCount > kMergesBeforeRemoval) RemoveLiquidSlot(s, L);
    return true;
}

void PutBackRemovedSlot(EngineState& s) {
    CoreWorkspace& c = s.core;
    if (c.removedSlot == kNoSlot) return;
    PhaseList& p = s.phases;
    Solution& sol = s.sol;
    const int L = c.removedSlot;
    // Slots from L upward move up one place; this needs nPhase below kMaxSlots.
    for (int j = p.nPhase; j > L; --j) {
        sol.alpha[j] = sol.alpha[j - 1];
        sol.theta[j] = sol.theta[j - 1];
        p.phaseType[j] = p.phaseType[j - 1];
        for (int i = 0; i < kMaxComp; ++i) sol.x[j][i] = sol.x[j - 1][i];
    }
    for (int& slot : p.kindSlot) {
        // Uses >= because the re-inserted liquid takes index L itself.
        if (slot != kNoSlot && slot >= L) ++slot;
    }
    p.kindSlot[static_cast<int>(PhaseKind::Lhc) - 1] = L;
    p.phaseType[L] = PhaseClass::Liquid;
    ++p.nPhase;
    if (p.specPhase != kNoSlot && p.specPhase >= L) ++p.specPhase;
    if (sol.referenceSlot >= L) ++sol.referenceSlot;
    const int V = SlotOfKind(p, PhaseKind::Vapor);
    sol.alpha[L] = 0.0;
    sol.theta[L] = 0.0;
    // The liquid restarts absent, with the vapour's composition, or with zeros when there is no
    // vapour slot.
    for (int i = 0; i < kMaxComp; ++i) sol.x[L][i] = V != kNoSlot ? sol.x[V][i] : 0.0;
    c.removedSlot = kNoSlot;
    s.params.cache.clear();
    SetUpSlotReferenceData(s);
}

}  // namespace tavrel::engine
