// The engine's only exported entry. It owns the engine state, which lives from load to
// unload, and makes sure nothing escapes across the C boundary.

#include "Tavrel.h"

#include "engine_call.h"

namespace {
tavrel::engine::EngineState g_state;
}

extern "C" __attribute__((visibility("default"))) void Tavrel(
    const char* folderPath, int32_t folderPathLength, int32_t* CalcCode, double* T, double* P,
    int32_t* InitialGuess, double* PhaseFrac, double* PhaseComp, double* BIP, double* PhaseV,
    double* PhaseH, double* PhaseS, double* Occ, double* CurveT, double* CurveP,
    double* Settings, int32_t* Status) {
    const tavrel::engine::TavrelArguments args{folderPath, folderPathLength, CalcCode, T, P,
                                               InitialGuess, PhaseFrac, PhaseComp, BIP, PhaseV,
                                               PhaseH, PhaseS, Occ, CurveT, CurveP, Settings,
                                               Status};
    if (!tavrel::engine::ArgumentsComplete(args)) {
        if (Status) *Status = static_cast<int32_t>(tavrel::engine::Status::ConvergenceProblem);
        return;
    }
    try {
        tavrel::engine::RunTavrel(g_state, args);
    } catch (...) {
        *Status = static_cast<int32_t>(tavrel::engine::Status::ConvergenceProblem);
    }
}
