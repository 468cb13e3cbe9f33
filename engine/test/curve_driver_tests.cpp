// Curves: the vapour-liquid envelope (code 8), the phase boundary (code 7) and the expansion
// curves (codes 9 and 10), checked against single-point calculations and phase equilibrium,
// and the bounds of the curve arrays.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "curve_test_call.h"
#include "curve_writer.h"
#include "srk_parameters.h"

namespace {

using namespace tavrel::engine;
using namespace tavrel::engine::testing;

constexpr int kFlash = 1, kPPhase = 3, kValve = 4, kTurbo = 5, kBoundary = 7, kEnvelope = 8, kValveCurve = 9,
              kTurboCurve = 10;
const std::vector<PhaseKind> kFluid = {PhaseKind::Vapor, PhaseKind::Lhc};

// Every element after the last point is 0 and nothing beyond the 1000 elements was written.
void ExpectTerminated(const CallResult& r, bool everyElementAfter) {
    const int n = r.points();
    ASSERT_LT(n, kMaxCurvePoints);
    EXPECT_EQ(r.curveP[n], 0.0);
    if (everyElementAfter) {
        for (int k = n; k < kMaxCurvePoints; ++k) ASSERT_EQ(r.curveT[k], 0.0) << k;
    }
    EXPECT_EQ(r.curveT[kMaxCurvePoints], kCurveSentinel);
    EXPECT_EQ(r.curveP[kMaxCurvePoints], kCurveSentinel);
}

// Methane's envelope is its SRK vapour-pressure curve: from 1 bar up to Tc, Pc, every point a
// state where the vapour and liquid roots have the same fugacity; the critical point is the
// last point.
TEST(Envelope, SingleComponentIsTheVapourPressureCurve) {
    CallSpec setup;
    setup.feed = {{1, 1.0}};
    setup.kinds = kFluid;
    const CallResult r = RunCode(setup, kEnvelope, 0.0, 0.0);
    ASSERT_EQ(r.status, 0);
    const int n = r.points();
    ASSERT_GT(n, 10);
    EXPECT_EQ(r.settings[7], n);
    EXPECT_DOUBLE_EQ(r.curveP[0], 1.0);
    EXPECT_NEAR(r.curveT[0], 111.5, 1.0);   // SRK's normal boiling point of methane
    EXPECT_DOUBLE_EQ(r.curveT[n - 1], 190.56);
    EXPECT_DOUBLE_EQ(r.curveP[n - 1], 45.991);
    EXPECT_DOUBLE_EQ(r.T, 190.56);
    ExpectTerminated(r, true);

    EngineState& s = *r.state;
    const double x[kMaxComp] = {1.0};
    for (int k = 0; k + 1 < n; ++k) {
        SCOPED_TRACE(k);
        double phiV[kMaxComp], phiL[kMaxComp], f[kMaxComp];
        SrkFugacity(s, r.curveT[k], r.curveP[k], x, r.kindSlot[1], phiV, f);
        const double vV = s.params.srkLast.v;
        SrkFugacity(s, r.curveT[k], r.curveP[k], x, r.kindSlot[2], phiL, f);
        const double vL = s.params.srkLast.v;
        EXPECT_NEAR(std::log(phiV[0] / phiL[0]), 0.0, 1e-5);
        EXPECT_GT(vV - vL, 1e-3);
        if (k > 0) {
            EXPECT_GT(r.curveT[k], r.curveT[k - 1]);
            EXPECT_GT(r.curveP[k], r.curveP[k - 1]);
        }
    }
}

struct Extreme {
    double T, P;
};

// Two phases at (T, P) by a code-1 flash of the same feed.
bool TwoPhases(const CallSpec& setup, double T, double P) {
    const CallResult r = RunCode(setup, kFlash, T, P);
    EXPECT_LE(r.status, 1) << T << " K " << P << " bar";
    return r.alpha(PhaseKind::Vapor) > 1e-10 && r.alpha(PhaseKind::Lhc) > 1e-10;
}

// A ten-component natural gas: the envelope runs from 1 bar along the dew branch through the
// critical point and back along the bubble branch to 1 bar; flashes just inside the
// cricondenbar and cricondentherm find two phases, just outside one.
TEST(Envelope, NaturalGasIsClosedThroughTheCriticalPoint) {
    CallSpec setup;
    setup.feed = NaturalGas();
    setup.kinds = kFluid;
    const CallResult r = RunCode(setup, kEnvelope, 0.0, 0.0);
    ASSERT_EQ(r.status, 0);
    const int n = r.points();
    const int c = static_cast<int>(r.settings[7]);
    ASSERT_GT(c, 10);
    ASSERT_LT(c, n - 10);
    EXPECT_DOUBLE_EQ(r.curveT[c - 1], r.T);
    EXPECT_DOUBLE_EQ(r.curveP[c - 1], r.P);
    EXPECT_DOUBLE_EQ(r.curveP[0], 1.0);
    EXPECT_DOUBLE_EQ(r.curveP[n - 1], 1.0);
    EXPECT_LT(r.curveT[n - 1], r.curveT[0]);   // bubble point below the dew point at 1 bar
    ExpectTerminated(r, true);

    Extreme bar{0, 0}, therm{0, 0};
    for (int k = 0; k < n; ++k) {
        if (r.curveP[k] > bar.P) bar = {r.curveT[k], r.curveP[k]};
        if (r.curveT[k] > therm.T) therm = {r.curveT[k], r.curveP[k]};
    }
    EXPECT_GT(bar.P, r.P);        // a lean gas's cricondenbar lies above its critical point
    EXPECT_GT(therm.T, r.T);
    EXPECT_TRUE(TwoPhases(setup, bar.T, bar.P - 1.0));
    EXPECT_FALSE(TwoPhases(setup, bar.T, bar.P + 1.0));
    EXPECT_TRUE(TwoPhases(setup, therm.T - 1.0, therm.P));
    EXPECT_FALSE(TwoPhases(setup, therm.T + 1.0, therm.P));
}

CallSpec MethaneHydrateBoundary(double P1, double P2, int intervals) {
    CallSpec setup;
    setup.feed = {{1, 0.5}, {55, 0.5}};
    setup.kinds = {PhaseKind::Aqueous, PhaseKind::Vapor, PhaseKind::SI};
    setup.specified = true;
    setup.specKind = PhaseKind::SI;
    setup.bips = {{1, 55, 0.4965}};
    setup.P1 = P1;
    setup.P2 = P2;
    setup.intervals = intervals;
    return setup;
}

// Each point of the methane sI boundary is the code-3 incipient point at its pressure; the
// caller's T and P come back unchanged.
TEST(PhaseBoundary, PointsMatchIncipientHydrateTemperatures) {
    const CallSpec setup = MethaneHydrateBoundary(20.0, 100.0, 9);
    const CallResult r = RunCode(setup, kBoundary, 280.0, 50.0);
    ASSERT_EQ(r.status, 0);
    ASSERT_EQ(r.points(), 9);
    EXPECT_EQ(r.T, 280.0);
    EXPECT_EQ(r.P, 50.0);
    ExpectTerminated(r, false);
    for (int k = 0; k < 9; ++k) {
        SCOPED_TRACE(k);
        EXPECT_NEAR(r.curveP[k], 20.0 + 10.0 * k, 1e-9);
        const CallResult point = RunCode(setup, kPPhase, 0.0, r.curveP[k]);
        ASSERT_EQ(point.status, 0);
        EXPECT_NEAR(r.curveT[k], point.T, 0.05);
    }
}

// No start point (n-hexane forms no sI hydrate): Status 2 and the caller's curve untouched.
TEST(PhaseBoundary, NoStartPointLeavesTheCurve) {
    CallSpec setup = MethaneHydrateBoundary(20.0, 100.0, 9);
    // An empty sI lattice is never stable next to ice (it is only against supercooled
    // water, near 215 K), so no point of this boundary has an answer.
    setup.feed = {{14, 0.5}, {55, 0.5}};
    setup.kinds = {PhaseKind::Aqueous, PhaseKind::Vapor, PhaseKind::Ice, PhaseKind::SI};
    setup.bips.clear();
    const CallResult r = RunCode(setup, kBoundary, 280.0, 50.0);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.curveT[0], kCurveSentinel);
}

