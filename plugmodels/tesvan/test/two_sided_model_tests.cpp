#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>
#include <set>
#include <string>
#include <vector>

#include "exported_symbols.h"
#include "shared_library.h"
#include "two_sided_model.h"

namespace {

using tavrel::tesvan::AdvanceStep;
using tavrel::tesvan::TwoSidedInputs;
using tavrel::tesvan::TwoSidedState;

// Structure I plug in an 8 in pipe with the page's property set; 40 F ambient.
TwoSidedInputs Plug(double Td, double h) {
    TwoSidedInputs in;
    in.Td = Td;
    in.Ta = (40.0 - 32.0) * 5.0 / 9.0;
    in.Tf = 0.0;
    in.porosity = 0.5;
    in.R = 8.0 * 0.5 * 2.54;
    in.h = h;
    in.rhoWater = 1.0;
    in.rhoHydrate = 0.917;
    in.kWater = 0.001314;
    in.kIce = 0.00557;
    in.cWater = 1.00495;
    in.latentIce = 79.7;
    in.heatDissociation = 110.0;
    return in;
}

struct ModelRun {
    TwoSidedState end;
    std::vector<TwoSidedState> steps;
};

ModelRun RunToEnd(const TwoSidedInputs& in) {
    ModelRun run;
    for (int i = 0; i < 1000 && !run.end.finished && !run.end.stalled; ++i) {
        AdvanceStep(in, run.end);
        run.steps.push_back(run.end);
    }
    return run;
}

double PlugHeat(const TwoSidedInputs& in) {
    return std::numbers::pi * in.R * in.R * (1.0 - in.porosity) * in.rhoHydrate * in.heatDissociation;
}

// Fault caught: a wrong conduction law, a lost factor in the front balance or a coarse
// integration. Above freezing the model is the quasi-steady cylindrical Stefan problem, whose
// front reaches the axis at t = L (R^2 / (4 k) + R / (2 h)) / (Ta - Td).
TEST(TwoSidedModel, SingleFrontMatchesTheQuasiSteadyStefanSolution) {
    for (double h : {tavrel::tesvan::kBareWallCoefficient, 1e-3, 1e-4}) {
        SCOPED_TRACE(h);
        const TwoSidedInputs in = Plug(1.0, h);
        const ModelRun run = RunToEnd(in);
        ASSERT_TRUE(run.end.finished);
        const double L = (1.0 - in.porosity) * in.rhoHydrate * in.heatDissociation;
        const double exact =
            L * (in.R * in.R / (4.0 * in.kWater) + in.R / (2.0 * h)) / (in.Ta - in.Td);
        EXPECT_NEAR(run.end.time_s / exact, 1.0, 1e-3);
        EXPECT_EQ(run.end.hydrate, 0.0);
        EXPECT_EQ(run.end.ice, 0.0);
    }
}

// Fault caught: heat lost or counted twice between the two fronts. Whatever path the water
// takes through ice, the wall must deliver exactly the heat of dissociation to liquid water.
TEST(TwoSidedModel, WallHeatEqualsTheHeatOfDissociationWithOrWithoutIce) {
    for (const TwoSidedInputs& in : {Plug(1.0, 1e-3), Plug(-1.0, 1e-3), Plug(-1.0, 1.355), Plug(-10.0, 1e-4)}) {
        SCOPED_TRACE(in.Td);
        const ModelRun run = RunToEnd(in);
        ASSERT_TRUE(run.end.finished);
        EXPECT_NEAR(run.end.heatIn / PlugHeat(in), 1.0, 2e-3);
    }
}

// Fault caught: steps too long for the page's 202-entry history, a front left just short of
// the axis (the page looks for a radius of exactly 0), an ice front ahead of the hydrate front.
TEST(TwoSidedModel, StepsAreShortAndFrontsEndExactlyOnTheAxis) {
    for (const TwoSidedInputs& in : {Plug(1.0, 1.355), Plug(-1.0, 1.355), Plug(-20.0, 2e-4)}) {
        SCOPED_TRACE(in.Td);
        const ModelRun run = RunToEnd(in);
        ASSERT_TRUE(run.end.finished);
        EXPECT_LE(run.steps.size(), 101u);
        EXPECT_GE(run.steps.size(), 50u);
        double time = 0.0, hydrate = 1.0;
        for (const TwoSidedState& s : run.steps) {
            EXPECT_GT(s.time_s, time);
            EXPECT_LE(s.hydrate, hydrate);
            EXPECT_LE(s.hydrate, s.ice);
            EXPECT_TRUE(s.hydrate == 0.0 || s.hydrate >= 0.01);
            EXPECT_TRUE(s.ice == 0.0 || s.ice >= 0.01);
            time = s.time_s;
            hydrate = s.hydrate;
        }
        EXPECT_EQ(run.end.ice, 0.0);
    }
}

TEST(TwoSidedModel, WarmerMoreConductiveAndMorePorousIsFaster) {
    const TwoSidedInputs base = Plug(-1.0, 2e-4);
    const double t0 = RunToEnd(base).end.time_s;
    const std::vector<std::pair<const char*, std::function<void(TwoSidedInputs&)>>> faster{
        {"warmer ambient", [](TwoSidedInputs& in) { in.Ta += 5.0; }},
        {"more heat transfer", [](TwoSidedInputs& in) { in.h *= 3.0; }},
        {"higher porosity", [](TwoSidedInputs& in) { in.porosity = 0.7; }},
        {"smaller pipe", [](TwoSidedInputs& in) { in.R *= 0.5; }},
    };
    for (const auto& [name, change] : faster) {
        TwoSidedInputs in = base;
        change(in);
        const ModelRun run = RunToEnd(in);
        ASSERT_TRUE(run.end.finished) << name;
        EXPECT_LT(run.end.time_s, t0) << name;
    }
}

// Fault caught: a run with no heat to drive it looping for ever or reporting progress.
TEST(TwoSidedModel, RunsWithoutHeatStall) {
    TwoSidedInputs equal = Plug(-1.0, 1e-3);
    equal.Ta = equal.Td;
    const ModelRun none = RunToEnd(equal);
    EXPECT_TRUE(none.end.stalled);
    EXPECT_EQ(none.end.hydrate, 1.0);
    EXPECT_EQ(none.end.time_s, 0.0);

    // Ambient below freezing: the hydrate goes, its ice stays.
    TwoSidedInputs frozen = Plug(-6.0, 1e-3);
    frozen.Ta = -2.0;
    const ModelRun iceOnly = RunToEnd(frozen);
    EXPECT_TRUE(iceOnly.end.stalled);
    EXPECT_EQ(iceOnly.end.hydrate, 0.0);
    EXPECT_EQ(iceOnly.end.ice, 1.0);
}

// The entry, called as the page calls it: 24 arguments, five arrays of 202.
using Entry = void(double*, double*, double*, double*, double*, double*, double*, double*, std::int32_t*, double*,
                   double*, double*, double*, double*, double*, double*, double*, double*, double*, double*,
                   double*, double*, double*, double*);

struct EntryRun {
    double Td, Ta, porosity, r, h;
    std::int32_t mode;
    double tau = 0, fi = 0, fh = 0;
    std::array<std::array<double, 202>, 5> work{};
    std::array<double, 10> props{1.0, 0.917, 0.917, 0.001314, 0.00557, 1.00495, 0.6, 79.7, 110.0, 0.0};

