// The aqueous phase calculator: field-style water, alcohol/glycol and salt amounts into the
// feed grid, with the real Property data library's molecular weights and a scripted engine
// for the water-cut flash.

#include <gtest/gtest.h>

#include "aqueous_calculator.h"
#include "feed.h"
#include "runner_fixture.h"

namespace tavrel::workbench {
namespace {

using namespace testkit;

// Component identifiers in the same numbering that Feed, Select and kC use. Ethanol is the alcohol
// the dialog does not list (alcoholListed[1] is false), and MEG is a second listed alcohol for
// two-member mixtures.
constexpr int kEthanol = 57, kMEG = 58;

// Rows follow the component list's order, not the order given to Feed, so every helper finds a
// component's row by scanning kC[1..nComp] for its identifier.
class AqueousCalculator : public RunnerFixture {
public:
    // A refusal to open is recorded as a test failure without stopping the test. An empty dialog
    // is returned so the remaining steps still run.
    AqueousCalculatorDialog Open() {
        auto dialog = OpenAqueousCalculator(s, host);
        EXPECT_TRUE(dialog.has_value());
        return dialog.value_or(AqueousCalculatorDialog{});
    }
    // The fixture's scripted engine is passed in, so the water-cut cases can run their flash
    // through it.
    AqueousCalculatorResult Ok(AqueousCalculatorDialog& dialog) {
        return AqueousCalculatorOk(s, host, *engine, dialog);
    }
    // The shown numeric value is preferred. The text is parsed only when none is shown. An
    // unlisted identifier records a failure and gives 0 rather than throwing.
    double Amount(int id) const {
        for (int i = 1; i <= s.nComp; ++i) {
            if (s.kC[i] != id) continue;
            if (const auto v = s.FeedGrid.ShownValue(i, kFeedAmountCol)) return *v;
            return std::stod(s.FeedGrid.Text(i, kFeedAmountCol));
        }
        ADD_FAILURE() << "component " << id << " not listed";
        return 0.0;
    }
    // "?" matches no expected text, so a missing row still fails the expectation that uses it.
    std::string Text(int id) const {
        for (int i = 1; i <= s.nComp; ++i)
            if (s.kC[i] == id) return s.FeedGrid.Text(i, kFeedAmountCol);
        return "?";
    }
    // Expectations use the library's molecular weights from s.MW rather than fixed numbers. An
    // unlisted component gives 0.
    double MWOf(int id) const {
        for (int i = 1; i <= s.nComp; ++i)
            if (s.kC[i] == id) return s.MW[i];
        return 0.0;
    }
};

// Fault caught: a unit table entry with the wrong formula or the wrong basis (moles of the
// water-free feed, grams of it), or an amount written in the wrong feed unit.
TEST_F(AqueousCalculator, WaterRelativeToTheHydrocarbonFeed) {
    struct Case {
        const char* unit;
        const char* amount;
        int feedUnit;
        double expectedMoles;   // of water, for 2 mol methane (grams case: checked apart)
    };
    // 2 mol of methane at 16.043 g/mol is 32.086 g. Every case enters the same 2 mol, written in
    // its own feed unit.
    const double gramsOfMethane = 2.0 * 16.043;
    // Traced for mol% Feed + Water: water / (2 + water) = 0.5 gives 2 mol of water. The 20 mol%
    // case gives water = 2 × 20 / 80 = 0.5.
    const Case cases[] = {
        {"mol/mol of HC Feed", "1", kMoles, 2.0},
        {"mol% Feed + Water", "50", kMoles, 2.0},
        {"mol% Feed + Water", "20", kMoleFraction, 0.5},
        {"moles of water", "3", kMoles, 3.0},
        {"wt% Feed + Water", "50", kGrams, -1.0},   // grams of water = grams of methane
        {"mol/mol of HC Feed", "1", kLbs, 2.0},
    };
    // Each case starts from a fresh state, so the feed unit and dialog entries of the previous
    // case cannot carry over. The reset clears the data library entries and thread mode, so they
    // are set again.
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.unit << " " << c.amount << " unit " << c.feedUnit);
        s = WorkbenchState{};
        s.dravicel = dravicel.entries;
        s.threadMode = ThreadMode::Single;
        s.FeedT = c.feedUnit;
        // In pounds the amount is 32.086 / kPoundGrams, which is still 2 mol once the calculator
        // converts it back.
        const double methane = c.feedUnit == kGrams ? gramsOfMethane
                               : c.feedUnit == kLbs ? gramsOfMethane / kPoundGrams
                                                    : 2.0;
        // The water row is present at zero because the calculator refuses to open without water as
        // a component.
        Feed({{kMethane, methane}, {kWater, 0}});
        AqueousCalculatorDialog d = Open();
        d.entries.waterUnit = c.unit;
        d.entries.waterAmount = c.amount;
        // On failure, the messages the calculator showed are printed to explain the refusal.
        ASSERT_EQ(Ok(d), AqueousCalculatorResult::Applied) << ::testing::PrintToString(host.messageTexts());
        const double MWw = MWOf(kWater);
        // 50 wt% of feed plus water means the grams of water equal the 32.086 g of methane. For
        // pounds, 2 mol of water is written as 2 × MW / kPoundGrams.
        if (c.feedUnit == kGrams) {
            EXPECT_NEAR(Amount(kWater), gramsOfMethane, 1e-9);
        } else if (c.feedUnit == kLbs) {
            EXPECT_NEAR(Amount(kWater), c.expectedMoles * MWw / kPoundGrams, 1e-12);
        } else {
            EXPECT_NEAR(Amount(kWater), c.expectedMoles, 1e-12);
        }
        EXPECT_EQ(s.aqueousCalculator.waterUnit, c.unit) << "entries kept for the next opening";
    }
}

