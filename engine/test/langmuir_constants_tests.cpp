// Langmuir constants as the hydrate model gets them (the integral, and the kept integrals with
// their expansions) against a plain, slow integration of the Kihara cell potential written out
// here from the model's description: every guest of the built-in table in every cage its code
// admits, from 200 to 330 K, at the smallest and largest lattices the model reaches.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "condensed_test_state.h"
#include "hydrate_model.h"
#include "langmuir_cache.h"

namespace tavrel::engine {
namespace {

using testing::MakeState;

// The integrand x^2 exp(-sum_k W_k) at the reduced radius x, term by term as written.
double ReferenceIntegrand(double x, double T, const KiharaGuest& g, const HydrateCage& cage, double scale) {
    const double L = cage.shell[0].R0_A * scale - g.coreRadius_A;
    if (x <= 0.0 || x >= 1.0) return 0.0;   // the centre, and the cell wall
    const double r = x * L;
    double W = 0.0;
    for (int k = 0; k < cage.nShells; ++k) {
        const double R = cage.shell[k].R0_A * scale;
        const double aR = g.coreRadius_A / R;
        auto delta = [&](int N) {
            return (std::pow(1.0 - r / R - aR, -N) - std::pow(1.0 + r / R - aR, -N)) / N;
        };
        W += 2.0 * cage.shell[k].coordination * g.epsOverK_K / T *
             (std::pow(g.sigma_A, 12) / (std::pow(R, 11) * r) * (delta(10) + aR * delta(11)) -
              std::pow(g.sigma_A, 6) / (std::pow(R, 5) * r) * (delta(4) + aR * delta(5)));
    }
    return x * x * std::exp(-W);
}

// March with step 0.01 in pairs until the integrand at an even point is at most 1e-12, Simpson's
// rule, then halve the step until the relative change is at most 1e-12 or 1000 intervals.
double ReferenceLangmuir(double T, const KiharaGuest& g, int m, double scale) {
    const HydrateCage& cage = HydrateCageData(m);
    const double L = cage.shell[0].R0_A * scale - g.coreRadius_A;
    if (L <= 0.0) return 0.0;
    auto f = [&](double x) { return ReferenceIntegrand(x, T, g, cage, scale); };
    double h = 0.01;
    std::vector<double> points = {0.0};
    for (int n = 2;; n += 2) {
        points.push_back(f((n - 1) * h));
        points.push_back(f(n * h));
        if (std::fabs(points.back()) <= 1e-12 || n >= 100) break;
    }
    auto simpson = [&] {
        double sum = points.front() + points.back();
        for (size_t i = 1; i + 1 < points.size(); ++i) sum += (i % 2 == 1 ? 4.0 : 2.0) * points[i];
        return h / 3.0 * sum;
    };
    double S = simpson();
    while (points.size() - 1 < 1000) {
        std::vector<double> finer;
        for (size_t i = 0; i + 1 < points.size(); ++i) {
            finer.push_back(points[i]);
            finer.push_back(f((2 * i + 1) * h / 2.0));
        }
        finer.push_back(points.back());
        points = finer;
        h /= 2.0;
        const double refined = simpson();
        const bool settled = 2.0 * std::fabs(refined - S) / (refined + S) <= 1e-12;
        S = refined;
        if (settled) break;
    }
    return L * L * L * S * 4.0 * std::numbers::pi * 1e-30 / (T * 1.3806406e-23) * 1e5;
}

void ExpectClose(double actual, double reference) {
    if (reference == 0.0) {
        EXPECT_EQ(actual, 0.0);
    } else {
        EXPECT_LE(std::fabs(actual - reference), 1e-10 * reference) << actual << " against " << reference;
    }
}

// Guest positions and parameters of the built-in table, with the cage types each may enter.
struct GuestCages {
    int id;
    KiharaGuest guest;
    std::vector<int> cages;
};

std::vector<GuestCages> EveryGuest() {
    const std::vector<int> ids = {1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 12, 13, 15, 16, 18, 19, 20, 22,
                                  23, 24, 25, 26, 27, 51, 52, 53};
    auto state = MakeState(ids, {PhaseKind::Vapor, PhaseKind::SI});
    const HydrateGuestParameters& g = state->params.guests;
    std::vector<GuestCages> out;
    for (int j = 0; j < static_cast<int>(ids.size()); ++j) {
        GuestCages row{ids[j], {g.sigma_A[j], g.epsOverK_K[j], g.coreRadius_A[j]}, {}};
        switch (g.cageCode[j]) {
            case kSmallAndLarge: row.cages = {0, 1, 2, 3, 4, 5, 6}; break;
            case kLargestOnly: row.cages = {1, 3, 6}; break;
            case kLargestSIIorSH: row.cages = {3, 6}; break;
            case kLargestSHOnly: row.cages = {6}; break;
        }
        out.push_back(row);
    }
    return out;
}

// Shell scales a/a_ref: the lattice of sI and sII runs from an empty, cold lattice compressed
// by 1000 bar to one full of the largest guests at 330 K; sH never scales.
std::vector<double> Scales(int m) {
    return HydrateStructure(HydrateCageData(m).structure).scaleShells ? std::vector<double>{0.94, 1.0, 1.04}
                                                                      : std::vector<double>{1.0};
}

const double kTemperatures[] = {200.0, 273.15, 300.0, 330.0};

TEST(KiharaLangmuir, EqualsThePlainIntegrationForEveryGuestCageTemperatureAndLattice) {
    for (const GuestCages& g : EveryGuest()) {
        for (int m : g.cages) {
            for (double T : kTemperatures) {
                for (double scale : Scales(m)) {
                    SCOPED_TRACE(::testing::Message() << "id " << g.id << " cage " << m << " T " << T << " scale " << scale);
                    ExpectClose(KiharaLangmuir(T, g.guest, m, scale), ReferenceLangmuir(T, g.guest, m, scale));
                }
            }
        }
    }
}

// The steps the solver takes between evaluations: central-difference steps in T and the
// occupancy iteration's last moves of the lattice. They must be answered from a kept point.
struct Step {
    double dT;            // K
    double dScaleRel;     // relative change of the shell scale
};
const Step kDerivativeSteps[] = {{1e-4, 0.0}, {-1e-4, 0.0}, {0.0, 1e-8}, {1e-4, -1e-8}};

// C at (T2, scale2) from a cache that holds the integral at (T, scale) alone; `answered` tells
// whether it came from that point's expansion.
double FromCacheWithOnePoint(const GuestCages& g, int m, double T, double scale, double T2, double scale2,
                             bool& answered) {
    auto cache = std::make_unique<LangmuirCache>();
    CachedKiharaLangmuir(*cache, T, g.guest, m, 0, scale);
    const double C = CachedKiharaLangmuir(*cache, T2, g.guest, m, 0, scale2);
    answered = cache->point[m][0][0].valid && !cache->point[m][0][1].valid;
    return C;
}

TEST(LangmuirCache, ExpansionsAboutKeptIntegralsEqualThePlainIntegrationUpToTheEdgeOfTheirReach) {
    int kept = 0;
    for (const GuestCages& g : EveryGuest()) {
        for (int m : g.cages) {
            for (double T : kTemperatures) {
                for (double scale : Scales(m)) {
                    SCOPED_TRACE(::testing::Message() << "id " << g.id << " cage " << m << " T " << T << " scale " << scale);
                    const KiharaExpansion e = ExpandKiharaLangmuir(T, g.guest, m, scale);
                    EXPECT_EQ(e.C, KiharaLangmuir(T, g.guest, m, scale));
                    if (!e.expandable) continue;
                    ++kept;
                    bool answered = false;
                    for (const Step& step : kDerivativeSteps) {
                        SCOPED_TRACE(::testing::Message() << "step " << step.dT << " K, " << step.dScaleRel);
                        const double T2 = T + step.dT, scale2 = scale * (1.0 + step.dScaleRel);
                        ExpectClose(FromCacheWithOnePoint(g, m, T, scale, T2, scale2, answered),
                                    ReferenceLangmuir(T2, g.guest, m, scale2));
                        EXPECT_TRUE(answered);
                    }
                    // Steps in 1/T and in the scale to just inside the reach (alone, and half of
                    // each together), and just outside it, where the integral is taken again.
                    const double dBeta = std::min(LangmuirCache::kMaxRelativeBetaStep * e.beta,
                                                  LangmuirCache::kMaxReach / e.reachBeta);
                    const double dScale = std::min(LangmuirCache::kMaxRelativeScaleStep * scale,
                                                   LangmuirCache::kMaxReach / e.reachScale);
                    const double edges[][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {0.5, 0.5}, {-0.5, 0.5}, {0.5, -0.5}};
                    for (double factor : {0.99, 1.01}) {
                        for (const auto& edge : edges) {
                            SCOPED_TRACE(::testing::Message() << "edge " << factor * edge[0] << ", " << factor * edge[1]);
                            const double T2 = 1.0 / (e.beta + factor * edge[0] * dBeta);
                            const double scale2 = scale + factor * edge[1] * dScale;
                            ExpectClose(FromCacheWithOnePoint(g, m, T, scale, T2, scale2, answered),
                                        ReferenceLangmuir(T2, g.guest, m, scale2));
                            // Half of each together may still be within reach when a cap bounds one.
                            if (factor < 1.0 || edge[0] * edge[1] == 0.0) {
                                EXPECT_EQ(answered, factor < 1.0);
                            }
                        }
                    }
                }
            }
        }
    }
    // The guests that fit their cages are kept; only those that barely fit are not.
    EXPECT_GT(kept, 500);
}

// The expansion's coefficients are derivatives of J = C T (up to a constant) in 1/T and in the
// scale, divided by J: central differences of the integral itself (steps of 1e-3, good to a
// few 1e-3 against truncation and the integral's own tolerance) check every one; a term left
// out of a formula is off by far more.
TEST(KiharaExpansion, CoefficientsAreTheIntegralsDerivatives) {
    const auto guests = EveryGuest();
    struct Case { int guest; int m; double T; double scale; };
    const Case cases[] = {{0, 3, 280.0, 1.01}, {0, 0, 275.0, 1.0}, {25, 1, 285.0, 0.99},
                          {4, 3, 290.0, 1.0}, {23, 2, 260.0, 1.03}, {13, 6, 280.0, 1.0}};
    for (const Case& c : cases) {
        const GuestCages& g = guests[c.guest];
        SCOPED_TRACE(::testing::Message() << "id " << g.id << " cage " << c.m);
        const KiharaExpansion e = ExpandKiharaLangmuir(c.T, g.guest, c.m, c.scale);
        ASSERT_TRUE(e.expandable);
        auto J = [&](double beta, double scale) { return KiharaLangmuir(1.0 / beta, g.guest, c.m, scale) / beta; };
        const double b = e.beta, s = c.scale, hb = 1e-3 * b, hs = 1e-3 * s, J0 = J(b, s);
        auto near = [](double actual, double expected) { EXPECT_NEAR(actual, expected, 1e-2 * std::fabs(expected)); };
        near(e.dBeta, (J(b + hb, s) - J(b - hb, s)) / (2.0 * hb) / J0);
        near(e.dBeta2, (J(b + hb, s) - 2.0 * J0 + J(b - hb, s)) / (hb * hb) / J0);
        near(e.dScale, (J(b, s + hs) - J(b, s - hs)) / (2.0 * hs) / J0);
        near(e.dScale2, (J(b, s + hs) - 2.0 * J0 + J(b, s - hs)) / (hs * hs) / J0);
        near(e.dBetaScale, (J(b + hb, s + hs) - J(b + hb, s - hs) - J(b - hb, s + hs) + J(b - hb, s - hs)) /
                               (4.0 * hb * hs) / J0);
    }
}

TEST(LangmuirCache, AnotherGuestAtTheSamePositionOrAClearedCacheIsIntegratedAfresh) {
    const auto guests = EveryGuest();
    const KiharaGuest& methane = guests[0].guest;
    const KiharaGuest& nitrogen = guests[23].guest;
    auto cache = std::make_unique<LangmuirCache>();
    const double cMethane = CachedKiharaLangmuir(*cache, 280.0, methane, 3, 0, 1.0);
    EXPECT_EQ(CachedKiharaLangmuir(*cache, 280.0, nitrogen, 3, 0, 1.0), KiharaLangmuir(280.0, nitrogen, 3, 1.0));
    EXPECT_EQ(CachedKiharaLangmuir(*cache, 280.0, methane, 3, 0, 1.0), cMethane);

    // A kept point answers exactly at its own T and scale; after clear() nothing is kept.
    cache->point[3][0][0].expansion.C = -1.0;
    cache->point[3][0][1].expansion.C = -1.0;
    EXPECT_EQ(CachedKiharaLangmuir(*cache, 280.0, methane, 3, 0, 1.0), -1.0);
    cache->clear();
    EXPECT_EQ(CachedKiharaLangmuir(*cache, 280.0, methane, 3, 0, 1.0), cMethane);
}

}  // namespace
}  // namespace tavrel::engine
