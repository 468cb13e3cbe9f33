// Settings dialogs, field checks with their exact messages, convergence-result captions.

#include <gtest/gtest.h>

#include "scripted_ui_host.h"
#include "settings.h"
#include "units.h"

namespace tavrel::workbench {
namespace {

using testkit::ScriptedUiHost;

// Only the temperature and pressure names change from the defaults; ApplyUnits runs on them before
// the state is returned, so each field check reads a state already set up for those units.
WorkbenchState in_units(const char* temperature, const char* pressure) {
    WorkbenchState s;
    s.UnitChoice[0] = temperature;
    s.UnitChoice[1] = pressure;
    ApplyUnits(s);
    return s;
}

// The check's result is expected to be true exactly when no message was shown, so a check that
// fails silently or passes while showing text is reported. The last message is returned, or an
// empty string when none appeared.
std::string message_of(const std::function<bool(UiHost&)>& check) {
    ScriptedUiHost host;
    const bool passed = check(host);
    EXPECT_EQ(passed, host.messages.empty());
    return host.messages.empty() ? std::string() : host.messages.back().text;
}

// Fault caught: limits not converted to the user's unit, wrong bounds, wrong texts.
TEST(FieldChecks, TemperatureAndPressureInTheUsersUnits) {
    struct Case {
        const char* temperature;
        const char* pressure;
        bool isTemperature;
        const char* text;
        const char* message;   // empty: passes
    };
    // Every temperature bound is 100 K and 1000 K converted: (100 − 273.15) × 9/5 + 32 = −279.67 F
    // and 1000 × 1.8 − 459.67 = 1340.33 F; Celsius gives −173.15 and 726.85, Rankine 180 and 1800.
    // 1000 MPa is about 145038 psia. An empty box passes for temperature.
    const Case cases[] = {
        {"Kelvin", "bar", true, "50", "Temperature must be between 100 K and 1000 K"},
        {"Kelvin", "bar", true, "100", ""},
        {"Kelvin", "bar", true, "1000", ""},
        {"Kelvin", "bar", true, "", ""},
        {"Kelvin", "bar", true, "abc", "Temperature must be a number!"},
        {"Fahrenheit", "bar", true, "50", ""},
        {"Fahrenheit", "bar", true, "2000", "Temperature must be between -279.67 F and 1340.33 F"},
        {"Celsius", "bar", true, "-200", "Temperature must be between -173.15 C and 726.85 C"},
        {"Rankine", "bar", true, "100", "Temperature must be between 180 R and 1800 R"},
        {"Kelvin", "MPa", false, "2000", "Pressure must be less than 1000 MPa"},
        {"Kelvin", "psia", false, "200000", "Pressure must be less than 145038 psia"},
        {"Kelvin", "bar", false, "10000", ""},
        {"Kelvin", "bar", false, "0", "Pressure must be greater than 0 bar"},
        {"Kelvin", "kPa", false, "-5", "Pressure must be greater than 0 kPa"},
        {"Kelvin", "bar", false, "1O", "Pressure must be a number!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.temperature << " " << c.pressure << " " << c.text);
        const WorkbenchState s = in_units(c.temperature, c.pressure);
        const std::string shown = message_of([&](UiHost& host) {
            return c.isTemperature ? CheckTemperatureField(s, host, c.text)
                                   : CheckPressureField(s, host, c.text);
        });
        EXPECT_EQ(shown, c.message);
    }
}

TEST(FieldChecks, DialogBoxes) {
    using Check = bool (*)(UiHost&, std::string_view);
    struct Case {
        Check check;
        const char* text;
        const char* message;
    };
    // The tolerance box holds the exponent: 2 and 12.4 pass and 1.4 and 13 fail, which matches the
    // 1E-2 to 1E-12 range in the text. An empty interval box passes.
    const Case cases[] = {
        {CheckPhaseFractionField, "1.5", "Phase fraction must be between 0 and 1."},
        {CheckPhaseFractionField, "-0.1", "Phase fraction must be between 0 and 1."},
        {CheckPhaseFractionField, "q", "Phase fraction must be a number."},
        {CheckPhaseFractionField, "1", ""},
        {CheckToleranceField, "13", "Tolerance must be between 1E-2 and 1E-12."},
        {CheckToleranceField, "1.4", "Tolerance must be between 1E-2 and 1E-12."},
        {CheckToleranceField, "2", ""},
        {CheckToleranceField, "12.4", ""},
        {CheckToleranceField, "six", "Tolerance must be a number."},
        {CheckIterationsField, "0", "Maximum iterations must be between 1 and 10000."},
        {CheckIterationsField, "10001", "Maximum iterations must be between 1 and 10000."},
        {CheckIterationsField, "0.6", ""},
        {CheckIterationsField, "x", "Maximum iterations must be a number."},
        {CheckTimeOutField, "0.5", ""},
        {CheckTimeOutField, "0", "Time out setting must be greater than 0 seconds."},
        {CheckTimeOutField, "soon", "Time out setting must be a number."},
        {CheckIntervalsField, "101", "Number of intervals must between 1 and 100."},
        {CheckIntervalsField, "100", ""},
        {CheckIntervalsField, "many", "Number of intervals must be a number."},
        {CheckIntervalsField, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(message_of([&](UiHost& host) { return c.check(host, c.text); }), c.message);
    }
}

// With defaults, slots 0 and 1 hold the tolerances 1e-6, slot 2 the initial-guess choice, slots 3
// and 4 the iteration limits and slot 5 the time-out. An exponent of "2" becomes 10^-2 = 0.01.
TEST(ConvergenceCriterion, SettingsFromTheDialogAndItsButtons) {
    WorkbenchState s;
    std::array<double, 10> settings{};
    FillConvergenceSettings(s, settings);
    EXPECT_EQ(settings[0], 1e-6);
    EXPECT_EQ(settings[1], 1e-6);
    EXPECT_EQ(settings[2], 1.0);
    EXPECT_EQ(settings[3], 100.0);
    EXPECT_EQ(settings[4], 100.0);
    EXPECT_EQ(settings[5], 10.0);

    // The copy is taken before the edits so that cancelling can restore the exponent to "6".
    const ConvergenceCriterion remembered = OpenConvergenceDialog(s);
    s.convergence.gibbsToleranceExponent = "2";
    s.convergence.initialGuess = kIncipientKValues;
    s.convergence.timeOut = "0.5";
    s.convergence.compositionMaxIterations = "lots";
    FillConvergenceSettings(s, settings);
    EXPECT_DOUBLE_EQ(settings[0], 0.01);
    EXPECT_EQ(settings[2], 2.0);
    EXPECT_EQ(settings[4], 100.0);   // a box without a number gives its default
    EXPECT_EQ(settings[5], 0.5);

    CancelConvergenceDialog(s, remembered);
    EXPECT_EQ(s.convergence.gibbsToleranceExponent, "6");
    s.convergence.timeOut = "3";
    // DefaultConvergence puts back the default time-out "10" and the ideal K-value guess.
    DefaultConvergence(s);
    EXPECT_EQ(s.convergence.timeOut, "10");
    EXPECT_EQ(s.convergence.initialGuess, kIdealKValues);
}

// Clearing every box makes OK fail with one message and leaves PhaseSelected and the candidates
// alone (no DetPha call); with box 2 ticked, OK copies the boxes into PhaseSelected and rebuilds
// once.
TEST(PhasesDialog, NeedsOnePhaseAndRebuildsTheCandidates) {
    WorkbenchState s;
    ScriptedUiHost host;
    int rebuilds = 0;
    RunnerHooks hooks;
    hooks.DetPha = [&](WorkbenchState&) { ++rebuilds; };

    PhasesDialog dialog = OpenPhasesDialog(s);
    for (int k = 1; k <= kPhaseKinds; ++k) dialog.boxes[k] = false;
    EXPECT_FALSE(PhasesDialogOk(s, host, dialog, hooks));
    EXPECT_EQ(host.messageTexts(),
              std::vector<std::string>{"You must select at least one phase for calculations."});
    EXPECT_TRUE(s.PhaseSelected[1]);
    EXPECT_EQ(rebuilds, 0);

    dialog.boxes[2] = true;
    ASSERT_TRUE(PhasesDialogOk(s, host, dialog, hooks));
    EXPECT_FALSE(s.PhaseSelected[1]);
    EXPECT_TRUE(s.PhaseSelected[2]);
    EXPECT_EQ(rebuilds, 1);

    PhasesDialog again = OpenPhasesDialog(s);
    DefaultPhases(again);
    // Cancel after DefaultPhases does not apply the dialog's boxes, so phase 1 stays unselected,
    // but it still triggers one rebuild.
    PhasesDialogCancel(s, again, hooks);
    EXPECT_FALSE(s.PhaseSelected[1]);
    EXPECT_EQ(rebuilds, 2);
}

// Structure 3 with phase 7 absent makes phase 7 selected and rebuilds once; structure 1 when
// PhasePos[5] already holds a position leaves the rebuild count at 1.
TEST(PhasesDialog, IncludingAHydrateStructureThatIsNoCandidateSelectsIt) {
    WorkbenchState s;
    int rebuilds = 0;
    RunnerHooks hooks;
    hooks.DetPha = [&](WorkbenchState&) { ++rebuilds; };
    s.PhaseSelected[7] = false;
    s.PhasePos[7] = kAbsentPhase;
    IncludeHydrateStructure(s, 3, hooks);
    EXPECT_TRUE(s.PhaseSelected[7]);
    EXPECT_EQ(rebuilds, 1);
    s.PhasePos[5] = 3;
    IncludeHydrateStructure(s, 1, hooks);
    EXPECT_EQ(rebuilds, 1);
}

TEST(ConvergenceResults, Captions) {
    // Slots 0 and 1 are the tolerances, 3 and 4 the iterations and 5 the CPU time. The captions
    // show tolerances with two decimals and a two-digit exponent, cut iterations down (57.9 gives
    // 57) and round CPU time to two decimals (0.256 gives 0.26).
    const std::array<double, 10> settings = {1.23e-7, 4.5e-9, 1.0, 57.9, 12.0, 0.256};
    EXPECT_EQ(ConvergenceResultCaptions(settings, false),
              (std::array<std::string, 5>{"Gibbs Energy Tolerance : 1.23E-07",
                                          "  Composition Tolerance : 4.50E-09",
                                          "Gibbs Energy Iterations : 57",
                                          "  Composition Iterations : 12",
                                          "CPU Time : 0.26 seconds"}));
    // The critical flag swaps the Gibbs and Composition wording for Temperature and Volume and
    // changes the leading spaces.
    const auto critical = ConvergenceResultCaptions(settings, true);
    EXPECT_EQ(critical[0], "Temperature Tolerance : 1.23E-07");
    EXPECT_EQ(critical[1], "        Volume Tolerance : 4.50E-09");
    EXPECT_EQ(critical[2], "Temperature Iterations : 57");
    EXPECT_EQ(critical[3], "        Volume Iterations : 12");
}

}  // namespace
}  // namespace tavrel::workbench
