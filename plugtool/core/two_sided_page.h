#pragma once
// The "Two-Sided Dissociation" page: its boxes as texts, the checks of Calculate with their
// messages in order, the conversion to the centimetre-gram-second values of the stepping model
// `tesvan`, the stepping loop with its progress, stop flag and "two.dat" history, the two
// dissociation times, the phases present and the picture for "Plug Plot".

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model_library_binding.h"
#include "plug_host.h"
#include "plug_plot.h"

namespace tavrel::plugtool {

class StopFlag;

inline constexpr const char* kTwoSidedHistoryFileName = "two.dat";
inline constexpr int kTwoSidedHistoryLength = 202;

// What the page says when a run gives no complete dissociation time to show and plot.
inline constexpr const char* kTwoSidedStepLimitMessage =
    "The Calculation Needs More Than 202 Steps and Was Ended Without a Complete Dissociation Time";
inline constexpr const char* kTwoSidedNotDissociatedMessage =
    "The Run Ended Before the Ice Front Reached the Pipe Axis: There is No Complete Dissociation Time to Plot";
inline constexpr const char* kTwoSidedTooFewStepsMessage =
    "The Plug Dissociated Within the First Steps: Too Few Steps to Find the Complete Dissociation Time and Plot It";
inline constexpr const char* kTwoSidedZeroTimeMessage =
    "The Complete Dissociation Time is 0: There is Nothing to Plot";
inline constexpr const char* kTwoSidedHistoryNotWrittenMessage = "The Time History Could Not Be Written to two.dat";

struct TwoSidedBoxText {
    std::string_view control, caption, unit, toolTip;
};
inline constexpr std::array<TwoSidedBoxText, 5> kTwoSidedBoxTexts{{
    {"Tdiss2sdText", "T Dissociation =", "deg F",
     "Hydrate Equilibrium Temperature at the Pressure the Plug is Depressurized to"},
    {"tambient2sdtext", "T Ambient =", "deg F", "Temperature of the Pipeline's Surroundings"},
    {"radius2sdText", "Pipe Diameter", "inches", "Inner Pipe Diameter"},
    {"Porosity2sdText", "Porosity", "fraction", "Porosity Ranges Between 0 and 1"},
    {"Heattransfercoeff2sdText", "Heat Transfer Coefficient", "Btu/hr ft2 F",
     "Enter an Overall Heat Transfer Coefficient to Account for Insulation \"-\" is Used to Run the Program for an "
     "Uninsulated Pipe"},
}};
inline constexpr std::array<std::string_view, 3> kTwoSidedOutputCaptions{
    "Time for Hydrate Dissociation, hrs.", "Time for Complete Dissociation, hrs.", "Phases Present"};

struct TwoSidedPage {
    std::string Tdiss2sdText = "30.2";    // F
    std::string tambient2sdtext = "40";   // F
    std::string radius2sdText;            // diameter, inches
    std::string Porosity2sdText = "0.5";
    std::string Heattransfercoeff2sdText = "-";   // Btu/(hr ft2 F), "-" for a bare pipe
    bool structureII = true;              // sIIOption2sd (true) or sIOption2sd
    std::string hyddissoutput2sd, icedissoutput2sd, phasesoutput2sd;   // read-only

    // The box of that control name (inputs and outputs), or nullptr.
    std::string* Box(std::string_view control);
    void ClearOutputs();
};

// The values of a run in the model's units.
struct TwoSidedValues {
    double Td = 0, Ta = 0;     // deg C
    double porosity = 0;
    double r = 0;              // pipe radius, cm
    double h = 0;              // cal/(s cm2 K)
    bool insulated = false;    // a coefficient was typed
    std::array<double, 10> properties{};   // arguments 15..24
    std::int32_t Mode() const { return !insulated && Td < 0.0 ? 2 : 1; }
};

using TwoSidedEntry = void(double*, double*, double*, double*, double*, double*, double*, double*, std::int32_t*,
                           double*, double*, double*, double*, double*, double*, double*, double*, double*, double*,
                           double*, double*, double*, double*, double*);

inline constexpr const char* kTwoSidedLibraryFileName = "libtesvan.so";

class TwoSidedLibraryBinding : public ModelLibraryBinding<TwoSidedEntry> {
public:
    explicit TwoSidedLibraryBinding(std::string libraryPath)
        : ModelLibraryBinding(std::move(libraryPath), kTwoSidedLibraryFileName, "main") {}
    explicit TwoSidedLibraryBinding(TwoSidedEntry* entry) : ModelLibraryBinding(entry) {}
};

// The recorded steps of a run, 1-based as the histories are (index 0 unused): time (hours),
// ice-front and hydrate-front radius (inches).
struct TwoSidedHistory {
    int steps = 0;
    std::array<double, kTwoSidedHistoryLength + 1> time{}, ice{}, hydrate{};
};

// The two times derived from the recorded steps only: the hydrate time at the first step whose
// hydrate radius is 0 (below freezing), and the complete time extrapolated one step on from the
// step before the first whose ice radius is within 0.011 in of the axis. Nothing when the
// steps do not hold them.
struct TwoSidedTimes {
    std::optional<double> hydrate, complete;
    bool tooFewSteps = false;   // the ice front reached the axis before two steps were recorded
};
TwoSidedTimes DissociationTimes(const TwoSidedHistory& history, bool belowFreezing);

// The time labels' pattern for a complete dissociation time (hours).
std::string_view TwoSidedTimePattern(double hours);

// The picture for "Plug Plot": ice front in red over the recorded steps, hydrate front in blue
// until it reached the axis (below freezing only); complete time > 0.
PlugPlotPicture MakeTwoSidedPlot(const TwoSidedHistory& history, double completeHours, double diameter_in,
                                 bool belowFreezing);

// "Default Values" and the Defaults menu's set; the structure is left as it is.
void TwoSidedDefaults(TwoSidedPage& page);

// Checks of Calculate in order and the run's values; nothing after a message (the focus is
// then back on the offending box).
std::optional<TwoSidedValues> CheckTwoSidedInputs(const TwoSidedPage& page, PlugHost& host);

struct TwoSidedRun {
    TwoSidedHistory history;
    bool stopped = false;
    std::optional<PlugPlotPicture> picture;   // when a complete time > 0 was found
};

// "Calculate": runs the steps (at most 202), writes "two.dat" into `folder` whole, fills the
// outputs with what the run gives, and returns the picture to show when there is one. Nothing
// after an input or library message.
std::optional<TwoSidedRun> TwoSidedCalculate(TwoSidedPage& page, TwoSidedLibraryBinding& library, StopFlag& stop,
                                             PlugHost& host, const std::string& folder);

}  // namespace tavrel::plugtool
