#pragma once
// The calculation runner: validation, the inputs of an engine call rebuilt from
// WorkbenchState, the candidate phases, the set-up files, the engine call (in this process or
// in a child process under the time-out) and every calculation command with its error lines.

#include <string>
#include <vector>

#include "engine_client.h"
#include "runner_hooks.h"
#include "setup_file_writer.h"
#include "workbench_state.h"

namespace tavrel::workbench {

class UiHost;
using engineclient::EngineArguments;
using engineclient::EngineClient;
using setupfiles::PhsPropContents;

// Validation messages (values in K and bar whatever the display units).
inline constexpr const char* kTemperatureNotNumber = "Temperature must be a number!";
inline constexpr const char* kTemperatureRange = "Temperature must be between 100 and 1000 K.";
inline constexpr const char* kPressureNotNumber = "Pressure must be a number!";
inline constexpr const char* kPressureRange = "Pressure must be between 0 and 10000 bar.";
// The highest pressure the Workbench takes, and the engine's hydrate search goes to.
inline constexpr double kHighestPressure_bar = 10000.0;
inline constexpr const char* kNoPhaseChosen = "You must specify a phase.";
inline constexpr const char* kNoFractionText = "You must specify a phase fraction.";
inline constexpr const char* kNoComponents = "You must specify feed components.";
inline constexpr const char* kNoFeed = "You must specify a feed composition.";
inline constexpr const char* kNegativeFeed = "Feed amounts must not be negative.";
inline constexpr const char* kFeedTooLarge = "Feed amounts are too large to add up.";
inline constexpr const char* kNoWater = "Cannot perform hydrate calculation without water present.";
// Why no hydrate structure is computed, when none can be.
inline constexpr const char* kHydrateWaterZero =
    "Cannot perform hydrate calculation: the amount of water is 0.";
inline constexpr const char* kHydrateNoFormer =
    "Cannot perform hydrate calculation: no component with an amount above 0 forms hydrates.";
inline constexpr const char* kHydratePhasesNotSelected =
    "Cannot perform hydrate calculation: the hydrate phases are not selected (Select > Phases).";
inline constexpr const char* kHydrateNoStructureIncluded =
    "Cannot perform hydrate calculation: no hydrate structure is included.";
inline constexpr const char* kFractionNotNumber = "Phase fraction must be a number.";
inline constexpr const char* kFractionRange = "Phase fraction must be between 0 and 1.";
inline constexpr const char* kIntervalsNotNumber = "Number of intervals must be a number!";
inline constexpr const char* kIntervalsRange = "Number of intervals must between 1 and 100.";
inline constexpr const char* kBoundsOrder = "Upper P must be larger than Lower P.";
// Position 10 stands for "no specified phase" in the set-up file, so the tenth candidate
// cannot be specified.
inline constexpr const char* kTenthPhase =
    "The tenth phase of the list cannot be the specified phase.\n"
    "Please leave out another phase in Select > Phases.";

// ---- Checks (a message and false on failure) ----
bool CheckTemperature(UiHost& host, double kelvin);
bool CheckPressure(UiHost& host, double bar);
// Feed column: no negative amount, and not all zero.
bool CheckFeed(const WorkbenchState& state, UiHost& host);
// A phase-fraction text: empty passes as 0.
bool CheckFraction(UiHost& host, const std::string& text, double& fraction);
// A specified phase that holds water (Aqueous, Ice, a hydrate) while the feed has none:
// the three lines go to the output box and the answer is false (nothing is calculated).
bool WaterForSpecifiedPhase(const WorkbenchState& state, UiHost& host, int kind);
// The chosen phase of a chooser as the specified phase: its list position in state.SpecPhase,
// or a message and false (none chosen, no water for it, or the tenth position).
bool ChooseSpecifiedPhase(WorkbenchState& state, UiHost& host, const std::string& choice, int& kind);

// ---- Inputs and candidate phases ----
// SetVariables(initial): the list, properties, conditions, feed, hydrate-former types and
// candidate phases rebuilt from the state. False when it showed a message.
bool SetVariables(WorkbenchState& state, UiHost& host, int initial);
// The candidate phase list from the feed and PhaseSelected; refills the phase choosers.
void DetPha(WorkbenchState& state);
// When no hydrate structure is a candidate or included, the message that says why: water at
// 0, no hydrate former with an amount, the hydrate phases deselected, or every structure's
// include box cleared.
const char* NoHydrateStructureReason(const WorkbenchState& state);
// SetVariables and DetPha for the commands of the model that call them.
RunnerHooks MakeRunnerHooks();

// True when the kind is in the candidate list. PhasePos 10 means "absent" unless the list is
// full, when the tenth kind really sits at position 10.
bool Listed(const WorkbenchState& state, int kind);
// Phase kinds of the candidate list in list order.
std::vector<int> CandidateKinds(const WorkbenchState& state);
// Kind of a chooser text (a candidate's name), or 0.
int ChosenKind(const WorkbenchState& state, const std::string& name);
// The set-up file's phase part for the given kinds (kind order) with `specifiedKind`
// (0: none) at `fraction`; bounds and intervals 0.
PhsPropContents PhaseListFile(const std::vector<int>& kinds, int specifiedKind, double fraction);
// Kind at each slot of a phase list (index slot - 1).
std::vector<int> SlotKinds(const PhsPropContents& phases);

// ---- The engine call ----
// FlashSub: writes "EoSProp.txt" (components with positive feed) and "PhsProp.txt" (`phases`)
// into the engine's private folder and calls the engine with state.CalcCode,
// state.InitialGuess, T and P, by the thread mode. Sets state.Status; T, P and the result
// arrays take what the engine returned. On a time-out or a user break they keep what they
// held. False (after a message) when the files could not be written or the engine process
// could not be started: nothing was calculated.
bool FlashSub(WorkbenchState& state, UiHost& host, const EngineClient& engine,
              const PhsPropContents& phases, double& T, double& P);

// The metastable re-run (status 1): Settings 1, 2, 4, 5, 6 back from the dialog, the list
// reduced to the phases above 1e-14 plus the specified one, FlashSub again, every per-phase
// result (fractions, stability values, compositions, V, H, S) mapped back to the full list.
bool MetastableRerun(WorkbenchState& state, UiHost& host, const EngineClient& engine,
                     const PhsPropContents& full, double& T, double& P);

// A T-P flash that failed with two or more hydrate structures listed, run again with one
// structure at a time; true (the result in the state, per full-list slot) for the first that
// converges and where the engine's structure test says none of the others would form.
bool FlashOneStructureAtATime(WorkbenchState& state, UiHost& host, const EngineClient& engine,
                              const PhsPropContents& full, double& T, double& P);

// Moves per-slot results: slot from[k] of the arrays goes to slot to[k] (1-based). Slots of
// the target list not named in `to` keep their values, with their fractions zeroed when
// `zeroOthers`.
void MoveSlotResults(EngineArrays& arrays, const std::vector<int>& from, const std::vector<int>& to,
                     int targetSlots, bool zeroOthers);

// ---- Commands (each ends after its messages, error lines or report) ----
void FlashCommand(WorkbenchState& state, UiHost& host, const EngineClient& engine);
void IncipientHydrateCommand(WorkbenchState& state, UiHost& host, const EngineClient& engine);
void ExpansionCommand(WorkbenchState& state, UiHost& host, const EngineClient& engine);
void CriticalPointCommand(WorkbenchState& state, UiHost& host, const EngineClient& engine);
// The plot calculation; true when it succeeded (state.plotPending cleared) and the curve is
// in state.engine.CurveT/CurveP.
bool PlotCalculation(WorkbenchState& state, UiHost& host, const EngineClient& engine);
// The plot command up to its points table: the component and feed checks, the plot
// calculation, ConvertPlot and the table in the output box; true when there are points to
// hand to a plotting tool (state.CurveTUser/CurvePUser, the count returned by ConvertPlot).
bool PlotCommand(WorkbenchState& state, UiHost& host, const EngineClient& engine, int& points);
// The curve in display units into state.CurveTUser/CurvePUser; returns the number of points
// (the leading non-zero temperatures, at most 1000).
int ConvertPlot(WorkbenchState& state);
// "   T (K)     P (bar)", one line per point (" CP" on the critical point's), two empty lines.
std::string PlotPointsText(const WorkbenchState& state, int points);
// The water-free flash of the aqueous calculator: litres of liquid hydrocarbon, or 0.
double HCPTFlash(WorkbenchState& state, UiHost& host, const EngineClient& engine, double T, double P);

// Phase kinds of the hydrate structures (1 sI, 2 sII, 3 sH): kinds 5, 6 and 7.
inline constexpr int kFirstHydrateKind = 5;
inline constexpr int HydrateKind(int structure) { return kFirstHydrateKind + structure - 1; }
inline constexpr bool IsHydrateKind(int kind) { return kind >= HydrateKind(1) && kind <= HydrateKind(3); }

// The structure order of the incipient-hydrate command (1 sI, 2 sII, 3 sH) and the
// Settings 7 code of each position.
std::vector<int> HydrateStructureOrder(const WorkbenchState& state);
int LaterStructuresCode(const std::vector<int>& order, std::size_t position);
// The phase kinds of one structure's calculation: the candidates without the other two
// hydrate structures.
std::vector<int> StructurePhaseKinds(const WorkbenchState& state, int structure);

// ---- Error lines ----
// The status line of the non-plot commands, or empty for a status without one.
std::string StatusLine(int status, double initialGuessRoutine);
// Lines (each ending in CR LF) for a command's failure, followed by two empty lines.
enum class CommandKind { Flash, IncipientHydrate, Expansion, CriticalPoint, Plot };
std::string ErrorLines(CommandKind command, int code, int status, double initialGuessRoutine);

// Shows a value in a condition box as the Workbench does (FormatSig; 0 leaves it).
void ShowTemperature(const WorkbenchState& state, NumberBox& box, double kelvin);
void ShowPressure(const WorkbenchState& state, NumberBox& box, double bar);

}  // namespace tavrel::workbench
