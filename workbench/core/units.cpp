/*
 * Converts between the internal units (K, bar, L/mol, mol/L, J/mol, J/(mol K)) and the unit
 * choices of the Units dialog, and applies a new choice to the condition boxes. ApplyUnits turns
 * the six choice texts into GUnit factors and UnitKind bases through the tables below, and every
 * To/FromUser function reads only those two arrays. A unit change runs SetTPO (inside SetUnits)
 * before ApplyUnits, so boxes are read with the old factors. ChangeUnits then writes the slots
 * back with the new ones through NumberBox::Show, which keeps the exact value behind the text.
 */
#include "units.h"

#include "format_sig.h"
#include "number_text.h"
#include "property_tables.h"
#include "ui_host.h"

namespace tavrel::workbench {

namespace {

// factor multiplies an internal value (per basis unit for per-mass kinds) to give the user value.
// kind is one of the basis constants of units.h.
struct UnitFactor {
    std::string_view text;
    double factor;
    int kind;
};

// User units per bar.
constexpr std::array<UnitFactor, 6> kPressureFactors = {{
    {"psia", 14.503824327658524, 0},
    {"mm Hg", 750.0616827041698, 0},
    {"kPa", 100.0, 0},
    {"atm", 0.9869232667160128, 0},
    {"MPa", 0.1, 0},
    {"bar", 1.0, 0},
}};

// User volume per litre. With a per-mass kind, VolumeToUser first turns L/mol into litres per
// basis mass using MW and basis_grams.
constexpr std::array<UnitFactor, 7> kVolumeFactors = {{
    {"cm3/mol", 1000.0, kMolarBasis},
    {"m3/mol", 0.001, kMolarBasis},
    {"cm3/g", 1000.0, kPerGram},
    {"m3/g", 0.001, kPerGram},
    {"L/mol", 1.0, kMolarBasis},
    {"ft3/lb", 0.0353145, kPerPound},
    {"gal/lb", 0.26417, kPerPound},
}};

// Applied after the density has been turned into mol/L or basis mass per litre. For example,
// g/cm3: MW / V g/L divided by 1 gram, times 0.001.
constexpr std::array<UnitFactor, 6> kDensityFactors = {{
    {"lb/ft3", 1.0 / 0.0353145, kPerPound},
    {"g/cm3", 0.001, kPerGram},
    {"ton/m3", 1000.0, kPerTonne},
    {"kg/m3", 1000.0, kPerKilogram},
    {"lb/US gal", 1.0 / 0.26417, kPerPound},
    {"mol/L", 1.0, kMolarBasis},
}};

// The factors turn J/mol into the named unit.
constexpr std::array<UnitFactor, 2> kEnthalpyFactors = {{
    {"kJ/mol", 0.001, kMolarBasis},
    {"kcal/mol", 0.00023901, kMolarBasis},
}};

constexpr std::array<UnitFactor, 4> kEntropyFactors = {{
    {"J/mol-K", 1.0, kMolarBasis},
    {"kJ/mol-K", 0.001, kMolarBasis},
    {"cal/mol-K", 0.23901, kMolarBasis},
    {"kcal/mol-K", 0.00023901, kMolarBasis},
}};

// Exact, case-sensitive text match; nullptr tells ApplyUnits to keep the previous factor.
template <size_t N>
const UnitFactor* find_factor(const std::array<UnitFactor, N>& table, std::string_view text) {
    for (const auto& f : table)
        if (f.text == text) return &f;
    return nullptr;
}

// Grams per basis unit of the per-mass kinds.
double basis_grams(int kind) {
    // The molar basis gives 0. The callers never divide by it, because they take the molar branch
    // first.
    switch (kind) {
        case kPerGram: return 1.0;
        case kPerKilogram: return 1000.0;
        case kPerPound: return kPoundGrams;
        case kPerTonne: return 1000000.0;
        default: return 0.0;
    }
}

// A box still showing the text the Workbench wrote returns the exact internal value behind it.
// Otherwise the text is parsed in the current user unit, and unparseable or empty text gives 0.
double read_box(const NumberBox& box, double (*convert)(const WorkbenchState&, double),
                const WorkbenchState& s) {
    if (const auto shown = box.ShownValue()) return *shown;
    const auto v = ParseNumber(box.text);
    return v ? convert(s, *v) : 0.0;
}

// A zero slot means "not given", so the box is left as it is rather than showing the converted
// zero.
void show_temperature(const WorkbenchState& s, NumberBox& box, double kelvin) {
    if (kelvin != 0.0) box.Show(FormatSig(kSigTemperature, TemperatureToUser(s, kelvin)), kelvin);
}

void show_pressure(const WorkbenchState& s, NumberBox& box, double bar) {
    if (bar != 0.0) box.Show(FormatSig(kSigPressure, PressureToUser(s, bar)), bar);
}

}  // namespace

// The list index matches UnitChoice and the tables of units.h; an unknown list has size 0.
int UnitListSize(int list) {
    switch (list) {
        case 0: return static_cast<int>(kTemperatureUnits.size());
        case 1: return static_cast<int>(kPressureUnits.size());
        case 2: return static_cast<int>(kVolumeUnits.size());
        case 3: return static_cast<int>(kDensityUnits.size());
        case 4: return static_cast<int>(kEnthalpyUnits.size());
        case 5: return static_cast<int>(kEntropyUnits.size());
        default: return 0;
    }
}

// An unknown list fails the range check through its size of 0, so the default case is reached only
// for list 5.
std::string_view UnitListEntry(int list, int position) {
    if (position < 0 || position >= UnitListSize(list)) return {};
    const auto p = static_cast<size_t>(position);
    switch (list) {
        case 0: return kTemperatureUnits[p];
        case 1: return kPressureUnits[p];
        case 2: return kVolumeUnits[p];
        case 3: return kDensityUnits[p];
        case 4: return kEnthalpyUnits[p];
        default: return kEntropyUnits[p];
    }
}

int UnitListPosition(int list, std::string_view text) {
    for (int p = 0; p < UnitListSize(list); ++p)
        if (UnitListEntry(list, p) == text) return p;
    return -1;
}

void SetDefaultUnits(WorkbenchState& state) {
    state.UnitChoice = {"Kelvin", "bar", "L/mol", "mol/L", "kJ/mol", "J/mol-K"};
}

void ApplyUnits(WorkbenchState& state) {
    auto& g = state.GUnit;
    const auto& text = state.UnitChoice;
    // The temperature label is the first letter of the choice: "Kelvin" gives "K", "Fahrenheit"
    // gives "F".
    state.UnitLabel[0] = text[0].empty() ? std::string() : text[0].substr(0, 1);
    for (size_t i = 1; i < 6; ++i) state.UnitLabel[i] = text[i];

    // GUnit[0] is the offset and GUnit[1] the scale, with user = K * scale - offset. An
    // unrecognised text leaves both unchanged.
    if (text[0] == "Fahrenheit") {
        g[0] = 459.67;
        g[1] = 1.8;
    } else if (text[0] == "Celsius") {
        g[0] = 273.15;
        g[1] = 1.0;
    } else if (text[0] == "Kelvin") {
        g[0] = 0.0;
        g[1] = 1.0;
    } else if (text[0] == "Rankine") {
        g[0] = 0.0;
        g[1] = 1.8;
    }
    // GUnit[2..5] hold the pressure, volume, density and enthalpy factors. An unknown text keeps
    // both the factor and its UnitKind entry.
    if (const auto* f = find_factor(kPressureFactors, text[1])) g[2] = f->factor;
    if (const auto* f = find_factor(kVolumeFactors, text[2])) {
        g[3] = f->factor;
        state.UnitKind[0] = f->kind;
    }
    if (const auto* f = find_factor(kDensityFactors, text[3])) {
        g[4] = f->factor;
        state.UnitKind[1] = f->kind;
    }
    if (const auto* f = find_factor(kEnthalpyFactors, text[4])) {
        g[5] = f->factor;
        state.UnitKind[2] = f->kind;
    }
    // GUnit[6] is the entropy factor, and UnitKind[3] is always molar whatever the text.
    const auto* entropy = find_factor(kEntropyFactors, text[5]);
    g[6] = entropy ? entropy->factor : 1.0;
    state.UnitKind[3] = kMolarBasis;
}

double TemperatureToUser(const WorkbenchState& s, double kelvin) {
    // Fahrenheit: 273.15 * 1.8 - 459.67 = 32; Celsius: 273.15 * 1 - 273.15 = 0.
    return kelvin * s.GUnit[1] - s.GUnit[0];
}
double TemperatureFromUser(const WorkbenchState& s, double value) {
    return (value + s.GUnit[0]) / s.GUnit[1];
}
double PressureToUser(const WorkbenchState& s, double bar) { return bar * s.GUnit[2]; }
double PressureFromUser(const WorkbenchState& s, double value) { return value / s.GUnit[2]; }

double VolumeToUser(const WorkbenchState& s, double litrePerMol, double MW) {
    const int kind = s.UnitKind[0];
    // Per-mass bases divide by MW to get L/g and multiply by grams per basis: 0.0986 / 16.043 * 1
    // * 1000 = 6.146 cm3/g.
    if (kind == kMolarBasis) return litrePerMol * s.GUnit[3];
    if (MW <= 0.0) return 0.0;
    return litrePerMol / MW * basis_grams(kind) * s.GUnit[3];
}

double VolumeFromUser(const WorkbenchState& s, double value, double MW) {
    const int kind = s.UnitKind[0];
    if (kind == kMolarBasis) return value / s.GUnit[3];
    if (MW <= 0.0) return 0.0;
    // The exact inverse of VolumeToUser. For example, 1 cm3/g with MW 18.0153 gives 1 / 1000 / 1 *
    // 18.0153 = 0.0180153 L/mol.
    return value / s.GUnit[3] / basis_grams(kind) * MW;
}

double DensityToUser(const WorkbenchState& s, double litrePerMol, double MW) {
    if (litrePerMol <= 0.0) return 0.0;
    const int kind = s.UnitKind[1];
    // The molar basis gives mol/L directly. Per-mass bases give MW / V grams per litre, divided by
    // grams per basis mass, before the factor.
    const double density = kind == kMolarBasis ? 1.0 / litrePerMol
                                               : MW / litrePerMol / basis_grams(kind);
    return density * s.GUnit[4];
}

double EnthalpyToUser(const WorkbenchState& s, double joulePerMol) { return joulePerMol * s.GUnit[5]; }
double EntropyToUser(const WorkbenchState& s, double joulePerMolK) { return joulePerMolK * s.GUnit[6]; }

UnitCaptions Captions(const WorkbenchState& state) {
    UnitCaptions c;
    c.temperature = state.UnitLabel[0];
    c.plotTemperature = "(" + c.temperature + ")";
    c.tcHeader = "Tc (" + c.temperature + ")";
    c.tbHeader = "Tb (" + c.temperature + ")";
    c.pressure = state.UnitLabel[1];
    c.plotPressure = "(" + c.pressure + ")";
    c.pcHeader = "Pc (" + c.pressure + ")";
    c.vcHeader = "Vc (" + state.UnitLabel[2] + ")";
    // In P-given-T mode the hydrate guess boxes hold pressures, so they take the pressure caption.
    c.hydrateGuess = state.hydratePGivenT ? c.pressure : c.temperature;
    return c;
}

void SetTPO(WorkbenchState& s) {
    for (size_t i = 0; i < kBoxSlots; ++i) {
        s.TSlot[i] = read_box(s.TBox[i], TemperatureFromUser, s);
        s.PSlot[i] = read_box(s.PBox[i], PressureFromUser, s);
    }
    for (size_t k = 0; k < 3; ++k) {
        // Guess box k goes to slot 8 + k of the pressure or temperature slots, according to the
        // current mode.
        auto& slots = s.hydratePGivenT ? s.PSlot : s.TSlot;
        slots[8 + k] = read_box(s.HydGuessBox[k],
                                s.hydratePGivenT ? PressureFromUser : TemperatureFromUser, s);
    }
    // Also reads the property rows, so SetUnits captures them before the factors change.
    ReadPropertyTable(s);
}

void SetUnits(WorkbenchState& state) {
    // Must come before ApplyUnits: the boxes' text is still in the old units.
    SetTPO(state);
    ApplyUnits(state);
    const UnitCaptions c = Captions(state);
    // Row 0 holds the headers, so an empty grid is left alone.
    if (state.PropGrid.Rows() > 0) {
        state.PropGrid.Show(0, kPropTc, c.tcHeader);
        state.PropGrid.Show(0, kPropPc, c.pcHeader);
        state.PropGrid.Show(0, kPropVc, c.vcHeader);
    }
    if (state.PFGrid.Rows() > 0) state.PFGrid.Show(0, kPFTb, c.tbHeader);
    state.changes |= kChangeUnits;
}

bool ChangeUnits(WorkbenchState& s, UiHost& host) {
    // Only the temperature scale and pressure factor are checked, before anything is written, so a
    // refusal leaves every box unchanged.
    if (s.GUnit[1] == 0.0 || s.GUnit[2] == 0.0) {
        host.Message("Fatal Error!  Divide by 0\n(Incorrect unit conversion)");
        return false;
    }
    // Each shown box keeps its exact slot value, so a later SetTPO reads it back without rounding.
    for (size_t i = 0; i < kBoxSlots; ++i) {
        show_temperature(s, s.TBox[i], s.TSlot[i]);
        show_pressure(s, s.PBox[i], s.PSlot[i]);
    }
    for (size_t k = 0; k < 3; ++k) {
        if (s.hydratePGivenT)
            show_pressure(s, s.HydGuessBox[k], s.PSlot[8 + k]);
        else
            show_temperature(s, s.HydGuessBox[k], s.TSlot[8 + k]);
    }
    ShowPropertyUnits(s);

    // Plot bounds: a box left without a number while its slot holds a value gets the value.
    for (size_t i : {size_t{4}, size_t{5}}) {
        if (!IsNumber(s.TBox[i].text) && s.TSlot[i] != 0.0)
            s.TBox[i].Show(PlainNumber(TemperatureToUser(s, s.TSlot[i])), s.TSlot[i]);
        if (!IsNumber(s.PBox[i].text) && s.PSlot[i] != 0.0)
            s.PBox[i].Show(PlainNumber(PressureToUser(s, s.PSlot[i])), s.PSlot[i]);
    }
    // Marks the conditions and property tables as changed after the redisplay.
    s.changes |= kChangeConditions | kChangePropertyTables;
    return true;
}

}  // namespace tavrel::workbench
