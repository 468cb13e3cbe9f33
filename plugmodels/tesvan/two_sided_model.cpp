#include "two_sided_model.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace tavrel::tesvan {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
// Front travel per call and the band around the axis a call never stops in.
constexpr double kStepTravel = 0.02;
constexpr double kAxisBand = 0.01;
// Front travel per integration sub-step, as a fraction of the radius; with the midpoint rule
// this keeps the front times within 1e-4 of the exact quasi-steady ones.
constexpr double kSubTravel = 2.0e-4;
// Sub-steps one call may take; a run that needs more has stalled.
constexpr long kMaxSubsteps = 2'000'000;

bool Positive(double x) { return std::isfinite(x) && x > 0.0; }

// Latent heats per cm3 of plug (the pores hold gas): the whole dissociation on a single front,
// or split below the freezing point into the hydrate front (gas and ice) and the ice front.
struct FrontHeats {
    double single, hydrateToIce, iceMelt;
};

FrontHeats Heats(const TwoSidedInputs& in) {
    const double hydrate = (1.0 - in.porosity) * in.rhoHydrate;
    const double melt = hydrate * kHydrateWaterFraction * in.latentIce;
    // Freezing returns part of the heat; the rest keeps the front's heat positive.
    const double toIce = std::max(hydrate * in.heatDissociation - melt, 1e-3 * hydrate * in.heatDissociation);
    return {hydrate * in.heatDissociation, toIce, melt};
}

struct Rates {
    double da = 0.0, db = 0.0;   // cm/s, negative inwards
    double wallHeat = 0.0;       // cal/(s cm)
};

// Series resistance of the outside coefficient and a conducting annulus from `inner` to R.
double WallAndAnnulus(const TwoSidedInputs& in, double inner, double k) {
    return std::log(in.R / inner) / (kTwoPi * k) + 1.0 / (kTwoPi * in.R * in.h);
}

Rates FrontRates(const TwoSidedInputs& in, const FrontHeats& L, double a, double b) {
    Rates r;
    if (in.Td >= in.Tf) {
        // Water annulus from the wall to the one front, hydrate at Td inside.
        if (a <= 0.0) return r;
        r.wallHeat = (in.Ta - in.Td) / WallAndAnnulus(in, a, in.kWater);
        r.da = -r.wallHeat / (kTwoPi * a * L.single);
        r.db = r.da;
        return r;
    }
    if (a > 0.0 && b >= in.R) {
        // No water yet: ice from the wall to the hydrate front, unless the wall is above freezing.
        const double through = (in.Ta - in.Td) / WallAndAnnulus(in, a, in.kIce);
        const double wall = in.Ta - through / (kTwoPi * in.R * in.h);
        if (wall <= in.Tf) {
            r.wallHeat = through;
            r.da = -through / (kTwoPi * a * L.hydrateToIce);
            return r;
        }
    }
    const double water = in.Ta > in.Tf ? (in.Ta - in.Tf) / WallAndAnnulus(in, b, in.kWater) : 0.0;
    double ice = 0.0;
    if (a > 0.0) {
        ice = kTwoPi * in.kIce * (in.Tf - in.Td) / std::max(std::log(b / a), 1e-12);
        r.da = -ice / (kTwoPi * a * L.hydrateToIce);
    }
    if (b > 0.0) r.db = -(water - ice) / (kTwoPi * b * L.iceMelt);
    if (b >= in.R && r.db > 0.0) r.db = 0.0;   // ice cannot grow past the wall
    r.wallHeat = water;
    return r;
}

void Clamp(const TwoSidedInputs& in, double& a, double& b) {
    a = std::clamp(a, 0.0, in.R);
    b = std::clamp(b, a, in.R);
}

}  // namespace

bool Usable(const TwoSidedInputs& in) {
    for (double x : {in.R, in.h, in.rhoWater, in.rhoHydrate, in.kWater, in.kIce, in.cWater, in.latentIce,
                     in.heatDissociation})
        if (!Positive(x)) return false;
    for (double x : {in.Td, in.Ta, in.Tf, in.porosity})
        if (!std::isfinite(x)) return false;
    return in.porosity >= 0.0 && in.porosity < 1.0 && in.Ta >= in.Td;
}

double Tau(const TwoSidedInputs& in, double time_s) {
    return time_s * in.kWater / (in.cWater * in.rhoWater) / (in.R * in.R);
}

void AdvanceStep(const TwoSidedInputs& in, TwoSidedState& s) {
    if (s.finished || s.stalled) return;
    if (!Usable(in)) {
        s.stalled = true;
        return;
    }
    const FrontHeats L = Heats(in);
    double a = s.hydrate * in.R, b = s.ice * in.R;
    const double a0 = a, b0 = b;
    const double band = kAxisBand * in.R;
    auto inBand = [band](double x) { return x > 0.0 && x < band; };
    for (long n = 0; n < kMaxSubsteps; ++n) {
        const Rates k1 = FrontRates(in, L, a, b);
        const double speed = std::max(std::abs(k1.da), std::abs(k1.db));
        if (!(speed > 0.0) || !std::isfinite(speed)) {
            s.stalled = true;
            break;
        }
        double dt = kSubTravel * in.R / speed;
        // A front within one sub-step of the axis finishes at its present speed: the midpoint
        // would otherwise sit on the axis, where no heat arrives any more.
        constexpr double kNever = std::numeric_limits<double>::infinity();
        const double finishA = k1.da < 0.0 ? a / -k1.da : kNever, finishB = k1.db < 0.0 ? b / -k1.db : kNever;
        if (std::min(finishA, finishB) <= dt) {
            dt = std::min(finishA, finishB);
            a = finishA <= dt ? 0.0 : a + dt * k1.da;
            b = finishB <= dt ? 0.0 : b + dt * k1.db;
            Clamp(in, a, b);
            s.time_s += dt;
            s.heatIn += dt * k1.wallHeat;
            if (in.Td >= in.Tf) b = a;
            if (b <= 0.0) {
                s.finished = true;
                break;
            }
            continue;
        }
        double am = a + 0.5 * dt * k1.da, bm = b + 0.5 * dt * k1.db;
        Clamp(in, am, bm);
        const Rates k2 = FrontRates(in, L, am, bm);
        a += dt * k2.da;
        b += dt * k2.db;
        Clamp(in, a, b);
        s.time_s += dt;
        s.heatIn += dt * k2.wallHeat;
        if (in.Td >= in.Tf) b = a;
        if (b <= 0.0) {
            s.finished = true;
            break;
        }
        const double moved = std::max(a0 - a, std::abs(b0 - b)) / in.R;
        if (moved >= kStepTravel && !inBand(a) && !inBand(b)) break;
    }
    if (!s.finished && !s.stalled && (inBand(a) || inBand(b))) s.stalled = true;   // sub-step cap
    s.hydrate = a / in.R;
    s.ice = b / in.R;
}

}  // namespace tavrel::tesvan
