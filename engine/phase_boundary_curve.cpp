// Code 7: the curve of points where the specified slot has its specified amount, from P1 up
// to P2, each point a code-3 run (P given, T found) started from the previous one, with T
// extrapolated linearly in ln P.

#include <cmath>

#include "curve_drivers.h"
#include "curve_march.h"
#include "curve_writer.h"
#include "starting_point.h"

namespace tavrel::engine {

namespace {

constexpr int kCode = static_cast<int>(CalcCode::PPhaseFlash);
constexpr int kScanAttempts = 40;   // attempt 0 at the first value, then 39 scaled values

struct ScanOutcome {
    bool found = false;
    bool timedOut = false;
};

// Factor of the scan's attempt k >= 1: a little above the first value, then down from it.
double ScanFactor(int k) { return k <= 4 ? 1.0 + 0.05 * k : 1.0 - 0.05 * (k - 4); }

// Start point of the curve at the state's P: a starting point, then code-3 runs from scaled
// first temperatures until one converges stably.
ScanOutcome StartPointScan(EngineState& s) {
    ScanOutcome out;
    const double P = s.P;
    bool started = MakeStartingPoint(s, kCode, 0, 1);
    if (!started) {
        s.P = P;
        started = MakeStartingPoint(s, kCode, 1, 1);
    }
    if (!started) return out;
    const double T0 = s.T;
    for (int k = 0; k < kScanAttempts; ++k) {
        if (k > 0) {
            const double T = ScanFactor(k) * T0;
            // Factors past 1 - 0.05 * 20 give no temperature at all.
            if (!(T > 0.0)) continue;
            s.T = T;
            s.P = P;
            if (!MakeStartingPoint(s, kCode, 1, 1)) continue;
        }
        const Status status = MinimiseGibbs(s, kCode);
        if (status == Status::TimeOut) {
            out.timedOut = true;
            return out;
        }
        if (status == Status::StableConvergence && std::isfinite(s.T) && s.T > 0.0) {
            out.found = true;
            return out;
        }
    }
    return out;
}

}  // namespace

Status PhaseBoundaryCurve(EngineState& s, const CurveOutput& curve) {
    // The curve is the result: T and P go back as the caller gave them.
    const double callerT = s.T, callerP = s.P;
    const PhaseList& p = s.phases;
    const double P1 = p.P1, P2 = p.P2;
    const int intervals = p.intervals;

    s.P = P1;
    const ScanOutcome start = StartPointScan(s);
    if (!start.found) {
        s.T = callerT;
        s.P = callerP;
        return start.timedOut ? Status::TimeOut : Status::NoStableSolution;
    }

    CurveWriter w(curve.T, curve.P);
    w.Append(s.T, P1);
    LastGoodSolution good;
    good.keep(s);
    Status status = Status::StableConvergence;
    if (intervals >= 2) {
        const double dP = (P2 - P1) / (intervals - 1);
        double m = 0.0;   // d(ln P)/dT between the last two accepted points
        bool haveSlope = false;
        for (int k = 1; k < intervals && !w.full(); ++k) {
            const double P = w.lastP + dP;
            if (!(P > 0.0)) break;
            s.P = P;
            s.T = haveSlope ? w.lastT + std::log(P / w.lastP) / m : w.lastT;
            const Status point = MinimiseGibbs(s, kCode);
            if (point == Status::TimeOut) {
                status = Status::TimeOut;
                break;
            }
            if (PointConverged(s, point)) {
                if (s.T != w.lastT) {
                    m = std::log(P / w.lastP) / (s.T - w.lastT);
                    haveSlope = std::isfinite(m) && m != 0.0;
                }
                w.Append(s.T, P);
                good.keep(s);
                if (P > P2) break;
            } else {
                w.lastP = P;
                good.restore(s);
            }
        }
    }
    w.Terminate();
    s.T = callerT;
    s.P = callerP;
    return status;
}

}  // namespace tavrel::engine
