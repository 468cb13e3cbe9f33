// The electrical heating page without windows: its checks, the argument block, the plot
// picture, and calls of the real libcalvor.so and of a missing one.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "heating_page.h"
#include "plug_shell.h"
#include "recording_plug_host.h"

namespace tavrel::plugtool {
namespace {

using testkit::RecordingPlugHost;

// Each caller gets a page that passes every check: the heat input rate and the pipe diameter,
// which start empty, are typed in, and all other boxes keep their defaults. Most cases below
// change one box of this page.
HeatingPage Filled() {
    HeatingPage p;
    p.heat = "100";
    p.heatdi = "8";
    return p;
}

// A stand-in entry: keeps the block it was handed, answers with a fixed run.
struct FakeHeating {
    // These static members outlive a single call and a single test, so each test that changes one
    // must restore it.
    static inline std::vector<double> seen;
    static inline double work6 = -1, work7 = -1;
    static inline double timeToReturn = 36000.0;

    // The library passes arguments by pointer. Arguments 18, 20 to 28 and 30 to 38 are outputs:
    // one time and nine radius/time pairs. Arguments 6 and 7 are arrays that are only read at
    // elements 0 and 201.
    static void Entry(double* a1, double* a2, double* a3, double* a4, double* a5, double* w6, double* w7,
                      double* a8, double* a9, double* a10, double* a11, double* a12, double* a13, double* a14,
                      double* a15, double* a16, double* a17, double* a18, double* a19, double* a20, double* a21,
                      double* a22, double* a23, double* a24, double* a25, double* a26, double* a27, double* a28,
                      double* a29, double* a30, double* a31, double* a32, double* a33, double* a34, double* a35,
                      double* a36, double* a37, double* a38) {
        // Zeros at positions 0, 6 and 7 keep seen[k] aligned with argument k and with the index
        // used in args->a.
        seen = {0, *a1, *a2, *a3, *a4, *a5, 0, 0, *a8, *a9, *a10, *a11, *a12, *a13, *a14, *a15, *a16, *a17};
        // The sum is 0 only if both ends of each array are zero, so the page must hand over arrays
        // of at least 202 zeroed elements.
        work6 = w6[0] + w6[201];
        work7 = w7[0] + w7[201];
        *a18 = timeToReturn;
        // Sample k has radius 4·(9−k)/10 in at time T·(k+1)/10. For k = 0 this is 3.6 in at T/10;
        // for k = 8 it is 0.4 in at 9T/10.
        double* r[] = {a20, a21, a22, a23, a24, a25, a26, a27, a28};
        double* t[] = {a30, a31, a32, a33, a34, a35, a36, a37, a38};
        for (int k = 0; k < 9; ++k) {
            *r[k] = 4.0 * (9 - k) / 10.0;   // an 8 in pipe shrinking linearly
            *t[k] = timeToReturn * (k + 1) / 10.0;
        }
        (void)a19;
        (void)a29;
    }
};

// Fault caught: a check missing, out of order, at the wrong bound or with a wrong text.
TEST(HeatingPage, CalculateChecksInOrderWithTheirMessages) {
    // Each case overwrites one box of Filled(). An empty message means every check passes.
    struct Case {
        const char* box;
        const char* text;
        const char* message;   // "" when the inputs pass
    };
    // The boundary pairs pin the inclusive ends: −13.5/86.5 and 86 for the dissociation
    // temperature; 31.9/86.1 for the ambient temperature; 0 and 1 refused, 0.995 accepted for
    // porosity; 0.5 refused, 0.51 accepted for heat input; 0.5 refused, 0.6 accepted for diameter.
    const Case cases[] = {
        {"heatdis", "", "Please Enter a Value for the Dissociation Temperature"},
        {"heatdis", "54F", "Please Enter a Value for the Dissociation Temperature"},
        {"heatdis", "-13.5", "Dissociation Temperature must be between -13 and 86F"},
        {"heatdis", "86.5", "Dissociation Temperature must be between -13 and 86F"},
        {"heatdis", "86", ""},
        {"heatambi", "", "Please Enter a Value for the Ambient Temperature"},
        {"heatambi", "31.9", "Ambient Temperature must be between 32 and 86F"},
        {"heatambi", "86.1", "Ambient Temperature must be between 32 and 86F"},
        {"heatambi", "54", "Ambient Temperature must be less than Dissociation Temperature"},
        {"heatambi", "60", "Ambient Temperature must be less than Dissociation Temperature"},
        {"heatporo", "", "Please Enter a Value for the Porosity"},
        {"heatporo", "0", "Please Enter a Valid Plug Porosity"},
        {"heatporo", "1", "Please Enter a Valid Plug Porosity"},
        {"heatporo", "0.995", ""},
        {"heat", "", "Please Enter a Value for the Heat Input Rate"},
        {"heat", "100W", "Please Enter a Value for the Heat Input Rate"},
        {"heat", "0.5", "Please Enter a Valid Heat Input Rate"},
        {"heat", "0.51", ""},
        {"heatdi", "", "Please Enter a Value for Pipe Diameter"},
        {"heatdi", "0.5", "Please Enter a Valid Pipe Diameter"},
        {"heatdi", "0.6", ""},
    };
    // Exactly one message is expected, so the checks stop at the first failure.
    for (const Case& c : cases) {
        HeatingPage page = Filled();
        *page.Box(c.box) = c.text;
        RecordingPlugHost host;
        const auto args = CheckHeatingInputs(page, host);
        if (*c.message) {
            EXPECT_FALSE(args) << c.box << "=" << c.text;
            EXPECT_EQ(host.messages, std::vector<std::string>{c.message}) << c.box << "=" << c.text;
        } else {
            EXPECT_TRUE(args) << c.box << "=" << c.text;
            EXPECT_TRUE(host.messages.empty()) << c.box << "=" << c.text;
        }
    }
    // The lowest dissociation temperature passes its range and fails only against the ambient.
    HeatingPage page = Filled();
    // −13 F is inside its range, but the default ambient of 39 F is not below it. The ambient
    // comparison is therefore a separate, later check.
    page.heatdis = "-13";
    RecordingPlugHost host;
    EXPECT_FALSE(CheckHeatingInputs(page, host));
    EXPECT_EQ(host.messages, std::vector<std::string>{"Ambient Temperature must be less than Dissociation Temperature"});
}

// Fault caught: a unit slip or the wrong structure's hydrate values reaching the library.
TEST(HeatingPage, ArgumentBlockInLibraryUnits) {
    // Both hydrate structures run through the same conversion, so only indices 10 and 16 of the
    // property block may differ.
    for (bool structureII : {false, true}) {
        HeatingPage page = Filled();
        page.heatdi = "7.5";
        page.heatporo = "0.4";
        page.structureII = structureII;
        RecordingPlugHost host;
        const auto args = CheckHeatingInputs(page, host);
        ASSERT_TRUE(args);
        const auto& a = args->a;
        // The heat input is 100 divided by 4.1868 (watts to calories per second). The radius is
        // 7.5 in × 2.54 / 2 = 9.525 cm.
        EXPECT_NEAR(a[1], 100.0 / 4.1868, 1e-12);
        EXPECT_NEAR(a[2], 7.5 * 2.54 / 2.0, 1e-12);
        // Temperatures arrive in Celsius: (54 − 32)·5/9 = 12.22 for the dissociation default, and
        // (39 − 32)·5/9 = 3.89 for the ambient default.
        EXPECT_NEAR(a[3], 12.2222222222, 1e-9);
        EXPECT_NEAR(a[4], 3.8888888889, 1e-9);
        EXPECT_DOUBLE_EQ(a[5], 0.4);
        const std::vector<double> props(a.begin() + 8, a.begin() + 17);
        const std::vector<double> expected =
            structureII ? std::vector<double>{1.0, 0.917, 0.9576, 0.001314, 0.00557, 1.00495, 0.6, 79.7, 153.0}
                        : std::vector<double>{1.0, 0.917, 0.917, 0.001314, 0.00557, 1.00495, 0.6, 79.7, 110.0};
        EXPECT_EQ(props, expected);
        // a[17] is handed over as zero.
        EXPECT_EQ(a[17], 0.0);
        // The radius in inches is kept beside the block; later the plot divides the returned radii
        // by it.
        EXPECT_NEAR(args->radiusInches, 3.75, 1e-12);
    }
}

TEST(HeatingPage, TimeLabelPatternsFollowTheDissociationTime) {
    const std::pair<double, std::string_view> cases[] = {
        {359.0, "#.##"}, {360.0, "#.#"}, {3599.0, "#.#"}, {5000.0, "##"},
        {36000.0, "###"}, {360000.0, "####"}, {3599999.0, "####"}, {4000000.0, ""},
    };
    for (const auto& [T, pattern] : cases) EXPECT_EQ(HeatingTimePattern(T), pattern) << T;
}

// Fault caught: the curve scaled by the wrong quantity, labels misplaced or misformatted.
TEST(HeatingPage, CalculateWithAStandInEntryFillsTheResultAndThePicture) {
    // "old" proves that the result box is overwritten, not appended to.
    HeatingPage page = Filled();
    page.heatcomp = "old";
    HeatingLibraryBinding library(&FakeHeating::Entry);
    RecordingPlugHost host;
    FakeHeating::timeToReturn = 5000.0;
    const auto picture = HeatingCalculate(page, library, host);
    ASSERT_TRUE(picture);
    EXPECT_TRUE(host.messages.empty());
    EXPECT_EQ(host.busyDepth, 0);
    // 5000 s / 3600 = 1.3889 h, shown with two decimals as 1.39.
    EXPECT_EQ(page.heatcomp, "1.39");
    EXPECT_EQ(FakeHeating::work6, 0.0);
    EXPECT_EQ(FakeHeating::work7, 0.0);

    // Ten red segments join (0, 10) to the nine samples and then to (10, 0). x is time as a tenth
    // of T; y is radius over the 4 in start radius, times 10.
    std::vector<PlotSegment> red;
    for (const PlotSegment& s : picture->segments)
        if (s.colour == PlotColour::Red) red.push_back(s);
    ASSERT_EQ(red.size(), 10u);
    EXPECT_DOUBLE_EQ(red.front().x1, 0.0);
    EXPECT_DOUBLE_EQ(red.front().y1, 10.0);
    EXPECT_NEAR(red.front().x2, 1.0, 1e-12);
    EXPECT_NEAR(red.front().y2, 9.0, 1e-12);   // 3.6 in of a 4 in radius
    EXPECT_NEAR(red[8].x2, 9.0, 1e-12);
    EXPECT_NEAR(red[8].y2, 1.0, 1e-12);
    EXPECT_DOUBLE_EQ(red.back().x2, 10.0);
    EXPECT_DOUBLE_EQ(red.back().y2, 0.0);
    // All non-red segments make up the axes and their ticks.
    EXPECT_EQ(picture->segments.size() - red.size(), 24u);   // two axes, eleven ticks each

    auto labelAt = [&](double x, double y) -> std::string {
        for (const PlotLabel& l : picture->labels)
            if (std::abs(l.x - x) < 1e-9 && std::abs(l.y - y) < 1e-9) return l.text;
        return "<none>";
    };
    EXPECT_EQ(labelAt(0.7, -0.6), "0");     // 5000 s / 10 = 0.14 h, "##"
    EXPECT_EQ(labelAt(9.7, -0.6), "1");
    // The vertical labels show diameter, twice the radius. The top tick reads 8 in, and the tick
    // at y = 1 reads 0.8 in.
    EXPECT_EQ(labelAt(-1.2, 10.2), "8");
    EXPECT_EQ(labelAt(-1.2, 1.2), "0.8");
    EXPECT_EQ(labelAt(4, -1.6), "Time (hours)");
    EXPECT_EQ(labelAt(-2.9, 5), "Diameter");

    // 4000000 s / 3600 = 1111.11 h. This T is past the last pattern, so the curve is drawn without
    // time labels.
    FakeHeating::timeToReturn = 4000000.0;
    const auto slow = HeatingCalculate(page, library, host);
    ASSERT_TRUE(slow);
    EXPECT_EQ(page.heatcomp, "1111.11");
    for (const PlotLabel& l : slow->labels) EXPECT_NE(l.y, -0.6) << "no time labels for " << l.text;
}

// Fault caught: a zero time from the library dividing the plot by zero or shown as a result.
TEST(HeatingPage, NoTimeFromTheLibraryIsReportedAndNotPlotted) {
    HeatingPage page = Filled();
    HeatingLibraryBinding library(&FakeHeating::Entry);
    RecordingPlugHost host;
    // A zero time must stop before the plot, which divides by T.
    FakeHeating::timeToReturn = 0.0;
    EXPECT_FALSE(HeatingCalculate(page, library, host));
    EXPECT_EQ(host.messages, std::vector<std::string>{kHeatingNoResultMessage});
    // A failed run leaves the result box empty.
    EXPECT_EQ(page.heatcomp, "");
    // A busy depth of zero shows that every busy-state entry was left, even on the error path.
    EXPECT_EQ(host.busyDepth, 0);
    // The shared static is restored for the tests that follow.
    FakeHeating::timeToReturn = 36000.0;
}

// TAVREL_BIN_DIR is supplied at build time and points at the built libraries. The real model's
// time is only checked to be between 20 and 60 hours.
TEST(HeatingPage, RealLibraryGivesATimeAndAShrinkingPlug) {
    HeatingPage page = Filled();
    HeatingLibraryBinding library(std::string(TAVREL_BIN_DIR) + "/" + kHeatingLibraryFileName);
    RecordingPlugHost host;
    const auto picture = HeatingCalculate(page, library, host);
    ASSERT_TRUE(picture) << (host.messages.empty() ? "" : host.messages[0]);
    const double hours = std::stod(page.heatcomp);
    EXPECT_GT(hours, 20.0);
    EXPECT_LT(hours, 60.0);
    double x = 0.0, y = 10.0;
    // A shrinking plug means each red segment ends further right and lower than the previous one.
    for (const PlotSegment& s : picture->segments) {
        if (s.colour != PlotColour::Red) continue;
        EXPECT_GT(s.x2, x);
        EXPECT_LT(s.y2, y);
        x = s.x2;
        y = s.y2;
    }
    // A second run reuses the binding; structure I dissociates with less heat.
    page.structureII = false;
    ASSERT_TRUE(HeatingCalculate(page, library, host));
    EXPECT_LT(std::stod(page.heatcomp), hours);
}

// Fault caught: a missing library or entry crashing the handler or passing silently.
TEST(HeatingPage, MissingLibraryOrEntryIsReported) {
    // The third case loads a real library that lacks the heating entry. This tells the two lookup
    // failures apart.
    const std::pair<std::string, std::string> cases[] = {
        {"/nonexistent/libcalvor.so", "Cannot find libcalvor.so file."},
        {"libcalvor.so", "Cannot find libcalvor.so file."},   // never searched for: not absolute
        {std::string(TAVREL_BIN_DIR) + "/libcore.so", "The entry heating cannot be found in libcalvor.so."},
    };
    for (const auto& [path, message] : cases) {
        HeatingPage page = Filled();
        HeatingLibraryBinding library(path);
        RecordingPlugHost host;
        EXPECT_FALSE(HeatingCalculate(page, library, host));
        EXPECT_EQ(host.messages, std::vector<std::string>{message}) << path;
        EXPECT_EQ(page.heatcomp, "");
        EXPECT_EQ(host.busyDepth, 0);
    }
}

// The menu resets the page to defaults that differ from Filled(): the heat input rate and the
// diameter go back to empty, and the computed result is cleared.
TEST(HeatingPage, DefaultMenuSwitchesToThePageAndRestoresItsSet) {
    PlugToolState state;
    state.heating = Filled();
    state.heating.heatdis = "70";
    state.heating.heatcomp = "12.5";
    HeatingDefaultMenu(state);
    EXPECT_EQ(state.shownPage, PlugPage::Heating);
    const HeatingPage fresh;
    EXPECT_EQ(state.heating.heatdis, fresh.heatdis);
    EXPECT_EQ(state.heating.heatambi, "39");
    EXPECT_EQ(state.heating.heatporo, "0.5");
    EXPECT_EQ(state.heating.heat, "");
    EXPECT_EQ(state.heating.heatdi, "");
    EXPECT_EQ(state.heating.heatcomp, "");
}

}  // namespace
}  // namespace tavrel::plugtool
