// Ideal K-values: reference vapour pressures, the special cases of the per-kind ideal
// coefficients, analytic derivatives against central differences, and the guards that keep
// a non-finite argument from hanging or poisoning an evaluation.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "exponent_limit.h"
#include "fluid_test_state.h"
#include "ideal_k_values.h"

namespace tavrel::engine {
namespace {

using testing::MakeFluidState;

int Slot(const EngineState& s, PhaseKind kind) {
    return s.phases.kindSlot[static_cast<int>(kind) - 1];
}
void UseReference(EngineState& s, PhaseKind kind) { s.sol.referenceSlot = Slot(s, kind); }

const std::vector<PhaseKind> kAllKinds = {
    PhaseKind::Aqueous, PhaseKind::Vapor,     PhaseKind::Lhc,      PhaseKind::Ice,
    PhaseKind::SI,      PhaseKind::SII,       PhaseKind::SH,       PhaseKind::NaClSolid,
    PhaseKind::KClSolid, PhaseKind::CaCl2Solid};

// Hydrocarbons, gases, water, alcohol and glycol, salts: every species class and every
// branch of the hydrate table.
std::unique_ptr<EngineState> EveryKind() {
    return MakeFluidState({.ids = {1, 3, 5, 6, 51, 52, 53, 55, 56, 58, 59, 60, 61}, .kinds = kAllKinds});
}

// Fault: a wrong Antoine or Lee-Kesler constant. Normal boiling points (1.01325 bar), NIST
// Chemistry WebBook.
TEST(VapourPressure, NormalBoilingPoints) {
    struct Case {
        int id;
        double Tb, tolerance;
    };
    const Case cases[] = {
        {55, 373.124, 0.01},   // water, Antoine
        {56, 337.8, 0.01},     // methanol, Antoine
        {57, 351.44, 0.01},    // ethanol, Antoine
        {5, 231.04, 0.03},     // propane, Lee-Kesler
        {6, 272.66, 0.03},     // n-butane, Lee-Kesler
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        auto s = MakeFluidState({.ids = {c.id}, .kinds = {PhaseKind::Vapor}});
        const auto Psat = VapourPressure(*s, c.Tb, 0);
        ASSERT_TRUE(Psat.has_value());
        EXPECT_NEAR(*Psat, 1.01325, c.tolerance * 1.01325);
    }
}

// Fault: MEG given constants of its own, or the salts a real vapour pressure.
TEST(VapourPressure, MegUsesEthanolConstantsAndSaltsHaveNone) {
    auto s = MakeFluidState({.ids = {57, 58, 59}, .kinds = {PhaseKind::Vapor}});
    for (double T : {280.0, 330.0, 400.0}) {
        EXPECT_EQ(*VapourPressure(*s, T, 1), *VapourPressure(*s, T, 0));
        EXPECT_EQ(*VapourPressure(*s, T, 2), 1e-50);
    }
}

// Fault: the reference slot's own K-value computed as a quotient, which is not exactly 1 for
// coefficients of 1e100 or 1e-100.
TEST(IdealKValues, ReferenceSlotIsExactlyOne) {
    auto s = EveryKind();
    for (PhaseKind reference : {PhaseKind::Vapor, PhaseKind::Aqueous, PhaseKind::Ice, PhaseKind::Lhc}) {
        UseReference(*s, reference);
        SlotTable K = {};
        ASSERT_EQ(IdealKValues(*s, 275.0, 30.0, K), ModelStatus::Ok);
        for (int i = 0; i < s->comp.nComp; ++i) EXPECT_EQ(K[Slot(*s, reference)][i], 1.0);
    }
}

// Fault: the hydrate formers' coefficients taken from the wrong structure or row, or the
// water fractions of the lattices mixed up.
TEST(IdealKValues, HydrateSpecialValues) {
    auto s = EveryKind();
    for (auto [T, P] : {std::pair{270.0, 20.0}, {285.0, 150.0}}) {
        SCOPED_TRACE(T);
        UseReference(*s, PhaseKind::Vapor);
        for (int i : {0, 1, 2, 3, 4, 5, 6}) {   // 1, 3, 5, 6, 51, 52, 53: every sH former
            EXPECT_NEAR(*IdealKValue(*s, T, P, i, Slot(*s, PhaseKind::SH)), 0.06, 1e-15);
        }
        EXPECT_EQ(*IdealKValue(*s, T, P, 8, Slot(*s, PhaseKind::SH)), 1e-100);   // methanol

        // Against the aqueous slot, water's K in a hydrate is fw times its K in ice (Rice).
        UseReference(*s, PhaseKind::Aqueous);
        const int water = 7;
        const double Kice = *IdealKValue(*s, T, P, water, Slot(*s, PhaseKind::Ice));
        EXPECT_NEAR(*IdealKValue(*s, T, P, water, Slot(*s, PhaseKind::SI)), 0.88 * Kice, 1e-14);
        EXPECT_NEAR(*IdealKValue(*s, T, P, water, Slot(*s, PhaseKind::SII)), 0.9 * Kice, 1e-14);
        EXPECT_NEAR(*IdealKValue(*s, T, P, water, Slot(*s, PhaseKind::SH)), 0.94 * Kice, 1e-14);
    }
}

// Fault: propane given an sI correlation (it forms sII only).
TEST(IdealKValues, PropaneHasNoSICorrelation) {
    auto s = MakeFluidState({.ids = {5, 55}, .kinds = {PhaseKind::Vapor, PhaseKind::SI, PhaseKind::SII}});
    EXPECT_EQ(*IdealKValue(*s, 275.0, 5.0, 0, Slot(*s, PhaseKind::SI)), 1e-100);
    const double KsII = *IdealKValue(*s, 275.0, 5.0, 0, Slot(*s, PhaseKind::SII));
    EXPECT_GT(KsII, 1e-10);
    EXPECT_LT(KsII, 1e10);
}

// Fault: nitrogen's sI row chosen by the feed of hydrogen sulfide rather than by its presence
// in the list.
TEST(IdealKValues, NitrogenSIRowFollowsHydrogenSulfideInTheList) {
    const std::vector<PhaseKind> kinds = {PhaseKind::Vapor, PhaseKind::SI};
    auto without = MakeFluidState({.ids = {51, 55}, .kinds = kinds});
    auto noFeed = MakeFluidState({.ids = {51, 52, 55}, .kinds = kinds, .z = {0.5, 0.0, 0.5}});
    auto feed = MakeFluidState({.ids = {51, 52, 55}, .kinds = kinds, .z = {0.4, 0.2, 0.4}});
    const double K0 = *IdealKValue(*without, 275.0, 100.0, 0, 1);
    const double K1 = *IdealKValue(*noFeed, 275.0, 100.0, 0, 1);
    EXPECT_EQ(K1, *IdealKValue(*feed, 275.0, 100.0, 0, 1));
    EXPECT_GT(std::fabs(std::log(K1 / K0)), 0.01);
}

// Fault: the salt and ice factors, or the water liquid coefficient "repaired" where it turns
// negative. NaCl solubility at 298.15 K: 6.15 mol/kg, mole fraction 0.0997.
TEST(IdealKValues, SolidFactorsAndTheWaterLiquidCoefficient) {
    auto s = EveryKind();
    UseReference(*s, PhaseKind::Aqueous);
    const int nacl = 10;
    EXPECT_NEAR(1.0 / *IdealKValue(*s, 298.15, 1.0, nacl, Slot(*s, PhaseKind::NaClSolid)), 0.0997,
                0.002);
    EXPECT_EQ(*IdealKValue(*s, 298.15, 1.0, 0, Slot(*s, PhaseKind::NaClSolid)), 1e-100);
    EXPECT_EQ(*IdealKValue(*s, 298.15, 1.0, nacl, Slot(*s, PhaseKind::KClSolid)), 1e-100);
    // Ice and liquid water meet on the melting line: Rice = 1 at 273.1576 K near 0 bar.
    EXPECT_NEAR(*IdealKValue(*s, 273.1576, 0.00611657, 7, Slot(*s, PhaseKind::Ice)), 1.0, 1e-12);

    UseReference(*s, PhaseKind::Vapor);
    // (0.63288 T - 133.67)/P + 0.00319211 P at 200 K and 1 bar is -7.0908: K = 1/phi0.
    EXPECT_NEAR(*IdealKValue(*s, 200.0, 1.0, 7, Slot(*s, PhaseKind::Lhc)), 1.0 / -7.09081, 1e-5);
}

// Fault: an analytic derivative that does not belong to the function (a wrong chain-rule
// term, the derivative of another melting line, or the slope of an unhalved exponent).
TEST(IdealKValues, DerivativesMatchCentralDifferences) {
    auto s = EveryKind();
    struct Point {
        double T, P;
    };
    // The last point is cold enough for methane's sI exponent to be halved.
    const Point points[] = {{280.0, 50.0}, {262.0, 5.0}, {300.0, 200.0}, {25.0, 1.0}};
    for (PhaseKind reference : {PhaseKind::Vapor, PhaseKind::Aqueous, PhaseKind::Ice, PhaseKind::Lhc}) {
        UseReference(*s, reference);
        for (const Point& p : points) {
            SlotTable dKdT = {}, dKdP = {};
            ASSERT_EQ(IdealKDerivatives(*s, p.T, p.P, KDerivative::T, dKdT), ModelStatus::Ok);
            ASSERT_EQ(IdealKDerivatives(*s, p.T, p.P, KDerivative::P, dKdP), ModelStatus::Ok);
            for (int j = 0; j < s->phases.nPhase; ++j) {
                for (int i = 0; i < s->comp.nComp; ++i) {
                    SCOPED_TRACE(::testing::Message() << "ref " << static_cast<int>(reference) << " T " << p.T
                                                      << " P " << p.P << " slot " << j << " comp " << i);
                    const double K = *IdealKValue(*s, p.T, p.P, i, j);
                    // Five-point central differences: the hydrate correlations are steep
                    // (d ln K/dT of a few per kelvin), so a second-order difference would
                    // carry a truncation error near 1e-6 itself.
                    auto difference = [&](double dT, double dP) {
                        auto k = [&](double m) { return *IdealKValue(*s, p.T + m * dT, p.P + m * dP, i, j); };
                        return (-k(2) + 8.0 * k(1) - 8.0 * k(-1) + k(-2)) / 12.0;
                    };
                    const double hT = 1e-5 * p.T, hP = 1e-5 * p.P;
                    const double fdT = difference(hT, 0.0) / hT;
                    const double fdP = difference(0.0, hP) / hP;
                    // Relative to the derivative, with a floor for K-values that barely move
                    // (where rounding in K is all the difference sees).
                    EXPECT_NEAR(dKdT[j][i], fdT, 1e-6 * std::fabs(fdT) + 1e-9 * std::fabs(K) / p.T);
                    EXPECT_NEAR(dKdP[j][i], fdP, 1e-6 * std::fabs(fdP) + 1e-9 * std::fabs(K) / p.P);
                    EXPECT_EQ(dKdT[j][i], *IdealKDerivative(*s, KDerivative::T, p.T, p.P, i, j));
                }
            }
        }
    }
}

// Fault: "halve while above 200" never ending on an infinite exponent, and a failed vapour
// pressure showing up as a number.
TEST(IdealKValues, NonFiniteExponentsFailInsteadOfHanging) {
    struct Case {
        double s;
        int halvings;
        double limited;
    };
    const double inf = std::numeric_limits<double>::infinity();
    const Case cases[] = {{900.0, 3, 112.5}, {-250.0, 1, -125.0}, {200.0, 0, 200.0},
                          {inf, -1, inf}, {std::nan(""), -1, 0.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.s);
        double s = c.s;
        EXPECT_EQ(LimitExponent(s), c.halvings);
        if (c.halvings >= 0) {
            EXPECT_EQ(s, c.limited);
        }
    }
    double huge = std::numeric_limits<double>::max();
    EXPECT_GT(LimitExponent(huge), 1000);
    EXPECT_LE(std::fabs(huge), 200.0);

    auto s = EveryKind();
    EXPECT_FALSE(VapourPressure(*s, 38.15, 7).has_value());   // water: T + C = 0
    EXPECT_FALSE(VapourPressure(*s, 0.0, 0).has_value());     // methane: Tr = 0
    UseReference(*s, PhaseKind::Aqueous);
    SlotTable K = {};
    EXPECT_EQ(IdealKValues(*s, 38.15, 1.0, K), ModelStatus::NonFinite);
    // Only the K-values that need water's vapour pressure fail.
    UseReference(*s, PhaseKind::Vapor);
    EXPECT_TRUE(IdealKValue(*s, 38.15, 1.0, 7, Slot(*s, PhaseKind::Lhc)).has_value());
    EXPECT_FALSE(IdealKValue(*s, 38.15, 1.0, 7, Slot(*s, PhaseKind::Aqueous)).has_value());
}

}  // namespace
}  // namespace tavrel::engine
