// Family split of petroleum fractions: reference values, the range boundaries of the
// correlations, clipping of negative fractions and the even-split fallback.

#include <gtest/gtest.h>

#include <cmath>

#include "petroleum_fraction.h"

namespace tavrel::engine {
namespace {

// Fault: a wrong coefficient or range in the Huang, Abbott, viscosity-gravity or
// Riazi-Daubert correlations. Values from an independent evaluation of the published
// correlations (one case per range of molar mass).
TEST(PetroleumFraction, ReferenceSplits) {
    struct Case {
        double MW, SG, Tb;
        double I, Ri, nu, VG;
        double w[3];
    };
    const Case cases[] = {
        {150, 0.78, 450, 0.2607415059, 1.0591807344, 0.5193299492, 0.9149863178,
         {0.6625218962, 0.0145053201, 0.3229727837}},
        {250, 0.85, 560, 0.2803108008, 1.0566235936, 1.4291936073, 0.7884574305,
         {0.8272182883, 0.1339222999, 0.0388594117}},
        {350, 0.9, 650, 0.2896057913, 1.0535203392, 3.7985308371, 0.8590301545,
         {0.5719174179, 0.2838542798, 0.1442283023}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.MW);
        const PetroleumFractionCorrelations r = PetroleumFamilySplit(c.MW, c.SG, c.Tb);
        EXPECT_NEAR(r.huang, c.I, 1e-9);
        EXPECT_NEAR(r.refractivityIntercept, c.Ri, 1e-9);
        EXPECT_NEAR(r.viscosity210F_cSt, c.nu, 1e-9);
        EXPECT_NEAR(r.viscosityGravity, c.VG, 1e-9);
        for (int f = 0; f < kFamilies; ++f) EXPECT_NEAR(r.split.w[f], c.w[f], 1e-9);
    }
}

// Fault: "<" where the ranges say "<=". MW 200 belongs to the light range of the
// viscosity-gravity function and raw fractions, MW 300 to the light Huang constants: the
// value at the boundary continues the light side and jumps just above it.
TEST(PetroleumFraction, RangeBoundariesBelongToTheLowerRange) {
    const double eps = 1e-9;
    auto at = [](double MW) { return PetroleumFamilySplit(MW, 0.85, 560.0); };
    EXPECT_NEAR(at(200.0).viscosityGravity, at(200.0 - eps).viscosityGravity, 1e-9);
    EXPECT_GT(std::fabs(at(200.0 + eps).viscosityGravity - at(200.0).viscosityGravity), 1e-3);
    EXPECT_NEAR(at(200.0).raw[kParaffins], at(200.0 - eps).raw[kParaffins], 1e-8);
    EXPECT_NEAR(at(300.0).huang, at(300.0 - eps).huang, 1e-12);
    EXPECT_GT(std::fabs(at(300.0 + eps).huang - at(300.0).huang), 1e-3);
}

// Fault: a negative raw fraction kept, or the others not rescaled to sum 1.
TEST(PetroleumFraction, NegativeRawFractionIsClipped) {
    const PetroleumFractionCorrelations r = PetroleumFamilySplit(120.0, 0.75, 400.0);
    ASSERT_LT(r.raw[kNaphthenes], 0.0);
    EXPECT_EQ(r.split.w[kNaphthenes], 0.0);
    EXPECT_NEAR(r.split.w[kParaffins], 0.7146282062, 1e-9);
    EXPECT_NEAR(r.split.w[kParaffins] + r.split.w[kAromatics], 1.0, 1e-15);
    EXPECT_FALSE(r.evenSplitFallback);
}

// Fault: 0/0 when no raw fraction is positive (inputs outside every correlation's range).
TEST(PetroleumFraction, NoUsableRawFractionGivesAnEvenSplit) {
    for (double SG : {0.0, -1.0}) {
        SCOPED_TRACE(SG);
        const PetroleumFractionCorrelations r = PetroleumFamilySplit(150.0, SG, 450.0);
        EXPECT_TRUE(r.evenSplitFallback);
        for (int f = 0; f < kFamilies; ++f) EXPECT_EQ(r.split.w[f], 1.0 / 3.0);
    }
}

}  // namespace
}  // namespace tavrel::engine
