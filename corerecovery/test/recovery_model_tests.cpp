// The model through its static core: the start values checked by hand, and runs checked for
// their ends and for the direction of their physics.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core_test_cases.h"
#include "gas_correlations.h"
#include "input_checks.h"
#include "recovery_run.h"

namespace {

using namespace tavrel::corerecovery;
using tavrel::corerecovery::testing::DefaultCore;
using tavrel::corerecovery::testing::FrontCompletes;
using tavrel::corerecovery::testing::WarmLift;

struct KeepRecords : RecordSink {
    std::vector<CoreRecord> records;
    bool write(const CoreRecord& r) override {
        records.push_back(r);
        return true;
    }
};

struct RunOutcome {
    RecoveryResult result;
    std::vector<CoreRecord> records;
};

RunOutcome RunOf(const CoreInputs& in) {
    EXPECT_TRUE(InputsUsable(in));
    const RecoveryStart start = StartRecovery(in);
    EXPECT_TRUE(start.stable);
    KeepRecords sink;
    RunOutcome run;
    run.result = RunRecovery(in, start, sink);
    run.records = std::move(sink.records);
    return run;
}

TEST(EquilibriumTemperature, CorrelationsByHand) {
    // ln(3.7e6) = 15.123921: 8.7367477 x 15.123921 - 128.3646393 = 3.76857 (structure I);
    // 8.2214060 x 15.123921 - 113.2996979 = 11.03956 (structure II, upper branch).
    EXPECT_NEAR(EquilibriumTemperature(1, 3.7e6), 3.76857, 1e-4);
    EXPECT_NEAR(EquilibriumTemperature(2, 3.7e6), 11.03956, 1e-4);
    // Below 999430 Pa the structure II fit's lower branch: ln(5e5) = 13.122363,
    // 25.0121689 x 13.122363 - 345.4470521 = -17.22828.
    EXPECT_NEAR(EquilibriumTemperature(2, 5e5), -17.22828, 1e-4);
}

TEST(RecoveryStart, StructureIIStartsOnTheStructureICorrelation) {
    CoreInputs in = DefaultCore();
    in.hs = 2;
    const RecoveryStart st = StartRecovery(in);
    EXPECT_NEAR(st.Teq, 3.76857, 1e-4);
    // The structure's own heat of dissociation: 640150 against 460240 J/kg.
    EXPECT_NEAR(st.mix.Hd / StartRecovery(DefaultCore()).mix.Hd, 640150.0 / 460240.0, 1e-12);
}

TEST(RecoveryStart, PressureAndGasOfTheThreeModes) {
    // Hydrostatic at 370 m: 370 x 10104.30078125 = 3738591.289 Pa.
    constexpr double hydrostatic = 3738591.2890625;
    CoreInputs constant = DefaultCore(), open = DefaultCore(), closed = DefaultCore();
    open.ptype = 2;
    closed.ptype = 1;
    const RecoveryStart c = StartRecovery(constant), o = StartRecovery(open), k = StartRecovery(closed);
    EXPECT_DOUBLE_EQ(c.P, 3.7e6);
    EXPECT_DOUBLE_EQ(o.P, hydrostatic);
    EXPECT_DOUBLE_EQ(k.P, hydrostatic);
    // An open core's gas comes from the typed pressure, a closed core's from the hydrostatic.
    EXPECT_DOUBLE_EQ(o.ng0, c.ng0);
    EXPECT_NEAR(k.ng0 / c.ng0, hydrostatic / 3.7e6, 1e-12);
    // ng0 = P Vg / ((T0 + 273) 7.2874069): Vg = 0.04 x 1 x 1e-4 x 3.14159 = 1.256636e-5 m3,
    // T0 = 0.6, so 3.7e6 x 1.256636e-5 / (273.6 x 7.2874069) = 0.0233197 mol.
    EXPECT_NEAR(c.ng0, 0.0233197, 1e-6);
    EXPECT_NEAR(c.T0, 0.6, 1e-4);  // 8 - 0.02 x 370, with 370 held in single precision
}

TEST(RecoveryStart, WarmStartIsOutsideTheStabilityZone) {
    CoreInputs in = DefaultCore();
    in.E = 12.0;  // T0 = 4.6 deg C above Teq = 3.77 deg C
    EXPECT_FALSE(StartRecovery(in).stable);
}

TEST(RecoveryRun, EndsAtTheRecoveryTimeWithThePercentOfTheFront) {
    const CoreInputs in = WarmLift(30.0, 100.0);
    const RunOutcome run = RunOf(in);
    const RecoveryResult& r = run.result;
    ASSERT_EQ(r.end, RunEnd::RecoveryTime);
    EXPECT_GE(r.t, in.tr);
    EXPECT_LT(r.t, in.tr * 1.0001);
    EXPECT_GT(r.pct, 5.0);
    EXPECT_LT(r.pct, 100.0);
    // pct comes from the hydrate radius of the last step, 1 - rf^2/R^2 with rf within one
    // step's move of (1 - sf) R.
    EXPECT_NEAR(r.pct, (1.0 - (1.0 - r.sf) * (1.0 - r.sf)) * 100.0, 0.5);
    // The depth handed back is that of the step before the end: nearly at the surface.
    EXPECT_GT(r.z, 0.0);
    EXPECT_LT(r.z, 1e-3 * in.z);
    // One record every 1000 steps.
    EXPECT_EQ(static_cast<int64_t>(run.records.size()), r.steps / 1000);
}

TEST(RecoveryRun, FrontAtTheAxisReportsExactlyOneHundred) {
    const CoreInputs in = FrontCompletes();
    const RunOutcome run = RunOf(in);
    ASSERT_EQ(run.result.end, RunEnd::FrontComplete);
    EXPECT_EQ(run.result.pct, 100.0);
    EXPECT_GE(run.result.sf, 0.999);
    EXPECT_LT(run.result.t, in.tr);
}

TEST(RecoveryRun, FrontOnlyMovesInwardAndIceIsNeverNegative) {
    for (const CoreInputs& in : {WarmLift(30.0, 100.0), FrontCompletes(), DefaultCore()}) {
        CoreInputs shortRun = in;
        shortRun.tr = std::min(in.tr, 600.0);
        const RunOutcome run = RunOf(shortRun);
        ASSERT_FALSE(run.records.empty());
        for (size_t i = 1; i < run.records.size(); ++i) {
            EXPECT_LE(run.records[i].rf, run.records[i - 1].rf);
            EXPECT_GE(run.records[i].pct, run.records[i - 1].pct);
            EXPECT_GE(run.records[i].dice, 0.0);
        }
    }
}

TEST(RecoveryRun, WarmerWaterAndLongerRecoveryDissociateMore) {
    // Surface at 20 or 30 deg C against Teq = 3.77 deg C for most of the run. Twice the time
    // lets the heat reach much further in. A heat flow into the front that turned negative
    // (heat running from the front out to the warmer surface) stalled the front here, so the
    // longer run added only a twenty-fifth.
    const double cool = RunOf(WarmLift(20.0, 800.0)).result.pct;
    const double warm = RunOf(WarmLift(30.0, 800.0)).result.pct;
    const double longer = RunOf(WarmLift(30.0, 1600.0)).result.pct;
    EXPECT_GT(warm, cool * 1.1);
    EXPECT_GT(longer, warm * 1.3);
}

TEST(RecoveryRun, ClosedCoreKeepsItsGasAndDissociatesLessThanAtConstantPressure) {
    // From 370 m, where the hydrostatic pressure (3.74 MPa) is close to the constant 3.7 MPa.
    CoreInputs constant = WarmLift(30.0, 100.0);
    constant.z = 370.0;
    constant.Dc = -(30.0 - 0.4) / 370.0;
    CoreInputs closed = constant;
    closed.ptype = 1;
    const RunOutcome c = RunOf(constant), k = RunOf(closed);
    ASSERT_EQ(k.result.end, RunEnd::RecoveryTime);
    // Released gas raises the pressure and with it the equilibrium temperature.
    EXPECT_GT(k.result.P, constant.P_MPa * 1e6);
    EXPECT_GT(k.records.back().Teq, c.records.back().Teq);
    EXPECT_LT(k.result.pct, c.result.pct);
}

TEST(RecoveryRun, OpenCoreEndsWithWhatItReachedWhereTheCentreLeavesTheStabilityZone) {
    // Hydrostatic pressure falls as the core rises; at about 255 m Teq reaches T0 = 0.6 and
    // the hydrate of the centre is no longer stable: the run ends there, not in a fault.
    CoreInputs in = DefaultCore();
    in.ptype = 2;
    in.D = 0.1;
    const RunOutcome run = RunOf(in);
    EXPECT_EQ(run.result.end, RunEnd::LeftStabilityZone);
    EXPECT_NEAR(run.result.z, 254.8, 1.0);
    EXPECT_LT(run.result.t, in.tr);
    EXPECT_GT(run.result.pct, 0.0);
    EXPECT_LT(run.result.pct, 100.0);
    ASSERT_FALSE(run.records.empty());
    EXPECT_GT(run.records.back().Teq, StartRecovery(in).T0);
}

TEST(RecoveryRun, WatchSeesTheRunAndCanEndIt) {
    struct Watch : RunWatch {
        std::vector<double> times;
        bool KeepGoing(double t, double pct) override {
            EXPECT_GE(pct, 0.0);
            times.push_back(t);
            return times.size() < 3;
        }
    } watch;
    const CoreInputs in = WarmLift(30.0, 100.0);
    KeepRecords sink;
    const RecoveryResult r = RunRecovery(in, StartRecovery(in), sink, &watch);
    EXPECT_EQ(r.end, RunEnd::Stopped);
    EXPECT_EQ(r.steps, 3000);
    ASSERT_EQ(watch.times.size(), 3u);
    EXPECT_LT(watch.times[0], watch.times[2]);
    EXPECT_EQ(sink.records.size(), 3u);
}

TEST(RecoveryRun, RunsAreIndependentOfEachOther) {
    // Nothing is carried from one run to the next: the first record comes after 1000 steps
    // each time and the results agree to the bit.
    const CoreInputs in = WarmLift(30.0, 5.0);
    const RunOutcome first = RunOf(in), second = RunOf(in);
    ASSERT_FALSE(first.records.empty());
    EXPECT_EQ(first.records.size(), second.records.size());
    EXPECT_EQ(first.records.front().t, second.records.front().t);
    EXPECT_EQ(first.result.pct, second.result.pct);
    EXPECT_EQ(first.result.steps, second.result.steps);
}

TEST(InputsUsable, RefusesWhatTheRunCannotTake) {
    struct Case {
        const char* what;
        void (*change)(CoreInputs&);
    };
    const std::vector<Case> cases = {
        {"zero diameter", [](CoreInputs& in) { in.D = 0; }},
        {"negative length", [](CoreInputs& in) { in.L = -1; }},
        {"fraction above 1", [](CoreInputs& in) { in.fw = 1.2; }},
        {"negative fraction", [](CoreInputs& in) { in.fg = -0.1; }},
        {"no hydrate", [](CoreInputs& in) { in.fh = 0; }},
        {"zero conductivity", [](CoreInputs& in) { in.ks = 0; }},
        {"zero heat capacity", [](CoreInputs& in) { in.cph = 0; }},
        {"zero density", [](CoreInputs& in) { in.rw = 0; }},
        {"zero recovery time", [](CoreInputs& in) { in.tr = 0; }},
        {"structure 3", [](CoreInputs& in) { in.hs = 3; }},
        {"zero constant pressure", [](CoreInputs& in) { in.P_MPa = 0; }},
        {"open system at the surface", [](CoreInputs& in) { in.ptype = 2; in.z = 0; }},
        {"closed system without gas", [](CoreInputs& in) { in.ptype = 1; in.fg = 0; }},
        {"not a number", [](CoreInputs& in) { in.A = std::nan(""); }},
        {"infinite depth", [](CoreInputs& in) { in.z = INFINITY; }},
        {"unstable step", [](CoreInputs& in) { in.ki = 1e6; }},
    };
    EXPECT_TRUE(InputsUsable(DefaultCore()));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CoreInputs in = DefaultCore();
        c.change(in);
        EXPECT_FALSE(InputsUsable(in));
    }
    // Modes that set their own pressure take a typed pressure of 0 (the front end sends it so).
    CoreInputs open = DefaultCore();
    open.ptype = 2;
    open.P_MPa = 0;
    EXPECT_TRUE(InputsUsable(open));
}

TEST(StepBound, LongestRecoveryTimeIsTheBound) {
    CoreInputs in = DefaultCore();
    EXPECT_TRUE(WithinStepBound(in));
    // The default core takes about 3.3 million steps an hour, so the bound is near 7300 min.
    const double longest = LongestRecoveryTime(in);
    EXPECT_NEAR(longest / 60.0, 7260.0, 100.0);
    in.tr = longest * 0.999;
    EXPECT_TRUE(WithinStepBound(in));
    in.tr = longest * 1.001;
    EXPECT_FALSE(WithinStepBound(in));
    EXPECT_TRUE(InputsUsable(in));  // a long run is not an unusable input
}

}  // namespace
