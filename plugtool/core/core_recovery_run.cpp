/*
 * Runs the core model's entry on a worker thread while this thread polls it every 20 ms. Between
 * waits it keeps window events running and feeds the progress window from the t and pct fields the
 * entry writes into the shared block. A stop request is passed to the entry by writing its stop
 * value into err.
 */
#include "core_recovery_run.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <future>
#include <system_error>

#include "core.h"
#include "plug_number_text.h"
#include "plug_shell.h"

namespace tavrel::plugtool {

namespace {

constexpr std::chrono::milliseconds kPollInterval{20};

void Call(CoreEntry* core, CoreArguments& a) {
    core(&a.D, &a.L, &a.fs, &a.fw, &a.fg, &a.fh, &a.kh, &a.ks, &a.ki, &a.ptype, &a.P, &a.A, &a.B, &a.C, &a.Dc,
         &a.E, &a.z, &a.tr, &a.hs, &a.cps, &a.cpw, &a.cpg, &a.cph, &a.rs, &a.rw, &a.rg, &a.rh, &a.t, &a.pct,
         &a.err);
}

// While the entry runs it writes t and pct and reads err from its own thread.
double Shared(double& value) { return std::atomic_ref<double>(value).load(std::memory_order_relaxed); }

}  // namespace

// t_s/6 rounded, then divided by 10, gives minutes to one decimal: 750 s gives 125, then 12.5.
std::string SimulatedTimeNote(double t_s, double tr_s) {
    return "Simulated " + GeneralNumber(std::round(t_s / 6.0) / 10.0) + " of " + GeneralNumber(tr_s / 60.0) +
           " min of Recovery";
}

void RunCoreWatched(CoreEntry* core, CoreArguments& a, PlugHost& host, StopFlag* stop) {
    std::future<void> call;
    try {
        // The block is captured by reference; this function returns only after get, so a outlives
        // the worker.
        call = std::async(std::launch::async, [core, &a] { Call(core, a); });
    } catch (const std::system_error&) {
        // No thread to be had: the run holds the window, as it always could.
        Call(core, a);
        return;
    }
    // The progress window appears only if the call outlasts the first 20 ms wait, and it is hidden
    // only if it was shown.
    bool shown = false;
    while (call.wait_for(kPollInterval) != std::future_status::ready) {
        if (!shown) {
            host.ShowProgress();
            shown = true;
        }
        host.ProcessEvents();
        if (stop && stop->TakeRequest()) {
            std::atomic_ref<std::int16_t>(a.err).store(CORE_STOP_REQUEST, std::memory_order_relaxed);
        }
        const double t = Shared(a.t);
        // With t = 720 s of tr = 3600 s the first bar reads 0.2.
        host.SetProgress(t / a.tr, Shared(a.pct) / 100.0);
        host.SetProgressNote(SimulatedTimeNote(t, a.tr));
    }
    // get rethrows any exception the call raised.
    call.get();
    if (shown) {
        host.SetProgressNote("");
        host.HideProgress();
    }
}

}  // namespace tavrel::plugtool
