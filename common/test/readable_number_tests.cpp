// What a box shows of a number: readable, and for input boxes the same value.

#include <gtest/gtest.h>

#include <cstdlib>

#include "readable_number.h"

namespace tavrel {
namespace {

// Each case uses the default six digits: 9999999.6 rounds to 1.00000e+07, exponent 7, so it stays
// plain as "10000000", while 1.0e10 has exponent 10 and takes the exponent form.
TEST(ReadableNumber, ResultBoxesShowSixSignificantDigitsWithoutClutter) {
    struct Case {
        double x;
        const char* shown;
    };
    const Case cases[] = {
        {85.0, "85"},
        {0.0, "0"},
        {-0.0, "0"},
        {35.9374670898577, "35.9375"},
        {100.0, "100"},
        {273.15, "273.15"},
        {0.012345678, "0.0123457"},
        {0.0001, "0.0001"},
        {0.000012345, "1.2345E-5"},
        {145038.2, "145038"},
        {9999999.6, "10000000"},
        {1.0e10, "1E+10"},
        {-40.0, "-40"},
        {-0.5, "-0.5"},
        {0.1 + 0.2, "0.3"},
        {2.0 / 3.0, "0.666667"},
    };
    // Streaming the value names the failing case in the test output.
    for (const Case& c : cases) EXPECT_EQ(ReadableNumber(c.x), c.shown) << c.x;
}

// Fault caught: a box that shows a rounded value while the calculation takes another.
TEST(ReadableNumber, InputTextsKeepTheirValueExactly) {
    struct Case {
        const char* text;
        const char* shown;
    };
    const Case cases[] = {
        {"85.", "85"},
        {"0.0E+0", "0"},
        {"1.2346E-2", "0.012346"},
        {"273.150", "273.15"},
        {"145040.", "145040"},
        {"7.162E-1", "0.7162"},
        {"35.9374670898577", "35.9374670898577"},
        {"0.30000000000000004", "0.30000000000000004"},
        {" 40 ", "40"},
        {"+2.5", "2.5"},
        {"1E-05", "1E-5"},
        {"0.00025", "0.00025"},
        {"1e-7", "1E-7"},
        {"1.5E+20", "1.5E+20"},
    };
    for (const Case& c : cases) {
        const std::string shown = ReadableNumberText(c.text);
        EXPECT_EQ(shown, c.shown) << c.text;
        // Besides the text, the shown form must parse to the very double the input parses to, so
        // "0.30000000000000004" may not shrink to "0.3".
        EXPECT_EQ(std::strtod(shown.c_str(), nullptr), std::strtod(c.text, nullptr)) << c.text;
    }
}

TEST(ReadableNumber, TextsThatAreNotOneNumberStayAsTheyAre) {
    // Each fails the strict parse: a lone sign or point, trailing letters, a decimal comma, or
    // "inf" and "nan", which parse but are not finite.
    for (const char* text : {"", ".", "-", "12abc", "sI", "Aq, V", "-", "1,5", "inf", "nan"})
        EXPECT_EQ(ReadableNumberText(text), text);
}

}  // namespace
}  // namespace tavrel
