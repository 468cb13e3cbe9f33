/*
 * Checks the Electrical Heating page's five boxes in a fixed order and converts them from
 * Fahrenheit, inches and W/m into the calorie-based block the heating entry reads. It then calls
 * the entry and turns its time and nine profile points into the result text and the plot.
 * FirstFailure and BuildArguments are shared by CheckHeatingInputs and HeatingCalculate, so both
 * report the same first message. Arguments 8 to 16 come from one of two constant tables chosen by
 * structureII. The entry writes its results back into the same block, with a[18] the complete
 * dissociation time in seconds.
 */
#include "heating_page.h"

#include <cmath>

#include "plug_number_text.h"
#include "plug_shell.h"

namespace tavrel::plugtool {

namespace {

// Turns W/m into cal/s per metre: 100 W/m gives about 23.88.
constexpr double kJoulesPerCalorie = 4.1868;
constexpr double kCmPerInch = 2.54;

// Water, ice and hydrate densities (g/cm3), water and ice conductivities (cal/(s cm K)), water
// and ice heat capacities (cal/(g K)), latent heat of ice and heat of dissociation (cal/g):
// arguments 8 to 16.
constexpr std::array<double, 9> kStructureI{1.0, 0.917, 0.917, 0.001314, 0.00557, 1.00495, 0.6, 79.7, 110.0};
// Only the hydrate density and the heat of dissociation differ from the sI table.
constexpr std::array<double, 9> kStructureII{1.0, 0.917, 0.9576, 0.001314, 0.00557, 1.00495, 0.6, 79.7, 153.0};

// A text that is not a strict number reads as 0 F, which is -17.78 C; 54 F gives 12.22 C.
double Celsius(const std::string& fahrenheit) { return (StrictValue(fahrenheit).value_or(0.0) - 32.0) * 5.0 / 9.0; }

// The message of the first failed check, or nothing.
std::optional<std::string> FirstFailure(const HeatingPage& p) {
    if (!IsNumericText(p.heatdis)) return "Please Enter a Value for the Dissociation Temperature";
    const double dis = LeadingNumberValue(p.heatdis);
    if (dis < -13.0 || dis > 86.0) return "Dissociation Temperature must be between -13 and 86F";
    if (!IsNumericText(p.heatambi)) return "Please Enter a Value for the Ambient Temperature";
    const double ambi = LeadingNumberValue(p.heatambi);
    if (ambi < 32.0 || ambi > 86.0) return "Ambient Temperature must be between 32 and 86F";
    // Dissociation must lie strictly above ambient, so equal temperatures fail here.
    if (!(dis > ambi)) return "Ambient Temperature must be less than Dissociation Temperature";
    if (!IsNumericText(p.heatporo)) return "Please Enter a Value for the Porosity";
    const double poro = LeadingNumberValue(p.heatporo);
    if (poro <= 0.0 || poro >= 1.0) return "Please Enter a Valid Plug Porosity";
    if (!IsNumericText(p.heat)) return "Please Enter a Value for the Heat Input Rate";
    // Rates, and diameters below, of 0.5 or less are refused, not only non-positive ones.
    if (LeadingNumberValue(p.heat) <= 0.5) return "Please Enter a Valid Heat Input Rate";
    if (!IsNumericText(p.heatdi)) return "Please Enter a Value for Pipe Diameter";
    if (LeadingNumberValue(p.heatdi) <= 0.5) return "Please Enter a Valid Pipe Diameter";
    return std::nullopt;
}

HeatingArguments BuildArguments(const HeatingPage& page) {
    HeatingArguments args;
    double* a = args.a.data();
    a[1] = LeadingNumberValue(page.heat) / kJoulesPerCalorie;
    // Diameter in inches becomes radius in cm: 12 in gives 15.24 cm.
    const double radiusCm = StrictValue(page.heatdi).value_or(0.0) * kCmPerInch / 2.0;
    a[2] = radiusCm;
    a[3] = Celsius(page.heatdis);
    a[4] = Celsius(page.heatambi);
    a[5] = StrictValue(page.heatporo).value_or(0.0);
    const std::array<double, 9>& props = page.structureII ? kStructureII : kStructureI;
    // Fills a[8]..a[16] from the table in order.
    for (std::size_t i = 0; i < props.size(); ++i) a[8 + i] = props[i];
    // Kept in inches for the plot's scale, so 12 in gives 6.
    args.radiusInches = radiusCm / kCmPerInch;
    return args;
}

}  // namespace

std::string* HeatingPage::Box(std::string_view control) {
    if (control == "heatdis") return &heatdis;
    if (control == "heatambi") return &heatambi;
    if (control == "heatporo") return &heatporo;
    if (control == "heat") return &heat;
    if (control == "heatdi") return &heatdi;
    if (control == "heatcomp") return &heatcomp;
    return nullptr;
}

void HeatingDefaults(HeatingPage& page) {
    // Every box that DefaultValues names for this page must be one Box knows, because the returned
    // pointer is dereferenced directly.
    for (const DefaultText& d : DefaultValues(PlugPage::Heating)) *page.Box(d.box) = std::string(d.text);
    page.heatcomp.clear();
}

std::optional<HeatingArguments> CheckHeatingInputs(const HeatingPage& page, PlugHost& host) {
    if (std::optional<std::string> why = FirstFailure(page)) {
        host.Message(*why);
        return std::nullopt;
    }
    return BuildArguments(page);
}

std::string_view HeatingTimePattern(double T_s) {
    // T is in seconds and each label is k tenths of T in hours, so longer times get fewer
    // decimals; T = 7200 s falls in the "##" band.
    if (T_s < 360.0) return "#.##";
    if (T_s < 3600.0) return "#.#";
    if (T_s < 36000.0) return "##";
    if (T_s < 360000.0) return "###";
    if (T_s < 3600000.0) return "####";
    return {};
}

PlugPlotPicture MakeHeatingPlot(const HeatingArguments& result) {
    const double* a = result.a.data();
    const double T = a[18];
    const double R = result.radiusInches;
    const double D = 2.0 * R;
    PlugPlotPicture p;
    const std::string_view timePattern = HeatingTimePattern(T);
    std::array<std::string, 10> timeLabels;
    for (int k = 1; k <= 10; ++k)
        if (!timePattern.empty()) timeLabels[static_cast<std::size_t>(k - 1)] = FormatDigits(k * T / 36000.0, timePattern);
    AddPlugPlotFrame(p, timeLabels, D);
    double x = 0.0, y = 10.0;
    // Nine segments join (0,10) to the points a[30+k] and a[20+k], scaled to 0..10 by T and R; a
    // last segment runs to (10,0), the end of dissociation.
    for (int k = 0; k < 9; ++k) {
        const double nx = 10.0 * a[30 + k] / T, ny = 10.0 * a[20 + k] / R;
        p.segments.push_back({x, y, nx, ny, PlotColour::Red});
        x = nx;
        y = ny;
    }
    p.segments.push_back({x, y, 10, 0, PlotColour::Red});
    return p;
}

std::optional<PlugPlotPicture> HeatingCalculate(HeatingPage& page, HeatingLibraryBinding& library,
                                                PlugHost& host) {
    page.heatcomp.clear();
    // Lets pending window events run before the busy section starts.
    host.ProcessEvents();
    std::optional<HeatingArguments> args;
    std::string why;
    {
        BusyPointer busy(host);
        if (std::optional<std::string> failure = FirstFailure(page)) {
            why = *failure;
        } else {
            args = BuildArguments(page);
            // A null entry leaves why set by the binding, so the library message is shown after
            // the pointer is restored.
            HeatingEntry* heating = library.Entry(why);
            if (heating) {
                double* a = args->a.data();
                args->work1.fill(0.0);
                args->work2.fill(0.0);
                heating(&a[1], &a[2], &a[3], &a[4], &a[5], args->work1.data(), args->work2.data(), &a[8], &a[9],
                        &a[10], &a[11], &a[12], &a[13], &a[14], &a[15], &a[16], &a[17], &a[18], &a[19], &a[20],
                        &a[21], &a[22], &a[23], &a[24], &a[25], &a[26], &a[27], &a[28], &a[29], &a[30], &a[31],
                        &a[32], &a[33], &a[34], &a[35], &a[36], &a[37], &a[38]);
                if (!(std::isfinite(a[18]) && a[18] > 0.0)) why = kHeatingNoResultMessage;
            }
        }
    }
    // The pointer is back before any message.
    if (!why.empty()) {
        host.Message(why);
        return std::nullopt;
    }
    // Seconds to hours: 5400 s gives 1.5.
    page.heatcomp = FormatDigits(args->a[18] / 3600.0, "#######.##");
    return MakeHeatingPlot(*args);
}

}  // namespace tavrel::plugtool
