// The component list, its limits and the sequence after the component dialog's OK.

#include <gtest/gtest.h>

#include "components.h"
#include "feed.h"
#include "property_tables.h"
#include "scripted_ui_host.h"
#include "test_fixtures.h"

namespace tavrel::workbench {
namespace {

using testkit::ScriptedUiHost;
using testkit::Select;

const std::string kTooMany =
    "No more than 30 components may be selected.\nPlease reduce the number of components.";
const std::string kEmpty = "Error!  Feed is empty.  You must select at least one component.";

// kC is 1-based, so the copy skips index 0 and takes nComp identifiers.
std::vector<int> list_of(const WorkbenchState& s) {
    return std::vector<int>(s.kC.begin() + 1, s.kC.begin() + 1 + s.nComp);
}

// Fault caught: wrong list order, water not at nCompW, salts counted into the EoS count,
// ion flags set for a salt without feed.
TEST(SetnComp, OrdersTheListAndCountsWaterInhibitorsAndSalts) {
    WorkbenchState s;
    ScriptedUiHost host;
    // The trailing 2 adds two fractions, which take identifiers 31 and 32. The list then comes out
    // sorted by identifier, whatever the order given.
    Select(s, {59, 55, 5, 56, 1}, 2);
    ASSERT_TRUE(SetnComp(s, host));
    EXPECT_EQ(list_of(s), (std::vector<int>{1, 5, 31, 32, 55, 56, 59}));
    // Water (55) is fifth, so nCompW is 5. nCompA stops at 56, leaving 59 outside that count. The
    // fractions start at position 3.
    EXPECT_EQ(s.nPF, 2);
    EXPECT_EQ(s.nCompW, 5);
    EXPECT_EQ(s.kC[s.nCompW], 55);
    EXPECT_EQ(s.nCompA, 6);
    EXPECT_EQ(s.nIon, 0);
    EXPECT_EQ(GetPFPosition(s), 3);

    // Feed on the salt row (59, position 7) sets its ion flags and counts it in nIon. While it had
    // no feed, nIon stayed 0.
    s.Moles[7] = 0.1;   // NaCl with feed
    UpdateComponentCounts(s);
    EXPECT_EQ(s.IonFlag[1], 1);
    EXPECT_EQ(s.IonFlag[2], 0);
    EXPECT_EQ(s.IonFlag[4], 1);
    EXPECT_EQ(s.nIon, 1);

    // When water is the last entry, nCompW equals nComp.
    Select(s, {3, 55});
    ASSERT_TRUE(SetnComp(s, host));
    EXPECT_EQ(s.nCompW, s.nComp);
    EXPECT_EQ(s.kC[s.nComp], 55);
    EXPECT_TRUE(host.messages.empty());
}

// Fault caught: the 31st identifier written before the count is checked, or a refused
// selection leaving a list that disagrees with nComp.
TEST(SetnComp, RefusesMoreThanThirtyAndKeepsTheListItHad) {
    struct Case {
        const char* name;
        int hydrocarbons;
        int fractions;
        std::vector<int> others;
        bool accepted;
    };
    // 35, 31 and 31 components exceed the limit. Exactly 30 is accepted, including the case where
    // all eleven identifiers from 51 to 61 are checked.
    const Case cases[] = {
        {"25 hydrocarbons and 10 fractions", 25, 10, {}, false},
        {"30 hydrocarbons and 1 fraction", 30, 1, {}, false},
        {"30 hydrocarbons and water", 30, 0, {55}, false},
        {"20 hydrocarbons and 10 fractions", 20, 10, {}, true},
        {"10 hydrocarbons, 9 fractions, all 11 others", 10, 9,
         {51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WorkbenchState s;
        ScriptedUiHost host;
        // A valid list is set first, so a refused selection can be seen to leave it unchanged.
        Select(s, {1, 55});
        ASSERT_TRUE(SetnComp(s, host));
        s.selection = ComponentSelection{};
        for (int id = 1; id <= c.hydrocarbons; ++id) s.selection.checked[id] = true;
        if (c.fractions > 0) {
            // Fractions are selected by checking identifier 31 and giving the count in pfCount.
            s.selection.checked[31] = true;
            s.selection.pfCount = c.fractions;
        }
        for (int id : c.others) s.selection.checked[id] = true;

        // The dialog's OK and SetnComp each refuse on their own, so a refusal shows the message
        // twice.
        EXPECT_EQ(ComponentDialogOk(s, host), c.accepted);
        EXPECT_EQ(SetnComp(s, host), c.accepted);
        if (c.accepted) {
            EXPECT_TRUE(host.messages.empty());
            EXPECT_EQ(s.nComp, c.hydrocarbons + c.fractions + static_cast<int>(c.others.size()));
        } else {
            EXPECT_EQ(host.messageTexts(), (std::vector<std::string>{kTooMany, kTooMany}));
            EXPECT_EQ(list_of(s), (std::vector<int>{1, 55}));
        }
    }
}

TEST(SetnComp, AnEmptySelectionIsRefused) {
    WorkbenchState s;
    ScriptedUiHost host;
    // Both steps refuse an empty selection, and nComp stays 0.
    EXPECT_FALSE(ComponentDialogOk(s, host));
    EXPECT_FALSE(SetnComp(s, host));
    EXPECT_EQ(host.messageTexts(), (std::vector<std::string>{kEmpty, kEmpty}));
    EXPECT_EQ(s.nComp, 0);
}

TEST(ComponentDialog, CancelRestoresAndTheCountListShowsTheFractions) {
    WorkbenchState s;
    ScriptedUiHost host;
    Select(s, {1}, 3);
    ASSERT_TRUE(SetnComp(s, host));
    // The returned selection is the snapshot that Cancel restores, discarding the clearing and the
    // new check on identifier 3.
    const ComponentSelection remembered = OpenComponentDialog(s);
    EXPECT_EQ(s.selection.pfCount, 3);
    ClearAllComponents(s);
    s.selection.checked[3] = true;
    CancelComponentDialog(s, remembered);
    EXPECT_TRUE(s.selection.checked[1]);
    EXPECT_FALSE(s.selection.checked[3]);

    WorkbenchState fresh;
    OpenComponentDialog(fresh);
    // A state with no fractions selected shows a count of 1.
    EXPECT_EQ(fresh.selection.pfCount, 1);
}

// Fault caught: amounts lost for components that stay, or kept for one removed and added
// back; property tables and the aqueous calculator button not following the selection.
TEST(ApplyComponentSelection, KeepsAmountsOfComponentsThatStay) {
    WorkbenchState s;
    ScriptedUiHost host;
    s.dravicel = testkit::FakeDravicel();
    Select(s, {1, 3});
    // Without water in the list, the aqueous calculator button is disabled.
    ASSERT_TRUE(ApplyComponentSelection(s, host, {}));
    EXPECT_FALSE(s.aqueousCalculatorEnabled);
    EditFeedCell(s, host, 1, "2");
    EditFeedCell(s, host, 2, "3");

    // Ethane leaves and water joins. Methane keeps its 2 in both the grid and Moles, and water
    // starts at 0.
    Select(s, {1, 55});
    ASSERT_TRUE(ApplyComponentSelection(s, host, {}));
    // The data rows start at 1, so two components give three rows.
    ASSERT_EQ(s.FeedGrid.Rows(), 3);
    EXPECT_EQ(s.FeedGrid.Text(1, 0), PaddedName("Methane"));
    EXPECT_EQ(s.FeedGrid.Text(1, 1), "2");
    EXPECT_EQ(s.FeedGrid.Text(2, 0), PaddedName("Water"));
    EXPECT_EQ(s.FeedGrid.Text(2, 1), "0");
    EXPECT_EQ(s.Moles[1], 2.0);
    EXPECT_TRUE(s.aqueousCalculatorEnabled);
    EXPECT_EQ(s.PropGrid.Rows(), 3);
    EXPECT_EQ(s.PropGrid.Text(2, kPropTc), "647.300");
    EXPECT_EQ(s.BIPGrid.Rows(), 3);

    // Ethane, added back after being removed, starts from 0 rather than its earlier 3.
    Select(s, {1, 3, 55});
    ASSERT_TRUE(ApplyComponentSelection(s, host, {}));
    EXPECT_EQ(s.FeedGrid.Text(2, 1), "0");   // ethane came back without its old amount
    EXPECT_TRUE(host.messages.empty());
}

TEST(ApplyComponentSelection, RunsTheRunnerStepsInPlaceOfItsOwn) {
    WorkbenchState s;
    ScriptedUiHost host;
    Select(s, {1});
    std::vector<std::string> calls;
    RunnerHooks hooks;
    // The hook counts the components itself and records the initial flag it was called with.
    hooks.SetVariables = [&](WorkbenchState& st, UiHost& h, int initial) {
        calls.push_back("SetVariables " + std::to_string(initial));
        return SetnComp(st, h);
    };
    hooks.DetPha = [&](WorkbenchState&) { calls.push_back("DetPha"); };
    ASSERT_TRUE(ApplyComponentSelection(s, host, hooks));
    // The hooks run in place of the function's own steps, SetVariables with initial 1 first and
    // then DetPha.
    EXPECT_EQ(calls, (std::vector<std::string>{"SetVariables 1", "DetPha"}));
}

}  // namespace
}  // namespace tavrel::workbench
