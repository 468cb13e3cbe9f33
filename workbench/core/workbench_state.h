#pragma once
// WorkbenchState: the Workbench's one in-memory model. The windows are views of it; every
// command is a free function over it. Arrays indexed by list position, catalogue identifier,
// phase kind or phase slot are 1-based (element 0 unused) so that indices read as the
// domain's own; arrays exchanged with the engine are flat in the engine's layout instead.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "grid_model.h"
#include "panels.h"
#include "property_library.h"

namespace tavrel::workbench {

inline constexpr int kMaxComp = 30;          // components in a list
inline constexpr int kMaxPF = 20;            // petroleum fractions
inline constexpr int kCatalogueSize = 61;    // catalogue identifiers 1..61
inline constexpr int kPhaseKinds = 10;
inline constexpr int kSlotCount = 11;        // condition slots 0..10
inline constexpr int kBoxSlots = 8;          // slots 0..7 have one T box and one P box each
inline constexpr int kCurvePoints = 1000;
inline constexpr int kCageKinds = 7;
inline constexpr int kNameWidth = 28;        // component names are padded to this width
inline constexpr int kAbsentPhase = 10;      // "not in the list" in PhasePos and SpecPhase
inline constexpr double kPoundGrams = 453.593;

inline constexpr int kFirstPFId = 31;
inline constexpr int kWaterId = 55;
inline constexpr int kFirstAlcoholId = 56;   // 56..58 methanol, ethanol, MEG
inline constexpr int kFirstSaltId = 59;      // 59..61 NaCl, KCl, CaCl2

template <typename T, int N>
using OneBased = std::array<T, N + 1>;

enum class ThreadMode { Single, Multiple };

// Feed amount units, in the order of the feed-units list.
enum FeedUnit : int { kMoleFraction = 0, kWeightFraction = 1, kMoles = 2, kGrams = 3, kLbs = 4 };

// Where the plot command's points go (Tools > Plotting Tool).
enum class PlottingTool { Spreadsheet, BuiltIn, PrintOnly };

// Which known pair the petroleum-fraction dialog completes.
enum class PFKnownPair { BoilingPointAndSG, BoilingPointAndMW, SGAndMW };

// What a command changed, so that the views refresh only that.
enum Change : uint32_t {
    kChangeUnits = 1u << 0,
    kChangeConditions = 1u << 1,
    kChangeComponents = 1u << 2,
    kChangeFeed = 1u << 3,
    kChangePropertyTables = 1u << 4,
    kChangePhases = 1u << 5,
    kChangeSettings = 1u << 6,
    kChangeRecentFiles = 1u << 7,
    kChangeTitle = 1u << 8,
    kChangeShowFeedPanel = 1u << 9,
    kChangeResults = 1u << 10,   // result boxes, phases-present boxes, convergence results
};

// A text box that holds a number. When the Workbench displays a value in it, the box keeps
// that exact value; while the text is unchanged, reading the box gives the value back rather
// than the rounded text, so switching units back and forth never drifts. A view sets `text`
// when the user types; the Workbench uses Show.
struct NumberBox {
    std::string text;
    std::string shown;
    double value = 0.0;
    bool hasValue = false;

