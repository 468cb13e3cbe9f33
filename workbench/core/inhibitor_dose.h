#pragma once
// The inhibitor requirement: the least methanol, ethanol, MEG or weight mixture of them that
// brings the incipient hydrate temperature at the design pressure down to the lowest line
// temperature less a margin. A bracketed one-dimensional solve over the incipient-hydrate
// command, then a flash at the dose for the inhibitor lost to the hydrocarbon phases.

#include <array>
#include <string>
#include <vector>

#include "engine_client.h"
#include "workbench_state.h"

namespace tavrel::workbench {

class UiHost;

inline constexpr const char* kInhibitorDoseTitle = "Inhibitor Requirement";
inline constexpr double kDefaultSubcoolingMargin = 3.0;   // K
inline constexpr double kDoseTolerance = 0.01;           // K, on the incipient temperature
inline constexpr int kDoseMaxEvaluations = 12;           // incipient points of one dose

// The model's range by weight in water + inhibitor: methanol, ethanol, MEG.
inline constexpr std::array<double, 3> kInhibitorRangeWeightPercent = {70.0, 70.0, 60.0};

struct InhibitorDoseInputs {
    double pressure = 0.0;                 // bar
    double lowestT = 0.0;                  // K
    double margin = kDefaultSubcoolingMargin;   // K
    std::array<double, 3> share{};         // MeOH, EtOH, MEG by weight (any scale)
};

enum class DoseOutcome {
    Dose,         // the dose below brings the formation temperature to the target
    NoneNeeded,   // no hydrate forms above the target without inhibitor
    NotEnough,    // the model's range (or ice, or a salt) is reached first
    Failed,       // bad input or an engine call that did not converge
};

struct InhibitorDose {
    DoseOutcome outcome = DoseOutcome::Failed;
    std::string message;               // the outcome in words (empty for a plain dose)
    std::vector<std::string> failures; // every engine call that failed, in order
    int evaluations = 0;               // incipient points computed
    double targetT = 0.0;              // K
    double uninhibitedT = 0.0;         // K; formation temperature with no inhibitor
    double dosedT = 0.0;               // K; at the dose
    std::string structure;             // most stable structure at the dose
    double feedWeightPercent = 0.0;    // injected inhibitor in feed water + injected inhibitor
    double aqueousWeightPercent = 0.0; // inhibitor in water + inhibitor of the aqueous phase (flash)
    double gramsPerGramWater = 0.0;    // injected, per feed water
    double molesPerMoleWater = 0.0;
    std::array<double, 3> add{};       // MeOH, EtOH, MEG to add to the feed, in the feed unit
    double total = 0.0;                // sum of `add`
    double toVapour = 0.0, toLhc = 0.0, toAqueous = 0.0;   // inhibitor by phase (feed unit)
    bool flashed = false;              // the phase split at the lowest temperature is known
};

// Validates the inputs (a message and Failed on bad ones), runs the search on a copy of the
// state (the feed is left as it is) and appends the heading and the report to the output.
InhibitorDose InhibitorDoseCommand(WorkbenchState& state, UiHost& host, const engineclient::EngineClient& engine,
                                   const InhibitorDoseInputs& inputs);

// "Add to Feed": the dose's amounts added to the inhibitor rows of the feed grid (as the
// aqueous calculator writes them). False, with the feed unchanged, when there is no dose.
bool AddDoseToFeed(WorkbenchState& state, const InhibitorDose& dose);

// The report text of a dose (everything after the heading), in display units.
std::string InhibitorDoseText(const WorkbenchState& state, const InhibitorDoseInputs& inputs,
                              const InhibitorDose& dose);

}  // namespace tavrel::workbench
