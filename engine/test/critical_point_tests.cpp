// Critical point (code 6): the pure-component limit, the criticality conditions checked by
// finite differences of the SRK Helmholtz energy written out here, and the bound on the search.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "curve_drivers.h"
#include "curve_test_call.h"
#include "srk_parameters.h"

namespace {

using namespace tavrel::engine;
using namespace tavrel::engine::testing;

constexpr int kCriticalPoint = 6;

// A pure fluid's critical point is the Tc and Pc of its component line; water and what follows
// it leave the feed first, so methane with water is still pure methane.
TEST(CriticalPoint, PureComponentGivesItsOwnConstants) {
    struct Case {
        std::vector<FeedItem> feed;
        double Tc, Pc;
    };
    const Case cases[] = {
        {{{1, 1.0}}, 190.56, 45.991},
        {{{5, 1.0}}, 369.83, 42.481},
        {{{53, 1.0}}, 304.21, 73.831},
        {{{1, 0.3}, {55, 0.7}}, 190.56, 45.991},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.feed[0].id);
        CallSpec setup;
        setup.feed = c.feed;
        setup.kinds = {PhaseKind::Aqueous, PhaseKind::Vapor, PhaseKind::Lhc};
        const CallResult r = RunCode(setup, kCriticalPoint, 0.0, 0.0);
        ASSERT_EQ(r.status, 0);
        EXPECT_NEAR(r.T, c.Tc, 1e-9);
        EXPECT_NEAR(r.P, c.Pc, 1e-9);
    }
}

// Methane with ethane or propane: the critical locus of these type-I binaries runs between the
// pure critical temperatures and above both critical pressures. The numbers are a regression
// snapshot of this search with k_ij = 0 (not measurements).
TEST(CriticalPoint, MethaneBinariesLieOnTheirCriticalLocus) {
    struct Case {
        int partner;
        double methane;
        double Tc, Pc;   // snapshot, K and bar
    };
    const Case cases[] = {
        {3, 0.5, 266.2176, 68.4227},
        {3, 0.3, 284.9134, 61.7147},
        {5, 0.5, 323.2079, 85.5923},
        {5, 0.3, 347.2923, 66.4776},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.partner << " " << c.methane);
        CallSpec setup;
        setup.feed = {{1, c.methane}, {c.partner, 1.0 - c.methane}};
        setup.kinds = {PhaseKind::Vapor, PhaseKind::Lhc};
        const CallResult r = RunCode(setup, kCriticalPoint, 0.0, 0.0);
        ASSERT_EQ(r.status, 0);
        const CatalogueRow& partner = c.partner == 3 ? kCatalogue[2] : kCatalogue[4];
        EXPECT_GT(r.T, 190.56);
        EXPECT_LT(r.T, partner.Tc);
        EXPECT_GT(r.P, std::max(45.991, partner.Pc));
        EXPECT_NEAR(r.T, c.Tc, 1e-3);
        EXPECT_NEAR(r.P, c.Pc, 1e-3);
    }
}

// Methane + hydrogen sulfide with its default k_ij of 0.091: the equation's gas-liquid locus
// from hydrogen sulfide folds back near x1 = 0.5 and none runs through 0.6 or 0.65, where the
// conditions hold only at about 58 K and -900 bar. That root is no critical point: the search
// gives up instead of reporting it. On the locus, at 0.5, the point is that of an independent
// implementation of the same equation.
TEST(CriticalPoint, NoCriticalPointAtNegativePressure) {
    struct Case {
        double methane;
        int status;
        double Tc, Pc;
    };
    const Case cases[] = {
        {0.5, 0, 276.744, 153.31},
        {0.6, static_cast<int>(Status::IterationLimit), 0.0, 0.0},
        {0.65, static_cast<int>(Status::IterationLimit), 0.0, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.methane);
        CallSpec setup;
        setup.feed = {{1, c.methane}, {52, 1.0 - c.methane}};
        setup.kinds = {PhaseKind::Vapor, PhaseKind::Lhc};
        setup.bips = {{1, 52, 0.091}};
        const CallResult r = RunCode(setup, kCriticalPoint, 0.0, 0.0);
        ASSERT_EQ(r.status, c.status);
        if (c.status != 0) continue;
        EXPECT_NEAR(r.T, c.Tc, 1e-3);
        EXPECT_NEAR(r.P, c.Pc, 1e-2);
    }
}

// A/(RT) of the SRK fluid for mole numbers n in the total volume V (L), written out for the
// test: sum n ln(n/V) - N ln(1 - B/V) - D ln(1 + B/V) / (R'T B). The a_ij and b_i are the
// engine's parameters at T.
struct Helmholtz {
    EngineState& s;
    double T, V;
    const std::vector<int>& pos;

    double operator()(const std::vector<double>& n) const {
        const auto& a = s.params.cache.srk.aij;
        const double* b = s.params.srk.b;
        double N = 0.0, B = 0.0, D = 0.0, ideal = 0.0;
        for (size_t p = 0; p < pos.size(); ++p) {
            N += n[p];
            B += n[p] * b[pos[p]];
            ideal += n[p] * std::log(n[p] / V);
            for (size_t q = 0; q < pos.size(); ++q) D += n[p] * n[q] * a[pos[p]][pos[q]];
        }
        const double RT = 0.083145 * T;
        return ideal - N * std::log(1.0 - B / V) - D / (RT * B) * std::log(1.0 + B / V);
    }
};