// Expansion curves run from the inlet to exactly 1 bar; each point is the single expansion to
// its pressure; the caller's code comes back as 4 or 5 and the settings as they were.
TEST(ExpansionCurve, EndsAtOneBarOnSingleExpansions) {
    CallSpec setup;
    setup.feed = NaturalGas();
    setup.kinds = kFluid;
    setup.intervals = 10;
    struct Case {
        int code, single;
    };
    for (const Case c : {Case{kValveCurve, kValve}, Case{kTurboCurve, kTurbo}}) {
        SCOPED_TRACE(c.code);
        auto settings = DefaultSettings();
        const CallResult r = RunCode(setup, c.code, 300.0, 100.0, settings);
        ASSERT_EQ(r.status, 0);
        EXPECT_EQ(r.code, c.single);
        EXPECT_EQ(r.settings, settings);
        ASSERT_EQ(r.points(), 11);
        EXPECT_DOUBLE_EQ(r.curveT[0], 300.0);
        EXPECT_DOUBLE_EQ(r.curveP[0], 100.0);
        EXPECT_NEAR(r.curveP[10], 1.0, 1e-12);
        ExpectTerminated(r, false);
        for (int k = 1; k < 11; ++k) EXPECT_LT(r.curveT[k], r.curveT[k - 1]) << k;

        CallSpec single = setup;
        single.T1 = 300.0;
        single.P1 = 100.0;
        single.P2 = r.curveP[5];
        const CallResult point = RunCode(single, c.single, 0.0, 0.0);
        ASSERT_EQ(point.status, 0);
        EXPECT_NEAR(r.curveT[5], point.T, 0.01);
    }
}

