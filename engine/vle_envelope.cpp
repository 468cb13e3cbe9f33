// Code 8: the vapour-liquid envelope of the fluid hydrocarbon system. The dew branch starts at
// 1 bar and marches in P (T found) up to the critical pressure, then in T (P found) towards
// the critical temperature; the bubble branch starts at 1 bar and marches in T up to the
// critical point. The bubble points are put in reverse so that the curve runs dew branch,
// critical point, bubble branch back to 1 bar.

#include <cmath>

#include "curve_drivers.h"
#include "curve_march.h"
#include "curve_writer.h"
#include "phase_properties.h"
#include "starting_point.h"

namespace tavrel::engine {

namespace {

constexpr int kFlashT = static_cast<int>(CalcCode::TPhaseFlash);   // T given, P found
constexpr int kFlashP = static_cast<int>(CalcCode::PPhaseFlash);   // P given, T found
constexpr int kVapourSlot = 0;
constexpr int kLiquidSlot = 1;
constexpr double kStartPressure_bar = 1.0;
constexpr int kStartAttempts = 40;          // attempt 0 at the first value, then 39 scaled ones
constexpr double kFeedComposition = 1e-8;   // the non-incipient phase must hold the feed
constexpr double kSamePhase = 1e-5;         // compositions or volumes this close: one phase
constexpr double kCloseToCritical = 0.03;   // relative distance in T that needs no T march

enum class Side { Dew = 1, Bubble = 2 };

struct StartOutcome {
    bool found = false;
    bool timedOut = false;
};

// A converged point on a branch is trivial when the two slots are one phase, or when the phase
// that is not incipient does not hold the feed.
bool TrivialSolution(const EngineState& s, Side side) {
    const int n = s.comp.nComp;
    const int whole = side == Side::Dew ? kVapourSlot : kLiquidSlot;
    double fromFeed = 0.0, between = 0.0;
    for (int i = 0; i < n; ++i) {
        fromFeed += std::fabs(s.sol.x[whole][i] - s.comp.z[i]);
        between += std::fabs(s.sol.x[kVapourSlot][i] - s.sol.x[kLiquidSlot][i]);
    }
    return fromFeed > kFeedComposition || between <= kSamePhase;
}

// One component: both slots hold it, so only their volumes tell the phases apart.
bool SameVolumes(EngineState& s) {
    const double Vv = PhaseMolarVolume(s, s.T, s.P, s.sol.x[kVapourSlot], kVapourSlot);
    const double Vl = PhaseMolarVolume(s, s.T, s.P, s.sol.x[kLiquidSlot], kLiquidSlot);
    return std::fabs(Vv - Vl) <= kSamePhase;
}

bool Accepted(EngineState& s, Status status, bool single, Side side) {
    if (!PointConverged(s, status)) return false;
    return single ? !SameVolumes(s) : !TrivialSolution(s, side);
}

double StartFactor(int k) { return k <= 20 ? 1.0 + 0.05 * k : 1.0 - 0.05 * (k - 20); }

// Start point of a branch: the liquid-hydrocarbon slot (dew) or the vapour slot (bubble) is
// specified at amount 0; the unknown is scanned from its first value until a stable,
// non-trivial point is found.
StartOutcome EnvelopeStart(EngineState& s, int code, Side side, bool single) {
    StartOutcome out;
    s.phases.specPhase = side == Side::Dew ? kLiquidSlot : kVapourSlot;
    s.phases.specFraction = 0.0;
    const double T = s.T, P = s.P;
    bool started = MakeStartingPoint(s, code, 0, 1);
    const double first = code == kFlashP ? s.T : s.P;
    for (int k = 0; k < kStartAttempts; ++k) {
        if (k > 0) {
            const double value = StartFactor(k) * first;
            s.T = code == kFlashP ? value : T;
            s.P = code == kFlashP ? P : value;
            started = MakeStartingPoint(s, code, 1, 1);
        }
        if (!started) continue;
        const Status status = MinimiseGibbs(s, code);
        if (status == Status::TimeOut) {
            out.timedOut = true;
            return out;
        }
        if (status == Status::StableConvergence && Accepted(s, status, single, side)) {
            out.found = true;
            return out;
        }
    }
    return out;
}

int CountFeedComponents(const EngineState& s) {
    int n = 0;
    for (int i = 0; i < s.comp.nComp; ++i) {
        if (s.comp.z[i] > 0.0) ++n;
    }
    return n;
}

}  // namespace

Status VleEnvelopeCurve(EngineState& s, const CurveOutput& curve) {
    if (curve.criticalIndex) *curve.criticalIndex = 0.0;
    FluidSystemScope fluid(s);
    for (int j = 0; j < kMaxSlots; ++j) {
        s.sol.alpha[j] = 0.0;
        s.sol.theta[j] = 0.0;
        for (double& v : s.sol.x[j]) v = 0.0;
    }
    CurveWriter w(curve.T, curve.P);
    w.ClearAll();

    const CriticalPointResult cp = CriticalPointSearch(s);
    if (cp.status == Status::TimeOut) return Status::TimeOut;
    if (cp.status != Status::StableConvergence || cp.P < 1.0) return Status::NoStartingPoint;
    const double Tc = cp.T, Pc = cp.P;
    const bool single = CountFeedComponents(s) == 1;

    // Dew branch in P: about one point every 2 bar; at least one interval.
    int n = static_cast<int>(std::lround(std::fabs(Pc - 1.0))) / 2;
    if (n < 1) n = 1;
    const double dP = (Pc - 1.0) / n;
    s.T = Tc;
    s.P = kStartPressure_bar;
    const StartOutcome dew = EnvelopeStart(s, kFlashP, Side::Dew, single);
    if (dew.timedOut) return Status::TimeOut;
    if (!dew.found) {
        s.T = Tc;
        s.P = Pc;
        return Status::NoStableSolution;
    }
    w.Append(s.T, kStartPressure_bar);
    LastGoodSolution good;
    good.keep(s);
    double slope = 0.0;   // dP/dT between the last two accepted points
    bool haveSlope = false;
    auto accept = [&](double T, double P) {
        if (T != w.lastT) {
            const double m = (P - w.lastP) / (T - w.lastT);
            haveSlope = std::isfinite(m) && m != 0.0;
            if (haveSlope) slope = m;
        }
        w.Append(T, P);
        good.keep(s);
    };
    auto timedOut = [&] {
        w.Terminate();
        return Status::TimeOut;
    };

    for (int k = 1; k < n && !w.full(); ++k) {
        const double P = w.lastP + dP;
        s.P = P;
        s.T = haveSlope ? w.lastT + (P - w.lastP) / slope : w.lastT;
        const double Tguess = s.T;
        const Status status = MinimiseGibbs(s, kFlashP);
        if (status == Status::TimeOut) return timedOut();
        // Several components: no trivial-solution test on this branch (its start had one).
        if (single ? Accepted(s, status, single, Side::Dew) : PointConverged(s, status)) {
            accept(s.T, P);
        } else {
            if (single) {
                w.lastT = Tguess;
            } else {
                w.lastP = P;
            }
            good.restore(s);
        }
    }

    if (!single && std::fabs(w.lastT - Tc) / Tc > kCloseToCritical) {
        // Over the top of the dew branch in T, P found.
        int n2 = static_cast<int>(std::lround(std::fabs(Tc - w.lastT)));
        if (n2 < 1) n2 = 1;
        const double dT = (Tc - w.lastT) / n2;
        if (!haveSlope) slope = (Pc - w.lastP) / (Tc - w.lastT);
        if (dT < 0.0 && slope > 0.0) slope = -slope;
        for (int k = 1; k < n2 && !w.full(); ++k) {
            const double T = w.lastT + dT;
            s.T = T;
            s.P = w.lastP - (w.lastT - T) * slope;
            const Status status = MinimiseGibbs(s, kFlashT);
            if (status == Status::TimeOut) return timedOut();
            if (PointConverged(s, status)) {
                accept(T, s.P);
            } else {
                w.lastT = T;
                good.restore(s);
            }
        }
    }

    if (!w.Append(Tc, Pc)) {
        w.Terminate();
        s.T = Tc;
        s.P = Pc;
        return Status::StableConvergence;
    }
    const int criticalIndex = w.count();
    if (curve.criticalIndex) *curve.criticalIndex = criticalIndex;

    Status status = Status::StableConvergence;
    if (!single && Tc >= 1.0) {
        s.T = Tc;
        s.P = kStartPressure_bar;
        const StartOutcome bubble = EnvelopeStart(s, kFlashP, Side::Bubble, single);
        if (bubble.timedOut) return timedOut();
        if (bubble.found) {
            w.Append(s.T, kStartPressure_bar);
            good.keep(s);
            int n3 = static_cast<int>(std::lround(std::fabs(Tc - s.T) / 4.0));
            if (n3 < 1) n3 = 1;
            const double dT = std::fabs(Tc - s.T) / n3;
            slope = (kStartPressure_bar - Pc) / (s.T - Tc);
            for (int k = 1; k < n3 && !w.full(); ++k) {
                const double T = w.lastT + dT;
                s.T = T;
                s.P = std::fabs((T - w.lastT) * slope + w.lastP);
                const Status point = MinimiseGibbs(s, kFlashT);
                if (point == Status::TimeOut) return timedOut();
                if (Accepted(s, point, single, Side::Bubble)) {
                    const double m = (s.P - w.lastP) / (T - w.lastT);
                    if (std::isfinite(m)) slope = m;
                    w.Append(T, s.P);
                    good.keep(s);
                } else {
                    w.lastT = T;
                    good.restore(s);
                }
            }
            w.ReverseAfter(criticalIndex);
        } else {
            // The curve keeps the dew branch and the critical point.
            status = Status::MetaStableConvergence;
        }
    }
    w.Terminate();
    s.T = Tc;
    s.P = Pc;
    return status;
}

}  // namespace tavrel::engine
