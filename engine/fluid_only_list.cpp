// The fluid hydrocarbon system of the expansions, the envelope and the critical point: a
// vapour and a liquid-hydrocarbon slot only, and a feed without water and what follows it.

#include "curve_drivers.h"
#include "phase_slots.h"
#include "solid_reference_data.h"
#include "starting_point.h"

namespace tavrel::engine {

namespace {

constexpr int kFluidVapourSlot = 0;
constexpr int kFluidLiquidSlot = 1;

int KindIndex(PhaseKind kind) { return static_cast<int>(kind) - 1; }

void ClearSlot(Solution& sol, int j) {
    sol.alpha[j] = 0.0;
    sol.theta[j] = 0.0;
    for (double& v : sol.x[j]) v = 0.0;
}

// The slot layout changed: cached per-slot model terms belong to the old layout.
void LayoutChanged(EngineState& s) {
    s.params.cache.clear();
    SetUpSlotReferenceData(s);
}

}  // namespace

void FluidOnlyList(EngineState& s, Reduction change, SavedPhaseList& saved) {
    PhaseList& p = s.phases;
    Solution& sol = s.sol;
    if (change == Reduction::Apply) {
        if (saved.active) return;
        saved.list = p;
        saved.active = true;
        // The results of the file's vapour and liquid slots move with the kinds.
        const int V = SlotOfKind(p, PhaseKind::Vapor);
        const int L = SlotOfKind(p, PhaseKind::Lhc);
        Solution moved = sol;
        for (int j = 0; j < kMaxSlots; ++j) ClearSlot(sol, j);
        auto take = [&](int from, int to) {
            if (from == kNoSlot) return;
            sol.alpha[to] = moved.alpha[from];
            sol.theta[to] = moved.theta[from];
            for (int i = 0; i < kMaxComp; ++i) sol.x[to][i] = moved.x[from][i];
        };
        take(V, kFluidVapourSlot);
        take(L, kFluidLiquidSlot);
        sol.referenceSlot = sol.referenceSlot == L ? kFluidLiquidSlot : kFluidVapourSlot;

        p.nPhase = 2;
        for (int& slot : p.kindSlot) slot = kNoSlot;
        p.kindSlot[KindIndex(PhaseKind::Vapor)] = kFluidVapourSlot;
        p.kindSlot[KindIndex(PhaseKind::Lhc)] = kFluidLiquidSlot;
        p.phaseType[kFluidVapourSlot] = PhaseClass::Vapour;
        p.phaseType[kFluidLiquidSlot] = PhaseClass::Liquid;
        // A phase of the file that is not in this list cannot be the specified one.
        p.specPhase = kNoSlot;
        p.specFraction = 0.0;
        p.reordered = false;
        LayoutChanged(s);
        return;
    }

    if (!saved.active) return;
    const Solution fluid = sol;
    const int referenceKind = KindOfSlot(p, sol.referenceSlot);
    p = saved.list;
    saved.active = false;
    for (int j = 0; j < kMaxSlots; ++j) ClearSlot(sol, j);
    auto give = [&](int from, PhaseKind kind) {
        const int to = SlotOfKind(p, kind);
        if (to == kNoSlot) return;
        sol.alpha[to] = fluid.alpha[from];
        sol.theta[to] = fluid.theta[from];
        for (int i = 0; i < kMaxComp; ++i) sol.x[to][i] = fluid.x[from][i];
    };
    give(kFluidVapourSlot, PhaseKind::Vapor);
    give(kFluidLiquidSlot, PhaseKind::Lhc);
    const int reference = referenceKind > 0 ? p.kindSlot[referenceKind - 1] : kNoSlot;
    sol.referenceSlot = reference != kNoSlot ? reference : 0;
    LayoutChanged(s);
}

void RemoveWaterAndAfter(EngineState& s, Reduction change, SavedFeed& saved) {
    ComponentList& c = s.comp;
    if (change == Reduction::Apply) {
        if (saved.active || !WaterIsComponent(s)) return;
        saved.active = true;
        saved.nComp = c.nComp;
        saved.nCompW = c.nCompW;
        saved.nCompA = c.nCompA;
        saved.nIon = c.nIon;
        for (int i = 0; i < kMaxComp; ++i) saved.z[i] = c.z[i];

        const int kept = c.nCompW - 1;
        double sum = 0.0;
        for (int i = 0; i < kept; ++i) sum += c.z[i];
        for (int i = 0; i < kMaxComp; ++i) {
            c.z[i] = i < kept && sum > 0.0 ? c.z[i] / sum : 0.0;
            for (int j = 0; j < kMaxSlots; ++j) {
                if (i >= kept) s.sol.x[j][i] = 0.0;
            }
        }
        c.nComp = kept;
        c.nCompW = kept;
        // Only hydrocarbons and gases remain: all of them take part in the equation of state.
        c.nCompA = kept;
        c.nIon = 0;
        s.params.cache.clear();
        return;
    }

    if (!saved.active) return;
    saved.active = false;
    c.nComp = saved.nComp;
    c.nCompW = saved.nCompW;
    c.nCompA = saved.nCompA;
    c.nIon = saved.nIon;
    for (int i = 0; i < kMaxComp; ++i) c.z[i] = saved.z[i];
    s.params.cache.clear();
}

FluidSystemScope::FluidSystemScope(EngineState& state) : state_(state) {
    FluidOnlyList(state_, Reduction::Apply, list_);
    RemoveWaterAndAfter(state_, Reduction::Apply, feed_);
}

FluidSystemScope::~FluidSystemScope() {
    RemoveWaterAndAfter(state_, Reduction::Restore, feed_);
    FluidOnlyList(state_, Reduction::Restore, list_);
}

}  // namespace tavrel::engine
