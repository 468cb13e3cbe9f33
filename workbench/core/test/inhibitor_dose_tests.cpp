// The inhibitor requirement with a scripted engine: what happens to an incipient point the
// engine fails on.

#include <gtest/gtest.h>

#include "inhibitor_dose.h"
#include "runner_fixture.h"

namespace tavrel::workbench {
namespace {

using namespace testkit;

class InhibitorDoseRetry : public RunnerFixture {
protected:
    // A formation temperature for sI with sII and sH answered as not forming.
    static EngineReply Found(double T) {
        EngineReply r;
        r.T = T;
        r.structureAnswer = 0;
        r.fractions = {0.5, 0.5, 0.0, 0.0, 0.0};
        return r;
    }
    static EngineReply Failed() {
        EngineReply r;
        r.status = 2;
        r.structureAnswer = 0;
        return r;
    }
    InhibitorDose Run() {
        Feed({{kMethane, 1}, {kWater, 1}, {kMethanol, 0}});
        InhibitorDoseInputs in;
        in.pressure = 100.0;
        in.lowestT = 285.0;
        in.share = {100.0, 0.0, 0.0};
        return InhibitorDoseCommand(s, host, *engine, in);
    }
};

// Fault caught: a failed point passed over in silence, a retry from no start or from a
// made-up one, or a dose given when no point at it could be computed.
TEST_F(InhibitorDoseRetry, FailedPointIsReportedAndTriedOnceFromThePreviousAnswer) {
    Reply(Found(290.0));     // no inhibitor
    Reply(Failed());         // the first dose, from the engine's own estimate
    Reply(Found(282.004));   // the same dose from the previous answer
    const InhibitorDose d = Run();
    ASSERT_EQ(d.outcome, DoseOutcome::Dose) << d.message;
    ASSERT_GE(Calls().size(), 3u);
    EXPECT_EQ(Calls()[1].initialGuess, 0);
    EXPECT_EQ(Calls()[2].initialGuess, 1);
    EXPECT_NEAR(Calls()[2].T, 290.0, 1e-9);
    EXPECT_EQ(d.evaluations, 3);
    ASSERT_EQ(d.failures.size(), 1u);
    EXPECT_NE(d.failures[0].find("(no initial guess)"), std::string::npos) << d.failures[0];
    EXPECT_NE(host.output.find(" Failed: incipient point at"), std::string::npos) << host.output;

    ScriptedEngine::Reset();
    host.output.clear();
    Reply(Found(290.0));
    Reply(Failed());
    Reply(Failed());
    const InhibitorDose none = Run();
    EXPECT_EQ(none.outcome, DoseOutcome::Failed);
    EXPECT_EQ(none.failures.size(), 2u);
    EXPECT_EQ(none.total, 0.0);
    EXPECT_NE(none.message.find("could not be computed; no dose is given."), std::string::npos) << none.message;
    EXPECT_EQ(host.output.find("Total to Inject"), std::string::npos) << host.output;
}

}  // namespace
}  // namespace tavrel::workbench
