/*
 * Turns the text of the Convergence Criterion dialog into the engine's Settings, applies the
 * Phases dialog and the hydrate include boxes to PhaseSelected, builds the Convergence Results
 * captions and checks the input boxes. The dialog functions share state.convergence,
 * state.PhaseSelected, the change flags and engine.Settings. Each phase change writes
 * PhaseSelected first and then rebuilds the candidates through the DetPha hook, so the rebuild
 * sees the new flags. The field checks let an empty box pass and only show a message; they change
 * no state.
 */
#include "settings.h"

#include <cmath>

#include "number_text.h"
#include "ui_host.h"
#include "units.h"

namespace tavrel::workbench {

namespace {

// Whole-number rounding of the dialog boxes: halves go to the even neighbour.
double whole(double v) { return std::nearbyint(v); }

bool fail(UiHost& host, const char* message) {
    host.Message(message);
    return false;
}

// Two-digit scientific form for the tolerance captions.
std::string scientific(double v) { return FormatNumber(v, "0.00E+00"); }
std::string integer_part(double v) { return PlainNumber(std::trunc(v)); }

// An empty DetPha hook is skipped, but the phases change flag is still set.
void rebuild_candidates(WorkbenchState& state, const RunnerHooks& hooks) {
    if (hooks.DetPha) hooks.DetPha(state);
    state.changes |= kChangePhases;
}

}  // namespace

// The copy returned here is what CancelConvergenceDialog puts back.
ConvergenceCriterion OpenConvergenceDialog(const WorkbenchState& state) { return state.convergence; }

void CancelConvergenceDialog(WorkbenchState& state, const ConvergenceCriterion& remembered) {
    state.convergence = remembered;
}

void DefaultConvergence(WorkbenchState& state) {
    state.convergence = ConvergenceCriterion{};
    state.changes |= kChangeSettings;
}

void FillConvergenceSettings(const WorkbenchState& state, std::array<double, 10>& settings) {
    const ConvergenceCriterion defaults;
    const ConvergenceCriterion& c = state.convergence;
    // A box that does not parse falls back to the default's text, and to 0 if that does not parse
    // either.
    auto value = [](const std::string& text, const std::string& fallback) {
        return NumberOr(text, NumberOr(fallback, 0.0));
    };
    // The box holds an exponent n, rounded to a whole number: "6" gives 1e-6, and "6.5" rounds to
    // 6 (halves go to the even neighbour), so it also gives 1e-6.
    settings[0] = std::pow(10.0, -whole(value(c.gibbsToleranceExponent, defaults.gibbsToleranceExponent)));
    settings[1] = std::pow(10.0, -whole(value(c.compositionToleranceExponent,
                                              defaults.compositionToleranceExponent)));
    // Any initial-guess text other than the incipient one gives routine 1.
    settings[2] = c.initialGuess == kIncipientKValues ? 2.0 : 1.0;
    settings[3] = whole(value(c.gibbsMaxIterations, defaults.gibbsMaxIterations));
    settings[4] = whole(value(c.compositionMaxIterations, defaults.compositionMaxIterations));
    // The time-out is not rounded, so fractions of a second are kept.
    settings[5] = value(c.timeOut, defaults.timeOut);
}

// Only entries 0..5 are overwritten. Entries 6..9 keep whatever is already in engine.Settings.
void RefreshConvergenceSettings(WorkbenchState& state) {
    std::array<double, 10> fresh{};
    FillConvergenceSettings(state, fresh);
    for (std::size_t k = 0; k < 6; ++k) state.engine.Settings[k] = fresh[k];
}

// The boxes and the values restored on Cancel both start as the current PhaseSelected.
PhasesDialog OpenPhasesDialog(const WorkbenchState& state) {
    PhasesDialog dialog;
    dialog.boxes = state.PhaseSelected;
    dialog.remembered = state.PhaseSelected;
    return dialog;
}

// Changes only the dialog's boxes. The state changes on OK.
void DefaultPhases(PhasesDialog& dialog) {
    for (int k = 1; k <= kPhaseKinds; ++k) dialog.boxes[k] = true;
}

void SetPhase(WorkbenchState& state, const OneBased<bool, kPhaseKinds>& flags,
              const RunnerHooks& hooks) {
    for (int k = 1; k <= kPhaseKinds; ++k) state.PhaseSelected[k] = flags[k];
    rebuild_candidates(state, hooks);
}

bool PhasesDialogOk(WorkbenchState& state, UiHost& host, const PhasesDialog& dialog,
                    const RunnerHooks& hooks) {
    bool any = false;
    for (int k = 1; k <= kPhaseKinds; ++k) any = any || dialog.boxes[k];
    if (!any) return fail(host, "You must select at least one phase for calculations.");
    SetPhase(state, dialog.boxes, hooks);
    return true;
}

// Cancel still runs SetPhase, so the candidates are rebuilt from the restored flags.
void PhasesDialogCancel(WorkbenchState& state, const PhasesDialog& dialog, const RunnerHooks& hooks) {
    SetPhase(state, dialog.remembered, hooks);
}

void IncludeHydrateStructure(WorkbenchState& state, int structure, const RunnerHooks& hooks) {
    if (structure < 1 || structure > 3) return;
    // Structure 1..3 maps to kind 5..7, the same as HydrateKind.
    const int kind = 4 + structure;
    // Does nothing when the structure's kind already has a list position, so an included candidate
    // is not rebuilt again.
    if (state.PhasePos[kind] != kAbsentPhase) return;
    state.PhaseSelected[kind] = true;
    rebuild_candidates(state, hooks);
}

std::array<std::string, 5> ConvergenceResultCaptions(const std::array<double, 10>& settings,
                                                     bool criticalPoint) {
    std::array<std::string, 5> c;
    if (criticalPoint) {
        c[0] = "Temperature Tolerance : ";
        c[1] = "        Volume Tolerance : ";
        c[2] = "Temperature Iterations : ";
        c[3] = "        Volume Iterations : ";
    } else {
        c[0] = "Gibbs Energy Tolerance : ";
        c[1] = "  Composition Tolerance : ";
        c[2] = "Gibbs Energy Iterations : ";
        c[3] = "  Composition Iterations : ";
    }
    // Settings index 2 (the initial-guess routine) has no caption. Captions 2 and 3 read indices 3
    // and 4.
    c[0] += scientific(settings[0]);
    c[1] += scientific(settings[1]);
    // Iteration counts are truncated, not rounded: 250.7 shows as "250".
    c[2] += integer_part(settings[3]);
    c[3] += integer_part(settings[4]);
    c[4] = "CPU Time : " + FormatNumber(settings[5], "###0.00") + " seconds";
    return c;
}

bool CheckTemperatureField(const WorkbenchState& state, UiHost& host, std::string_view text) {
    if (text.empty()) return true;
    const auto v = ParseNumber(text);
    if (!v) return fail(host, "Temperature must be a number!");
    // The range is checked in kelvin. The message shows the 100 K and 1000 K bounds in the display
    // unit, labelled with UnitLabel[0].
    const double kelvin = TemperatureFromUser(state, *v);
    if (kelvin < 100.0 || kelvin > 1000.0) {
        const std::string& letter = state.UnitLabel[0];
        host.Message("Temperature must be between " + PlainNumber(TemperatureToUser(state, 100.0)) +
                     " " + letter + " and " + PlainNumber(TemperatureToUser(state, 1000.0)) + " " +
                     letter);
        return false;
    }
    return true;
}

bool CheckPressureField(const WorkbenchState& state, UiHost& host, std::string_view text) {
    if (text.empty()) return true;
    const auto v = ParseNumber(text);
    if (!v) return fail(host, "Pressure must be a number!");
    const std::string& unit = state.UnitLabel[1];
    const double bar = PressureFromUser(state, *v);
    // The upper bound is checked first, so 0 and negative values reach the second message.
    if (bar > 10000.0) {
        host.Message("Pressure must be less than " +
                     FormatNumber(PressureToUser(state, 10000.0), "############") + " " + unit);
        return false;
    }
    if (bar <= 0.0) {
        host.Message("Pressure must be greater than 0 " + unit);
        return false;
    }
    return true;
}

bool CheckPhaseFractionField(UiHost& host, std::string_view text) {
    if (text.empty()) return true;
    const auto v = ParseNumber(text);
    if (!v) return fail(host, "Phase fraction must be a number.");
    if (*v < 0.0 || *v > 1.0) return fail(host, "Phase fraction must be between 0 and 1.");
    return true;
}

bool CheckToleranceField(UiHost& host, std::string_view text) {
    if (text.empty()) return true;
    const auto v = ParseNumber(text);
    if (!v) return fail(host, "Tolerance must be a number.");
    // Rounding comes before the range test: "12.5" rounds to 12 and passes, and "1.5" rounds to 2
    // and also passes.
    const double n = whole(*v);
    if (n < 2.0 || n > 12.0) return fail(host, "Tolerance must be between 1E-2 and 1E-12.");
    return true;
}

bool CheckIterationsField(UiHost& host, std::string_view text) {
    if (text.empty()) return true;
    const auto v = ParseNumber(text);
    if (!v) return fail(host, "Maximum iterations must be a number.");
    const double n = whole(*v);
    if (n < 1.0 || n > 10000.0) return fail(host, "Maximum iterations must be between 1 and 10000.");
    return true;
}

bool CheckTimeOutField(UiHost& host, std::string_view text) {
    if (text.empty()) return true;
    const auto v = ParseNumber(text);
    if (!v) return fail(host, "Time out setting must be a number.");
    // Any positive value passes, fractional ones included, because there is no rounding here.
    if (*v <= 0.0) return fail(host, "Time out setting must be greater than 0 seconds.");
    return true;
}

bool CheckIntervalsField(UiHost& host, std::string_view text) {
    if (text.empty()) return true;
    const auto v = ParseNumber(text);
    if (!v) return fail(host, "Number of intervals must be a number.");
    // Like the tolerance box, the rounded value is tested: "100.4" rounds to 100 and passes.
    const double n = whole(*v);
    if (n < 1.0 || n > 100.0) return fail(host, "Number of intervals must between 1 and 100.");
    return true;
}

}  // namespace tavrel::workbench
