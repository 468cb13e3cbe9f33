#include "calculation_dispatch.h"

#include <cmath>

#include "curve_drivers.h"

namespace tavrel::engine {

namespace {

bool PrescribesPhaseAmount(int code) {
    return code == static_cast<int>(CalcCode::TPhaseFlash) || code == static_cast<int>(CalcCode::PPhaseFlash) ||
           code == static_cast<int>(CalcCode::PhaseBoundary);
}

bool Positive(double value) { return std::isfinite(value) && value > 0.0; }

// The conditions a code starts from must be usable numbers: the given T and P of the
// flashes, the inlet and outlet of the expansions, the pressure bounds of the boundary.
bool ConditionsUsable(const EngineState& state, const CalculationRequest& request) {
    const double T = request.callerT, P = request.callerP;
    const bool guess = request.initialGuess == 1;
    const PhaseList& p = state.phases;
    switch (static_cast<CalcCode>(request.calcCode)) {
    case CalcCode::TPFlash: return Positive(T) && Positive(P);
    case CalcCode::TPhaseFlash: return Positive(T) && (!guess || Positive(P));
    case CalcCode::PPhaseFlash: return Positive(P) && (!guess || Positive(T));
    case CalcCode::ValveExpansion:
    case CalcCode::Turboexpansion:
        return Positive(p.T1) && Positive(p.P1) && Positive(p.P2) && (!guess || Positive(p.T2));
    case CalcCode::PhaseBoundary: return Positive(p.P1) && Positive(p.P2);
    case CalcCode::ValveCurve:
    case CalcCode::TurboCurve: return Positive(T) && Positive(P);
    default: return true;
    }
}

// A request the drivers cannot serve: a prescribed phase amount needs a specified slot and
// at least one other slot, the initial-guess flag is one of 0, 1, 2, and the conditions are
// usable. Such a call runs nothing, whatever the files say, instead of indexing the phase
// tables with "no slot" or computing with conditions that give no number.
bool RequestServable(const EngineState& state, const CalculationRequest& request) {
    if (request.initialGuess < 0 || request.initialGuess > 2) return false;
    if (!ConditionsUsable(state, request)) return false;
    if (!PrescribesPhaseAmount(request.calcCode)) return true;
    return state.phases.specPhase != kNoSlot && state.phases.nPhase >= 2;
}

}  // namespace

CalculationOutcome DispatchCalculation(EngineState& state, const CalculationRequest& request) {
    // Nothing ran: the caller's arrays and settings stay as they were.
    if (!RequestServable(state, request)) return {Status::ConvergenceProblem, false, false};
    switch (static_cast<CalcCode>(request.calcCode)) {
    case CalcCode::TPFlash:
    case CalcCode::TPhaseFlash:
    case CalcCode::PPhaseFlash:
        return FlashLoop(state, request);
    case CalcCode::ValveExpansion:
    case CalcCode::Turboexpansion:
        return ExpansionDriver(state, request);
    case CalcCode::CriticalPoint:
        return CriticalPointDriver(state);
    case CalcCode::PhaseBoundary:
        return {PhaseBoundaryCurve(state, request.curve), true, true};
    case CalcCode::VleEnvelope:
        return {VleEnvelopeCurve(state, request.curve), true, true};
    case CalcCode::ValveCurve:
        return {ExpansionCurve(state, static_cast<int>(CalcCode::ValveExpansion), request.curve), false, false};
    case CalcCode::TurboCurve:
        return {ExpansionCurve(state, static_cast<int>(CalcCode::Turboexpansion), request.curve), false, false};
    default:
        // Codes whose driver is not in place, and codes outside 1..10, run nothing.
        return {};
    }
}

bool NegativeResult(const EngineState& state) {
    for (int j = 0; j < state.phases.nPhase; ++j) {
        if (state.sol.alpha[j] < 0.0 || state.sol.theta[j] < 0.0) return true;
    }
    return false;
}

void SwitchMethod(EngineState& state) {
    state.settings.method = state.settings.method == 1 ? 2 : 1;
    state.settings.methodSwitched = true;
}

}  // namespace tavrel::engine
