#pragma once
// Number texts of the Workbench: strict parsing in the C locale, the plain text of a number,
// and the display patterns ("#0.000", "0.000E+##", ...) used by boxes, grids and the report.

#include <optional>
#include <string>
#include <string_view>

namespace tavrel::workbench {

// The whole text (blanks around it allowed) must read as one finite number in the C locale:
// optional sign, digits with an optional period, optional exponent. An empty text, a lone
// "." or a number followed by letters is not a number.
std::optional<double> ParseNumber(std::string_view text);
bool IsNumber(std::string_view text);

// The value of a text that should hold a number, or fallback when it does not.
double NumberOr(std::string_view text, double fallback);

// Plain text of a number: up to 15 significant digits, no trailing zeros, a period as the
// decimal separator ("37.2", "0.01", "40", "-279.67"); very large or small magnitudes in the
// form "1E-05".
std::string PlainNumber(double x);

// A value written with a display pattern. Fixed patterns use '0' (digit always shown) and
// '#' (digit shown when significant) around an optional '.'; the point is kept even when no
// decimals follow ("######0." gives "273."). Scientific patterns are a fixed mantissa pattern
// followed by "E+" (sign always shown) or "E-" (sign only when negative) and exponent digits.
// Values are rounded half away from zero on their 15-digit decimal form.
std::string FormatNumber(double x, std::string_view pattern);

}  // namespace tavrel::workbench
