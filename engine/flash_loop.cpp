// The flash loop of codes 1 to 3: starting point, minimisation, and one switch of the
// initial-estimate method when the start, the core or the result's sign check fails.

#include <initializer_list>
#include <memory>

#include "calculation_dispatch.h"
#include "component_classes.h"
#include "gibbs_core.h"
#include "phase_slots.h"
#include "processor_clock.h"
#include "starting_point.h"

namespace tavrel::engine {

namespace {

// The aqueous model treats gases and hydrocarbons as dilute solutes (their solubility in
// water stays at a few per cent even under liquid CO2). A present aqueous slot that holds
// more than this is a root of the equations outside the model, not an aqueous phase: the
// start that led there is treated like one that failed.
constexpr double kMaxDissolvedGas = 0.1;

bool AqueousBeyondItsModel(const EngineState& s) {
    const int aqueous = SlotOfKind(s.phases, PhaseKind::Aqueous);
    if (aqueous == kNoSlot || !(s.sol.alpha[aqueous] > kPresentAmount)) return false;
    double dissolved = 0.0;
    for (int i = 0; i < s.comp.nComp; ++i) {
        if (s.params.classes.speciesClass[i] == kClassHydrocarbon) dissolved += s.sol.x[aqueous][i];
    }
    return dissolved > kMaxDissolvedGas;
}

// The starting point, the core and the one method switch.
CalculationOutcome WithEitherMethod(EngineState& s, const CalculationRequest& request) {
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
        if (status == Status::TimeOut) return {status, false, true};
        // A hydrate that empties is abandoned like a run that did not converge: the other
        // method's start often never makes the hydrate present (a start at 310 K put an
        // empty sI lattice into the first amount step).
        if (status == Status::NoStableSolution || status == Status::ConvergenceProblem) {
            if (s.settings.methodSwitched) return {status, false, true};
            SwitchMethod(s);
            continue;
        }
        if (NegativeResult(s) || AqueousBeyondItsModel(s)) {
            if (s.settings.methodSwitched) return {Status::NoStableSolution, false, false};
            SwitchMethod(s);
            continue;
        }
        return {status, true, true};
    }
    return {Status::NoStableSolution, false, true};
}

}  // namespace

CalculationOutcome FlashLoop(EngineState& s, const CalculationRequest& request) {
    const CalculationOutcome outcome = WithEitherMethod(s, request);
    const int code = request.calcCode;
    const bool specifiedFraction =
        code == static_cast<int>(CalcCode::TPhaseFlash) || code == static_cast<int>(CalcCode::PPhaseFlash);
    if ((outcome.copyResults && Answered(outcome.status)) || outcome.status == Status::TimeOut) return outcome;
    if (!specifiedFraction) {
        if (code != static_cast<int>(CalcCode::TPFlash)) return outcome;
        // Both methods failed on a T-P flash: the starts from a flash without the hydrates,
        // each from the state the failed methods left.
        const auto failed = std::make_unique<const EngineState>(s);   // a quarter of a megabyte
        for (const bool hydratesBeforeSalts : {false, true}) {
            if (hydratesBeforeSalts) s = *failed;
            if (!FlashWithoutHydratesStart(s, hydratesBeforeSalts)) {
                if (TimeOutReached(s.settings)) return {Status::TimeOut, false, true};
                continue;
            }
            const Status status = MinimiseGibbs(s, code);
            if (status == Status::TimeOut) return {status, false, true};
            if (Answered(status) && !NegativeResult(s) && !AqueousBeyondItsModel(s)) return {status, true, true};
        }
        return outcome;
    }
    // Both methods failed: an incipient hydrate point gets the bracketed start from the same
    // first value of P or T.
    const bool pressure = code == static_cast<int>(CalcCode::TPhaseFlash);
    if (request.initialGuess == 0) {
        FirstGuessTP(s, code);
    } else if (request.initialGuess == 1) {
        (pressure ? s.P : s.T) = pressure ? request.callerP : request.callerT;
    }
    if (!BracketedHydrateStart(s, code, pressure ? s.P : s.T)) {
        if (TimeOutReached(s.settings)) return {Status::TimeOut, false, true};
        return outcome;
    }
    const Status status = MinimiseGibbs(s, code);
    if (status == Status::TimeOut) return {status, false, true};
    if (Answered(status) && !NegativeResult(s) && !AqueousBeyondItsModel(s)) return {status, true, true};
    return outcome;
}

}  // namespace tavrel::engine
