#pragma once
// The core recovery page ("CoreRecovery") and its two windows, "Temperature and Pressure"
// (Form2) and "Thermal Conductivity" (Form1), as texts: the checks of every command with their
// messages, Normalise and the saturation total, the three conductivities from the mixing
// models, and the call of the model library `core` with its argument block.
//
// Writing a box by program runs its change handler as typing does; the functions below that
// write boxes do that themselves, so a window only pushes the texts back afterwards.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "plug_host.h"
#include "shared_library.h"

namespace tavrel::plugtool {

// Texts the page shows beyond the checks' messages.
inline constexpr const char* kOutsideStabilityMessage =
    "Initial Ambient Temperature is Ourside the Hydrate Stability Zone";
inline constexpr const char* kHistoryNotWrittenCoreMessage =
    "The Time History Could Not Be Written to CORE.dat";
inline constexpr const char* kUnusableInputMessage =
    "The Core Recovery Model Cannot Use These Inputs: Check the Sizes, Fractions, Properties and Pressure";
inline constexpr const char* kRunStoppedMessage =
    "The Core Recovery Model Stopped on a Numerical Fault; CORE.dat Keeps the Records Written Before";
inline constexpr const char* kModelNotEvaluatedMessage =
    "The Selected Model Cannot Be Evaluated for These Fractions and Conductivities";
inline constexpr const char* kGasFractionMessage = "Please Enter a Valid Gas Fraction";

// Saturations whose sum is this close to 1 sum to 1 (Normalise writes 15 significant digits,
// so its thirds add up to 0.999999999999999).
inline constexpr double kSaturationTolerance = 1e-6;

// The model ran until the equilibrium temperature fell to the starting temperature (depth, m).
std::string LeftStabilityZoneMessage(double depth_m);
// The recovery time needs more steps than the model takes (longest time, s).
std::string RecoveryTooLongMessage(double longest_s);

// The visible boxes of the page, with the values the window is created with.
struct CoreRecoveryPage {
    std::string Corediameter = "2";     // cm
    std::string Corelength = "100";     // cm
    std::string Text6 = "0.4";          // porosity
    std::string Text7 = "0.6";          // water saturation
    std::string Text17 = "0.3";         // hydrate saturation
    std::string Text18 = "0.1";         // gas saturation
    std::string Text19 = "1";           // total of the three saturations
    std::string Depth = "370";          // m
    std::string runtimecore = "60";     // min
    bool structureII = false;           // Option1 "I" (false) or Option2 "II" (true)
    std::string Hydrateconduct = "0.2";   // W/m/K, locked, filled from Form1
    std::string Sedimentconduct = "0.2";  // W/m/K, locked, filled from Form1
    std::string Text8;                  // percent dissociated

    std::string* Box(std::string_view control);
};

// Values the two windows hand to Calculate; the user does not edit them directly.
struct CoreHiddenBoxes {
    std::string A = "0", B = "0", C = "0", D = "-0.02", E = "8";   // T(z), deg C, z in m
    std::string PRESSURE = "3.7";   // MPa
    std::string PRESSTYPE = "3";    // 1 closed, 2 open, 3 constant pressure
    std::string T = "4.5";          // conductivity of the ice-bearing zone, W/m/K
    // Heat capacities of sand, water, methane, hydrate (J/kg/K), then their densities (kg/m3).
    std::string Text1 = "745", Text2 = "4200", Text3 = "2518", Text4 = "2500";
    std::string Text5 = "2600", Text9 = "1000", Text10 = "29.5", Text11 = "917";

    std::string* Box(std::string_view control);
};

// "Temperature and Pressure" (Form2).
struct ProfileForm {
    bool created = false;
    bool Check1 = false;   // "Closed System"
    bool Check4 = false;   // "Open System"
    std::string Text9 = "3.7";   // "Constant Pressure (MPa)"
    bool text9Locked = false;
    std::string A, B, C, D, E;   // filled from the hidden boxes when the window is created
    bool visible = false;

    std::string* Box(std::string_view control);
};

// "Thermal Conductivity" (Form1).
struct ConductivityForm {
    bool created = false;
    bool visible = false;
    // Heat capacities (J/kg/K), densities (kg/m3) and conductivities (W/m/K) of sand, water,
    // methane and hydrate.
    std::string Text1 = "745", Text2 = "4200", Text3 = "2518", Text4 = "2500";
    std::string Text5 = "2650", Text10 = "1000", Text11 = "29.5", Text12 = "917";
    std::string Text13 = "6.5", Text14 = "0.57", Text15 = "0.034", Text16 = "0.7";
    std::string Menu1;             // the model's name; its first text is no name
    bool Check2 = false;           // "Use Model"
    bool Check3 = false;           // "Specify Values"
    std::string Hydrateconduct = "-", Sedimentconduct = "-";
    bool resultsLocked = true;     // the two result boxes
    bool propertiesLocked = false; // the twelve property boxes and Menu1
    bool runEnabled = true, enterEnabled = true;

