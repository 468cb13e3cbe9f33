// The feed: the five units, normalising, the grid's edit rule and block copy/paste.

#include <gtest/gtest.h>

#include <array>

#include "components.h"
#include "feed.h"
#include "scripted_ui_host.h"
#include "test_fixtures.h"

namespace tavrel::workbench {
namespace {

// Methane (16.043 g/mol) and ethane (30.07 g/mol) in the feed grid.
WorkbenchState two_gases() {
    WorkbenchState s;
    testkit::ScriptedUiHost host;
    testkit::Select(s, {1, 3});
    EXPECT_TRUE(SetnComp(s, host));
    s.MW[1] = 16.043;
    s.MW[2] = 30.07;
    RebuildFeedGridRows(s);
    return s;
}

void type_feed(WorkbenchState& s, const char* a, const char* b) {
    testkit::ScriptedUiHost host;
    EXPECT_TRUE(EditFeedCell(s, host, 1, a));
    EXPECT_TRUE(EditFeedCell(s, host, 2, b));
}

TEST(Feed, MassUnitsGiveMolesThroughTheMolecularWeight) {
    struct Case {
        int unit;
        const char* methane;
        double moles;   // of methane, from the meaning of the unit
    };
    const Case cases[] = {
        {kMoles, "2", 2.0},
        {kMoleFraction, "0.25", 0.25},
        {kGrams, "16.043", 1.0},
        {kWeightFraction, "32.086", 2.0},
        {kLbs, "1", 453.593 / 16.043},   // one pound is 453.593 g
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(kFeedUnitNames[c.unit]);
        WorkbenchState s = two_gases();
        s.FeedT = c.unit;
        type_feed(s, c.methane, "0");
        SetFeed(s);
        EXPECT_NEAR(s.Moles[1], c.moles, 1e-9 * c.moles);
        EXPECT_NEAR(s.Grams[1], c.moles * 16.043, 1e-9 * c.moles * 16.043);
        EXPECT_NEAR(s.Lbs[1] * 453.593, s.Grams[1], 1e-9 * s.Grams[1]);
        EXPECT_DOUBLE_EQ(s.MoleFrac[1], 1.0);
    }
}

// Fault caught: a unit change that reads the column in the new unit, or that re-reads the
// rounded display (3.5369E-2 lb read back is 16.043131 g, not 16.043 g).
TEST(Feed, UnitChangesConvertTheColumnWithoutDrift) {
    WorkbenchState s = two_gases();
    type_feed(s, "1", "2");
    ChangeFeedUnit(s, kLbs);
    EXPECT_EQ(s.FeedGrid.Text(1, 1), "3.5369E-2");   // 16.043 / 453.593
    EXPECT_EQ(s.FeedGrid.Text(2, 1), "0.1325858");   // 2 * 30.07 / 453.593
    ChangeFeedUnit(s, kGrams);
    EXPECT_EQ(s.FeedGrid.Text(1, 1), "16.043");
    EXPECT_EQ(s.FeedGrid.Text(2, 1), "60.14");
    ChangeFeedUnit(s, kMoles);
    EXPECT_EQ(s.FeedGrid.Text(1, 1), "1.");
    EXPECT_EQ(s.FeedGrid.Text(2, 1), "2.");
    EXPECT_EQ(s.FeedTotalText, "3.");
}

// Fractions are amounts on a basis of one mole or one gram, so passing through them keeps
// the composition and drops the absolute amounts.
TEST(Feed, FractionUnitsAreAmountsOnAOneMoleOrOneGramBasis) {
    WorkbenchState s = two_gases();
    type_feed(s, "1", "2");
    ChangeFeedUnit(s, kMoleFraction);
    EXPECT_EQ(s.FeedGrid.Text(1, 1), "0.3333333");
    ChangeFeedUnit(s, kWeightFraction);
    EXPECT_EQ(s.FeedGrid.Text(1, 1), "0.210585");    // 16.043 / 76.183
    ChangeFeedUnit(s, kMoles);
    EXPECT_EQ(s.FeedGrid.Text(1, 1), "1.3126E-2");   // 0.210585 g / 16.043
    EXPECT_NEAR(s.MoleFrac[1], 1.0 / 3.0, 1e-12);
}

TEST(Feed, NormalizeKeepsWeightFractionsAndMolesFollow) {
    WorkbenchState s = two_gases();
    ChangeFeedUnit(s, kWeightFraction);
    type_feed(s, "0.5", "0.5");
    ASSERT_TRUE(NormalizeFeed(s));
    EXPECT_EQ(s.FeedGrid.Text(1, 1), "0.5");
    EXPECT_EQ(s.FeedGrid.Text(2, 1), "0.5");
    ChangeFeedUnit(s, kMoles);
    EXPECT_EQ(s.FeedGrid.Text(1, 1), "3.1166E-2");   // 0.5 / 16.043
    EXPECT_EQ(s.FeedGrid.Text(2, 1), "1.6628E-2");   // 0.5 / 30.07
    EXPECT_FALSE(NormalizeFeed(s));                  // only for fraction units
}

TEST(Feed, FractionsKeepTheirValuesWhenTheFeedIsEmpty) {
    WorkbenchState s = two_gases();
    type_feed(s, "1", "3");
    SetFeed(s);
    type_feed(s, "0", "0");
    SetFeed(s);
    EXPECT_DOUBLE_EQ(s.MoleFrac[1], 0.25);
    EXPECT_DOUBLE_EQ(s.MoleFrac[2], 0.75);
}

// Fault caught: a typo ("1,5", "abc", an overflow) or a negative amount taken silently as
// an amount; the refused edit changing the cell or shown without the component's name.
TEST(Feed, EditRuleAndRefusedAmounts) {
    const std::pair<const char*, const char*> taken[] = {
        {"1.5", "1.5"}, {"2", "2."},   {"0.123456789", "0.1234568"}, {"", "0"}, {"0.0", "0.0"},
        {".", "."},     {"0", "0"},    {"1e-3", "1.0E-3"},           {" 3 ", "3."}};
    for (const auto& [typed, shown] : taken) {
        SCOPED_TRACE(typed);
        EXPECT_EQ(CommitFeedCell(typed), shown);
    }
    WorkbenchState s = two_gases();
    type_feed(s, "1", "2");
    for (const char* typo : {"1,5", "abc", "1e400", "-6", "2 moles"}) {
        SCOPED_TRACE(typo);
        EXPECT_FALSE(CommitFeedCell(typo).has_value());
        testkit::ScriptedUiHost host;
        EXPECT_FALSE(EditFeedCell(s, host, 2, typo));
        EXPECT_EQ(host.messageTexts(), std::vector<std::string>{"The amount of Ethane must be a number of 0 or more."});
        EXPECT_EQ(s.FeedGrid.Text(2, kFeedAmountCol), "2.");
        EXPECT_EQ(s.FeedTotalText, "3.");
    }
}

TEST(Feed, PositiveFeedCountsAndWaterFreeSums) {
    WorkbenchState s;
    testkit::ScriptedUiHost host;
    testkit::Select(s, {1, 3, 55, 56, 59});
    ASSERT_TRUE(SetnComp(s, host));
    s.Moles = {0, 1.0, 0.0, 5.0, 0.5, 0.2};
    s.Grams = {0, 16.0, 0.0, 90.0, 16.0, 11.7};
    UpdatePositiveFeed(s);
    EXPECT_EQ(s.nCompR, 4);
    EXPECT_EQ(s.nCompWR, 2);
    EXPECT_EQ(s.nCompAR, 3);
    EXPECT_TRUE(GetRVar(s, 1));
    EXPECT_FALSE(GetRVar(s, 2));
    EXPECT_FALSE(GetRVar(s, 31));
    EXPECT_EQ(WFFeedTM(s), 1.0);     // positions before water
    EXPECT_EQ(WFFeedTW(s), 16.0);
}

// Fault caught: a paste that renames components, writes where the user does not see the
// current cell, turns names into amounts, or takes part of what it cannot read.
TEST(FeedClipboard, CopyAndPaste) {
    WorkbenchState s;
    testkit::ScriptedUiHost host;
    testkit::Select(s, {1, 3, 55});   // methane, ethane, water
    ASSERT_TRUE(SetnComp(s, host));
    RebuildFeedGridRows(s);
    type_feed(s, "1", "2");
    s.FeedGrid.SetCurrent(1, 1);
    s.FeedGrid.SetSelectionEnd(2, 1);
    EXPECT_EQ(CopyFeedBlock(s), "1.\r\n2.\r\n");
    const std::string names[] = {s.FeedGrid.Text(1, 0), s.FeedGrid.Text(2, 0), s.FeedGrid.Text(3, 0)};

    struct Case {
        const char* name;
        int row, col;            // the current cell
        std::string clipboard;
        std::array<const char*, 3> amounts;
        const char* message;     // nullptr when the paste is taken
    };
    const Case cases[] = {
        {"one value on a name cell", 2, 0, "0.5", {"1.", "0.5", ""}, nullptr},
        {"a column from the current row, last line without an end", 2, 1, "0.5\r\n7", {"1.", "0.5", "7."}, nullptr},
        {"names and amounts in any order", 3, 0, "water\t0.1\r\nMethane\t0.9\r\n", {"0.9", "2.", "0.1"}, nullptr},
        {"names and amounts with LF ends and an empty cell", 1, 1, "Ethane\t0.25\t\nWater\t3\n",
         {"1.", "0.25", "3."}, nullptr},
        {"a decimal comma", 1, 1, "0.5\r\n1,5\r\n", {"1.", "2.", ""},
         "The amount of Ethane must be a number of 0 or more."},
        {"a name not listed", 1, 1, "Methane\t0.9\r\nPropane\t0.1\r\n", {"1.", "2.", ""},
         "Propane is not in the component list."},
        {"past the last row", 3, 1, "1\r\n2\r\n", {"1.", "2.", ""},
         "More amounts were pasted than there are components."},
        {"three columns", 1, 1, "Methane\t0.9\t5\r\n", {"1.", "2.", ""},
         "A pasted line holds more than a component name and its amount."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WorkbenchState t = s;
        testkit::ScriptedUiHost paster;
        t.FeedGrid.SetCurrent(c.row, c.col);
        EXPECT_EQ(PasteFeedBlock(t, paster, c.clipboard), c.message == nullptr);
        EXPECT_EQ(paster.messageTexts(), c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{});
        for (int row = 1; row <= 3; ++row) {
            EXPECT_EQ(t.FeedGrid.Text(row, kFeedAmountCol), c.amounts[static_cast<std::size_t>(row - 1)]) << row;
            EXPECT_EQ(t.FeedGrid.Text(row, kFeedNameCol), names[row - 1]);
        }
    }
    EXPECT_FALSE(PasteFeedBlock(s, host, ""));
}

}  // namespace
}  // namespace tavrel::workbench
