/*
 * Tests the safety page from its boxes to its results: the input checks, the calculate button's
 * run with its verdict, result boxes and history file, the burst verdict on its own, and the data
 * behind the plot. Each test starts from the page defaults with a chosen simulation time. A
 * recording host keeps the messages, the focused box and the busy depth, and any history file goes
 * into a temporary folder. The expected numbers are a snapshot of the default case: a 550 psia
 * peak, 1180.96 ft/s and a final position of 13469.52 ft.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>
#include <filesystem>

#include "plug_shell.h"
#include "recording_plug_host.h"
#include "safety_page.h"
#include "temp_folder.h"

namespace tavrel::plugtool {
namespace {

using testkit::RecordingPlugHost;

// The defaults leave the time box empty, so every page gets a time here; "100" is the default case
// the snapshots were taken from.
SafetyPage DefaultPage(const char* time = "100") {
    SafetyPage page;
    SafetySimulatorDefaults(page);
    page.SSTime = time;
    return page;
}

TEST(SafetyPage, InputChecks) {
    struct Case {
        const char* box;
        const char* text;
        const char* message;   // nullptr: accepted
    };
    const char* upstream = "Please Enter a Value for the Upstream Pressure";
    const char* porosity = "Please Enter a Value for the Plug Porosity";
    const char* porosityRange = "Please Enter a Porosity Between 0 and 1";
    const char* time = "Please Enter a Value for the Simulation Time";
    // Each row changes one box of an otherwise valid default page and names the one message
    // expected, or none. "1e-46" reads as a number but becomes 0 in single precision, so it fails
    // as a zero diameter.
    const Case cases[] = {
        {"SSPup", "", upstream},
        {"SSPup", "abc", upstream},
        {"SSPup", "0", upstream},
        {"SSPup", "-550", upstream},
        {"SSPup", "550psia", upstream},   // a value by its leading digits, but not numeric
        {"SSPup", "1e39", upstream},      // beyond single precision
        {"SSPdown", " ", "Please Enter a Value for the Downstream Pressure"},
        {"SSPburst", "x", "Please Enter a Value for the Bursting Pressure"},
        {"SSRad", "0", "Please Enter a Value for the Pipe Diameter"},
        {"SSRad", "1e-46", "Please Enter a Value for the Pipe Diameter"},   // 0 as a single
        {"SSVup", "-1", "Please Enter a Value for the Upstream Length"},
        {"SSVdown", "", "Please Enter a Value for the Downstream Length"},
        {"SSLen", "0", "Please Enter a Value for the Plug Length"},
        {"SSPor", "", porosity},
        {"SSPor", "0.5a", porosity},
        {"SSPor", "1.5", porosityRange},
        {"SSPor", "-0.1", porosityRange},
        {"SSPor", "1", "Please Enter a Porosity Less Than 1"},
        {"SSPor", "0", nullptr},
        {"SSPor", "0.99", nullptr},
        {"SSTime", "", time},
        {"SSTime", "0", time},
        {"SSTime", "320", "Please Enter a Value for the Simulation Time Less Than 320s"},
        {"SSTime", "319.9", nullptr},
        {"SSTime", "0.5", "Please Enter a Value for the Simulation Time Greater Than 0.5s"},
        {"SSTime", "0.51", nullptr},
        {"SSPdown", "551", "Upstream Pressure Must be Greater than Downstream Pressure"},
        {"SSPdown", "550", nullptr},      // equal pressures are accepted
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.box) + " = \"" + c.text + "\"");
        SafetyPage page = DefaultPage();
        *page.Box(c.box) = c.text;
        RecordingPlugHost host;
        const auto values = CheckSafetyInputs(page, host);
        EXPECT_EQ(values.has_value(), c.message == nullptr);
        if (c.message) {
            EXPECT_EQ(host.messages, std::vector<std::string>{c.message});
            // The pressure-order message is reported on the upstream box even when the downstream
            // box was the one changed.
            const std::string focus = std::string(c.message).starts_with("Upstream Pressure Must")
                                          ? "SSPup" : c.box;
            EXPECT_EQ(host.focused, std::vector<std::string>{focus});
        } else {
            EXPECT_TRUE(host.messages.empty());
        }
    }
}

// Two boxes are empty, the plug length and the time; only the plug length is reported, as it is
// checked first, and nothing runs.
TEST(SafetyPage, FirstFailingBoxIsTheOneReported) {
    SafetyPage page = DefaultPage("");   // the defaults leave the time empty
    page.SSLen = "";
    RecordingPlugHost host;
    testing::TempFolder folder;
    EXPECT_FALSE(SSCalcButton(page, host, folder.path()).has_value());
    EXPECT_EQ(host.messages, std::vector<std::string>{"Please Enter a Value for the Plug Length"});
    // Busy was set at least once and taken back as often, so a failed check does not leave the
    // hourglass on.
    EXPECT_EQ(host.busyDepth, 0);
    EXPECT_GT(host.busyCalls, 0);
    EXPECT_FALSE(std::filesystem::exists(folder.path() + "/safe.dat"));
    EXPECT_EQ(page.Maxpssoutput + page.Maxvelssoutput + page.finalposssOutput, "");
}

TEST(SafetyPage, VerdictsAndResults) {
    struct Case {
        const char* burst;
        std::vector<std::string> messages;
    };
    // The default case peaks at the initial upstream pressure, 550 psia; downstream it peaks
    // near 230 psia. The verdict names the side above the bursting pressure.
    const Case cases[] = {
        {"5000", {"Safe Operating Downstream Pressure"}},
        {"500", {"Upstream Pressure Exceeds the Bursting Pressure, Reduce the Upstream Pressure"}},
        {"100", {"Upstream and Downstream Pressures Exceed the Bursting Pressure, Reduce the Pressures"}},
        {"550", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.burst);
        SafetyPage page = DefaultPage();
        page.SSPburst = c.burst;
        // A stale result box must be overwritten by the run.
        page.Maxpssoutput = "stale";
        RecordingPlugHost host;
        testing::TempFolder folder;
        const auto run = SSCalcButton(page, host, folder.path());
        ASSERT_TRUE(run.has_value());
        EXPECT_EQ(host.messages, c.messages);
        EXPECT_EQ(host.busyDepth, 0);
        // Regression snapshot of the default case, as the boxes show it.
        EXPECT_EQ(page.Maxpssoutput, "550");
        EXPECT_EQ(page.Maxvelssoutput, "1180.96");
        EXPECT_EQ(page.finalposssOutput, "13469.52");
        EXPECT_TRUE(std::filesystem::exists(folder.path() + "/safe.dat"));
    }
}

// Fault caught: the downstream side blamed whatever side exceeds the bursting pressure.
TEST(SafetyPage, BurstVerdictNamesTheSideAboveTheBurstingPressure) {
    // Fixed outcomes, so the verdict is tested apart from the simulation; maxPressure is set to
    // the higher of the two sides.
    struct Case {
        float up, down, burst;
        const char* verdict;   // nullptr: no verdict
    };
    const Case cases[] = {
        {550, 230, 100, kBothBurstMessage},
        {550, 230, 300, kUpstreamBurstMessage},
        {550, 600, 580, kBurstExceededMessage},   // the plug compressed the downstream gas
        {550, 230, 600, kSafeMessage},
        {550, 230, 550, nullptr},                 // the highest equals it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.burst);
        SafetyOutcome outcome;
        outcome.maxUpstream_psia = c.up;
        outcome.maxDownstream_psia = c.down;
        outcome.maxPressure_psia = std::max(c.up, c.down);
        const char* verdict = BurstVerdict(outcome, c.burst);
        EXPECT_EQ(verdict ? std::string(verdict) : "", c.verdict ? std::string(c.verdict) : "");
    }
}

// Two failures with different results: a plug driven out of the downstream end gives no values and
// leaves the result boxes empty. A history file that cannot be written still lets the run stand,
// and the lost file is reported before the verdict.
TEST(SafetyPage, PlugLeavingThePipeOrALostHistoryIsReported) {
    testing::TempFolder folder;
    {
        SafetyPage page = DefaultPage("60");
        page.SSPup = "5000";
        page.SSPdown = "14.7";
        page.SSVup = "50000";
        page.SSVdown = "100";
        RecordingPlugHost host;
        EXPECT_FALSE(SSCalcButton(page, host, folder.path()).has_value());
        EXPECT_EQ(host.messages, std::vector<std::string>{kLeftDownstreamMessage});
        EXPECT_EQ(page.Maxpssoutput, "");
        EXPECT_EQ(host.busyDepth, 0);
    }
    {
        SafetyPage page = DefaultPage();
        RecordingPlugHost host;
        const auto run = SSCalcButton(page, host, folder.path() + "/no-such-folder");
        ASSERT_TRUE(run.has_value());   // the results stand; the lost file is said
        EXPECT_EQ(host.messages, (std::vector<std::string>{kHistoryNotWrittenMessage, kSafeMessage}));
    }
}

TEST(SafetyPage, PlotData) {
    SafetyPage page = DefaultPage("100.4");   // steps for 100 s; the time axis as typed
    RecordingPlugHost host;
    testing::TempFolder folder;
    const auto run = SSCalcButton(page, host, folder.path());
    ASSERT_TRUE(run.has_value());
    const SafetyPlot& plot = run->plot;
    const SafetyOutcome& out = run->outcome;
    ASSERT_EQ(plot.time.size(), 1002u);   // 0..M+1 with M = 1000
    EXPECT_DOUBLE_EQ(plot.time[1], 0.0);
    EXPECT_FLOAT_EQ(plot.time[1001], 100.4f);
    EXPECT_EQ(plot.velocity[1], 0.0);
    // Plot point k from 2 on holds step 10 x (k - 1): point 2 is step 10, point 501 step 5000 and
    // point 1001 the last step, 10000. Velocities go from m/s to ft/s by the factor 3.28.
    EXPECT_DOUBLE_EQ(plot.velocity[2], 3.28 * out.v_m_s[10]);
    EXPECT_DOUBLE_EQ(plot.velocity[1001], 3.28 * out.v_m_s[10000]);
    EXPECT_EQ(plot.upstream[1], 550.0);
    EXPECT_EQ(plot.downstream[501], out.Pd_psia[5000]);
    // The velocity axis tops at 1.1 times the peak speed and the pressure axis at the peak
    // pressure. Each of these axes has ten tick labels, a tenth of its top apart, so the last
    // velocity tick is 1.1 x 1180.96, written 1299.
    EXPECT_NEAR(plot.Vs_ft_s, 1.1 * 1180.963, 0.02);
    EXPECT_EQ(plot.Pm_psia, 550.0);
    EXPECT_EQ(plot.timeTicks[0], "10");
    EXPECT_EQ(plot.timeTicks[9], "100");
    EXPECT_EQ(plot.pressureTicks[0], "55");
    EXPECT_EQ(plot.pressureTicks[9], "550");
    EXPECT_EQ(plot.velocityTicks[9], "1299");

    // The curves are scaled into a 0 to 10 box; the velocity never reaches the top, since its axis
    // is 1.1 times the peak.
    const auto velocity = plot.VelocityCurve();
    const auto upstream = plot.UpstreamCurve();
    ASSERT_EQ(velocity.size(), 1001u);
    EXPECT_DOUBLE_EQ(velocity.back().x, 10.0);
    for (const auto& p : upstream) ASSERT_TRUE(p.y > 0 && p.y <= 10.0);
    for (const auto& p : velocity) ASSERT_LE(p.y, 10.0 / 1.1 + 1e-9);
}

// With equal pressures the plug never moves: zero peak speed, a final position equal to the 5660
// ft upstream length, and a velocity curve lying flat on the time axis.
TEST(SafetyPage, PlugAtRestPlotsOnTheTimeAxis) {
    SafetyPage page = DefaultPage("5");
    page.SSPdown = page.SSPup;
    RecordingPlugHost host;
    testing::TempFolder folder;
    const auto run = SSCalcButton(page, host, folder.path());
    ASSERT_TRUE(run.has_value());
    EXPECT_EQ(page.Maxvelssoutput, "0");
    EXPECT_EQ(page.finalposssOutput, "5660");
    for (const auto& p : run->plot.VelocityCurve()) ASSERT_EQ(p.y, 0.0);
}

}  // namespace
}  // namespace tavrel::plugtool
