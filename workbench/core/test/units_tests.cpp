// Units: factors against physical identities, the worked displays, round trips and the
// refusal of zero factors.

#include <gtest/gtest.h>

#include "components.h"
#include "format_sig.h"
#include "property_tables.h"
#include "scripted_ui_host.h"
#include "test_fixtures.h"
#include "units.h"

namespace tavrel::workbench {
namespace {

using testkit::FakeDravicel;
using testkit::ScriptedUiHost;

// Sets only the dialog text; nothing takes effect until ApplyUnits or SetUnits runs.
void choose(WorkbenchState& s, int list, const char* text) {
    s.UnitChoice[static_cast<size_t>(list)] = text;
}

// Runs the real command order: SetUnits reads every box with the old factors, then ChangeUnits
// redisplays with the new ones. ASSERT_TRUE stops the calling test at the first refused switch.
void switch_units(WorkbenchState& s, UiHost& host, int list, std::string_view text) {
    s.UnitChoice[static_cast<size_t>(list)] = std::string(text);
    SetUnits(s);
    ASSERT_TRUE(ChangeUnits(s, host));
}

// Fault caught: a wrong factor, offset or basis in the table.
TEST(Units, FactorsAgreeWithPhysicalIdentities) {
    struct Case {
        int list;
        const char* unit;
        double user;
        // Each case pairs a user value with its known internal value, so the test checks a table
        // factor against a physical identity rather than against itself.
        double internal;   // what `user` means in K, bar or L/mol
        double MW;
    };
    // The per-mass volume cases need MW, because VolumeFromUser returns 0 without a positive one.
    // The molar cases pass 0 and ignore it.
    const Case cases[] = {
        {0, "Fahrenheit", 32.0, 273.15, 0},
        {0, "Celsius", 0.0, 273.15, 0},
        {0, "Rankine", 491.67, 273.15, 0},
        {1, "atm", 1.0, 1.01325, 0},
        {1, "psia", 14.696, 1.01325, 0},
        {1, "mm Hg", 760.0, 1.01325, 0},
        {1, "kPa", 101.325, 1.01325, 0},
        {1, "MPa", 0.101325, 1.01325, 0},
        {2, "cm3/mol", 98.6, 0.0986, 0},
        {2, "m3/mol", 0.0000986, 0.0986, 0},
        {2, "cm3/g", 1.0, 18.0153 / 1000.0, 18.0153},        // 1 cm3 of a gram of water
        {2, "m3/g", 1e-6, 18.0153 / 1000.0, 18.0153},
        {2, "ft3/lb", 1.0, 28.3168 / 453.593 * 16.043, 16.043},
        {2, "gal/lb", 1.0, 3.78541 / 453.593 * 16.043, 16.043},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.unit);
        WorkbenchState s;
        choose(s, c.list, c.unit);
        ApplyUnits(s);
        const double back = c.list == 0   ? TemperatureFromUser(s, c.user)
                            : c.list == 1 ? PressureFromUser(s, c.user)
                                          : VolumeFromUser(s, c.user, c.MW);
        // A relative tolerance of 2e-5 absorbs the rounded constants in both the cases and the
        // factor tables.
        EXPECT_NEAR(back, c.internal, 2e-5 * c.internal);
    }
}

// Fault caught: a density basis applied the wrong way round (per gram against per kilogram).
TEST(Units, DensityOfLiquidWaterInEveryUnit) {
    // 18.0153 g/mol occupying 18.0153 cm3 gives exactly 1 g/cm3. Each entry is that density
    // expressed in the named unit.
    const double V = 18.0153 / 1000.0;   // L/mol of water at 1 g/cm3
    const std::pair<const char*, double> cases[] = {
        {"g/cm3", 1.0}, {"kg/m3", 1000.0}, {"ton/m3", 1.0}, {"lb/ft3", 62.428},
        {"lb/US gal", 8.3454}, {"mol/L", 1000.0 / 18.0153}};
    for (const auto& [unit, expected] : cases) {
        SCOPED_TRACE(unit);
        WorkbenchState s;
        choose(s, 3, unit);
        ApplyUnits(s);
        EXPECT_NEAR(DensityToUser(s, V, 18.0153), expected, 1e-4 * expected);
    }
}

TEST(Units, WorkedDisplays) {
    WorkbenchState s;
    choose(s, 2, "cm3/g");
    choose(s, 3, "kg/m3");
    ApplyUnits(s);
    // 0.0986 L/mol divided by 16.043 g/mol is 0.006146 L/g, and times 1000 that is 6.1460 cm3/g.
    EXPECT_EQ(FormatSig(2, VolumeToUser(s, 0.0986, 16.043)), "6.1460");
    // For kg/m3: 16.043 / 22.4 = 0.7162 g/L, divided by 1000 grams per kilogram and multiplied by
    // the factor 1000, giving 7.162E-1.
    EXPECT_EQ(FormatSig(3, DensityToUser(s, 22.4, 16.043)), "7.162E-1");
    choose(s, 3, "mol/L");
    ApplyUnits(s);
    // The molar basis ignores MW: 1 / 22.4 = 0.04464 mol/L.
    EXPECT_EQ(FormatSig(3, DensityToUser(s, 22.4, 16.043)), "4.464E-2");
}

TEST(Units, FahrenheitRedisplaysEveryGivenTemperatureAndLeavesEmptyBoxesEmpty) {
    WorkbenchState s;
    ScriptedUiHost host;
    s.TBox[0].text = "273.15";
    s.TBox[7].text = "273.15";
    s.PBox[0].text = "1";
    // 273.15 K shows as 273.15 * 1.8 - 459.67 = 32.000 F. TBox[0] is re-read after the switch to
    // psia; the test expects its displayed text to be unchanged.
    switch_units(s, host, 0, "Fahrenheit");
    switch_units(s, host, 1, "psia");
    EXPECT_EQ(s.TBox[0].text, "32.000");
    EXPECT_EQ(s.TBox[7].text, "32.000");
    // An empty box reads as 0, and show_temperature skips zero slots, so the box stays empty
    // instead of showing -459.67 F.
    EXPECT_EQ(s.TBox[1].text, "");
    EXPECT_EQ(s.PBox[0].text, "14.504");
    EXPECT_EQ(s.TSlot[1], 0.0);
    EXPECT_EQ(Captions(s).tcHeader, "Tc (F)");
    EXPECT_EQ(Captions(s).pcHeader, "Pc (psia)");
    EXPECT_TRUE(host.messages.empty());
}

TEST(Units, AnEditAfterADisplayIsReadInTheCurrentUnit) {
    WorkbenchState s;
    ScriptedUiHost host;
    s.TBox[0].text = "273.15";
    switch_units(s, host, 0, "Fahrenheit");
    // Replacing the shown text makes the box parse as a new number in the current unit: (50 +
    // 459.67) / 1.8 = 283.15 K. Unparseable text gives 0.
    s.TBox[0].text = "50";
    s.TBox[2].text = "warm";
    SetTPO(s);
    EXPECT_DOUBLE_EQ(s.TSlot[0], (50.0 + 459.67) / 1.8);
    EXPECT_EQ(s.TSlot[2], 0.0);
}

TEST(Units, HydrateGuessBoxesFollowTheMode) {
    WorkbenchState s;
    // Guess box k feeds slot 8 + k, so box 1 goes to slot 9 of PSlot or TSlot according to
    // hydratePGivenT.
    s.HydGuessBox[1].text = "50";
    s.hydratePGivenT = true;
    SetTPO(s);
    EXPECT_EQ(s.PSlot[9], 50.0);
    EXPECT_EQ(s.TSlot[9], 0.0);
    s.hydratePGivenT = false;
    s.HydGuessBox[1].text = "280";
    SetTPO(s);
    EXPECT_EQ(s.TSlot[9], 280.0);
}

// Fault caught: re-reading rounded display text on every unit change, which moves the stored
// values a little each time (10 bar shown as 145.04 psia reads back as 10.00012 bar).
TEST(Units, SwitchingTwiceLeavesEveryStoredValueUnchanged) {
    // The base state has components loaded and property rows filled, so the property cells (Vc) go
    // through the same redisplay as the boxes.
    WorkbenchState base;
    ScriptedUiHost host;
    base.dravicel = FakeDravicel();
    testkit::Select(base, {1, 5, 55});
    ASSERT_TRUE(SetnComp(base, host));
    base.componentChanged = base.pfChanged = true;
    FillPropertyMenu(base);
    base.TBox[0].text = "273.16";
    base.PBox[0].text = "10";
    // Values with several decimals make any drift through rounded display text show up as
    // inequality.
    base.TBox[4].text = "250.123";
    base.PBox[5].text = "123.456";
    SetTPO(base);

    // Covers lists 0..2 (temperature, pressure, volume) with every ordered pair of entries,
    // including a switch to the same unit.
    for (int list = 0; list < 3; ++list) {
        for (int from = 0; from < UnitListSize(list); ++from) {
            for (int to = 0; to < UnitListSize(list); ++to) {
                SCOPED_TRACE(::testing::Message() << UnitListEntry(list, from) << " -> "
                                                << UnitListEntry(list, to) << " -> back");
                WorkbenchState s = base;
                switch_units(s, host, list, UnitListEntry(list, from));
                // The snapshot is taken after the first switch, so only the round trip to and back
                // is compared. Exact equality is required, not a tolerance.
                const WorkbenchState before = s;
                switch_units(s, host, list, UnitListEntry(list, to));
                switch_units(s, host, list, UnitListEntry(list, from));
                EXPECT_EQ(s.TSlot, before.TSlot);
                EXPECT_EQ(s.PSlot, before.PSlot);
                EXPECT_EQ(s.Tc, before.Tc);
                EXPECT_EQ(s.Pc, before.Pc);
                EXPECT_EQ(s.Vc, before.Vc);
                EXPECT_EQ(s.MW, before.MW);
                EXPECT_EQ(s.TBox[0].text, before.TBox[0].text);
                EXPECT_EQ(s.PropGrid.Text(1, kPropVc), before.PropGrid.Text(1, kPropVc));
            }
        }
    }
}

TEST(Units, UnknownTextsKeepTheirFactorExceptEntropy) {
    WorkbenchState s;
    choose(s, 1, "psia");
    choose(s, 5, "kJ/mol-K");
    ApplyUnits(s);
    // Neither "furlongs" is in a factor table. Pressure keeps the psia factor from the first
    // ApplyUnits, entropy drops to 1, and the label copies the text as given.
    choose(s, 1, "furlongs");
    choose(s, 5, "furlongs");
    ApplyUnits(s);
    EXPECT_DOUBLE_EQ(s.GUnit[2], 14.503824327658524);
    EXPECT_EQ(s.GUnit[6], 1.0);
    EXPECT_EQ(s.UnitLabel[1], "furlongs");
}

TEST(Units, ChangeUnitsRefusesAZeroFactor) {
    WorkbenchState s;
    ScriptedUiHost host;
    s.TSlot[0] = 300.0;
    s.TBox[0].text = "keep";
    // The temperature scale GUnit[1] stays at its default; only the zeroed pressure factor
    // triggers the refusal.
    s.GUnit[2] = 0.0;
    EXPECT_FALSE(ChangeUnits(s, host));
    EXPECT_EQ(host.messageTexts(),
              std::vector<std::string>{"Fatal Error!  Divide by 0\n(Incorrect unit conversion)"});
    // The check comes before any box is written, so a refused change leaves the display untouched.
    EXPECT_EQ(s.TBox[0].text, "keep");
}

}  // namespace
}  // namespace tavrel::workbench
