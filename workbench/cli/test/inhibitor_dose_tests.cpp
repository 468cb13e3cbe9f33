// The inhibitor requirement on the real libraries: the incipient temperature recomputed from
// scratch at the returned dose, the zero-dose and not-enough answers, and bad input.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli_inputs.h"
#include "headless.h"
#include "hydrate_curve_family.h"
#include "inhibitor_dose.h"
#include "runner.h"
#include "scripted_ui_host.h"

namespace {

using namespace tavrel::workbench;

struct Amount {
    const char* name;
    double amount;
};

const std::vector<Amount> kNaturalGas = {{"Methane", 0.85}, {"Ethane", 0.06}, {"Propane", 0.03},
                                         {"n-Butane", 0.01}, {"Carbon Dioxide", 0.02}, {"Nitrogen", 0.01}};

// 3.5 wt% NaCl in a mole of water.
constexpr double kBrineNaCl = 18.0153 * 3.5 / 96.5 / 58.443;

class InhibitorDoseTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(OpenHeadlessWorkbench(wb, TAVREL_BIN_DIR, error)) << error;
        wb.state.threadMode = ThreadMode::Single;
    }

    // The gas, a mole (or its grams) of water, brine when asked, and every inhibitor listed at 0.
    std::vector<FeedAmount> Feed(const std::vector<Amount>& gas, bool brine) {
        std::vector<FeedAmount> feed;
        auto add = [&](const char* name, double amount) {
            const auto id = tavrel::cli::ComponentId(wb.state, name);
            EXPECT_TRUE(id.has_value()) << name;
            if (id) feed.push_back({*id, amount});
        };
        const double grams = wb.state.FeedT == kGrams ? 18.0153 : 1.0;
        for (const Amount& a : gas) add(a.name, a.amount * grams);
        add("Water", grams);
        if (brine) add("NaCl", kBrineNaCl * (wb.state.FeedT == kGrams ? 58.443 : 1.0));
        for (const char* name : {"Methanol", "Ethanol", "MEG"}) add(name, 0.0);
        return feed;
    }

    InhibitorDose Dose(const std::vector<FeedAmount>& feed, double P, double Tmin, double margin,
                       std::array<double, 3> share) {
        EXPECT_TRUE(EnterFeed(wb.state, host, feed));
        InhibitorDoseInputs in;
        in.pressure = P;
        in.lowestT = Tmin;
        in.margin = margin;
        in.share = share;
        return InhibitorDoseCommand(wb.state, host, *wb.engine, in);
    }

    // The formation temperature of the feed with the dose added, computed afresh.
    double FormationT(std::vector<FeedAmount> feed, const InhibitorDose& d, double P) {
        for (FeedAmount& f : feed)
            if (f.id >= kFirstAlcoholId && f.id < kFirstAlcoholId + 3) f.amount += d.add[f.id - kFirstAlcoholId];
        WorkbenchState& s = wb.state;
        EXPECT_TRUE(EnterFeed(s, host, feed));
        s.panels.hydrate = HydratePanel{};
        for (auto& box : s.HydGuessBox) box.Clear();
        s.hydratePGivenT = false;
        ShowPressure(s, s.PBox[7], P);
        IncipientHydrateCommand(s, host, *wb.engine);
        EXPECT_TRUE(s.Status == 0 || s.Status == 1) << s.Status;
        return s.TSlot[7];
    }

    int Position(int id) const {
        for (int i = 1; i <= wb.state.nComp; ++i)
            if (wb.state.kC[i] == id) return i;
        return 0;
    }

    HeadlessWorkbench wb;
    testkit::ScriptedUiHost host;
};

struct DoseCase {
    const char* label;
    std::vector<Amount> gas;
    bool brine;
    bool grams;          // feed in grams: the amounts to add come in grams too
    double P, Tmin;
    std::array<double, 3> share;   // MeOH, EtOH, MEG by weight
};

