// The inhibitor requirement of a natural gas with methanol at 100 bar: the whole dose search
// (incipient points, then the flash at the dose) through the Workbench's command, with the
// engine in this process and, as the windows run it by default, in a child process per call.

#include <benchmark/benchmark.h>

#include <optional>
#include <string>

#include "cli_inputs.h"
#include "headless.h"
#include "inhibitor_dose.h"
#include "keeping_host.h"

namespace {

using namespace tavrel::workbench;

void Dose(benchmark::State& st, ThreadMode mode) {
    HeadlessWorkbench wb;
    std::string error;
    if (!OpenHeadlessWorkbench(wb, "", error)) {
        st.SkipWithError(error.c_str());
        return;
    }
    KeepingHost host;
    std::vector<FeedAmount> feed;
    const std::pair<const char*, double> amounts[] = {
        {"Methane", 85}, {"Ethane", 6}, {"Propane", 3}, {"Carbon Dioxide", 2}, {"Nitrogen", 1}, {"Water", 30},
        {"Methanol", 0}};
    for (const auto& [name, amount] : amounts) feed.push_back({*tavrel::cli::ComponentId(wb.state, name), amount});
    if (!EnterFeed(wb.state, host, feed)) {
        st.SkipWithError("feed not entered");
        return;
    }
    wb.state.threadMode = mode;
    InhibitorDoseInputs in;
    in.pressure = 100.0;
    in.lowestT = 285.0;
    in.share = {100.0, 0.0, 0.0};
    int evaluations = 0;
    for (auto _ : st) {
        const InhibitorDose d = InhibitorDoseCommand(wb.state, host, *wb.engine, in);
        if (d.outcome != DoseOutcome::Dose) st.SkipWithError(d.message.c_str());
        evaluations = d.evaluations;
        benchmark::DoNotOptimize(d.total);
    }
    st.counters["incipient_points"] = evaluations;
}

void BM_NaturalGasMethanolDose100bar(benchmark::State& st) { Dose(st, ThreadMode::Single); }
void BM_NaturalGasMethanolDose100barChildProcess(benchmark::State& st) { Dose(st, ThreadMode::Multiple); }

BENCHMARK(BM_NaturalGasMethanolDose100bar)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NaturalGasMethanolDose100barChildProcess)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