    void Show(std::string t, double v) {
        shown = t;
        text = std::move(t);
        value = v;
        hasValue = true;
    }
    void Clear() { *this = NumberBox{}; }
    std::optional<double> ShownValue() const {
        if (hasValue && text == shown) return value;
        return std::nullopt;
    }
};

// The component dialog's check boxes, by catalogue identifier: 1-30 the hydrocarbons,
// 31 "Petroleum Fraction" (with its count list "1".."20"), 51-61 the others.
struct ComponentSelection {
    OneBased<bool, kCatalogueSize> checked{};
    int pfCount = 1;
};

// The Convergence Criterion dialog's boxes, as the user typed them.
struct ConvergenceCriterion {
    std::string gibbsToleranceExponent = "6";
    std::string compositionToleranceExponent = "6";
    std::string gibbsMaxIterations = "100";
    std::string compositionMaxIterations = "100";
    std::string initialGuess = "Ideal K-Values";
    std::string timeOut = "10";
};

// The aqueous calculator's entries as the user left them (texts of its boxes and lists);
// empty unit texts get their defaults at the first opening.
struct AqueousAdditiveEntries {
    std::string amount;
    std::string unit;
    std::string basis;                   // "mole%" or "weight%"
    std::array<std::string, 3> percent;  // MeOH, EtOH, MEG or NaCl, KCl, CaCl2
};
struct AqueousCalculatorEntries {
    std::string waterAmount;
    std::string waterUnit;
    AqueousAdditiveEntries alcohol, salt;
};

// Arrays the engine reads and writes, in its layout: C index k-1 holds element k, and
// two-dimensional arrays are column-major with leading dimension 30.
struct EngineArrays {
    std::array<double, kMaxComp> PhaseFrac{};
    std::array<double, kMaxComp * kMaxComp> PhaseComp{};   // (component i, phase j)
    std::array<double, kMaxComp * kMaxComp> BIP{};         // reduced to positive-feed components
    std::array<double, kMaxComp> PhaseV{}, PhaseH{}, PhaseS{}, PhaseRho{};
    std::array<double, kMaxComp * kCageKinds> Occ{};       // (component i, cage kind k)
    std::array<double, kCurvePoints> CurveT{}, CurveP{};
    std::array<double, 10> Settings{};

    static constexpr int Index(int i, int j) { return (i - 1) + kMaxComp * (j - 1); }
};

struct WorkbenchState {
    WorkbenchState();

    // Component list.
    OneBased<int, kMaxComp> kC{};
    int nComp = 0;
    int nCompW = 1;
    int nCompA = 1;
    int nPF = 0;
    OneBased<int, 4> IonFlag{};
    int nIon = 0;
    OneBased<bool, kMaxComp> RVar{};
    int nCompR = 0, nCompWR = 0, nCompAR = 0;
    OneBased<int, kMaxComp> HydType{};
    ComponentSelection selection;
    bool componentChanged = false;   // selection or fraction properties changed
    bool pfChanged = false;          // selection changed

    // Names (28 characters, padded with blanks).
    OneBased<std::string, kCatalogueSize> CompName;
    OneBased<std::string, kMaxPF> DefaultPFName;

    // Component properties per list position, internal units (K, bar, L/mol, g/mol).
    OneBased<double, kMaxComp> Tc{}, Pc{}, Vc{}, Omega{}, MW{}, Tb{}, SG{};
    OneBased<OneBased<double, kMaxComp>, kMaxComp> BIP{};

    // Feed.
    OneBased<double, kMaxComp> Moles{}, Grams{}, Lbs{}, MoleFrac{}, MassFrac{};
    OneBased<double, kCatalogueSize> TempFeed{};
    int FeedT = kMoles;
    std::string FeedTotalText;

    // Phases, per phase kind or candidate slot.
    OneBased<std::string, kPhaseKinds> PhaseName, PhaseShort;
    OneBased<int, kPhaseKinds> PhaseClass{};
    OneBased<bool, kPhaseKinds> PhaseSelected{};
    int nPhase = 0;
    OneBased<int, kPhaseKinds> PhaseType{};
    OneBased<int, kPhaseKinds> PhasePos{};
    int SpecPhase = kAbsentPhase;
    double SpecFraction = 0.0;

    // Conditions: slots in K and bar, and the boxes tied to them.
    std::array<double, kSlotCount> TSlot{}, PSlot{};
    std::array<NumberBox, kBoxSlots> TBox, PBox;
    std::array<NumberBox, 3> HydGuessBox;   // slots 8..10: sI, sII, sH
    bool hydratePGivenT = true;             // "Hydrate Formation P given T" is chosen

    // Units: the dialog's six selections and the factors applied from them.
    std::array<std::string, 6> UnitChoice;
    std::array<double, 7> GUnit{};
    std::array<std::string, 6> UnitLabel;
    std::array<int, 4> UnitKind{};

