#pragma once
// The settings dialogs (Convergence Criterion, Output Options, Phases), the captions of the
// Convergence Results entry and the checks run when the user leaves an input box.

#include <array>
#include <string>
#include <string_view>

#include "runner_hooks.h"
#include "workbench_state.h"

namespace tavrel::workbench {

class UiHost;

inline constexpr const char* kIdealKValues = "Ideal K-Values";
inline constexpr const char* kIncipientKValues = "Incipient K-Values";

// Convergence Criterion dialog. Open returns the values to restore on Cancel.
ConvergenceCriterion OpenConvergenceDialog(const WorkbenchState& state);
void CancelConvergenceDialog(WorkbenchState& state, const ConvergenceCriterion& remembered);
void DefaultConvergence(WorkbenchState& state);

// Settings[1..6] of the engine call from the dialog: 10^-n tolerances, the initial-guess
// routine (1 ideal, 2 incipient K-values), the iteration limits and the time-out. A box
// that does not hold a number gives its default.
void FillConvergenceSettings(const WorkbenchState& state, std::array<double, 10>& settings);
// Settings[1..6] of the state's engine arrays afresh from the dialog, for one more engine call
// after another: the last call left its residuals, counts and processor time there.
void RefreshConvergenceSettings(WorkbenchState& state);

inline constexpr std::array<const char*, 7> kOutputOptionCaptions = {
    "Feed Composition", "Molecular Weight", "Volume", "Density", "Enthalpy", "Entropy",
    "Hydrate Cage Occupacy"};

inline constexpr std::array<const char*, kPhaseKinds> kPhaseCheckCaptions = {
    "Aqueous", "Vapor", "Liquid Hydrocarbon", "Ice", "sI Hydrate", "sII Hydrate",
    "sH Hydrate", "Solid NaCl", "Solid KCl", "Solid CaCl2"};

// Phases dialog; `boxes` are its ten check boxes by phase kind.
struct PhasesDialog {
    OneBased<bool, kPhaseKinds> boxes{};
    OneBased<bool, kPhaseKinds> remembered{};
};
PhasesDialog OpenPhasesDialog(const WorkbenchState& state);
void DefaultPhases(PhasesDialog& dialog);
// OK: at least one box, else the message and false (the dialog stays open). On success the
// boxes become PhaseSelected and the candidates are rebuilt.
bool PhasesDialogOk(WorkbenchState& state, UiHost& host, const PhasesDialog& dialog,
                    const RunnerHooks& hooks);
void PhasesDialogCancel(WorkbenchState& state, const PhasesDialog& dialog, const RunnerHooks& hooks);
// SetPhase(flags) of the main window.
void SetPhase(WorkbenchState& state, const OneBased<bool, kPhaseKinds>& flags,
              const RunnerHooks& hooks);
// Checking the include box of hydrate structure s (1 sI, 2 sII, 3 sH) while it is not a
// candidate selects its phase kind and rebuilds the candidates.
void IncludeHydrateStructure(WorkbenchState& state, int structure, const RunnerHooks& hooks);

// The five Convergence Results captions from Settings (C index k-1 holds entry k).
std::array<std::string, 5> ConvergenceResultCaptions(const std::array<double, 10>& settings,
                                                     bool criticalPoint);

// Field checks on leaving a box: an empty box passes; a failing check shows its message
// and returns false (the caller puts the focus back; the text stays).
bool CheckTemperatureField(const WorkbenchState& state, UiHost& host, std::string_view text);
bool CheckPressureField(const WorkbenchState& state, UiHost& host, std::string_view text);
bool CheckPhaseFractionField(UiHost& host, std::string_view text);
bool CheckToleranceField(UiHost& host, std::string_view text);
bool CheckIterationsField(UiHost& host, std::string_view text);
bool CheckTimeOutField(UiHost& host, std::string_view text);
bool CheckIntervalsField(UiHost& host, std::string_view text);

}  // namespace tavrel::workbench
