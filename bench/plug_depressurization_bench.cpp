// The two depressurization models on the pages' default cases with an 8 in pipe: a whole
// two-sided run (every step the page asks for), and one-sided runs from a short plug to the
// longest the page accepts. Both run on the window's thread, so they must stay short.
#include <benchmark/benchmark.h>

#include "one_sided_model.h"
#include "two_sided_model.h"

namespace {

void BM_TwoSidedRun(benchmark::State& state) {
    tavrel::tesvan::TwoSidedInputs in;
    in.Td = (30.2 - 32.0) * 5.0 / 9.0;
    in.Ta = (40.0 - 32.0) * 5.0 / 9.0;
    in.porosity = 0.5;
    in.R = 8.0 * 0.5 * 2.54;
    in.h = tavrel::tesvan::kBareWallCoefficient;
    in.rhoWater = 1.0;
    in.rhoHydrate = 0.9576;
    in.kWater = 0.001314;
    in.kIce = 0.00557;
    in.cWater = 1.00495;
    in.latentIce = 79.7;
    in.heatDissociation = 153.0;
    int steps = 0;
    for (auto _ : state) {
        tavrel::tesvan::TwoSidedState s;
        for (steps = 0; steps < 202 && !s.finished && !s.stalled; ++steps) tavrel::tesvan::AdvanceStep(in, s);
        benchmark::DoNotOptimize(s);
    }
    state.counters["steps"] = steps;
}
BENCHMARK(BM_TwoSidedRun)->Unit(benchmark::kMillisecond);

void BM_OneSidedRun(benchmark::State& state) {
    tavrel::morlick::OneSidedInputs in;
    in.Tu = (40.0 - 32.0) * 5.0 / 9.0;
    in.Td = (37.2 - 32.0) * 5.0 / 9.0;
    in.Pu = 400.0;
    in.Pd = 100.0;
    in.Peq = 200.0;
    in.radius_in = 4.0;
    in.permeability_darcy = 1e-5;
    in.porosity = 0.5;
    in.length_ft = static_cast<double>(state.range(0));
    in.heatDissociation = 153.0;
    in.rhoHydrate = 0.9576;
    in.spacing = 0.08;
    tavrel::morlick::OneSidedResult r;
    for (auto _ : state) {
        r = tavrel::morlick::RunOneSided(in);
        benchmark::DoNotOptimize(r);
    }
    state.counters["cells"] = r.cells;
    state.counters["steps"] = r.steps;
    state.counters["hours"] = benchmark::Counter(r.restart_h);
}
BENCHMARK(BM_OneSidedRun)->Arg(10)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
