// The feed: the five units, normalising, the grid's edit rule and block copy/paste.

#include <gtest/gtest.h>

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
    EditFeedCell(s, 1, a);
    EditFeedCell(s, 2, b);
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

TEST(Feed, EditRule) {
    const std::pair<const char*, const char*> cases[] = {
        {"1.5", "1.5"},   {"2", "2."},  {"0.123456789", "0.1234568"}, {"abc", "0"},
        {"", "0"},        {"0.0", "0.0"}, {".", "."},                 {"0", "0"},
        {"1e-3", "1.0E-3"}};
    for (const auto& [typed, shown] : cases) {
        SCOPED_TRACE(typed);
        EXPECT_EQ(CommitFeedCell(typed), shown);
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

// Fault caught: the last line without CR LF pasted, values written past the last row or
// column, pasted text kept unformatted.
TEST(FeedClipboard, CopyAndPasteBlocks) {
    WorkbenchState s;
    testkit::ScriptedUiHost host;
    testkit::Select(s, {1, 3, 5});
    ASSERT_TRUE(SetnComp(s, host));
    RebuildFeedGridRows(s);
    type_feed(s, "1", "2");
    s.FeedGrid.SetCurrent(1, 1);
    s.FeedGrid.SetSelectionEnd(2, 1);
    EXPECT_EQ(CopyFeedBlock(s), "1.\r\n2.\r\n");

    s.FeedGrid.SetCurrent(2, 1);
    const auto first = PasteFeedBlock(s, "0.5\t9\r\nwater\r\n7\r\n8");
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(*first, "0.5");
    EXPECT_EQ(s.FeedGrid.Text(1, 1), "1.");
    EXPECT_EQ(s.FeedGrid.Text(2, 1), "0.5");
    EXPECT_EQ(s.FeedGrid.Text(3, 1), "0");       // not a number
    EXPECT_EQ(s.FeedGrid.Rows(), 4);             // "7" would go past the last row
    EXPECT_EQ(s.FeedTotalText, "1.5");

    s.FeedGrid.SetCurrent(1, 1);
    PasteFeedBlock(s, "42 moles");
    EXPECT_EQ(s.FeedGrid.Text(1, 1), "42 moles");   // a single value goes in unchanged
    EXPECT_FALSE(PasteFeedBlock(s, "").has_value());
}

}  // namespace
}  // namespace tavrel::workbench