    std::string* Box(std::string_view control);
};

struct CoreRecoveryState {
    CoreRecoveryPage page;
    CoreHiddenBoxes hidden;
    ProfileForm form2;
    ConductivityForm form1;
};

// The thirty values handed to `core`, in its order and units: m, fractions, W/m/K, MPa,
// deg C, s, J/kg/K, kg/m3.
struct CoreArguments {
    double D = 0, L = 0, fs = 0, fw = 0, fg = 0, fh = 0, kh = 0, ks = 0, ki = 0;
    std::int32_t ptype = 0;
    double P = 0, A = 0, B = 0, C = 0, Dc = 0, E = 0, z = 0, tr = 0;
    std::int32_t hs = 0;
    double cps = 0, cpw = 0, cpg = 0, cph = 0, rs = 0, rw = 0, rg = 0, rh = 0;
    double t = 0, pct = 0;
    std::int16_t err = 0;
};

using CoreEntry = void(const double*, const double*, const double*, const double*, const double*,
                       const double*, const double*, const double*, const double*, const std::int32_t*,
                       double*, const double*, const double*, const double*, const double*,
                       const double*, double*, const double*, const std::int32_t*, const double*,
                       const double*, const double*, const double*, const double*, const double*,
                       const double*, const double*, double*, double*, std::int16_t*);

inline constexpr const char* kCoreLibraryFileName = "libcore.so";

// The model library, bound by absolute path on the first Calculate and kept bound.
class CoreLibraryBinding {
public:
    // libraryPath: the absolute path of libcore.so (normally in the installation folder).
    explicit CoreLibraryBinding(std::string libraryPath) : path_(std::move(libraryPath)) {}
    // For tests: an entry that stands in for the library's.
    explicit CoreLibraryBinding(CoreEntry* entry) : entry_(entry) {}

    // The entry, binding it on first use; nothing after `message` was set to what to show.
    CoreEntry* Entry(std::string& message);
    const std::string& Path() const { return path_; }

private:
    std::string path_;
    SharedLibrary library_;
    CoreEntry* entry_ = nullptr;
};

// The messages for a library that is missing or lacks its entry.
std::string MissingCoreLibraryMessage();
std::string MissingCoreEntryMessage();

// The default set (Defaults command and menu item): the page, the hidden boxes and both
// windows, whether or not they were shown yet.
void CoreRecoveryDefaults(CoreRecoveryState& state);

// Typing in Text7, Text17 or Text18: rewrites the total while the three boxes read as numbers
// and says nothing, so "", "." or "-" on the way to a number raise no message.
void SaturationTyped(CoreRecoveryState& state);
// Leaving Text7, Text17 or Text18 (and a write by program): checks the box and rewrites the total.
void SaturationChanged(CoreRecoveryState& state, std::string_view control, PlugHost& host);
// Writes a saturation box by program (which runs its change handler).
void WriteSaturation(CoreRecoveryState& state, std::string_view control, std::string text, PlugHost& host);
// Command2 "Normalise".
void Normalise(CoreRecoveryState& state, PlugHost& host);
// Option1 / Option2: the structure, and the matching hydrate density (917 or 957.6 kg/m3)
// into the hidden box passed to the model and into Form1's hydrate density box. A change of
// structure empties the result, as do Run Model and the two windows' Enter.
void SelectStructure(CoreRecoveryState& state, bool structureII);

// Checks 1-10 of Calculate and the argument block; nothing after a message.
std::optional<CoreArguments> CheckCoreInputs(const CoreRecoveryState& state, PlugHost& host);

// An input of the page or of its two windows changed: the result no longer belongs to them.
void CoreInputsChanged(CoreRecoveryState& state);

class StopFlag;

// Command1 "Calculate": empties Text8, checks, binds the library when needed, runs the model
// off the window thread (with the progress window and its stop button, which sets `stop`) with
// the current folder switched to dataFolder (where CORE.dat goes; created when missing) and
// writes the percentage into Text8. True when Text8 received a result.
bool CoreCalculate(CoreRecoveryState& state, CoreLibraryBinding& library, PlugHost& host,
                   const std::string& dataFolder, StopFlag* stop = nullptr);

// Form2 ("Temperature and Pressure").
void ShowProfileForm(CoreRecoveryState& state);   // Command3; creates the window on first use
void ProfileCheck1Clicked(CoreRecoveryState& state, bool ticked);
void ProfileCheck4Clicked(CoreRecoveryState& state, bool ticked);
void ProfileText9Typed(CoreRecoveryState& state, std::string text);
// Enter (also run by the close box): true when the values went to the hidden boxes and the
// window was hidden.
bool ProfileEnter(CoreRecoveryState& state, PlugHost& host);

// Form1 ("Thermal Conductivity").
void ShowConductivityForm(CoreRecoveryState& state);   // Command4
void ConductivityUseModelClicked(CoreRecoveryState& state, bool ticked);    // Check2
void ConductivitySpecifyClicked(CoreRecoveryState& state, bool ticked);     // Check3
// Run Model (Command3): true when it got past the property checks.
bool ConductivityRunModel(CoreRecoveryState& state, PlugHost& host);
// Enter (Command1, also run by the close box): true when the window was hidden.
bool ConductivityEnter(CoreRecoveryState& state, PlugHost& host);

}  // namespace tavrel::plugtool