// Fault caught: the additive related to the wrong water quantity, mole and mass fractions
// swapped, or the grid written in grams where moles are shown.
TEST_F(AqueousCalculator, MethanolByWeightOfMixturePlusWater) {
    Feed({{kMethane, 1}, {kWater, 0}, {kMethanol, 0}});
    AqueousCalculatorDialog d = Open();
    EXPECT_EQ(d.entries.alcohol.unit, "weight% mixture + water");
    EXPECT_EQ(d.entries.alcohol.percent[0], "100") << "a lone alcohol is the whole additive";
    d.entries.waterAmount = "1";
    d.entries.alcohol.amount = "30";
    ASSERT_EQ(Ok(d), AqueousCalculatorResult::Applied);
    const double gw = MWOf(kWater);   // 1 mol of water
    const double grams = gw * 30.0 / 70.0;
    EXPECT_NEAR(grams, 7.7207, 2e-3);
    EXPECT_NEAR(Amount(kMethanol), grams / MWOf(kMethanol), 1e-12);

    // The reopened dialog keeps the last entries, so the same "1" of water now relates to 1 mol of
    // methane. The methanol must be written in grams, because the grid now shows grams.
    s.FeedT = kGrams;
    s.FeedGrid.Show(1, kFeedAmountCol, "16.043", 16.043);
    d = Open();
    ASSERT_EQ(Ok(d), AqueousCalculatorResult::Applied);
    EXPECT_NEAR(Amount(kMethanol), (16.043 / MWOf(kMethane)) * gw * 30.0 / 70.0, 1e-9);
}