    // Settings.
    ConvergenceCriterion convergence;
    OneBased<bool, 7> OutputOption{};

    // Calculation request and results.
    int CalcCode = 0;
    int InitialGuess = 0;
    int Status = 0;
    EngineArrays engine;
    std::array<double, kCurvePoints> CurveTUser{}, CurvePUser{};
    bool plotPending = false;   // a plot calculation has not succeeded
    PlottingTool plottingTool = PlottingTool::Spreadsheet;

    // Panel options and result boxes of the calculation commands.
    Panels panels;

    // Tables.
    GridModel FeedGrid;
    GridModel PropGrid;
    GridModel PFGrid;
    GridModel BIPGrid;
    PFKnownPair pfKnown = PFKnownPair::BoilingPointAndSG;
    bool pfTableFilled = false;

    // Entries of the Property data library (bound at start-up).
    DravicelEntries dravicel;

    // Files and run-to-run state. Folders end with '/'.
    std::string InstallFolder;    // programs, libraries, help
    std::string DataFolder;       // setup file, default project folder, plot workbook
    std::string ProjectFolder;
    std::string ProjectFile;
    OneBased<std::string, 4> RecentFile;   // entry 1 is the newest
    ThreadMode threadMode = ThreadMode::Multiple;

    AqueousCalculatorEntries aqueousCalculator;

    // Window-level state the commands set.
    std::string WindowTitle = "Tavrel";
    bool aqueousCalculatorEnabled = false;
    bool undoEnabled = false;

    uint32_t changes = 0;
};

inline constexpr const char* kSetupFileName = "Tavrel_SD.dat";
inline constexpr const char* kProjectFolderName = "Tavrel Files/";

// The change bits gathered since the last call, cleared (for the views).
inline uint32_t TakeChanges(WorkbenchState& state) {
    const uint32_t changes = state.changes;
    state.changes = 0;
    return changes;
}

// `name` padded with blanks or cut to 28 characters.
std::string PaddedName(const std::string& name);

// Display names, phase names and classes back to their defaults.
void FillNames(WorkbenchState& state);
void RestoreCompNames(WorkbenchState& state);

std::string SetupFilePath(const WorkbenchState& state);
std::string DefaultProjectFolder(const WorkbenchState& state);

// Read accessors of the main window.
inline int GetnComp(const WorkbenchState& s) { return s.nComp; }
inline int GetnCompW(const WorkbenchState& s) { return s.nCompW; }
inline int GetnCompR(const WorkbenchState& s) { return s.nCompR; }
inline int GetnCompWR(const WorkbenchState& s) { return s.nCompWR; }
inline int GetnCompAR(const WorkbenchState& s) { return s.nCompAR; }
inline int GetnPF(const WorkbenchState& s) { return s.nPF; }
inline int GetnPhase(const WorkbenchState& s) { return s.nPhase; }
inline int GetMaxComp(const WorkbenchState&) { return kMaxComp; }
inline int GetFeedT(const WorkbenchState& s) { return s.FeedT; }
double GetMW(const WorkbenchState& s, int i);
int GetOnekC(const WorkbenchState& s, int i);
int GetPhase2(const WorkbenchState& s, int kind);
double GetGUnit(const WorkbenchState& s, int i);
bool GetRVar(const WorkbenchState& s, int i);
// Copies kC[1..nComp] into out[0..nComp-1]; out holds at least nComp entries.
void GetkC(const WorkbenchState& s, int* out);
std::string GetCompName(const WorkbenchState& s, int i);
void SetName(WorkbenchState& s, int i, const std::string& name);
int GetCompN(const WorkbenchState& s, const std::string& name);
int GetCompP(const WorkbenchState& s, const std::string& name);
int GetPFPosition(const WorkbenchState& s);
// Name of the kind at candidate slot i, or empty.
std::string GetPhaseName(const WorkbenchState& s, int i);
bool GetPhase(const WorkbenchState& s, int kind);

// The recent-project list: path becomes entry 1, an entry already listed moves up.
void AddFileList(WorkbenchState& s, const std::string& path);

}  // namespace tavrel::workbench
