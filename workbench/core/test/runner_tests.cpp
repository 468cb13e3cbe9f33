// The calculation runner with a scripted engine: candidate phases, validation, what goes to
// the engine, error lines, the check of displayed values, the metastable re-run, the
// water-free flash and the plot calculation.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <sys/stat.h>

#include "expansion_fluid.h"
#include "feed.h"
#include "property_tables.h"
#include "report.h"
#include "runner_fixture.h"
#include "units.h"

namespace tavrel::workbench {
namespace {

using namespace testkit;

class Runner : public RunnerFixture {};

constexpr const char* kDashes = "------------------------------------------------------\r\n";

// Fault caught: a wrong rule for the possible kinds, positions that do not close up when a
// kind is left out, or a stale chooser entry.
TEST_F(Runner, CandidatePhasesFollowTheFeedAndTheSelection) {
    struct Case {
        const char* name;
        std::vector<FeedAmount> feed;
        std::vector<int> deselected;
        std::vector<int> kinds;
    };
    const Case cases[] = {
        {"methane and water", {{kMethane, 1}, {kWater, 1}}, {}, {1, 2, 3, 4, 5, 6}},
        {"water without feed", {{kMethane, 1}, {kWater, 0}}, {}, {2, 3}},
        {"an sH former", {{kPropane, 1}, {kIPentane, 1}, {kWater, 1}}, {}, {1, 2, 3, 4, 5, 6, 7}},
        {"salts with feed", {{kWater, 1}, {kNaCl, 0.1}, {kCaCl2, 0.1}}, {}, {1, 2, 4, 8, 10}},
        {"methanol without feed", {{kMethanol, 0}, {kWater, 1}}, {}, {1, 2, 4}},
        {"kinds left out", {{kMethane, 1}, {kWater, 1}}, {3, 4}, {1, 2, 5, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        s.PhaseSelected.fill(true);
        for (int kind : c.deselected) s.PhaseSelected[kind] = false;
        Feed(c.feed);
        ASSERT_TRUE(SetVariables(s, host, 0));
        EXPECT_EQ(CandidateKinds(s), c.kinds);
        for (size_t k = 0; k < c.kinds.size(); ++k) {
            EXPECT_EQ(s.PhasePos[c.kinds[k]], static_cast<int>(k) + 1);
            EXPECT_EQ(s.PhaseType[static_cast<int>(k) + 1], s.PhaseClass[c.kinds[k]]);
            EXPECT_EQ(s.panels.phaseChoices[k], s.PhaseName[c.kinds[k]]);
        }
        for (int kind = 1; kind <= kPhaseKinds; ++kind)
            if (std::find(c.kinds.begin(), c.kinds.end(), kind) == c.kinds.end()) {
                EXPECT_EQ(s.PhasePos[kind], 10);
            }
    }
    // A chosen phase that is gone gives way to the first candidate; one that stays is kept.
    s.panels.flash.phaseChoice = s.PhaseName[6];
    s.panels.plot.phaseChoice = "sH Hydrate ";
    DetPha(s);
    EXPECT_EQ(s.panels.flash.phaseChoice, s.PhaseName[6]);
    EXPECT_EQ(s.panels.plot.phaseChoice, s.PhaseName[1]);
}

// Fault caught: a check missing, in the wrong order, with another text, or an engine call
// after a refused input.
TEST_F(Runner, InvalidInputsGiveTheirMessageAndNoEngineCall) {
    struct Case {
        const char* name;
        std::function<void(Runner&)> setUp;
        bool hydrate;
        const char* message;
    };
    auto flash = [](FlashOption option, const char* T, const char* P) {
        return [=](Runner& t) {
            t.Feed({{kMethane, 1}, {kWater, 1}});
            t.s.panels.flash.option = option;
            Type(t.s.TBox[0], T);
            Type(t.s.PBox[0], P);
        };
    };
    auto then = [](std::function<void(Runner&)> first, std::function<void(Runner&)> second) {
        return [=](Runner& t) {
            first(t);
            second(t);
        };
    };
    const auto tp = flash(FlashOption::TemperatureAndPressure, "280", "50");
    const auto tFraction = flash(FlashOption::TAndSpecifiedFraction, "280", "");
    const Case cases[] = {
        {"temperature below range", flash(FlashOption::TemperatureAndPressure, "50", "10"), false, kTemperatureRange},
        {"temperature empty", flash(FlashOption::TemperatureAndPressure, "", "10"), false, kTemperatureNotNumber},
        {"temperature in Celsius", then(flash(FlashOption::TemperatureAndPressure, "-223.15", "10"),
                                        [](Runner& t) {
                                            t.s.UnitChoice[0] = "Celsius";
                                            SetUnits(t.s);
                                        }),
         false, kTemperatureRange},
        {"pressure above range", flash(FlashOption::TemperatureAndPressure, "280", "20000"), false, kPressureRange},
        {"pressure negative", flash(FlashOption::TemperatureAndPressure, "280", "-5"), false, kPressureRange},
        {"pressure not a number", flash(FlashOption::TemperatureAndPressure, "280", "high"), false, kPressureNotNumber},
        {"feed all zero", then(tp, [](Runner& t) { t.Feed({{kMethane, 0}, {kWater, 0}}); }), false, kNoFeed},
        {"negative amount", then(tp, [](Runner& t) { t.Feed({{kMethane, -1}, {kWater, 2}}); }), false, kNegativeFeed},
        {"amounts beyond a double", then(tp, [](Runner& t) { t.Feed({{kMethane, 1e308}, {kWater, 1e308}}); }), false,
         kFeedTooLarge},
        {"no components", [](Runner& t) { Type(t.s.TBox[0], "280"); }, false, kNoComponents},
        {"no phase to choose", then(tFraction, [](Runner& t) { t.s.PhaseSelected.fill(false); }), false, kNoPhaseChosen},
        {"fraction empty", then(tFraction, [](Runner& t) { t.s.panels.flash.fractionText = ""; }), false,
         kNoFractionText},
        {"fraction not a number", then(tFraction, [](Runner& t) { t.s.panels.flash.fractionText = "abc"; }), false,
         kFractionNotNumber},
        {"fraction above one", then(tFraction, [](Runner& t) { t.s.panels.flash.fractionText = "1.5"; }), false,
         kFractionRange},
        {"hydrate without water",
         [](Runner& t) {
             t.Feed({{kMethane, 1}, {kPropane, 1}});
             Type(t.s.TBox[7], "280");
         },
         true, kNoWater},
        {"hydrate guess not a number",
         [](Runner& t) {
             t.Feed({{kMethane, 1}, {kWater, 1}});
             Type(t.s.TBox[7], "280");
             t.s.panels.hydrate.advanced = true;
             t.s.panels.hydrate.guessChecked[1] = true;
             Type(t.s.HydGuessBox[1], "NA");
         },
         true, kPressureNotNumber},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        s = WorkbenchState{};
        s.dravicel = dravicel.entries;
        s.threadMode = ThreadMode::Single;
        host = ScriptedUiHost{};
        ScriptedEngine::Reset();
        c.setUp(*this);
        if (c.hydrate) IncipientHydrateCommand(s, host, *engine);
        else FlashCommand(s, host, *engine);
        EXPECT_EQ(host.messageTexts(), std::vector<std::string>{c.message});
        EXPECT_TRUE(Calls().empty());
        EXPECT_EQ(host.output, "");
    }
}

// Fault caught: position 10 written as the specified phase, which the engine reads as "none".
TEST_F(Runner, TheTenthCandidateCannotBeSpecified) {
    Feed({{kPropane, 1}, {kIPentane, 1}, {kWater, 1}, {kNaCl, 0.1}, {kKCl, 0.1}, {kCaCl2, 0.1}});
    s.panels.flash.option = FlashOption::TAndSpecifiedFraction;
    Type(s.TBox[0], "280");
    s.panels.flash.phaseChoice = "Solid CaCl2";
    FlashCommand(s, host, *engine);
    ASSERT_EQ(s.nPhase, 10);
    EXPECT_EQ(host.messageTexts(), std::vector<std::string>{kTenthPhase});
    EXPECT_TRUE(Calls().empty());

    // The ninth is fine.
    host.messages.clear();
    s.panels.flash.phaseChoice = "Solid KCl  ";
    Reply({});
    FlashCommand(s, host, *engine);
    ASSERT_EQ(Calls().size(), 1u);
    EXPECT_NE(Calls()[0].phsProp.find("phase =    09"), std::string::npos) << Calls()[0].phsProp;
}

// Fault caught: components without feed sent to the engine, fractions not renormalised, or the
// interaction matrix not reduced with the list.
TEST_F(Runner, TheEngineGetsOnlyComponentsWithFeed) {
    Feed({{kMethane, 1}, {3, 0}, {kWater, 3}});
    Type(s.TBox[0], "280");
    Type(s.PBox[0], "50");
    Reply({});
    FlashCommand(s, host, *engine);
    ASSERT_EQ(Calls().size(), 1u);
    const EngineCall& call = Calls()[0];
    EXPECT_EQ(call.code, 1);
    EXPECT_DOUBLE_EQ(call.T, 280.0);
    EXPECT_DOUBLE_EQ(call.P, 50.0);
    EXPECT_NE(call.eosProp.find("# of Components = 02 02 02 00"), std::string::npos) << call.eosProp;
    EXPECT_NE(call.eosProp.find("\r\n01     0.2500000"), std::string::npos) << call.eosProp;
    EXPECT_NE(call.eosProp.find("\r\n55     0.7500000"), std::string::npos) << call.eosProp;
    EXPECT_EQ(call.eosProp.find("\r\n03 "), std::string::npos) << call.eosProp;
    EXPECT_DOUBLE_EQ(call.bip[1], 0.4965);    // methane-water, now neighbours
    EXPECT_DOUBLE_EQ(call.bip[30], 0.4965);
    EXPECT_NE(call.phsProp.find("# of Phases = 06"), std::string::npos) << call.phsProp;
    EXPECT_DOUBLE_EQ(call.settings[0], 1e-6);   // the dialog's defaults
    EXPECT_DOUBLE_EQ(call.settings[3], 100.0);
    EXPECT_DOUBLE_EQ(call.settings[5], 10.0);
}

// Fault caught: a set-up file that cannot be written still followed by an engine call on
// whatever files were there, or two Workbenches sharing one folder of set-up files.
TEST_F(Runner, SetUpFilesArePrivateAndAFailedWriteStopsTheCalculation) {
    std::string error;
    auto other = EngineClient::WithEntry(&ScriptedEngine::Entry, error);
    ASSERT_TRUE(other) << error;
    EXPECT_NE(other->workingFolder(), engine->workingFolder());
    struct stat info {};
    ASSERT_EQ(stat(engine->workingFolder().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);

    Feed({{kMethane, 1}, {kWater, 1}});
    Type(s.TBox[0], "280");
    Type(s.PBox[0], "50");
    Reply({});
    FlashCommand(s, host, *engine);
    EXPECT_TRUE(std::filesystem::exists(engine->workingFolder() + "EoSProp.txt"));
    EXPECT_FALSE(std::filesystem::exists(other->workingFolder() + "EoSProp.txt"));

    // A critical temperature too large for its columns: the file is refused, nothing runs.
    ScriptedEngine::Reset();
    host.output.clear();
    s.PropGrid.SetText(1, kPropTc, "1e12");
    FlashCommand(s, host, *engine);
    EXPECT_TRUE(Calls().empty());
    EXPECT_EQ(host.messageTexts(),
              std::vector<std::string>{"The engine input files could not be written.\n"
                                       "The critical temperature of line 1 does not fit the set-up file layout."});
    EXPECT_EQ(host.output, "");
}

void set_up_and_run(RunnerFixture& t, WorkbenchState& s, UiHost& host, const EngineClient& engine, int code,
                    CommandKind kind) {
    auto type = [](NumberBox& box, const char* text) {
        box.Clear();
        box.text = text;
    };
    switch (kind) {
        case CommandKind::Flash:
            s.panels.flash.option = code == 1   ? FlashOption::TemperatureAndPressure
                                    : code == 2 ? FlashOption::TAndSpecifiedFraction
                                                : FlashOption::PAndSpecifiedFraction;
            type(s.TBox[0], "280");
            type(s.PBox[0], "50");
            FlashCommand(s, host, engine);
            break;
        case CommandKind::IncipientHydrate:
            s.hydratePGivenT = code == 2;
            type(s.TBox[7], "280");
            type(s.PBox[7], "50");
            IncipientHydrateCommand(s, host, engine);
            break;
        case CommandKind::Expansion:
            s.panels.expansion.type = code == 5 ? ExpansionType::Turboexpander : ExpansionType::Valve;
            type(s.TBox[1], "300");
            type(s.PBox[1], "100");
            type(s.PBox[2], "20");
            ExpansionCommand(s, host, engine);
            break;
        case CommandKind::CriticalPoint: CriticalPointCommand(s, host, engine); break;
        case CommandKind::Plot:
            s.panels.plot.option = code == 7   ? PlotOption::SpecifiedPhaseBoundary
                                   : code == 8 ? PlotOption::VleEnvelope
                                               : PlotOption::ExpansionCurves;
            s.panels.plot.type = code == 10 ? ExpansionType::Turboexpander : ExpansionType::Valve;
            s.panels.plot.phaseChoice = s.PhaseName[2];
            s.panels.plot.intervalsText = "5";
            type(s.PBox[4], "10");
            type(s.PBox[5], "50");
            type(s.TBox[6], "300");
            type(s.PBox[6], "100");
            PlotCalculation(s, host, engine);
            break;
    }
    (void)t;
}

// Fault caught: a wrong or missing error line, or convergence results updated for status 6.
TEST_F(Runner, EveryCommandWritesItsErrorLinesForEachFailingStatus) {
    struct Command {
        CommandKind kind;
        int code;
        const char* heading;
        const char* lines;
        int calls;
    };
    const Command commands[] = {
        {CommandKind::Flash, 1, "P-T Flash", " ** Flash Calculation Error **\r\n ** T and P Flash\r\n", 1},
        {CommandKind::Flash, 2, "T-Phase Fraction Flash",
         " ** Flash Calculation Error **\r\n ** T and Specified Phase Flash\r\n", 1},
        {CommandKind::Flash, 3, "P-Phase Fraction Flash",
         " ** Flash Calculation Error **\r\n ** P and Specified Phase Flash\r\n", 1},
        {CommandKind::IncipientHydrate, 2, "Hydrate Formation P at T",
         " ** Incipient Hydrate Calculation Error **\r\n ** T and Incipient Hydrate\r\n", 2},
        {CommandKind::IncipientHydrate, 3, "Hydrate Formation T at P",
         " ** Incipient Hydrate Calculation Error **\r\n ** P and Incipient Hydrate\r\n", 2},
        {CommandKind::Expansion, 4, "Valve Expansion", " ** Expansion Calculation Error **\r\n ** Valve Expansion\r\n", 1},
        {CommandKind::Expansion, 5, "Turboexpander Expansion",
         " ** Expansion Calculation Error **\r\n ** Turboexpansion\r\n", 1},
        {CommandKind::CriticalPoint, 6, "Critical Point Calculation", " ** Critical Point Calculation Error **\r\n", 1},
    };
    struct Status {
        int status;
        double method;
        const char* line;
    };
    const Status statuses[] = {
        {2, 1, " ** Could not find stable solution."},
        {3, 1, " ** Could not find initial starting point using Ideal K-value method."},
        {3, 2, " ** Could not find initial starting point using Incipient Solid Phase K-value method."},
        {4, 1, " ** Maximum number of iterations reached."},
        {5, 1, " ** Time-out setting reached."},
        {6, 1, " ** Problems encountered with convergence."},
        {7, 1, " ** Could not find required files for 'Tavrel.dll'."},
    };
    Feed({{kMethane, 1}, {kWater, 1}});
    s.panels.flash.phaseChoice = s.PhaseName[2];
    for (const Command& c : commands) {
        for (const Status& st : statuses) {
            SCOPED_TRACE(std::string(c.heading) + ", status " + std::to_string(st.status));
            host.output.clear();
            s.panels.convergenceResults = {};
            ScriptedEngine::Reset();
            EngineReply reply;
            reply.status = st.status;
            reply.method = st.method;
            // A failed T-P flash of methane over water is tried once more with sI alone and
            // once with sII alone, unless the call timed out or had no files.
            const bool byStructure = c.kind == CommandKind::Flash && c.code == 1 && st.status != 5 && st.status != 7;
            const int calls = byStructure ? 3 : c.calls;
            for (int k = 0; k < calls; ++k) Reply(reply);
            set_up_and_run(*this, s, host, *engine, c.code, c.kind);
            EXPECT_EQ(static_cast<int>(Calls().size()), calls);
            EXPECT_EQ(host.output, std::string(kDashes) + c.heading + "\r\n" + c.lines + st.line + "\r\n\r\n\r\n");
            // The hydrate command always updates them; the others not for status 6.
            const bool updated = c.kind == CommandKind::IncipientHydrate || st.status != 6;
            EXPECT_EQ(s.panels.convergenceResults[0].empty(), !updated);
        }
    }
}

// Fault caught: plot failures reported with the other commands' lines, or a status of the
// plot table without its lines.
TEST_F(Runner, PlotErrorLinesNameThePlotAndItsStatus) {
    struct Status {
        int status;
        const char* lines;
    };
    const Status statuses[] = {
        {2, " Cannot determine initial starting point.\r\n"},
        {3, " Cannot determine the critical T and P.\r\n"},
        {7, " Cannot find MSExcel file 'Tavrel.xls'.\r\n  Program will not plot using MSExcel.\r\n"},
        {9, "  Errors encountered in MSExcel.\r\n"},
        {5, ""},
    };
    const std::pair<int, const char*> plots[] = {
        {7, "Preparing plot.\r\n ** Plotting Procedure Error **\r\n ** Specified Phase Plot\r\n"},
        {8, "Preparing VLE graph.\r\n ** Plotting Procedure Error **\r\n ** VLE Plot\r\n"},
        {9, "Preparing Valve expansion curve.\r\n ** Plotting Procedure Error **\r\n"
            " ** Valve Expansion Plot\r\n"},
        {10, "Preparing Turboexpansion curve.\r\n ** Plotting Procedure Error **\r\n"
             " ** Turboexpansion Plot\r\n"},
    };
    Feed({{kMethane, 0.9}, {kPropane, 0.1}});
    for (const auto& [code, head] : plots) {
        for (const Status& st : statuses) {
            SCOPED_TRACE("code " + std::to_string(code) + ", status " + std::to_string(st.status));
            host.output.clear();
            ScriptedEngine::Reset();
            EngineReply reply;
            reply.status = st.status;
            Reply(reply);
            set_up_and_run(*this, s, host, *engine, code, CommandKind::Plot);
            ASSERT_EQ(Calls().size(), 1u);
            EXPECT_EQ(Calls()[0].code, code);
            EXPECT_EQ(host.output, std::string(kDashes) + head + st.lines + "\r\n\r\n");
            EXPECT_TRUE(s.plotPending);
        }
    }
}

// Fault caught: only the first fraction and composition checked, or a value that is never
// shown (a phase that is absent) turning a good result into a failure.
TEST_F(Runner, EveryDisplayedValueMustBeANumber) {
    Feed({{kMethane, 1}, {kPropane, 1}});   // candidates Vapor (1), Lhc (2)
    Type(s.TBox[0], "250");
    Type(s.PBox[0], "30");
    auto two_phases = [] {
        EngineReply r;
        r.fractions = {0.6, 0.4};
        r.comps = {{0.7, 0.3}, {0.2, 0.8}};
        r.V = {1.0, 0.1};
        r.H = {-1000, -2000};
        r.S = {-10, -20};
        return r;
    };
    struct Case {
        const char* name;
        std::function<void(EngineReply&)> spoil;
        int status;
    };
    const Case cases[] = {
        {"all numbers", [](EngineReply&) {}, 0},
        {"second component of the second phase", [](EngineReply& r) { r.comps[1][1] = NAN; }, 6},
        {"enthalpy of a present phase", [](EngineReply& r) { r.H[1] = NAN; }, 6},
        {"volume of a present phase", [](EngineReply& r) { r.V[0] = INFINITY; }, 6},
        {"second fraction", [](EngineReply& r) { r.fractions[1] = NAN; }, 6},
        {"enthalpy of an absent phase",
         [](EngineReply& r) {
             r.fractions = {1.0, 0.0};
             r.H[1] = NAN;
         },
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedEngine::Reset();
        host.output.clear();
        EngineReply r = two_phases();
        c.spoil(r);
        Reply(r);
        FlashCommand(s, host, *engine);
        EXPECT_EQ(s.Status, c.status);
        EXPECT_EQ(host.output.find(" ** Problems encountered with convergence.") != std::string::npos, c.status == 6);
    }

    // The pressure found by a specified-fraction flash is shown too.
    ScriptedEngine::Reset();
    s.panels.flash.option = FlashOption::TAndSpecifiedFraction;
    s.panels.flash.phaseChoice = s.PhaseName[3];
    EngineReply r = two_phases();
    r.P = INFINITY;
    Reply(r);
    FlashCommand(s, host, *engine);
    EXPECT_EQ(s.Status, 6);
}

// Fault caught: the re-run maps back only fractions and compositions, so volumes,
// enthalpies, entropies and stability values print under other phases; or it runs with the
// first call's residual or CPU time as its tolerance or time-out.
TEST_F(Runner, MetastableRerunMapsEveryPerPhaseValueBack) {
    Feed({{kMethane, 1}, {kWater, 1}});   // Aq 1, V 2, Lhc 3, I 4, sI 5, sII 6
    s.OutputOption[5] = true;              // enthalpy
    Type(s.TBox[0], "280");
    Type(s.PBox[0], "20");
    EngineReply first;
    first.status = 1;
    first.fractions = {0.0, 0.55, 0.0, 0.0, 0.45, 0.0};
    first.comps = {{0, 0}, {0.99, 0.01}, {0, 0}, {0, 0}, {0.14, 0.86}, {0, 0}};
    first.gibbsResidual = 3e-5;
    first.cpu = 0.2;
    Reply(first);
    // The re-run sees Vapor (slot 1) and sI (slot 2) only.
    EngineReply second;
    second.status = 1;
    second.fractions = {0.6, 0.4};
    second.stability = {0.0, 0.0};
    second.comps = {{0.98, 0.02}, {0.15, 0.85}};
    second.V = {1.1, 0.022};
    second.H = {-80000, -250000};
    second.S = {-110, -165};
    Reply(second);
    s.convergence.gibbsToleranceExponent = "8";
    s.convergence.timeOut = "30";
    FlashCommand(s, host, *engine);

    ASSERT_EQ(Calls().size(), 2u);
    EXPECT_NE(Calls()[1].phsProp.find("# of Phases = 02"), std::string::npos) << Calls()[1].phsProp;
    EXPECT_DOUBLE_EQ(Calls()[1].settings[0], 1e-8);   // reset from the dialog
    EXPECT_DOUBLE_EQ(Calls()[1].settings[5], 30.0);
    EXPECT_EQ(s.Status, 1);
    const EngineArrays& e = s.engine;
    EXPECT_DOUBLE_EQ(e.PhaseFrac[1], 0.6);
    EXPECT_DOUBLE_EQ(e.PhaseFrac[4], 0.4);
    EXPECT_DOUBLE_EQ(e.PhaseFrac[0], 0.0);
    EXPECT_DOUBLE_EQ(e.PhaseV[1], 1.1);
    EXPECT_DOUBLE_EQ(e.PhaseV[4], 0.022);
    EXPECT_DOUBLE_EQ(e.PhaseH[1], -80000);
    EXPECT_DOUBLE_EQ(e.PhaseH[4], -250000);
    EXPECT_DOUBLE_EQ(e.PhaseS[4], -165);
    EXPECT_DOUBLE_EQ(e.PhaseComp[EngineArrays::Index(1, 5)], 0.15);
    EXPECT_DOUBLE_EQ(e.PhaseFrac[10 + 4], 0.0);
    EXPECT_NE(host.output.find(" Meta-Stable Convergence"), std::string::npos);
    const std::string enthalpy = " Enthalpy (kJ/mol)" + std::string(11, ' ') + " -80.000    -250.000    ";
    EXPECT_NE(host.output.find(enthalpy), std::string::npos) << host.output;
}

// Fault caught: the specified phase dropped from the re-run because its amount is zero.
TEST_F(Runner, MetastableRerunKeepsTheSpecifiedPhase) {
    Feed({{kMethane, 1}, {kWater, 1}});
    s.panels.flash.option = FlashOption::TAndSpecifiedFraction;
    s.panels.flash.phaseChoice = s.PhaseName[5];   // sI, position 5
    s.panels.flash.fractionText = "0";
    Type(s.TBox[0], "280");
    EngineReply first;
    first.status = 1;
    first.P = 52;
    first.fractions = {0.5, 0.5, 0, 0, 0, 0};
    Reply(first);
    EngineReply second;
    second.P = 51.9;
    second.fractions = {0.5, 0.5, 0};
    Reply(second);
    FlashCommand(s, host, *engine);
    ASSERT_EQ(Calls().size(), 2u);
    EXPECT_NE(Calls()[1].phsProp.find("# of Phases = 03"), std::string::npos);
    EXPECT_NE(Calls()[1].phsProp.find("phase =    03"), std::string::npos) << Calls()[1].phsProp;
    EXPECT_EQ(s.Status, 0);
    EXPECT_EQ(s.PBox[0].text, "51.900");
}

// Fault caught: a gas over water below the ice point (ice, sI and sII all in the start) ending
// without an answer, or a one-structure result taken although a structure left out would form.
TEST_F(Runner, AFailedFlashIsTriedWithOneHydrateStructureAtATime) {
    Feed({{kMethane, 1}, {kWater, 1}});
    Type(s.TBox[0], "250");
    Type(s.PBox[0], "50");
    EngineReply full;
    full.status = 4;
    Reply(full);
    EngineReply onlySI;   // converges, but the structure test says sII would form there
    onlySI.fractions = {0, 0.4, 0, 0, 0.6};
    onlySI.structureAnswer = 1;
    Reply(onlySI);
    EngineReply onlySII;
    onlySII.fractions = {0, 0.41, 0, 0, 0.59};
    onlySII.structureAnswer = 0;
    Reply(onlySII);
    FlashCommand(s, host, *engine);
    ASSERT_EQ(Calls().size(), 3u);
    EXPECT_NE(Calls()[1].phsProp.find("# of Phases = 05"), std::string::npos) << Calls()[1].phsProp;
    EXPECT_DOUBLE_EQ(Calls()[1].settings[6], 2.0);   // is sII stable at the sI-only result?
    EXPECT_DOUBLE_EQ(Calls()[2].settings[6], 1.0);
    EXPECT_EQ(s.Status, 0);
    EXPECT_DOUBLE_EQ(s.engine.PhaseFrac[4], 0.0);    // sI, position 5
    EXPECT_DOUBLE_EQ(s.engine.PhaseFrac[5], 0.59);   // sII, position 6
    EXPECT_NE(host.output.find("Stable Convergence"), std::string::npos) << host.output;
}

// Fault caught: the water-free flash sending water or inhibitors, a wrong volume, or a reset
// of the user's interaction parameters by the shortened list.
TEST_F(Runner, WaterFreeFlashGivesLitresOfLiquidHydrocarbon) {
    Feed({{kMethane, 1}, {kPropane, 3}, {kWater, 10}, {kMethanol, 2}});
    s.BIPGrid.SetText(1, 2, "0.123");   // a user's edit of methane-propane
    EngineReply r;
    r.fractions = {0.4, 0.6};
    r.V = {2.0, 0.09};
    Reply(r);
    const double litres = HCPTFlash(s, host, *engine, 288.7056, 1.01325);
    ASSERT_EQ(Calls().size(), 1u);
    const EngineCall& call = Calls()[0];
    EXPECT_NE(call.eosProp.find("# of Components = 02 02 02 00"), std::string::npos) << call.eosProp;
    EXPECT_NE(call.eosProp.find("\r\n05     0.7500000"), std::string::npos) << call.eosProp;
    EXPECT_NE(call.phsProp.find("# of Phases = 02"), std::string::npos);
    EXPECT_DOUBLE_EQ(call.bip[30], 0.123);
    EXPECT_NEAR(litres, 0.09 * 0.6 * 4.0, 1e-12);   // 4 mol of water-free feed
    EXPECT_EQ(s.BIPGrid.Text(1, 2), "0.123");
    EXPECT_EQ(s.nComp, 4);
    EXPECT_EQ(host.output, "");
}

// Faults caught: an expansion of a gas in much brine losing its trace components to the
// seven decimals of the whole feed; a salt without water expanded as a gas; the rows of the
// components left out showing what an earlier call left in the result arrays.
TEST_F(Runner, ExpansionsGetTheirFluidAloneRenormalised) {
    struct Case {
        const char* name;
        std::vector<FeedAmount> feed;
        const char* counts;               // first line of EoSProp.txt
        std::vector<std::string> lines;   // component lines of EoSProp.txt, id and feed
        const char* note;                 // report lines after the report
    };
    const Case cases[] = {
        {"gas in brine", {{kMethane, 1}, {3, 0.04}, {kWater, 1e6}, {kNaCl, 1e4}}, "02 02 02 00",
         {"01     0.9615385", "03     0.0384615"}, " NaCl is not part of the expansion.\r\n"},
        {"salts without water", {{kMethane, 0.9}, {kNaCl, 0.05}, {kKCl, 0.05}}, "01 01 01 00", {"01     1.0000000"},
         " NaCl is not part of the expansion.\r\n KCl is not part of the expansion.\r\n"},
        {"methanol without water", {{kMethane, 0.9}, {kWater, 0}, {kMethanol, 0.1}}, "02 01 02 00",
         {"01     0.9000000", "56     0.1000000"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Feed(c.feed);
        Type(s.TBox[1], "300");
        Type(s.PBox[1], "100");
        Type(s.PBox[2], "20");
        s.engine.PhaseComp.fill(0.5);
        host.output.clear();
        ScriptedEngine::Reset();
        EngineReply r;
        r.fractions = {0.0, 1.0};
        r.comps = {{0.0, 0.0}, c.lines.size() == 2 ? std::vector<double>{0.9, 0.1} : std::vector<double>{1.0}};
        Reply(r);
        ExpansionCommand(s, host, *engine);
        ASSERT_EQ(Calls().size(), 1u);
        const std::string& eos = Calls()[0].eosProp;
        EXPECT_NE(eos.find(std::string("# of Components = ") + c.counts), std::string::npos) << eos;
        for (const auto& line : c.lines) EXPECT_NE(eos.find("\r\n" + line), std::string::npos) << line << "\n" << eos;
        for (int i = static_cast<int>(c.lines.size()) + 1; i <= s.nCompR; ++i)
            EXPECT_EQ(s.engine.PhaseComp[static_cast<size_t>(EngineArrays::Index(i, 2))], 0.0) << "row " << i;
        const std::string note = c.note;
        EXPECT_EQ(host.output.substr(host.output.size() - note.size() - 2), note + "\r\n") << host.output;
    }

    // The valve curve gets the same fluid; a feed without one is refused before any call.
    Feed({{kMethane, 1}, {3, 0.04}, {kWater, 1e6}});
    ScriptedEngine::Reset();
    s.panels.plot.option = PlotOption::ExpansionCurves;
    s.panels.plot.type = ExpansionType::Valve;
    s.panels.plot.intervalsText = "5";
    Type(s.TBox[6], "300");
    Type(s.PBox[6], "100");
    PlotCalculation(s, host, *engine);
    ASSERT_EQ(Calls().size(), 1u);
    EXPECT_NE(Calls()[0].eosProp.find("\r\n03     0.0384615"), std::string::npos) << Calls()[0].eosProp;

    Feed({{kWater, 1}, {kNaCl, 0.1}});
    ScriptedEngine::Reset();
    ExpansionCommand(s, host, *engine);
    EXPECT_TRUE(Calls().empty());
    ASSERT_FALSE(host.messages.empty());
    EXPECT_EQ(host.messages.back().text, kNoExpansionFluid);
}

// Fault caught: a plot started with unusable intervals or bounds, or the critical point of
// an envelope not shown.
TEST_F(Runner, PlotCalculationChecksItsInputsAndShowsTheCurve) {
    Feed({{kMethane, 0.9}, {kPropane, 0.1}});
    PlotPanel& plot = s.panels.plot;
    struct Case {
        const char* name;
        PlotOption option;
        const char* intervals;
        const char* low;
        const char* high;
        const char* message;
    };
    const Case cases[] = {
        {"no intervals", PlotOption::SpecifiedPhaseBoundary, "", "10", "50", kIntervalsNotNumber},
        {"bounds reversed", PlotOption::SpecifiedPhaseBoundary, "5", "50", "10", kBoundsOrder},
        {"bounds equal", PlotOption::SpecifiedPhaseBoundary, "5", "10", "10", kBoundsOrder},
        {"too many intervals", PlotOption::SpecifiedPhaseBoundary, "101", "10", "50", kIntervalsRange},
        {"no interval on a curve", PlotOption::ExpansionCurves, "0", "", "", kIntervalsRange},
        {"no inlet of a curve", PlotOption::ExpansionCurves, "5", "", "", kTemperatureNotNumber},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host.messages.clear();
        plot.option = c.option;
        plot.phaseChoice = s.PhaseName[2];
        plot.intervalsText = c.intervals;
        Type(s.PBox[4], c.low);
        Type(s.PBox[5], c.high);
        EXPECT_FALSE(PlotCalculation(s, host, *engine));
        EXPECT_EQ(host.messageTexts(), std::vector<std::string>{c.message});
        EXPECT_TRUE(Calls().empty());
    }

    host.messages.clear();
    plot.option = PlotOption::VleEnvelope;
    plot.intervalsText = "";
    EngineReply r;
    r.T = 232.262;
    r.P = 78.846;
    r.curve = {{188.412, 1.0}, {232.262, 78.846}, {113.158, 1.0}};
    r.criticalIndex = 2;
    Reply(r);
    int points = 0;
    ASSERT_TRUE(PlotCommand(s, host, *engine, points));
    EXPECT_EQ(plot.intervalsText, "1");
    EXPECT_NE(Calls()[0].phsProp.find("intervals = 0000"), std::string::npos);
    EXPECT_EQ(points, 3);
    EXPECT_FALSE(s.plotPending);
    EXPECT_EQ(s.TBox[3].text, "232.262");
    EXPECT_EQ(s.PBox[3].text, "78.846");
    EXPECT_EQ(host.output, std::string(kDashes) +
                               "Preparing VLE graph.\r\n"
                               "   T (K)     P (bar)\r\n"
                               "   188.412   1.0000\r\n"
                               "   232.262   78.846 CP\r\n"
                               "   113.158   1.0000\r\n\r\n\r\n");
}

}  // namespace
}  // namespace tavrel::workbench
