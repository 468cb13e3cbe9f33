// The two-sided depressurization page without windows: its checks in order, the values of a
// run, the stepping loop over a stand-in model (history bound, stop flag, "two.dat"), the two
// times, the plot, and the page over the real libtesvan.so.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "plug_number_text.h"
#include "plug_shell.h"
#include "recording_plug_host.h"
#include "temp_folder.h"
#include "two_sided_page.h"

namespace tavrel::plugtool {
namespace {

using testkit::RecordingPlugHost;

// Only the pipe diameter is set, to 8 inches; every other box keeps what a new TwoSidedPage holds.
// The tests use that as a page that passes, and the values test reads its ambient back as 40 F.
TwoSidedPage Filled() {
    TwoSidedPage p;
    p.radius2sdText = "8";
    return p;
}

// A stand-in model: step k of a run gives tau = k / 100 and the fronts the script says.
struct FakeTwoSided {
    // fi and fh are passed back as the ice and hydrate front fractions; end makes the call set
    // mode to 3, which the stepping loop takes as the model ending the run.
    struct Step {
        double fi, fh;
        bool end = false;
    };
    // The fields are static because Entry is handed over as a plain function pointer. They outlive
    // each test, so Reset must run before any run that uses the fake.
    static inline std::function<Step(int)> script;
    static inline int calls = 0;
    // Each call appends the mode it received, so tests see what the page passed in before the
    // model could change it.
    static inline std::vector<std::int32_t> modes;
    // Each step's tau is tauScale times the step number; 0 makes every step's time zero.
    static inline double tauScale = 0.01;