    void Call(Entry* entry) {
        double* p = props.data();
        entry(&Td, &Ta, &porosity, &r, &h, work[0].data(), work[1].data(), work[2].data(), &mode, &tau, &fi, &fh,
              work[3].data(), work[4].data(), &p[0], &p[1], &p[2], &p[3], &p[4], &p[5], &p[6], &p[7], &p[8], &p[9]);
    }
};

Entry* Bind(tavrel::SharedLibrary& library) {
    EXPECT_TRUE(library.open(std::string(TAVREL_BIN_DIR) + "/libtesvan.so")) << library.error();
    return library.symbol<Entry>("main");
}

// Fault caught: state kept inside the library instead of the caller's arrays (two runs would
// disturb each other), the bare-wall mode not honoured, tau on another time scale.
TEST(TwoSidedEntry, StateLivesInTheCallersArraysAndTauUsesWaterDiffusivity) {
    tavrel::SharedLibrary library;
    Entry* entry = Bind(library);
    ASSERT_NE(entry, nullptr);
    const double r = 8.0 * 0.5 * 2.54;
    EntryRun cold{-1.0, 40.0 / 9.0, 0.5, r, 0.0, 2};
    EntryRun warm{1.0, 40.0 / 9.0, 0.5, r, 1.355, 1};
    int calls = 0;
    while ((cold.mode < 3 || warm.mode < 3) && calls < 300) {
        if (cold.mode < 3) cold.mode = 2, cold.Call(entry);
        if (warm.mode < 3) warm.mode = 1, warm.Call(entry);
        ++calls;
    }
    EXPECT_EQ(cold.mode, 3);
    EXPECT_EQ(warm.mode, 3);
    EXPECT_EQ(cold.fi, 1.0);
    EXPECT_EQ(cold.fh, 1.0);
    EXPECT_EQ(warm.fi, 1.0);

    for (const auto& [run, Td, h] : {std::tuple{&cold, -1.0, 1.355}, std::tuple{&warm, 1.0, 1.355}}) {
        TwoSidedInputs in = Plug(Td, h);
        in.Ta = 40.0 / 9.0;
        const ModelRun alone = RunToEnd(in);
        const double hours = r * r * run->tau / (0.001314 / 1.00495) / 3600.0;
        EXPECT_NEAR(hours, alone.end.time_s / 3600.0, 1e-9 * hours);
    }
}

TEST(TwoSidedEntry, UnusableInputEndsAtOnceWithZeros) {
    tavrel::SharedLibrary library;
    Entry* entry = Bind(library);
    ASSERT_NE(entry, nullptr);
    EntryRun bad{-1.0, 4.0, 0.5, 0.0, 0.0, 1};   // no radius
    bad.tau = bad.fi = bad.fh = 7.0;
    bad.Call(entry);
    EXPECT_EQ(bad.mode, 3);
    EXPECT_EQ(bad.tau, 0.0);
    EXPECT_EQ(bad.fi, 0.0);
    EXPECT_EQ(bad.fh, 0.0);
}

TEST(TwoSidedEntry, ExportsOnlyMain) {
    const auto exported = tavrel::testing::ExportedSymbols(std::string(TAVREL_BIN_DIR) + "/libtesvan.so");
    if (!exported) GTEST_SKIP() << "nm not available";
    EXPECT_EQ(*exported, (std::set<std::string>{"main"}));
}

}  // namespace
