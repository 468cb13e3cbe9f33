#pragma once
// The "One-Sided Dissociation" page (frame "One-sided Dissociation"): its boxes as texts, the
// checks of Calculate with their messages in order, the conversion to the fourteen values of
// the one-sided model library `morlick`, the call through its binding, the flow restart time
// and the phases present.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "model_library_binding.h"
#include "plug_host.h"

namespace tavrel::plugtool {

// Shown when the library hands back no usable time (it refuses inputs it cannot model, such
// as a porosity of 1 or a negative permeability).
inline constexpr const char* kOneSidedNoResultMessage =
    "The One-Sided Model Returned No Flow Re-start Time for These Values";

struct OneSidedBoxText {
    std::string_view control, caption, unit, toolTip;
};
inline constexpr std::array<OneSidedBoxText, 11> kOneSidedBoxTexts{{
    {"Tupstream1sdText", "T Upstream", "F", ""},
    {"Tdownstream1sdText", "T Downstream", "F", ""},
    {"Porosity1sdText", "Porosity", "fraction", "Porosity Ranges Between 0 and 1"},
    {"radius1sdText", "Pipe Diameter", "inches", "Inner Pipe Diameter"},
    {"heattransfercoeff1sdText", "Heat Transfer Coefficient", "Btu/hr ft2 F",
     "Enter an Overall Heat Transfer Coefficient to Account for Insulation \"-\" is Used to Run the Program for an "
     "Uninsulated Pipe"},
    {"Pupstream1sdText", "P Upstream", "psia", "Upstream Pressure Must be Greater Than Downstream Pressure"},
    {"Pdownstream1sdText", "P Downstream", "psia",
     "Downstream Pressure Must Be Less Than the Upstream Pressure and Less Than the Equilibrium Pressure"},
    {"Pequilibrium1sdText", "P Equilibrium", "psia", "Can be Calculated Using Tavrel"},
    {"Permeability1sdText", "Permeability", "mD", "Permeability Ranges from 0.1 mD To  0.01 mD"},
    {"Pluglength1sdText", "Plug Length", "ft", "Estimate the Length of the Plug"},
    {"annulusspacing1sdText", "Annulus Spacing", "Fraction of Radius",
     "A Recommended Value is 0.08 - This Value Ranges Between 0 and 1"},
}};
inline constexpr std::string_view kOneSidedRestartCaption = "Flow Re-start Time, Hrs.";
inline constexpr std::string_view kOneSidedRestartToolTip =
    "This is the Time When the Entered Annulus Spacing is Achieved Across the Entire Plug";
inline constexpr std::string_view kPhasesCaption = "Phases Present";

struct OneSidedPage {
    std::string Tupstream1sdText = "40";       // F
    std::string Tdownstream1sdText = "37.2";   // F
    std::string Porosity1sdText = "0.5";
    std::string radius1sdText;                 // diameter, inches
    std::string heattransfercoeff1sdText = "-";   // Btu/(hr ft2 F), "-" for a bare pipe
    std::string Pupstream1sdText, Pdownstream1sdText;   // psia
    std::string Pequilibrium1sdText = "200";   // psia
    std::string Permeability1sdText = "0.01";  // mD
    std::string Pluglength1sdText;             // ft
    std::string annulusspacing1sdText = "0.08";
    bool structureII = true;                   // sIIOption (true) or sIOption
    std::string Flowrestarttimeoutput, phases1sdoutput;   // read-only

    // The box of that control name (inputs and outputs), or nullptr.
    std::string* Box(std::string_view control);
};

// The fourteen values handed to `mainoneside`, a[1]..a[14] (a[0] unused), and whether the
// downstream side was at or below freezing.
struct OneSidedArguments {
    std::array<double, 15> a{};
    bool ice = false;
};

using OneSidedEntry = void(double*, double*, double*, double*, double*, double*, double*, double*, double*,
                           double*, double*, double*, double*, double*);

inline constexpr const char* kOneSidedLibraryFileName = "libmorlick.so";

class OneSidedLibraryBinding : public ModelLibraryBinding<OneSidedEntry> {
public:
    explicit OneSidedLibraryBinding(std::string libraryPath)
        : ModelLibraryBinding(std::move(libraryPath), kOneSidedLibraryFileName, "mainoneside") {}
    explicit OneSidedLibraryBinding(OneSidedEntry* entry) : ModelLibraryBinding(entry) {}
};

// "Default Values" and the Defaults menu's set for this page; the outputs are emptied.
void OneSidedDefaults(OneSidedPage& page);

// Checks of Calculate in order and the values for the library; nothing after a message (the
// focus is then back on the offending box).
std::optional<OneSidedArguments> CheckOneSidedInputs(const OneSidedPage& page, PlugHost& host);

// onesidedcalCommand "Calculate": fills the restart time and the phases; both stay empty
// after a message.
void OneSidedCalculate(OneSidedPage& page, OneSidedLibraryBinding& library, PlugHost& host);

}  // namespace tavrel::plugtool
