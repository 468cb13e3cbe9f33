// Cost of the condensed-phase model evaluations the solver repeats: the hydrate model (one
// guest in sI; five natural-gas guests in sII) and the aqueous model with salts and methanol.
// "SameTP" is a run at fixed T and P where only the compositions move (the T- and P-only terms
// come from the cache, the occupancies start from the last evaluation); "NewT" moves T at every
// evaluation, as the incipient-temperature and expansion codes do; "Cold" starts every
// evaluation from empty cages, as the first evaluation of a run does.

#include <benchmark/benchmark.h>

#include "../engine/test/fluid_test_state.h"
#include "aqueous_model.h"
#include "hydrate_model.h"
#include "phase_slots.h"

namespace tavrel::engine {
namespace {

using testing::MakeFluidState;

std::unique_ptr<EngineState> HydrateState(std::vector<int> ids) {
    return MakeFluidState({.ids = std::move(ids),
                           .kinds = {PhaseKind::Aqueous, PhaseKind::Vapor, PhaseKind::SI,
                                     PhaseKind::SII}});
}

// Guest fugacities of the reference slot alternate slightly between evaluations, as they do
// while the solver moves the gas composition.
enum class Start { SameTP, NewT, Cold };

void RunHydrate(benchmark::State& bench, EngineState& s, PhaseKind kind, const double (&fGuest)[kMaxComp],
                Start start) {
    const int slot = SlotOfKind(s.phases, kind);
    const int water = s.comp.nCompW - 1;
    double x[kMaxComp] = {};
    x[water] = 0.86;
    for (int j = 0; j < water; ++j) x[j] = 0.14 / water;
    double fRef[kMaxComp];
    double phi[kMaxComp], f[kMaxComp];
    long n = 0;
    for (auto _ : bench) {
        const double wobble = 1.0 + 1e-4 * static_cast<double>(n & 1);
        for (int j = 0; j < kMaxComp; ++j) fRef[j] = fGuest[j] * wobble;
        const double T = start == Start::NewT ? 278.0 + 0.001 * static_cast<double>(n % 1000) : 278.0;
        if (start == Start::Cold) {
            for (auto& cage : s.sol.occupancy) {
                for (double& theta : cage) theta = 0.0;
            }
        }
        benchmark::DoNotOptimize(HydrateFugacity(s, T, 60.0, x, slot, fRef, phi, f));
        benchmark::DoNotOptimize(f);
        ++n;
    }
}

void BM_HydrateFugacity_MethaneSI_SameTP(benchmark::State& bench) {
    auto s = HydrateState({1, 55});
    const double fGuest[kMaxComp] = {52.0};
    RunHydrate(bench, *s, PhaseKind::SI, fGuest, Start::SameTP);
}
BENCHMARK(BM_HydrateFugacity_MethaneSI_SameTP);

void BM_HydrateFugacity_MethaneSI_NewT(benchmark::State& bench) {
    auto s = HydrateState({1, 55});
    const double fGuest[kMaxComp] = {52.0};
    RunHydrate(bench, *s, PhaseKind::SI, fGuest, Start::NewT);
}
BENCHMARK(BM_HydrateFugacity_MethaneSI_NewT);

void BM_HydrateFugacity_MethaneSI_Cold(benchmark::State& bench) {
    auto s = HydrateState({1, 55});
    const double fGuest[kMaxComp] = {52.0};
    RunHydrate(bench, *s, PhaseKind::SI, fGuest, Start::Cold);
}
BENCHMARK(BM_HydrateFugacity_MethaneSI_Cold);

// Methane, ethane, propane, isobutane and carbon dioxide in sII: 8 cage-guest integrals.
void BM_HydrateFugacity_NaturalGasSII_SameTP(benchmark::State& bench) {
    auto s = HydrateState({1, 3, 5, 6, 53, 55});
    const double fGuest[kMaxComp] = {45.0, 3.0, 1.5, 0.4, 1.2};
    RunHydrate(bench, *s, PhaseKind::SII, fGuest, Start::SameTP);
}
BENCHMARK(BM_HydrateFugacity_NaturalGasSII_SameTP);

void BM_HydrateFugacity_NaturalGasSII_NewT(benchmark::State& bench) {
    auto s = HydrateState({1, 3, 5, 6, 53, 55});
    const double fGuest[kMaxComp] = {45.0, 3.0, 1.5, 0.4, 1.2};
    RunHydrate(bench, *s, PhaseKind::SII, fGuest, Start::NewT);
}
BENCHMARK(BM_HydrateFugacity_NaturalGasSII_NewT);

void BM_HydrateFugacity_NaturalGasSII_Cold(benchmark::State& bench) {
    auto s = HydrateState({1, 3, 5, 6, 53, 55});
    const double fGuest[kMaxComp] = {45.0, 3.0, 1.5, 0.4, 1.2};
    RunHydrate(bench, *s, PhaseKind::SII, fGuest, Start::Cold);
}
BENCHMARK(BM_HydrateFugacity_NaturalGasSII_Cold);

// One Langmuir constant, methane in the sII large cage at 278 K: the integral alone, and the
// integral with the derivatives a kept point carries. The lattice alternates between two sizes.
template <class Integral>
void RunMethaneSIILarge(benchmark::State& bench, const Integral& integral) {
    const KiharaGuest methane{3.14393, 155.593, 0.3834};
    double scale = 1.0;
    for (auto _ : bench) {
        scale = scale == 1.0 ? 1.0001 : 1.0;
        benchmark::DoNotOptimize(integral(278.0, methane, 3, scale));
    }
}

void BM_KiharaLangmuir_MethaneSIILarge(benchmark::State& bench) { RunMethaneSIILarge(bench, KiharaLangmuir); }
BENCHMARK(BM_KiharaLangmuir_MethaneSIILarge);

void BM_KiharaExpansion_MethaneSIILarge(benchmark::State& bench) { RunMethaneSIILarge(bench, ExpandKiharaLangmuir); }
BENCHMARK(BM_KiharaExpansion_MethaneSIILarge);

// Methane and carbon dioxide dissolved in water with methanol, NaCl and CaCl2 (Na+, Ca2+, Cl-).
void RunAqueous(benchmark::State& bench, bool newT) {
    auto s = MakeFluidState({.ids = {1, 53, 55, 56, 59, 61},
                             .kinds = {PhaseKind::Aqueous, PhaseKind::Vapor}});
    const double x[kMaxComp] = {0.001, 0.002, 0.85, 0.12, 0.02, 0.007};
    double phi[kMaxComp], f[kMaxComp];
    long n = 0;
    for (auto _ : bench) {
        const double T = newT ? 278.0 + 0.001 * static_cast<double>(n % 1000) : 278.0;
        benchmark::DoNotOptimize(AqueousFugacity(*s, T, 60.0, x, phi, f));
        benchmark::DoNotOptimize(f);
        ++n;
    }
}

void BM_AqueousFugacity_SaltsMethanol_SameTP(benchmark::State& bench) { RunAqueous(bench, false); }
BENCHMARK(BM_AqueousFugacity_SaltsMethanol_SameTP);

void BM_AqueousFugacity_SaltsMethanol_NewT(benchmark::State& bench) { RunAqueous(bench, true); }
BENCHMARK(BM_AqueousFugacity_SaltsMethanol_NewT);

}  // namespace
}  // namespace tavrel::engine
