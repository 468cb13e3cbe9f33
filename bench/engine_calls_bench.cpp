// Whole engine calls as the Workbench makes them: set-up files read, parameters set up, the
// driver run and the results copied.

#include <benchmark/benchmark.h>

#include "feed_run.h"
#include "install_folder.h"

namespace {

using tavrel::engineclient::EngineArguments;
using tavrel::engineclient::FeedComponent;
using tavrel::engineclient::Kind;

// Opens the engine from the install folder once, outside the timed loop; a non-empty error text
// from open skips the whole benchmark. Each iteration then makes one complete call with fresh
// arguments, so no output of one run is read by the next, and it treats any status other than 0 or
// 1 as not converged.
void Call(benchmark::State& st, const std::vector<FeedComponent>& feed, const std::vector<Kind>& kinds,
          int code, double T, double P, int specified) {
    tavrel::testing::FeedRun engine;
    if (!engine.open(tavrel::InstallFolder()).empty()) {
        st.SkipWithError("libraries not found beside the benchmark");
        return;
    }
    for (auto _ : st) {
        EngineArguments a;
        a.calcCode = code;
        a.T = T;
        a.P = P;
        engine.run(feed, kinds, a, specified);
        if (a.status != 0 && a.status != 1) st.SkipWithError("no convergence");
        benchmark::DoNotOptimize(a.P);
    }
}

// Calculation code 2 with T at 280 K and the SI kind passed as the specified one; P goes in at 50
// and is the value kept from being optimised away.
void BM_MethaneHydratePressureAt280K(benchmark::State& st) {
    Call(st, {{1, 0.5}, {55, 0.5}}, {Kind::Aqueous, Kind::Vapor, Kind::Ice, Kind::SI}, 2, 280.0, 50.0,
         static_cast<int>(Kind::SI));
}

void BM_GasMethanolWaterFlash(benchmark::State& st) {
    Call(st, {{1, 0.40}, {3, 0.04}, {5, 0.02}, {53, 0.01}, {51, 0.01}, {55, 0.42}, {56, 0.10}},
         {Kind::Aqueous, Kind::Vapor, Kind::Ice, Kind::SI, Kind::SII}, 1, 275.0, 50.0, 0);
}

void BM_HydrateFromBrineFlash(benchmark::State& st) {
    Call(st, {{1, 0.491582}, {55, 0.491582}, {59, 0.016836}},
         {Kind::Aqueous, Kind::Vapor, Kind::Ice, Kind::SI, Kind::SII, Kind::NaCl}, 1, 276.7, 76.6, 0);
}

BENCHMARK(BM_MethaneHydratePressureAt280K)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GasMethanolWaterFlash)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HydrateFromBrineFlash)->Unit(benchmark::kMicrosecond);

}  // namespace
