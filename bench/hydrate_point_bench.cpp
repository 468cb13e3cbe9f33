// Incipient hydrate points of a natural gas as the Workbench computes them (every structure the
// feed can form, the structure test, set-up files written and read): the point at 100 bar with
// and without methanol, and a 50-point curve of independent points from 10 to 200 bar as the
// command line's hydrate-curve makes it.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "incipient_point.h"
#include "install_folder.h"

namespace {

using tavrel::engineclient::FeedComponent;
using tavrel::validation::Given;
using tavrel::validation::IncipientHydrate;

// Methane 85, ethane 6, propane 3, CO2 2, N2 1 and 30 mol of water.
const std::vector<FeedComponent> kGas = {{1, 85.0}, {3, 6.0}, {5, 3.0}, {51, 1.0}, {53, 2.0}, {55, 30.0}};

std::vector<FeedComponent> WithMethanol() {
    // 20 wt% methanol in water + methanol: 0.25 x 30 x 18.0153 / 32.04 mol.
    auto feed = kGas;
    feed.push_back({56, 4.21707});
    return feed;
}

bool Open(benchmark::State& bench, tavrel::workbench::HeadlessWorkbench& wb) {
    std::string error;
    if (!tavrel::workbench::OpenHeadlessWorkbench(wb, tavrel::InstallFolder(), error)) {
        bench.SkipWithError(error.c_str());
        return false;
    }
    return true;
}

void Point(benchmark::State& bench, const std::vector<FeedComponent>& feed) {
    tavrel::workbench::HeadlessWorkbench wb;
    if (!Open(bench, wb)) return;
    for (auto _ : bench) {
        const auto r = IncipientHydrate(wb, feed, Given::Pressure, 100.0);
        if (!r) bench.SkipWithError("no incipient point");
        else benchmark::DoNotOptimize(r->value);
    }
}

void BM_NaturalGasHydrateT_100bar(benchmark::State& bench) { Point(bench, kGas); }
void BM_NaturalGasMethanolHydrateT_100bar(benchmark::State& bench) { Point(bench, WithMethanol()); }

void BM_NaturalGasHydrateCurve_50Points(benchmark::State& bench) {
    tavrel::workbench::HeadlessWorkbench wb;
    if (!Open(bench, wb)) return;
    constexpr int kPoints = 50;
    for (auto _ : bench) {
        for (int k = 0; k < kPoints; ++k) {
            const double P = 10.0 + (200.0 - 10.0) * k / (kPoints - 1);
            const auto r = IncipientHydrate(wb, kGas, Given::Pressure, P);
            if (!r) bench.SkipWithError("no incipient point");
            else benchmark::DoNotOptimize(r->value);
        }
    }
}

BENCHMARK(BM_NaturalGasHydrateT_100bar)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NaturalGasMethanolHydrateT_100bar)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NaturalGasHydrateCurve_50Points)->Unit(benchmark::kMillisecond);

}  // namespace
