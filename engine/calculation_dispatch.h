#pragma once
// The drivers behind the calculation codes. Each runs on the state the entry prepared and
// leaves its outcome in the state (T, P, solution, curves) and in the returned outcome.

#include "engine_state.h"

namespace tavrel::engine {

struct CurveOutput {
    double* T = nullptr;   // caller's curve arrays, kMaxCurvePoints each
    double* P = nullptr;
    double* criticalIndex = nullptr;   // Settings element 8 (envelope only)
};

struct CalculationRequest {
    int calcCode = 0;
    int initialGuess = 0;
    double callerT = 0.0;   // T and P as the caller passed them
    double callerP = 0.0;
    CurveOutput curve;
};

struct CalculationOutcome {
    Status status = Status::ConvergenceProblem;
    bool copyResults = true;    // false: the caller's result arrays keep what they held
    bool report = true;         // false: the settings vector is left as it was, too
};

// Runs the driver of the request's code. Codes without a driver leave ConvergenceProblem.
CalculationOutcome DispatchCalculation(EngineState& state, const CalculationRequest& request);

// Codes 1 to 3: starting point and minimisation with the one switch of the initial-estimate
// method, and the check of the result for negative amounts.
CalculationOutcome FlashLoop(EngineState& state, const CalculationRequest& request);

// Hydrate-structure test at the state's T and P for a test code of Settings element 7;
// returns the test result that replaces the code.
int HydrateStructureTest(EngineState& state, int testCode);

inline bool Answered(Status status) {
    return status == Status::StableConvergence || status == Status::MetaStableConvergence;
}

// True when some slot has a negative amount or stability value.
bool NegativeResult(const EngineState& state);

// Switches the initial-estimate method (1 <-> 2) and marks the one switch of the call as used.
void SwitchMethod(EngineState& state);

}  // namespace tavrel::engine
