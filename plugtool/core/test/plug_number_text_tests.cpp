/*
 * Checks the number-text helpers against tables of cases: reading the leading number of a text,
 * reading a whole text strictly in double or single precision, and writing a number in a general
 * 15-digit form or by a digit pattern. The first test holds each text against three readers at
 * once, so the numeric check and the strict value must agree row by row.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "plug_number_text.h"

namespace tavrel::plugtool {
namespace {

// One row for the three readers; a text that only starts with a number, such as "12abc", has a
// leading value but no strict one.
struct TextCase {
    const char* text;
    double leading;                 // leading-number value
    std::optional<double> strict;   // strict value; numeric exactly when present
};

TEST(PlugNumberText, ThreeReadingRules) {
    const TextCase cases[] = {
        {"12abc", 12, std::nullopt},      // digits then letters: a value, but not numeric
        {"", 0, std::nullopt},
        {"   ", 0, std::nullopt},
        {" 3.5e2x", 350, std::nullopt},
        {" 3.5e2 ", 350, 350},
        {"abc", 0, std::nullopt},
        {"  -4.25 kg", -4.25, std::nullopt},
        {".5", 0.5, 0.5},
        {"+7", 7, 7},
        {"1e", 1, std::nullopt},          // an exponent without digits is not part of the number
        {"2e+", 2, std::nullopt},
        {"1E-3", 0.001, 0.001},
        {"1.2.3", 1.2, std::nullopt},
        {"-", 0, std::nullopt},
        {".", 0, std::nullopt},
        {"\t8", 8, 8},
        {"5 6", 5, std::nullopt},         // only leading blanks are skipped
        {"1,5", 1, std::nullopt},         // the C locale: a comma ends the number
        {"0x10", 0, std::nullopt},
        {"inf", 0, std::nullopt},
        {"nan", 0, std::nullopt},
        {"1e400", INFINITY, std::nullopt},
        {"1e-400", 0, 0},
        {"550", 550, 550},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(std::string("text \"") + c.text + "\"");
        EXPECT_DOUBLE_EQ(LeadingNumberValue(c.text), c.leading);
        const auto strict = StrictValue(c.text);
        // Asserted rather than expected, so a missing strict value is never dereferenced below.
        ASSERT_EQ(strict.has_value(), c.strict.has_value());
        if (strict) {
            EXPECT_DOUBLE_EQ(*strict, *c.strict);
        }
        // IsNumericText must say yes exactly where StrictValue gives a value.
        EXPECT_EQ(IsNumericText(c.text), c.strict.has_value());
    }
}

// Single precision tops out near 3.4e38, so 1e39 of either sign is refused while 3e38 is read.
TEST(PlugNumberText, SingleValueRefusesWhatSingleCannotHold) {
    EXPECT_FALSE(StrictSingle("1e39").has_value());
    EXPECT_FALSE(StrictSingle("-1e39").has_value());
    ASSERT_TRUE(StrictSingle("3e38").has_value());
    EXPECT_FLOAT_EQ(*StrictSingle("0.1"), 0.1f);
}

// Fifteen significant digits, with trailing zeros dropped; the table shows the exponent form
// taking over at 1e15 and below 0.0001, with a sign and two exponent digits.
TEST(PlugNumberText, GeneralNumberFormat) {
    const std::pair<double, const char*> cases[] = {
        {37.2, "37.2"},
        {0.01, "0.01"},
        {40, "40"},
        {-279.67, "-279.67"},
        {0, "0"},
        {0.1 + 0.2, "0.3"},                    // 15 digits hide the binary tail
        {2.0 / 3.0, "0.666666666666667"},
        {123456789012345.0, "123456789012345"},
        {1e15, "1E+15"},
        {1.5e20, "1.5E+20"},
        {0.0001, "0.0001"},
        {0.00001, "1E-05"},
        {-2.5e-7, "-2.5E-07"},
    };
    for (const auto& [x, text] : cases) EXPECT_EQ(GeneralNumber(x), text) << x;
}

TEST(PlugNumberText, DigitPatterns) {
    struct Case {
        double x;
        const char* pattern;
        const char* text;
    };
    // Rounding is half away from zero, and trailing zeros and a bare point are dropped: 999.999
    // with "#.##" rounds to 1000.00 and is written "1000", and -0.04 with "#.#" rounds to zero and
    // shows no sign.
    const Case cases[] = {
        {1180.96289, "#########.##", "1180.96"},
        {550, "#########.##", "550"},
        {13469.5186, "#########.##", "13469.52"},
        {0.02f, "#.##", "0.02"},               // single 0.0199999996 reads as 0.02
        {0.5, "#.##", "0.5"},
        {0.125, "#.##", "0.13"},               // half away from zero on the decimal digits
        {2.5, "#", "3"},
        {-2.5, "#", "-3"},
        {5660.4, "#", "5660"},
        {549.95, "#.#", "550"},
        {999.999, "#.##", "1000"},
        {0, "#.##", "0"},
        {-0.04, "#.#", "0"},
        {13.5, "#.#", "13.5"},
        {55.0, "###", "55"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatDigits(c.x, c.pattern), c.text) << c.x << " " << c.pattern;
}

}  // namespace
}  // namespace tavrel::plugtool