    static void Entry(double*, double*, double*, double*, double*, double* state, double*, double*, std::int32_t* mode,
                      double* tau, double* fi, double* fh, double*, double*, double*, double*, double*, double*,
                      double*, double*, double*, double*, double*, double*) {
        // Counting in state[0] instead of a static counter restarts at step 1 on every run,
        // because the stepping loop hands in a work array it zeroes per run.
        const int k = static_cast<int>(state[0]) + 1;   // the run's own state, in the caller's array
        state[0] = k;
        ++calls;
        modes.push_back(*mode);
        const Step s = script(k);
        *tau = tauScale * k;
        *fi = s.fi;
        *fh = s.fh;
        if (s.end) *mode = 3;
    }
    static void Reset(std::function<Step(int)> f) {
        script = std::move(f);
        calls = 0;
        modes.clear();
        tauScale = 0.01;
    }
};

// Reads the file as bytes and splits only on CR LF. A tail not ended by CR LF comes back marked
// "<no CR LF>", so a bare LF or a missing line end fails the comparison, and a file ending in CR
// LF gives no empty last line.
std::vector<std::string> Lines(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    std::vector<std::string> lines;
    std::string all = ss.str(), line;
    for (std::size_t at = 0; at < all.size();) {
        const std::size_t end = all.find("\r\n", at);
        if (end == std::string::npos) {
            lines.push_back(all.substr(at) + "<no CR LF>");
            break;
        }
        lines.push_back(all.substr(at, end - at));
        at = end + 2;
    }
    return lines;
}

// Fault caught: a check missing, out of order, at the wrong bound, with a wrong text or the
// focus elsewhere; the edge values the page accepts refused.
TEST(TwoSidedPage, ChecksInOrderWithTheirMessagesAndFocus) {
    // The boxes to change from Filled, and the one message and focus expected; an empty message
    // means the page must pass.
    struct Case {
        std::vector<std::pair<const char*, const char*>> boxes;
        const char* message;
        const char* focus;
    };
    const char* range =
        "Program Cannot Converge for Dissociation Temperatures Between 31.7F and 32.1F.  Please Enter a Value Outside "
        "of this Range.";
    const char* coefficient =
        "Please Enter a Valid Heat Transfer Coefficient. To Calculate Without a Heat Transfer Coefficient Enter -.";
    // Each bound is pinned from both sides: 31.71 and 32.09 lie inside the refused open band while
    // 31.7 and 32.1 pass; -13 F is -25 C and 86 F is 30 C exactly, both accepted, while -13.1 F
    // and 86.1 F are not.
    const Case cases[] = {
        {{{"Tdiss2sdText", ""}}, "Please Enter a Value for the Dissociation Temperature", "Tdiss2sdText"},
        {{{"Tdiss2sdText", "30F"}}, "Please Enter a Value for the Dissociation Temperature", "Tdiss2sdText"},
        {{{"Tdiss2sdText", "31.71"}}, range, "Tdiss2sdText"},
        {{{"Tdiss2sdText", "32.09"}}, range, "Tdiss2sdText"},
        {{{"Tdiss2sdText", "31.7"}}, "", ""},
        {{{"Tdiss2sdText", "32.1"}}, "", ""},
        {{{"tambient2sdtext", ""}}, "Please Enter a Value for the Ambient Temperature", "tambient2sdtext"},
        {{{"radius2sdText", ""}}, "Please Enter a Value for the Pipe Diameter", "radius2sdText"},
        {{{"radius2sdText", "-8"}}, "Please Enter a Value for the Pipe Diameter", "radius2sdText"},
        {{{"Porosity2sdText", "x"}}, "Please Enter a Value for the Plug Porosity", "Porosity2sdText"},
        {{{"Porosity2sdText", "0"}}, "Please Enter a Porosity Between 0 and 1", "Porosity2sdText"},
        {{{"Porosity2sdText", "1"}}, "Please Enter a Porosity Between 0 and 1", "Porosity2sdText"},
        // Exactly 32 F lies inside the refused range, which is checked first: a "-" at exactly
        // 0 C never reaches the coefficient's check.
        {{{"Tdiss2sdText", "32"}}, range, "Tdiss2sdText"},
        {{{"Tdiss2sdText", "32"}, {"Heattransfercoeff2sdText", "2"}}, range, "Tdiss2sdText"},
        {{{"Heattransfercoeff2sdText", "0"}}, coefficient, "Heattransfercoeff2sdText"},
        {{{"Heattransfercoeff2sdText", "2x"}}, coefficient, "Heattransfercoeff2sdText"},
        {{{"tambient2sdtext", "30"}}, "Ambient Temperature Must Be Greater Than the Dissociation Temperature",
         "tambient2sdtext"},
        {{{"tambient2sdtext", "30.2"}}, "", ""},
        {{{"Tdiss2sdText", "-13.1"}}, "Dissociation Temperature Must Be Greater Than -13F", "Tdiss2sdText"},
        {{{"Tdiss2sdText", "-13"}}, "", ""},
        {{{"tambient2sdtext", "86.1"}}, "Ambient Temperature Must Be Less Than 86F", "tambient2sdtext"},
        {{{"tambient2sdtext", "86"}}, "", ""},
    };
    // Each case starts from a fresh page, so an earlier edit never carries over; the trace names
    // the boxes changed.
    for (const Case& c : cases) {
        TwoSidedPage page = Filled();
        std::string what;
        for (const auto& [box, text] : c.boxes) {
            *page.Box(box) = text;
            what += std::string(box) + "=" + text + " ";
        }
        SCOPED_TRACE(what);
        RecordingPlugHost host;
        const auto values = CheckTwoSidedInputs(page, host);
        // A refusal must give exactly one message and one focus, so a check that fired twice or
        // also focused another box fails as well.
        if (*c.message) {
            EXPECT_FALSE(values);
            EXPECT_EQ(host.messages, std::vector<std::string>{c.message});
            EXPECT_EQ(host.focused, std::vector<std::string>{c.focus});
        } else {
            EXPECT_TRUE(values);
            EXPECT_TRUE(host.messages.empty());
        }
    }
}

// Fault caught: a unit slip, the bare-pipe coefficient or step mode mixed up, the wrong structure.
TEST(TwoSidedPage, ValuesOfARunInTheModelsUnits) {
    struct Case {
        const char* Td;
        const char* coefficient;
        double h;
        std::int32_t mode;
    };
    // 30.2 F is -1 C, so "-" gives the bare-wall h of 0 and mode 2. 34 F is 1.1 C, so "-" gives
    // 1.355 and mode 1. A coefficient of 2 gives 2 * 0.0001355 and mode 1 even below freezing.
    const Case cases[] = {{"30.2", "-", 0.0, 2}, {"34", "-", 1.355, 1}, {"30.2", "2", 2 * 0.0001355, 1}};
    for (const Case& c : cases) {
        TwoSidedPage page = Filled();
        page.Tdiss2sdText = c.Td;
        page.Heattransfercoeff2sdText = c.coefficient;
        page.structureII = false;
        RecordingPlugHost host;
        const auto v = CheckTwoSidedInputs(page, host);
        ASSERT_TRUE(v) << c.Td << c.coefficient;
        EXPECT_NEAR(v->h, c.h, 1e-15);
        EXPECT_EQ(v->Mode(), c.mode);
        // An 8 in diameter is a 4 in radius, 10.16 cm.
        EXPECT_NEAR(v->r, 8.0 * 0.5 * 2.54, 1e-12);
        EXPECT_NEAR(v->Ta, 40.0 / 9.0, 1e-12);
        EXPECT_EQ(v->properties, (std::array<double, 10>{1.0, 0.917, 0.917, 0.001314, 0.00557, 1.00495, 0.6, 79.7, 110.0, 0.0}));
    }
}

// Each harness has its own temporary folder, so one run's two.dat never meets another's.
struct Harness {
    testing::TempFolder temp;
    StopFlag stop;
    RecordingPlugHost host;
    TwoSidedLibraryBinding library{&FakeTwoSided::Entry};
    std::optional<TwoSidedRun> Run(TwoSidedPage& page) { return TwoSidedCalculate(page, library, stop, host, temp.path()); }
    std::vector<std::string> History() { return Lines(temp.path() + "/two.dat"); }
};

// Fault caught: the history written late or in pieces, wrong columns or formats, the
// hydrate time read from a step that recorded no hydrate front.
TEST(TwoSidedPage, HistoryFileTimesAndPhasesOfARun) {
    // Below freezing: the hydrate front reaches the axis at step 3, the ice front at step 5.
    FakeTwoSided::Reset([](int k) {
        // Step 1 gives fronts of 0.2 and 0.3, so radii of 0.8 * 4 = 3.2 and 0.7 * 4 = 2.8 in,
        // written as diameters 6.4 and 5.6.
        return FakeTwoSided::Step{k >= 5 ? 1.0 : 0.2 * k, k >= 3 ? 1.0 : 0.3 * k};
    });
    Harness run;
    TwoSidedPage page = Filled();   // 8 in: r = 10.16 cm, one tau is 22 hours
    const auto result = run.Run(page);
    ASSERT_TRUE(result);
    // Five calls, the fifth reaching fi = 1; each received mode 2, since the loop resets the mode
    // before every call.
    EXPECT_EQ(FakeTwoSided::modes, (std::vector<std::int32_t>{2, 2, 2, 2, 2}));
    // The loop's own conversion for one step of tau = 0.01.
    const double hour = 10.16 * 10.16 * 0.01 / (0.001314 / 1.00495) / 3600.0;
    EXPECT_EQ(page.hyddissoutput2sd, FormatDigits(3 * hour, "######.##"));
    // The ice reaches the axis at step 5, so completion is time[4] plus one step's length, time[4]
    // - time[3].
    EXPECT_EQ(page.icedissoutput2sd, FormatDigits(4 * hour + hour, "######.##"));
    EXPECT_EQ(page.phasesoutput2sd, "I - H - W");
    const std::vector<std::string> lines = run.History();
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0], "Time(Hours), IceDiameter(Inches), HydrateDiameter(Inches)");
    EXPECT_EQ(lines[1], FormatDigits(hour, "#.#") + ", 6.4, 5.6");
    EXPECT_EQ(lines[5], FormatDigits(5 * hour, "#.#") + ", 0, 0");
    EXPECT_TRUE(result->picture);
    EXPECT_TRUE(run.host.messages.empty());
    EXPECT_EQ(run.host.busyDepth, 0);

