// The four property tables: refresh from the library, formats, buttons, cell checks and
// the interaction matrix handed to the engine.

#include <gtest/gtest.h>

#include "components.h"
#include "feed.h"
#include "number_text.h"
#include "property_tables.h"
#include "scripted_ui_host.h"
#include "test_fixtures.h"
#include "units.h"

namespace tavrel::workbench {
namespace {

using testkit::FakeBIP;
using testkit::ScriptedUiHost;

// Methane, two fractions and water: positions 1 (id 1), 2 (31), 3 (32), 4 (55).
class PropertyTables : public ::testing::Test {
protected:
    void SetUp() override {
        s.dravicel = testkit::FakeDravicel();
        testkit::Select(s, {1, 55}, 2);
        ASSERT_TRUE(ApplyComponentSelection(s, host, {}));
    }
    void switch_units(int list, const char* text) {
        s.UnitChoice[static_cast<size_t>(list)] = text;
        SetUnits(s);
        ASSERT_TRUE(ChangeUnits(s, host));
    }
    WorkbenchState s;
    ScriptedUiHost host;
};

// Row 0 holds headers with unit labels and rows 1 to 4 follow the positions. Each column has its
// own display format: Tc with three decimals, Vc in four-digit scientific form, omega with five
// decimals.
TEST_F(PropertyTables, RefreshShowsLibraryValuesInDisplayPrecision) {
    const GridModel& g = s.PropGrid;
    ASSERT_EQ(g.Rows(), 5);
    EXPECT_EQ(g.Text(0, kPropTc), "Tc (K)");
    EXPECT_EQ(g.Text(0, kPropPc), "Pc (bar)");
    EXPECT_EQ(g.Text(0, kPropVc), "Vc (L/mol)");
    EXPECT_EQ(g.Text(0, kPropOmega), "acentric factor");
    EXPECT_EQ(g.Text(1, kPropName), PaddedName("Methane"));
    EXPECT_EQ(g.Text(1, kPropTc), "190.560");
    EXPECT_EQ(g.Text(1, kPropPc), "45.991");
    EXPECT_EQ(g.Text(1, kPropVc), "9.8650E-2");
    EXPECT_EQ(g.Text(1, kPropOmega), "0.01150");
    EXPECT_EQ(g.Text(1, kPropMW), "16.043");
    EXPECT_EQ(g.Text(2, kPropTc), "512.850");   // fraction 1 is C6 (Tb 341.9 K) in the fake
    EXPECT_EQ(g.Text(2, kPropMW), "86.031");

    // What the table shows is what the engine gets.
    EXPECT_EQ(g.Text(4, kPropPc), "220.48");
    // Water's Pc cell reads "220.48" and s.Pc[4] holds the same 220.48, so the shown text and the
    // engine value agree.
    EXPECT_DOUBLE_EQ(s.Pc[4], 220.48);
    EXPECT_DOUBLE_EQ(s.MW[4], 18.015);

    // The fraction table has a header row plus one row per fraction, here two.
    const GridModel& pf = s.PFGrid;
    ASSERT_EQ(pf.Rows(), 3);
    EXPECT_EQ(pf.Text(0, kPFTb), "Tb (K)");
    EXPECT_EQ(pf.Text(1, kPFName), PaddedName("PF #1"));
    EXPECT_EQ(pf.Text(1, kPFMW), "86.031");
    EXPECT_EQ(pf.Text(1, kPFSG), "0.70439");
    EXPECT_EQ(pf.Text(1, kPFTb), "341.9");
    EXPECT_EQ(pf.Text(2, kPFDefined), "C7");
    // Position 3 is the second fraction, whose defined row is C7.
    EXPECT_DOUBLE_EQ(s.Tb[3], 365.1);

    EXPECT_EQ(s.BIPGrid.Text(1, 2), "0.032");   // methane with fraction 1
    // The methane diagonal shows "0".
    EXPECT_EQ(s.BIPGrid.Text(2, 2), "0");
    // A plain refresh from the library sets neither changed flag.
    EXPECT_FALSE(s.componentChanged);
    EXPECT_FALSE(s.pfChanged);
}

// Open returns a copy of the grid for Cancel to put back. Ok reads the grid text into the state
// arrays. Reset reloads the library values into both the property grid and the BIP grid.
TEST_F(PropertyTables, CancelRestoresOkKeepsAndResetBringsBackTheLibrary) {
    GridModel remembered = OpenComponentPropertyTable(s);
    s.PropGrid.SetText(1, kPropTc, CommitPropertyCell(PropertyTable::Component, kPropTc, "200"));
    EXPECT_EQ(s.PropGrid.Text(1, kPropTc), "200.000");
    CancelComponentPropertyTable(s, remembered);
    EXPECT_EQ(s.PropGrid.Text(1, kPropTc), "190.560");
    // SetTPO reads the grid into the state, so after Cancel Tc is back at the library value.
    SetTPO(s);
    EXPECT_DOUBLE_EQ(s.Tc[1], 190.56);

    remembered = OpenComponentPropertyTable(s);
    // These cells are set without CommitPropertyCell, so "50." is read as 50 although it is not in
    // display format.
    s.PropGrid.SetText(1, kPropTc, "200.000");
    s.PropGrid.SetText(1, kPropPc, "50.");
    s.BIPGrid.SetText(1, 2, "0.5");
    OkComponentPropertyTable(s);
    EXPECT_DOUBLE_EQ(s.Tc[1], 200.0);
    EXPECT_DOUBLE_EQ(s.Pc[1], 50.0);

    ResetComponentPropertyTable(s);
    EXPECT_EQ(s.PropGrid.Text(1, kPropTc), "190.560");
    EXPECT_DOUBLE_EQ(s.Tc[1], 190.56);
    EXPECT_DOUBLE_EQ(s.Pc[1], 45.991);
    EXPECT_EQ(s.BIPGrid.Text(1, 2), "0.032");
}

// Selecting ids 1, 3 and 55 with two fractions gives five components and so six BIP rows. The
// earlier edit at (1,4) is gone, and water has moved to column 5.
TEST_F(PropertyTables, ChangingTheSelectionDiscardsBipEdits) {
    s.BIPGrid.SetText(1, 4, "0.9");
    testkit::Select(s, {1, 3, 55}, 2);
    ASSERT_TRUE(ApplyComponentSelection(s, host, {}));
    EXPECT_EQ(s.BIPGrid.Rows(), 6);
    EXPECT_EQ(s.BIPGrid.Text(1, 5), "0.056");   // methane with water again
}

TEST_F(PropertyTables, CellsWithTextGiveTheirMessages) {
    struct Case {
        PropertyTable table;
        int col;
        const char* message;
    };
    const Case cases[] = {
        {PropertyTable::Component, kPropTc, "Critical temperature must be a number."},
        {PropertyTable::Component, kPropPc, "Critical pressure must be a number."},
        {PropertyTable::Component, kPropVc, "Critical volume must be a number."},
        {PropertyTable::Component, kPropOmega, "Acentric factor must be a number."},
        {PropertyTable::Component, kPropMW, "Molecular weight must be a number."},
        {PropertyTable::PetroleumFraction, kPFMW, "Molecular weight must be a number."},
        {PropertyTable::PetroleumFraction, kPFSG, "Specific gravity must be a number."},
        {PropertyTable::PetroleumFraction, kPFTb, "Normal boiling temperature must be a number."},
    };
    // Each case gets a fresh host, so the message list holds only that case's single rejection. A
    // plain number and an empty cell are both accepted without a message.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        ScriptedUiHost h;
        EXPECT_FALSE(CheckPropertyCell(h, c.table, c.col, "12 bar"));
        EXPECT_TRUE(CheckPropertyCell(h, c.table, c.col, "12"));
        EXPECT_TRUE(CheckPropertyCell(h, c.table, c.col, ""));
        EXPECT_EQ(h.messageTexts(), std::vector<std::string>{c.message});
    }
}

// "hot" is committed as "0", while "0.0" and "." are kept as typed.
TEST_F(PropertyTables, EditRuleFormatsByColumn) {
    const std::tuple<PropertyTable, int, const char*, const char*> cases[] = {
        {PropertyTable::Component, kPropTc, "273.15", "273.150"},
        {PropertyTable::Component, kPropPc, "0.0123456", "1.2346E-2"},
        {PropertyTable::Component, kPropOmega, "0.2", "0.20000"},
        {PropertyTable::Component, kPropMW, "16.0426", "16.043"},
        {PropertyTable::PetroleumFraction, kPFSG, "0.8", "0.80000"},
        {PropertyTable::BIP, 1, "0.12345678", "0.12346"},
        {PropertyTable::Component, kPropTc, "hot", "0"},
        {PropertyTable::Component, kPropTc, "0.0", "0.0"},
        {PropertyTable::Component, kPropTc, ".", "."},
    };
    for (const auto& [table, col, typed, shown] : cases) {
        SCOPED_TRACE(typed);
        EXPECT_EQ(CommitPropertyCell(table, col, typed), shown);
    }
}

TEST_F(PropertyTables, DefinedRowFillsAFractionInTheUsersUnits) {
    // List 0 is the temperature list. 365.1 K becomes 365.1 × 1.8 − 459.67 = 197.51 F.
    switch_units(0, "Fahrenheit");
    EXPECT_EQ(s.PFGrid.Text(2, kPFTb), "197.510");   // C7, 365.1 K
    EXPECT_EQ(s.PFGrid.Text(0, kPFTb), "Tb (F)");
    OpenPFTable(s);
    // C10 fills Tb, SG and MW. Its Tb of 330.53 F is (330.53 + 459.67) / 1.8 = 439 K.
    ChoosePFDefinedRow(s, 1, "C10");
    EXPECT_EQ(s.PFGrid.Text(1, kPFTb), "330.530");
    EXPECT_EQ(s.PFGrid.Text(1, kPFSG), "0.81699");
    EXPECT_EQ(s.PFGrid.Text(1, kPFMW), "134.000");
    EXPECT_EQ(s.PFGrid.Text(1, kPFDefined), "C10");
    // Choosing "User" changes only the label and keeps the filled values.
    ChoosePFDefinedRow(s, 1, "User");
    EXPECT_EQ(s.PFGrid.Text(1, kPFDefined), "User");
    EXPECT_EQ(s.PFGrid.Text(1, kPFMW), "134.000");
    EXPECT_EQ(PFDefinedChoices().size(), 26u);
}

// ApplyPFTable fills the column that is not in the known pair. It returns false, with a message,
// when that column cannot be computed or a known cell is empty.
TEST_F(PropertyTables, ApplyComputesTheOpenColumnOrStopsWithAMessage) {
    OpenPFTable(s);
    ChoosePFDefinedRow(s, 1, "C7");
    // With the pair the fixture starts with, the emptied MW cell is recomputed from C7's Tb and
    // SG.
    s.PFGrid.SetText(1, kPFMW, "");
    ASSERT_TRUE(ApplyPFTable(s, host));
    EXPECT_EQ(s.PFGrid.Text(1, kPFMW), "96.000");

    s.pfKnown = PFKnownPair::BoilingPointAndMW;
    ASSERT_TRUE(ApplyPFTable(s, host));
    EXPECT_EQ(s.PFGrid.Text(1, kPFSG), "0.75990");
    EXPECT_EQ(PFComputedColumn(s.pfKnown), kPFSG);

    // The SG and MW pair gives the math-error message. The empty Tb under the Tb and SG pair gives
    // the open-properties message, in that order.
    s.pfKnown = PFKnownPair::SGAndMW;
    EXPECT_FALSE(ApplyPFTable(s, host));
    s.pfKnown = PFKnownPair::BoilingPointAndSG;
    s.PFGrid.SetText(2, kPFTb, "");
    EXPECT_FALSE(ApplyPFTable(s, host));
    EXPECT_EQ(host.messageTexts(),
              (std::vector<std::string>{"Math Error (cannot determine boiling temperature)",
                                        "You must enter values for the open properties!"}));
}

// Cancel puts back the grid taken at open. Ok sets componentChanged and stores Tb in kelvin: C10's
// 439 K at position 2.
TEST_F(PropertyTables, OkSendsTheFractionsOnAndCancelRestores) {
    GridModel remembered = OpenPFTable(s);
    ChoosePFDefinedRow(s, 1, "C10");
    CancelPFTable(s, remembered);
    EXPECT_EQ(s.PFGrid.Text(1, kPFTb), "341.9");

    OpenPFTable(s);
    ChoosePFDefinedRow(s, 1, "C10");
    ASSERT_TRUE(OkPFTable(s, host));
    EXPECT_TRUE(s.componentChanged);
    EXPECT_DOUBLE_EQ(s.Tb[2], 439.0);
    // The property table's MW cell shows PlainNumber of the stored MW, not the fixed three-decimal
    // form.
    EXPECT_EQ(s.PropGrid.Text(2, kPropMW), PlainNumber(s.MW[2]));
    FillPropertyMenu(s);
    EXPECT_EQ(s.PropGrid.Text(2, kPropTc), "658.500");   // 1.5 * 439 K from the fake library
    EXPECT_EQ(s.PFGrid.Text(1, kPFDefined), "C10");      // no return to the default rows
}

// The names table has "Previous Name" in column 0 and the new name in column 1. Applying it cuts
// the new name to 28 characters and stores it under the fraction's id, 31. The same text then
// appears in the names table, the feed grid, the fraction grid and the BIP header row.
TEST_F(PropertyTables, NamesAreCutToTwentyEightCharactersAndShownEverywhere) {
    GridModel names = OpenPFNamesTable(s);
    EXPECT_EQ(names.Text(0, 0), "Previous Name");
    names.SetText(1, 1, "A very long petroleum fraction name");
    ApplyPFNames(s, names);
    const std::string cut = "A very long petroleum fracti";
    EXPECT_EQ(s.CompName[31], cut);
    EXPECT_EQ(names.Text(1, 0), cut);
    EXPECT_EQ(s.FeedGrid.Text(2, 0), cut);
    EXPECT_EQ(s.PFGrid.Text(1, kPFName), cut);
    EXPECT_EQ(s.BIPGrid.Text(0, 2), cut);
    EXPECT_EQ(s.CompName[32], PaddedName("PF #2"));   // an empty new name keeps the old one
}

TEST_F(PropertyTables, FractionDialogsNeedFractions) {
    EXPECT_TRUE(CheckFractionsPresent(s, host));
    // A default-constructed state has no fractions, so the check fails and gives one message.
    WorkbenchState none;
    EXPECT_FALSE(CheckFractionsPresent(none, host));
    EXPECT_EQ(host.messageTexts(), std::vector<std::string>{"No petroleum fractions are present."});
}

TEST_F(PropertyTables, PasteOnTheGridStartsAtTheFirstCellAndKeepsTheText) {
    // The current cell is (3,4), but with the flag true the paste starts at data cell (1,1). The
    // pasted text is kept unformatted, and the first pasted value is returned.
    s.PropGrid.SetCurrent(3, 4);
    const auto first = PasteTableBlock(s.PropGrid, "191.5\t46.1234567\r\n", true);
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(*first, "191.5");
    EXPECT_EQ(s.PropGrid.Text(1, kPropTc), "191.5");
    EXPECT_EQ(s.PropGrid.Text(1, kPropPc), "46.1234567");
    s.PropGrid.SetCurrent(1, 1);
    s.PropGrid.SetSelectionEnd(2, 2);
    // The copied block (1,1) to (2,2) joins cells with tabs and rows with CRLF. Row 2 still has
    // the library's formatted text.
    EXPECT_EQ(CopyTableBlock(s.PropGrid), "191.5\t46.1234567\r\n512.850\t14.088\r\n");
}

// Fault caught: counting a component as present when its feed cell is any text but "0",
// which shifts the matrix against the component list for a feed typed as "0.0".
TEST_F(PropertyTables, GetBipsUsesTheComponentsWithPositiveFeed) {
    // The feed "0.0" at position 2 counts as zero, so the three components with positive feed are
    // positions 1, 3 and 4. They become engine indices 1, 2 and 3.
    EditFeedCell(s, host, 1, "1");
    EditFeedCell(s, host, 2, "0.0");
    EditFeedCell(s, host, 3, "2");
    EditFeedCell(s, host, 4, "3");
    SetFeed(s);
    UpdatePositiveFeed(s);
    ASSERT_EQ(s.nCompR, 3);
    // Grid row 3 is fraction 2 and column 4 is water, so this empties the entry for engine pair
    // (2,3).
    s.BIPGrid.SetText(3, 4, "");

    std::array<double, kMaxComp * kMaxComp> out{};
    // Filling with -1 shows that GetBIPs writes every entry: the diagonal and entries beyond the
    // three components come back as zero.
    out.fill(-1.0);
    GetBIPs(s, out);
    auto at = [&](int k, int l) { return out[static_cast<size_t>(EngineArrays::Index(k, l))]; };
    EXPECT_DOUBLE_EQ(at(1, 2), FakeBIP(1, 32));   // methane with fraction 2, not fraction 1
    EXPECT_DOUBLE_EQ(at(2, 1), FakeBIP(32, 1));
    EXPECT_DOUBLE_EQ(at(1, 3), FakeBIP(1, 55));
    EXPECT_EQ(at(2, 3), 0.0);                     // empty cell
    EXPECT_EQ(at(1, 1), 0.0);
    EXPECT_EQ(at(4, 1), 0.0);
    EXPECT_EQ(at(1, 4), 0.0);
    EXPECT_EQ(at(30, 30), 0.0);
}

TEST_F(PropertyTables, GetBipsRebuildsAStaleGrid) {
    s.BIPGrid.Clear();
    // RVar marks positions 1 and 4 as used, so engine index 2 is water. GetBIPs rebuilds the
    // cleared grid before reading it.
    s.RVar[1] = s.RVar[4] = true;
    std::array<double, kMaxComp * kMaxComp> out{};
    GetBIPs(s, out);
    EXPECT_EQ(s.BIPGrid.Rows(), 5);
    EXPECT_DOUBLE_EQ(out[EngineArrays::Index(2, 1)], FakeBIP(55, 1));
}

}  // namespace
}  // namespace tavrel::workbench

namespace tavrel::workbench {
namespace {

TEST(GridModel, ArrowKeysStayInsideTheDataCells) {
    GridModel grid(3, 4);   // data rows 1-2, data columns 1-3
    grid.SetCurrent(1, 1);
    // Moves are clamped to data cells. Up-left from (1,1) stays put, and repeated down-right moves
    // stop at row 2, column 3. RowSel follows the current row.
    grid.MoveCurrent(-1, -1);
    EXPECT_EQ(grid.Row(), 1);
    EXPECT_EQ(grid.Col(), 1);
    grid.MoveCurrent(1, 1);
    grid.MoveCurrent(1, 1);
    grid.MoveCurrent(0, 1);
    EXPECT_EQ(grid.Row(), 2);
    EXPECT_EQ(grid.Col(), 3);
    EXPECT_EQ(grid.RowSel(), 2);
}

}  // namespace
}  // namespace tavrel::workbench
