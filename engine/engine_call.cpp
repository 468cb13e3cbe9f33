#include "engine_call.h"

#include <cmath>

#include "calculation_dispatch.h"
#include "parameter_setup.h"
#include "phase_properties.h"
#include "processor_clock.h"
#include "result_check.h"
#include "setup_file_readers.h"

namespace tavrel::engine {

namespace {

int RoundedSetting(double value) {
    // A garbage setting must not become undefined behaviour in the conversion.
    if (!std::isfinite(value) || std::fabs(value) > 1e9) return 0;
    return static_cast<int>(std::lround(value));
}

void ReadSettings(CallSettings& s, const double* settings) {
    s.gibbsTolerance = settings[0];
    s.compositionTolerance = settings[1];
    s.method = RoundedSetting(settings[2]);
    s.maxGibbsIterations = RoundedSetting(settings[3]);
    s.maxCompositionIterations = RoundedSetting(settings[4]);
    s.timeOut_s = settings[5];
}

// Index of element (i, j), both 0-based, of a column-major array with 30 rows.
constexpr int At(int i, int j) { return j * kMaxComp + i; }

void CopyResults(const EngineState& state, const ResultBlock& b, const TavrelArguments& args) {
    for (int j = 0; j < state.phases.nPhase; ++j) {
        args.PhaseFrac[j] = b.frac[static_cast<std::size_t>(j)];
        args.PhaseFrac[kMaxSlots + j] = b.frac[static_cast<std::size_t>(kMaxSlots + j)];
        for (int i = 0; i < state.comp.nComp; ++i) args.PhaseComp[At(i, j)] = b.comp[static_cast<std::size_t>(At(i, j))];
        args.PhaseV[j] = b.V[static_cast<std::size_t>(j)];
        args.PhaseH[j] = b.H[static_cast<std::size_t>(j)];
        args.PhaseS[j] = b.S[static_cast<std::size_t>(j)];
    }
    for (int c = 0; c < kCageKinds; ++c) {
        for (int i = 0; i < state.comp.nComp; ++i) args.Occ[At(i, c)] = b.occ[static_cast<std::size_t>(At(i, c))];
    }
}

// A success whose values are not all numbers is a convergence problem, and one that lost
// part of the feed or holds a solid water phase far too warm is no stable solution; either
// way nothing is copied.
Status ResultStatus(EngineState& state, int code, Status status, const ResultBlock& block) {
    if (!Answered(status)) return status;
    if (!ResultFinite(state, block)) return Status::ConvergenceProblem;
    if (CheckResult(state, code, block) != ResultDefect::None) return Status::NoStableSolution;
    return status;
}

bool WritesCurve(int code) {
    return code >= static_cast<int>(CalcCode::PhaseBoundary) && code <= static_cast<int>(CalcCode::TurboCurve);
}

// The other codes return T and P, or a curve, which must be numbers too.
Status CurveOrPointStatus(const EngineState& state, int code, Status status, const TavrelArguments& args) {
    if (!Answered(status)) return status;
    if (!std::isfinite(state.T) || !std::isfinite(state.P)) return Status::ConvergenceProblem;
    if (WritesCurve(code) && !CurveFinite(args.CurveT, args.CurveP)) return Status::ConvergenceProblem;
    return status;
}

bool ReportsCoreResiduals(int code) { return code >= 1 && code <= 6; }

void ReportSettings(EngineState& state, const TavrelArguments& args, int code, Status& status) {
    double* settings = args.Settings;
    const CallSettings& s = state.settings;
    if (ReportsCoreResiduals(code)) {
        const Solution& sol = state.sol;
        settings[0] = sol.gibbsResidual;
        settings[1] = sol.compositionResidual;
        settings[3] = sol.gibbsIterations;
        settings[4] = sol.compositionIterations;
        const bool counterAtLimit = sol.gibbsIterations >= s.maxGibbsIterations ||
                                    sol.compositionIterations >= s.maxCompositionIterations;
        if (status == Status::NoStableSolution && counterAtLimit) status = Status::IterationLimit;
    }
    settings[2] = s.method;
    settings[5] = ProcessorSeconds() - s.startCpu_s;
    // The curves report only the method, the processor time and the critical index.
    const bool curve = code == static_cast<int>(CalcCode::PhaseBoundary) || code == static_cast<int>(CalcCode::VleEnvelope);
    const int testCode = RoundedSetting(settings[6]);
    if (testCode != 0 && status == Status::StableConvergence && !curve) {
        settings[6] = HydrateStructureTest(state, testCode);
    }
}

}  // namespace

bool ArgumentsComplete(const TavrelArguments& a) {
    return a.CalcCode && a.T && a.P && a.InitialGuess && a.PhaseFrac && a.PhaseComp && a.BIP &&
           a.PhaseV && a.PhaseH && a.PhaseS && a.Occ && a.CurveT && a.CurveP && a.Settings &&
           a.Status;
}

void RunTavrel(EngineState& state, const TavrelArguments& args) {
    state.Tref = 298.15;
    state.Pref = 1.0;
    state.R = 8.3145;
    state.settings.methodSwitched = false;
    state.T = *args.T;
    state.P = *args.P;

    for (int j = 0; j < kMaxComp; ++j) {
        for (int i = 0; i < kMaxComp; ++i) state.bip[i][j] = args.BIP[At(i, j)];
    }

    Status status = Status::ConvergenceProblem;
    ReadSettings(state.settings, args.Settings);
    state.settings.startCpu_s = ProcessorSeconds();

    const bool filesRead =
        ReadComponentFile(state, SetupFilePath(args.folderPath, args.folderPathLength, "EoSProp.txt")) &&
        ReadPhaseFile(state, SetupFilePath(args.folderPath, args.folderPathLength, "PhsProp.txt"));
    if (!filesRead) {
        *args.T = 0.0;
        *args.P = 0.0;
        *args.Status = static_cast<int32_t>(Status::FilesMissing);
        return;
    }

    SetUpParameters(state);

    const int code = *args.CalcCode;
    CalculationRequest request;
    request.calcCode = code;
    request.initialGuess = *args.InitialGuess;
    request.callerT = *args.T;
    request.callerP = *args.P;
    request.curve = {args.CurveT, args.CurveP, &args.Settings[7]};
    const CalculationOutcome outcome = DispatchCalculation(state, request);
    status = outcome.status;
    *args.T = state.T;
    *args.P = state.P;

    if (code == static_cast<int>(CalcCode::ValveCurve) || code == static_cast<int>(CalcCode::TurboCurve)) {
        // The curves hand back the expansion code they were built from, and nothing else.
        *args.CalcCode = code == static_cast<int>(CalcCode::ValveCurve)
                             ? static_cast<int32_t>(CalcCode::ValveExpansion)
                             : static_cast<int32_t>(CalcCode::Turboexpansion);
        *args.Status = static_cast<int32_t>(CurveOrPointStatus(state, code, status, args));
        return;
    }
    if (!outcome.report) {
        // A result that failed the sign check twice leaves every array of the caller as it was.
        *args.Status = static_cast<int32_t>(status);
        return;
    }
    const bool phaseResult = code >= static_cast<int>(CalcCode::TPFlash) && code <= static_cast<int>(CalcCode::Turboexpansion);
    if (outcome.copyResults) {
        const ResultBlock block = CollectResults(state);
        status = phaseResult ? ResultStatus(state, code, status, block) : CurveOrPointStatus(state, code, status, args);
        // A success turned into a failure here keeps the caller's arrays as they were.
        if (Answered(status) || !Answered(outcome.status)) CopyResults(state, block, args);
    } else if (!phaseResult) {
        status = CurveOrPointStatus(state, code, status, args);
    }
    ReportSettings(state, args, code, status);
    *args.Status = static_cast<int32_t>(status);
}

}  // namespace tavrel::engine
