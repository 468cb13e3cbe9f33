#pragma once
// Number texts of the Plug tool. Every input and output is the text of a box; a page reads it
// with one of three rules and writes numbers back in the general number format. All reading
// and writing is in the C locale (a period as decimal separator) whatever the user's locale.

#include <optional>
#include <string>
#include <string_view>

namespace tavrel::plugtool {

// The number formed by the longest leading part of the text that reads as a number, leading
// blanks skipped: optional sign, digits with an optional period, and an exponent only when
// digits follow the 'e'. 0 when no such part exists ("12abc" gives 12, "" gives 0).
double LeadingNumberValue(std::string_view text);

// The value of the whole text (blanks around it allowed); nothing when the text is not one
// finite number.
std::optional<double> StrictValue(std::string_view text);

// True when the whole text is a number; an empty or blank text is not.
bool IsNumericText(std::string_view text);

// The strict value stored as a single-precision number, as the pages keep their inputs;
// nothing when the text is not numeric or its value lies beyond the single range.
std::optional<float> StrictSingle(std::string_view text);

// The general number format: at most 15 significant digits, a period, no thousands
// separators, no leading blank ("37.2", "0.01", "40"); magnitudes from 1E+15 up or below
// 0.0001 in the exponent form "1E-05".
std::string GeneralNumber(double x);

// A value written with a digit-placeholder pattern such as "#########.##", "#.##" or "#":
// rounded half away from zero to as many decimals as there are '#' after the point, no
// padding and no trailing zeros. A value with no integer digits keeps a "0" before the point,
// and a point with no decimals after it is left out, so every field stays readable as a
// number ("0.02", "3", "0").
std::string FormatDigits(double x, std::string_view pattern);

}  // namespace tavrel::plugtool
