// The aqueous model against published water and electrolyte data, and its guards.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "aqueous_model.h"
#include "condensed_test_state.h"
#include "aqueous_ion_list.h"
#include "phase_fugacity.h"
#include "pure_solid_model.h"

namespace tavrel::engine {
namespace {

using testing::MakeState;
using testing::Position;
using testing::Slot;

constexpr double kMolarMassWater = 18.0153;   // g/mol, as the test states carry it

// Mole fractions of water and one salt for a molality of the salt.
void SaltSolution(const EngineState& state, int saltId, double molality, double (&x)[kMaxComp]) {
    const double kg = kMolarMassWater / 1000.0;
    for (double& xi : x) xi = 0.0;
    x[Position(state, 55)] = 1.0 / (1.0 + molality * kg);
    x[Position(state, saltId)] = molality * kg / (1.0 + molality * kg);
}

struct Activities {
    double m[kMaxSpecies];
    double lnGamma[kMaxSpecies];
    double a[kMaxSpecies];
    ModelStatus status;
};

Activities ActivitiesAt(EngineState& state, double T, double P, const double (&x)[kMaxComp]) {
    Activities out{};
    IonSpeciesList(state, kSpeciesListSwitchOn);
    AqueousMolality(state, x, out.m);
    out.status = AqueousActivity(state, T, P, out.m, out.lnGamma, out.a);
    IonSpeciesList(state, kSpeciesListSwitchBack);
    return out;
}

TEST(LiquidWater, VolumePermittivityAndDebyeHuckelParameterMatchPublishedValues) {
    auto state = MakeState({1, 55}, {PhaseKind::Aqueous, PhaseKind::Vapor});
    // Water at 0 C has 18.0153 g/mol / 0.99984 g/cm3 = 18.018 cm3/mol; the correlation gives
    // about 18.015.
    EXPECT_NEAR(WaterMolarVolume(*state, 273.15, 1.0), 18.015, 0.005);
    // Relative permittivity of water at 25 C, 78.45 (Fernandez et al. 1997: 78.41).
    EXPECT_NEAR(DielectricConstant(298.15, 1.0), 78.45, 0.05);
    // Debye-Hueckel slope of ln gamma at 25 C: 3 A_phi = 3 x 0.3915 = 1.1745 (kg/mol)^0.5.
    EXPECT_NEAR(DebyeHuckelA(*state, 298.15, 1.0), 1.17, 0.01);
}

TEST(AqueousFugacity, PureWaterHasUnitActivityAndItsVapourPressureAsFugacity) {
    auto state = MakeState({1, 55}, {PhaseKind::Aqueous, PhaseKind::Vapor});
    const double x[kMaxComp] = {0.0, 1.0};
    const Activities act = ActivitiesAt(*state, 298.15, 1.0, x);
    EXPECT_EQ(act.m[0], 0.0);
    EXPECT_EQ(act.lnGamma[1], 0.0);
    EXPECT_EQ(act.a[1], 1.0);

    double phi[kMaxComp] = {}, f[kMaxComp] = {};
    ASSERT_EQ(AqueousFugacity(*state, 298.15, 1.0, x, phi, f), ModelStatus::Ok);
    double F[kMaxSpecies];
    AqueousReference(*state, 298.15, 1.0, F);
    EXPECT_DOUBLE_EQ(f[1], F[1]);
    // Saturation pressure of water at 25 C: 0.03169 bar.
    EXPECT_NEAR(f[1], 0.0317, 0.1 * 0.0317);
    // A gas the slot does not hold still has a usable coefficient (Henry's constant / P).
    EXPECT_TRUE(std::isfinite(phi[0]));
    EXPECT_GT(phi[0], 1.0);
    EXPECT_EQ(f[0], 0.0);
}

TEST(AqueousFugacity, ComponentTheSlotDoesNotHoldGetsTheLimitOfItsCoefficient) {
    // phi = f/(x P) is 0/0 at x = 0; the solver needs its limit to bring the component in.
    auto state = MakeState({1, 55, 59, 60}, {PhaseKind::Aqueous, PhaseKind::Vapor});
    for (int id : {1, 59}) {
        SCOPED_TRACE(id);
        const int k = Position(*state, id);
        double x[kMaxComp] = {0.001, 0.96, 0.02, 0.019};
        double phi0[kMaxComp], f0[kMaxComp], phi1[kMaxComp], f1[kMaxComp];
        x[k] = 0.0;
        ASSERT_EQ(AqueousFugacity(*state, 290.0, 20.0, x, phi0, f0), ModelStatus::Ok);
        x[k] = 1e-10;
        ASSERT_EQ(AqueousFugacity(*state, 290.0, 20.0, x, phi1, f1), ModelStatus::Ok);
        EXPECT_NEAR(phi0[k], phi1[k], 1e-6 * phi1[k]);
        EXPECT_GT(phi0[k], 0.0);
    }
}

TEST(AqueousMolality, SaltsGiveTheirIonsInTheSpeciesList) {
    // 0.1 mol NaCl on 0.9 mol water (16.214 g): 6.1676 mol/kg of each ion.
    auto nacl = MakeState({55, 59}, {PhaseKind::Aqueous});
    const double xNaCl[kMaxComp] = {0.9, 0.1};
    IonSpeciesList(*nacl, kSpeciesListSwitchOn);
    const SpeciesList& list = nacl->params.aqueous.species;
    ASSERT_EQ(list.count, 3);
    EXPECT_EQ(list.id[1], kIdNaIon);
    EXPECT_EQ(list.id[2], kIdClIon);
    double m[kMaxSpecies];
    AqueousMolality(*nacl, xNaCl, m);
    EXPECT_NEAR(m[1], 6.1676, 1e-4);
    EXPECT_NEAR(m[2], 6.1676, 1e-4);
    EXPECT_NEAR(IonicStrength(*nacl, m), 6.1676, 1e-4);
    IonSpeciesList(*nacl, kSpeciesListSwitchBack);

    // 0.05 mol CaCl2 on 0.95 mol water: 2.9215 mol/kg Ca2+, twice that of Cl-, I = 3 m.
    auto cacl2 = MakeState({55, 61}, {PhaseKind::Aqueous});
    const double xCaCl2[kMaxComp] = {0.95, 0.05};
    IonSpeciesList(*cacl2, kSpeciesListSwitchOn);
    ASSERT_EQ(cacl2->params.aqueous.species.count, 3);
    EXPECT_EQ(cacl2->params.aqueous.species.id[1], kIdCaIon);
    AqueousMolality(*cacl2, xCaCl2, m);
    EXPECT_NEAR(m[1], 2.92149, 1e-4);
    EXPECT_NEAR(m[2], 2.0 * m[1], 1e-12);
    EXPECT_NEAR(IonicStrength(*cacl2, m), 3.0 * m[1], 1e-9);
    IonSpeciesList(*cacl2, kSpeciesListSwitchBack);
}

// Aqueous NaCl at 25 C (Robinson and Stokes, Electrolyte Solutions, 2nd ed., appendix 8.10):
// water activity from the osmotic coefficient, a_w = exp(-2 m phi M_w), and the mean ionic
// activity coefficient.
struct NaClRow {
    double molality;
    double waterActivity;
    double meanGamma;
};

TEST(AqueousActivity, SodiumChlorideSolutionsMatchRobinsonAndStokes) {
    auto state = MakeState({55, 59}, {PhaseKind::Aqueous});
    const NaClRow rows[] = {
        {1.0, 0.96684, 0.657}, {2.0, 0.93161, 0.668}, {4.0, 0.85143, 0.783}, {6.0, 0.75975, 0.986}};
    for (const NaClRow& row : rows) {
        SCOPED_TRACE(row.molality);
        double x[kMaxComp];
        SaltSolution(*state, 59, row.molality, x);
        const Activities act = ActivitiesAt(*state, 298.15, 1.0, x);
        ASSERT_EQ(act.status, ModelStatus::Ok);
        EXPECT_NEAR(act.a[0], row.waterActivity, 0.005);
        // The Bromley form is a fit: within 6 % of the measured mean coefficient up to 6 mol/kg.
        EXPECT_NEAR(std::exp(0.5 * (act.lnGamma[1] + act.lnGamma[2])), row.meanGamma,
                    0.06 * row.meanGamma);
    }
}

TEST(SaltFugacity, SodiumChlorideSaturatesNearItsMeasuredSolubility) {
    // Aqueous and solid NaCl share the exp(150) scale, so the salt precipitates where the two
    // fugacities meet: at 6.15 mol/kg at 25 C (Pinho and Macedo 2005).
    auto state = MakeState({55, 59}, {PhaseKind::Aqueous, PhaseKind::NaClSolid});
    double solidX[kMaxComp] = {0.0, 1.0};
    double phi[kMaxComp], f[kMaxComp];
    ASSERT_EQ(SolidFugacity(*state, 298.15, 1.0, solidX, Slot(*state, PhaseKind::NaClSolid), phi, f),
              ModelStatus::Ok);
    const double fSolid = f[1];

    double lo = 3.0, hi = 9.0;
    for (int i = 0; i < 50; ++i) {
        const double mid = 0.5 * (lo + hi);
        double x[kMaxComp];
        SaltSolution(*state, 59, mid, x);
        AqueousFugacity(*state, 298.15, 1.0, x, phi, f);
        (f[1] < fSolid ? lo : hi) = mid;
    }
    EXPECT_NEAR(lo, 6.15, 0.03 * 6.15);
}

TEST(AqueousActivity, LnGammaBeyondTheLimitIsHalvedAndAnInfiniteOneFailsInsteadOfLooping) {
    auto state = MakeState({1, 55}, {PhaseKind::Aqueous, PhaseKind::Vapor});
    const double x[kMaxComp] = {0.01, 0.99};
    double m[kMaxSpecies];
    IonSpeciesList(*state, kSpeciesListSwitchOn);
    AqueousMolality(*state, x, m);
    IonSpeciesList(*state, kSpeciesListSwitchBack);

    // ln gamma of methane = 2 m lambda0(methane, methane) = 900: halved to 450, 225, 112.5.
    AqueousPairParameters& pairs = state->params.aqueous.pairs;
    pairs.L0a[0][0] = 450.0 / m[0];
    pairs.L0b[0][0] = 0.0;
    Activities act = ActivitiesAt(*state, 298.15, 1.0, x);
    EXPECT_EQ(act.status, ModelStatus::Ok);
    EXPECT_DOUBLE_EQ(act.lnGamma[0], 112.5);
    EXPECT_DOUBLE_EQ(act.a[0], std::exp(112.5) * m[0]);

    pairs.L0a[0][0] = std::numeric_limits<double>::infinity();
    act = ActivitiesAt(*state, 298.15, 1.0, x);
    EXPECT_EQ(act.status, ModelStatus::NonFinite);

    double phi[kMaxComp], f[kMaxComp];
    EXPECT_EQ(AqueousFugacity(*state, 298.15, 1.0, x, phi, f), ModelStatus::NonFinite);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(phi[i], kNotInPhase);
        EXPECT_TRUE(std::isfinite(f[i]));
    }
}

TEST(AqueousFugacity, SlotWithTooLittleWaterIsPenalisedWithoutOverflowing) {
    auto state = MakeState({1, 55}, {PhaseKind::Aqueous, PhaseKind::Vapor});
    const double x[kMaxComp] = {0.91, 0.09};
    double phi[kMaxComp] = {2.0, 0.5};
    double f[kMaxComp] = {7.0, 8.0};
    for (int call = 1; call <= 3; ++call) {
        ASSERT_EQ(AqueousFugacity(*state, 280.0, 50.0, x, phi, f), ModelStatus::Ok);
        EXPECT_DOUBLE_EQ(phi[0], 2.0 * std::pow(100.0, call));
        EXPECT_DOUBLE_EQ(phi[1], 0.5 * std::pow(100.0, call));
    }
    EXPECT_EQ(f[0], 7.0);
    EXPECT_EQ(f[1], 8.0);

    // A solver that keeps failing to place the slot calls this many times: the coefficients
    // stop at 1e100 instead of running to infinity. A stored 0 cannot be raised by a factor.
    phi[1] = 0.0;
    for (int call = 0; call < 200; ++call) AqueousFugacity(*state, 280.0, 50.0, x, phi, f);
    EXPECT_EQ(phi[0], kNotInPhase);
    EXPECT_EQ(phi[1], kNotInPhase);
}

TEST(AqueousFugacity, ThirtyComponentsWithASaltMakeThirtyOneSpeciesWithoutTouchingTheNextSlot) {
    std::vector<int> ids;
    for (int id = 1; id <= 24; ++id) ids.push_back(id);
    for (int id : {51, 52, 53, 55, 56, 59}) ids.push_back(id);
    auto state = MakeState(ids, {PhaseKind::Aqueous, PhaseKind::Vapor});
    ASSERT_EQ(state->comp.nComp, kMaxComp);

    SlotTable x = {}, phi = {}, f = {};
    const int aq = Slot(*state, PhaseKind::Aqueous);
    for (int i = 0; i < kMaxComp; ++i) x[aq][i] = 0.001;
    x[aq][Position(*state, 55)] = 0.9;
    x[aq][Position(*state, 59)] = 0.9 * 18.0153 / 1000.0;   // 1 mol/kg
    constexpr double kSentinel = -12345.0;
    phi[aq + 1][0] = kSentinel;
    f[aq + 1][0] = kSentinel;

    ASSERT_EQ(PhaseFugacity(*state, 298.15, 10.0, x, aq, f, phi), ModelStatus::Ok);
    IonSpeciesList(*state, kSpeciesListSwitchOn);
    EXPECT_EQ(state->params.aqueous.species.count, kMaxComp + 1);
    IonSpeciesList(*state, kSpeciesListSwitchBack);
    EXPECT_EQ(phi[aq + 1][0], kSentinel);
    EXPECT_EQ(f[aq + 1][0], kSentinel);
    EXPECT_FALSE(state->params.aqueous.species.active);
    for (int i = 0; i < kMaxComp; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(std::isfinite(phi[aq][i]) && phi[aq][i] > 0.0);
        EXPECT_TRUE(std::isfinite(f[aq][i]) && f[aq][i] > 0.0);
    }
}

}  // namespace
}  // namespace tavrel::engine
