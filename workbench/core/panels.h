#pragma once
// What the calculation panels hold besides their condition boxes (those are the NumberBox
// slots of WorkbenchState): options, phase choices, fraction and interval texts, the
// initial-guess boxes and the result boxes a calculation fills.

#include <array>
#include <string>
#include <vector>

namespace tavrel::workbench {

enum class FlashOption { TemperatureAndPressure, TAndSpecifiedFraction, PAndSpecifiedFraction };
enum class ExpansionType { Valve, Turboexpander };
enum class PlotOption { VleEnvelope, SpecifiedPhaseBoundary, ExpansionCurves };
enum class ShownPanel { Feed, IncipientHydrate, Flash, Expansion, Plot };

struct FlashPanel {
    FlashOption option = FlashOption::TemperatureAndPressure;
    std::string phaseChoice;            // "Specified Phase" chooser text
    std::string fractionText = "0.0";   // "Phase Fraction" box
    bool useInitialGuess = false;
    std::string phasesPresent;          // "Phases Present" box
};

struct ExpansionPanel {
    ExpansionType type = ExpansionType::Valve;
    bool useInitialGuess = false;
    std::string phasesPresent;          // "Phases Present at Outlet" box
};

// Per structure sI, sII, sH (index 0, 1, 2); the guess boxes are WorkbenchState::HydGuessBox.
struct HydratePanel {
    bool advanced = false;
    std::array<bool, 3> include{true, true, true};
    std::array<bool, 3> guessChecked{};
    std::string structure;              // "Incipient Hydrate Structure" box
    std::string phasesPresent;          // "Phases Present" box
    // Beside an answer while another structure's calculation failed: whether that structure
    // would form at the point (empty otherwise).
    std::string structureNote;
};

struct PlotPanel {
    PlotOption option = PlotOption::SpecifiedPhaseBoundary;
    std::string phaseChoice;
    std::string fractionText = "0.0";
    std::string intervalsText;
    ExpansionType type = ExpansionType::Valve;
};

struct Panels {
    // The panel the main window shows; a project stores it. Commands that switch it raise
    // kChangeSettings (kChangeShowFeedPanel when they show the feed panel).
    ShownPanel shown = ShownPanel::IncipientHydrate;
    FlashPanel flash;
    ExpansionPanel expansion;
    HydratePanel hydrate;
    PlotPanel plot;
    // Items of the flash and plot phase choosers: the candidate phase names in list order.
    std::vector<std::string> phaseChoices;
    // The five captions of View > Convergence Results.
    std::array<std::string, 5> convergenceResults;
};

}  // namespace tavrel::workbench
