// Cost of whole curves: the vapour-liquid envelope of a ten-component natural gas (critical
// point, dew branch, bubble branch) and a 50-interval methane sI hydrate boundary from 20 to
// 300 bar. The "points" counter is the length of the curve.

#include <benchmark/benchmark.h>

#include <vector>

#include "../engine/test/fluid_test_state.h"
#include "curve_drivers.h"
#include "phase_slots.h"
#include "processor_clock.h"

namespace tavrel::engine {
namespace {

using testing::MakeFluidState;

// Sets tight tolerances, large iteration caps and a time-out of 1e9 s, far beyond any run. The
// start of processor time is read here, once, before the timed loop, so every iteration shares
// that start.
void Prepare(EngineState& s) {
    s.settings.gibbsTolerance = 1e-6;
    s.settings.compositionTolerance = 1e-6;
    s.settings.maxGibbsIterations = 200;
    s.settings.maxCompositionIterations = 2000;
    s.settings.timeOut_s = 1e9;
    s.settings.startCpu_s = ProcessorSeconds();
}

// Counts the leading non-zero temperatures, up to kMaxCurvePoints; the vectors are zero-filled
// when made, so with T = {280, 281, 0, ...} the count is 2.
int Points(const std::vector<double>& T) {
    int n = 0;
    while (n < kMaxCurvePoints && T[n] != 0.0) ++n;
    return n;
}

void BM_NaturalGasEnvelope(benchmark::State& bench) {
    auto s = MakeFluidState({.ids = {1, 3, 5, 6, 7, 8, 9, 14, 51, 53},
                             .kinds = {PhaseKind::Vapor, PhaseKind::Lhc},
                             .z = {0.85, 0.06, 0.03, 0.01, 0.01, 0.005, 0.005, 0.005, 0.01, 0.015}});
    Prepare(*s);
    std::vector<double> T(kMaxCurvePoints), P(kMaxCurvePoints);
    double criticalIndex = 0.0;
    for (auto _ : bench) {
        const Status status = VleEnvelopeCurve(*s, {T.data(), P.data(), &criticalIndex});
        if (status != Status::StableConvergence) bench.SkipWithError("envelope failed");
        benchmark::DoNotOptimize(T.data());
    }
    // Both counters come from the curve of the last iteration.
    bench.counters["points"] = Points(T);
    bench.counters["critical_index"] = criticalIndex;
}
BENCHMARK(BM_NaturalGasEnvelope)->Unit(benchmark::kMillisecond);

void BM_MethaneHydrateBoundary(benchmark::State& bench) {
    auto s = MakeFluidState({.ids = {1, 55},
                             .kinds = {PhaseKind::Aqueous, PhaseKind::Vapor, PhaseKind::SI},
                             .z = {0.5, 0.5}});
    // The methane-water interaction parameter is set in both halves of the matrix, and the
    // parameter cache is emptied after the change so that terms cached before it are not reused.
    s->bip[0][1] = s->bip[1][0] = 0.4965;
    s->params.cache.clear();
    PhaseList& p = s->phases;
    // Traces the boundary where the SI slot appears with zero fraction, from 20 to 300 bar in 50
    // intervals.
    p.specPhase = SlotOfKind(p, PhaseKind::SI);
    p.specFraction = 0.0;
    p.P1 = 20.0;
    p.P2 = 300.0;
    p.intervals = 50;
    Prepare(*s);
    std::vector<double> T(kMaxCurvePoints), P(kMaxCurvePoints);
    for (auto _ : bench) {
        // T and P are reset before every run so each iteration starts the curve from the same
        // point.
        s->T = 280.0;
        s->P = 20.0;
        const Status status = PhaseBoundaryCurve(*s, {T.data(), P.data(), nullptr});
        if (status != Status::StableConvergence) bench.SkipWithError("boundary failed");
        benchmark::DoNotOptimize(T.data());
    }
    bench.counters["points"] = Points(T);
}
BENCHMARK(BM_MethaneHydrateBoundary)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tavrel::engine
