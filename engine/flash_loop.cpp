// The flash loop of codes 1 to 3: starting point, minimisation, and one switch of the
// initial-estimate method when the start, the core or the result's sign check fails.

#include "calculation_dispatch.h"
#include "gibbs_core.h"
#include "processor_clock.h"
#include "starting_point.h"

namespace tavrel::engine {

CalculationOutcome FlashLoop(EngineState& s, const CalculationRequest& request) {
    const int code = request.calcCode;
    // Each pass either ends the loop or uses the call's one method switch.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (request.initialGuess != 2) {
            if (request.initialGuess == 1) {
                if (code == static_cast<int>(CalcCode::TPhaseFlash)) s.P = request.callerP;
                if (code == static_cast<int>(CalcCode::PPhaseFlash)) s.T = request.callerT;
            }
            bool started = MakeStartingPoint(s, code, request.initialGuess, s.settings.method);
            if (!started) {
                if (s.settings.methodSwitched) return {Status::NoStartingPoint, false, true};
                SwitchMethod(s);
                started = MakeStartingPoint(s, code, request.initialGuess, s.settings.method);
                if (!started) return {Status::NoStartingPoint, false, true};
            }
            if (TimeOutReached(s.settings)) return {Status::TimeOut, false, true};
        }

        const Status status = MinimiseGibbs(s, code);
        if (status == Status::TimeOut || status == Status::ConvergenceProblem) return {status, false, true};
        if (status == Status::NoStableSolution) {
            if (s.settings.methodSwitched) return {status, false, true};
            SwitchMethod(s);
            continue;
        }
        if (NegativeResult(s)) {
            if (s.settings.methodSwitched) return {Status::NoStableSolution, false, false};
            SwitchMethod(s);
            continue;
        }
        return {status, true, true};
    }
    return {Status::NoStableSolution, false, true};
}

}  // namespace tavrel::engine
