#pragma once
// One calculation of the command line: its inputs put into the Workbench's boxes as a user
// would type them, the Workbench command run, and what it produced read back from the state.

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

#include "cli_host.h"
#include "engine_client.h"
#include "workbench_state.h"

namespace tavrel::cli {

enum class Calc {
    HydrateP,     // incipient hydrate pressure at a temperature
    HydrateT,     // incipient hydrate temperature at a pressure
    Flash,        // T and P
    FlashT,       // T and a specified phase fraction
    FlashP,       // P and a specified phase fraction
    Valve,
    Turbo,
    Critical,
    Envelope,
    Boundary,
    ValveCurve,
    TurboCurve,
};

// "hydrate-p", "flash-t", ... and back.
const char* CalcName(Calc calc);
std::optional<Calc> CalcNamed(const std::string& name);
bool IsCurve(Calc calc);

// Inputs as texts in display units, exactly as they would be typed into the boxes.
struct Request {
    Calc calc = Calc::Flash;
    std::string T, P;        // conditions; inlet for expansions and expansion curves
    std::string Pout;        // outlet pressure of an expansion
    std::string guess;       // initial guess: P (flash-t), T (flash-p), outlet T (valve, turbo)
    std::string phase;       // specified phase (flash-t, flash-p, boundary)
    std::string fraction = "0";
    std::string Plow, Phigh; // boundary bounds
    std::string intervals;   // boundary and expansion curves
    std::vector<std::string> structureGuess = std::vector<std::string>(3);   // sI, sII, sH
    std::string workbook;    // curves: a workbook with the points and a chart, written here
};

struct CurvePoint {
    double T = 0.0, P = 0.0;   // display units
};

struct Outcome {
    bool ran = false;          // the engine was called; status is its result
    int status = 0;
    std::vector<std::string> messages;   // the Workbench's messages (bad input)
    std::string output;        // what the command appended to the output box (CR LF)
    std::optional<double> T, P;   // the state calculated (display units): the hydrate point, the
                                  // flash conditions (with the T or P found), the outlet, the
                                  // critical point; nothing for a curve without a critical point
    std::string structure;     // incipient hydrate: the most stable structure's phase name
    std::array<std::string, 3> structureBoxes;   // sI, sII, sH result boxes
    std::string structureNote;  // beside a failed structure: whether it would form at the point
    std::string phasesPresent;
    std::vector<CurvePoint> curve;
    int criticalPointIndex = 0;   // position in the curve (1-based), 0 when none
    std::string workbookError;    // the curve's workbook could not be written

    bool succeeded() const { return ran && (status == 0 || status == 1) && workbookError.empty(); }
};

// Runs the request on `state` (a prepared copy: feed, units and options set) and reads the
// results back. The host collects messages and output.
Outcome RunCalculation(workbench::WorkbenchState& state, const engineclient::EngineClient& engine,
                       const Request& request, CliHost& host);

// The outcome as JSON, with the report's phases, compositions and properties when it succeeded.
nlohmann::json OutcomeJson(const workbench::WorkbenchState& state, const Request& request, const Outcome& outcome);

// Short text of the result boxes of a hydrate calculation (structure, phases, per-structure
// boxes), printed after the report.
std::string HydratePanelText(const workbench::WorkbenchState& state, const Outcome& outcome);

// Line ends of the output box for a terminal: CR LF to LF.
std::string UnixLines(const std::string& text);

}  // namespace tavrel::cli