// Fault caught: the mixture molecular weight or the basis conversion of a two-member
// additive, a member's share written to another row, or bbl/bbw against the wrong volume.
TEST_F(AqueousCalculator, AdditiveMixturesAndTheirUnits) {
    // Two alcohols and two salts are listed, so both composition groups have more than one member.
    Feed({{kMethane, 1}, {kWater, 0}, {kMethanol, 0}, {kMEG, 0}, {kNaCl, 0}, {kKCl, 0}});
    const double NaCl = MWOf(kNaCl), KCl = MWOf(kKCl);
    AqueousCalculatorDialog d = Open();
    EXPECT_TRUE(d.alcoholEnabled);
    EXPECT_TRUE(d.saltEnabled);
    EXPECT_FALSE(d.alcoholListed[1]) << "ethanol is not listed";
    d.entries.waterUnit = "moles of water";
    d.entries.waterAmount = "10";
    d.entries.alcohol.unit = "mol/mol water";
    d.entries.alcohol.amount = "0.2";
    d.entries.alcohol.basis = "mole%";
    // Mole% shares of 3 and 1 are rescaled to 75 and 25. The empty middle box belongs to the
    // unlisted ethanol.
    d.entries.alcohol.percent = {"3", "", "1"};   // 75 : 25 by moles
    d.entries.salt.unit = "g/g water";
    d.entries.salt.amount = "0.1";
    d.entries.salt.basis = "weight%";
    d.entries.salt.percent = {"1", "1", ""};     // NaCl and KCl, equal masses
    ASSERT_EQ(Ok(d), AqueousCalculatorResult::Applied) << ::testing::PrintToString(host.messageTexts());
    EXPECT_EQ(s.aqueousCalculator.alcohol.percent[0], "75");
    // 0.2 mol per mol of water × 10 mol of water = 2 mol of alcohol, split 1.5 mol methanol and
    // 0.5 mol MEG.
    EXPECT_NEAR(Amount(kMethanol), 2.0 * 0.75, 1e-12);
    EXPECT_NEAR(Amount(kMEG), 2.0 * 0.25, 1e-12);
    // 0.1 g per g of water × 10 mol × the water weight gives the salt grams. Equal masses put half
    // on each salt, and each half is divided by that salt's own weight.
    const double saltGrams = 0.1 * 10.0 * MWOf(kWater);
    EXPECT_NEAR(Amount(kNaCl), saltGrams / 2.0 / NaCl, 1e-12);
    EXPECT_NEAR(Amount(kKCl), saltGrams / 2.0 / KCl, 1e-12);

    // One barrel of methanol per barrel of water, by the methanol volume factor.
    d = Open();
    // The reopened dialog still holds 10 moles of water. The expected methanol is 10 times the
    // ratio of the two volume factors, and the first of them also serves as the water factor in
    // the water-cut test.
    d.entries.alcohol.unit = "bbl/bbw";
    d.entries.alcohol.amount = "1";
    // A "0" share leaves MEG at zero, and the zero salt amount on the next line empties the salt
    // rows.
    d.entries.alcohol.percent = {"100", "", "0"};
    d.entries.salt.amount = "0";
    ASSERT_EQ(Ok(d), AqueousCalculatorResult::Applied);
    EXPECT_NEAR(Amount(kMethanol), 10.0 * 0.0180335191167066 / 0.0532510857121462, 1e-12);
    EXPECT_EQ(Amount(kMEG), 0.0);
    EXPECT_EQ(Text(kNaCl), "0") << "a zero salt amount empties every salt row";
}

// Fault caught: the water cut taken from the wrong phase or volume, or a missing liquid
// not reported.
TEST_F(AqueousCalculator, WaterCutUsesTheLiquidHydrocarbonAtStandardConditions) {
    Feed({{kMethane, 1}, {kPropane, 3}, {kWater, 0}});
    EngineReply r;
    // Phase 1 is half the feed with V = 0.09, so it serves as the liquid hydrocarbon phase.
    r.fractions = {0.5, 0.5};
    r.V = {20.0, 0.09};
    Reply(r);
    AqueousCalculatorDialog d = Open();
    d.entries.waterUnit = "% Water Cut";
    d.entries.waterAmount = "20";
    ASSERT_EQ(Ok(d), AqueousCalculatorResult::Applied) << ::testing::PrintToString(host.messageTexts());
    // Exactly one flash is made, at the standard conditions the test name refers to.
    ASSERT_EQ(Calls().size(), 1u);
    EXPECT_DOUBLE_EQ(Calls()[0].T, 288.7056);
    EXPECT_DOUBLE_EQ(Calls()[0].P, 1.01325);
    // 0.09 × 0.5 × 4 = 0.18 litres of liquid. A 20% water cut gives water = 0.18 × 20 / 80, turned
    // into moles by the water factor.
    const double litres = 0.09 * 0.5 * 4.0;
    EXPECT_NEAR(Amount(kWater), litres * 20.0 / 80.0 / 0.0180335191167066, 1e-9);

    EngineReply gasOnly;
    gasOnly.fractions = {1.0, 0.0};
    gasOnly.V = {20.0, 0.0};
    Reply(gasOnly);
    s.FeedGrid.Show(3, kFeedAmountCol, "0", 0.0);
    d = Open();
    EXPECT_EQ(Ok(d), AqueousCalculatorResult::StayOpen);
    EXPECT_EQ(host.messages.back().text,
              "No liquid hydrocarbon phase exists for this calculation.Please select another option.");
    EXPECT_EQ(Text(kWater), "0");
}

