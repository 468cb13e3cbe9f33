// The last check of a result before the entry reports it as a success.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "result_check.h"

namespace tavrel::engine {
namespace {

// Ethane, i-butane and water over a vapour (slot 1) and an sII hydrate (slot 2), balanced.
class ResultCheck : public ::testing::Test {
protected:
    void SetUp() override {
        EngineState& s = *state;
        s.T = 280.0;
        s.P = 60.0;
        s.comp.nComp = 3;
        s.comp.nCompW = 3;
        s.comp.nCompA = 3;
        s.comp.id[0] = 2;
        s.comp.id[1] = 5;
        s.comp.id[2] = 55;
        s.comp.z[0] = 0.5;
        s.comp.z[1] = 0.002;
        s.comp.z[2] = 0.498;
        s.phases.nPhase = 2;
        for (int& slot : s.phases.kindSlot) slot = kNoSlot;
        s.phases.kindSlot[static_cast<int>(PhaseKind::Vapor) - 1] = 0;
        s.phases.kindSlot[static_cast<int>(PhaseKind::SII) - 1] = 1;
        s.settings.compositionTolerance = 1e-6;
        // Vapour 0.6 with ethane 0.8, i-butane 0.002/0.6; hydrate 0.4 with the rest.
        block.frac = {0.6, 0.4};
        set(0, 0, 0.8);
        set(1, 0, 0.002 / 0.6);
        set(2, 0, 1.0 - 0.8 - 0.002 / 0.6);
        set(0, 1, (0.5 - 0.48) / 0.4);
        set(1, 1, 0.0);
        set(2, 1, 1.0 - (0.5 - 0.48) / 0.4);
    }
    void set(int i, int j, double x) { block.comp[static_cast<std::size_t>(j * kMaxComp + i)] = x; }

    std::unique_ptr<EngineState> state = std::make_unique<EngineState>();
    ResultBlock block;
};

// Faults caught: a flash that lost a trace component (or a large share of one) reported as a
// success; a sound result refused.
TEST_F(ResultCheck, FindsAFeedThePhasesDoNotHold) {
    EXPECT_EQ(CheckResult(*state, 1, block), ResultDefect::None);

    set(1, 0, 1e-15);   // the i-butane gone from every phase
    set(0, 0, 0.8 + 0.002 / 0.6);
    EXPECT_EQ(CheckResult(*state, 1, block), ResultDefect::FeedNotHeld);

    SetUp();
    block.frac = {0.59, 0.41};   // amounts that do not add up to the feed
    EXPECT_EQ(CheckResult(*state, 2, block), ResultDefect::FeedNotHeld);
}

// Fault caught: an expansion (which works on the water-free feed) judged against the whole
// feed, so every expansion of a wet gas failed.
TEST_F(ResultCheck, BalancesExpansionsOnTheWaterFreeFeed) {
    block.frac = {1.0, 0.0};
    set(0, 0, 0.5 / 0.502);
    set(1, 0, 0.002 / 0.502);
    set(2, 0, 0.0);
    EXPECT_EQ(CheckResult(*state, 4, block), ResultDefect::None);
    EXPECT_EQ(CheckResult(*state, 1, block), ResultDefect::FeedNotHeld);
}

// Fault caught: an sII hydrate at 576 K reported as a stable result.
TEST_F(ResultCheck, FindsHydrateFarAboveAnyMeltingPoint) {
    state->T = 576.3;
    EXPECT_EQ(CheckResult(*state, 1, block), ResultDefect::SolidWaterTooWarm);
    block.frac = {1.0, 0.0};   // the same temperature without the hydrate
    set(0, 0, 0.5);
    set(1, 0, 0.002);
    set(2, 0, 0.498);
    EXPECT_EQ(CheckResult(*state, 1, block), ResultDefect::None);
}

// Fault caught: methane at 60 wt% MEG, 295 K came back "stable" at 2462 bar with an "ice" of
// pure methane and an sII hydrate of all zeros.
TEST_F(ResultCheck, FindsAnImpureSolidAndAPhaseWithoutComposition) {
    auto& kindSlot = state->phases.kindSlot;
    kindSlot[static_cast<int>(PhaseKind::SII) - 1] = kNoSlot;
    kindSlot[static_cast<int>(PhaseKind::Ice) - 1] = 1;   // the slot that holds ethane
    EXPECT_EQ(CheckResult(*state, 1, block), ResultDefect::SolidNotPure);

    SetUp();
    block.frac = {1.0, 0.0};   // everything in the vapour, the hydrate slot empty
    set(0, 0, 0.5);
    set(1, 0, 0.002);
    set(2, 0, 0.498);
    for (int i = 0; i < 3; ++i) set(i, 1, 0.0);
    state->phases.specPhase = 1;
    EXPECT_EQ(CheckResult(*state, 1, block), ResultDefect::None) << "an absent slot of a flash";
    EXPECT_EQ(CheckResult(*state, 2, block), ResultDefect::NoComposition) << "the incipient hydrate";
}

// Fault caught: NaN in a value the Workbench shows, reported with status 0.
TEST_F(ResultCheck, EveryReturnedValueMustBeANumber) {
    EXPECT_TRUE(ResultFinite(*state, block));
    for (auto* values : {&block.V, &block.H, &block.S}) {
        (*values)[1] = std::nan("");
        EXPECT_FALSE(ResultFinite(*state, block));
        (*values)[1] = 0.0;
    }
    block.occ[40] = INFINITY;
    EXPECT_FALSE(ResultFinite(*state, block));
    block.occ[40] = 0.0;
    state->P = std::nan("");
    EXPECT_FALSE(ResultFinite(*state, block));
}

}  // namespace
}  // namespace tavrel::engine
