// Ice and the solid salts: the salt scale, exclusion of non-members, the melting point of ice
// against the aqueous model, and a member that its own slot does not hold.

#include <gtest/gtest.h>

#include <cmath>

#include "condensed_test_state.h"
#include "pure_solid_model.h"

namespace tavrel::engine {
namespace {

using testing::MakeState;
using testing::Position;
using testing::PureWaterFugacity;
using testing::Slot;

// Components are listed as ids 1, 55, 59, 60, 61, so x index 1 is id 55 and index 2 is id 59.
// Position and Slot turn an id or a kind into its index in this state.
std::unique_ptr<EngineState> AllSolidsState() {
    return MakeState({1, 55, 59, 60, 61}, {PhaseKind::Aqueous, PhaseKind::Vapor, PhaseKind::Ice,
                                           PhaseKind::NaClSolid, PhaseKind::KClSolid,
                                           PhaseKind::CaCl2Solid});
}

// 298.15 K and 1 bar with x holding only id 59 (index 2) is the reference state the expected
// logarithm is built on.
TEST(SolidFugacity, SodiumChlorideAtTheReferenceStateSitsOnTheSaltScale) {
    auto state = AllSolidsState();
    const double x[kMaxComp] = {0.0, 0.0, 1.0, 0.0, 0.0};
    double phi[kMaxComp], f[kMaxComp];
    ASSERT_EQ(SolidFugacity(*state, 298.15, 1.0, x, Slot(*state, PhaseKind::NaClSolid), phi, f),
              ModelStatus::Ok);
    // -384138 J/mol / (8.3145 x 298.15 J/mol) + 150: heat-capacity and volume terms vanish.
    EXPECT_NEAR(std::log(f[2]), -4.9588268, 1e-7);
    // With x = 1 at 1 bar, f = x·phi·P reduces to phi, so the two must agree exactly.
    EXPECT_DOUBLE_EQ(phi[2], f[2] / 1.0);
}

TEST(SolidFugacity, OnlyTheMemberCanBeInTheSolid) {
    auto state = AllSolidsState();
    const struct {
        PhaseKind kind;
        int member;
    } solids[] = {{PhaseKind::Ice, 55}, {PhaseKind::NaClSolid, 59}, {PhaseKind::KClSolid, 60},
                  {PhaseKind::CaCl2Solid, 61}};
    // Each solid kind is paired with the one component id it may hold.
    for (const auto& solid : solids) {
        SCOPED_TRACE(solid.member);
        const int k = Position(*state, solid.member);
        // The solver may evaluate the slot at any composition, even one without the member.
        for (double xMember : {1.0, 0.5, 0.0}) {
            // The member's fraction is set after this, so with xMember = 0 the slot is evaluated
            // at a composition that lacks the member entirely.
            double x[kMaxComp] = {0.2, 0.2, 0.2, 0.2, 0.2};
            x[k] = xMember;
            double phi[kMaxComp], f[kMaxComp];
            ASSERT_EQ(SolidFugacity(*state, 270.0, 20.0, x, Slot(*state, solid.kind), phi, f),
                      ModelStatus::Ok);
            // Each non-member gets the kNotInPhase marker as phi and f = x·kNotInPhase·P, which
            // keeps it out of the solid in the solver.
            for (int i = 0; i < state->comp.nComp; ++i) {
                if (i == k) continue;
                EXPECT_EQ(phi[i], kNotInPhase);
                EXPECT_EQ(f[i], x[i] * kNotInPhase * 20.0);
            }
            // The member's own coefficient must be a real value strictly between 0 and the marker,
            // whatever its fraction.
            EXPECT_TRUE(std::isfinite(phi[k]));
            EXPECT_GT(phi[k], 0.0);
            EXPECT_LT(phi[k], kNotInPhase);
            // The f = x·phi·P check is made only while the member's fraction is positive.
            if (xMember > 0.0) {
                EXPECT_DOUBLE_EQ(f[k], x[k] * phi[k] * 20.0);
            }
        }
    }
}

TEST(SolidFugacity, SolidWithoutItsMemberInTheListHoldsNothing) {
    // KClSolid is listed, but its member id 60 is not among the components, so neither component
    // may enter it.
    auto state = MakeState({1, 55}, {PhaseKind::Aqueous, PhaseKind::Vapor, PhaseKind::KClSolid});
    const double x[kMaxComp] = {0.5, 0.5};
    double phi[kMaxComp], f[kMaxComp];
    EXPECT_EQ(SolidFugacity(*state, 280.0, 10.0, x, Slot(*state, PhaseKind::KClSolid), phi, f),
              ModelStatus::Ok);
    EXPECT_EQ(phi[0], kNotInPhase);
    EXPECT_EQ(phi[1], kNotInPhase);
    // Vapor is not a solid kind, so its slot is refused with NoKind.
    EXPECT_EQ(SolidFugacity(*state, 280.0, 10.0, x, Slot(*state, PhaseKind::Vapor), phi, f),
              ModelStatus::NoKind);
}

TEST(SolidFugacity, IceMeltsAtTheNormalMeltingPointOfTheAqueousModel) {
    auto state = AllSolidsState();
    const double xIce[kMaxComp] = {0.0, 1.0, 0.0, 0.0, 0.0};
    // ln of ice fugacity over pure liquid water fugacity at 1 bar; a negative value means ice has
    // the lower fugacity and is the stable phase.
    auto iceOverLiquid = [&](double T) {
        double phi[kMaxComp], f[kMaxComp];
        SolidFugacity(*state, T, 1.0, xIce, Slot(*state, PhaseKind::Ice), phi, f);
        return std::log(f[1] / PureWaterFugacity(*state, T, 1.0));
    };
    // The sign changes between 263.15 K and 283.15 K, so the bisection below has a bracket.
    EXPECT_LT(iceOverLiquid(263.15), 0.0);
    EXPECT_GT(iceOverLiquid(283.15), 0.0);
    double lo = 263.15, hi = 283.15;
    // 50 halvings shrink the 20 K bracket to about 2e-14 K; lo keeps the warmest temperature found
    // where ice is still stable.
    for (int i = 0; i < 50; ++i) {
        const double mid = 0.5 * (lo + hi);
        (iceOverLiquid(mid) < 0.0 ? lo : hi) = mid;
    }
    EXPECT_NEAR(lo, 273.15, 0.5);
}

}  // namespace
}  // namespace tavrel::engine