// Fault caught: a dose that does not give the target it claims (wrong unit, wrong water,
// inhibitor lost between the search and the feed), a search that stops short of its tolerance.
TEST_F(InhibitorDoseTest, FormationTemperatureAtTheDoseIsTheTarget) {
    const std::vector<DoseCase> cases = {
        {"methane, methanol", {{"Methane", 1.0}}, false, false, 100.0, 285.0, {100, 0, 0}},
        {"methane in brine, MEG", {{"Methane", 1.0}}, true, false, 50.0, 280.0, {0, 0, 100}},
        {"natural gas, MEG", kNaturalGas, false, false, 200.0, 290.0, {0, 0, 100}},
        {"natural gas in brine, ethanol, grams", kNaturalGas, true, true, 150.0, 288.0, {0, 100, 0}},
        {"CO2, methanol and MEG", {{"Carbon Dioxide", 1.0}}, false, false, 50.0, 283.0, {60, 0, 40}},
        {"CO2 in brine, methanol", {{"Carbon Dioxide", 1.0}}, true, false, 50.0, 280.0, {100, 0, 0}},
        // Hydrate from ice without inhibitor: the formation temperature stays put until the
        // inhibitor keeps the water liquid.
        {"methane over ice, methanol", {{"Methane", 1.0}}, false, false, 20.0, 268.0, {100, 0, 0}},
    };
    for (const DoseCase& c : cases) {
        SCOPED_TRACE(c.label);
        wb.state.FeedT = c.grams ? kGrams : kMoles;
        const std::vector<FeedAmount> feed = Feed(c.gas, c.brine);
        const InhibitorDose d = Dose(feed, c.P, c.Tmin, 3.0, c.share);
        ASSERT_EQ(d.outcome, DoseOutcome::Dose) << d.message;
        EXPECT_TRUE(d.failures.empty());
        EXPECT_LE(d.evaluations, 10);
        EXPECT_GT(d.uninhibitedT, d.targetT);
        EXPECT_NEAR(d.dosedT, c.Tmin - 3.0, kDoseTolerance + 1e-9);
        EXPECT_NEAR(FormationT(feed, d, c.P), c.Tmin - 3.0, 0.05);
        // The injected inhibitor ends up in the phases of the flash (to the engine's tolerance),
        // nearly all of it in the water, on the same weight basis as the dose.
        ASSERT_TRUE(d.flashed);
        EXPECT_NEAR(d.toVapour + d.toLhc + d.toAqueous, d.total, 1e-4 * d.total);
        EXPECT_NEAR(d.aqueousWeightPercent, d.feedWeightPercent, 0.2 * d.feedWeightPercent);
    }
    EXPECT_NE(host.output.find("Inhibitor Requirement"), std::string::npos);

    // "Add to Feed" writes the same amounts into the feed grid, on top of what it held.
    wb.state.FeedT = kMoles;
    std::vector<FeedAmount> feed = Feed({{"Methane", 1.0}}, false);
    feed.back().amount = 0.01;   // MEG already there
    const InhibitorDose d = Dose(feed, 100.0, 285.0, 3.0, {70, 0, 30});
    ASSERT_TRUE(AddDoseToFeed(wb.state, d));
    const int methanol = Position(kFirstAlcoholId), glycol = Position(kFirstAlcoholId + 2);
    EXPECT_DOUBLE_EQ(*wb.state.FeedGrid.ShownValue(methanol, 1), d.add[0]);
    EXPECT_DOUBLE_EQ(*wb.state.FeedGrid.ShownValue(glycol, 1), 0.01 + d.add[2]);
    EXPECT_NEAR(FormationT(feed, d, 100.0), 282.0, 0.05);
}

