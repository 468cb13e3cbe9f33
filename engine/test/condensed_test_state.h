#pragma once
// Helpers of the aqueous, hydrate and solid model tests: states built from catalogue
// identifiers, slot lookup, and a hydrate-water equilibrium residual in which a pure guest gas
// (equation of state) is in contact with water that holds the dissolved guest and an optional
// inhibitor.

#include <cmath>
#include <memory>
#include <vector>

#include "aqueous_model.h"
#include "fluid_test_state.h"
#include "hydrate_model.h"
#include "phase_slots.h"
#include "srk_parameters.h"

namespace tavrel::engine::testing {

inline std::unique_ptr<EngineState> MakeState(std::vector<int> ids, std::vector<PhaseKind> kinds,
                                              PhaseKind reference = PhaseKind::Vapor) {
    StateSpec setup;
    setup.ids = std::move(ids);
    setup.kinds = std::move(kinds);
    setup.reference = reference;
    return MakeFluidState(setup);
}

inline int Slot(const EngineState& state, PhaseKind kind) { return SlotOfKind(state.phases, kind); }

inline int Position(const EngineState& state, int id) {
    for (int i = 0; i < state.comp.nComp; ++i) {
        if (state.comp.id[i] == id) return i;
    }
    return -1;
}

inline int WaterPos(const EngineState& state) { return state.comp.nCompW - 1; }

// Water fugacity (bar) of an aqueous slot of composition x.
inline double AqueousWaterFugacity(EngineState& state, double T, double P,
                                   const double (&x)[kMaxComp]) {
    double phi[kMaxComp] = {}, f[kMaxComp] = {};
    AqueousFugacity(state, T, P, x, phi, f);
    return f[WaterPos(state)];
}

inline double PureWaterFugacity(EngineState& state, double T, double P) {
    double x[kMaxComp] = {};
    x[WaterPos(state)] = 1.0;
    return AqueousWaterFugacity(state, T, P, x);
}

// Water fugacity (bar) of the hydrate slot of `kind` for guest fugacities fGuest.
inline double HydrateWaterFugacity(EngineState& state, PhaseKind kind, double T, double P,
                                   const double (&fGuest)[kMaxComp]) {
    double x[kMaxComp] = {};
    x[WaterPos(state)] = 1.0;
    double phi[kMaxComp] = {}, f[kMaxComp] = {};
    HydrateFugacity(state, T, P, x, Slot(state, kind), fGuest, phi, f);
    return f[WaterPos(state)];
}

// State for a pure guest (position 0), water (1) and an optional inhibitor (2), with the
// aqueous, vapour and one hydrate slot.
inline std::unique_ptr<EngineState> MakeHydrateEquilibriumState(int guest, int inhibitor,
                                                                PhaseKind structure) {
    std::vector<int> ids = {guest, 55};
    if (inhibitor != 0) ids.push_back(inhibitor);
    return MakeState(ids, {PhaseKind::Aqueous, PhaseKind::Vapor, structure});
}

// ln(f_water(hydrate)/f_water(aqueous)) at T and P: negative where the hydrate is stable. The
// gas is the pure guest; the water holds the dissolved guest (its fugacity equal to the
// gas's) and the inhibitor at mole fraction xInhibitor on a guest-free basis.
inline double HydrateWaterResidual(EngineState& state, PhaseKind structure, double T, double P,
                                   double xInhibitor) {
    double y[kMaxComp] = {1.0};
    double phiV[kMaxComp] = {}, fV[kMaxComp] = {};
    SrkFugacity(state, T, P, y, Slot(state, PhaseKind::Vapor), phiV, fV);

    double x[kMaxComp] = {};
    double phiA[kMaxComp] = {}, fA[kMaxComp] = {};
    double xGuest = 0.0;
    for (int pass = 0; pass < 8; ++pass) {
        x[0] = xGuest;
        x[1] = (1.0 - xGuest) * (1.0 - xInhibitor);
        if (state.comp.nComp > 2) x[2] = (1.0 - xGuest) * xInhibitor;
        AqueousFugacity(state, T, P, x, phiA, fA);
        xGuest = fV[0] / (phiA[0] * P);
    }
    const double fGuest[kMaxComp] = {fV[0]};
    return std::log(HydrateWaterFugacity(state, structure, T, P, fGuest) / fA[1]);
}

}  // namespace tavrel::engine::testing
