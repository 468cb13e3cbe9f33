// Golden report texts of whole commands (scripted engine results, hand-written expected text)
// and the guard against a full output box.

#include <gtest/gtest.h>

#include "report.h"
#include "runner_fixture.h"
#include "units.h"

namespace tavrel::workbench {
namespace {

using namespace testkit;

const std::string kHeading = "------------------------------------------------------\r\n";
const std::string k28(28, ' ');

class Report : public RunnerFixture {
protected:
    // Methane 0.9 and propane 0.1: candidates Vapor (1) and Lhc (2).
    void TwoPhaseFlash() {
        Feed({{kMethane, 0.9}, {kPropane, 0.1}});
        Type(s.TBox[0], "250");
        Type(s.PBox[0], "30");
        EngineReply r;
        r.fractions = {0.7, 0.3};
        r.comps = {{0.95, 0.05}, {0.8, 0.2}};
        r.V = {0.6, 0.09};
        Reply(r);
        FlashCommand(s, host, *engine);
    }
};

// Fault caught: any drift of the layout: widths, order of the columns, the Feed column, the
// unterminated phase-fraction line, line ends.
TEST_F(Report, TwoPhaseFlashWithTheFeedColumn) {
    s.OutputOption[1] = true;
    TwoPhaseFlash();
    EXPECT_EQ(host.output, kHeading + "P-T Flash\r\n"
                                      " Temperature = 250.000 Kelvin\r\n"
                                      " Pressure    = 30.000 bar\r\n"
                                      " Number of Phases Present : 2\r\n"
                                      " Stable Convergence\r\n"
                                      "\t\tMolar Composition of Phases Present\r\n" +
                               k28 + " Feed        Vapor       Lhc        \r\n"
                                     " Methane                     0.900000    0.950000    0.800000    \r\n"
                                     " Propane                     0.100000    0.050000    0.200000    \r\n"
                                     "\r\n"
                                     " Phase Fraction                          0.700000    0.300000    \r\n\r\n");
    EXPECT_EQ(s.panels.flash.phasesPresent, "V-Lhc");
}

// Fault caught: mole fractions printed under a mass title, phase fractions left molar, or the
// feed column in moles. Expected values worked out by hand from MW 16.043 and 44.097.
TEST_F(Report, MassUnitFlashShowsMassFractions) {
    s.FeedT = kGrams;
    s.OutputOption[1] = true;
    Feed({{kMethane, 90}, {kPropane, 10}});
    Type(s.TBox[0], "250");
    Type(s.PBox[0], "30");
    EngineReply r;
    r.fractions = {0.7, 0.3};
    r.comps = {{0.95, 0.05}, {0.8, 0.2}};
    Reply(r);
    FlashCommand(s, host, *engine);
    EXPECT_EQ(host.output, kHeading + "P-T Flash\r\n"
                                      " Temperature = 250.000 Kelvin\r\n"
                                      " Pressure    = 30.000 bar\r\n"
                                      " Number of Phases Present : 2\r\n"
                                      " Stable Convergence\r\n"
                                      "\t\tMass Composition of Phases Present\r\n" +
                               k28 + " Feed        Vapor       Lhc        \r\n"
                                     " Methane                     0.900000    0.873616    0.592709    \r\n"
                                     " Propane                     0.100000    0.126384    0.407291    \r\n"
                                     "\r\n"
                                     " Phase Fraction                          0.652764    0.347236    \r\n\r\n");
}

// Fault caught: the occupancy section missing or misaligned, a long value padded or cut, or
// the specified structure's column missing at amount 0.
TEST_F(Report, IncipientHydrateWithOccupancies) {
    Feed({{kMethane, 1}, {kWater, 1}});
    s.OutputOption[5] = true;   // enthalpy
    s.OutputOption[7] = true;   // cage occupancy
    Type(s.TBox[7], "280");
    EngineReply r;   // sI, at slot 5 of Aq, V, Lhc, I, sI
    r.P = 51.878;
    r.structureAnswer = 0;
    r.fractions = {0.5, 0.5, 0.0, 0.0, 0.0};
    r.comps = {{0.0015, 0.9985}, {0.9997, 0.0003}, {0, 0}, {0, 0}, {0.14, 0.86}};
    r.H = {-1234567, -76579, 0, 0, -251411};
    r.occ = {{0.872, 0.9592, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0}};
    Reply(r);
    IncipientHydrateCommand(s, host, *engine);
    EXPECT_EQ(host.output, kHeading + "Hydrate Formation P at T\r\n"
                                      " Temperature = 280.000 Kelvin\r\n"
                                      " Pressure    = 51.878 bar\r\n"
                                      " Number of Phases Present : 3\r\n"
                                      " Stable Convergence\r\n"
                                      "\t\tMolar Composition of Phases Present\r\n" +
                               k28 + " Aqueous     Vapor       sI Hydrate \r\n"
                                     " Methane                     0.001500    0.999700    0.140000    \r\n"
                                     " Water                       0.998500    0.000300    0.860000    \r\n"
                                     "\r\n"
                                     " Phase Fraction              0.500000    0.500000    0.000000    \r\n"
                                     " Enthalpy (kJ/mol)           -1234.567     -76.579    -251.411    \r\n"
                                     "\r\n"
                                     "\t\tFractional Cage Occupancy of Hydrate Guests\r\n" +
                               std::string(31, ' ') + "sI Hydrate \r\n" + std::string(30, ' ') +
                               "small   large   \r\n"
                               " Methane                     0.8720  0.9592  \r\n"
                               "\r\n\r\n");
    EXPECT_EQ(s.panels.hydrate.phasesPresent, "Aq-V-sI");
    EXPECT_EQ(s.HydGuessBox[1].text, "P > P sI");
}

// Fault caught: the outlet block, the unit names or the conversions of the property sections.
TEST_F(Report, ValveExpansionWithPropertiesInOtherUnits) {
    s.UnitChoice[2] = "cm3/mol";
    s.UnitChoice[3] = "kg/m3";
    SetUnits(s);
    for (int k : {2, 3, 4}) s.OutputOption[k] = true;   // MW, volume, density
    Feed({{kMethane, 0.9}, {kPropane, 0.1}});
    Type(s.TBox[1], "300");
    Type(s.PBox[1], "100");
    Type(s.PBox[2], "20");
    EngineReply r;
    r.T = 257.447;
    r.fractions = {1.0, 0.0};
    r.comps = {{0.9, 0.1}, {0, 0}};
    r.V = {0.5, 0.0};
    Reply(r);
    ExpansionCommand(s, host, *engine);
    EXPECT_EQ(host.output, kHeading + "Valve Expansion\r\n"
                                      " Inlet Temperature  = 300.000 Kelvin\r\n"
                                      " Inlet Pressure     = 100.00 bar\r\n"
                                      " Outlet Temperature = 257.447 Kelvin\r\n"
                                      " Outlet Pressure    = 20.000 bar\r\n"
                                      " Stable Convergence\r\n"
                                      "\r\n"
                                      "    Phases present at Outlet Conditions\r\n" +
                               std::string(26, ' ') + "\r\n\t\tMolar Composition of Phases Present\r\n" + k28 +
                               " Vapor      \r\n"
                               " Methane                     0.900000    \r\n"
                               " Propane                     0.100000    \r\n"
                               "\r\n"
                               " Phase Fraction              1.000000    \r\n"
                               " Molecular Weight (g/mol)      18.848    \r\n"
                               " Volume (cm3/mol)               500.0    \r\n"
                               " Density (kg/m3)                37.70    \r\n"
                               "\r\n");
    EXPECT_EQ(s.TBox[2].text, "257.447");
    EXPECT_EQ(s.panels.expansion.phasesPresent, "V");
}

// Fault caught: an expansion of a wet feed reporting water 0 and a vapour fraction of 1
// without saying that water was left out.
TEST_F(Report, ExpansionOfAWetFeedSaysWaterIsLeftOut) {
    for (const bool wet : {true, false}) {
        SCOPED_TRACE(wet);
        host.output.clear();
        Feed({{kMethane, 0.9}, {kWater, wet ? 0.1 : 0.0}});
        Type(s.TBox[1], "300");
        Type(s.PBox[1], "100");
        Type(s.PBox[2], "20");
        EngineReply r;
        r.T = 280.0;
        r.fractions = {1.0};
        r.comps = {{1.0, 0.0}};
        Reply(r);
        ExpansionCommand(s, host, *engine);
        const std::string line = std::string(kWaterLeftOutOfExpansion) + "\r\n Stable Convergence";
        EXPECT_EQ(host.output.find(line) != std::string::npos, wet) << host.output;
    }
}

// Fault caught: the critical point reported in K under a Celsius caption, or with the flash
// captions of the convergence results.
TEST_F(Report, CriticalPointInCelsius) {
    s.UnitChoice[0] = "Celsius";
    SetUnits(s);
    Feed({{kMethane, 0.9}, {kPropane, 0.1}});
    EngineReply r;
    r.T = 215.7;
    r.P = 64.918;
    Reply(r);
    CriticalPointCommand(s, host, *engine);
    EXPECT_EQ(host.output, kHeading + "Critical Point Calculation\r\n"
                                      " Critical Temperature  = -57.450 Celsius\r\n"
                                      " Critical Pressure     = 64.918 bar\r\n"
                                      "\r\n");
    EXPECT_EQ(s.panels.convergenceResults[0].rfind("Temperature Tolerance : ", 0), 0u);
}

// Fault caught: a full box that abandons the report even when the user agreed to clear it,
// or a box cleared without asking.
TEST_F(Report, FullOutputBoxIsClearedOnYesAndTheReportWritten) {
    const std::string old = std::string(1000, 'x') + "\r\n" + std::string(1000, 'y') + "\r\n" + std::string(10, 'z');
    struct Case {
        const char* name;
        std::size_t spare;       // room left in the box
        bool answer;
        bool withHeading;        // the heading fitted before the box ran full
        const char* lines;       // lines of the box when it ran full
    };
    const Case cases[] = {
        {"full at the heading, yes", 10, true, true, "3"},
        {"full at the report, yes", 100, true, false, "5"},
        {"full at the heading, no", 10, false, false, "3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedEngine::Reset();
        host = ScriptedUiHost{};
        host.output = old;
        host.outputCapacity = old.size() + c.spare;
        host.yesNo = {c.answer};
        TwoPhaseFlash();
        ASSERT_EQ(host.questions.size(), 1u);
        EXPECT_EQ(host.questions[0].title, "Memory Error");
        EXPECT_EQ(host.questions[0].text, std::string("Out of Memory.  Too many lines in output box (") + c.lines +
                                              ").\nWould you like to clear the output box?");
        if (!c.answer) {
            EXPECT_EQ(host.output, old);
            EXPECT_EQ(host.outputResets, 0);
            continue;
        }
        EXPECT_EQ(host.outputResets, 1);
        EXPECT_EQ(host.output.rfind(kHeading, 0) == 0, c.withHeading) << host.output;
        EXPECT_NE(host.output.find(" Phase Fraction              0.700000    0.300000    \r\n\r\n"), std::string::npos);
    }
}

}  // namespace
}  // namespace tavrel::workbench
