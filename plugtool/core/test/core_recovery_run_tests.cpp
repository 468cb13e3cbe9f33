// The core recovery model called off the window thread: the window's events keep running, the
// progress shows the simulated time, and the stop button ends the library's run.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "core.h"
#include "core_recovery_run.h"
#include "plug_shell.h"
#include "recording_plug_host.h"

namespace tavrel::plugtool {
namespace {

using testkit::RecordingPlugHost;

// A stand-in for a long run: advances the simulated time by a minute every millisecond, as
// the entry does every 1000 steps, until the recovery time or a stop request.
struct SlowCore {
    static inline std::atomic<int> records{0};

    static void Entry(const double*, const double*, const double*, const double*, const double*,
                      const double*, const double*, const double*, const double*, const std::int32_t*, double*,
                      const double*, const double*, const double*, const double*, const double*, double*,
                      const double* tr, const std::int32_t*, const double*, const double*, const double*,
                      const double*, const double*, const double*, const double*, const double*, double* t,
                      double* pct, std::int16_t* err) {
        records = 0;
        for (double time = 60.0; time <= *tr; time += 60.0) {
            std::atomic_ref<double>(*t).store(time);
            std::atomic_ref<double>(*pct).store(100.0 * time / *tr);
            ++records;
            if (std::atomic_ref<std::int16_t>(*err).load() == CORE_STOP_REQUEST) return;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
};

// Fault caught: a run on the window thread (no events while it goes), no progress shown, a
// stop press that never reaches the library, a progress window left open.
TEST(CoreRecoveryRun, EventsRunProgressShowsAndStopEndsTheLibrarysRun) {
    CoreArguments a;
    a.tr = 600000.0;   // ten thousand records: about ten seconds unless stopped
    StopFlag stop;
    RecordingPlugHost host;
    host.onEvents = [&](int pump) {
        if (pump == 5) stop.Request();   // the progress window's button
    };
    const auto start = std::chrono::steady_clock::now();
    RunCoreWatched(&SlowCore::Entry, a, host, &stop);
    const auto took = std::chrono::steady_clock::now() - start;

    EXPECT_EQ(a.err, CORE_STOP_REQUEST);
    EXPECT_FALSE(stop.IsSet());   // the run that acted on the request cleared it
    EXPECT_LT(took, std::chrono::seconds(2));
    EXPECT_LT(SlowCore::records, 1000);
    EXPECT_GE(host.eventPumps, 5);
    EXPECT_EQ(host.progressShown, 1);
    EXPECT_EQ(host.progressHidden, 1);
    ASSERT_GE(host.notes.size(), 2u);
    EXPECT_EQ(host.notes.back(), "");   // cleared for the next user of the window
    const std::string& during = host.notes[host.notes.size() - 2];
    EXPECT_TRUE(during.starts_with("Simulated ")) << during;
    EXPECT_TRUE(during.ends_with(" of 10000 min of Recovery")) << during;
    EXPECT_GT(host.bar1, 0.0);
    EXPECT_LT(host.bar1, 0.1);
}

TEST(CoreRecoveryRun, RunWithoutAStopFlagEndsOnItsOwn) {
    CoreArguments a;
    a.tr = 60.0;   // one record
    RecordingPlugHost host;
    RunCoreWatched(&SlowCore::Entry, a, host, nullptr);
    EXPECT_EQ(a.err, 0);
    EXPECT_EQ(a.t, 60.0);
    EXPECT_EQ(host.progressShown, host.progressHidden);
}

TEST(CoreRecoveryRun, SimulatedTimeNote) {
    EXPECT_EQ(SimulatedTimeNote(750.0, 3600.0), "Simulated 12.5 of 60 min of Recovery");
    EXPECT_EQ(SimulatedTimeNote(0.0, 90.0), "Simulated 0 of 1.5 min of Recovery");
}

}  // namespace
}  // namespace tavrel::plugtool