struct FiniteDifferences {
    double scaledDeterminant;   // det of the Hessian in n, times the product of the mole fractions
    double cubicForm;           // third derivative along dn
};

// Two components: Hessian by central differences, third derivative along dn by the
// five-point formula.
FiniteDifferences Differentiate(EngineState& s, double T, double V, const std::vector<double>& x,
                                const std::vector<int>& pos, const std::vector<double>& dn) {
    double xs[kMaxComp] = {};
    for (size_t p = 0; p < pos.size(); ++p) xs[pos[p]] = x[p];
    SrkParameters(s, T, xs);
    const Helmholtz A{s, T, V, pos};
    const double h = 1e-4;
    double H[2][2];
    for (int i = 0; i < 2; ++i) {
        for (int j = 0; j < 2; ++j) {
            auto at = [&](double si, double sj) {
                std::vector<double> n = x;
                n[i] += si * h;
                n[j] += sj * h;
                return A(n);
            };
            H[i][j] = (at(1, 1) - at(1, -1) - at(-1, 1) + at(-1, -1)) / (4.0 * h * h);
        }
    }
    const double g = 1e-3;
    auto along = [&](double t) {
        std::vector<double> n = x;
        for (size_t p = 0; p < n.size(); ++p) n[p] += t * dn[pos[p]];
        return A(n);
    };
    const double C = (along(2 * g) - 2.0 * along(g) + 2.0 * along(-g) - along(-2 * g)) / (2.0 * g * g * g);
    return {(H[0][0] * H[1][1] - H[0][1] * H[1][0]) * x[0] * x[1], C};
}

// The analytic derivatives of the search agree with finite differences off the critical
// point, and at the point the search returns both conditions hold. Methane + propane.
TEST(CriticalPoint, ConditionsHoldByFiniteDifferences) {
    StateSpec setup;
    setup.ids = {1, 5};
    setup.z = {0.6, 0.4};
    setup.kinds = {PhaseKind::Vapor, PhaseKind::Lhc};
    auto state = MakeFluidState(setup);
    state->settings.timeOut_s = 1e9;
    const CriticalPointResult cp = CriticalPointSearch(*state);
    ASSERT_EQ(cp.status, Status::StableConvergence);
    const std::vector<double> x = {0.6, 0.4};
    const std::vector<int> pos = {0, 1};
    double xs[kMaxComp] = {0.6, 0.4};

    {
        SCOPED_TRACE("off the critical point");
        const double T = 1.1 * cp.T, V = 1.2 * cp.V;
        const CriticalityFunctions f = EvaluateCriticality(*state, T, V, xs);
        const FiniteDifferences fd = Differentiate(*state, T, V, x, pos, {f.dn, f.dn + kMaxComp});
        EXPECT_NEAR(f.determinant, fd.scaledDeterminant, 1e-5 * std::fabs(fd.scaledDeterminant) + 1e-7);
        EXPECT_NEAR(f.cubicForm, fd.cubicForm, 1e-4 * std::fabs(fd.cubicForm) + 1e-5);
        EXPECT_GT(std::fabs(fd.scaledDeterminant), 1e-2);
    }
    {
        SCOPED_TRACE("at the critical point");
        const CriticalityFunctions f = EvaluateCriticality(*state, cp.T, cp.V, xs);
        const FiniteDifferences fd = Differentiate(*state, cp.T, cp.V, x, pos, {f.dn, f.dn + kMaxComp});
        EXPECT_LT(std::fabs(fd.scaledDeterminant), 1e-6);
        EXPECT_LT(std::fabs(fd.cubicForm), 1e-4);
        // The returned pressure is the equation's pressure there.
        SrkParameters(*state, cp.T, xs);
        EXPECT_NEAR(cp.P, SrkPressure(*state, cp.T, cp.V), 1e-9 * cp.P);
    }
}

// The search gives up within its bounds and says so: a feed whose attraction terms are not
// numbers never converges; the status is a failure and never the meta-stable 1 that the
// Workbench takes for success. A processor-time limit of 0 stops it at once.
TEST(CriticalPoint, BoundedSearchReportsFailure) {
    CallSpec setup;
    setup.feed = {{1, 0.5}, {5, 0.5}};
    setup.kinds = {PhaseKind::Vapor, PhaseKind::Lhc};
    setup.bips = {{1, 5, std::numeric_limits<double>::quiet_NaN()}};
    const CallResult never = RunCode(setup, kCriticalPoint, 0.0, 0.0);
    EXPECT_EQ(never.status, static_cast<int>(Status::IterationLimit));

    setup.bips.clear();
    auto settings = DefaultSettings();
    settings[5] = 0.0;
    const CallResult timedOut = RunCode(setup, kCriticalPoint, 0.0, 0.0, settings);
    EXPECT_EQ(timedOut.status, static_cast<int>(Status::TimeOut));
}

}  // namespace
