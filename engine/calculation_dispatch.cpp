#include "calculation_dispatch.h"

#include "curve_drivers.h"

namespace tavrel::engine {

CalculationOutcome DispatchCalculation(EngineState& state, const CalculationRequest& request) {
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
