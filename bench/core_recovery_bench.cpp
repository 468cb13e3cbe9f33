// A typical core recovery: a 10 cm core hoisted from 1000 m in an hour, through the model's
// static core (the records go to memory, so the figure is the stepping loop's).

#include <benchmark/benchmark.h>

#include "input_checks.h"
#include "recovery_run.h"

namespace {

using namespace tavrel::corerecovery;

struct DropRecords : RecordSink {
    bool write(const CoreRecord&) override { return true; }
};

CoreInputs TypicalCore(int32_t ptype) {
    CoreInputs in;
    in.D = 0.10;
    in.L = 1.0;
    in.fs = 0.6;
    in.fw = 0.24;
    in.fg = 0.04;
    in.fh = 0.12;
    in.kh = 0.2;
    in.ks = 0.2;
    in.ki = 4.5;
    in.ptype = ptype;
    in.P_MPa = 10.0;
    // Sea water 4 deg C at 1000 m warming to 8 deg C at the surface.
    in.Dc = -0.004;
    in.E = 8.0;
    in.z = 1000.0;
    in.tr = 3600.0;
    in.hs = 1;
    in.cps = 745;
    in.cpw = 4200;
    in.cpg = 2518;
    in.cph = 2500;
    in.rs = 2600;
    in.rw = 1100;
    in.rg = 29.5;
    in.rh = 917;
    return in;
}

void Recovery(benchmark::State& st, int32_t ptype) {
    const CoreInputs in = TypicalCore(ptype);
    if (!InputsUsable(in) || !StartRecovery(in).stable) {
        st.SkipWithError("the typical core does not start inside the stability zone");
        return;
    }
    int64_t steps = 0;
    for (auto _ : st) {
        DropRecords sink;
        const RecoveryResult r = RunRecovery(in, StartRecovery(in), sink);
        steps += r.steps;
        benchmark::DoNotOptimize(r.pct);
    }
    st.counters["steps/s"] = benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kIsRate);
}

void BM_CoreRecoveryConstantPressure(benchmark::State& st) { Recovery(st, 3); }
void BM_CoreRecoveryClosedSystem(benchmark::State& st) { Recovery(st, 1); }

BENCHMARK(BM_CoreRecoveryConstantPressure)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CoreRecoveryClosedSystem)->Unit(benchmark::kMillisecond);

}  // namespace
