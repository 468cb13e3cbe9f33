// The incipient-hydrate command with a scripted engine: the structure order, the engine's
// answers about the remaining structures, the choice of the most stable structure and the
// report of the chosen structure's results.

#include <gtest/gtest.h>

#include <functional>

#include "format_sig.h"
#include "runner_fixture.h"

namespace tavrel::workbench {
namespace {

using namespace testkit;

class Hydrate : public RunnerFixture {
protected:
    // Propane (sII former), i-pentane (sH former) and water: the candidates are Aq 1, V 2,
    // Lhc 3, I 4, sI 5, sII 6, sH 7.
    void SIIAndSHFormers() { Feed({{kPropane, 1}, {kIPentane, 1}, {kWater, 2}}); }

    static EngineReply Found(double value, double answer, bool pressure = true) {
        EngineReply r;
        (pressure ? r.P : r.T) = value;
        r.structureAnswer = answer;
        r.fractions = {0.5, 0.5, 0.0, 0.0, 0.0};
        return r;
    }
    std::vector<int> StructureCodes() const {
        std::vector<int> codes;
        for (const auto& call : Calls()) codes.push_back(static_cast<int>(call.settings[6]));
        return codes;
    }
};

// Fault caught: structures computed in another order, a wrong code of the later structures,
// an answer of 0 that does not drop them, a wrong marker, or the chosen structure's results
// read from its own shorter list at the full list's positions.
TEST_F(Hydrate, OrderingExampleSIIThenSHThenSI) {
    SIIAndSHFormers();
    Type(s.TBox[7], "280");
    EngineReply r = Found(3.5, 0);
    r.comps = {{0.001, 0.0, 0.999}, {0.9, 0.1, 0.0}, {0, 0, 0}, {0, 0, 0}, {0.1, 0.0, 0.9}};
    Reply(r);
    IncipientHydrateCommand(s, host, *engine);

    EXPECT_EQ(HydrateStructureOrder(s), (std::vector<int>{2, 3, 1}));
    ASSERT_EQ(Calls().size(), 1u);
    const EngineCall& call = Calls()[0];
    EXPECT_EQ(call.code, 2);
    EXPECT_DOUBLE_EQ(call.T, 280.0);
    EXPECT_DOUBLE_EQ(call.settings[6], 31.0);
    EXPECT_NE(call.phsProp.find("# of Phases = 05"), std::string::npos) << call.phsProp;
    EXPECT_NE(call.phsProp.find("phase =    05"), std::string::npos) << call.phsProp;
    EXPECT_EQ(s.HydGuessBox[0].text, "P > P sII");
    EXPECT_EQ(s.HydGuessBox[1].text, "3.5000");
    EXPECT_EQ(s.HydGuessBox[2].text, "P > P sII");
    EXPECT_EQ(s.panels.hydrate.structure, "sII Hydrate");
    EXPECT_EQ(s.PBox[7].text, "3.5000");
    EXPECT_EQ(s.SpecPhase, 6);
    EXPECT_EQ(s.CalcCode, 7);
    EXPECT_EQ(s.panels.hydrate.phasesPresent, "Aq-V-sII");
    EXPECT_NE(host.output.find("                             Aqueous     Vapor       sII Hydrate\r\n"), std::string::npos)
        << host.output;
    EXPECT_NE(host.output.find(" Propane                     0.001000    0.900000    0.100000    \r\n"), std::string::npos)
        << host.output;

    // T given P: the same order and the temperature marker.
    ScriptedEngine::Reset();
    s.hydratePGivenT = false;
    Type(s.PBox[7], "10");
    for (auto& box : s.HydGuessBox) box.Clear();
    Reply(Found(285.0, 0, false));
    IncipientHydrateCommand(s, host, *engine);
    ASSERT_EQ(Calls().size(), 1u);
    EXPECT_EQ(Calls()[0].code, 3);
    EXPECT_EQ(s.HydGuessBox[0].text, "T < T sII");
    EXPECT_EQ(s.HydGuessBox[2].text, "T < T sII");
    EXPECT_EQ(s.TBox[7].text, "285.000");
}

// Fault caught: a wrong reading of the answer digits, a dropped structure that is computed
// anyway, or a later structure that does not start from the previous result.
TEST_F(Hydrate, EngineAnswersDropTheStructuresThatWouldNotForm) {
    struct Case {
        double answer;
        std::vector<int> codes;       // Settings 7 of each call
        const char* sIBox;
        const char* sHBox;
    };
    const Case cases[] = {
        {1, {31, 0}, "3.0000", "P > P sII"},
        {10, {31, 1}, "P > P sII", "3.0000"},
        {11, {31, 1, 0}, "3.0000", "3.0000"},
    };
    SIIAndSHFormers();
    Type(s.TBox[7], "280");
    for (const Case& c : cases) {
        SCOPED_TRACE("answer " + std::to_string(static_cast<int>(c.answer)));
        ScriptedEngine::Reset();
        for (auto& box : s.HydGuessBox) box.Clear();
        Reply(Found(2.5, c.answer));
        Reply(Found(3.0, 1));   // sH's own answer about sI: it would form, keep it
        Reply(Found(3.0, NAN));
        IncipientHydrateCommand(s, host, *engine);
        EXPECT_EQ(StructureCodes(), c.codes);
        EXPECT_DOUBLE_EQ(Calls()[0].P, 0.0);   // the engine's own first value
        EXPECT_DOUBLE_EQ(Calls()[1].P, 2.5);   // then the previous structure's result
        EXPECT_EQ(s.HydGuessBox[0].text, c.sIBox);
        EXPECT_EQ(s.HydGuessBox[2].text, c.sHBox);
        EXPECT_EQ(s.panels.hydrate.structure, "sII Hydrate");
    }
}

// Fault caught: the highest pressure chosen, ties going to the later structure, the CPU time
// of one structure only, or the guess box ignored.
TEST_F(Hydrate, MostStableStructureWinsAndTiesGoToTheLowerNumber) {
    Feed({{kMethane, 1}, {kWater, 1}});   // sI first (it has a former), then sII
    Type(s.TBox[7], "280");
    struct Case {
        const char* name;
        double sI, sII;
        bool pGivenT;
        const char* structure;
    };
    const Case cases[] = {
        {"lower pressure of sII", 60.0, 55.0, true, "sII Hydrate"},
        {"equal pressures", 51.88, 51.88, true, "sI Hydrate "},
        {"equal after display rounding", 51.8801, 51.8799, true, "sI Hydrate "},
        {"higher temperature of sII", 285.0, 286.0, false, "sII Hydrate"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedEngine::Reset();
        s.hydratePGivenT = c.pGivenT;
        Type(s.PBox[7], "50");
        for (auto& box : s.HydGuessBox) box.Clear();
        EngineReply first = Found(c.sI, 1, c.pGivenT);
        first.cpu = 0.1;
        EngineReply second = Found(c.sII, NAN, c.pGivenT);
        second.cpu = 0.25;
        Reply(first);
        Reply(second);
        IncipientHydrateCommand(s, host, *engine);
        ASSERT_EQ(Calls().size(), 2u);
        EXPECT_EQ(s.panels.hydrate.structure, c.structure);
        EXPECT_EQ(s.panels.convergenceResults[4], "CPU Time : 0.35 seconds");
    }

    // A checked guess is passed with InitialGuess 1.
    ScriptedEngine::Reset();
    s.hydratePGivenT = true;
    s.panels.hydrate.advanced = true;
    s.panels.hydrate.guessChecked[0] = true;
    Type(s.HydGuessBox[0], "45");
    Reply(Found(51.9, 1));
    Reply(Found(60, NAN));
    IncipientHydrateCommand(s, host, *engine);
    ASSERT_EQ(Calls().size(), 2u);
    EXPECT_EQ(Calls()[0].initialGuess, 1);
    EXPECT_DOUBLE_EQ(Calls()[0].P, 45.0);
    EXPECT_EQ(Calls()[1].initialGuess, 0);
}

// Fault caught: a failed structure reported, or the error lines missing when none converged.
TEST_F(Hydrate, NoStructureConvergedGivesTheHydrateErrorLines) {
    Feed({{kMethane, 1}, {kWater, 1}});
    Type(s.TBox[7], "280");
    Type(s.PBox[7], "51.878");   // the previous run's answer
    s.panels.hydrate.structure = "sI Hydrate ";
    s.panels.hydrate.phasesPresent = "Aq-V-sI";
    EngineReply a, b;
    a.status = 2;
    b.status = 4;
    Reply(a);
    Reply(b);
    IncipientHydrateCommand(s, host, *engine);
    EXPECT_EQ(s.HydGuessBox[0].text, "NA");
    EXPECT_EQ(s.HydGuessBox[1].text, "NA");
    EXPECT_EQ(s.panels.hydrate.structure, "");
    EXPECT_EQ(s.panels.hydrate.phasesPresent, "");
    EXPECT_EQ(s.PBox[7].text, "");
    EXPECT_EQ(host.output, "------------------------------------------------------\r\n"
                           "Hydrate Formation P at T\r\n"
                           " ** Incipient Hydrate Calculation Error **\r\n"
                           " ** T and Incipient Hydrate\r\n"
                           " ** Maximum number of iterations reached.\r\n\r\n\r\n");
}

// Fault caught: a temperature with no hydrate below the Workbench's pressure limit reported as
// an iteration limit only; the engine's search ended at that limit for every structure.
TEST_F(Hydrate, NoHydrateBelowThePressureLimitIsSaid) {
    Feed({{kMethane, 1}, {kWater, 1}});
    Type(s.TBox[7], "340");
    EngineReply a;
    a.status = 4;
    a.P = 10000.0;
    EngineReply noHydrate;   // the flash at 10000 bar: stable, nothing but fluids present
    noHydrate.fractions = {0.5, 0.5};
    Reply(a);
    Reply(a);
    Reply(noHydrate);
    IncipientHydrateCommand(s, host, *engine);
    EXPECT_NE(host.output.find(" ** Maximum number of iterations reached.\r\n"
                               " ** No hydrate forms at this temperature up to 10000. bar, the highest pressure "
                               "tried.\r\n"),
              std::string::npos)
        << host.output;

    // A search that ended below the limit says nothing of the kind; nor does one that ended at
    // the limit where a hydrate is present there (a point near 8000 bar that did not converge)
    // or where the flash there fails.
    EngineReply hydrateThere = noHydrate;
    hydrateThere.fractions = {0.3, 0.3, 0.1, 0.1, 0.1, 0.1};
    EngineReply flashFails;
    flashFails.status = 2;
    for (const auto& [P, check] : {std::pair{2500.0, noHydrate}, {10000.0, hydrateThere}, {10000.0, flashFails}}) {
        host.output.clear();
        ScriptedEngine::Reset();
        a.P = P;
        Reply(a);
        Reply(a);
        Reply(check);
        IncipientHydrateCommand(s, host, *engine);
        EXPECT_EQ(host.output.find("No hydrate forms"), std::string::npos) << P << "\n" << host.output;
    }
}

// Fault caught: "Problems encountered with convergence" reported when no structure could be
// given to the engine at all, and the previous answer left in the result box.
TEST_F(Hydrate, NoStructureToComputeSaysWhy) {
    constexpr int kDecane = 30;   // no hydrate former
    struct Case {
        const char* name;
        std::vector<FeedAmount> feed;
        std::function<void(WorkbenchState&)> change;
        const char* message;
    };
    const Case cases[] = {
        {"water at 0", {{kMethane, 1}, {kWater, 0}}, [](WorkbenchState&) {}, kHydrateWaterZero},
        {"no former", {{kDecane, 1}, {kWater, 1}}, [](WorkbenchState&) {}, kHydrateNoFormer},
        {"hydrate phases deselected", {{kMethane, 1}, {kWater, 1}},
         [](WorkbenchState& w) { w.PhaseSelected[5] = w.PhaseSelected[6] = w.PhaseSelected[7] = false; },
         kHydratePhasesNotSelected},
        {"no structure included", {{kMethane, 1}, {kWater, 1}},
         [](WorkbenchState& w) { w.panels.hydrate.include = {false, false, false}; }, kHydrateNoStructureIncluded},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedEngine::Reset();
        s = WorkbenchState{};
        s.dravicel = dravicel.entries;
        s.threadMode = ThreadMode::Single;
        host = ScriptedUiHost{};
        Feed(c.feed);
        c.change(s);
        Type(s.TBox[7], "280");
        Type(s.PBox[7], "51.878");
        s.panels.hydrate.structure = "sI Hydrate ";
        IncipientHydrateCommand(s, host, *engine);
        EXPECT_TRUE(Calls().empty());
        EXPECT_EQ(host.messageTexts(), std::vector<std::string>{c.message});
        EXPECT_EQ(host.output.find("convergence"), std::string::npos) << host.output;
        EXPECT_EQ(s.PBox[7].text, "");
        EXPECT_EQ(s.panels.hydrate.structure, "");
    }
}

}  // namespace
}  // namespace tavrel::workbench

namespace tavrel::workbench {
namespace {

using namespace testkit;

class HydrateBesideFailed : public RunnerFixture {
protected:
    static EngineReply Failed(int status) {
        EngineReply r;
        r.status = status;
        return r;
    }
    static EngineReply Found(double value, double answer, bool pressure = true) {
        EngineReply r;
        (pressure ? r.P : r.T) = value;
        r.structureAnswer = answer;
        r.fractions = {0.5, 0.5, 0.0, 0.0, 0.0};
        return r;
    }
};

// Fault caught: an answer beside a failed structure presented as the incipient structure
// without a word; the structure test made at another point or for other structures; its
// answer digits read the wrong way round; the report or the boxes taking the test call's
// results in place of the reported structure's.
TEST_F(HydrateBesideFailed, ReportAndPanelSayWhetherTheFailedStructureWouldForm) {
    const std::string sIForms = " ** Warning: the sI Hydrate calculation failed, and sI Hydrate would form at this point too.\r\n"
                                " ** The incipient point may lie at a lower pressure: sII Hydrate may not be the incipient "
                                "structure.\r\n";
    struct Case {
        const char* name;
        std::vector<FeedAmount> feed;
        bool pGivenT;
        std::vector<EngineReply> replies;   // the structures in order, then the test call
        double testCode;                    // Settings 7 of the test call
        double testedAt;                    // its starting P (or T)
        const char* reported;
        std::string lines;                  // after the report
        const char* note;
    };
    const std::vector<FeedAmount> methane = {{kMethane, 1}, {kWater, 1}};   // sI, then sII
    const std::vector<FeedAmount> sIIAndSH = {{kPropane, 1}, {kIPentane, 1}, {kWater, 2}};   // sII, sH, sI
    EngineReply testForms = Found(60.7, 1), testNotForms = Found(60.7, 0);
    const Case cases[] = {
        {"the failed sI would form", methane, true, {Failed(4), Found(60.7, NAN), testForms}, 1, 60.7, "sII Hydrate",
         sIForms + "\r\n\r\n", "sI failed and would form here: may not be the incipient structure"},
        {"the failed sI would not form", methane, true, {Failed(4), Found(60.7, NAN), testNotForms}, 1, 60.7,
         "sII Hydrate",
         " The sI Hydrate calculation failed; sI Hydrate would not form at this point, so sII Hydrate is the incipient "
         "structure.\r\n\r\n\r\n",
         "sI failed, would not form here"},
        {"the test call fails", methane, true, {Failed(4), Found(60.7, NAN), Failed(3)}, 1, 60.7, "sII Hydrate",
         " ** Warning: the sI Hydrate calculation failed, and whether it would form at this point could not be "
         "tested.\r\n ** The incipient point may lie at a lower pressure: sII Hydrate may not be the incipient "
         "structure.\r\n\r\n\r\n",
         "sI failed, not tested: may not be the incipient structure"},
        {"the later sII fails, T given P", methane, false, {Found(285.1, 1, false), Failed(3), Found(285.1, 1, false)},
         2, 285.1, "sI Hydrate ",
         " ** Warning: the sII Hydrate calculation failed, and sII Hydrate would form at this point too.\r\n"
         " ** The incipient point may lie at a higher temperature: sI Hydrate may not be the incipient "
         "structure.\r\n\r\n\r\n",
         "sII failed and would form here: may not be the incipient structure"},
        {"two failed, only the first would form", sIIAndSH, true, {Failed(4), Failed(4), Found(3.0, NAN), Found(3.0, 10)},
         23, 3.0, "sI Hydrate ", "",
         "sII failed and would form here: may not be the incipient structure; sH failed, would not form here"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedEngine::Reset();
        host.output.clear();
        Feed(c.feed);
        s.hydratePGivenT = c.pGivenT;
        Type(s.TBox[7], c.pGivenT ? "280" : "");
        Type(s.PBox[7], c.pGivenT ? "" : "100");
        for (auto& box : s.HydGuessBox) box.Clear();
        for (const EngineReply& r : c.replies) Reply(r);
        IncipientHydrateCommand(s, host, *engine);

        ASSERT_EQ(Calls().size(), c.replies.size());
        const EngineCall& test = Calls().back();
        EXPECT_EQ(test.code, c.pGivenT ? 2 : 3);
        EXPECT_EQ(test.initialGuess, 1);
        EXPECT_DOUBLE_EQ(c.pGivenT ? test.P : test.T, c.testedAt);
        EXPECT_DOUBLE_EQ(c.pGivenT ? test.T : test.P, c.pGivenT ? 280.0 : 100.0);
        EXPECT_DOUBLE_EQ(test.settings[6], c.testCode);
        EXPECT_EQ(s.panels.hydrate.structure, c.reported);
        EXPECT_EQ(s.panels.hydrate.structureNote, c.note);
        EXPECT_EQ(s.Status, 0);
        EXPECT_EQ(c.pGivenT ? s.PBox[7].text : s.TBox[7].text, c.pGivenT ? FormatSig(kSigPressure, c.testedAt)
                                                                        : FormatSig(kSigTemperature, c.testedAt));
        if (!c.lines.empty()) {
            const size_t at = host.output.find(c.lines);
            ASSERT_NE(at, std::string::npos) << host.output;
            EXPECT_EQ(at + c.lines.size(), host.output.size()) << "the lines close the report";
            EXPECT_LT(host.output.find(" Stable Convergence\r\n"), at);
        }
    }

    // The tested structure list and phase list of the first case: the reported sII alone among
    // the hydrates, specified at fraction 0.
    ScriptedEngine::Reset();
    Feed(methane);
    s.hydratePGivenT = true;
    Type(s.TBox[7], "280");
    for (auto& box : s.HydGuessBox) box.Clear();
    for (const EngineReply& r : {Failed(4), Found(60.7, NAN), testForms}) Reply(r);
    IncipientHydrateCommand(s, host, *engine);
    ASSERT_EQ(Calls().size(), 3u);
    EXPECT_EQ(Calls()[2].phsProp, Calls()[1].phsProp);

    // Nothing failed: no test call, no note, and a note of the last command is cleared.
    ScriptedEngine::Reset();
    host.output.clear();
    for (auto& box : s.HydGuessBox) box.Clear();
    Reply(Found(51.9, 1));
    Reply(Found(58.4, NAN));
    IncipientHydrateCommand(s, host, *engine);
    EXPECT_EQ(Calls().size(), 2u);
    EXPECT_EQ(s.panels.hydrate.structureNote, "");
    EXPECT_EQ(host.output.find("Warning"), std::string::npos);
}

}  // namespace
}  // namespace tavrel::workbench
