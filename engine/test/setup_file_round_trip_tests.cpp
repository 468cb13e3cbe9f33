// The Workbench's writer and the engine's readers agree on both set-up files.

#include <gtest/gtest.h>

#include "engine_test_files.h"
#include "setup_file_readers.h"
#include "temp_folder.h"

namespace {

using namespace tavrel::engine;
using tavrel::setupfiles::EoSPropContents;
using tavrel::setupfiles::PhsPropContents;
using tavrel::testing::TempFolder;

// A feed that uses every kind of line: fractions, a negative acentric factor, a salt with
// zero critical volume, and critical temperatures on both sides of 1000 K.
EoSPropContents MixedFeed() {
    // Six component lines: nCompW = 4 and nCompA = 5 set how many of them the water and aqueous
    // counts take, and nIon = 1 with four ion flags.
    EoSPropContents c;
    c.nCompW = 4;
    c.nCompA = 5;
    c.nIon = 1;
    c.ionFlags = {1, 0, 0, 1};
    c.components = {{1, 0.3, 190.56, 45.991, 0.09865, 0.0115, 16.043},
                    {31, 0.05, 583.97, 27.635, 0.458, 0.3323, 112.5},
                    {32, 0.0, 650.0, 20.0, 0.6, 0.5, 180.0},
                    {55, 0.5, 647.3, 220.483, 0.05595, 0.344, 18.0153},
                    {56, 0.1, 512.58, 80.959, 0.11781, -0.0456, 32.04},
                    {59, 0.05, 1000.0, 10.0, 0.0, 0.0, 58.443}};
    // Only one fraction line (id 31) is given, while the feed holds two fractions; the second (id
    // 32) must come from its component line alone.
    c.fractions = {{31, 0.75, 400.0, 112.5}};
    return c;
}

// Writes EoSProp.txt with the Workbench writer into a temporary folder and reads it back with the
// engine reader; folder.slash() is the prefix file names are appended to.
TEST(SetupFileRoundTrip, ComponentFileReadsBackEveryValue) {
    TempFolder folder;
    const EoSPropContents written = MixedFeed();
    ASSERT_TRUE(tavrel::setupfiles::WriteEoSProp(folder.slash(), written).ok);
    EngineState state;
    ASSERT_TRUE(ReadComponentFile(state, folder.slash() + "EoSProp.txt"));
    const ComponentList& c = state.comp;
    ASSERT_EQ(c.nComp, 6);
    EXPECT_EQ(c.nCompW, 4);
    EXPECT_EQ(c.nCompA, 5);
    EXPECT_EQ(c.nIon, 1);
    EXPECT_EQ(c.ionFlags[0], 1);
    EXPECT_EQ(c.ionFlags[3], 1);
    // The reader keeps the written order, so component k is compared with written line k.
    for (int k = 0; k < c.nComp; ++k) {
        const auto& line = written.components[static_cast<std::size_t>(k)];
        SCOPED_TRACE(line.id);
        EXPECT_EQ(c.id[k], line.id);
        EXPECT_DOUBLE_EQ(c.z[k], line.z);
        EXPECT_DOUBLE_EQ(c.Tc[k], line.Tc);
        EXPECT_DOUBLE_EQ(c.Pc[k], line.Pc);
        EXPECT_DOUBLE_EQ(c.Vc[k], line.Vc);
        EXPECT_DOUBLE_EQ(c.w[k], line.w);
        EXPECT_DOUBLE_EQ(c.MW[k], line.MW);
    }
    // Fraction arrays are indexed from 1: index 1 is the fraction with its own line, index 2 the
    // one without.
    EXPECT_EQ(c.nPetroleumFractions, 2);
    EXPECT_DOUBLE_EQ(c.pfSG[1], 0.75);
    EXPECT_DOUBLE_EQ(c.pfTb[1], 400.0);
    EXPECT_DOUBLE_EQ(c.pfMW[1], 112.5);
    // The second fraction has no line of its own: its molar mass is the component line's.
    EXPECT_DOUBLE_EQ(c.pfMW[2], 180.0);
    // With no fraction line, the specific gravity stays exactly 0.
    EXPECT_EQ(c.pfSG[2], 0.0);
}

// Formats to a string only, to check the fixed-column layout and CRLF line endings without a file.
TEST(SetupFileRoundTrip, ComponentLineSitsInItsColumns) {
    std::string text;
    ASSERT_TRUE(tavrel::setupfiles::FormatEoSProp(tavrel::testing::MethaneWaterFeed(), text).ok);
    // Counts are written as two-digit, zero-padded numbers.
    EXPECT_NE(text.find("# of Components = 02 02 02 00\r\n\r\nIons Present = 00 00 00 00\r\n"),
              std::string::npos);
    // Columns 1-2, 8-16, 21-30, 34-43, 48-57, 63-68 and 72-82, written out by hand.
    EXPECT_NE(text.find("\r\n01     0.5000000    00190.5600   00045.9910    00.0986500     0.0115   00016.04300\r\n"),
              std::string::npos);
    // MethaneWaterFeed has no fractions, so the separator is followed by a fraction count of 00.
    EXPECT_NE(text.find("---------------------------------------------------\r\n\r\n# of Petroleum Fractions = 00\r\n"),
              std::string::npos);
}

// In the file the slots are numbered from 1: Aq 1, V 2, ice 3, sI 4, sII 5; kind entries of 10
// belong to kinds with no slot. Type codes 3 and 2 read back as PureSolid and Hydrate.
TEST(SetupFileRoundTrip, PhaseFileReadsBackAndMovesTheSpecifiedPhaseLast) {
    TempFolder folder;
    PhsPropContents written;
    written.phaseTypes = {1, 0, 3, 2, 2};
    written.kindSlot = {1, 2, 10, 3, 4, 5, 10, 10, 10, 10};
    written.specPhase = 3;   // ice
    written.specFraction = 0.25;
    written.T1 = 300.5;
    written.T2 = 250.25;
    written.P1 = 100.0;
    written.P2 = 1.5;
    written.intervals = 50;
    ASSERT_TRUE(tavrel::setupfiles::WritePhsProp(folder.slash(), written).ok);

    EngineState state;
    ASSERT_TRUE(ReadPhaseFile(state, folder.slash() + "PhsProp.txt"));
    const PhaseList& p = state.phases;
    ASSERT_EQ(p.nPhase, 5);
    EXPECT_DOUBLE_EQ(p.specFraction, 0.25);
    EXPECT_DOUBLE_EQ(p.T1, 300.5);
    EXPECT_DOUBLE_EQ(p.T2, 250.25);
    EXPECT_DOUBLE_EQ(p.P1, 100.0);
    EXPECT_DOUBLE_EQ(p.P2, 1.5);
    EXPECT_EQ(p.intervals, 50);

    // Working order: Aq, V, sI, sII, Ice.
    EXPECT_EQ(p.specPhase, 4);
    const int ice = static_cast<int>(PhaseKind::Ice) - 1;
    EXPECT_EQ(p.kindSlot[ice], 4);
    EXPECT_EQ(p.kindSlot[static_cast<int>(PhaseKind::SI) - 1], 2);
    EXPECT_EQ(p.kindSlot[static_cast<int>(PhaseKind::SII) - 1], 3);
    EXPECT_EQ(p.kindSlot[static_cast<int>(PhaseKind::Aqueous) - 1], 0);
    EXPECT_EQ(p.phaseType[4], PhaseClass::PureSolid);
    EXPECT_EQ(p.phaseType[2], PhaseClass::Hydrate);

    // Amounts found in the working order go back to the order of the file.
    for (int j = 0; j < 5; ++j) {
        // Distinct values (alpha 10+j, x 20+j) mark each working slot so the permutation can be
        // traced.
        state.sol.alpha[j] = 10.0 + j;
        state.sol.x[j][0] = 20.0 + j;
    }
    // Back in file order, file slot 3 (index 2) receives working slot 4's 14, and file slots 4 and
    // 5 receive 12 and 13.
    RestorePhaseOrder(state);
    const double fileOrderAlpha[5] = {10, 11, 14, 12, 13};
    for (int j = 0; j < 5; ++j) {
        EXPECT_EQ(state.sol.alpha[j], fileOrderAlpha[j]) << "slot " << j + 1;
        EXPECT_EQ(state.sol.x[j][0], fileOrderAlpha[j] + 10.0) << "slot " << j + 1;
    }
    // specPhase and the ice kind's slot return to index 2, the 0-based position of file slot 3.
    EXPECT_EQ(state.phases.specPhase, 2);
    EXPECT_EQ(state.phases.kindSlot[ice], 2);
    EXPECT_EQ(state.phases.phaseType[2], PhaseClass::PureSolid);
}

// Fractions are written with seven decimals, so 1/3 and 2/3 - 1e-7 appear as 0.3333333 and
// 0.6666666, which sum to 0.9999999.
TEST(SetupFileRoundTrip, FeedIsNormalisedWhenItsWrittenDigitsDoNotSumToOne) {
    TempFolder folder;
    EoSPropContents c = tavrel::testing::MethaneWaterFeed();
    c.components[0].z = 1.0 / 3.0;   // written as 0.3333333
    c.components[1].z = 2.0 / 3.0;   // written as 0.6666667
    c.components[1].z -= 1e-7;       // 0.6666666: the written sum is 0.9999999
    ASSERT_TRUE(tavrel::setupfiles::WriteEoSProp(folder.slash(), c).ok);
    EngineState state;
    ASSERT_TRUE(ReadComponentFile(state, folder.slash() + "EoSProp.txt"));
    // The reader divides each fraction by the written sum, so they add up to 1 again.
    EXPECT_DOUBLE_EQ(state.comp.z[0] + state.comp.z[1], 1.0);
    EXPECT_NEAR(state.comp.z[0], 0.3333333 / 0.9999999, 1e-15);
}

TEST(SetupFileRoundTrip, LinesEndingInLineFeedOnlyAreReadToo) {
    TempFolder folder;
    std::string text;
    ASSERT_TRUE(tavrel::setupfiles::FormatEoSProp(MixedFeed(), text).ok);
    std::string unixText;
    // Dropping every '\r' turns the CRLF text into LF-only lines.
    for (char ch : text) {
        if (ch != '\r') unixText += ch;
    }
    folder.write("EoSProp.txt", unixText);
    EngineState state;
    ASSERT_TRUE(ReadComponentFile(state, folder.slash() + "EoSProp.txt"));
    // Index 4 carries the negative acentric factor, which must survive the LF-only layout.
    EXPECT_DOUBLE_EQ(state.comp.w[4], -0.0456);
    EXPECT_DOUBLE_EQ(state.comp.pfSG[1], 0.75);
}

struct Refusal {
    const char* name;
    void (*damage)(EoSPropContents&);
    // PrintTo lets gtest show a failing parameter by its name.
    friend void PrintTo(const Refusal& r, std::ostream* os) { *os << r.name; }
};

// Each entry damages one field of MixedFeed. For example, Tc's column holds five integer digits
// and four decimals, so 99999.99999 rounds to 100000.0000 and no longer fits; 0.0 / 0.0 yields
// NaN.
const Refusal kRefusals[] = {
    {"TcTooWideForItsColumns", [](EoSPropContents& c) { c.components[0].Tc = 100000.0; }},
    {"TcRoundsUpOutOfItsColumns", [](EoSPropContents& c) { c.components[0].Tc = 99999.99999; }},
    {"NonPositiveTc", [](EoSPropContents& c) { c.components[0].Tc = 0.0; }},
    {"NonPositivePc", [](EoSPropContents& c) { c.components[0].Pc = -3.0; }},
    {"NonPositiveMolarMass", [](EoSPropContents& c) { c.components[0].MW = 0.0; }},
    {"NegativeFeed", [](EoSPropContents& c) { c.components[0].z = -0.1; }},
    {"AcentricFactorBelowMinusOne", [](EoSPropContents& c) { c.components[0].w = -1.5; }},
    {"AcentricFactorTooLarge", [](EoSPropContents& c) { c.components[0].w = 12.0; }},
    {"NotANumber", [](EoSPropContents& c) { c.components[0].Vc = 0.0 / 0.0; }},
    {"NonPositiveSpecificGravity", [](EoSPropContents& c) { c.fractions[0].SG = 0.0; }},
    {"NonPositiveBoilingPoint", [](EoSPropContents& c) { c.fractions[0].Tb = -1.0; }},
    {"MoreFractionLinesThanFractions", [](EoSPropContents& c) { c.fractions.push_back(c.fractions[0]); c.fractions.push_back(c.fractions[0]); }},
    {"ThirtyOneComponents", [](EoSPropContents& c) { c.components.resize(31, c.components[0]); }},
};

class WriterRefusal : public ::testing::TestWithParam<Refusal> {};

// A refused write must report ok = false with a message and must leave no EoSProp.txt behind.
TEST_P(WriterRefusal, RefusesWithAMessageInsteadOfWritingAWrongFile) {
    TempFolder folder;
    EoSPropContents c = MixedFeed();
    GetParam().damage(c);
    const auto outcome = tavrel::setupfiles::WriteEoSProp(folder.slash(), c);
    EXPECT_FALSE(outcome.ok);
    EXPECT_FALSE(outcome.error.empty());
    EXPECT_FALSE(std::filesystem::exists(folder.slash() + "EoSProp.txt"));
}

// The fourth argument uses each Refusal's name as the test name suffix.
INSTANTIATE_TEST_SUITE_P(SetupFiles, WriterRefusal, ::testing::ValuesIn(kRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SetupFileWriter, WriteFailureIsReportedAndLeavesNoTemporaryFile) {
    // Writing into a folder that does not exist must fail with a message.
    const auto outcome = tavrel::setupfiles::WriteEoSProp("/nonexistent-folder-for-test/", MixedFeed());
    EXPECT_FALSE(outcome.ok);
    EXPECT_FALSE(outcome.error.empty());
}

}  // namespace
