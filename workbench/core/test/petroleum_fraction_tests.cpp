// Petroleum-fraction correlations and default rows.

#include <gtest/gtest.h>

#include "number_text.h"
#include "petroleum_fractions.h"

namespace tavrel::workbench {
namespace {

// The default C7 row (SG 0.7599, Tb 365.1 K, MW 96) is the reference of these cases.
TEST(PetroleumFractions, MolecularWeightAndSpecificGravityReproduceTheC7Row) {
    const auto mw = MWPF(0.7599, 365.1);
    ASSERT_TRUE(mw.ok);
    EXPECT_EQ(FormatNumber(mw.value, "#0.000"), "96.000");

    const auto sg = SGPF(96.0, 365.1);
    ASSERT_TRUE(sg.ok);
    EXPECT_EQ(FormatNumber(sg.value, "0.00000"), "0.75990");
    EXPECT_GT(sg.iterations, 200);   // about 220 steps from SG = 0.9
    EXPECT_LT(sg.iterations, 240);
}

TEST(PetroleumFractions, BoilingTemperatureOfTheC7RowTurnsNegativeAndFails) {
    const auto tb = TbPF(0.7599, 96.0);
    EXPECT_FALSE(tb.ok);
    EXPECT_EQ(tb.value, 0.0);
    EXPECT_EQ(tb.message, "Math Error (cannot determine boiling temperature)");
    EXPECT_EQ(tb.iterations, 3);   // 500 -> 144.23 -> 1017.46 -> negative
}

// Fault caught: an unbounded loop. SG 0.9 and MW 300 oscillate around their root for a few
// hundred steps; with a bound the iteration stops with its message, without one it would
// depend on the iterates settling.
TEST(PetroleumFractions, IterationsAreBoundedAndAConvergedAnswerIsTheRoot) {
    const auto cut = TbPF(0.9, 300.0, 100);
    EXPECT_FALSE(cut.ok);
    EXPECT_EQ(cut.message, "Math Error (cannot determine boiling temperature)");
    EXPECT_EQ(cut.iterations, 100);

    const auto sg_cut = SGPF(96.0, 365.1, 50);
    EXPECT_FALSE(sg_cut.ok);
    EXPECT_EQ(sg_cut.message, "Math Error (cannot determine specific gravity)");

    const auto tb = TbPF(0.9, 300.0);
    ASSERT_TRUE(tb.ok);
    EXPECT_LT(tb.iterations, kPFMaxIterations);
    EXPECT_NEAR(MWPF(0.9, tb.value).value, 300.0, 1e-3);   // the root of the correlation
}

TEST(PetroleumFractions, ArithmeticFailuresGiveTheirMessages) {
    const std::pair<CorrelationResult, const char*> cases[] = {
        {MWPF(-0.5, 365.1), "Math Error (cannot determine molecular weight)"},
        {MWPF(0.0, 365.1), "Math Error (cannot determine molecular weight)"},
        {MWPF(0.76, -10.0), "Math Error (cannot determine molecular weight)"},
        {SGPF(96.0, -10.0), "Math Error (cannot determine specific gravity)"},
        {SGPF(-1.0, 365.1), "Math Error (cannot determine specific gravity)"},
        {TbPF(-0.5, 96.0), "Math Error (cannot determine boiling temperature)"},
    };
    for (const auto& [result, message] : cases) {
        SCOPED_TRACE(message);
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.value, 0.0);
        EXPECT_EQ(result.message, message);
    }
}

TEST(PetroleumFractions, DefaultRowsByNumberAndName) {
    ASSERT_NE(PFDefaultRowNumber(7), nullptr);
    EXPECT_EQ(PFDefaultRowNumber(7)->name, "C7");
    EXPECT_EQ(PFDefaultRowNumber(30)->name, "C30+");
    EXPECT_EQ(PFDefaultRowNumber(5), nullptr);
    EXPECT_EQ(PFDefaultRowNumber(31), nullptr);
    EXPECT_EQ(PFDefaultRowNamed("C10")->Tb_K, 439.0);
    EXPECT_EQ(PFDefaultRowNamed("User"), nullptr);
}

}  // namespace
}  // namespace tavrel::workbench
