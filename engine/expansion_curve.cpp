// Codes 9 and 10: outlet states of a valve (isenthalpic) or turboexpander (isentropic)
// expansion from the inlet down to 1 bar in equal pressure steps, each point a code-4 or
// code-5 run started from the previous one, with T extrapolated along the curve.

#include <cmath>

#include "curve_drivers.h"
#include "curve_march.h"
#include "curve_writer.h"
#include "gibbs_core.h"

namespace tavrel::engine {

namespace {

constexpr double kEndPressure_bar = 1.0;

}  // namespace

Status ExpansionCurve(EngineState& s, int code, const CurveOutput& curve) {
    FluidSystemScope fluid(s);
    const double T0 = s.T, P0 = s.P;

    const Status inlet = InletFlash(s, T0, P0);
    if (inlet == Status::TimeOut) return inlet;
    if (inlet != Status::StableConvergence) return Status::NoStableSolution;

    CurveWriter w(curve.T, curve.P);
    w.Append(s.T, s.P);
    s.core.inletEnergy = FluidEnergy(s, code);
    // An interval count of 0 would never leave the inlet: one step down to 1 bar instead.
    const int intervals = s.phases.intervals > 0 ? s.phases.intervals : 1;
    const double dP = (kEndPressure_bar - s.P) / intervals;

    LastGoodSolution good;
    good.keep(s);
    double slope = 0.0;   // dP/dT between the last two accepted points
    bool haveSlope = false;
    bool previousFailed = false;
    auto extrapolated = [&](double P) { return haveSlope ? w.lastT + (P - w.lastP) / slope : w.lastT; };

    for (int k = 1; k <= intervals && !w.full(); ++k) {
        const double P = w.lastP + dP;
        s.P = P;
        s.T = extrapolated(P);
        Status status = previousFailed ? FreshFlash(s, 1) : Status::StableConvergence;
        if (status != Status::TimeOut) status = MinimiseGibbs(s, code);
        if (status != Status::StableConvergence && status != Status::TimeOut) {
            // Once more from a fresh flash at the extrapolated temperature.
            s.T = extrapolated(P);
            s.P = P;
            status = FreshFlash(s, 1);
            if (status != Status::TimeOut) status = MinimiseGibbs(s, code);
        }
        if (status == Status::TimeOut) {
            w.Terminate();
            return Status::TimeOut;
        }
        if (status == Status::StableConvergence && std::isfinite(s.T) && s.T > 0.0) {
            if (s.T != w.lastT) {
                const double m = (P - w.lastP) / (s.T - w.lastT);
                haveSlope = std::isfinite(m) && m != 0.0;
                if (haveSlope) slope = m;
            }
            w.Append(s.T, P);
            good.keep(s);
            previousFailed = false;
        } else {
            // The march moves on by dP from here; the temperature stays.
            w.lastP = P;
            good.restore(s);
            s.T = w.lastT;
            previousFailed = true;
        }
    }
    w.Terminate();
    return Status::StableConvergence;
}

}  // namespace tavrel::engine
