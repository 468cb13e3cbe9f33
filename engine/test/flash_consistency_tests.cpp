// T-P flashes of real feeds: every converged result must satisfy the mass balance, equal
// fugacities across the present phases, non-negative amounts and stability values and the
// phase rule, and must land on the phases a hydrate engineer expects.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "equilibrium_check.h"
#include "feed_run.h"
#include "phase_slots.h"
#include "setup_contents.h"

namespace {

using namespace tavrel::engine;
using tavrel::engineclient::EngineArguments;
using tavrel::engineclient::FeedComponent;
using tavrel::engineclient::Kind;

struct FlashCase {
    const char* name;
    std::vector<FeedComponent> feed;
    std::vector<Kind> kinds;
    double T, P;
    std::vector<Kind> present;   // must be present
    std::vector<Kind> absent;    // must be absent
    friend void PrintTo(const FlashCase& c, std::ostream* os) { *os << c.name; }
};

// Mole fractions of water and a salt for a brine of the given salt mass percentage.
std::vector<FeedComponent> Brine(double saltPercent, int saltId, double saltMW) {
    const double nSalt = saltPercent / saltMW;
    const double nWater = (100.0 - saltPercent) / 18.0153;
    return {{55, nWater / (nSalt + nWater)}, {saltId, nSalt / (nSalt + nWater)}};
}

// One mole of gas (its mole fractions) per mole of the aqueous feed (its mole fractions).
std::vector<FeedComponent> GasOver(std::vector<FeedComponent> gas, const std::vector<FeedComponent>& aqueous) {
    for (auto& g : gas) g.z *= 0.5;
    for (const auto& a : aqueous) gas.push_back({a.id, 0.5 * a.z});
    return gas;
}

const std::vector<FeedComponent> kNaturalGas = {{1, 0.85 / 0.97}, {3, 0.06 / 0.97}, {5, 0.03 / 0.97},
                                                {53, 0.02 / 0.97}, {51, 0.01 / 0.97}};
// 20 wt% methanol in water.
const std::vector<FeedComponent> kMethanolWater = {{55, 0.876}, {56, 0.124}};

const std::vector<Kind> kHydrateSystem = {Kind::Aqueous, Kind::Vapor, Kind::Ice, Kind::SI, Kind::SII};
const std::vector<Kind> kBrineSystem = {Kind::Aqueous, Kind::Vapor, Kind::Ice, Kind::NaCl};
const std::vector<Kind> kBrineHydrateSystem = {Kind::Aqueous, Kind::Vapor, Kind::Ice, Kind::SI, Kind::SII, Kind::NaCl};

const FlashCase kCases[] = {
    {"MethaneWaterBelowHydrate", {{1, 0.5}, {55, 0.5}}, kHydrateSystem, 280.0, 30.0,
     {Kind::Aqueous, Kind::Vapor}, {Kind::SI, Kind::SII, Kind::Ice}},
    {"MethaneWaterFormsStructureI", {{1, 0.5}, {55, 0.5}}, kHydrateSystem, 280.0, 100.0,
     {Kind::Vapor, Kind::SI}, {Kind::SII, Kind::Ice}},
    {"WaterFreezes", {{1, 0.01}, {55, 0.99}}, {Kind::Aqueous, Kind::Vapor, Kind::Ice}, 263.0, 1.0,
     {Kind::Ice}, {Kind::Aqueous}},
    {"PropaneFormsStructureII", {{5, 0.5}, {55, 0.5}}, kHydrateSystem, 275.0, 4.0,
     {Kind::SII}, {Kind::SI}},
    {"BrineOfTwentyPercentStaysLiquid", Brine(20.0, 59, 58.443), kBrineSystem, 298.0, 1.0,
     {Kind::Aqueous}, {Kind::NaCl, Kind::Ice}},
    {"BrineOfThirtyFivePercentPrecipitatesSalt", Brine(35.0, 59, 58.443), kBrineSystem, 298.0, 1.0,
     {Kind::Aqueous, Kind::NaCl}, {Kind::Ice}},
    // The hydrate draws water from the brine until the salt stops it.
    {"HydrateFromBrine", {{1, 0.491582}, {55, 0.491582}, {59, 0.016836}}, kBrineHydrateSystem, 276.7, 76.6,
     {Kind::Aqueous, Kind::Vapor, Kind::SI}, {Kind::NaCl, Kind::Ice}},
    {"MethanePropaneTwoFluidPhases", {{1, 0.5}, {5, 0.5}}, {Kind::Vapor, Kind::Lhc}, 250.0, 20.0,
     {Kind::Vapor, Kind::Lhc}, {}},
    {"GasWithMethanolAndWater",
     {{1, 0.40}, {3, 0.04}, {5, 0.02}, {53, 0.01}, {51, 0.01}, {55, 0.42}, {56, 0.10}},
     kHydrateSystem, 275.0, 50.0, {Kind::Aqueous, Kind::Vapor}, {Kind::Ice}},
    {"GasCondensateWithWater",
     {{1, 0.60}, {3, 0.06}, {5, 0.04}, {6, 0.03}, {8, 0.02}, {14, 0.02}, {21, 0.02}, {55, 0.21}},
     {Kind::Aqueous, Kind::Vapor, Kind::Lhc}, 300.0, 40.0, {Kind::Aqueous, Kind::Vapor}, {}},
    // A salt far below saturation: its slot needs a stability value near 20 to be balanced,
    // more than the cap allows; it must not hold up the convergence of the others.
    {"GasOverCalciumChlorideBrine", GasOver({{1, 1.0}}, Brine(10.0, 61, 110.98)),
     {Kind::Aqueous, Kind::Vapor, Kind::Ice, Kind::SI, Kind::SII, Kind::CaCl2}, 290.0, 50.0,
     {Kind::Aqueous, Kind::Vapor}, {Kind::CaCl2, Kind::SI, Kind::SII, Kind::Ice}},
    // Near 0 deg F, where the sII ideal K-value correlation has its pole.
    {"GasWithMethanolNearZeroFahrenheit", GasOver(kNaturalGas, kMethanolWater), kHydrateSystem, 255.0, 100.0,
     {Kind::Vapor}, {}},
    // Below the ice point the hydrate takes all the water: no fixed-K start balances ice,
    // water and the hydrates, and only the start from a flash without the hydrates gets there.
    {"HydrateTakesAllTheWaterBelowTheIcePoint", {{1, 0.475}, {3, 0.025}, {55, 0.5}},
     {Kind::Aqueous, Kind::Vapor, Kind::Lhc, Kind::Ice, Kind::SI, Kind::SII}, 260.0, 100.0,
     {Kind::Vapor, Kind::SII}, {Kind::Aqueous, Kind::Ice, Kind::SI}},
    {"MethaneWithMethanolNearZeroFahrenheit", GasOver({{1, 1.0}}, kMethanolWater), kHydrateSystem, 258.0, 100.0,
     {Kind::Vapor}, {}},
};

class Flash : public ::testing::TestWithParam<FlashCase> {
protected:
    void SetUp() override { ASSERT_EQ(engine.open(TAVREL_BIN_DIR), ""); }

