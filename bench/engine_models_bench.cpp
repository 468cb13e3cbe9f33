// Cost of the fluid-phase model evaluations the solver repeats: SRK fugacities of a
// natural-gas-like mixture and ideal K-values over a full candidate list.

#include <benchmark/benchmark.h>

#include "../engine/test/fluid_test_state.h"
#include "ideal_k_values.h"
#include "srk_parameters.h"

namespace tavrel::engine {
namespace {

using testing::MakeFluidState;

// Fifteen components: C1-C6 hydrocarbons, benzene, n-heptane and the acid and inert gases.
std::unique_ptr<EngineState> NaturalGas() {
    auto s = MakeFluidState({.ids = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 14, 21, 51, 52, 53},
                             .kinds = {PhaseKind::Vapor, PhaseKind::Lhc},
                             .z = {0.80, 0.005, 0.06, 0.005, 0.03, 0.01, 0.01, 0.004, 0.004,
                                   0.002, 0.003, 0.002, 0.02, 0.015, 0.03}});
    s->bip[0][14] = s->bip[14][0] = 0.09;    // methane - CO2
    s->bip[12][14] = s->bip[14][12] = -0.046; // nitrogen - CO2
    return s;
}

// Repeated evaluations at one temperature: the temperature terms come from the cache.
void BM_SrkFugacity15_SameT(benchmark::State& bench) {
    auto s = NaturalGas();
    double phi[kMaxComp], f[kMaxComp];
    for (auto _ : bench) {
        benchmark::DoNotOptimize(SrkFugacity(*s, 280.0, 70.0, s->comp.z, 0, phi, f));
        benchmark::DoNotOptimize(phi);
    }
}
BENCHMARK(BM_SrkFugacity15_SameT);

// A new temperature at every evaluation: alpha_i and a_ij are recomputed each time.
void BM_SrkFugacity15_NewT(benchmark::State& bench) {
    auto s = NaturalGas();
    double phi[kMaxComp], f[kMaxComp];
    double T = 280.0;
    for (auto _ : bench) {
        T = T == 280.0 ? 280.001 : 280.0;
        benchmark::DoNotOptimize(SrkFugacity(*s, T, 70.0, s->comp.z, 0, phi, f));
        benchmark::DoNotOptimize(phi);
    }
}
BENCHMARK(BM_SrkFugacity15_NewT);

// Every phase kind in the list (ten slots) and fifteen components of every class.
std::unique_ptr<EngineState> EveryKind() {
    return MakeFluidState({.ids = {1, 2, 3, 5, 6, 7, 10, 51, 52, 53, 55, 56, 58, 59, 61},
                           .kinds = {PhaseKind::Aqueous, PhaseKind::Vapor, PhaseKind::Lhc,
                                     PhaseKind::Ice, PhaseKind::SI, PhaseKind::SII, PhaseKind::SH,
                                     PhaseKind::NaClSolid, PhaseKind::KClSolid,
                                     PhaseKind::CaCl2Solid}});
}

void BM_IdealKValues10Slots(benchmark::State& bench) {
    auto s = EveryKind();
    SlotTable K = {};
    for (auto _ : bench) {
        benchmark::DoNotOptimize(IdealKValues(*s, 280.0, 50.0, K));
        benchmark::DoNotOptimize(K);
    }
}
BENCHMARK(BM_IdealKValues10Slots);

void BM_IdealKDerivatives10Slots(benchmark::State& bench) {
    auto s = EveryKind();
    SlotTable dK = {};
    for (auto _ : bench) {
        benchmark::DoNotOptimize(IdealKDerivatives(*s, 280.0, 50.0, KDerivative::P, dK));
        benchmark::DoNotOptimize(dK);
    }
}
BENCHMARK(BM_IdealKDerivatives10Slots);

// The parameter set-up of one engine call.
void BM_SetUpParameters(benchmark::State& bench) {
    auto s = EveryKind();
    for (auto _ : bench) {
        SetUpParameters(*s);
        benchmark::DoNotOptimize(s->params.srk.b[0]);
    }
}
BENCHMARK(BM_SetUpParameters);

}  // namespace
}  // namespace tavrel::engine
