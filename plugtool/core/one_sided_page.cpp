/*
 * Checks the one-sided page's inputs in a fixed order and fills a[1]..a[13] of the block for the
 * mainoneside entry as each check passes. It then calls the entry and shows its result a[14] with
 * the phases present. Check stops at the first failure and returns the box to focus with the
 * message, so CheckOneSidedInputs and OneSidedCalculate report the same failure. A downstream side
 * at or below 0 C is moved just above freezing, and ice is added to the phases.
 */
#include "one_sided_page.h"

#include <cmath>

#include "plug_number_text.h"
#include "plug_shell.h"

namespace tavrel::plugtool {

namespace {

// 10 Btu/(hr ft2 F) becomes 0.0013563 cal/(s cm2 K).
constexpr double kBtuCoefficientToCgs = 0.00013563;   // Btu/(hr ft2 F) to cal/(s cm2 K)
constexpr double kDarcyPerMillidarcy = 0.001;
constexpr double kMaxPlugLength_ft = 5000.0;
// Below freezing the downstream side is taken just above it, with ice among the phases.
constexpr double kIceSideTemperature_C = 0.2;

// Heat of dissociation (cal/g) and hydrate density (g/cm3) of sI and sII.
constexpr double kHeatSI = 110.0, kDensitySI = 0.917;
constexpr double kHeatSII = 153.0, kDensitySII = 0.9576;

// The box to focus and the message of the first failed check, both pointing at string literals.
struct Failure {
    const char* control;
    const char* message;
};

double Celsius(double fahrenheit) { return (fahrenheit - 32.0) * 5.0 / 9.0; }
double Strict(const std::string& text) { return StrictValue(text).value_or(0.0); }
// Not empty, numeric, and a positive leading number.
bool PositiveNumber(const std::string& text) { return IsNumericText(text) && LeadingNumberValue(text) > 0.0; }

// The values of a[1..14] as the checks go, or the first failure.
std::optional<Failure> Check(const OneSidedPage& p, OneSidedArguments& out) {
    // Fields are written as their checks pass, so after a failure out holds a partly filled block;
    // callers use it only when nothing failed.
    double* a = out.a.data();
    if (!IsNumericText(p.Tupstream1sdText)) return Failure{"Tupstream1sdText", "Please Enter an Upstream Temperature"};
    if (Strict(p.Tupstream1sdText) <= 32.0)
        return Failure{"Tupstream1sdText", "Upstream Temperature Must be Greater than 32F"};
    const double Tu = Celsius(Strict(p.Tupstream1sdText));
    if (!IsNumericText(p.Tdownstream1sdText))
        return Failure{"Tdownstream1sdText", "Please Enter a Downstream Temperature"};
    double Td = Celsius(Strict(p.Tdownstream1sdText));
    // The structure's heat and density need no check, so they are set before the first field after
    // the temperatures.
    a[11] = p.structureII ? kHeatSII : kHeatSI;
    a[12] = p.structureII ? kDensitySII : kDensitySI;

    if (!IsNumericText(p.Porosity1sdText)) return Failure{"Porosity1sdText", "Please Enter a Value for the Plug Porosity"};
    const double porosity = LeadingNumberValue(p.Porosity1sdText);
    if (porosity > 1.0 || porosity < 0.0) return Failure{"Porosity1sdText", "Please Enter a Porosity Between 0 and 1"};
    a[9] = Strict(p.Porosity1sdText);
    if (!PositiveNumber(p.radius1sdText)) return Failure{"radius1sdText", "Please Enter a Value for the Pipe Diameter"};
    // Half the entered value goes to a[6], so an entry of 12 gives 6.
    a[6] = LeadingNumberValue(p.radius1sdText) * 0.5;
    // A lone "-" means no heat transfer coefficient and passes 0; negative values are refused.
    if (p.heattransfercoeff1sdText == "-") {
        a[7] = 0.0;
    } else {
        if (!IsNumericText(p.heattransfercoeff1sdText) || LeadingNumberValue(p.heattransfercoeff1sdText) < 0.0)
            return Failure{"heattransfercoeff1sdText", "Please Enter a Value for the Heat Transfer Coefficient"};
        a[7] = LeadingNumberValue(p.heattransfercoeff1sdText) * kBtuCoefficientToCgs;
    }
    if (!PositiveNumber(p.Pupstream1sdText))
        return Failure{"Pupstream1sdText", "Please Enter a Value for the Upstream Pressure"};
    a[3] = Strict(p.Pupstream1sdText);
    if (!PositiveNumber(p.Pdownstream1sdText))
        return Failure{"Pdownstream1sdText", "Please Enter a Value for the Downstream Pressure"};
    a[4] = Strict(p.Pdownstream1sdText);
    if (!PositiveNumber(p.Pequilibrium1sdText))
        return Failure{"Pequilibrium1sdText", "Please Enter a Value for the Equilibrium Pressure"};
    a[5] = Strict(p.Pequilibrium1sdText);
    if (!IsNumericText(p.Permeability1sdText))
        return Failure{"Permeability1sdText", "Please Enter a Value for the Plug Permeability"};
    // Millidarcy to darcy: 100 gives 0.1. Zero passes here and is refused only at the end of the
    // checks.
    a[8] = Strict(p.Permeability1sdText) * kDarcyPerMillidarcy;
    if (!PositiveNumber(p.Pluglength1sdText))
        return Failure{"Pluglength1sdText", "Please Enter a Value for the Plug Length"};
    if (LeadingNumberValue(p.Pluglength1sdText) > kMaxPlugLength_ft)
        return Failure{"Pluglength1sdText",
                       "Model Can Only Predict Dissociation Times for Plugs Less Than 5000ft in Length"};
    a[10] = Strict(p.Pluglength1sdText);
    if (!PositiveNumber(p.annulusspacing1sdText))
        return Failure{"annulusspacing1sdText", "Please Enter a Value for the Annulus Spacing"};
    a[13] = Strict(p.annulusspacing1sdText);

    // These cross-field checks run only after every box has parsed, so a missing value is reported
    // first. Equality is tested before the freezing substitution below.
    if (Tu == Td)
        return Failure{"Tupstream1sdText", "Upstream Temperature Cannot Be the Same as the Downstream Temperature"};
    // 30 F gives -1.11 C, which is replaced by 0.2 C.
    if (Td <= 0.0) {
        Td = kIceSideTemperature_C;
        out.ice = true;
    }
    a[1] = Tu;
    a[2] = Td;
    // After the substitution, an upstream just above 32 F can still fail: 32.1 F is 0.056 C, which
    // is below 0.2.
    if (Tu < Td) return Failure{"Tupstream1sdText", "T Upstream Must be Greater Than T Downstream "};
    if (a[3] < a[4]) return Failure{"Pupstream1sdText", " P Upstream Must be Greater Than P Downstream "};
    if (a[4] > a[5])
        return Failure{"Pdownstream1sdText", "Hydrate Plug Cannot Dissociate, P Downstream Should Be Less Than P Equilibrium"};
    if (a[13] >= 1.0) return Failure{"annulusspacing1sdText", "Please Enter a Critannulus Less Than One"};
    if (a[8] == 0.0) return Failure{"Permeability1sdText", "Please Enter a Non-Zero Permeability Value"};
    return std::nullopt;
}

}  // namespace

std::string* OneSidedPage::Box(std::string_view control) {
    // The array follows kOneSidedBoxTexts index by index, so a reorder of either must be matched
    // in the other.
    std::string* boxes[] = {&Tupstream1sdText,    &Tdownstream1sdText,  &Porosity1sdText,
                            &radius1sdText,       &heattransfercoeff1sdText, &Pupstream1sdText,
                            &Pdownstream1sdText,  &Pequilibrium1sdText, &Permeability1sdText,
                            &Pluglength1sdText,   &annulusspacing1sdText};
    for (std::size_t k = 0; k < kOneSidedBoxTexts.size(); ++k)
        if (kOneSidedBoxTexts[k].control == control) return boxes[k];
    // The two output boxes are not in that table and are matched separately; an unknown name gives
    // nullptr.
    if (control == "Flowrestarttimeoutput") return &Flowrestarttimeoutput;
    if (control == "phases1sdoutput") return &phases1sdoutput;
    return nullptr;
}

void OneSidedDefaults(OneSidedPage& page) {
    // Each name that DefaultValues gives for this page must be one Box knows, because the pointer
    // is dereferenced directly.
    for (const DefaultText& d : DefaultValues(PlugPage::OneSided)) *page.Box(d.box) = std::string(d.text);
    page.Flowrestarttimeoutput.clear();
    page.phases1sdoutput.clear();
}

std::optional<OneSidedArguments> CheckOneSidedInputs(const OneSidedPage& page, PlugHost& host) {
    OneSidedArguments args;
    if (const std::optional<Failure> failure = Check(page, args)) {
        host.Message(failure->message);
        host.FocusBox(failure->control);
        return std::nullopt;
    }
    return args;
}

void OneSidedCalculate(OneSidedPage& page, OneSidedLibraryBinding& library, PlugHost& host) {
    page.Flowrestarttimeoutput.clear();
    page.phases1sdoutput.clear();
    host.ProcessEvents();
    OneSidedArguments args;
    std::string why, focus;
    {
        BusyPointer busy(host);
        if (const std::optional<Failure> failure = Check(page, args)) {
            why = failure->message;
            focus = failure->control;
        } else if (OneSidedEntry* mainoneside = library.Entry(why)) {
            double* a = args.a.data();
            // Zeroed so that a run which writes no result leaves a value the check below rejects.
            a[14] = 0.0;
            mainoneside(&a[1], &a[2], &a[3], &a[4], &a[5], &a[6], &a[7], &a[8], &a[9], &a[10], &a[11], &a[12],
                        &a[13], &a[14]);
            if (!(std::isfinite(a[14]) && a[14] > 0.0)) why = kOneSidedNoResultMessage;
        }
    }
    // The pointer is back before any message.
    if (!why.empty()) {
        host.Message(why);
        // Focus is set only for input failures; library and no-result failures name no box.
        if (!focus.empty()) host.FocusBox(focus);
        return;
    }
    page.Flowrestarttimeoutput = FormatDigits(args.a[14], "#######.##");
    // "I-H-W" is shown when the downstream side was at or below 0 C.
    page.phases1sdoutput = args.ice ? "I-H-W" : "H - W";
}

}  // namespace tavrel::plugtool
