// Valve (constant enthalpy) and turboexpander (constant entropy) expansions of the fluid
// hydrocarbon system: an inlet flash fixes h0, the outlet run finds T at P2 with the energy
// balance as one more Newton equation.

#include "curve_drivers.h"
#include "gibbs_core.h"
#include "starting_point.h"

namespace tavrel::engine {

namespace {

constexpr int kFlash = static_cast<int>(CalcCode::TPFlash);
constexpr double kDefaultOutletDrop_K = 1.0;

}  // namespace

Status FreshFlash(EngineState& s, int method) {
    if (!MakeStartingPoint(s, kFlash, 0, method)) return Status::NoStartingPoint;
    return MinimiseGibbs(s, kFlash);
}

Status InletFlash(EngineState& s, double T, double P) {
    s.T = T;
    s.P = P;
    Status inlet = FreshFlash(s, 1);
    if (inlet == Status::TimeOut || inlet == Status::StableConvergence) return inlet;
    s.T = T;
    s.P = P;
    return FreshFlash(s, 2);
}

double FluidEnergy(EngineState& s, int code) {
    double h = 0.0;
    for (int j = 0; j < s.phases.nPhase; ++j) h += s.sol.alpha[j] * SlotEnergy(s, code, j);
    return h;
}

Status Expansion(EngineState& s, int code, int initialGuess) {
    FluidSystemScope fluid(s);
    const double T1 = s.phases.T1, P1 = s.phases.P1;

    if (InletFlash(s, T1, P1) == Status::TimeOut) return Status::TimeOut;
    // A failed inlet still gives the outlet run its h0; the outlet's status is what counts.
    s.core.inletEnergy = FluidEnergy(s, code);

    const double T2 = initialGuess == 0 ? T1 - kDefaultOutletDrop_K : s.phases.T2;
    const double P2 = s.phases.P2;
    Status outlet = Status::NoStartingPoint;
    for (int method = 1; method <= 2; ++method) {
        s.T = T2;
        s.P = P2;
        if (!MakeStartingPoint(s, kFlash, 0, method)) {
            outlet = Status::NoStartingPoint;
            continue;
        }
        outlet = MinimiseGibbs(s, code);
        // Only a meta-stable outlet is worth a second start; worse outcomes stand.
        if (outlet != Status::MetaStableConvergence) break;
    }
    return outlet;
}

CalculationOutcome ExpansionDriver(EngineState& s, const CalculationRequest& request) {
    // Each pass either ends or uses the call's one method switch.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const Status status = Expansion(s, request.calcCode, request.initialGuess);
        if (status == Status::TimeOut) return {status, false, true};
        if (!NegativeResult(s)) return {status, true, true};
        if (s.settings.methodSwitched) break;
        SwitchMethod(s);
    }
    return {Status::NoStableSolution, false, false};
}

}  // namespace tavrel::engine
