// The engine call in a child process: the time-out with an engine that never returns, an
// engine that dies, a break by the user, and Single mode without a wall-clock wait. The
// waits are real; the bounds are generous.

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <sys/wait.h>

#include "runner_fixture.h"

namespace tavrel::workbench {
namespace {

using namespace testkit;
using Clock = std::chrono::steady_clock;

const std::string kHeading = "------------------------------------------------------\r\n";

bool no_child_left() {
    errno = 0;
    return waitpid(-1, nullptr, WNOHANG) == -1 && errno == ECHILD;
}

class EngineProcess : public RunnerFixture {
protected:
    void SetUp() override {
        RunnerFixture::SetUp();
        std::string error;
        auto opened = EngineClient::OpenEngine(STUCK_ENGINE_DIR, error);
        ASSERT_TRUE(opened) << error;
        stuck.emplace(std::move(*opened));
        s.threadMode = ThreadMode::Multiple;
        Feed({{kMethane, 1}, {kWater, 1}});
        Type(s.TBox[0], "280");
        Type(s.PBox[0], "50");
    }
    std::optional<EngineClient> stuck;
};

// Fault caught: a wait that never ends, results of the abandoned call copied back, a child
// left running (or unreaped), or an engine state that the next call inherits.
TEST_F(EngineProcess, TimeOutKillsTheCallKeepsTheArraysAndTheNextCallSucceeds) {
    s.convergence.timeOut = "1";
    s.engine.PhaseFrac.fill(0.25);
    s.engine.PhaseV.fill(0.5);
    s.engine.Occ.fill(0.75);
    const auto start = Clock::now();
    FlashCommand(s, host, *stuck);
    const auto waited = Clock::now() - start;

    EXPECT_GE(waited, std::chrono::seconds(1));
    EXPECT_LT(waited, std::chrono::seconds(30));
    EXPECT_EQ(host.output, kHeading + "P-T Flash\r\n"
                                      " ** Flash Calculation Error **\r\n"
                                      " ** T and P Flash\r\n"
                                      " ** Time-out setting reached.\r\n\r\n\r\n");
    EXPECT_EQ(s.Status, 5);
    for (double v : s.engine.PhaseFrac) EXPECT_EQ(v, 0.25);
    for (double v : s.engine.PhaseV) EXPECT_EQ(v, 0.5);
    for (double v : s.engine.Occ) EXPECT_EQ(v, 0.75);
    EXPECT_EQ(s.engine.Settings[5], 1.0);   // the time-out it was given, not the child's 42
    EXPECT_TRUE(no_child_left());

    std::string error;
    auto real = EngineClient::OpenEngine(TAVREL_BIN_DIR, error);
    ASSERT_TRUE(real) << error;
    Type(s.TBox[7], "280");
    IncipientHydrateCommand(s, host, *real);
    EXPECT_EQ(s.Status, 0);
    EXPECT_NEAR(s.PSlot[7], 51.88, 0.01);
    EXPECT_EQ(s.panels.hydrate.structure, "sI Hydrate ");
    EXPECT_TRUE(no_child_left());
}

// Fault caught: a time-out cut to whole seconds (0.5 s ended every call at once) or
// converted to an int (2^31 s and more overflowed and did the same).
TEST_F(EngineProcess, FractionalAndHugeTimeOutsWaitForTheEngine) {
    EngineReply quick;
    quick.sleepMilliseconds = 100;
    quick.fractions = {0.5, 0.5};
    quick.comps = {{0.001, 0.999}, {0.999, 0.001}};
    for (const char* timeOut : {"0.5", "2147483648", "1e10", "1e300"}) {
        SCOPED_TRACE(timeOut);
        s.convergence.timeOut = timeOut;
        Reply(quick);
        FlashCommand(s, host, *engine);
        EXPECT_EQ(s.Status, 0);
    }
    s.convergence.timeOut = "0.5";
    const auto start = Clock::now();
    FlashCommand(s, host, *stuck);
    EXPECT_EQ(s.Status, 5);
    EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(500));
    EXPECT_TRUE(no_child_left());
}

// Fault caught: an engine that dies reported only after the whole time-out, as a time-out.
TEST_F(EngineProcess, AnEngineThatDiesIsAConvergenceProblemAtOnce) {
    s.convergence.timeOut = "60";
    const auto start = Clock::now();
    CriticalPointCommand(s, host, *stuck);
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(30));
    EXPECT_EQ(host.output, kHeading + "Critical Point Calculation\r\n"
                                      " ** Critical Point Calculation Error **\r\n"
                                      " ** Problems encountered with convergence.\r\n\r\n\r\n");
    EXPECT_TRUE(no_child_left());
}

// Fault caught: a break request ignored until the engine returns.
TEST_F(EngineProcess, BreakByTheUserEndsTheCall) {
    EngineReply slow;
    slow.sleepMilliseconds = 60000;
    Reply(slow);
    host.breakAfterTicks = 3;
    FlashCommand(s, host, *engine);
    EXPECT_EQ(s.Status, -1);
    EXPECT_EQ(host.output, kHeading + "P-T Flash\r\n"
                                      " ** Flash Calculation Error **\r\n"
                                      " ** T and P Flash\r\n"
                                      " ** Calculation break by user.\r\n\r\n\r\n");
    EXPECT_TRUE(no_child_left());
}

// Fault caught: Single mode cut off by the wall clock (only the engine's own processor-time
// limit applies there).
TEST_F(EngineProcess, SingleModeHasNoWallClockWait) {
    s.threadMode = ThreadMode::Single;
    s.convergence.timeOut = "1";
    EngineReply slow;
    slow.sleepMilliseconds = 1500;
    slow.fractions = {0.5, 0.5};
    slow.comps = {{0.001, 0.999}, {0.999, 0.001}};
    Reply(slow);
    FlashCommand(s, host, *engine);
    EXPECT_EQ(s.Status, 0);
    EXPECT_NE(host.output.find(" Stable Convergence"), std::string::npos);
}

}  // namespace
}  // namespace tavrel::workbench
