#include <gtest/gtest.h>

#include <cmath>

#include "virial_pressure.h"

namespace tavrel::plugtool {
namespace {

TEST(VirialPressure, CoefficientsOfThePipelineGas) {
    const PressureVirial g = GasPressureVirial();
    // B/RT and (C - B^2)/(RT)^2 worked by hand from B = -53.4 cm3/mol, C = 2620 cm6/mol2,
    // RT = 23042.25 cm3 bar/mol.
    EXPECT_NEAR(g.Bp_per_bar, -2.317482e-3, 1e-9);
    EXPECT_NEAR(g.Cp_per_bar2, -4.361278e-7, 1e-12);
}

TEST(VirialPressure, ConservesTheAmountOfGas) {
    // References: P V / Z(P) = P0 V0 / Z(P0) solved by bisection, outside this code, with the
    // single-precision B' and C' (P in bar from psia x 0.06894757, back with x 14.50377).
    struct Case {
        float P_old, V_old, V_new;
        double P_new;
    };
    const Case cases[] = {
        {1000.0f, 2.0f, 1.0f, 1716.9867747},   // halved: Z falls from 0.84 to 0.72
        {14.7f, 1.0f, 0.5f, 29.3310580},
        {550.0f, 56.0f, 60.0f, 516.3986989},   // expansion
        {3000.0f, 1.0f, 0.2f, 4915.4186581},
    };
    const PressureVirial g = GasPressureVirial();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.P_old);
        EXPECT_NEAR(VirialPressure(g.Bp_per_bar, g.Cp_per_bar2, c.V_old, c.V_new, c.P_old),
                    c.P_new, 2e-6 * c.P_new);
    }
}

TEST(VirialPressure, IdealGasLimits) {
    const PressureVirial g = GasPressureVirial();
    // Up to 0.03 psia the virial terms stay below 5e-6: Boyle's law within 1e-5.
    EXPECT_NEAR(VirialPressure(g.Bp_per_bar, g.Cp_per_bar2, 3.0f, 1.0f, 0.01f), 0.03, 0.03 * 1e-5);
    // With no virial terms at all the law holds up to the two conversion factors.
    const double factor = kPsiToBar * kBarToPsi;
    EXPECT_NEAR(VirialPressure(0.0f, 0.0f, 3.0f, 1.0f, 500.0f), 1500.0 * factor, 1e-4);
    // The same volume gives the same pressure, up to the same factors.
    EXPECT_NEAR(VirialPressure(g.Bp_per_bar, g.Cp_per_bar2, 7.0f, 7.0f, 2000.0f), 2000.0 * factor, 1e-3);
}

TEST(VirialPressure, GuardedZerosStayFinite) {
    const PressureVirial g = GasPressureVirial();
    // A column squeezed to nothing reaches the pressure where Z = 0 (401.2 bar) and no more.
    EXPECT_NEAR(VirialPressure(g.Bp_per_bar, g.Cp_per_bar2, 1.0f, 0.0f, 50.0f), 5819.06, 0.05);
    EXPECT_TRUE(std::isfinite(VirialPressure(g.Bp_per_bar, g.Cp_per_bar2, 0.0f, 1.0f, 50.0f)));
    EXPECT_TRUE(std::isfinite(VirialPressure(g.Bp_per_bar, g.Cp_per_bar2, 1.0f, 2.0f, 0.0f)));
}

}  // namespace
}  // namespace tavrel::plugtool