    // At or above freezing no hydrate front is recorded; the one front is the hydrate's.
    FakeTwoSided::Reset([](int k) { return FakeTwoSided::Step{k >= 4 ? 1.0 : 0.25 * k, 0.0}; });
    // The same harness writes two.dat again in the same folder, replacing the first run's file.
    page.Tdiss2sdText = "34";
    ASSERT_TRUE(run.Run(page));
    EXPECT_EQ(FakeTwoSided::modes, (std::vector<std::int32_t>{1, 1, 1, 1}));
    EXPECT_EQ(page.phasesoutput2sd, "H - W");
    // Above freezing the hydrate time is the completion time: time[3] + (time[3] - time[2]) = 4
    // steps.
    EXPECT_EQ(page.hyddissoutput2sd, page.icedissoutput2sd);
    EXPECT_EQ(page.icedissoutput2sd, FormatDigits(4 * hour, "######.##"));
    // History() reads the file anew on every call; each data row must end in a zero hydrate
    // diameter.
    for (std::size_t i = 1; i < run.History().size(); ++i)
        EXPECT_EQ(run.History()[i].substr(run.History()[i].rfind(", ")), ", 0");
}

// Fault caught: the 202-entry histories overrun, the completion scan reading before the
// first step or past the recorded ones, a plot divided by zero.
TEST(TwoSidedPage, RunsThatGiveNoCompleteTimeSayWhyAndDrawNothing) {
    struct Case {
        const char* name;
        std::function<FakeTwoSided::Step(int)> script;
        double tauScale;
        int calls;
        const char* message;
        const char* hydrate;
    };
    // "never finishes" runs all 202 steps with no front below 0.011 in. Finishing at step 1 or 2
    // leaves no two earlier steps to extrapolate from. "ice never melts" ends by mode 3 at step 3,
    // with the hydrate gone at step 2 (0.44 h). "no time passes" completes at 0 h, which gives no
    // plot scale.
    const Case cases[] = {
        {"never finishes", [](int) { return FakeTwoSided::Step{0.5, 0.5}; }, 0.01, 202, kTwoSidedStepLimitMessage, ""},
        {"done in the first step", [](int) { return FakeTwoSided::Step{1.0, 1.0}; }, 0.01, 1,
         kTwoSidedTooFewStepsMessage, "0.22"},
        {"done in the second step", [](int k) { return FakeTwoSided::Step{k == 2 ? 1.0 : 0.5, 1.0}; }, 0.01, 2,
         kTwoSidedTooFewStepsMessage, "0.22"},
        {"ice never melts", [](int k) { return FakeTwoSided::Step{0.0, k >= 2 ? 1.0 : 0.5, k == 3}; }, 0.01, 3,
         kTwoSidedNotDissociatedMessage, "0.44"},
        {"no time passes", [](int k) { return FakeTwoSided::Step{k >= 3 ? 1.0 : 0.4, 1.0}; }, 0.0, 3,
         kTwoSidedZeroTimeMessage, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeTwoSided::Reset(c.script);
        FakeTwoSided::tauScale = c.tauScale;
        Harness run;
        TwoSidedPage page = Filled();
        const auto result = run.Run(page);
        ASSERT_TRUE(result);
        // The calls equal the recorded steps: the model is never called beyond the last step
        // recorded.
        EXPECT_EQ(FakeTwoSided::calls, c.calls);
        EXPECT_EQ(result->history.steps, c.calls);
        EXPECT_FALSE(result->picture);
        EXPECT_EQ(run.host.messages, std::vector<std::string>{c.message});
        EXPECT_EQ(page.hyddissoutput2sd, c.hydrate);
        // The header plus one line per recorded step: the file holds every step even when no time
        // comes of the run.
        EXPECT_EQ(run.History().size(), static_cast<std::size_t>(c.calls) + 1);
    }
}

// Fault caught: a stop request not ending the run, leaving the flag set, or giving results;
// a model fault passing silently.
TEST(TwoSidedPage, StopButtonAndModelFaultsEndTheRunWithoutResults) {
    // The fronts grow slowly enough that nothing ends the run before the stop.
    FakeTwoSided::Reset([](int k) { return FakeTwoSided::Step{0.01 * k, 0.02 * k}; });
    Harness run;
    run.host.onEvents = [&](int pump) {
        if (pump == 4) run.stop.Request();   // pump 1 is Calculate's own; step 3 runs after pump 4
    };
    TwoSidedPage page = Filled();
    const auto stopped = run.Run(page);
    ASSERT_TRUE(stopped);
    EXPECT_TRUE(stopped->stopped);
    // The third call does happen; its results are dropped because the request is taken right after
    // the call, before recording.
    EXPECT_EQ(FakeTwoSided::calls, 3);
    // Taking the request clears the flag, so the next run starts unstopped.
    EXPECT_FALSE(run.stop.IsSet());
    EXPECT_EQ(page.icedissoutput2sd, "");
    EXPECT_EQ(page.phasesoutput2sd, "");
    EXPECT_TRUE(run.host.messages.empty());
    EXPECT_EQ(run.History().size(), 3u);   // header and the two steps recorded

    // A NaN at step 2 fails the run. 30.2 F runs in mode 2 and gets error1; 34 F runs in mode 1
    // and gets error3.
    for (const auto& [Td, message] : {std::pair{"30.2", "   error1"}, std::pair{"34", "   error3"}}) {
        FakeTwoSided::Reset([](int k) { return FakeTwoSided::Step{k == 2 ? std::nan("") : 0.1, 0.1}; });
        Harness faulty;
        page.Tdiss2sdText = Td;
        const auto failed = faulty.Run(page);
        ASSERT_TRUE(failed);
        EXPECT_EQ(faulty.host.messages, std::vector<std::string>{message});
        EXPECT_EQ(page.phasesoutput2sd, "");
        EXPECT_FALSE(failed->picture);
    }
}

TEST(TwoSidedPage, PlotAxesLegendAndCurves) {
    TwoSidedHistory h;
    h.steps = 3;
    h.time = {0, 1, 2, 3};
    h.ice = {0, 3, 2, 0};
    h.hydrate = {0, 2, 0, 0};
    // Tc = 3 hours and D = 8 in, so x = 10t/3 and y = 10 * 2r/8: ice radius 3 at 1 hour is (10/3,
    // 7.5).
    const PlugPlotPicture p = MakeTwoSidedPlot(h, 3.0, 8.0, true);
    std::vector<PlotSegment> red, blue;
    for (const PlotSegment& s : p.segments) {
        if (s.colour == PlotColour::Red) red.push_back(s);
        if (s.colour == PlotColour::Blue) blue.push_back(s);
    }
    ASSERT_EQ(red.size(), 5u);    // legend, three steps, the run to the right edge
    EXPECT_NEAR(red[1].x2, 10.0 / 3.0, 1e-12);
    EXPECT_NEAR(red[1].y2, 7.5, 1e-12);
    EXPECT_EQ(red.back().x2, 10.0);
    ASSERT_EQ(blue.size(), 3u);   // legend and two steps, until the hydrate front reached the axis
    // The hydrate radius is 0 at step 2, so its curve ends there, at (20/3, 0).
    EXPECT_NEAR(blue.back().x2, 20.0 / 3.0, 1e-12);
    EXPECT_EQ(blue.back().y2, 0.0);
    auto labelAt = [&](double x, double y) -> std::string {
        for (const PlotLabel& l : p.labels)
            if (std::abs(l.x - x) < 1e-9 && std::abs(l.y - y) < 1e-9) return l.text;
        return "<none>";
    };
    // Tc = 3 selects "#.#", so the time labels run 0.3 to 3, and the diameter axis tops out at D =
    // 8.
    EXPECT_EQ(labelAt(0.7, -0.6), "0.3");
    EXPECT_EQ(labelAt(9.7, -0.6), "3");
    EXPECT_EQ(labelAt(-1.2, 10.2), "8");
    EXPECT_EQ(labelAt(1.5, 10.75), "Water-Ice");
    EXPECT_EQ(labelAt(6.2, 10.75), "Hydrate-Ice");
    // Each pattern's lower bound is inclusive: 1.0 already takes "#.#" and 100.0 takes "###".
    const std::pair<double, std::string_view> patterns[] = {
        {0.99, "#.##"}, {1.0, "#.#"}, {99.9, "##"}, {100.0, "###"}, {999.0, "###"}, {1000.0, "####"}};
    for (const auto& [hours, pattern] : patterns) EXPECT_EQ(TwoSidedTimePattern(hours), pattern) << hours;
}

// The page as the run left it with its outputs, the result, and the messages copied out before the
// host goes.
struct RealRun {
    TwoSidedPage page;
    std::optional<TwoSidedRun> run;
    std::vector<std::string> messages;
};

RealRun RunReal(TwoSidedPage page) {
    // Static, so the library is loaded once and shared by every real run in this test program.
    static TwoSidedLibraryBinding library(std::string(TAVREL_BIN_DIR) + "/" + kTwoSidedLibraryFileName);
    testing::TempFolder temp;
    StopFlag stop;
    RecordingPlugHost host;
    // The page is taken by value, so the caller's page is unchanged; outputs are read from r.page.
    RealRun r{page, std::nullopt, {}};
    r.run = TwoSidedCalculate(r.page, library, stop, host, temp.path());
    r.messages = host.messages;
    return r;
}

// An empty time reads as -1, so a missing result fails "greater than" checks and sorts below any
// real time.
double Hours(const std::string& text) { return text.empty() ? -1.0 : std::stod(text); }

// The default case with an 8 in pipe takes about a day to dissociate the hydrate and two to
// melt its ice, and the page and model together move the way an engineer expects.
TEST(TwoSidedPage, RealLibraryGivesHoursToDaysAndTheTrendsHold) {
    const RealRun base = RunReal(Filled());
    ASSERT_TRUE(base.run);
    EXPECT_TRUE(base.messages.empty()) << base.messages.front();
    const double hydrate = Hours(base.page.hyddissoutput2sd), complete = Hours(base.page.icedissoutput2sd);
    EXPECT_GT(hydrate, 5.0);
    EXPECT_LT(hydrate, complete);
    EXPECT_LT(complete, 24.0 * 7);
    EXPECT_EQ(base.page.phasesoutput2sd, "I - H - W");
    EXPECT_TRUE(base.run->picture);
    // The base case must finish in at most 120 steps.
    EXPECT_LE(base.run->history.steps, 120);

    struct Case {
        const char* name;
        std::function<void(TwoSidedPage&)> change;
        bool slower;
    };
    // Each case changes one box from the base; "slower" means a longer completion time than the
    // base's.
    const std::vector<Case> cases{
        {"warmer ambient", [](TwoSidedPage& p) { p.tambient2sdtext = "50"; }, false},
        {"insulated pipe", [](TwoSidedPage& p) { p.Heattransfercoeff2sdText = "1"; }, true},
        {"higher porosity", [](TwoSidedPage& p) { p.Porosity2sdText = "0.7"; }, false},
        {"lower pressure: lower dissociation temperature", [](TwoSidedPage& p) { p.Tdiss2sdText = "25"; }, false},
        {"larger pipe", [](TwoSidedPage& p) { p.radius2sdText = "12"; }, true},
        {"structure I", [](TwoSidedPage& p) { p.structureII = false; }, false},
    };
    for (const Case& c : cases) {
        TwoSidedPage page = Filled();
        c.change(page);
        const RealRun r = RunReal(page);
        ASSERT_TRUE(r.run) << c.name;
        const double hours = Hours(r.page.icedissoutput2sd);
        if (c.slower)
            EXPECT_GT(hours, complete) << c.name;
        else
            EXPECT_LT(hours, complete) << c.name;
    }
    // A larger heat transfer coefficient must melt the plug sooner.
    TwoSidedPage less = Filled(), more = Filled();
    less.Heattransfercoeff2sdText = "0.5";
    more.Heattransfercoeff2sdText = "2";
    EXPECT_GT(Hours(RunReal(less).page.icedissoutput2sd), Hours(RunReal(more).page.icedissoutput2sd));
}

// Edge cases of the model reaching the page: no ice above freezing; an ambient below freezing
// leaves the ice; an ambient equal to the dissociation temperature dissociates nothing.
TEST(TwoSidedPage, RealLibraryEdgeCases) {
    TwoSidedPage warm = Filled();
    warm.Tdiss2sdText = "34";
    const RealRun above = RunReal(warm);
    EXPECT_TRUE(above.messages.empty());
    EXPECT_EQ(above.page.phasesoutput2sd, "H - W");
    EXPECT_EQ(above.page.hyddissoutput2sd, above.page.icedissoutput2sd);
    EXPECT_GT(Hours(above.page.icedissoutput2sd), 1.0);

    // 20 F dissociation and a 30 F ambient are both below freezing: the hydrate dissociates, but
    // the ice stays.
    TwoSidedPage cold = Filled();
    cold.Tdiss2sdText = "20";
    cold.tambient2sdtext = "30";
    const RealRun frozen = RunReal(cold);
    EXPECT_EQ(frozen.messages, std::vector<std::string>{kTwoSidedNotDissociatedMessage});
    EXPECT_GT(Hours(frozen.page.hyddissoutput2sd), 0.0);
    EXPECT_EQ(frozen.page.icedissoutput2sd, "");
    EXPECT_FALSE(frozen.run->picture);

    TwoSidedPage still = Filled();
    still.tambient2sdtext = "30.2";
    const RealRun none = RunReal(still);
    EXPECT_EQ(none.messages, std::vector<std::string>{kTwoSidedNotDissociatedMessage});
    EXPECT_EQ(none.page.hyddissoutput2sd, "");
}

TEST(TwoSidedPage, MissingLibraryOrEntryIsReported) {
    // The first path names no file. The second names a library that loads but lacks the entry, and
    // the message still names libtesvan.so.
    const std::pair<std::string, std::string> cases[] = {
        {"/nonexistent/libtesvan.so", "Cannot find libtesvan.so file."},
        {std::string(TAVREL_BIN_DIR) + "/libcalvor.so", "The entry main cannot be found in libtesvan.so."},
    };
    for (const auto& [path, message] : cases) {
        testing::TempFolder temp;
        TwoSidedPage page = Filled();
        TwoSidedLibraryBinding library(path);
        StopFlag stop;
        RecordingPlugHost host;
        EXPECT_FALSE(TwoSidedCalculate(page, library, stop, host, temp.path()));
        EXPECT_EQ(host.messages, std::vector<std::string>{message});
        // The busy pointer must be released even when the model never runs.
        EXPECT_EQ(host.busyDepth, 0);
    }
}

TEST(TwoSidedPage, DefaultMenuSwitchesToThePageAndKeepsTheStructure) {
    PlugToolState state;
    state.twoSided.Tdiss2sdText = "20";
    state.twoSided.radius2sdText = "8";
    state.twoSided.Heattransfercoeff2sdText = "3";
    state.twoSided.structureII = false;
    state.twoSided.icedissoutput2sd = "5";
    // The menu must show the page, reset the input boxes to their defaults (the radius empty), and
    // clear outputs, while keeping structureII as it was.
    TwoSidedDefaultMenu(state);
    EXPECT_EQ(state.shownPage, PlugPage::TwoSided);
    EXPECT_EQ(state.twoSided.Tdiss2sdText, "30.2");
    EXPECT_EQ(state.twoSided.tambient2sdtext, "40");
    EXPECT_EQ(state.twoSided.radius2sdText, "");
    EXPECT_EQ(state.twoSided.Heattransfercoeff2sdText, "-");
    EXPECT_EQ(state.twoSided.icedissoutput2sd, "");
    EXPECT_FALSE(state.twoSided.structureII);
}

}  // namespace
}  // namespace tavrel::plugtool