// An interval count of 0 would divide the pressure range by 0: the curve still reaches 1 bar.
// One interval of code 7 gives the start point alone.
TEST(CurveBounds, IntervalCountsThatLeaveNoStep) {
    CallSpec gas;
    gas.feed = {{1, 1.0}};
    gas.kinds = kFluid;
    gas.intervals = 0;
    const CallResult valve = RunCode(gas, kValveCurve, 300.0, 50.0);
    ASSERT_EQ(valve.status, 0);
    ASSERT_EQ(valve.points(), 2);
    EXPECT_NEAR(valve.curveP[1], 1.0, 1e-12);

    const CallResult boundary = RunCode(MethaneHydrateBoundary(20.0, 100.0, 1), kBoundary, 280.0, 50.0);
    ASSERT_EQ(boundary.status, 0);
    EXPECT_EQ(boundary.points(), 1);
    ExpectTerminated(boundary, false);
}

// 999 intervals need 1000 points with the inlet: the curve keeps 999 and its terminating 0
// is the 1000th element.
TEST(CurveBounds, LongCurveKeepsRoomForTheTerminatingZero) {
    CallSpec gas;
    gas.feed = {{1, 1.0}};
    gas.kinds = kFluid;
    gas.intervals = 999;
    const CallResult r = RunCode(gas, kValveCurve, 300.0, 100.0);
    ASSERT_EQ(r.status, 0);
    EXPECT_EQ(r.points(), kMaxCurvePoints - 1);
    ExpectTerminated(r, false);
}

TEST(CurveBounds, WriterRefusesPointsPastItsCapacity) {
    std::vector<double> T(kMaxCurvePoints + 1, kCurveSentinel), P(kMaxCurvePoints + 1, kCurveSentinel);
    CurveWriter w(T.data(), P.data());
    int kept = 0;
    for (int k = 0; k < kMaxCurvePoints + 5; ++k) kept += w.Append(100.0 + k, 1.0 + k) ? 1 : 0;
    w.Terminate();
    EXPECT_EQ(kept, kMaxCurvePoints - 1);
    EXPECT_EQ(T[kMaxCurvePoints - 2], 100.0 + kMaxCurvePoints - 2);
    EXPECT_EQ(T[kMaxCurvePoints - 1], 0.0);
    EXPECT_EQ(T[kMaxCurvePoints], kCurveSentinel);
}

// A processor-time limit of 0 stops every curve driver with Status 5 instead of a success.
TEST(CurveBounds, TimeOutStopsEveryCurveWithStatusFive) {
    auto settings = DefaultSettings();
    settings[5] = 0.0;
    CallSpec gas;
    gas.feed = NaturalGas();
    gas.kinds = kFluid;
    gas.intervals = 10;
    struct Case {
        const char* name;
        CallSpec setup;
        int code;
    };
    const Case cases[] = {
        {"boundary", MethaneHydrateBoundary(20.0, 100.0, 9), kBoundary},
        {"envelope", gas, kEnvelope},
        {"valve curve", gas, kValveCurve},
        {"turbo curve", gas, kTurboCurve},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CallResult r = RunCode(c.setup, c.code, 300.0, 100.0, settings);
        EXPECT_EQ(r.status, 5);
    }
}

}  // namespace
