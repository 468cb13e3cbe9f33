#pragma once
// The drivers behind the calculation codes. Each runs on the state the entry prepared and
// leaves its outcome in the state (T, P, solution, curves) and in the returned status.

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

// Runs the driver of the request's code. Codes without a driver leave ConvergenceProblem.
Status DispatchCalculation(EngineState& state, const CalculationRequest& request);

// Hydrate-structure test at the state's T and P for a test code of Settings element 7;
// returns the test result that replaces the code.
int HydrateStructureTest(EngineState& state, int testCode);

}  // namespace tavrel::engine
