#pragma once
// Units: the user's choices, their factors and bases, and the commands that apply a new
// choice. Internal units are K, bar, L/mol, mol/L, J/mol and J/(mol K).

#include <array>
#include <string>
#include <string_view>

#include "workbench_state.h"

namespace tavrel::workbench {

class UiHost;

// The six lists of the Units dialog in their displayed order; the setup file stores the
// zero-based position of each choice.
inline constexpr std::array<std::string_view, 4> kTemperatureUnits = {
    "Celsius", "Fahrenheit", "Kelvin", "Rankine"};
inline constexpr std::array<std::string_view, 6> kPressureUnits = {
    "atm", "bar", "kPa", "mm Hg", "MPa", "psia"};
inline constexpr std::array<std::string_view, 7> kVolumeUnits = {
    "cm3/mol", "m3/mol", "cm3/g", "m3/g", "L/mol", "ft3/lb", "gal/lb"};
inline constexpr std::array<std::string_view, 6> kDensityUnits = {
    "lb/ft3", "g/cm3", "ton/m3", "kg/m3", "lb/US gal", "mol/L"};
inline constexpr std::array<std::string_view, 2> kEnthalpyUnits = {"kJ/mol", "kcal/mol"};
inline constexpr std::array<std::string_view, 4> kEntropyUnits = {
    "J/mol-K", "kJ/mol-K", "cal/mol-K", "kcal/mol-K"};

// Entries of one list, by the index of UnitChoice (0 temperature .. 5 entropy).
int UnitListSize(int list);
std::string_view UnitListEntry(int list, int position);
// Position of `text` in its list, or -1.
int UnitListPosition(int list, std::string_view text);

// Bases of per-mass volume and density units (UnitKind).
inline constexpr int kMolarBasis = 0;
inline constexpr int kPerGram = 1;
inline constexpr int kPerKilogram = 2;
inline constexpr int kPerPound = 3;
inline constexpr int kPerTonne = 4;

// Kelvin, bar, L/mol, mol/L, kJ/mol, J/mol-K as the dialog's choices (not yet applied).
void SetDefaultUnits(WorkbenchState& state);

// UnitLabel, GUnit and UnitKind from the dialog's six choices. An unknown text keeps the
// previous factor, except entropy, which falls back to 1.
void ApplyUnits(WorkbenchState& state);

// Units OK/Apply and start-up: read every box with the old factors, apply the new choices,
// and put the unit captions into the table headers.
void SetUnits(WorkbenchState& state);

// After SetUnits: re-displays every given slot and the property columns in the new units.
// Refuses with a message when the temperature scale or pressure factor is zero.
bool ChangeUnits(WorkbenchState& state, UiHost& host);

// Reads every condition box into its slot and every component property row into Tc, Pc,
// Vc, Omega and MW. An empty or non-numeric box gives 0; a non-numeric property cell leaves
// its value. A box or cell that still holds the text the Workbench showed keeps the exact
// value behind it, so switching units back and forth never drifts through rounded text.
void SetTPO(WorkbenchState& state);

// Conversions between internal and user units.
double TemperatureToUser(const WorkbenchState& s, double kelvin);
double TemperatureFromUser(const WorkbenchState& s, double value);
double PressureToUser(const WorkbenchState& s, double bar);
double PressureFromUser(const WorkbenchState& s, double value);
// Molar volume on the chosen volume basis; per-mass bases need a positive MW (else 0).
double VolumeToUser(const WorkbenchState& s, double litrePerMol, double MW);
double VolumeFromUser(const WorkbenchState& s, double value, double MW);
// Density from a molar volume on the chosen density basis (0 for a non-positive volume).
double DensityToUser(const WorkbenchState& s, double litrePerMol, double MW);
double EnthalpyToUser(const WorkbenchState& s, double joulePerMol);
double EntropyToUser(const WorkbenchState& s, double joulePerMolK);

// Captions that follow the unit choices.
struct UnitCaptions {
    std::string temperature;       // "K": after every temperature box
    std::string plotTemperature;   // "(K)"
    std::string tcHeader;          // "Tc (K)"
    std::string tbHeader;          // "Tb (K)"
    std::string pressure;          // "bar": after every pressure box
    std::string plotPressure;      // "(bar)"
    std::string pcHeader;          // "Pc (bar)"
    std::string vcHeader;          // "Vc (L/mol)"
    std::string hydrateGuess;      // temperature letter in "T given P" mode, else pressure text
};
UnitCaptions Captions(const WorkbenchState& state);

}  // namespace tavrel::workbench
