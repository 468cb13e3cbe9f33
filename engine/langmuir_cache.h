#pragma once
// Langmuir constants reused across hydrate evaluations. The solver evaluates a hydrate again
// and again at temperatures and lattice parameters that differ from earlier ones by tiny
// amounts (derivative steps in T or P, the occupancy iteration's last passes, the last Newton
// steps). Each integral computed is kept with its derivatives in 1/T and in the shell scale;
// a request close enough to one is answered from that point's second-order expansion. "Close
// enough" keeps the terms left out below about 1e-13 of C, far inside the integral's own
// tolerance, so the answer is the integral's to all digits that matter.

#include "engine_limits.h"
#include "kihara_integral.h"

namespace tavrel::engine {

struct LangmuirCache {
    // Two points per cage type and guest position: the solver alternates between a value and
    // its derivative steps, so two cover the returns.
    static constexpr int kPoints = 2;
    // Largest steps answered from a kept point: relative in 1/T and in the shell scale (these
    // bound the third-order terms whatever the moments say), and in units of how fast the
    // integrand's weights move (reachBeta |d(1/T)| + reachScale |d scale|).
    static constexpr double kMaxRelativeBetaStep = 1e-5;
    static constexpr double kMaxRelativeScaleStep = 1e-6;
    static constexpr double kMaxReach = 3e-5;
    struct Point {
        bool valid = false;
        KiharaGuest guest{};
        KiharaExpansion expansion;
    };
    Point point[kCageKinds][kMaxComp][kPoints];
    int next[kCageKinds][kMaxComp] = {};

    void clear() {
        for (auto& cage : point)
            for (auto& guest : cage)
                for (Point& p : guest) p.valid = false;
    }
};

// C (1/bar) of the guest at component position j in cage type m at T and shellScale: from a
// kept point when one is close enough, otherwise integrated (and kept).
double CachedKiharaLangmuir(LangmuirCache& cache, double T, const KiharaGuest& guest, int m, int j,
                            double shellScale);

}  // namespace tavrel::engine
