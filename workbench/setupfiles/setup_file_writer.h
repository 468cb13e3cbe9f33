#pragma once
// Writer of the engine's two set-up files, "EoSProp.txt" and "PhsProp.txt", in the engine's
// fixed-column layout. Values that do not fit their columns are refused with a message
// rather than written as a file the engine would misread.

#include <array>
#include <string>
#include <vector>

namespace tavrel::setupfiles {

struct ComponentLine {
    int id = 0;
    double z = 0.0;      // feed mole fraction
    double Tc = 0.0;     // K
    double Pc = 0.0;     // bar
    double Vc = 0.0;     // L/mol
    double w = 0.0;      // acentric factor; a negative value is written as "-.dddd"
    double MW = 0.0;     // g/mol
};

struct PetroleumFractionLine {
    int id = 31;         // 31..50
    double SG = 0.0;     // specific gravity 60/60
    double Tb = 0.0;     // K
    double MW = 0.0;     // g/mol
};

struct EoSPropContents {
    int nCompW = 0;
    int nCompA = 0;
    int nIon = 0;
    std::array<int, 4> ionFlags{};     // NaCl, KCl, CaCl2, chloride present
    std::vector<ComponentLine> components;
    std::vector<PetroleumFractionLine> fractions;   // those with positive feed, in list order
};

inline constexpr int kAbsentSlot = 10;   // "no slot" in the kind table and SpecPhase

struct PhsPropContents {
    std::vector<int> phaseTypes;         // per slot: 0 vapour, 1 liquid, 2 hydrate, 3 pure solid
    std::array<int, 10> kindSlot{};      // 1-based slot of each phase kind, or kAbsentSlot
    int specPhase = kAbsentSlot;         // 1-based slot, or kAbsentSlot
    double specFraction = 0.0;
    double T1 = 0.0, T2 = 0.0, P1 = 0.0, P2 = 0.0;
    int intervals = 0;
};

struct WriteOutcome {
    bool ok = false;
    std::string error;   // empty when ok
};

// The file texts (CR LF line ends, C locale); an empty optional-style outcome on failure.
WriteOutcome FormatEoSProp(const EoSPropContents& contents, std::string& text);
WriteOutcome FormatPhsProp(const PhsPropContents& contents, std::string& text);

// Writes "EoSProp.txt" / "PhsProp.txt" into folder (which ends with '/') through a
// temporary file renamed into place.
WriteOutcome WriteEoSProp(const std::string& folder, const EoSPropContents& contents);
WriteOutcome WritePhsProp(const std::string& folder, const PhsPropContents& contents);

}  // namespace tavrel::setupfiles
