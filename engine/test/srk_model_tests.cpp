// SRK equation of state: reference values, root choice, thermodynamic consistency of the
// fugacity coefficients and residual properties, and the temperature cache.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "cubic_root.h"
#include "fluid_test_state.h"
#include "phase_fugacity.h"
#include "srk_parameters.h"

namespace tavrel::engine {
namespace {

using testing::MakeFluidState;
using testing::StateSpec;

constexpr double kR = 8.3145;

struct Composition {
    double x[kMaxComp] = {};
};

Composition Pure() {
    Composition c;
    c.x[0] = 1.0;
    return c;
}

int Slot(const EngineState& s, PhaseKind kind) {
    return s.phases.kindSlot[static_cast<int>(kind) - 1];
}

// Z of the slot at (T, P), and ln phi of every component.
double Evaluate(EngineState& s, double T, double P, const Composition& c, PhaseKind kind,
                double (&lnPhi)[kMaxComp]) {
    double phi[kMaxComp] = {}, f[kMaxComp] = {};
    EXPECT_EQ(SrkFugacity(s, T, P, c.x, Slot(s, kind), phi, f), ModelStatus::Ok);
    for (int k = 0; k < s.comp.nComp; ++k) lnPhi[k] = std::log(phi[k]);
    return s.params.srkLast.Z;
}

// Fault: a wrong gas constant, Omega or root gives an ideal gas that is not ideal.
TEST(SrkModel, MethaneAt300KAnd1BarIsNearlyIdeal) {
    auto s = MakeFluidState({.ids = {1}, .kinds = {PhaseKind::Vapor}});
    double lnPhi[kMaxComp];
    const double Z = Evaluate(*s, 300.0, 1.0, Pure(), PhaseKind::Vapor, lnPhi);
    EXPECT_NEAR(Z, 1.0, 0.003);
    EXPECT_NEAR(s->params.srkLast.v, 24.94, 0.08);   // R'T/P = 24.94 L/mol
    EXPECT_NEAR(lnPhi[0], 0.0, 0.003);
}

// Fault: a temperature function that is not 1 at the critical temperature, or that mixes up
// m and n; Soave's form must come back when n is 0.
TEST(SrkModel, TemperatureFunction) {
    struct Case {
        int id;
        double TOverTc;
        double alpha;
    };
    const Case cases[] = {
        {1, 1.0, 1.0},     // methane, n from the table
        {55, 1.0, 1.0},    // water, fixed m and n
        {56, 1.0, 1.0},    // methanol, fixed m and n
        {58, 1.0, 1.0},    // MEG, m from w and n = -2
        // Xenon: n = 0 and w = 0, so m = 0.48508: (1 + 0.48508 (1 - sqrt 2))^2.
        {54, 2.0, 0.6385181150628815},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        auto s = MakeFluidState({.ids = {c.id}, .kinds = {PhaseKind::Vapor}});
        SrkParameters(*s, c.TOverTc * s->comp.Tc[0], Pure().x);
        EXPECT_NEAR(s->params.cache.srk.alpha[0], c.alpha, 1e-14);
    }
}

// Fault: wrong root picked, or the sign guard applied to the wrong root.
TEST(CubicRoot, RootChoice) {
    struct Case {
        const char* what;
        double c[3];
        double vapour, liquid;
    };
    const Case cases[] = {
        // (Z - 0.1)(Z - 0.3)(Z - 0.9)
        {"three positive roots", {-1.3, 0.39, -0.027}, 0.9, 0.1},
        // (Z + 0.2)(Z - 0.3)(Z - 0.9): the liquid call skips the negative root
        {"one negative root", {-1.0, 0.03, 0.054}, 0.9, 0.3},
        // (Z + 0.1)(Z + 0.2)(Z + 0.3): both calls return |root 1| = |-0.1|
        {"all roots negative", {0.6, 0.11, 0.006}, 0.1, 0.1},
        // (Z - 0.5)(Z^2 + 1): one real root for both calls
        {"one real root", {-0.5, 1.0, -0.5}, 0.5, 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_NEAR(CubicRoot(c.c, 0), c.vapour, 1e-7);
        EXPECT_NEAR(CubicRoot(c.c, 1), c.liquid, 1e-7);
    }
}

// Fault: the Vapor and Lhc slots given the same root where three exist, or different roots
// where only one exists.
TEST(SrkModel, FluidSlotsTakeTheirRoots) {
    auto s = MakeFluidState({.ids = {5}, .kinds = {PhaseKind::Vapor, PhaseKind::Lhc}});
    double lnPhi[kMaxComp];
    const double Zv = Evaluate(*s, 300.0, 5.0, Pure(), PhaseKind::Vapor, lnPhi);
    const double Zl = Evaluate(*s, 300.0, 5.0, Pure(), PhaseKind::Lhc, lnPhi);
    const double A = s->params.srkLast.A, B = s->params.srkLast.B;
    for (double Z : {Zv, Zl}) EXPECT_NEAR(Z * Z * Z - Z * Z + (A - B - B * B) * Z - A * B, 0.0, 1e-12);
    EXPECT_GT(Zv, 0.8);
    EXPECT_LT(Zl, 0.05);

    auto m = MakeFluidState({.ids = {1}, .kinds = {PhaseKind::Vapor, PhaseKind::Lhc}});
    EXPECT_DOUBLE_EQ(Evaluate(*m, 300.0, 50.0, Pure(), PhaseKind::Vapor, lnPhi),
                     Evaluate(*m, 300.0, 50.0, Pure(), PhaseKind::Lhc, lnPhi));
}

// Fault: a salt entering the equation of state, or its marker leaking into the fugacity
// of a phase that holds none of it.
TEST(SrkModel, SaltsStayOutOfTheFluidPhases) {
    auto s = MakeFluidState({.ids = {1, 55, 59}, .kinds = {PhaseKind::Vapor, PhaseKind::Lhc}});
    for (double xSalt : {0.0, 0.01}) {
        SCOPED_TRACE(xSalt);
        Composition c;
        c.x[0] = 0.9 - xSalt;
        c.x[1] = 0.1;
        c.x[2] = xSalt;
        for (PhaseKind kind : {PhaseKind::Vapor, PhaseKind::Lhc}) {
            double phi[kMaxComp] = {}, f[kMaxComp] = {};
            ASSERT_EQ(SrkFugacity(*s, 280.0, 20.0, c.x, Slot(*s, kind), phi, f), ModelStatus::Ok);
            EXPECT_EQ(phi[2], 1e100);
            EXPECT_EQ(f[2], 1e100 * xSalt * 20.0);
            // The salt's fraction does not enter b: only the EoS components count.
            EXPECT_DOUBLE_EQ(s->params.srkLast.b,
                             c.x[0] * s->params.srk.b[0] + c.x[1] * s->params.srk.b[1]);
        }
    }
}

// Fault: any error in a, b, m, n or the fugacity expression moves the vapour pressure.
// Equal fugacities of the vapour and liquid roots of the pure component, found by bisection.
// Reference vapour pressures at 300 K: NIST Chemistry WebBook (saturation properties).
TEST(SrkModel, VapourPressureOfPureHydrocarbons) {
    struct Case {
        int id;
        double T, Psat, low, high;
    };
    const Case cases[] = {
        {5, 300.0, 9.9742, 8.0, 12.0},   // propane
        {6, 300.0, 2.5769, 2.0, 3.2},    // n-butane
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        auto s = MakeFluidState({.ids = {c.id}, .kinds = {PhaseKind::Vapor, PhaseKind::Lhc}});
        auto gap = [&](double P) {
            double lv[kMaxComp], ll[kMaxComp];
            const double Zv = Evaluate(*s, c.T, P, Pure(), PhaseKind::Vapor, lv);
            const double Zl = Evaluate(*s, c.T, P, Pure(), PhaseKind::Lhc, ll);
            EXPECT_GT(Zv - Zl, 0.1);   // stay inside the three-root region
            return lv[0] - ll[0];
        };
        double lo = c.low, hi = c.high;
        ASSERT_LT(gap(lo) * gap(hi), 0.0);
        for (int it = 0; it < 60; ++it) {
            const double mid = 0.5 * (lo + hi);
            (gap(mid) * gap(lo) > 0.0 ? lo : hi) = mid;
        }
        EXPECT_NEAR(0.5 * (lo + hi), c.Psat, 0.03 * c.Psat);
    }
}

// Residual Gibbs energy over RT of the last evaluation, from its Z, A and B.
double ResidualGibbsRT(const EngineState& s) {
    const SrkEvaluation& e = s.params.srkLast;
    return e.Z - 1.0 - std::log(e.Z - e.B) - (e.A / e.B) * std::log(1.0 + e.B / e.Z);
}

struct MixtureCase {
    const char* what;
    PhaseKind kind;
    double T, P;
};
const MixtureCase kMixtureCases[] = {
    {"gas", PhaseKind::Vapor, 280.0, 60.0},
    {"dense gas", PhaseKind::Vapor, 240.0, 120.0},
    {"liquid", PhaseKind::Lhc, 200.0, 30.0},
};

// Methane, ethane, propane, CO2 and water with interaction parameters; a salt at the end of
// the list must not disturb the fluid.
std::unique_ptr<EngineState> Mixture(Composition& c) {
    auto s = MakeFluidState({.ids = {1, 3, 5, 53, 55, 59}, .kinds = {PhaseKind::Vapor, PhaseKind::Lhc}});
    const double kij[5][5] = {{0, 0.0, 0.02, 0.09, 0.5},
                              {0.0, 0, 0.0, 0.13, 0.5},
                              {0.02, 0.0, 0, 0.12, 0.5},
                              {0.09, 0.13, 0.12, 0, 0.2},
                              {0.5, 0.5, 0.5, 0.2, 0}};
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 5; ++j) s->bip[i][j] = kij[i][j];
    const double x[6] = {0.55, 0.15, 0.15, 0.1, 0.05, 0.0};
    for (int i = 0; i < 6; ++i) c.x[i] = x[i];
    return s;
}

// Fault: a wrong S_k, a transposed k_ij or a wrong b_k term in ln phi. ln phi_k must be the
// mole-number derivative of n g_res/RT at fixed T and P.
TEST(SrkModel, FugacityCoefficientsAreDerivativesOfTheResidualGibbsEnergy) {
    for (const MixtureCase& m : kMixtureCases) {
        SCOPED_TRACE(m.what);
        Composition x;
        auto s = Mixture(x);
        double lnPhi[kMaxComp];
        Evaluate(*s, m.T, m.P, x, m.kind, lnPhi);
        double sum = 0.0;
        for (int k = 0; k < 5; ++k) sum += x.x[k] * lnPhi[k];
        EXPECT_NEAR(sum, ResidualGibbsRT(*s), 1e-12);

        for (int k = 0; k < 5; ++k) {
            auto nG = [&](double dn) {
                Composition y;
                double n = 1.0 + dn;
                for (int i = 0; i < 5; ++i) y.x[i] = (x.x[i] + (i == k ? dn : 0.0)) / n;
                double unused[kMaxComp];
                Evaluate(*s, m.T, m.P, y, m.kind, unused);
                return n * ResidualGibbsRT(*s);
            };
            const double h = 1e-6;
            EXPECT_NEAR(lnPhi[k], (nG(h) - nG(-h)) / (2.0 * h), 1e-7) << "component " << k;
        }
    }
}

// Fault: a wrong da/dT, or a sign error in the residual enthalpy or entropy. Checks
// da/dT against differences of a(T), H_res = -R T^2 d(g_res/RT)/dT, g = h - T s, and that
// SrkPressure returns the pressure of the evaluated volume.
TEST(SrkModel, ResidualPropertiesAreConsistent) {
    for (const MixtureCase& m : kMixtureCases) {
        SCOPED_TRACE(m.what);
        Composition x;
        auto s = Mixture(x);
        auto g = [&](double T) {
            double lnPhi[kMaxComp];
            Evaluate(*s, T, m.P, x, m.kind, lnPhi);
            return ResidualGibbsRT(*s);
        };
        const double h = 1e-3;
        const double dgdT = (g(m.T + h) - g(m.T - h)) / (2.0 * h);
        SrkParameters(*s, m.T + h, x.x);
        const double aUp = s->params.srkLast.a;
        SrkParameters(*s, m.T - h, x.x);
        const double aDown = s->params.srkLast.a;

        const double gRes = kR * m.T * g(m.T);
        SrkDaDt(*s, m.T, x.x);
        EXPECT_NEAR(s->params.srkDaDt.dadT, (aUp - aDown) / (2.0 * h),
                    1e-7 * std::fabs(s->params.srkDaDt.dadT));
        const double H = SrkResidualEnthalpy(*s);
        const double S = SrkResidualEntropy(*s);
        EXPECT_NEAR(H, -kR * m.T * m.T * dgdT, 1e-5 * std::fabs(H));
        EXPECT_NEAR(gRes, H - m.T * S, 1e-8 * std::fabs(H));
        EXPECT_NEAR(SrkPressure(*s, m.T, s->params.srkLast.v), m.P, 1e-9 * m.P);
    }
}

// Fault: reusing temperature terms cached at another temperature. A derivative pass
// evaluates at T + h, T - h and then T again; the last must equal a fresh evaluation at T.
TEST(SrkModel, ReturningToATemperatureDoesNotReuseTermsFromAnother) {
    Composition x;
    auto fresh = Mixture(x);
    double expected[kMaxComp];
    Evaluate(*fresh, 250.0, 40.0, x, PhaseKind::Vapor, expected);

    auto s = Mixture(x);
    double lnPhi[kMaxComp];
    for (double T : {250.0, 250.0 + 1e-4, 250.0 - 1e-4, 250.0}) {
        Evaluate(*s, T, 40.0, x, PhaseKind::Vapor, lnPhi);
    }
    for (int k = 0; k < 5; ++k) EXPECT_EQ(lnPhi[k], expected[k]) << "component " << k;
}

// Fault: PhaseFugacity routing a fluid slot to the wrong root, or writing into a slot that no
// listed kind occupies.
TEST(PhaseFugacity, RoutesFluidSlotsAndLeavesUnknownSlotsAlone) {
    auto s = MakeFluidState({.ids = {5}, .kinds = {PhaseKind::Vapor, PhaseKind::Lhc}});
    SlotTable x = {}, f = {}, phi = {};
    x[0][0] = x[1][0] = 1.0;
    ASSERT_EQ(PhaseFugacity(*s, 300.0, 5.0, x, 0, f, phi), ModelStatus::Ok);
    const double Zv = s->params.srkLast.Z;
    ASSERT_EQ(PhaseFugacity(*s, 300.0, 5.0, x, 1, f, phi), ModelStatus::Ok);
    EXPECT_GT(Zv, s->params.srkLast.Z);
    EXPECT_GT(phi[1][0], phi[0][0]);   // subcooled liquid below its vapour pressure

    f[2][0] = phi[2][0] = 7.0;
    EXPECT_EQ(PhaseFugacity(*s, 300.0, 5.0, x, 2, f, phi), ModelStatus::NoKind);
    EXPECT_EQ(f[2][0], 7.0);
    EXPECT_EQ(phi[2][0], 7.0);
}

}  // namespace
}  // namespace tavrel::engine