// Fault caught: a stopping case that still writes some rows, a question not asked, a
// percentage of 100 or more turned into a negative or infinite amount.
TEST_F(AqueousCalculator, StoppingCasesLeaveTheFeedGridAlone) {
    struct Case {
        const char* name;
        std::function<void(AqueousCalculatorDialog&)> edit;
        std::deque<bool> answers;
        AqueousCalculatorResult result;
        const char* message;   // last message, or the question
    };
    // 100 weight% methanol leaves no room for water (30/70 becomes 100/0), and 150 mol% exceeds
    // the whole mixture. Both must stop with an error rather than give an infinite or negative
    // amount.
    const Case cases[] = {
        {"methanol at 100 weight%", [](auto& d) { d.entries.alcohol.amount = "100"; }, {},
         AqueousCalculatorResult::StayOpen, "Errors occurred during water phase calculation."},
        {"water at 150 mol%", [](auto& d) { d.entries.waterUnit = "mol% Feed + Water";
                                            d.entries.waterAmount = "150"; }, {},
         AqueousCalculatorResult::StayOpen, "Errors occurred during water phase calculation."},
        {"no alcohol composition", [](auto& d) { d.entries.alcohol.percent[0] = "0"; }, {},
         AqueousCalculatorResult::StayOpen, "You must select the composition of the alcohol additive."},
        {"a salt amount that is no number", [](auto& d) { d.entries.salt.amount = "lots"; }, {},
         AqueousCalculatorResult::StayOpen, "Total Salt amount must be a number."},
        {"no water, stay", [](auto& d) { d.entries.waterAmount = "0"; }, {false},
         AqueousCalculatorResult::StayOpen, "You have chosen not to include water in the calculation.\n\nIs this correct?"},
        {"no water, close", [](auto& d) { d.entries.waterAmount = "0"; }, {true},
         AqueousCalculatorResult::Closed, "You have chosen not to include water in the calculation.\n\nIs this correct?"},
    };
    // Distinct nonzero amounts make any row written by a stopping case visible.
    Feed({{kMethane, 1}, {kWater, 0.5}, {kMethanol, 0.25}, {kNaCl, 0.125}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh host per case keeps messages and unused scripted yes/no answers from leaking
        // into the next case.
        host = ScriptedUiHost{};
        host.yesNo = c.answers;
        AqueousCalculatorDialog d = Open();
        // A valid set of entries is set first, and each case then changes one thing.
        d.entries.waterAmount = "1";
        d.entries.alcohol.amount = "30";
        d.entries.salt.amount = "5";
        c.edit(d);
        EXPECT_EQ(Ok(d), c.result);
        // When an answer is scripted, the question asked is compared. Otherwise the last message,
        // or an empty string, is compared.
        const std::string shown = c.answers.empty() ? (host.messages.empty() ? "" : host.messages.back().text)
                                                    : host.questions.back().text;
        EXPECT_EQ(shown, c.message);
        EXPECT_EQ(Text(kWater), "0.5");
        EXPECT_EQ(Text(kMethanol), "0.25");
        EXPECT_EQ(Text(kNaCl), "0.125");
    }

    // With the only hydrocarbon at zero, the dialog closes with a message and still leaves the
    // water row untouched.
    s.FeedGrid.Show(1, kFeedAmountCol, "0", 0.0);   // no hydrocarbon left
    host = ScriptedUiHost{};
    AqueousCalculatorDialog d = Open();
    d.entries.waterAmount = "1";
    EXPECT_EQ(Ok(d), AqueousCalculatorResult::Closed);
    EXPECT_EQ(host.messages.back().text, "Hydrocarbon feed is zero.  Please enter the water-free composition.");
    EXPECT_EQ(Text(kWater), "0.5");
}

// Fault caught: the opening rules (defaults, the water-first unit, unlisted boxes kept,
// a lone member not forced to 100) or the leaving-box messages.
TEST_F(AqueousCalculator, OpeningRulesAndBoxChecks) {
    // Without water in the list, the dialog does not open at all.
    Feed({{kMethane, 1}});
    EXPECT_FALSE(OpenAqueousCalculator(s, host).has_value());
    EXPECT_EQ(host.messages.back().text, "You must select water as a component to calculate the amount.");

    host = ScriptedUiHost{};
    s = WorkbenchState{};
    s.dravicel = dravicel.entries;
    s.threadMode = ThreadMode::Single;
    Feed({{kWater, 1}, {kEthanol, 0}, {kKCl, 0}});
    // The saved shares include members that are no longer listed. Opening clears those boxes and
    // gives the lone listed member 100.
    s.aqueousCalculator.alcohol.percent = {"40", "60", "0"};
    s.aqueousCalculator.salt.percent = {"10", "", "90"};
    AqueousCalculatorDialog d = Open();
    EXPECT_EQ(d.entries.waterUnit, "moles of water") << "water is the first row";
    EXPECT_EQ(d.entries.salt.unit, "weight% salt + water");
    EXPECT_EQ(d.entries.alcohol.basis, "weight%");
    EXPECT_EQ(d.entries.waterAmount, "0");
    EXPECT_EQ(d.entries.alcohol.percent, (std::array<std::string, 3>{"", "100", ""}));
    EXPECT_EQ(d.entries.salt.percent, (std::array<std::string, 3>{"", "100", ""}));
    d.entries.waterAmount = "2";
    // Cancel stores the entries in the state, so the next opening shows water amount "2".
    AqueousCalculatorCancel(s, d);
    EXPECT_EQ(Open().entries.waterAmount, "2") << "Cancel keeps the entries";

    // The check returns true exactly when no message is shown. "after" is the box text left
    // behind: an empty water amount becomes "0", while an empty salt share stays empty.
    struct Check {
        std::function<bool(UiHost&, std::string&)> check;
        std::string text;
        std::string message;   // empty: passes
        std::string after;
    };
    const Check checks[] = {
        {CheckWaterAmount, "", "", "0"},
        {CheckWaterAmount, "x", "Water amount must be a number.", "x"},
        {CheckWaterAmount, "-1", "Water amount must be greater than than or equal to 0.", "-1"},
        {[](UiHost& h, std::string& t) { return CheckAdditiveAmount(h, Additive::Alcohol, t); }, "-2",
         "Total Alcohol amount must be greater than than or equal to 0.", "-2"},
        {[](UiHost& h, std::string& t) { return CheckAdditiveComposition(h, Additive::Alcohol, t); }, "a",
         "Alcohol amount must be a number.", "a"},
        {[](UiHost& h, std::string& t) { return CheckAdditiveComposition(h, Additive::Salt, t); }, "-3",
         "Salt amount must be greater than or equal to 0.", "-3"},
        {[](UiHost& h, std::string& t) { return CheckAdditiveComposition(h, Additive::Salt, t); }, "", "", ""},
    };
    for (const Check& c : checks) {
        SCOPED_TRACE(c.text);
        ScriptedUiHost h;
        std::string text = c.text;
        EXPECT_EQ(c.check(h, text), c.message.empty());
        EXPECT_EQ(h.messages.empty() ? "" : h.messages.back().text, c.message);
        EXPECT_EQ(text, c.after);
    }
}

// Fault caught: Normalize rescaling unlisted or empty boxes, or passing with nothing chosen.
TEST_F(AqueousCalculator, NormalizeRescalesTheListedMembers) {
    // The salt group has two listed members, in the first and third boxes.
    Feed({{kMethane, 1}, {kWater, 1}, {kNaCl, 0}, {kCaCl2, 0}});
    AqueousCalculatorDialog d = Open();
    // Shares 1 and 3 of a total of 4 become 25 and 75. The empty middle box is neither rescaled
    // nor filled.
    d.entries.salt.percent = {"1", "", "3"};
    ASSERT_TRUE(NormalizeAdditive(s, host, d, Additive::Salt));
    EXPECT_EQ(d.entries.salt.percent, (std::array<std::string, 3>{"25", "", "75"}));
    // A zero total cannot be rescaled, so Normalize fails and shows a message instead.
    d.entries.salt.percent = {"0", "", ""};
    EXPECT_FALSE(NormalizeAdditive(s, host, d, Additive::Salt));
    EXPECT_EQ(host.messages.back().text, "You must select the composition of the salt additive.");
}

}  // namespace
}  // namespace tavrel::workbench
