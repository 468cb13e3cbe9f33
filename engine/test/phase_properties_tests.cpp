// Volume, enthalpy and entropy of the phases: the heat of vaporisation of water, the identities
// that tie them to each other and to the fugacity models, and the models' reuse of T- and
// P-only terms.

#include <gtest/gtest.h>

#include <cmath>

#include "condensed_test_state.h"
#include "phase_fugacity.h"
#include "phase_properties.h"
#include "pure_solid_model.h"

namespace tavrel::engine {
namespace {

using testing::MakeState;
using testing::Slot;

constexpr double kR = 8.3145;

// Methane, water and NaCl with every phase kind but Lhc and the other salts.
std::unique_ptr<EngineState> WaterPhasesState() {
    return MakeState({1, 55, 59}, {PhaseKind::Aqueous, PhaseKind::Vapor, PhaseKind::Ice,
                                   PhaseKind::SI, PhaseKind::SII, PhaseKind::NaClSolid});
}

void SetComposition(EngineState& state, PhaseKind kind, std::initializer_list<double> x) {
    double* row = state.sol.x[Slot(state, kind)];
    int i = 0;
    for (double xi : x) row[i++] = xi;
}

TEST(PhaseEnthalpy, VapourMinusLiquidWaterGivesTheHeatOfVaporisation) {
    auto state = WaterPhasesState();
    SetComposition(*state, PhaseKind::Vapor, {0.0, 1.0, 0.0});
    SetComposition(*state, PhaseKind::Aqueous, {0.0, 1.0, 0.0});
    const double T = 373.15, P = 1.01325;
    const double dH = PhaseEnthalpy(*state, T, P, Slot(*state, PhaseKind::Vapor)) -
                      PhaseEnthalpy(*state, T, P, Slot(*state, PhaseKind::Aqueous));
    // 40.66 kJ/mol at the normal boiling point (steam tables).
    EXPECT_NEAR(dH, 40700.0, 0.05 * 40700.0);
}

// At equilibrium the chemical potential of water, H - T S of the pure phase, is the same in
// every phase where its fugacity is: H - T S - R T ln f must not depend on the phase. This
// ties each property model to its fugacity model and all of them to one reference.
TEST(PhaseEntropy, PureWaterHasOneChemicalPotentialReferenceInEveryPhase) {
    auto state = WaterPhasesState();
    for (PhaseKind kind : {PhaseKind::Aqueous, PhaseKind::Vapor, PhaseKind::Ice}) {
        SetComposition(*state, kind, {0.0, 1.0, 0.0});
    }
    const struct {
        double T, P;
    } states[] = {{260.0, 1.0}, {298.15, 1.0}, {300.0, 100.0}, {373.15, 1.01325}};
    for (const auto& tp : states) {
        SCOPED_TRACE(::testing::Message() << tp.T << " K " << tp.P << " bar");
        double reference[3];
        int n = 0;
        for (PhaseKind kind : {PhaseKind::Aqueous, PhaseKind::Vapor, PhaseKind::Ice}) {
            const int slot = Slot(*state, kind);
            SlotTable phi = {}, f = {};
            ASSERT_EQ(PhaseFugacity(*state, tp.T, tp.P, state->sol.x, slot, f, phi), ModelStatus::Ok);
            const double H = PhaseEnthalpy(*state, tp.T, tp.P, slot);
            const double S = PhaseEntropy(*state, tp.T, tp.P, slot);
            reference[n++] = H - tp.T * S - kR * tp.T * std::log(f[slot][1]);
        }
        EXPECT_NEAR(reference[1], reference[0], 0.5);
        EXPECT_NEAR(reference[2], reference[0], 0.5);
    }
}

// dH = T dS at constant P and composition, checked by central differences.
TEST(PhaseEntropy, TemperatureDerivativesOfEnthalpyAndEntropyAgree) {
    auto state = MakeState({1, 5, 55, 59, 60, 61},
                           {PhaseKind::Aqueous, PhaseKind::Vapor, PhaseKind::Lhc, PhaseKind::Ice,
                            PhaseKind::SI, PhaseKind::SII, PhaseKind::SH, PhaseKind::NaClSolid,
                            PhaseKind::KClSolid, PhaseKind::CaCl2Solid});
    SetComposition(*state, PhaseKind::Aqueous, {0.001, 0.0, 0.97, 0.01, 0.01, 0.009});
    SetComposition(*state, PhaseKind::Vapor, {0.9, 0.095, 0.005});
    SetComposition(*state, PhaseKind::Lhc, {0.3, 0.7, 0.0});
    SetComposition(*state, PhaseKind::Ice, {0.0, 0.0, 1.0});
    SetComposition(*state, PhaseKind::NaClSolid, {0.0, 0.0, 0.0, 1.0});
    SetComposition(*state, PhaseKind::KClSolid, {0.0, 0.0, 0.0, 0.0, 1.0});
    SetComposition(*state, PhaseKind::CaCl2Solid, {0.0, 0.0, 0.0, 0.0, 0.0, 1.0});
    const double P = 30.0, T = 275.0, h = 0.01;
    // Occupied hydrate lattices: the occupancies stay fixed while T moves.
    const double fGuest[kMaxComp] = {25.0, 2.0};
    for (PhaseKind kind : {PhaseKind::SI, PhaseKind::SII, PhaseKind::SH}) {
        testing::HydrateWaterFugacity(*state, kind, T, P, fGuest);
        HydrateSlotComposition(*state, Slot(*state, kind), state->sol.x[Slot(*state, kind)]);
    }

    for (int kind = 1; kind <= kPhaseKinds; ++kind) {
        SCOPED_TRACE(kind);
        const int slot = Slot(*state, static_cast<PhaseKind>(kind));
        const double dH = PhaseEnthalpy(*state, T + h, P, slot) - PhaseEnthalpy(*state, T - h, P, slot);
        const double dS = PhaseEntropy(*state, T + h, P, slot) - PhaseEntropy(*state, T - h, P, slot);
        ASSERT_GT(std::fabs(dH), 0.0);
        // The hydrates' lattice-size correction is taken at the current lattice volume as a
        // constant offset of H and G, which bends the identity by about 1e-4.
        const bool hydrate = kind >= static_cast<int>(PhaseKind::SI) && kind <= static_cast<int>(PhaseKind::SH);
        EXPECT_NEAR(T * dS / dH, 1.0, hydrate ? 1e-3 : 1e-5);
    }
}

TEST(PhaseMolarVolume, CondensedPhasesHaveTheirMeasuredMolarVolumes) {
    auto state = WaterPhasesState();
    SetComposition(*state, PhaseKind::Aqueous, {0.001, 0.99, 0.009});
    const double x[kMaxComp] = {0.001, 0.99, 0.009};
    // Water at 25 C, 18.07 cm3/mol; ice Ih at 0 C, 19.65 cm3/mol; halite 26.99 cm3/mol.
    EXPECT_NEAR(PhaseMolarVolume(*state, 298.15, 1.0, x, Slot(*state, PhaseKind::Aqueous)), 0.01807, 2e-5);
    EXPECT_NEAR(PhaseMolarVolume(*state, 273.15, 1.0, x, Slot(*state, PhaseKind::Ice)), 0.01965, 1e-4);
    EXPECT_NEAR(PhaseMolarVolume(*state, 298.15, 1.0, x, Slot(*state, PhaseKind::NaClSolid)), 0.02699, 1e-4);
    // Methane hydrate sI: 46 water in a cell of 11.95-12.0 angstrom (22.4-22.7 cm3 per mol water).
    const double fGuest[kMaxComp] = {40.0};
    testing::HydrateWaterFugacity(*state, PhaseKind::SI, 275.0, 50.0, fGuest);
    const double xWater[kMaxComp] = {0.0, 1.0, 0.0};
    EXPECT_NEAR(PhaseMolarVolume(*state, 275.0, 50.0, xWater, Slot(*state, PhaseKind::SI)), 0.02255, 2e-4);
}

// The models keep their T- and P-only terms between evaluations; after T or P moves (and back,
// as a derivative pass does) every result must be what a fresh state gives.
TEST(ModelCache, EvaluationsAfterAChangeOfTOrPMatchAFreshState) {
    auto used = WaterPhasesState();
    const double x[kMaxComp] = {0.001, 0.98, 0.019};
    const double fGuest[kMaxComp] = {40.0};
    const int slots[] = {Slot(*used, PhaseKind::Aqueous), Slot(*used, PhaseKind::Ice),
                         Slot(*used, PhaseKind::SI), Slot(*used, PhaseKind::NaClSolid)};
    auto evaluate = [&](EngineState& state, double T, double P, int slot) {
        double phi[kMaxComp], f[kMaxComp];
        if (slot == Slot(state, PhaseKind::Aqueous)) AqueousFugacity(state, T, P, x, phi, f);
        else if (slot == Slot(state, PhaseKind::SI)) HydrateFugacity(state, T, P, x, slot, fGuest, phi, f);
        else SolidFugacity(state, T, P, x, slot, phi, f);
        return std::log(f[slot == Slot(state, PhaseKind::NaClSolid) ? 2 : 1]);
    };
    const struct {
        double T, P;
    } path[] = {{280.0, 50.0}, {280.0, 50.0}, {281.0, 50.0}, {281.0, 60.0}, {280.0, 60.0},
                {280.0, 50.0}};
    for (const auto& tp : path) {
        for (int slot : slots) {
            SCOPED_TRACE(::testing::Message() << tp.T << " K " << tp.P << " bar slot " << slot);
            auto fresh = WaterPhasesState();
            // A fresh state starts its occupancies where the used one left them.
            std::copy(&used->sol.occupancy[0][0], &used->sol.occupancy[0][0] + kCageKinds * kMaxComp,
                      &fresh->sol.occupancy[0][0]);
            const double expected = evaluate(*fresh, tp.T, tp.P, slot);
            EXPECT_DOUBLE_EQ(evaluate(*used, tp.T, tp.P, slot), expected);
        }
    }
}

}  // namespace
}  // namespace tavrel::engine
