// Fixed-width fields of the time history and its two line layouts.

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "core_record_file.h"
#include "fortran_fields.h"

namespace {

using namespace tavrel::corerecovery;

struct FieldCase {
    double x;
    int w, d;
    const char* text;
};

TEST(FixedField, WidthsRoundingLeadingZeroAndOverflow) {
    const std::vector<FieldCase> cases = {
        {3600.0, 6, 1, "3600.0"},
        {45.6789, 6, 3, "45.679"},
        {3.768565, 6, 3, " 3.769"},
        {-1.5, 6, 3, "-1.500"},
        {3700000.0, 11, 1, "  3700000.0"},
        // Exact binary ties round away from zero.
        {0.125, 5, 2, " 0.13"},
        {-0.125, 5, 2, "-0.13"},
        {0.0625, 5, 3, "0.063"},
        // The leading zero goes only when the field is too narrow for it.
        {0.0123, 5, 4, ".0123"},
        {0.0123, 6, 4, "0.0123"},
        {0.0, 4, 3, ".000"},
        {-0.5, 5, 3, "-.500"},
        // Too wide even without the zero, or wide only after rounding.
        {-0.5, 4, 3, "****"},
        {100.0, 6, 3, "******"},
        {99.9996, 6, 3, "******"},
        {0.99996, 5, 4, "*****"},
        {10000.0, 6, 1, "******"},
        {1e300, 11, 1, "***********"},
        {std::numeric_limits<double>::quiet_NaN(), 6, 3, "******"},
        {-std::numeric_limits<double>::infinity(), 6, 3, "******"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + " F" + std::to_string(c.w) + "." + std::to_string(c.d));
        EXPECT_EQ(FixedField(c.x, c.w, c.d), c.text);
    }
}

TEST(TextField, RightJustifiedOrCut) {
    EXPECT_EQ(TextField("ab", 4), "  ab");
    EXPECT_EQ(TextField("abcdef", 4), "abcd");
}

TEST(CoreFileLines, HeaderAndRecordLayout) {
    EXPECT_EQ(HeaderLine(), "Time (s) Hydrate Radius (cm) Percent Dissociated");

    const CoreRecord r{1098.9, 0.0092, 0.0, 3.768565, 7.998, 0.0652, 3738591.289, 15.3603};
    const std::string line = RecordLine(r);
    EXPECT_EQ(line, "1098.9 .0092 .000  3.769  7.998  0.065   3738591.3 15.360");
    // Front at the axis: 100 does not fit F6.3.
    EXPECT_EQ(RecordLine({1.0, 0.0, 0.0, 1.0, 1.0, 1.0, 1.0, 100.0}).substr(51), "******");
}

}  // namespace
