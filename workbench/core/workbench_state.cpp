/*
 * Builds the default names and phase tables of WorkbenchState and provides the bounds-checked
 * accessors the main window reads through. Names are stored by catalogue identifier, so
 * list-position accessors go through kC to reach them. Phases are looked up by kind, with PhasePos
 * mapping each kind to its candidate slot or to kAbsentPhase. Accessors return 0, false or an
 * empty string for an index outside their range instead of reading past the arrays.
 */
#include "workbench_state.h"

#include "units.h"

namespace tavrel::workbench {

namespace {

// Catalogue identifiers 1..30 in order; RestoreCompNames reads entry id-1.
constexpr std::array<const char*, 30> kHydrocarbonNames = {
    "Methane", "Ethylene", "Ethane", "Propylene", "Propane", "n-Butane", "i-Butane",
    "n-Pentane", "i-Pentane", "Benzene", "2,3-Dimethyl-1-Butene", "3,3-Dimethyl-1-Butene",
    "Methylcyclopentane", "n-Hexane", "Neohexane", "2,3-Dimethylbutane", "Toluene",
    "Cycloheptane", "Ethylcyclopentane", "Methylcyclohexane", "n-Heptane",
    "2,2,3-Trimethylbutane", "2,2-Dimethylpentane", "3,3-Dimethylpentane",
    "cis-1,2-Dimethylcyclohexane", "1,1-Dimethylcyclohexane", "Ethylcyclohexane", "n-Octane",
    "n-Nonane", "n-Decane"};

// Catalogue identifiers 51..61 in order.
constexpr std::array<const char*, 11> kOtherNames = {
    "Nitrogen", "Hydrogen Sulfide", "Carbon Dioxide", "Xenon", "Water", "Methanol",
    "Ethanol", "Ethylene Glycol", "NaCl", "KCl", "CaCl2"};

// Each name is padded to 11 characters so that the names line up in columns.
constexpr std::array<const char*, kPhaseKinds> kPhaseNames = {
    "Aqueous    ", "Vapor      ", "Lhc        ", "Ice        ", "sI Hydrate ",
    "sII Hydrate", "sH Hydrate ", "Solid NaCl ", "Solid KCl  ", "Solid CaCl2"};

constexpr std::array<const char*, kPhaseKinds> kPhaseShorts = {
    "Aq", "V", "Lhc", "I", "sI", "sII", "sH", "NaCl", "KCl", "CaCl"};

// These values match the kKindClass table that the engine client uses to write the phase file.
constexpr std::array<int, kPhaseKinds> kPhaseClasses = {1, 0, 1, 3, 2, 2, 2, 3, 3, 3};

bool valid_position(const WorkbenchState& s, int i) { return i >= 1 && i <= s.nComp; }

}  // namespace

// For example, "Methane" gains 21 blanks, and a 30-character name loses its last two characters.
std::string PaddedName(const std::string& name) {
    std::string out = name.substr(0, kNameWidth);
    out.resize(kNameWidth, ' ');
    return out;
}

void RestoreCompNames(WorkbenchState& state) {
    // Identifiers 31..50 get "PF #1".."PF #20". DefaultPFName keeps a copy of each so that a
    // fraction's name can be reset after the user renames it.
    for (int id = 1; id <= 30; ++id) state.CompName[id] = PaddedName(kHydrocarbonNames[id - 1]);
    for (int k = 1; k <= kMaxPF; ++k) {
        state.DefaultPFName[k] = PaddedName("PF #" + std::to_string(k));
        state.CompName[30 + k] = state.DefaultPFName[k];
    }
    for (int id = 51; id <= kCatalogueSize; ++id)
        state.CompName[id] = PaddedName(kOtherNames[id - 51]);
}

void FillNames(WorkbenchState& state) {
    RestoreCompNames(state);
    for (int k = 1; k <= kPhaseKinds; ++k) {
        state.PhaseName[k] = kPhaseNames[k - 1];
        state.PhaseShort[k] = kPhaseShorts[k - 1];
        state.PhaseClass[k] = kPhaseClasses[k - 1];
        // Every kind starts outside the candidate list until a command gives it a slot.
        state.PhasePos[k] = kAbsentPhase;
    }
}

WorkbenchState::WorkbenchState() {
    FillNames(*this);
    PhaseSelected.fill(true);
    // Units are defined from the start, so no path through start-up can leave zero factors.
    SetDefaultUnits(*this);
    ApplyUnits(*this);
}

std::string SetupFilePath(const WorkbenchState& state) { return state.DataFolder + kSetupFileName; }

std::string DefaultProjectFolder(const WorkbenchState& state) {
    return state.DataFolder + kProjectFolderName;
}

// The bound is kMaxComp rather than nComp, so any of the 30 positions can be read.
double GetMW(const WorkbenchState& s, int i) { return i >= 1 && i <= kMaxComp ? s.MW[i] : 0.0; }

int GetOnekC(const WorkbenchState& s, int i) { return i >= 1 && i <= kMaxComp ? s.kC[i] : 0; }

int GetPhase2(const WorkbenchState& s, int kind) {
    return kind >= 1 && kind <= kPhaseKinds ? s.PhasePos[kind] : kAbsentPhase;
}

// GUnit is 0-based, unlike the list arrays, and an index out of range gives 0.0.
double GetGUnit(const WorkbenchState& s, int i) {
    return i >= 0 && i < static_cast<int>(s.GUnit.size()) ? s.GUnit[static_cast<size_t>(i)] : 0.0;
}

bool GetRVar(const WorkbenchState& s, int i) { return valid_position(s, i) && s.RVar[i]; }

void GetkC(const WorkbenchState& s, int* out) {
    for (int i = 1; i <= s.nComp; ++i) out[i - 1] = s.kC[i];
}

// The name belongs to the catalogue identifier at position i. A position holding identifier 0
// gives an empty string.
std::string GetCompName(const WorkbenchState& s, int i) {
    if (!valid_position(s, i)) return {};
    const int id = s.kC[i];
    return id >= 1 && id <= kCatalogueSize ? s.CompName[id] : std::string();
}

// Renames the catalogue entry itself, so every position holding that identifier shows the new
// name. The name is stored without padding.
void SetName(WorkbenchState& s, int i, const std::string& name) {
    if (!valid_position(s, i)) return;
    const int id = s.kC[i];
    if (id >= 1 && id <= kCatalogueSize) s.CompName[id] = name;
}

// The comparison is exact, so a padded stored name matches only a padded query. The result is 0 if
// no name matches.
int GetCompN(const WorkbenchState& s, const std::string& name) {
    for (int id = 1; id <= kCatalogueSize; ++id)
        if (s.CompName[id] == name) return id;
    return 0;
}

int GetCompP(const WorkbenchState& s, const std::string& name) {
    for (int i = 1; i <= s.nComp; ++i)
        if (GetCompName(s, i) == name) return i;
    return 0;
}

// Returns the first position holding a fraction identifier 31..50, or 0 if there is none.
int GetPFPosition(const WorkbenchState& s) {
    for (int i = 1; i <= s.nComp; ++i)
        if (s.kC[i] >= kFirstPFId && s.kC[i] < kFirstPFId + kMaxPF) return i;
    return 0;
}

// Kinds are scanned in order, and the first kind placed at slot i wins.
std::string GetPhaseName(const WorkbenchState& s, int i) {
    for (int kind = 1; kind <= kPhaseKinds; ++kind)
        if (s.PhasePos[kind] == i && i >= 1 && i <= s.nPhase) return s.PhaseName[kind];
    return {};
}

bool GetPhase(const WorkbenchState& s, int kind) {
    return kind >= 1 && kind <= kPhaseKinds && s.PhaseSelected[kind];
}

void AddFileList(WorkbenchState& s, const std::string& path) {
    // A path that is already newest returns here without setting the change bit.
    if (path.empty() || path == s.RecentFile[1]) return;
    int from = 4;   // not listed: every entry moves down and entry 4 falls off
    // If the path appears more than once, the highest matching entry becomes `from`.
    for (int k = 2; k <= 4; ++k)
        if (s.RecentFile[k] == path) from = k;
    // Trace with [A,B,C,D] and path C: from=3, so entry 3 gets B, entry 2 gets A, and entry 1 gets
    // C, giving [C,A,B,D]. A new path E gives [E,A,B,C].
    for (int k = from; k >= 2; --k) s.RecentFile[k] = s.RecentFile[k - 1];
    s.RecentFile[1] = path;
    s.changes |= kChangeRecentFiles;
}

}  // namespace tavrel::workbench
