// Vapour and liquid hydrocarbon that converge to one phase: merged into the vapour, and after
// repeated merging the liquid slot leaves the list for the rest of the run and comes back
// empty with the vapour's composition.

#include <gtest/gtest.h>

#include "fluid_merge.h"
#include "fluid_test_state.h"
#include "phase_slots.h"

namespace {

using namespace tavrel::engine;
using tavrel::engine::testing::MakeFluidState;
using tavrel::engine::testing::StateSpec;

// Builds a methane (1) and water (55) state with aqueous, vapour and liquid-hydrocarbon slots.
// Vapour and liquid get the same composition (0.996/0.004), so they count as one fluid. The phase
// fractions sum to 0.5 + 0.3 + 0.2 = 1.
std::unique_ptr<EngineState> MergeableState() {
    StateSpec setup;
    setup.ids = {1, 55};
    setup.kinds = {PhaseKind::Aqueous, PhaseKind::Vapor, PhaseKind::Lhc};
    setup.z = {0.5, 0.5};
    setup.T = 300.0;
    setup.P = 10.0;
    auto s = MakeFluidState(setup);
    const int A = SlotOfKind(s->phases, PhaseKind::Aqueous);
    const int V = SlotOfKind(s->phases, PhaseKind::Vapor);
    const int L = SlotOfKind(s->phases, PhaseKind::Lhc);
    s->sol.alpha[A] = 0.5;
    s->sol.alpha[V] = 0.3;
    s->sol.alpha[L] = 0.2;
    s->sol.x[A][0] = 0.0002;
    s->sol.x[A][1] = 0.9998;
    for (int j : {V, L}) {
        s->sol.x[j][0] = 0.996;
        s->sol.x[j][1] = 0.004;
    }
    // With no removed slot and a merge count of zero, each test counts its merges from the start.
    s->sol.referenceSlot = A;
    s->core.removedSlot = kNoSlot;
    s->core.mergeCount = 0;
    return s;
}

TEST(FluidMerge, SameFluidTwiceIsMergedIntoTheVapour) {
    auto s = MergeableState();
    const int V = SlotOfKind(s->phases, PhaseKind::Vapor);
    const int L = SlotOfKind(s->phases, PhaseKind::Lhc);
    ASSERT_TRUE(MergeFluidPhases(*s, 1));
    // The liquid's fraction moves into the vapour: 0.3 + 0.2 = 0.5. The emptied liquid slot still
    // lists, so nPhase stays 3.
    EXPECT_DOUBLE_EQ(s->sol.alpha[V], 0.5);
    EXPECT_EQ(s->sol.alpha[L], 0.0);
    EXPECT_NEAR(s->sol.x[L][0] + s->sol.x[L][1], 1.0, 1e-12);
    EXPECT_EQ(s->phases.nPhase, 3);
}

TEST(FluidMerge, DifferentFluidsAreNotMerged) {
    auto s = MergeableState();
    const int L = SlotOfKind(s->phases, PhaseKind::Lhc);
    // 0.9/0.1 against the vapour's 0.996/0.004 is a different fluid, so the merge is refused and
    // alpha is left at 0.2.
    s->sol.x[L][0] = 0.9;
    s->sol.x[L][1] = 0.1;
    EXPECT_FALSE(MergeFluidPhases(*s, 1));
    EXPECT_DOUBLE_EQ(s->sol.alpha[L], 0.2);
}

TEST(FluidMerge, SixthMergeRemovesTheLiquidUntilTheRunEnds) {
    auto s = MergeableState();
    // L is taken before any removal, so the restored slot can be checked against the index it had.
    const int L = SlotOfKind(s->phases, PhaseKind::Lhc);
    for (int k = 0; k < 6; ++k) {
        // V is looked up again on each pass in case the vapour's slot index changes.
        const int V = SlotOfKind(s->phases, PhaseKind::Vapor);
        for (int i = 0; i < 2; ++i) s->sol.x[L][i] = s->sol.x[V][i];   // converged to one phase again
        ASSERT_TRUE(MergeFluidPhases(*s, 1)) << "merge " << k + 1;
    }
    EXPECT_EQ(s->phases.nPhase, 2);
    EXPECT_EQ(SlotOfKind(s->phases, PhaseKind::Lhc), kNoSlot);
    EXPECT_FALSE(MergeFluidPhases(*s, 1)) << "no merging once the liquid is out";

    // The liquid returns at its old index with zero fraction and theta, the liquid class and the
    // vapour's composition.
    PutBackRemovedSlot(*s);
    ASSERT_EQ(s->phases.nPhase, 3);
    const int V = SlotOfKind(s->phases, PhaseKind::Vapor);
    ASSERT_EQ(SlotOfKind(s->phases, PhaseKind::Lhc), L);
    EXPECT_EQ(s->sol.alpha[L], 0.0);
    EXPECT_EQ(s->sol.theta[L], 0.0);
    EXPECT_EQ(s->phases.phaseType[L], PhaseClass::Liquid);
    for (int i = 0; i < 2; ++i) EXPECT_EQ(s->sol.x[L][i], s->sol.x[V][i]);
}

}  // namespace