    void Run(const FlashCase& c, EngineArguments& args) {
        args.calcCode = 1;
        args.T = c.T;
        args.P = c.P;
        ASSERT_TRUE(engine.run(c.feed, c.kinds, args));
    }

    tavrel::testing::FeedRun engine;
    EngineState* state() { return engine.state.get(); }
};

TEST_P(Flash, ConvergesToAConsistentEquilibrium) {
    const FlashCase& c = GetParam();
    EngineArguments args;
    // Tight residuals, so that the balances below can be held to 1e-8 and 1e-4.
    args.settings[0] = args.settings[1] = 1e-10;
    const double balance = 1e-8;
    Run(c, args);
    ASSERT_TRUE(args.status == 0 || args.status == 1) << "status " << args.status;

    const EquilibriumDefects d = CheckEquilibrium(*state(), c.T, c.P, args.phaseFrac.data(), args.phaseComp.data());
    EXPECT_FALSE(d.negative) << "negative amount or stability value";
    EXPECT_FALSE(d.phaseRuleBroken) << d.presentPhases << " phases present";
    EXPECT_LE(d.massBalance, balance);
    EXPECT_LE(d.fugacity, 1e-4);

    for (Kind kind : c.present) {
        const int slot = SlotOfKind(state()->phases, static_cast<PhaseKind>(kind));
        ASSERT_NE(slot, kNoSlot);
        EXPECT_GT(args.phaseFrac[slot], 1e-10) << "kind " << static_cast<int>(kind) << " should be present";
    }
    for (Kind kind : c.absent) {
        const int slot = SlotOfKind(state()->phases, static_cast<PhaseKind>(kind));
        ASSERT_NE(slot, kNoSlot);
        EXPECT_LE(args.phaseFrac[slot], 1e-10) << "kind " << static_cast<int>(kind) << " should be absent";
    }
}

INSTANTIATE_TEST_SUITE_P(Engine, Flash, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

class FlashStatus : public Flash {};

TEST_F(FlashStatus, ZeroTimeOutEndsRightAfterTheStartingPoint) {
    EngineArguments args;
    args.settings[5] = 0.0;
    args.phaseFrac.fill(-7.0);
    Run(kCases[1], args);
    EXPECT_EQ(args.status, 5);
    EXPECT_EQ(args.phaseFrac[0], -7.0) << "a time-out copies no results";
}

// The ideal start puts the i-butane into the sII slot; the hydrate model then drops it, and
// the vapour takes it back only some decades per pass. With the Workbench's tolerances the
// residuals were below them after two passes, and the flash was reported converged with the
// i-butane in no phase and an sII hydrate at 576 K.
TEST_F(FlashStatus, AGuestTheHydrateDropsIsBackInTheVapourBeforeTheCoreStops) {
    const std::vector<FeedComponent> feed = {{3, 0.5324}, {7, 0.001565}, {55, 0.466}};
    const std::vector<Kind> kinds = {Kind::Aqueous, Kind::Vapor, Kind::Lhc, Kind::Ice, Kind::SI, Kind::SII};
    EngineArguments args;
    args.calcCode = 1;
    args.T = 576.307;
    args.P = 62.986;
    ASSERT_TRUE(engine.run(feed, kinds, args));
    ASSERT_EQ(args.status, 0);
    const EquilibriumDefects d = CheckEquilibrium(*state(), args.T, args.P, args.phaseFrac.data(), args.phaseComp.data());
    EXPECT_LE(d.massBalance, 1e-5);
    EXPECT_NEAR(args.phaseFrac[1], 1.0, 1e-9) << "one vapour";
    EXPECT_NEAR(args.comp(1, 1), feed[1].z / (0.5324 + 0.001565 + 0.466), 1e-6);
}

TEST_F(FlashStatus, ExhaustedIterationsReportTheLimit) {
    EngineArguments args;
    args.settings[3] = 1;   // one Gibbs-energy iteration
    Run(kCases[7], args);
    EXPECT_EQ(args.status, 4);
    EXPECT_GE(args.settings[3], 0.0);
}

// A trace gas (nitrogen) starts in the brine near 1e-23; rising 50 % a pass, it used to hold
// the brine's whole composition step for some 85 passes, so the Workbench's 100 passes ended
// in a meta-stable result with fugacities of the dissolved gases off by a factor of 30.
TEST_F(FlashStatus, ATraceGasInABrineDoesNotHoldUpTheOtherComponents) {
    const std::vector<FeedComponent> feed = {{1, 0.3802}, {3, 0.0285}, {5, 0.0143}, {6, 0.0048}, {7, 0.0048},
                                             {8, 0.0024}, {9, 0.0024}, {14, 0.0024}, {51, 0.0095}, {53, 0.0166},
                                             {55, 0.4990}, {59, 0.0151}};
    EngineArguments args;   // the Workbench's default tolerances and iteration limits
    args.calcCode = 1;
    args.T = 310.0;
    args.P = 5.0;
    ASSERT_TRUE(engine.run(feed, kBrineHydrateSystem, args));
    ASSERT_EQ(args.status, 0);
    EXPECT_LT(args.settings[4], 20.0) << "composition passes";
    const EquilibriumDefects d = CheckEquilibrium(*state(), 310.0, 5.0, args.phaseFrac.data(), args.phaseComp.data());
    EXPECT_LE(d.massBalance, 1e-6);
    EXPECT_LE(d.fugacity, 1e-4);
}

}  // namespace

namespace {

class EquilibriumCheck : public Flash {};

TEST_F(EquilibriumCheck, FlagsADisturbedResult) {
    EngineArguments args;
    Run(kCases[0], args);   // aqueous + vapour
    ASSERT_EQ(args.status, 0);
    args.comp(0, 1) -= 0.01;   // methane in the vapour
    args.comp(1, 1) += 0.01;
    const EquilibriumDefects d = CheckEquilibrium(*state(), 280.0, 30.0, args.phaseFrac.data(), args.phaseComp.data());
    EXPECT_GT(d.massBalance, 1e-3);
    EXPECT_GT(d.fugacity, 1e-2);
    args.phaseFrac[0] = -0.1;
    EXPECT_TRUE(CheckEquilibrium(*state(), 280.0, 30.0, args.phaseFrac.data(), args.phaseComp.data()).negative);
}

}  // namespace

namespace {

TEST_F(FlashStatus, AResultRefusedAfterBothMethodsLeavesTheCallersArraysAsTheyWere) {
    // With the aqueous phase as the only candidate it must hold the whole gas-rich feed: a
    // result outside the aqueous model with either initial-estimate method.
    EngineArguments args;
    args.phaseFrac.fill(-7.0);
    args.phaseComp.fill(-8.0);
    const auto settingsBefore = args.settings;
    args.calcCode = 1;
    args.T = 300.0;
    args.P = 10.0;
    ASSERT_TRUE(engine.run({{53, 0.5}, {55, 0.5}}, {Kind::Aqueous}, args));
    EXPECT_EQ(args.status, 2);
    EXPECT_EQ(args.phaseFrac[0], -7.0);
    EXPECT_EQ(args.phaseComp[0], -8.0);
    EXPECT_EQ(args.settings, settingsBefore);
}

TEST_F(FlashStatus, TheMethodSwitchIsReportedInTheSettings) {
    // Just below the CO2 quadruple point the ideal-K start leads outside the aqueous model;
    // the incipient start finds the gas root.
    EngineArguments args;
    args.calcCode = 2;
    args.T = 281.36;
    args.P = 50.0;
    ASSERT_TRUE(engine.run({{53, 0.5}, {55, 0.5}}, {Kind::Aqueous, Kind::Vapor, Kind::Ice, Kind::SI}, args,
                           static_cast<int>(Kind::SI)));
    ASSERT_EQ(args.status, 0);
    EXPECT_EQ(args.settings[2], 2.0);
}

}  // namespace

namespace {

// Dissolving glycol vapour in water releases heat (about its enthalpy of vaporisation), so
// the glycol in the gas must fall as the line gets colder; a wrong sign of its aqueous
// enthalpy made it rise to 4 mol% at 266 K.
TEST_F(FlashStatus, GlycolInTheGasFallsAsItGetsColder) {
    const auto feed = GasOver({{1, 1.0}}, {{55, 0.889}, {58, 0.111}});   // 30 wt% MEG
    double glycolInGas[2] = {};
    int k = 0;
    for (double T : {298.0, 266.0}) {
        EngineArguments args;
        args.calcCode = 1;
        args.T = T;
        args.P = 1.0;
        ASSERT_TRUE(engine.run(feed, {Kind::Aqueous, Kind::Vapor}, args));
        ASSERT_EQ(args.status, 0);
        const int V = SlotOfKind(state()->phases, PhaseKind::Vapor);
        glycolInGas[k++] = args.phaseComp[V * 30 + 2];
    }
    EXPECT_LT(glycolInGas[0], 5e-3) << "298 K";
    EXPECT_LT(glycolInGas[1], 0.1 * glycolInGas[0]) << "266 K";
}

}  // namespace

namespace {

// With the Workbench's phase list and settings, the first amount step of the ideal-K start
// made an empty sI lattice present at 310 K; the run was abandoned (status 6) instead of
// switching to the other start.
TEST_F(FlashStatus, AnEmptiedHydrateSwitchesTheStart) {
    EngineArguments args;
    args.calcCode = 1;
    args.T = 310.0;
    args.P = 200.0;
    // 1 mol nitrogen, 1 mol water and methanol making 20 wt% of the water + methanol.
    const double methanol = 0.25 * 18.0153 / 32.042, total = 2.0 + methanol;
    ASSERT_TRUE(engine.run({{51, 1.0 / total}, {55, 1.0 / total}, {56, methanol / total}},
                           {Kind::Aqueous, Kind::Vapor, Kind::Lhc, Kind::Ice, Kind::SI, Kind::SII}, args));
    ASSERT_EQ(args.status, 0);
    const EquilibriumDefects d = CheckEquilibrium(*state(), 310.0, 200.0, args.phaseFrac.data(), args.phaseComp.data());
    EXPECT_LE(d.massBalance, 1e-6);
    for (PhaseKind hydrate : {PhaseKind::SI, PhaseKind::SII}) {
        EXPECT_LE(args.phaseFrac[SlotOfKind(state()->phases, hydrate)], 1e-10);
    }
}

}  // namespace

namespace {

// The hydrate draws water from a solution until the solute stops it, with the Workbench's
// phase list and settings.
struct ConcentratedCase {
    const char* name;
    std::vector<FeedComponent> feed;
    std::vector<Kind> kinds;
    double T, P;
    std::vector<PhaseKind> present, absent;
    double massBalance, fugacity;
};

// 1 mol gas and 1 mol water with `amount` mol of an inhibitor or salt, as the Workbench's
// aqueous calculator makes them.
std::vector<FeedComponent> GasWaterAnd(std::vector<FeedComponent> gas, int id, double amount) {
    const double total = 2.0 + amount;
    for (auto& g : gas) g.z /= total;
    gas.push_back({55, 1.0 / total});
    gas.push_back({id, amount / total});
    return gas;
}

TEST_F(FlashStatus, AHydrateConcentratesTheSolutionItLeaves) {
    const ConcentratedCase cases[] = {
        // Below the brine's freezing point no fixed-K start balances water, ice, hydrate and
        // salt; the start from a flash without the hydrates (and the salt) does. The residual
        // tolerance of 1e-6 leaves ~1e-4 here, and a tighter one does not converge.
        {"10 wt% CaCl2, 260 K", GasWaterAnd({{1, 0.97}, {5, 0.03}}, 61, (10.0 / 110.98) / (90.0 / 18.0153)),
         {Kind::Aqueous, Kind::Vapor, Kind::Lhc, Kind::Ice, Kind::SI, Kind::SII, Kind::CaCl2}, 260.0, 100.0,
         {PhaseKind::Aqueous, PhaseKind::Vapor, PhaseKind::SII}, {PhaseKind::Ice, PhaseKind::SI, PhaseKind::CaCl2Solid},
         1e-4, 1e-2},
        // Without the aqueous step shortened, hydrate and water traded water back and forth
        // until the iterations ran out.
        {"50 wt% MEG, 240 K", GasWaterAnd({{1, 1.0}}, 58, 18.0153 / 62.068),
         {Kind::Aqueous, Kind::Vapor, Kind::Lhc, Kind::Ice, Kind::SI, Kind::SII}, 240.0, 100.0,
         {PhaseKind::Aqueous, PhaseKind::Vapor, PhaseKind::SI}, {PhaseKind::Ice, PhaseKind::SII}, 1e-5, 1e-4},
    };
    for (const ConcentratedCase& c : cases) {
        SCOPED_TRACE(c.name);
        EngineArguments args;
        args.calcCode = 1;
        args.T = c.T;
        args.P = c.P;
        ASSERT_TRUE(engine.run(c.feed, c.kinds, args));
        // Meta-stable at most through the liquid-hydrocarbon slot, which collapses onto the
        // vapour (stability value 0); the Workbench re-runs that with the phases found.
        ASSERT_TRUE(args.status == 0 || args.status == 1) << "status " << args.status;
        const EquilibriumDefects d = CheckEquilibrium(*state(), c.T, c.P, args.phaseFrac.data(), args.phaseComp.data());
        EXPECT_FALSE(d.negative);
        EXPECT_LE(d.massBalance, c.massBalance);
        EXPECT_LE(d.fugacity, c.fugacity);
        for (PhaseKind kind : c.present) EXPECT_GT(args.phaseFrac[SlotOfKind(state()->phases, kind)], 0.1);
        for (PhaseKind kind : c.absent) {
            const int slot = SlotOfKind(state()->phases, kind);
            EXPECT_LE(args.phaseFrac[slot], 1e-10);
            EXPECT_GT(args.phaseFrac[kMaxSlots + slot], 1e-3) << "stable while absent";
        }
    }
}

}  // namespace
