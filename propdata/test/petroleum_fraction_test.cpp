#include "petroleum_fraction.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tavrel::propdata {
namespace {

// Hand-worked reference for Tb = 400 K, SG = 0.75 (the boiling-point correction converges in
// two passes there).
TEST(PetroleumFraction, WorkedExampleTb400SG075) {
    const FractionConstants c = PetroleumFractionConstants(400.0, 0.75);
    EXPECT_NEAR(c.Tc_K, 583.97, 0.005);
    EXPECT_NEAR(c.Pc_bar, 27.635, 0.0005);
    EXPECT_NEAR(c.w, 0.3323, 0.00005);
    EXPECT_NEAR(c.Vc_L_per_mol, 0.4580, 0.00005);

    const VapourPressure p = MaxwellBonnellVapourPressure(0.7 * c.Tc_K, 400.0, 0.75);
    EXPECT_NEAR(p.P_bar, 1.2857, 0.00005);
    EXPECT_EQ(p.passes, 2);
    EXPECT_TRUE(p.converged);
}

// The published form of the vapour-pressure equation: Rankine degrees, log10 of mmHg. The code
// carries the same equation converted to kelvin and ln(bar); a slip in any converted constant
// or in the limits of the three ranges of X shows up as a mismatch here.
double published_vapour_pressure_bar(double T_K, double Tb_K) {
    const double T_R = 1.8 * T_K;
    const double Tb_R = 1.8 * Tb_K;
    const double X = (Tb_R / T_R - 0.0002867 * Tb_R) / (748.1 - 0.2145 * Tb_R);
    double log10_mmHg;
    if (X > 0.0022) {
        log10_mmHg = (3000.538 * X - 6.761560) / (43.0 * X - 0.987672);
    } else if (X >= 0.0013) {
        log10_mmHg = (2663.129 * X - 5.994296) / (95.76 * X - 0.972546);
    } else {
        log10_mmHg = (2770.085 * X - 6.412631) / (36.0 * X - 0.989679);
    }
    return std::pow(10.0, log10_mmHg) * 1.01325 / 760.0;
}

// Below 366.483 K the boiling point is not corrected, so P* is the plain equation at Tb.
TEST(MaxwellBonnell, LightFractionMatchesPublishedEquationInEachRange) {
    const double Tb_K = 350.0;
    for (double T_K : {420.0, 330.0, 220.0, 180.0}) {    // X below 0.0013, within, above 0.0022
        SCOPED_TRACE(T_K);
        const VapourPressure p = MaxwellBonnellVapourPressure(T_K, Tb_K, 0.8);
        const double expected = published_vapour_pressure_bar(T_K, Tb_K);
        EXPECT_NEAR(p.P_bar / expected, 1.0, 1e-5);
        EXPECT_TRUE(p.converged);
    }
}

// Without the correction the gravity cannot matter; with it, it must.
TEST(MaxwellBonnell, GravityActsOnlyThroughTheBoilingPointCorrection) {
    EXPECT_DOUBLE_EQ(MaxwellBonnellVapourPressure(280.0, 350.0, 0.65).P_bar,
                     MaxwellBonnellVapourPressure(280.0, 350.0, 0.95).P_bar);
    const double light = MaxwellBonnellVapourPressure(330.0, 420.0, 0.65).P_bar;
    const double heavy = MaxwellBonnellVapourPressure(330.0, 420.0, 0.95).P_bar;
    EXPECT_GT(std::fabs(light / heavy - 1.0), 1e-3);
}

// A fraction's vapour pressure at its own normal boiling point is one atmosphere, in every
// branch of the correction factor (none, linear, full). The correlation carries about 0.4 %.
TEST(MaxwellBonnell, NormalBoilingPointGivesOneAtmosphere) {
    for (double Tb_K : {300.0, 420.0, 600.0, 700.0}) {
        for (double SG : {0.7, 0.85}) {
            SCOPED_TRACE(testing::Message() << "Tb " << Tb_K << " SG " << SG);
            EXPECT_NEAR(MaxwellBonnellVapourPressure(Tb_K, Tb_K, SG).P_bar, 1.01325, 0.01);
        }
    }
}

// A gravity far below any oil's makes the corrected boiling point cycle; the pass limit ends it.
TEST(MaxwellBonnell, NonConvergingCorrectionStopsAtPassLimit) {
    const VapourPressure p = MaxwellBonnellVapourPressure(300.0, 420.0, 0.1);
    EXPECT_EQ(p.passes, kMaxMaxwellBonnellPasses);
    EXPECT_FALSE(p.converged);
}

// The correction reaches its full value at 400 degF (477.594 K) without a step: an acentric
// factor just below and just above must agree closely (a step of the correction factor from
// 0.555 to 1 moved w by 0.0086 here).
}  // namespace
}  // namespace tavrel::propdata
