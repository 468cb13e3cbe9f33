#pragma once
// The texts of a project's settings file (".tvp") and component file ("E.dat"): what each
// holds, how the state becomes a text and how a text is checked and read back. Readers
// parse into these plain structs and refuse a damaged text as a whole, so a caller applies
// a project only when every file of it has been read (project_files.h).

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "panels.h"
#include "workbench_state.h"

namespace tavrel::workbench {

// ---- Settings file: phases, conditions, units, panel options, calculator, output ----

struct ProjectSettings {
    OneBased<bool, kPhaseKinds> phaseSelected{};
    std::array<double, kSlotCount> TSlot{}, PSlot{};   // K and bar
    std::array<std::string, 3> units;                  // temperature, pressure, volume texts
    bool hydratePGivenT = true;
    HydratePanel hydrate;
    FlashPanel flash;
    PlotPanel plot;
    ExpansionPanel expansion;
    // Hydrate, flash, plot, expansion and feed panel; the first shown one wins on reading.
    std::array<bool, 5> panelShown{};
    int FeedT = kMoleFraction;
    AqueousCalculatorEntries aqueous;
    OneBased<bool, 7> outputOptions{};
    ThreadMode threadMode = ThreadMode::Multiple;
};

// What the state holds now; the slots are taken as they stand (the caller reads the boxes
// into them first).
ProjectSettings ProjectSettingsOf(const WorkbenchState& state);

// The file's 70 lines, CR LF line ends. A control character inside a text (a line break
// pasted into a box) is written as a blank, so no text can move the lines after it.
std::string ProjectSettingsText(const ProjectSettings& settings);

// Every line is checked: line count, empty separator lines, digits and letters where the
// layout has them, numbers, unit texts from their lists. Nothing on the first fault, with
// the line number in `why`.
std::optional<ProjectSettings> ParseProjectSettings(std::string_view text, std::string& why);

// ---- Component file: the list, its feed and properties, in the set-up file's layout ----

struct ProjectComponent {
    int id = 0;
    double moleFrac = 0.0;
    double Tc = 0.0, Pc = 0.0, Vc = 0.0, Omega = 0.0, MW = 0.0;   // K, bar, L/mol, -, g/mol
};
struct ProjectFraction {
    int id = 0;              // 31..50
    double SG = 0.0, Tb = 0.0;
};
struct ProjectComponents {
    int nCompW = 0, nCompA = 0, nIon = 0;
    std::array<int, 4> ionFlags{};       // NaCl, KCl, CaCl2, any
    std::vector<ProjectComponent> components;
    std::vector<ProjectFraction> fractions;   // one per listed fraction, in list order
};

// Every listed component (zero feed included) and every petroleum fraction.
ProjectComponents ProjectComponentsOf(const WorkbenchState& state);

// The text through the engine set-up file writer; false with the writer's reason.
bool ProjectComponentsText(const ProjectComponents& components, std::string& text, std::string& why);

// Checks the layout, every field, the identifiers (catalogue order, fractions 31 upwards
// without gaps, each fraction line matching one listed fraction) and that the counts agree
// with the list.
std::optional<ProjectComponents> ParseProjectComponents(std::string_view text, std::string& why);

// ---- Shared by both readers ----

// Lines of a text read with CR LF or LF ends; a final line without its end counts.
std::vector<std::string_view> SplitLines(std::string_view text);

// A finite number in plain decimal form: an optional minus, digits with at most one period
// (".5", "-.1234", "00300.150"); no blanks, no plus sign, no exponent.
std::optional<double> PlainDecimal(std::string_view text);

}  // namespace tavrel::workbench
