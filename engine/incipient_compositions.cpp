// Incipient estimates of method 2: a composition of its own for every slot (vapour-liquid
// split of the water-free fluid, pure solids, an aqueous split, hydrates from the hydrate
// model) and amounts from the feed.

#include <cmath>

#include "composition_math.h"
#include "hydrate_model.h"
#include "ideal_k_values.h"
#include "phase_fugacity.h"
#include "phase_slots.h"
#include "starting_point.h"

namespace tavrel::engine {

namespace {

// The id that WaterIsComponent requires at the water position.
constexpr int kIdWater = 55;
constexpr int kMaxPasses = 100;
constexpr int kMaxDoublings = 1100;   // enough to bring any finite ratio under its limit
// Mole fraction given to each component a pure solid does not hold, and to salts in a fluid slot.
constexpr double kTrace = 1e-100;

int WaterPosition(const EngineState& s) { return s.comp.nCompW - 1; }

// A missing, non-finite or non-positive ideal K becomes 1, an even split. Divisions by K in this
// file therefore never meet zero or NaN from this source.
double IdealK(const EngineState& s, double P, int i, int slot) {
    const auto K = IdealKValue(s, s.T, P, i, slot);
    return K && std::isfinite(*K) && *K > 0.0 ? *K : 1.0;
}

// Vapour and liquid-hydrocarbon compositions of the water-free fluid; returns the vapour
// fraction estimate.
double FluidCompositions(EngineState& s) {
    Solution& sol = s.sol;
    const int V = SlotOfKind(s.phases, PhaseKind::Vapor);
    const int L = SlotOfKind(s.phases, PhaseKind::Lhc);
    if (V == kNoSlot && L == kNoSlot) return 1.0;
    const FeedList feed = WaterFreeFeed(s);
    // With only one fluid slot, that slot takes the whole water-free feed. The result is 1 for
    // vapour and 0 for liquid.
    if (V == kNoSlot || L == kNoSlot) {
        const int slot = V != kNoSlot ? V : L;
        for (int k = 0; k < feed.n; ++k) sol.x[slot][feed.position[k]] = feed.z[k];
        return V != kNoSlot ? 1.0 : 0.0;
    }

    // With the liquid as reference, K(i, V) is the vapour-to-liquid ratio, so xv = K xl. The
    // previous reference is restored before returning.
    const int reference = sol.referenceSlot;
    sol.referenceSlot = L;
    double incipient[kMaxComp];
    // Only the two pressures are used here; `incipient` is overwritten by each call and then
    // ignored.
    const double Pd = DewBubblePressure(s, SaturationPoint::Dew, feed, incipient);
    const double Pb = DewBubblePressure(s, SaturationPoint::Bubble, feed, incipient);
    const double P = s.P;
    double beta;
    double K[kMaxComp];
    for (int k = 0; k < feed.n; ++k) K[k] = IdealK(s, P, feed.position[k], V);
    double xv[kMaxComp] = {}, xl[kMaxComp] = {};
    // The else branch below is reached only when Pd <= P <= Pb and Pb != Pd. Below the dew
    // pressure the fluid is taken as all vapour; above the bubble pressure it is taken as all
    // liquid.
    if (P <= Pb && (Pb == Pd || P < Pd)) {
        beta = 1.0;
        for (int k = 0; k < feed.n; ++k) {
            xv[k] = feed.z[k];
            xl[k] = feed.z[k] / K[k];
        }
    } else if (P > Pb) {
        beta = 0.0;
        for (int k = 0; k < feed.n; ++k) {
            xl[k] = feed.z[k];
            xv[k] = K[k] * feed.z[k];
        }
    } else {
        // Linear start between the saturation pressures. For example, Pd = 20, Pb = 80 and P = 50
        // give beta = 30/60 = 0.5, which TwoPhaseSplit then refines.
        beta = (Pb - P) / (Pb - Pd);
        double full[kMaxComp] = {};
        for (int k = 0; k < feed.n; ++k) full[feed.position[k]] = feed.z[k];
        beta = TwoPhaseSplit(s, full, V, L, beta);
        for (int k = 0; k < feed.n; ++k) {
            xv[k] = sol.x[V][feed.position[k]];
            xl[k] = sol.x[L][feed.position[k]];
        }
    }
    NormaliseComposition(xv, feed.n);
    NormaliseComposition(xl, feed.n);
    for (int i = 0; i < kMaxComp; ++i) sol.x[V][i] = sol.x[L][i] = 0.0;
    for (int k = 0; k < feed.n; ++k) {
        sol.x[V][feed.position[k]] = xv[k];
        sol.x[L][feed.position[k]] = xl[k];
    }
    // Both fluid rows get a water trace after normalising. This is the water share that
    // AqueousComposition reads back as 1 - dry.
    if (WaterIsComponent(s)) {
        sol.x[V][WaterPosition(s)] = 1e-5;
        sol.x[L][WaterPosition(s)] = 1e-5;
    }
    sol.referenceSlot = reference;
    return beta;
}

// Each solid slot present becomes its own component at 1 - (nComp-1)·kTrace, with kTrace for every
// other component. If its id is not among the components, the row holds only traces.
void PureSolidCompositions(EngineState& s) {
    const struct { PhaseKind kind; int id; } solids[] = {
        {PhaseKind::Ice, 55}, {PhaseKind::NaClSolid, 59}, {PhaseKind::KClSolid, 60}, {PhaseKind::CaCl2Solid, 61}};
    const int n = s.comp.nComp;
    for (const auto& solid : solids) {
        const int j = SlotOfKind(s.phases, solid.kind);
        if (j == kNoSlot) continue;
        double others = 0.0;
        int own = -1;
        for (int i = 0; i < n; ++i) {
            if (s.comp.id[i] == solid.id) {
                own = i;
                continue;
            }
            s.sol.x[j][i] = kTrace;
            others += kTrace;
        }
        if (own >= 0) s.sol.x[j][own] = 1.0 - others;
    }
}

bool IsSalt(const EngineState& s, int i) { return s.comp.id[i] >= 59 && s.comp.id[i] <= 61; }

// For each fluid slot, the slot's non-water, non-salt fractions are rescaled to total 1 - zw, and
// water takes zw. This blend is then split against the aqueous slot. When both fluids exist, the
// liquid's split runs last and leaves the aqueous row.
void AqueousComposition(EngineState& s) {
    Solution& sol = s.sol;
    const int A = SlotOfKind(s.phases, PhaseKind::Aqueous);
    if (A == kNoSlot || !WaterIsComponent(s)) return;
    const int n = s.comp.nComp;
    const int w = WaterPosition(s);
    double saltFeed = 0.0;
    for (int i = 0; i < n; ++i) {
        if (IsSalt(s, i)) saltFeed += s.comp.z[i];
    }
    for (PhaseKind fluid : {PhaseKind::Vapor, PhaseKind::Lhc}) {
        const int F = SlotOfKind(s.phases, fluid);
        if (F == kNoSlot) continue;
        double y[kMaxComp] = {};
        const double dry = 1.0 - sol.x[F][w];
        for (int i = 0; i < n; ++i) {
            if (i == w || IsSalt(s, i)) continue;
            // A fluid row that is all water (dry = 0) contributes only water to the split.
            y[i] = dry != 0.0 ? (1.0 - s.comp.z[w]) * sol.x[F][i] / dry : 0.0;
        }
        y[w] = s.comp.z[w];
        TwoPhaseSplit(s, y, F, A, 0.5);
        for (int i = 0; i < n; ++i) {
            // Salts go wholly to the aqueous phase at their feed fractions. The aqueous non-salts,
            // normalised to 1 by TwoPhaseSplit, are scaled to 1 - saltFeed so that the row still
            // sums to 1.
            if (IsSalt(s, i)) {
                sol.x[A][i] = s.comp.z[i];
                sol.x[F][i] = kTrace;
            } else {
                sol.x[A][i] *= 1.0 - saltFeed;
            }
        }
    }
}

void HydrateCompositions(EngineState& s) {
    if (!WaterIsComponent(s)) return;
    Solution& sol = s.sol;
    const PhaseList& p = s.phases;
    const int n = s.comp.nComp;
    const int w = WaterPosition(s);
    int reference = kNoSlot;
    // The reference is the first slot whose kind number lies from 1 up to PhaseKind::Ice.
    for (int j = 0; j < p.nPhase && reference == kNoSlot; ++j) {
        const int kind = KindOfSlot(p, j);
        if (kind >= 1 && kind <= static_cast<int>(PhaseKind::Ice)) reference = j;
    }
    if (reference == kNoSlot) return;
    const bool fluid = SlotOfKind(p, PhaseKind::Vapor) != kNoSlot || SlotOfKind(p, PhaseKind::Lhc) != kNoSlot;
    // With no fluid slot, the reference row would otherwise stay zero. Ice is set to nearly pure
    // water; otherwise the aqueous row takes the feed from the water position on, with tiny
    // fractions for earlier components.
    if (!fluid) {
        const int A = SlotOfKind(p, PhaseKind::Aqueous);
        if (A == kNoSlot) {
            const int ice = SlotOfKind(p, PhaseKind::Ice);
            if (ice != kNoSlot) {
                for (int i = 0; i < n; ++i) sol.x[ice][i] = i == w ? 1.0 : kTrace;
            }
        } else {
            double later = 0.0;
            for (int i = w; i < n; ++i) later += s.comp.z[i];
            for (int i = 0; i < n; ++i) sol.x[A][i] = i >= w ? s.comp.z[i] : (1.0 - later) * 1e-10;
        }
    }
    const int saved = sol.referenceSlot;
    sol.referenceSlot = reference;
    CoreWorkspace& c = s.core;
    // The reference slot's fugacities are filled in c.f and c.phi first. Each hydrate slot's own
    // fugacities are then computed before its composition is set.
    PhaseFugacity(s, s.T, s.P, sol.x, reference, c.f, c.phi);
    for (PhaseKind kind : {PhaseKind::SI, PhaseKind::SII, PhaseKind::SH}) {
        const int j = SlotOfKind(p, kind);
        if (j == kNoSlot) continue;
        PhaseFugacity(s, s.T, s.P, sol.x, j, c.f, c.phi);
        HydrateSlotComposition(s, j, sol.x[j]);
    }
    sol.referenceSlot = saved;
}

}  // namespace

// nCompW = 0 gives w = -1, which is rejected; water counts only when it sits at position nCompW-1.
bool WaterIsComponent(const EngineState& s) {
    const int w = WaterPosition(s);
    return w >= 0 && w < s.comp.nComp && s.comp.id[w] == kIdWater;
}

FeedList WholeFeed(const EngineState& s) {
    FeedList f;
    f.n = s.comp.nComp;
    for (int i = 0; i < f.n; ++i) {
        f.position[i] = i;
        f.z[i] = s.comp.z[i];
    }
    return f;
}

// Only the first nCompA positions are scanned, water is skipped, and the rest is renormalised. For
// example, z = (0.3, 0.2, water 0.5) gives (0.6, 0.4). An all-zero sum leaves zeros. Without
// water, the whole feed is returned unnormalised.
FeedList WaterFreeFeed(const EngineState& s) {
    if (!WaterIsComponent(s)) return WholeFeed(s);
    FeedList f;
    double sum = 0.0;
    for (int i = 0; i < s.comp.nCompA; ++i) {
        if (i == WaterPosition(s)) continue;
        f.position[f.n] = i;
        f.z[f.n] = s.comp.z[i];
        sum += f.z[f.n++];
    }
    if (sum > 0.0) {
        for (int k = 0; k < f.n; ++k) f.z[k] /= sum;
    }
    return f;
}

// Newton iteration on P, starting from 10 bar. The target is sum z/K = 1 at dew and sum K z = 1 at
// bubble. `incipient` holds the trial composition at the last pressure evaluated. After 100 passes
// the last P is returned even if it has not converged.
double DewBubblePressure(EngineState& s, SaturationPoint point, const FeedList& feed,
                         double (&incipient)[kMaxComp]) {
    const int V = SlotOfKind(s.phases, PhaseKind::Vapor);
    double P = 10.0;
    for (int pass = 0; pass < kMaxPasses; ++pass) {
        double f = -1.0, df = 0.0;
        for (int k = 0; k < feed.n; ++k) {
            const int i = feed.position[k];
            const double K = IdealK(s, P, i, V);
            const auto dK = IdealKDerivative(s, KDerivative::P, s.T, P, i, V);
            // A missing derivative counts as 0. If every derivative is zero, df stays 0 and the
            // loop stops.
            const double dKdP = dK && std::isfinite(*dK) ? *dK : 0.0;
            if (point == SaturationPoint::Dew) {
                incipient[k] = feed.z[k] / K;
                f += incipient[k];
                df -= feed.z[k] * dKdP / (K * K);
            } else {
                incipient[k] = K * feed.z[k];
                f += incipient[k];
                df += dKdP * feed.z[k];
            }
        }
        if (std::fabs(f) <= 1e-6 || df == 0.0 || !std::isfinite(f) || !std::isfinite(df)) break;
        // Doubling df caps each step at 5% of P. For example, P = 10 and f/df = 2 double twice,
        // giving a step of 0.5.
        for (int d = 0; d < kMaxDoublings && std::fabs(f / df) / P > 0.05; ++d) df *= 2.0;
        P -= f / df;
    }
    return P;
}

// Splits z between slots A and B, with K = xA/xB, and returns A's fraction; L is B's fraction. The
// reference slot is switched to B for the call and restored afterwards.
double TwoPhaseSplit(EngineState& s, const double (&z)[kMaxComp], int A, int B, double fractionA) {
    Solution& sol = s.sol;
    CoreWorkspace& c = s.core;
    const int n = s.comp.nComp;
    const int w = WaterPosition(s);
    const bool aqueous = B == SlotOfKind(s.phases, PhaseKind::Aqueous);
    double L;
    double K[kMaxComp];
    const int reference = sol.referenceSlot;
    sol.referenceSlot = B;
    // When B is aqueous, the start puts almost all water in B and all non-water in A, and L begins
    // at the water feed. K then comes from fugacity coefficients each pass.
    if (aqueous) {
        double nonWater = 0.0;
        for (int i = 0; i < n; ++i) {
            if (i != w) nonWater += z[i];
        }
        double othersA = 0.0, othersB = 0.0;
        for (int i = 0; i < n; ++i) {
            if (i == w) continue;
            sol.x[B][i] = i < w ? 1e-10 * z[i] : z[i];
            sol.x[A][i] = z[i] / (nonWater + 1e-5);
            othersA += sol.x[A][i];
            othersB += sol.x[B][i];
        }
        sol.x[A][w] = 1.0 - othersA;
        sol.x[B][w] = 1.0 - othersB;
        L = z[w];
    } else {
        for (int i = 0; i < n; ++i) {
            K[i] = IdealK(s, s.P, i, A);
            sol.x[A][i] = K[i] * z[i];
            sol.x[B][i] = z[i] / K[i];
        }
        NormaliseComposition(sol.x[A], n);
        NormaliseComposition(sol.x[B], n);
        L = 1.0 - fractionA;
    }

    double g = 1.0;
    for (int pass = 0; pass < kMaxPasses && (std::fabs(g) > 1e-12 || L < 0.0 || L > 1.0); ++pass) {
        if (aqueous) {
            PhaseFugacity(s, s.T, s.P, sol.x, A, c.f, c.phi);
            PhaseFugacity(s, s.T, s.P, sol.x, B, c.f, c.phi);
        }
        for (int i = 0; i < n; ++i) {
            if (aqueous) {
                const double ratio = c.phi[B][i] / c.phi[A][i];
                // A zero ratio is replaced by 1e-10/phi_A, keeping K positive.
                K[i] = ratio == 0.0 ? 1e-10 / c.phi[A][i] : ratio;
            } else {
                K[i] = IdealK(s, s.P, i, A);
            }
            const double xb = z[i] / ((1.0 - L) * K[i] + L);
            // xb turns negative only when (1-L)K + L < 0, which happens for L outside [0, 1].
            sol.x[B][i] = xb < 0.0 ? 1e-8 : xb;
            sol.x[A][i] = K[i] * sol.x[B][i];
        }
        NormaliseComposition(sol.x[A], n);
        NormaliseComposition(sol.x[B], n);
        g = 0.0;
        double dg = 0.0;
        for (int i = 0; i < n; ++i) {
            const double d = (1.0 - K[i]) * L + K[i];
            g += (K[i] - 1.0) * z[i] / d;
            dg += (1.0 - K[i]) * (1.0 - K[i]) * z[i] / (d * d);
        }
        if (!std::isfinite(g) || !std::isfinite(dg) || dg == 0.0) break;
        // The step is capped at 10% of |L|, or at 0.1 when L = 0. The loop goes on while L lies
        // outside [0, 1], even if g is small.
        const double Lscale = L != 0.0 ? std::fabs(L) : 1.0;
        for (int d = 0; d < kMaxDoublings && std::fabs(g / dg) / Lscale > 0.1; ++d) dg *= 2.0;
        // g rises with L, so Newton's step on g(L) = 0 is -g/g'.
        L -= g / dg;
    }
    sol.referenceSlot = reference;
    return 1.0 - L;
}

// The rows are cleared first, and the order matters. The aqueous split reads the fluid rows and
// their water trace, and the hydrate step needs the fluid or aqueous rows for its reference
// fugacity. The result is the water-free fluid's vapour fraction.
double IncipientCompositions(EngineState& s) {
    Solution& sol = s.sol;
    for (int j = 0; j < s.phases.nPhase; ++j)
        for (int i = 0; i < kMaxComp; ++i) sol.x[j][i] = 0.0;
    const double beta = FluidCompositions(s);
    PureSolidCompositions(s);
    AqueousComposition(s);
    HydrateCompositions(s);
    return beta;
}

// Sw is the feed in species classes above 1 when water is present; otherwise it is the salt feed.
// For example, Sw = 0.3 and beta = 0.4 give aqueous 0.3, vapour 0.28 and liquid 0.42. Slots not
// set here, such as ice and hydrates, stay 0.
void IncipientAmounts(EngineState& s, double beta) {
    Solution& sol = s.sol;
    const PhaseList& p = s.phases;
    const bool water = WaterIsComponent(s);
    double Sw = 0.0;
    for (int i = 0; i < s.comp.nComp; ++i) {
        const int cls = s.params.classes.speciesClass[i];
        if (water ? cls > 1 : IsSalt(s, i)) Sw += s.comp.z[i];
    }
    for (int j = 0; j < p.nPhase; ++j) sol.alpha[j] = 0.0;
    auto set = [&](PhaseKind kind, double value) {
        const int j = SlotOfKind(p, kind);
        if (j != kNoSlot) sol.alpha[j] = value;
    };
    set(PhaseKind::Aqueous, water ? Sw : 0.0);
    set(PhaseKind::Vapor, (1.0 - Sw) * beta);
    set(PhaseKind::Lhc, (1.0 - Sw) * (1.0 - beta));
    // Without water, each salt's feed goes to its solid slot. Together with the two fluids' share
    // of 1 - Sw, the amounts then total 1.
    if (!water) {
        const struct { PhaseKind kind; int id; } salts[] = {
            {PhaseKind::NaClSolid, 59}, {PhaseKind::KClSolid, 60}, {PhaseKind::CaCl2Solid, 61}};
        for (const auto& salt : salts) {
            for (int i = 0; i < s.comp.nComp; ++i) {
                if (s.comp.id[i] == salt.id) set(salt.kind, s.comp.z[i]);
            }
        }
    }
}

}  // namespace tavrel::engine
