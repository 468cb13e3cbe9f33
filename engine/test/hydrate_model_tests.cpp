// The hydrate model: formation conditions against an independent implementation of the same
// model, the water-fugacity crossing of methane sI, occupancies and Langmuir constants of
// every guest, and the guards of the integral and of the fugacity coefficients.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <ostream>
#include <vector>

#include "condensed_test_state.h"
#include "hydrate_model.h"
#include "pure_solid_model.h"

namespace tavrel::engine {
namespace {

using testing::HydrateWaterFugacity;
using testing::HydrateWaterResidual;
using testing::MakeHydrateEquilibriumState;
using testing::MakeState;
using testing::Position;
using testing::PureWaterFugacity;
using testing::Slot;

// Incipient hydrate points of pure guests (and methane with an inhibitor) computed by an
// independent implementation of this engine's phase models, dry gas over water with the
// dissolved guest (shared/validation/README.md). Either T or P is given; the other is found.
struct FormationPoint {
    const char* name;
    int guest;
    int inhibitor;
    double inhibitorMassFraction;   // of the guest-free aqueous phase
    PhaseKind structure;
    double T;                       // K; 0 when P is given and T is sought
    double P;                       // bar; 0 when T is given and P is sought
    double expected;                // the sought P (bar) or T (K)
};

void PrintTo(const FormationPoint& p, std::ostream* os) { *os << p.name; }

class HydrateFormation : public ::testing::TestWithParam<FormationPoint> {};

TEST_P(HydrateFormation, MatchesTheIndependentImplementation) {
    const FormationPoint& p = GetParam();
    auto state = MakeHydrateEquilibriumState(p.guest, p.inhibitor, p.structure);
    double xInhibitor = 0.0;
    if (p.inhibitor != 0) {
        const double molarMass = state->comp.MW[2];
        const double n = p.inhibitorMassFraction / molarMass;
        xInhibitor = n / (n + (1.0 - p.inhibitorMassFraction) / state->comp.MW[1]);
    }
    // The residual falls with P and rises with T; bisection on ln P, or on T.
    double lo = p.T > 0.0 ? 0.5 : 250.0;
    double hi = p.T > 0.0 ? 1000.0 : 310.0;
    for (int i = 0; i < 60; ++i) {
        const double mid = p.T > 0.0 ? std::sqrt(lo * hi) : 0.5 * (lo + hi);
        const double r = p.T > 0.0 ? HydrateWaterResidual(*state, p.structure, p.T, mid, xInhibitor)
                                   : HydrateWaterResidual(*state, p.structure, mid, p.P, xInhibitor);
        ((p.T > 0.0) == (r > 0.0) ? lo : hi) = mid;
    }
    if (p.T > 0.0) {
        // The reference values carry four digits.
        EXPECT_NEAR(lo, p.expected, 0.002 * p.expected);
    } else {
        EXPECT_NEAR(lo, p.expected, 0.02);
    }
}

INSTANTIATE_TEST_SUITE_P(
    SpotValues, HydrateFormation,
    ::testing::Values(
        FormationPoint{"methane_273K", 1, 0, 0.0, PhaseKind::SI, 273.15, 0.0, 25.96},
        FormationPoint{"methane_280K", 1, 0, 0.0, PhaseKind::SI, 280.0, 0.0, 51.86},
        FormationPoint{"methane_sII_280K", 1, 0, 0.0, PhaseKind::SII, 280.0, 0.0, 58.43},
        FormationPoint{"methane_285K", 1, 0, 0.0, PhaseKind::SI, 285.0, 0.0, 88.66},
        FormationPoint{"methane_290K", 1, 0, 0.0, PhaseKind::SI, 290.0, 0.0, 160.03},
        FormationPoint{"ethane_280K", 3, 0, 0.0, PhaseKind::SI, 280.0, 0.0, 11.04},
        FormationPoint{"propane_sII_275K", 5, 0, 0.0, PhaseKind::SII, 275.0, 0.0, 2.38},
        FormationPoint{"carbon_dioxide_278K", 53, 0, 0.0, PhaseKind::SI, 278.0, 0.0, 22.34},
        FormationPoint{"nitrogen_sII_275K", 51, 0, 0.0, PhaseKind::SII, 275.0, 0.0, 194.2},
        FormationPoint{"nitrogen_sI_275K", 51, 0, 0.0, PhaseKind::SI, 275.0, 0.0, 200.4},
        FormationPoint{"methane_100bar", 1, 0, 0.0, PhaseKind::SI, 0.0, 100.0, 286.07},
        FormationPoint{"methane_methanol20_100bar", 1, 56, 0.20, PhaseKind::SI, 0.0, 100.0, 276.01},
        FormationPoint{"methane_NaCl10_100bar", 1, 59, 0.10, PhaseKind::SI, 0.0, 100.0, 281.22}),
    [](const ::testing::TestParamInfo<FormationPoint>& info) { return info.param.name; });

TEST(HydrateFugacity, MethaneSIWaterFugacityCrossesLiquidWaterBetween40And58Bar) {
    auto state = MakeState({1, 55}, {PhaseKind::Aqueous, PhaseKind::Vapor, PhaseKind::SI});
    const double T = 280.0, P = 50.0;
    const double fLiquid = PureWaterFugacity(*state, T, P);
    auto hydrate = [&](double fMethane) {
        const double fGuest[kMaxComp] = {fMethane};
        return HydrateWaterFugacity(*state, PhaseKind::SI, T, P, fGuest);
    };
    EXPECT_GT(hydrate(40.0), fLiquid);
    EXPECT_LT(hydrate(58.0), fLiquid);

    double lo = 40.0, hi = 58.0;
    for (int i = 0; i < 50; ++i) {
        const double mid = 0.5 * (lo + hi);
        (hydrate(mid) > fLiquid ? lo : hi) = mid;
    }
    EXPECT_GT(lo, 40.0);
    EXPECT_LT(lo, 58.0);

    // At the crossing: about six water molecules per methane (measured hydration numbers of
    // methane hydrate 5.8-6.3).
    double x[kMaxComp];
    hydrate(lo);
    HydrateSlotComposition(*state, Slot(*state, PhaseKind::SI), x);
    EXPECT_NEAR(x[0] + x[1], 1.0, 1e-12);
    EXPECT_NEAR(x[1] / x[0], 6.05, 0.25);
}

TEST(HydrateFugacity, WithoutGuestFugacityTheLatticeIsEmptyAndLessStableThanIce) {
    auto state = MakeState({1, 55}, {PhaseKind::Vapor, PhaseKind::Ice, PhaseKind::SI, PhaseKind::SII});
    for (PhaseKind kind : {PhaseKind::SI, PhaseKind::SII}) {
        SCOPED_TRACE(static_cast<int>(kind));
        const int slot = Slot(*state, kind);
        const int s = HydrateStructureOfSlot(*state, slot);
        const double x[kMaxComp] = {0.1, 0.9};
        const double fGuest[kMaxComp] = {};
        double phi[kMaxComp], f[kMaxComp];
        ASSERT_EQ(HydrateFugacity(*state, 273.15, 1.0, x, slot, fGuest, phi, f), ModelStatus::Ok);
        for (int m = 0; m < kCageKinds; ++m) EXPECT_EQ(state->sol.occupancy[m][0], 0.0);
        EXPECT_EQ(LatticeParameter(*state, s), HydrateStructure(s).aBase_A);
        EXPECT_EQ(phi[0], kNotInPhase);
        double xh[kMaxComp];
        HydrateSlotComposition(*state, slot, xh);
        EXPECT_EQ(xh[0], 0.0);
        EXPECT_EQ(xh[1], 1.0);

        // The empty lattice is metastable against ice by some hundreds of J/mol of water
        // (calorimetry gives about 0.9-1.3 kJ/mol); guests are what stabilise a hydrate.
        double phiIce[kMaxComp], fIce[kMaxComp];
        const double xIce[kMaxComp] = {0.0, 1.0};
        SolidFugacity(*state, 273.15, 1.0, xIce, Slot(*state, PhaseKind::Ice), phiIce, fIce);
        const double dmu = 8.3145 * 273.15 * std::log(f[1] / fIce[1]);
        EXPECT_GT(dmu, 500.0);
        EXPECT_LT(dmu, 1500.0);
    }
}

// Every guest of the built-in table (identifiers with a cage code) with water.
std::vector<int> GuestIds() {
    return {1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 12, 13, 15, 16, 18, 19, 20, 22, 23, 24, 25, 26, 27,
            51, 52, 53};
}

TEST(LangmuirConstants, FinitePositiveWhereTheCageCodeAdmitsTheGuestAndZeroElsewhere) {
    std::vector<int> ids = GuestIds();
    ids.push_back(55);
    auto state = MakeState(ids, {PhaseKind::Vapor, PhaseKind::SI, PhaseKind::SII, PhaseKind::SH});
    const HydrateGuestParameters& g = state->params.guests;
    for (int s = 0; s < kHydrateStructures; ++s) {
        const HydrateStructureData& st = HydrateStructure(s);
        const int largest = st.firstCage + st.nCages - 1;
        double C[kCageKinds][kMaxComp];
        LangmuirConstants(*state, 275.0, s, st.aBase_A, C);
        for (int j = 0; j + 1 < state->comp.nComp; ++j) {
            const int code = g.cageCode[j];
            for (int m = st.firstCage; m <= largest; ++m) {
                SCOPED_TRACE(::testing::Message() << "id " << state->comp.id[j] << " cage " << m);
                const bool admitted = code == kSmallAndLarge ||
                                      (m == largest && (code == kLargestOnly ||
                                                        (code == kLargestSIIorSH && s > 0) ||
                                                        (code == kLargestSHOnly && s == 2)));
                if (admitted) {
                    EXPECT_TRUE(std::isfinite(C[m][j]));
                    EXPECT_GT(C[m][j], 0.0);
                } else {
                    EXPECT_EQ(C[m][j], 0.0);
                }
            }
        }
    }
}

TEST(OccupancyTerm, OccupanciesStayBelowOneEvenWhenTheCagesAreFull) {
    std::vector<int> ids = GuestIds();
    ids.push_back(55);
    auto state = MakeState(ids, {PhaseKind::Vapor, PhaseKind::SI, PhaseKind::SII, PhaseKind::SH});
    const int nGuests = state->comp.nComp - 1;
    // Moderate fugacities, then fugacities that fill every cage to rounding.
    for (double fEach : {5.0, 1e15}) {
        for (PhaseKind kind : {PhaseKind::SI, PhaseKind::SII, PhaseKind::SH}) {
            SCOPED_TRACE(::testing::Message() << "f " << fEach << " kind " << static_cast<int>(kind));
            const int slot = Slot(*state, kind);
            const int s = HydrateStructureOfSlot(*state, slot);
            double fGuest[kMaxComp] = {};
            for (int j = 0; j < nGuests; ++j) fGuest[j] = fEach;
            double x[kMaxComp] = {};
            x[nGuests] = 1.0;
            double phi[kMaxComp], f[kMaxComp];
            ASSERT_EQ(HydrateFugacity(*state, 275.0, 100.0, x, slot, fGuest, phi, f), ModelStatus::Ok);
            const HydrateStructureData& st = HydrateStructure(s);
            for (int m = st.firstCage; m < st.firstCage + st.nCages; ++m) {
                double sum = 0.0;
                for (int j = 0; j < kMaxComp; ++j) {
                    const double theta = state->sol.occupancy[m][j];
                    EXPECT_GE(theta, 0.0);
                    EXPECT_LT(theta, 1.0);
                    sum += theta;
                }
                EXPECT_LT(sum, 1.0);
                EXPECT_GT(sum, 0.0);
            }
            EXPECT_TRUE(std::isfinite(f[nGuests]));
            EXPECT_GT(f[nGuests], 0.0);
        }
    }
}

TEST(OccupancyTerm, PropaneStaysOutOfTheSmallCagesAndSHKeepsItsShellsAndCompressibility) {
    auto state = MakeState({1, 5, 55}, {PhaseKind::Vapor, PhaseKind::SI, PhaseKind::SII, PhaseKind::SH});
    const double fGuest[kMaxComp] = {20.0, 5.0};
    for (PhaseKind kind : {PhaseKind::SI, PhaseKind::SII}) {
        SCOPED_TRACE(static_cast<int>(kind));
        HydrateWaterFugacity(*state, kind, 275.0, 30.0, fGuest);
        const int small = HydrateStructure(HydrateStructureOfSlot(*state, Slot(*state, kind))).firstCage;
        EXPECT_EQ(state->sol.occupancy[small][1], 0.0);
        EXPECT_GT(state->sol.occupancy[small + 1][1], 0.0);
        EXPECT_GT(state->sol.occupancy[small][0], 0.0);
    }

    double C1[kCageKinds][kMaxComp], C2[kCageKinds][kMaxComp];
    LangmuirConstants(*state, 275.0, 2, 11.0, C1);
    LangmuirConstants(*state, 275.0, 2, 12.5, C2);
    for (int m = 4; m < kCageKinds; ++m) EXPECT_EQ(C1[m][0], C2[m][0]);
    EXPECT_EQ(LatticeCompressibility(*state, 2), 1.0e-7);
    // sI does follow its lattice: methane gains room in the tight small cage of a larger cell.
    LangmuirConstants(*state, 275.0, 0, 11.9, C1);
    LangmuirConstants(*state, 275.0, 0, 12.1, C2);
    EXPECT_GT(C2[0][0], 1.2 * C1[0][0]);
}

TEST(KiharaLangmuir, WithoutAttractionTheMarchStopsAtTheCellWall) {
    // With epsilon = 0 the integrand x^2 never decays: the integral must end at the wall and
    // give the free-volume result C = (4 pi/3)(R1 - a)^3 / (k T). The integrand jumps to 0 at
    // the wall, which costs Simpson's rule its order there: 0.1 % at the final step.
    const KiharaGuest hardSphere{3.0, 0.0, 0.5};
    const double T = 280.0;
    const double L = HydrateCageData(0).shell[0].R0_A - 0.5;
    const double expected = 4.0 / 3.0 * std::numbers::pi * L * L * L * 1e-30 / (1.3806406e-23 * T) * 1e5;
    EXPECT_NEAR(KiharaLangmuir(T, hardSphere, 0, 1.0), expected, 1e-3 * expected);

    // A core that does not fit the cage leaves no room at all.
    const KiharaGuest tooLarge{3.0, 150.0, 4.0};
    EXPECT_EQ(KiharaLangmuir(T, tooLarge, 0, 1.0), 0.0);
}

TEST(HydrateFugacity, FugacityCoefficientsStayDefinedForAbsentAndExcludedComponents) {
    // Xenon has no cage code; methane is in the cages but not (yet) in the slot's composition.
    auto state = MakeState({1, 54, 55, 56}, {PhaseKind::Vapor, PhaseKind::SI});
    const int slot = Slot(*state, PhaseKind::SI);
    const double x[kMaxComp] = {0.0, 0.0, 1.0, 0.0};
    const double fGuest[kMaxComp] = {40.0, 40.0};
    double phi[kMaxComp], f[kMaxComp];
    ASSERT_EQ(HydrateFugacity(*state, 280.0, 50.0, x, slot, fGuest, phi, f), ModelStatus::Ok);
    EXPECT_TRUE(std::isfinite(phi[0]));
    EXPECT_GT(phi[0], 0.0);
    EXPECT_LT(phi[0], kNotInPhase);
    EXPECT_EQ(f[0], 0.0);
    EXPECT_EQ(phi[1], kNotInPhase);
    EXPECT_EQ(phi[3], kNotInPhase);

    // The guest's fugacity is the reference slot's wherever the slot holds it.
    const double xHydrate[kMaxComp] = {0.14, 0.0, 0.86, 0.0};
    HydrateFugacity(*state, 280.0, 50.0, xHydrate, slot, fGuest, phi, f);
    EXPECT_DOUBLE_EQ(f[0], 40.0);
}

}  // namespace
}  // namespace tavrel::engine
