#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <numbers>
#include <sstream>

#include "safety_simulator.h"
#include "temp_folder.h"
#include "virial_pressure.h"

namespace tavrel::plugtool {
namespace {

// The page's default case with a simulation time of 100 s.
SafetyInputs DefaultCase() {
    SafetyInputs in;
    in.radius_in = 4.0f;
    in.plugLength_ft = 30.0f;
    in.porosity = 0.0f;
    in.downstreamLength_ft = 9750.0f;
    in.upstreamLength_ft = 5660.0f;
    in.Pdown_psia = 50.0f;
    in.Pup_psia = 550.0f;
    in.time_s = 100.0f;
    return in;
}

SafetyOutcome Simulate(const SafetyInputs& in, const std::string& path = {}) {
    std::int16_t stop = 0;
    SafetyOutcome out = SimulatePlug(stop, in, path);
    EXPECT_EQ(stop, out.status == SafetyStatus::Completed ? 0 : 1);
    return out;
}

float PeakDownstream(const SafetyOutcome& out) {
    return *std::max_element(out.Pd_psia.begin() + 1, out.Pd_psia.end());
}

double Z(double p_bar) {
    const PressureVirial g = GasPressureVirial();
    return 1.0 + g.Bp_per_bar * p_bar + g.Cp_per_bar2 * p_bar * p_bar;
}

TEST(SafetySimulator, DefaultCaseSnapshot) {
    // Regression snapshot of this code's own result (8 in pipe, 550/50 psia, 100 s).
    const SafetyOutcome out = Simulate(DefaultCase());
    ASSERT_EQ(out.status, SafetyStatus::Completed);
    EXPECT_EQ(out.N, 10000);
    EXPECT_FLOAT_EQ(out.maxPressure_psia, 550.0f);          // the downstream peak stays below
    EXPECT_NEAR(out.maxVelocity_ft_s, 1180.963, 0.01);
    EXPECT_NEAR(out.finalPosition_ft, 13469.52, 0.05);
    EXPECT_NEAR(PeakDownstream(out), 252.487, 0.01);
}

TEST(SafetySimulator, PhysicsOfAPorousPlug) {
    SafetyInputs in = DefaultCase();
    in.porosity = 0.3f;   // lighter by 30 %: the kinetic energy shows a wrong mass
    const SafetyOutcome out = Simulate(in);
    ASSERT_EQ(out.status, SafetyStatus::Completed);
    const int N = out.N;
    const double dt = 0.01;
    const double r = 4 * 0.0254, A = std::numbers::pi * r * r;
    const double m = 0.7 * A * 30 * 0.3048 * 914;

    // Friction has brought the plug to rest where the two columns balance.
    EXPECT_LT(std::fabs(out.v_m_s[N]), 1e-2);
    EXPECT_NEAR(out.Pu_psia[N], out.Pd_psia[N], 0.01);

    // Each column keeps its gas: P V / Z is what it was, up to the pressure conversions
    // psia -> bar -> psia (0.06894757 x 14.50377 = 1 - 3e-7) applied once a step, and to the
    // rounding of volumes kept in single precision (a few 1e-4 over 10000 steps).
    const double x = (out.finalPosition_ft - in.upstreamLength_ft) / 3.28;
    const double Vu0 = A * 5660 * 0.3048, Vd0 = A * 9750 * 0.3048;
    const double drift = std::pow(kPsiToBar * kBarToPsi, N - 1);
    auto amount = [](double P_psia, double V) { return P_psia * V / Z(P_psia * kPsiToBar); };
    EXPECT_NEAR(amount(out.Pu_psia[N], Vu0 + A * x) / amount(550, Vu0), drift, 5e-4);
    EXPECT_NEAR(amount(out.Pd_psia[N], Vd0 - A * x) / amount(50, Vd0), drift, 5e-4);

    // Energy: the net work of the two gas columns on the plug went into friction heat and
    // the motion, checked while the plug speeds up and once it has settled. Trapezoidal sums
    // over the steps, the step's travel from its mean speed.
    double work = 0, heat = 0;
    for (int i = 2; i <= N; ++i) {
        const double dx = 0.5 * (out.v_m_s[i - 1] + out.v_m_s[i]) * dt;
        const double dP = 0.5 * (out.Pu_psia[i - 1] + out.Pu_psia[i] - out.Pd_psia[i - 1] -
                                 out.Pd_psia[i]);
        work += dP * kPsiToPa * A * dx;
        heat += 219.0 * 0.5 * (out.v_m_s[i - 1] + out.v_m_s[i]) * dx;
        if (i == 20 || i == 100 || i == 300 || i == N) {
            SCOPED_TRACE(i);
            const double kinetic = 0.5 * m * out.v_m_s[i] * out.v_m_s[i];
            EXPECT_GT(work, 1e4);
            EXPECT_NEAR(heat + kinetic, work, 0.02 * work);
        }
    }
}

TEST(SafetySimulator, MonotonicResponses) {
    // A larger pressure difference: a faster plug and a higher downstream peak.
    float lastV = 0, lastPd = 0;
    for (float Pup : {150.0f, 300.0f, 550.0f, 900.0f, 1500.0f}) {
        SafetyInputs in = DefaultCase();
        in.Pup_psia = Pup;
        const SafetyOutcome out = Simulate(in);
        SCOPED_TRACE(Pup);
        ASSERT_EQ(out.status, SafetyStatus::Completed);
        EXPECT_GT(out.maxVelocity_ft_s, lastV);
        EXPECT_GT(PeakDownstream(out), lastPd);
        lastV = out.maxVelocity_ft_s;
        lastPd = PeakDownstream(out);
    }
    // A longer downstream line: more room to compress into, a lower peak.
    float lastPeak = 1e9f;
    for (float Ldown : {3000.0f, 6000.0f, 9750.0f, 20000.0f, 40000.0f}) {
        SafetyInputs in = DefaultCase();
        in.downstreamLength_ft = Ldown;
        const SafetyOutcome out = Simulate(in);
        SCOPED_TRACE(Ldown);
        ASSERT_EQ(out.status, SafetyStatus::Completed);
        EXPECT_LT(PeakDownstream(out), lastPeak);
        lastPeak = PeakDownstream(out);
    }
}

TEST(SafetySimulator, EqualPressuresLeaveThePlugAtRest) {
    SafetyInputs in = DefaultCase();
    in.Pdown_psia = in.Pup_psia;
    const SafetyOutcome out = Simulate(in);
    ASSERT_EQ(out.status, SafetyStatus::Completed);
    EXPECT_EQ(out.maxPressure_psia, in.Pup_psia);
    EXPECT_EQ(out.maxVelocity_ft_s, 0.0f);
    EXPECT_EQ(out.finalPosition_ft, in.upstreamLength_ft);
}

TEST(SafetySimulator, PlugThatReachesAnEndGivesNoResults) {
    struct Case {
        const char* name;
        float Pup, Pdown, Lup, Ldown;
        SafetyStatus status;
    };
    const Case cases[] = {
        // 5000 psia behind a short downstream column: the plug runs through its end. Fed the
        // negative volume that follows, the column's pressure would leap to millions of psia
        // and throw the plug back out of the upstream end instead.
        {"through the downstream end", 5000, 14.7f, 50000, 100, SafetyStatus::LeftDownstream},
        // Called directly with the higher pressure downstream: out of the upstream end.
        {"back out of the upstream end", 50, 1000, 100, 50000, SafetyStatus::LeftUpstream},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SafetyInputs in = DefaultCase();
        in.Pup_psia = c.Pup;
        in.Pdown_psia = c.Pdown;
        in.upstreamLength_ft = c.Lup;
        in.downstreamLength_ft = c.Ldown;
        in.time_s = 60;
        const SafetyOutcome out = Simulate(in);
        EXPECT_EQ(out.status, c.status);
        for (int i = 1; i <= out.N; ++i) ASSERT_LT(out.Pd_psia[i], 5820.0f) << i;
    }
}

TEST(SafetySimulator, StepCountsAndRefusedRuns) {
    struct Case {
        float time_s, porosity;
        SafetyStatus status;
        int N;
    };
    const Case cases[] = {
        {319.9f, 0, SafetyStatus::Completed, 32000},   // rounds to 320 s
        {2.5f, 0, SafetyStatus::Completed, 200},       // half to even
        {0.6f, 0, SafetyStatus::Completed, 100},
        {0.5f, 0, SafetyStatus::NoSteps, 0},           // rounds to 0 s
        {328.0f, 0, SafetyStatus::TooManySteps, 0},    // past the 16-bit step count
        {10.0f, 1, SafetyStatus::NoPlugMass, 0},       // no solid: a = F / 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time_s);
        SafetyInputs in = DefaultCase();
        in.time_s = c.time_s;
        in.porosity = c.porosity;
        const SafetyOutcome out = Simulate(in);
        EXPECT_EQ(out.status, c.status);
        EXPECT_EQ(out.N, c.N);
    }
}

std::vector<std::string> Lines(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) lines.push_back(line);
    return lines;
}

TEST(SafetySimulator, HistoryFileLayout) {
    testing::TempFolder folder;
    const std::string path = folder.path() + "/safe.dat";
    SafetyInputs in = DefaultCase();
    in.time_s = 3;
    const SafetyOutcome out = Simulate(in, path);
    ASSERT_TRUE(out.historyWritten);
    const auto lines = Lines(path);
    ASSERT_EQ(lines.size(), 300u);   // header + steps 2..300
    EXPECT_EQ(lines[0], "Time(Seconds), DistanceUpstreamofPlug(ft), Velocity(ft/s), "
                        "PressureUpstream(psia), PressureDownstream(psia)\r");
    EXPECT_EQ(lines[1], "0.02, 5660, 13.5, 550, 50\r");
    EXPECT_EQ(lines[299].substr(0, 3), "3, ");
    for (const std::string& line : lines) {
        ASSERT_EQ(line.back(), '\r');
        EXPECT_EQ(std::count(line.begin(), line.end(), ','), 4) << line;
    }
    // Each row is the step's state: time i x 0.01, the plug's position and pressures.
    std::istringstream row(lines[150]);
    double t, position, v, Pu, Pd;
    char comma;
    row >> t >> comma >> position >> comma >> v >> comma >> Pu >> comma >> Pd;
    EXPECT_DOUBLE_EQ(t, 1.51);
    EXPECT_NEAR(v, 3.28 * out.v_m_s[151], 0.05);
    EXPECT_NEAR(Pu, out.Pu_psia[151], 0.05);
    EXPECT_NEAR(Pd, out.Pd_psia[151], 0.05);
    EXPECT_GT(position, 5660);
}

TEST(SafetySimulator, HistoryOfAnEarlyEndAndAFailedWrite) {
    testing::TempFolder folder;
    SafetyInputs in = DefaultCase();
    in.Pup_psia = 5000;
    in.Pdown_psia = 14.7f;
    in.upstreamLength_ft = 50000;
    in.downstreamLength_ft = 100;
    in.time_s = 60;
    const std::string path = folder.path() + "/safe.dat";
    const SafetyOutcome out = Simulate(in, path);
    ASSERT_EQ(out.status, SafetyStatus::LeftDownstream);
    ASSERT_TRUE(out.historyWritten);
    const auto lines = Lines(path);
    EXPECT_GT(lines.size(), 2u);
    EXPECT_LT(lines.size(), 6000u);
    EXPECT_EQ(lines.size(), static_cast<size_t>(std::count(out.historyText.begin(), out.historyText.end(), '\n')));

    // A folder that does not exist: the write fails and says so.
    const SafetyOutcome lost = Simulate(DefaultCase(), folder.path() + "/missing/safe.dat");
    EXPECT_FALSE(lost.historyWritten);
}

}  // namespace
}  // namespace tavrel::plugtool
