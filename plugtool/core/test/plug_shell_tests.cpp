#include <gtest/gtest.h>

#include <vector>

#include "plug_number_text.h"
#include "plug_shell.h"
#include "recording_plug_host.h"

namespace tavrel::plugtool {
namespace {

TEST(PlugShell, SafetyDefaultsFromAnotherPageSwitchAndFillAndEmptyOutputs) {
    PlugToolState state;
    SelectPage(state, PlugPage::Heating);
    // Whole strings, not char pointers: g++ 12 warns falsely (-Wrestrict) on the latter here.
    state.safety.SSTime = std::string("100");
    state.safety.SSPor = std::string("0.3");
    state.safety.Maxpssoutput = std::string("1.5");
    state.safety.finalposssOutput = std::string("2");

    SafetySimulatorDefaultMenu(state);

    EXPECT_EQ(state.shownPage, PlugPage::Safety);
    const SafetyPage& p = state.safety;
    const std::vector<std::string> inputs{p.SSPup, p.SSPdown, p.SSPburst, p.SSRad, p.SSVup,
                                          p.SSVdown, p.SSLen, p.SSPor, p.SSTime};
    EXPECT_EQ(inputs, (std::vector<std::string>{"550", "50", "5000", "8", "5660", "9750", "30",
                                                 "0", ""}));
    EXPECT_EQ(p.Maxpssoutput + p.Maxvelssoutput + p.finalposssOutput, "");
}

TEST(PlugShell, EveryDefaultTextIsNumericOrDeliberatelyNot) {
    // The sets hold only numbers, empty boxes and the "-" placeholder of the heat transfer
    // coefficients; a typo such as "0,5" would slip through a page's checks as a value of 0.
    for (PlugPage page : {PlugPage::OneSided, PlugPage::TwoSided, PlugPage::Safety, PlugPage::Heating}) {
        ASSERT_FALSE(DefaultValues(page).empty());
        for (const DefaultText& d : DefaultValues(page)) {
            SCOPED_TRACE(std::string(d.box));
            EXPECT_TRUE(d.text.empty() || d.text == "-" || IsNumericText(d.text));
        }
    }
    EXPECT_TRUE(DefaultValues(PlugPage::CoreRecovery).empty());
}

TEST(PlugShell, StopFlagEndsThePollingLoop) {
    struct Case {
        const char* name;
        bool staleRequest;   // set before the loop starts, by a button pressed after a run
        int pressAtPump;     // window-event pump during which the stop button is pressed (0: never)
        int endAtStep;       // the step that ends the loop itself (0: never)
        LoopEnd end;
        int stepsRun;
    };
    const Case cases[] = {
        {"runs to the end", false, 0, 0, LoopEnd::Completed, 10},
        {"press before step 4 stops after it", false, 4, 0, LoopEnd::Stopped, 4},
        {"stale request stops after the first step", true, 0, 0, LoopEnd::Stopped, 1},
        {"a step ends the loop", false, 0, 6, LoopEnd::Ended, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StopFlag stop;
        if (c.staleRequest) stop.Request();
        testkit::RecordingPlugHost host;
        host.onEvents = [&](int pump) {
            if (pump == c.pressAtPump) stop.Request();
        };
        int stepsRun = 0;
        const LoopEnd end = RunPolledSteps(stop, host, 1, 10, [&](int i) {
            ++stepsRun;
            return i != c.endAtStep;
        });
        EXPECT_EQ(end, c.end);
        EXPECT_EQ(stepsRun, c.stepsRun);
        EXPECT_EQ(host.eventPumps, c.stepsRun);   // events run before every step
        EXPECT_FALSE(stop.IsSet());               // the loop that acted on the request cleared it
    }
}

}  // namespace
}  // namespace tavrel::plugtool