// Fault caught: a dose where none is needed, or a number given beyond the model's range.
TEST_F(InhibitorDoseTest, NoneNeededAndNotEnoughAreSaidInWords) {
    const InhibitorDose none = Dose(Feed({{"Methane", 1.0}}, false), 50.0, 290.0, 3.0, {100, 0, 0});
    EXPECT_EQ(none.outcome, DoseOutcome::NoneNeeded);
    EXPECT_EQ(none.total, 0.0);
    EXPECT_NE(none.message.find("No inhibitor is needed"), std::string::npos) << none.message;
    EXPECT_EQ(none.evaluations, 1);

    const InhibitorDose methanol = Dose(Feed({{"Methane", 1.0}}, false), 200.0, 230.0, 0.0, {100, 0, 0});
    EXPECT_EQ(methanol.outcome, DoseOutcome::NotEnough);
    EXPECT_NE(methanol.message.find("70 wt% methanol"), std::string::npos) << methanol.message;
    EXPECT_EQ(methanol.total, 0.0);

    const InhibitorDose glycol = Dose(Feed(kNaturalGas, false), 200.0, 240.0, 3.0, {0, 0, 100});
    EXPECT_EQ(glycol.outcome, DoseOutcome::NotEnough);
    EXPECT_NE(glycol.message.find("60 wt% MEG"), std::string::npos) << glycol.message;
    EXPECT_NE(host.output.find(glycol.message), std::string::npos);
}

// Fault caught: a search run on a feed that cannot take the inhibitor, or without water.
TEST_F(InhibitorDoseTest, InputsWithoutWhatTheDoseNeedsGiveAMessage) {
    std::vector<FeedAmount> feed = Feed({{"Methane", 1.0}}, false);
    feed.pop_back();   // no MEG listed
    const InhibitorDose unlisted = Dose(feed, 100.0, 285.0, 3.0, {0, 0, 100});
    EXPECT_EQ(unlisted.outcome, DoseOutcome::Failed);
    EXPECT_EQ(unlisted.evaluations, 0);
    ASSERT_FALSE(host.messages.empty());
    EXPECT_EQ(host.messages.back().text, "List MEG among the feed components to dose it.");

    const InhibitorDose noComposition = Dose(Feed({{"Methane", 1.0}}, false), 100.0, 285.0, 3.0, {0, 0, 0});
    EXPECT_EQ(noComposition.evaluations, 0);
    EXPECT_EQ(host.messages.back().text, "You must select the composition of the alcohol additive.");

    const InhibitorDose dry = Dose({{tavrel::cli::ComponentId(wb.state, "Methane").value(), 1.0},
                                    {tavrel::cli::ComponentId(wb.state, "Methanol").value(), 0.0}},
                                   100.0, 285.0, 3.0, {100, 0, 0});
    EXPECT_EQ(dry.evaluations, 0);
    EXPECT_EQ(host.messages.back().text, kNoWater);
}

// Fault caught: a curve of the family computed at another concentration or pressure than it
// says, or the feed of one concentration left in the next.
TEST_F(InhibitorDoseTest, CurvesOfSeveralConcentrationsAgreeWithSinglePoints) {
    const std::vector<FeedAmount> feed = Feed(kNaturalGas, false);
    ASSERT_TRUE(EnterFeed(wb.state, host, feed));
    const CurveFamily family = HydrateCurveFamily(wb.state, host, *wb.engine, {100, 0, 0}, {20, 0}, 50.0, 150.0, 3);
    EXPECT_TRUE(family.failures.empty()) << family.failures.front();
    ASSERT_EQ(family.curves.size(), 2u);
    ASSERT_EQ(family.curves[1].x.size(), 3u);
    EXPECT_EQ(family.curves[0].name, "20 wt%");
    EXPECT_DOUBLE_EQ(family.curves[1].y[2], 150.0);
    InhibitorDose none;   // nothing added
    EXPECT_NEAR(family.curves[1].x[1], FormationT(feed, none, 100.0), 1e-6);
    // 20 wt% methanol in the water + methanol of 1 mol water: a quarter of the water's grams.
    InhibitorDose methanol;
    methanol.add[0] = wb.state.MW[Position(kWaterId)] / 4.0 / wb.state.MW[Position(kFirstAlcoholId)];
    EXPECT_NEAR(family.curves[0].x[1], FormationT(feed, methanol, 100.0), 1e-3);
    EXPECT_LT(family.curves[0].x[0], family.curves[1].x[0] - 5.0);
}

}  // namespace
