#pragma once
// Numbers as the windows show them to be read: no trailing point ("85"), zero as "0", plain
// decimals for everyday magnitudes and the exponent form only for very small or very large
// ones ("1.5E-7", "3.2E+12"). Files and reports keep their own fixed formats; this is for
// what a box shows.

#include <string>
#include <string_view>

namespace tavrel {

// x with at most `significant` significant digits (1..17), trailing zeros dropped. With 17
// the text is the shortest one that reads back as exactly x.
std::string ReadableNumber(double x, int significant = 6);

// A number text shown the readable way with at most `significant` digits; with 17 (the
// default) the result reads back as the same number as `text` ("85." -> "85", "0.0E+0" ->
// "0", "1.2346E-2" -> "0.012346"), so an input box can show it without changing its value.
// A text that is not one number (empty, "-", "12abc", "sI") comes back unchanged.
std::string ReadableNumberText(std::string_view text, int significant = 17);

}  // namespace tavrel
