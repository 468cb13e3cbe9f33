#pragma once
// The order of work of one engine call, on a state the caller owns.

#include <cstdint>

#include "engine_state.h"

namespace tavrel::engine {

// The entry's arguments, as pointers into the caller's memory.
struct TavrelArguments {
    const char* folderPath = nullptr;
    int32_t folderPathLength = 0;
    int32_t* CalcCode = nullptr;
    double* T = nullptr;
    double* P = nullptr;
    int32_t* InitialGuess = nullptr;
    double* PhaseFrac = nullptr;   // 20
    double* PhaseComp = nullptr;   // 30 x 10
    double* BIP = nullptr;         // 30 x 30
    double* PhaseV = nullptr;      // 10
    double* PhaseH = nullptr;      // 10
    double* PhaseS = nullptr;      // 10
    double* Occ = nullptr;         // 30 x 7
    double* CurveT = nullptr;      // 1000
    double* CurveP = nullptr;      // 1000
    double* Settings = nullptr;    // 8
    int32_t* Status = nullptr;
};

// False when a required pointer is missing; the call then does nothing.
bool ArgumentsComplete(const TavrelArguments& args);

void RunTavrel(EngineState& state, const TavrelArguments& args);

}  // namespace tavrel::engine
