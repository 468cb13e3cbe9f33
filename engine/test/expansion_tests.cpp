// Valve and turboexpander expansions (codes 4 and 5): the outlet must keep the inlet's
// enthalpy or entropy, checked against independent code-1 flashes at both ends.

#include <gtest/gtest.h>

#include "curve_test_call.h"

namespace {

using namespace tavrel::engine;
using namespace tavrel::engine::testing;

constexpr int kFlash = 1, kValve = 4, kTurbo = 5;
const std::vector<PhaseKind> kFluid = {PhaseKind::Vapor, PhaseKind::Lhc};

CallSpec GasExpansion(double T1, double P1, double P2) {
    CallSpec s;
    s.feed = NaturalGas();
    s.kinds = kFluid;
    s.T1 = T1;
    s.P1 = P1;
    s.P2 = P2;
    return s;
}

// Outlet pressure equal to the inlet: nothing changes, whichever quantity is held.
TEST(Expansion, OutletAtInletPressureKeepsInletTemperature) {
    for (int code : {kValve, kTurbo}) {
        SCOPED_TRACE(code);
        const CallResult r = RunCode(GasExpansion(300.0, 100.0, 100.0), code, 0.0, 0.0);
        ASSERT_EQ(r.status, 0);
        EXPECT_NEAR(r.T, 300.0, 1e-3);
        EXPECT_DOUBLE_EQ(r.P, 100.0);
    }
}

// The outlet of a valve has the inlet enthalpy and that of a turboexpander the inlet entropy;
// both cool the gas, the turboexpander more (it does work). Flashes at the inlet and at the
// returned outlet give the totals independently of the expansion's own balance.
TEST(Expansion, OutletKeepsInletEnthalpyOrEntropyAndCools) {
    const double T1 = 300.0, P1 = 100.0, P2 = 50.0;
    const CallSpec setup = GasExpansion(T1, P1, P2);
    // Tight tolerances, so that the balances below are far inside what they test.
    auto tight = DefaultSettings();
    tight[0] = tight[1] = 1e-10;
    const CallResult inlet = RunCode(setup, kFlash, T1, P1, tight);
    ASSERT_EQ(inlet.status, 0);

    const CallResult valve = RunCode(setup, kValve, 0.0, 0.0, tight);
    ASSERT_EQ(valve.status, 0);
    EXPECT_DOUBLE_EQ(valve.P, P2);
    const CallResult valveOutlet = RunCode(setup, kFlash, valve.T, P2, tight);
    ASSERT_EQ(valveOutlet.status, 0);
    EXPECT_NEAR(valveOutlet.sumH(kFluid), inlet.sumH(kFluid), 1e-3);
    EXPECT_NEAR(valve.sumH(kFluid), inlet.sumH(kFluid), 1e-3);
    // Joule-Thomson cooling of a lean gas near 300 K is a few tenths of a kelvin per bar.
    EXPECT_LT(valve.T, T1 - 0.2 * (P1 - P2));
    EXPECT_GT(valve.T, T1 - 0.8 * (P1 - P2));

    const CallResult turbo = RunCode(setup, kTurbo, 0.0, 0.0, tight);
    ASSERT_EQ(turbo.status, 0);
    const CallResult turboOutlet = RunCode(setup, kFlash, turbo.T, P2, tight);
    ASSERT_EQ(turboOutlet.status, 0);
    EXPECT_NEAR(turboOutlet.sumS(kFluid), inlet.sumS(kFluid), 1e-6);
    EXPECT_NEAR(turbo.sumS(kFluid), inlet.sumS(kFluid), 1e-6);
    EXPECT_LT(turbo.T, valve.T - 5.0);
}

// InitialGuess 1 starts the outlet from the file's T2; a poor guess must reach the same outlet.
TEST(Expansion, OutletGuessFromFileReachesTheSameOutlet) {
    CallSpec setup = GasExpansion(300.0, 100.0, 50.0);
    const CallResult own = RunCode(setup, kValve, 0.0, 0.0);
    setup.T2 = 250.0;
    const CallResult guessed = RunCode(setup, kValve, 0.0, 0.0, DefaultSettings(), 1);
    ASSERT_EQ(own.status, 0);
    ASSERT_EQ(guessed.status, 0);
    EXPECT_NEAR(guessed.T, own.T, 1e-3);
}

// With water in the feed the expansion works on the hydrocarbons alone: the aqueous and
// hydrate slots come back absent, the fluid amounts add up to the water-free feed and the
// fluid phases hold no water.
TEST(Expansion, WaterAndHydrateSlotsComeBackAbsent) {
    CallSpec setup;
    setup.feed = {{1, 0.4}, {5, 0.1}, {55, 0.5}};
    setup.kinds = {PhaseKind::Aqueous, PhaseKind::Vapor, PhaseKind::Lhc, PhaseKind::SI};
    setup.T1 = 300.0;
    setup.P1 = 100.0;
    setup.P2 = 50.0;
    const int water = 2;
    for (int code : {kValve, kTurbo}) {
        SCOPED_TRACE(code);
        const CallResult r = RunCode(setup, code, 0.0, 0.0);
        ASSERT_EQ(r.status, 0);
        EXPECT_EQ(r.alpha(PhaseKind::Aqueous), 0.0);
        EXPECT_EQ(r.alpha(PhaseKind::SI), 0.0);
        EXPECT_NEAR(r.alpha(PhaseKind::Vapor) + r.alpha(PhaseKind::Lhc), 1.0, 1e-12);
        EXPECT_EQ(r.x(PhaseKind::Vapor, water), 0.0);
        EXPECT_LT(r.T, 300.0);
    }
}

}  // namespace
