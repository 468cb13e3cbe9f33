/*
 * Holds the logic of the core recovery page and its two helper windows, Form1 (conductivity and
 * properties) and Form2 (temperature profile and pressure), apart from any drawing code. Each
 * window is a struct of text boxes, and a Box lookup maps a control name to the string member
 * behind it. The windows' Enter and Run Model handlers check their boxes and copy them into
 * CoreHiddenBoxes. CheckCoreInputs then reads those hidden boxes and the page to build
 * CoreArguments in SI units. CoreCalculate loads the "core" entry, runs it inside the data folder
 * and shows the percentage or a message.
 */
#include "core_recovery_page.h"

#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <limits>

#include "conductivity_models.h"
#include "core.h"
#include "core_recovery_run.h"
#include "plug_number_text.h"
#include "user_folders.h"

namespace tavrel::plugtool {

namespace {

// Pairs a control name with a pointer to a string member, so one table can map names to any box of
// Owner.
template <typename Owner>
struct BoxEntry {
    std::string_view name;
    std::string Owner::*box;
};

// A linear search where the first match wins. An unknown name gives nullptr, which lets callers
// ignore controls they do not hold.
template <typename Owner, size_t N>
std::string* find_box(Owner& owner, const BoxEntry<Owner> (&table)[N], std::string_view control) {
    for (const auto& e : table)
        if (e.name == control) return &(owner.*e.box);
    return nullptr;
}

// A box that must hold a number above 0: the test of the depth, the time, the pressure and
// every property box.
bool positive_text(const std::string& text) {
    // Rejects empty text, text IsNumericText refuses, and any value of 0 or below.
    return !text.empty() && IsNumericText(text) && LeadingNumberValue(text) > 0.0;
}

// Stores the GeneralNumber form of the leading number rather than the typed text, so the hidden
// boxes hold a normalised number.
std::string number_text(const std::string& text) { return GeneralNumber(LeadingNumberValue(text)); }

// The current folder switched for the life of the object; the model writes "CORE.dat" into
// the current folder and the program must never write where it was started.
class WorkingFolderSwitch {
public:
    // The current folder is saved as an open descriptor so the destructor can return to it with
    // fchdir. Switched stays false when either the open or the chdir fails, and then the caller
    // does not run the model.
    explicit WorkingFolderSwitch(const std::string& folder) {
        saved_ = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (saved_ >= 0 && ::chdir(folder.c_str()) == 0) switched_ = true;
    }
    // The saved folder is restored only after a successful switch. The descriptor is closed
    // whenever it was opened, including when chdir failed.
    ~WorkingFolderSwitch() {
        if (switched_ && ::fchdir(saved_) != 0) {
            // The old folder is gone; the program reads nothing relative to it.
        }
        if (saved_ >= 0) ::close(saved_);
    }
    // A copy would close the same descriptor and change folder a second time, so copying is
    // removed.
    WorkingFolderSwitch(const WorkingFolderSwitch&) = delete;
    WorkingFolderSwitch& operator=(const WorkingFolderSwitch&) = delete;
    bool Switched() const { return switched_; }

private:
    int saved_ = -1;
    bool switched_ = false;
};

// Binds a saturation box to its page member and to the message shown when the box is negative or
// not a number.
struct SaturationBox {
    std::string_view control;
    std::string CoreRecoveryPage::*box;
    const char* message;
};
constexpr SaturationBox kSaturations[] = {
    {"Text7", &CoreRecoveryPage::Text7, "Please Enter a Valid Water Saturation"},
    {"Text17", &CoreRecoveryPage::Text17, "Please Enter a Valid Hydrate Saturation"},
    {"Text18", &CoreRecoveryPage::Text18, "Please Enter a Valid Gas Saturation"},
};

// The twelve property boxes of Form1 in their check order, with their messages.
struct PropertyBox {
    std::string_view control;
    std::string ConductivityForm::*box;
    const char* message;
};
// The order counts: check_properties walks a prefix of this table. The first eight entries are
// heat capacities and densities and the last four are conductivities. ConductivityForm::Box also
// finds these twelve boxes through this table.
constexpr PropertyBox kProperties[] = {
    {"Text1", &ConductivityForm::Text1, "Please Enter a Valid Specific Heat Capacity for Sand (Default is 745 J/kg/K)"},
    {"Text2", &ConductivityForm::Text2, "Please Enter a Valid Specific Heat Capacity for Water (Default is 4200 J/kg/K)"},
    {"Text3", &ConductivityForm::Text3,
     "Please Enter a Valid Specific Heat Capacity for Methane (Default is 2518 J/kg/K)"},
    {"Text4", &ConductivityForm::Text4, "Please Enter a Valid Specific Heat Capacity for Hydrate"},
    {"Text5", &ConductivityForm::Text5, "Please Enter a Valid Density for Sand (Default is 2650 kg/m3)"},
    {"Text10", &ConductivityForm::Text10, "Please Enter a Valid Density for Water (Default is 1000 kg/m3)"},
    {"Text11", &ConductivityForm::Text11, "Please Enter a Valid Density for Methane (Default is 29.5 kg/m3)"},
    {"Text12", &ConductivityForm::Text12, "Please Enter a Valid Density for Hydrate (Default is 917 kg/m3)"},
    {"Text13", &ConductivityForm::Text13, "Please Enter a Valid Thermal Conductivity for Sand (Default is 0.5 W/m/K)"},
    {"Text14", &ConductivityForm::Text14, "Please Enter a Valid Thermal Conductivity for Water (Default is 0.5 W/m/K)"},
    {"Text15", &ConductivityForm::Text15,
     "Please Enter a Valid Thermal Conductivity for Methane (Default is 0.46 W/m/K)"},
    {"Text16", &ConductivityForm::Text16, "Please Enter a Valid Thermal Conductivity for Hydrate"},
};
// The length of the heat-capacity and density prefix of kProperties.
constexpr size_t kHeatAndDensityBoxes = 8;   // Enter does not check the conductivities

constexpr const char* kSedimentConductMessage = "Please enter a Value for the Sediment Thermal Conductivity";
constexpr const char* kHydrateConductMessage = "Please enter a Value for the Hydrate Thermal Conductivity";
constexpr const char* kProfileMessage = "Please Enter a Valid Temperature Profile as a Function of Depth";

// Stops at the first box that is not a positive number, shows its message and focuses it. The
// "Form1." prefix tells the host the box lives in the conductivity window.
bool check_properties(const ConductivityForm& form, size_t count, PlugHost& host) {
    for (size_t k = 0; k < count; ++k) {
        if (!positive_text(form.*kProperties[k].box)) {
            host.Message(kProperties[k].message);
            host.FocusBox(std::string("Form1.") + std::string(kProperties[k].control));
            return false;
        }
    }
    return true;
}

// Form1's properties into the hidden boxes the model reads. The sand heat capacity goes as
// typed, the others as numbers; the window's three densities land one box lower.
void copy_properties(CoreRecoveryState& s) {
    ConductivityForm& f = s.form1;
    CoreHiddenBoxes& h = s.hidden;
    h.Text1 = f.Text1;
    h.Text2 = number_text(f.Text2);
    h.Text3 = number_text(f.Text3);
    h.Text4 = number_text(f.Text4);
    h.Text5 = number_text(f.Text5);
    // Form1's water, methane and hydrate densities go to hidden Text9 to Text11, which
    // CheckCoreInputs reads as rw, rg and rh. The four conductivity boxes are not copied here.
    h.Text9 = number_text(f.Text10);
    h.Text10 = number_text(f.Text11);
    h.Text11 = number_text(f.Text12);
}

}  // namespace

// Names outside the table, such as the structure choice, give nullptr.
std::string* CoreRecoveryPage::Box(std::string_view control) {
    using P = CoreRecoveryPage;
    static constexpr BoxEntry<P> kBoxes[] = {
        {"Corediameter", &P::Corediameter}, {"Corelength", &P::Corelength},
        {"Text6", &P::Text6},               {"Text7", &P::Text7},
        {"Text17", &P::Text17},             {"Text18", &P::Text18},
        {"Text19", &P::Text19},             {"Depth", &P::Depth},
        {"runtimecore", &P::runtimecore},   {"Hydrateconduct", &P::Hydrateconduct},
        {"Sedimentconduct", &P::Sedimentconduct}, {"Text8", &P::Text8},
    };
    return find_box(*this, kBoxes, control);
}

// Only the page's model inputs live here: profile coefficients A to E, pressure and mode, the ice
// conductivity T and the eight heat and density values.
std::string* CoreHiddenBoxes::Box(std::string_view control) {
    using H = CoreHiddenBoxes;
    static constexpr BoxEntry<H> kBoxes[] = {
        {"A", &H::A},         {"B", &H::B},           {"C", &H::C},         {"D", &H::D},
        {"E", &H::E},         {"PRESSURE", &H::PRESSURE}, {"PRESSTYPE", &H::PRESSTYPE}, {"T", &H::T},
        {"Text1", &H::Text1}, {"Text2", &H::Text2},   {"Text3", &H::Text3}, {"Text4", &H::Text4},
        {"Text5", &H::Text5}, {"Text9", &H::Text9},   {"Text10", &H::Text10}, {"Text11", &H::Text11},
    };
    return find_box(*this, kBoxes, control);
}

// Text9 is the pressure box; A to E are the profile coefficients that ProfileEnter copies to the
// hidden boxes.
std::string* ProfileForm::Box(std::string_view control) {
    using F = ProfileForm;
    static constexpr BoxEntry<F> kBoxes[] = {
        {"Text9", &F::Text9}, {"A", &F::A}, {"B", &F::B}, {"C", &F::C}, {"D", &F::D}, {"E", &F::E},
    };
    return find_box(*this, kBoxes, control);
}

// Adding a row to kProperties makes the box reachable here with no other change.
std::string* ConductivityForm::Box(std::string_view control) {
    for (const PropertyBox& p : kProperties)
        if (p.control == control) return &(this->*p.box);
    if (control == "Menu1") return &Menu1;
    if (control == "Hydrateconduct") return &Hydrateconduct;
    if (control == "Sedimentconduct") return &Sedimentconduct;
    return nullptr;
}

std::string MissingCoreLibraryMessage() { return std::string("Cannot find ") + kCoreLibraryFileName + " file."; }

std::string MissingCoreEntryMessage() {
    return std::string("The entry core cannot be found in ") + kCoreLibraryFileName + ".";
}

// The resolved entry is cached after the first success. The library is opened only when it is not
// already open. On either failure, message is set and nullptr returned, so a later call tries the
// lookup again.
CoreEntry* CoreLibraryBinding::Entry(std::string& message) {
    if (entry_) return entry_;
    if (!library_.isOpen() && !library_.open(path_)) {
        message = MissingCoreLibraryMessage();
        return nullptr;
    }
    entry_ = library_.symbol<CoreEntry>("core");
    if (!entry_) message = MissingCoreEntryMessage();
    return entry_;
}

// Sets the page, the hidden boxes and both windows to one matching set. Form1's property boxes
// equal the hidden ones, and Form2's coefficients and pressure equal the hidden A to E and
// PRESSURE.
void CoreRecoveryDefaults(CoreRecoveryState& state) {
    CoreRecoveryPage& p = state.page;
    p.Depth = "370";
    // Minutes; CheckCoreInputs turns 60 into 3600 s.
    p.runtimecore = "60";
    // Emptied like every page's outputs: a "0" would read as a result of these inputs.
    p.Text8.clear();
    // Centimetres; CheckCoreInputs turns 100 into 1 m and the diameter of 2 into 0.02 m.
    p.Corelength = "100";
    p.Corediameter = std::string("2");
    // Porosity 0.4 with water 0.6, gas 0.1 and hydrate 0.3. Their sum of 1 is the Text19 value set
    // below, so the defaults pass the sum check.
    p.Text6 = "0.4";
    p.Text7 = "0.6";
    p.Text18 = "0.1";
    p.Text17 = "0.3";
    p.Text19 = std::string("1");
    p.structureII = false;
    p.Hydrateconduct = "0.2";
    p.Sedimentconduct = "0.2";

    // The water density is the 1000 kg/m3 the conductivity window shows after this set; the
    // pressure is the constant 3.7 MPa the profile window shows, so no earlier mode survives.
    CoreHiddenBoxes& h = state.hidden;
    h.E = std::string("8");
    h.D = "-0.02";
    h.C = std::string("0");
    h.B = std::string("0");
    h.A = std::string("0");
    // T is the ice conductivity that CheckCoreInputs passes as ki. Run Model replaces it with the
    // model's ice-zone value.
    h.T = "4.5";
    h.Text1 = "745";
    h.Text2 = "4200";
    h.Text3 = "2518";
    h.Text4 = "2500";
    h.Text5 = "2600";
    h.Text9 = "1000";
    h.Text10 = "29.5";
    h.Text11 = "917";
    h.PRESSURE = "3.7";
    // Mode 3 is the constant pressure, which matches Form2 below with neither system box ticked.
    h.PRESSTYPE = std::string("3");

    ConductivityForm& f = state.form1;
    f.created = true;
    f.Hydrateconduct = "0.2";
    f.Sedimentconduct = "0.2";
    // Form1 opens with neither mode ticked and both Run Model and Enter enabled.
    f.resultsLocked = true;
    f.Check2 = false;
    f.Check3 = false;
    f.runEnabled = true;
    f.enterEnabled = true;
    f.Text1 = "745";
    f.Text2 = "4200";
    f.Text3 = "2518";
    f.Text4 = "2500";
    f.Text5 = "2600";
    f.Text10 = "1000";
    f.Text11 = "29.5";
    f.Text12 = "917";
    f.Text13 = "6.5";
    f.Text14 = "0.57";
    f.Text15 = "0.034";
    f.Text16 = "0.7";
    f.propertiesLocked = false;

    ProfileForm& w = state.form2;
    // Marked created, so ShowProfileForm does not recopy the hidden coefficients over these
    // values.
    w.created = true;
    w.Text9 = "3.7";
    w.text9Locked = false;
    w.Check1 = false;
    w.Check4 = false;
    w.A = std::string("0");
    w.B = std::string("0");
    w.C = std::string("0");
    w.D = "-0.02";
    w.E = std::string("8");
}

namespace {

// The three saturations, when all three boxes read as numbers of at least 0.
std::optional<double> SaturationSum(const CoreRecoveryPage& p) {
    // Gives nothing when any of the three boxes is not numeric or is negative. The sum runs in the
    // same order as SaturationChanged, so both give the same digits.
    for (const SaturationBox& s : kSaturations) {
        const std::string& text = p.*s.box;
        if (!IsNumericText(text) || LeadingNumberValue(text) < 0.0) return std::nullopt;
    }
    return (LeadingNumberValue(p.Text7) + LeadingNumberValue(p.Text18)) + LeadingNumberValue(p.Text17);
}

}  // namespace

void SaturationTyped(CoreRecoveryState& state) {
    // When a box does not read, Text19 keeps its old text and no message is shown.
    if (const std::optional<double> sum = SaturationSum(state.page)) state.page.Text19 = GeneralNumber(*sum);
}

// Reacts only to the three saturation controls; other names return without a change. Only the box
// that changed is checked, and the other two enter the total through LeadingNumberValue as they
// stand.
void SaturationChanged(CoreRecoveryState& state, std::string_view control, PlugHost& host) {
    CoreRecoveryPage& p = state.page;
    for (const SaturationBox& s : kSaturations) {
        if (s.control != control) continue;
        const std::string& text = p.*s.box;
        if (LeadingNumberValue(text) < 0.0 || !IsNumericText(text)) {
            host.Message(s.message);
            return;
        }
        const double Sw = LeadingNumberValue(p.Text7);
        const double Sg = LeadingNumberValue(p.Text18);
        const double Sh = LeadingNumberValue(p.Text17);
        p.Text19 = GeneralNumber((Sw + Sg) + Sh);
        return;
    }
}

// An unknown control leaves everything as it was. A known box is replaced and re-summed, with a
// message when the new text is not a usable saturation.
void WriteSaturation(CoreRecoveryState& state, std::string_view control, std::string text, PlugHost& host) {
    std::string* box = state.page.Box(control);
    if (!box) return;
    *box = std::move(text);
    SaturationChanged(state, control, host);
}

// Total is read once, so each box is divided by the same original sum even though each write
// refreshes Text19. For example, 0.6, 0.3 and 0.3 (total 1.2) become 0.5, 0.25 and 0.25, and
// Text19 ends at 1.
void Normalise(CoreRecoveryState& state, PlugHost& host) {
    CoreRecoveryPage& p = state.page;
    const double total = LeadingNumberValue(p.Text19);
    if (total <= 0.0 || p.Text19.empty() || !IsNumericText(p.Text19)) {
        host.Message("Please Enter Volume Fractions");
        return;
    }
    WriteSaturation(state, "Text7", GeneralNumber(LeadingNumberValue(p.Text7) / total), host);
    WriteSaturation(state, "Text17", GeneralNumber(LeadingNumberValue(p.Text17) / total), host);
    WriteSaturation(state, "Text18", GeneralNumber(LeadingNumberValue(p.Text18) / total), host);
}

// The result is cleared only on a real change. The density goes to both the hidden box and Form1's
// Text12, so a later Enter or Run Model copies the same value back: 957.6 kg/m3 for structure II,
// 917 for structure I.
void SelectStructure(CoreRecoveryState& state, bool structureII) {
    if (state.page.structureII != structureII) CoreInputsChanged(state);
    state.page.structureII = structureII;
    const char* density = structureII ? "957.6" : "917";
    state.hidden.Text11 = density;
    state.form1.Text12 = density;
}

// The order of the checks decides which message appears first. The profile coefficients are
// refused with no focus, because they have no box on the page.
std::optional<CoreArguments> CheckCoreInputs(const CoreRecoveryState& state, PlugHost& host) {
    const CoreRecoveryPage& p = state.page;
    const CoreHiddenBoxes& h = state.hidden;
    auto refuse = [&](std::string_view control, const char* message) -> std::optional<CoreArguments> {
        host.Message(message);
        if (!control.empty()) host.FocusBox(control);
        return std::nullopt;
    };
    if (p.Corediameter.empty() || !IsNumericText(p.Corediameter))
        return refuse("Corediameter", "Please Enter a Valid Core Diameter");
    if (p.Corelength.empty() || !IsNumericText(p.Corelength))
        return refuse("Corelength", "Please Enter a Valid Core Length");

    constexpr const char* kSand = "Please Enter a Valid Sand Fraction";
    constexpr const char* kWater = "Please Enter a Valid Water Fraction";
    constexpr const char* kHydrate = "Please Enter a Valid Hydrate Fraction";
    if (!IsNumericText(p.Text6)) return refuse("Text6", kSand);
    if (!IsNumericText(p.Text7)) return refuse("Text7", kWater);
    if (!IsNumericText(p.Text17)) return refuse("Text17", kHydrate);
    // StrictValue is read only after IsNumericText has accepted the same text.
    if (*StrictValue(p.Text6) < 0.0) return refuse("Text6", kSand);
    if (*StrictValue(p.Text7) < 0.0) return refuse("Text7", kWater);
    if (*StrictValue(p.Text17) < 0.0) return refuse("Text17", kHydrate);
    // The gas saturation goes into the model as well, so it is checked like the others.
    if (!IsNumericText(p.Text18) || *StrictValue(p.Text18) < 0.0) return refuse("Text18", kGasFractionMessage);

    // The sum of the three boxes as they stand, not a total left from an earlier keystroke.
    const double total = *SaturationSum(p);
    // A sum such as 0.6 + 0.1 + 0.3 passes; one off by more than kSaturationTolerance is refused.
    if (std::fabs(total - 1.0) > kSaturationTolerance)
        return refuse("Text19", "Sum of Volume Fractions Must Sum to 1");

    for (const std::string* coefficient : {&h.A, &h.B, &h.C, &h.D, &h.E})
        if (!IsNumericText(*coefficient)) return refuse("", kProfileMessage);
    if (!positive_text(p.Depth)) return refuse("Depth", "Please Enter a Valid Core Recovery Depth");
    if (!positive_text(p.runtimecore)) return refuse("runtimecore", "Please Enter a Valid Core Recovery Time");

    CoreArguments a;
    // Diameter and length are typed in centimetres and passed in metres.
    a.D = LeadingNumberValue(p.Corediameter) * 0.01;
    a.L = LeadingNumberValue(p.Corelength) * 0.01;
    const double phi = LeadingNumberValue(p.Text6);
    // Saturations are fractions of the pore space; multiplying by phi makes them fractions of the
    // core. Phi 0.4 with 0.6, 0.1 and 0.3 gives fs 0.6, fw 0.24, fg 0.04 and fh 0.12, which add up
    // to 1.
    a.fs = 1.0 - phi;
    a.fw = phi * LeadingNumberValue(p.Text7);
    a.fg = phi * LeadingNumberValue(p.Text18);
    a.fh = phi * LeadingNumberValue(p.Text17);
    a.kh = LeadingNumberValue(p.Hydrateconduct);
    a.ks = LeadingNumberValue(p.Sedimentconduct);
    // The ice conductivity is only ever written by Run Model; an unreadable one reaches the
    // model as 0, which it refuses.
    a.ki = StrictValue(h.T).value_or(0.0);
    // Halves to even; a mode beyond any integer is just "not 1 or 2", a constant pressure.
    const double mode = std::nearbyint(LeadingNumberValue(h.PRESSTYPE));
    // The 2.0e9 bound keeps the cast inside the int32 range. NaN fails the comparison and also
    // becomes 3.
    a.ptype = std::fabs(mode) < 2.0e9 ? static_cast<std::int32_t>(mode) : 3;
    a.P = LeadingNumberValue(h.PRESSURE);
    a.A = LeadingNumberValue(h.A);
    a.B = LeadingNumberValue(h.B);
    a.C = LeadingNumberValue(h.C);
    a.Dc = LeadingNumberValue(h.D);
    a.E = LeadingNumberValue(h.E);
    a.z = LeadingNumberValue(p.Depth);
    // Minutes to seconds.
    a.tr = LeadingNumberValue(p.runtimecore) * 60.0;
    // 1 for structure I, 2 for structure II.
    a.hs = p.structureII ? 2 : 1;
    a.cps = LeadingNumberValue(h.Text1);
    a.cpw = LeadingNumberValue(h.Text2);
    a.cpg = LeadingNumberValue(h.Text3);
    a.cph = LeadingNumberValue(h.Text4);
    a.rs = LeadingNumberValue(h.Text5);
    a.rw = LeadingNumberValue(h.Text9);
    a.rg = LeadingNumberValue(h.Text10);
    a.rh = LeadingNumberValue(h.Text11);

    // The conductivities are checked last, so their messages appear only after every other input
    // has passed.
    if (!positive_text(p.Sedimentconduct)) return refuse("Sedimentconduct", kSedimentConductMessage);
    if (!positive_text(p.Hydrateconduct)) return refuse("Hydrateconduct", kHydrateConductMessage);
    return a;
}

// The depth is shown to one decimal: 123.46 m reads as 123.5.
std::string LeftStabilityZoneMessage(double depth_m) {
    return "The Hydrate Left Its Stability Zone at a Depth of " + GeneralNumber(std::round(depth_m * 10.0) / 10.0) +
           " m, Where the Equilibrium Temperature Fell to the Starting Temperature; the Percent Dissociation Is "
           "the Value Reached There";
}

// Whole minutes, rounded down: 5430 s reads as 90 mins.
std::string RecoveryTooLongMessage(double longest_s) {
    return "The Recovery Time Is Too Long for the Model: These Inputs Allow at Most " +
           GeneralNumber(std::floor(longest_s / 60.0)) + " mins";
}

// Clears only the result box; no input is touched.
void CoreInputsChanged(CoreRecoveryState& state) { state.page.Text8.clear(); }

bool CoreCalculate(CoreRecoveryState& state, CoreLibraryBinding& library, PlugHost& host,
                   const std::string& dataFolder, StopFlag* stop) {
    // A failed run must never leave an earlier percentage beside these inputs.
    state.page.Text8.clear();
    // Refreshes the shown total from the three boxes. The sum check inside CheckCoreInputs
    // computes its own.
    SaturationTyped(state);
    std::optional<CoreArguments> args = CheckCoreInputs(state, host);
    if (!args) return false;
    std::string why;
    // The library is loaded only once the inputs have passed.
    CoreEntry* core = library.Entry(why);
    if (!core) {
        host.Message(why);
        return false;
    }

    CoreArguments& a = *args;
    {
        // The busy pointer and the folder switch end with this block, so the current folder is
        // restored before the result is read.
        BusyPointer busy(host);
        // Creates the data folder first so the switch into it has a target.
        EnsureFolder(dataFolder);
        WorkingFolderSwitch folder(dataFolder);
        if (!folder.Switched()) {
            // The model is not run outside the data folder; error 2 goes on to the switch below.
            a.err = 2;
        } else {
            RunCoreWatched(core, a, host, stop);
        }
    }
    // The pointer is back before any message.
    switch (a.err) {
        // A plain success and a run that left the stability zone both show the percentage and
        // return true. The latter also reports a.z as it stands after the run.
        case 0: state.page.Text8 = GeneralNumber(a.pct); return true;
        case CORE_LEFT_STABILITY_ZONE:
            state.page.Text8 = GeneralNumber(a.pct);
            host.Message(LeftStabilityZoneMessage(a.z));
            return true;
        case CORE_STOP_REQUEST: break;   // the user's own stop: nothing to say
        case CORE_OUTSIDE_STABILITY_ZONE: host.Message(kOutsideStabilityMessage); break;
        case CORE_FILE_NOT_WRITTEN: host.Message(kHistoryNotWrittenCoreMessage); break;
        case CORE_INVALID_INPUT: host.Message(kUnusableInputMessage); break;
        // a.t carries the longest allowed time in seconds.
        case CORE_TOO_MANY_STEPS: host.Message(RecoveryTooLongMessage(a.t)); break;
        default: host.Message(kRunStoppedMessage); break;
    }
    return false;
}

// Only the first showing fills the coefficients from the hidden boxes, with any unreadable one
// read as 0. Later showings keep whatever the window holds, even values never entered.
void ShowProfileForm(CoreRecoveryState& state) {
    ProfileForm& w = state.form2;
    if (!w.created) {
        w.created = true;
        const CoreHiddenBoxes& h = state.hidden;
        w.A = GeneralNumber(StrictValue(h.A).value_or(0.0));
        w.B = GeneralNumber(StrictValue(h.B).value_or(0.0));
        w.C = GeneralNumber(StrictValue(h.C).value_or(0.0));
        w.D = GeneralNumber(StrictValue(h.D).value_or(0.0));
        w.E = GeneralNumber(StrictValue(h.E).value_or(0.0));
    }
    w.visible = true;
}

namespace {

// Closed and open system exclude each other; either one replaces the constant pressure.
void TickPressureMode(ProfileForm& w, bool& mine, bool& other, bool ticked) {
    // Ticking one mode clears the other and empties and locks the pressure box. Unticking unlocks
    // the box but leaves it empty, so Enter then asks for a pressure.
    mine = ticked;
    if (ticked) {
        other = false;
        w.Text9.clear();
    }
    w.text9Locked = ticked;
}

}  // namespace

void ProfileCheck1Clicked(CoreRecoveryState& state, bool ticked) {
    ProfileForm& w = state.form2;
    TickPressureMode(w, w.Check1, w.Check4, ticked);
}

void ProfileCheck4Clicked(CoreRecoveryState& state, bool ticked) {
    ProfileForm& w = state.form2;
    TickPressureMode(w, w.Check4, w.Check1, ticked);
}

// Typing a pressure returns to constant-pressure mode by clearing both system boxes.
void ProfileText9Typed(CoreRecoveryState& state, std::string text) {
    ProfileForm& w = state.form2;
    w.Text9 = std::move(text);
    w.Check1 = false;
    w.Check4 = false;
    w.text9Locked = false;
}

// A pressure is needed only when neither system box is ticked. Each coefficient must be numeric,
// and nothing is copied until all have passed.
bool ProfileEnter(CoreRecoveryState& state, PlugHost& host) {
    ProfileForm& w = state.form2;
    if (!w.Check1 && !w.Check4 && !positive_text(w.Text9)) {
        host.Message("Please Enter a Valid Core Pressure");
        host.FocusBox("Form2.Text9");
        return false;
    }
    for (const std::string* coefficient : {&w.A, &w.B, &w.C, &w.D, &w.E}) {
        if (!IsNumericText(*coefficient)) {
            host.Message(kProfileMessage);
            return false;
        }
    }
    CoreHiddenBoxes& h = state.hidden;
    h.A = number_text(w.A);
    h.B = number_text(w.B);
    h.C = number_text(w.C);
    h.D = number_text(w.D);
    h.E = number_text(w.E);
    h.PRESSURE = number_text(w.Text9);
    // Check1 gives mode 1, Check4 mode 2, and neither gives 3; CheckCoreInputs reads this back as
    // ptype.
    h.PRESSTYPE = std::string(w.Check1 ? "1" : w.Check4 ? "2" : "3");
    w.visible = false;
    CoreInputsChanged(state);
    return true;
}

// Nothing is copied in: Form1 keeps its own boxes between showings.
void ShowConductivityForm(CoreRecoveryState& state) {
    state.form1.created = true;
    state.form1.visible = true;
}

// The two mode boxes act as a radio pair: clearing one calls the other with true, which ends the
// exchange. Model mode shows "-" in the locked result boxes until Run Model fills them and
// disables Enter.
void ConductivityUseModelClicked(CoreRecoveryState& state, bool ticked) {
    ConductivityForm& f = state.form1;
    if (!ticked) {
        // Clearing one mode selects the other.
        ConductivitySpecifyClicked(state, true);
        return;
    }
    f.Check2 = true;
    f.Check3 = false;
    f.Hydrateconduct = std::string("-");
    f.Sedimentconduct = std::string("-");
    f.resultsLocked = true;
    f.propertiesLocked = false;
    f.runEnabled = true;
    f.enterEnabled = false;
}

// Specify mode empties and unlocks the result boxes for typing, locks the property boxes and
// disables Run Model.
void ConductivitySpecifyClicked(CoreRecoveryState& state, bool ticked) {
    ConductivityForm& f = state.form1;
    if (!ticked) {
        ConductivityUseModelClicked(state, true);
        return;
    }
    f.Check3 = true;
    f.Check2 = false;
    f.Hydrateconduct.clear();
    f.Sedimentconduct.clear();
    f.resultsLocked = false;
    f.propertiesLocked = true;
    f.runEnabled = false;
    f.enterEnabled = true;
}

// Switches to model mode first, then checks all twelve property boxes, while Enter checks only the
// first eight.
bool ConductivityRunModel(CoreRecoveryState& state, PlugHost& host) {
    ConductivityForm& f = state.form1;
    if (!f.Check2) ConductivityUseModelClicked(state, true);
    if (f.Menu1.empty()) host.Message("Please Select a Thermal Conductivity Model");
    if (!check_properties(f, std::size(kProperties), host)) return false;

    const double ks = LeadingNumberValue(f.Text13);
    const double kw = LeadingNumberValue(f.Text14);
    const double kg = LeadingNumberValue(f.Text15);
    const double kh = LeadingNumberValue(f.Text16);
    const CoreRecoveryPage& p = state.page;
    const double phi = LeadingNumberValue(p.Text6);
    const double Sw = LeadingNumberValue(p.Text7);
    const double Sg = LeadingNumberValue(p.Text18);
    const double Sh = LeadingNumberValue(p.Text17);

    const std::optional<MixingModel> model = FindMixingModel(f.Menu1);
    double ice = 0.0;
    if (model) {
        // The sediment takes the solid fraction 1 - phi in every pass, so the fractions of
        // each pass add up to one (a whole sediment fraction on top of the pores would weigh
        // the grains in twice).
        MixInputs m{1.0 - phi, phi * Sw, phi * Sg, phi * Sh, ks, kw, kg, kh, phi};
        const double hydrateZone = (*model)(m);
        m.Vwater += m.VHyd;   // dissociated: the hydrate has become water
        const double sedimentZone = (*model)(m);
        // Ice in place of the water and the hydrate.
        const MixInputs iceZone{1.0 - phi, phi * (Sw + Sh), phi * Sg, phi * Sh, ks, 2.4, kg, kh, phi};
        ice = (*model)(iceZone);
        // A non-finite result returns before anything is written, so the page, the hidden boxes
        // and Form1's results keep their earlier values.
        if (!std::isfinite(hydrateZone) || !std::isfinite(sedimentZone) || !std::isfinite(ice)) {
            host.Message(kModelNotEvaluatedMessage);
            return false;
        }
        f.Hydrateconduct = GeneralNumber(hydrateZone);
        f.Sedimentconduct = GeneralNumber(sedimentZone);
    }
    // The page receives Form1's results, and hidden T receives the ice conductivity that
    // CheckCoreInputs passes as ki.
    state.page.Sedimentconduct = f.Sedimentconduct;
    state.page.Hydrateconduct = f.Hydrateconduct;
    state.hidden.T = GeneralNumber(ice);
    copy_properties(state);
    CoreInputsChanged(state);
    return true;
}

// The two typed conductivities are checked first, then the eight heat and density boxes. Hidden T
// is left as the last Run Model or the defaults set it.
bool ConductivityEnter(CoreRecoveryState& state, PlugHost& host) {
    ConductivityForm& f = state.form1;
    if (!positive_text(f.Sedimentconduct)) {
        host.Message(kSedimentConductMessage);
        host.FocusBox("Form1.Sedimentconduct");
        return false;
    }
    if (!positive_text(f.Hydrateconduct)) {
        host.Message(kHydrateConductMessage);
        host.FocusBox("Form1.Hydrateconduct");
        return false;
    }
    if (!check_properties(f, kHeatAndDensityBoxes, host)) return false;
    state.page.Sedimentconduct = f.Sedimentconduct;
    state.page.Hydrateconduct = f.Hydrateconduct;
    copy_properties(state);
    f.visible = false;
    CoreInputsChanged(state);
    return true;
}

}  // namespace tavrel::plugtool
