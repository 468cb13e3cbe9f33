// The safety simulator on the page's default case: the stepping alone, and with the
// "safe.dat" text built and written as the Calculate button does.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "safety_simulator.h"

namespace {

using namespace tavrel::plugtool;

// The default case differs between runs only in time_s, which the benchmark takes from its
// argument.
SafetyInputs DefaultCase(float time_s) {
    SafetyInputs in;
    in.radius_in = 4.0f;
    in.plugLength_ft = 30.0f;
    in.porosity = 0.0f;
    in.downstreamLength_ft = 9750.0f;
    in.upstreamLength_ft = 5660.0f;
    in.Pdown_psia = 50.0f;
    in.Pup_psia = 550.0f;
    in.time_s = time_s;
    return in;
}

void BM_SimulatePlug(benchmark::State& state, bool write_file) {
    // mkdtemp overwrites the XXXXXX in the string's own buffer, so each run gets a fresh folder of
    // its own.
    std::string folder = (std::filesystem::temp_directory_path() / "plug-bench-XXXXXX").string();
    if (mkdtemp(folder.data()) == nullptr) {
        state.SkipWithError("no temporary folder");
        return;
    }
    // The text-only case passes an empty path to SimulatePlug.
    const std::string path = write_file ? folder + "/safe.dat" : std::string();
    const SafetyInputs in = DefaultCase(static_cast<float>(state.range(0)));
    for (auto _ : state) {
        std::int16_t stop = 0;
        SafetyOutcome out = SimulatePlug(stop, in, path);
        benchmark::DoNotOptimize(out.maxVelocity_ft_s);
    }
    // Each simulated second is counted as 100 steps, so the argument 319 reports 31900.
    state.counters["steps"] = static_cast<double>(state.range(0)) * 100;
    // The folder is removed after the loop, taking any safe.dat with it.
    std::filesystem::remove_all(folder);
}

BENCHMARK_CAPTURE(BM_SimulatePlug, history_text, false)->Arg(100)->Arg(319)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SimulatePlug, history_file, true)->Arg(100)->Arg(319)->Unit(benchmark::kMillisecond);

}  // namespace
