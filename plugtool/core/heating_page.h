#pragma once
// The "Electrical Heating" page (frame "Heating"): its boxes as texts, the checks of Calculate
// with their messages, the conversion to the argument block of the heat-transfer library
// `calvor`, the call through its binding, the result text and the picture for "Plug Plot".

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "model_library_binding.h"
#include "plug_host.h"
#include "plug_plot.h"

namespace tavrel::plugtool {

// Shown when the library hands back no usable time (it refuses inputs it cannot model);
// plotting such a result would divide by zero.
inline constexpr const char* kHeatingNoResultMessage =
    "The Heating Model Returned No Dissociation Time for These Values";

struct HeatingBoxText {
    std::string_view control, caption, toolTip;
};
inline constexpr std::array<HeatingBoxText, 5> kHeatingBoxTexts{{
    {"heatdis", "Dissociation Temperature (F)",
     "Dissociation Temperature Must be Greater than Ambient Temperature (Calculate for Gas Composition using "
     "TAVREL or equivalent)"},
    {"heatambi", "Ambient Temperature (F)", "Initial Temperature of the Hydrate Plug"},
    {"heatporo", "Porosity", "Porosity must be between 0 and 0.99"},
    {"heat", "Heat Input Per Unit Length (W/m)", ""},
    {"heatdi", "Pipeline Internal Diameter (in)", ""},
}};
inline constexpr std::string_view kHeatingResultCaption = "Complete Dissociation Time (hrs)";
inline constexpr std::string_view kHeatingResultToolTip = "Dissociation Time Calculated by Program";

struct HeatingPage {
    std::string heatdis = "54";    // F
    std::string heatambi = "39";   // F
    std::string heatporo = "0.5";
    std::string heat;              // W/m
    std::string heatdi;            // in
    bool structureII = true;       // heats2 "sII" (true) or heats1 "sI"
    std::string heatcomp;          // hours, read-only

    std::string* Box(std::string_view control);
};

inline constexpr int kHeatingArrayLength = 202;

// The block handed to `heating`: a[1]..a[38] (a[0] unused; a[6] and a[7] stand for the two
// arrays), centimetre-gram-second units with calories.
struct HeatingArguments {
    std::array<double, 39> a{};
    std::array<double, kHeatingArrayLength> work1{}, work2{};
    double radiusInches = 0.0;   // R of the plot
};

using HeatingEntry = void(double*, double*, double*, double*, double*, double*, double*, double*, double*,
                          double*, double*, double*, double*, double*, double*, double*, double*, double*,
                          double*, double*, double*, double*, double*, double*, double*, double*, double*,
                          double*, double*, double*, double*, double*, double*, double*, double*, double*,
                          double*, double*);

inline constexpr const char* kHeatingLibraryFileName = "libcalvor.so";

// The library, bound by absolute path on the first Calculate and kept bound.
class HeatingLibraryBinding : public ModelLibraryBinding<HeatingEntry> {
public:
    explicit HeatingLibraryBinding(std::string libraryPath)
        : ModelLibraryBinding(std::move(libraryPath), kHeatingLibraryFileName, "heating") {}
    explicit HeatingLibraryBinding(HeatingEntry* entry) : ModelLibraryBinding(entry) {}
};

// "Default Values" and the Defaults menu's set for this page; the result is emptied.
void HeatingDefaults(HeatingPage& page);

// Checks of Calculate in order and the argument block; nothing after a message.
std::optional<HeatingArguments> CheckHeatingInputs(const HeatingPage& page, PlugHost& host);

// The picture of a run: T the complete dissociation time (s, > 0), R the pipe radius (in).
PlugPlotPicture MakeHeatingPlot(const HeatingArguments& result);

// The time labels' pattern for a complete dissociation time T (s); empty: no time labels.
std::string_view HeatingTimePattern(double T_s);

// heatcalc "Calculate": fills heatcomp and returns the picture for "Plug Plot"; nothing after a
// message (heatcomp then stays empty and the plot is left as it was).
std::optional<PlugPlotPicture> HeatingCalculate(HeatingPage& page, HeatingLibraryBinding& library,
                                                PlugHost& host);

}  // namespace tavrel::plugtool
