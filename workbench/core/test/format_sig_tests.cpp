// Display rules: FormatSig, FormatSigTrim, the display patterns and the number texts.

#include <gtest/gtest.h>

#include <cmath>

#include "format_sig.h"
#include "number_text.h"

namespace tavrel::workbench {
namespace {

struct SigCase {
    int kind;
    double x;
    const char* expected;
};

// Fault caught: wrong digit count per kind, wrong branch between the plain, trailing-point
// and scientific forms, or rounding on the binary value instead of the decimal one.
TEST(FormatSig, WorkedValues) {
    const SigCase cases[] = {
        {2, 273.15, "273.15"},
        {1, 273.15, "273.150"},
        {2, 0.0123456, "1.2346E-2"},
        {2, 14.503824327658524, "14.504"},          // 1 bar in psia
        {2, 145038.24327658524, "145040."},         // 10000 bar in psia
        {2, 6.1459826715, "6.1460"},                // Vc 0.0986 L/mol of methane in cm3/g
        {3, 0.71620535714, "7.162E-1"},             // 16.043 / 22.4 (kg/m3)
        {3, 0.044642857143, "4.464E-2"},            // 1 / 22.4 (mol/L)
        {1, 32.0, "32.000"},
        {1, -279.67, "-279.670"},
        {4, 12345.678, "12345.678"},
        {4, 0.5, "5.0000E-1"},                      // one-digit exponent: four decimals
        {4, 1.5e-12, "1.500E-12"},                  // two-digit exponent: three decimals
        {2, 99999.6, "100000."},                    // rounding carries into a new digit
        {2, 1234.5, "1234.5"},
        {2, -1234.5, "-1.2345E+3"},                 // never the malformed "-1234.5."
        {2, 2.34565, "2.3457"},                     // half away from zero on the decimal form
        {5, 273.6, "274."},                         // any other kind: whole number and point
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "kind " << c.kind << " x " << c.x);
        EXPECT_EQ(FormatSig(c.kind, c.x), c.expected);
    }
}

TEST(FormatSigTrim, DropsTrailingZerosAndUsesTheLowerThreshold) {
    const SigCase cases[] = {
        {4, 0.5, "0.5"},
        {4, 2.0, "2."},
        {4, 1.23456789, "1.2345679"},
        {4, 0.031166240727, "3.1166E-2"},           // 0.5 g of methane in moles
        {4, 1.25e-11, "1.25E-11"},
        {4, 123456789.0, "123456790."},
        {2, 0.05, "5.0E-2"},
        {2, 0.15, "0.15"},                          // at or above 0.1 stays plain
        {1, 32.5, "32.5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "kind " << c.kind << " x " << c.x);
        EXPECT_EQ(FormatSigTrim(c.kind, c.x), c.expected);
    }
}

TEST(FormatSig, NonFiniteValuesGiveATextInsteadOfGarbage) {
    EXPECT_EQ(FormatSig(2, std::nan("")), "NaN");
    EXPECT_EQ(FormatSigTrim(4, -INFINITY), "-Inf");
}

struct PatternCase {
    double x;
    const char* pattern;
    const char* expected;
};

// Fault caught: optional digits shown, required digits dropped, sign or exponent width wrong.
TEST(FormatNumber, DisplayPatterns) {
    const PatternCase cases[] = {
        {330.53, "#.000", "330.530"},
        {0.5, "#.000", ".500"},
        {134.0, "#.000", "134.000"},
        {0.81699, "0.00000", "0.81699"},
        {0.003, "##0.0####", "0.003"},
        {-0.046, "##0.0####", "-0.046"},
        {1.5, "##0.0####", "1.5"},
        {1.23e-7, "0.00E+00", "1.23E-07"},
        {0.00023901, "0.00E+00", "2.39E-04"},
        {12.3456, "###0.00", "12.35"},
        {145038.24, "############", "145038"},
        {273.15, "######0.", "273."},
        {-0.0001, "0.00", "0.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pattern);
        EXPECT_EQ(FormatNumber(c.x, c.pattern), c.expected);
    }
}

// Fault caught: locale-dependent parsing, or accepting texts that are not a number.
TEST(ParseNumber, AcceptsOnlyWholeNumbersInTheCLocale) {
    const std::pair<const char*, double> numbers[] = {
        {"12", 12.0}, {" 1.5 ", 1.5}, {"-3", -3.0}, {"+2", 2.0}, {".5", 0.5},
        {"5.", 5.0},  {"1e3", 1000.0}, {"1E-2", 0.01}};
    for (const auto& [text, value] : numbers) {
        SCOPED_TRACE(text);
        ASSERT_TRUE(ParseNumber(text).has_value());
        EXPECT_DOUBLE_EQ(*ParseNumber(text), value);
    }
    for (const char* text : {"", " ", ".", "abc", "12abc", "1,5", "inf", "nan", "0x10", "1e",
                             "--1", "1e400"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(ParseNumber(text).has_value());
    }
}

TEST(PlainNumber, ShortestTextUpToFifteenDigits) {
    const std::pair<double, const char*> cases[] = {
        {37.2, "37.2"},
        {0.01, "0.01"},
        {40.0, "40"},
        {100.0 * 1.8 - 459.67, "-279.67"},
        {1000.0 * 1.8 - 459.67, "1340.33"},
        {0.0001, "0.0001"},
        {1e-5, "1E-05"},
        {1.5e20, "1.5E+20"},
        {0.0, "0"},
    };
    for (const auto& [x, expected] : cases) {
        SCOPED_TRACE(expected);
        EXPECT_EQ(PlainNumber(x), expected);
    }
}

}  // namespace
}  // namespace tavrel::workbench
