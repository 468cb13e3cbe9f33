#include "fortran_fields.h"

#include <array>
#include <charconv>
#include <cmath>

namespace tavrel::corerecovery {

namespace {

// Widest field the formatter takes; every layout of the history file is far narrower.
constexpr int kMaxDigits = 40;
constexpr int kMaxDecimals = 20;

// Decimal digits of |x| rounded to d decimals, half away from zero, as "int" and "frac".
// The value is first printed with many more decimals than needed: a double is a finite
// binary fraction, so its exact value decides the rounding, not a second rounding step.
void RoundedDigits(double x, int d, std::string& intPart, std::string& fracPart) {
    constexpr int kGuardDigits = 40;
    std::array<char, kMaxDigits + kMaxDecimals + kGuardDigits + 8> buf{};
    // to_chars: a period whatever the locale of the program that loaded the library.
    const auto printed = std::to_chars(buf.data(), buf.data() + buf.size(), x, std::chars_format::fixed,
                                       d + kGuardDigits);
    const std::string text(buf.data(), printed.ptr);
    const size_t point = text.find('.');
    std::string digits = text.substr(0, point) + text.substr(point + 1, static_cast<size_t>(d));
    const bool roundUp = text[point + 1 + static_cast<size_t>(d)] >= '5';
    bool carry = roundUp;
    for (size_t i = digits.size(); carry && i-- > 0;) {
        carry = digits[i] == '9';
        digits[i] = carry ? '0' : static_cast<char>(digits[i] + 1);
    }
    if (carry) digits.insert(digits.begin(), '1');
    const size_t intLength = digits.size() - static_cast<size_t>(d);
    intPart = digits.substr(0, intLength);
    fracPart = digits.substr(intLength);
    const size_t firstNonZero = intPart.find_first_not_of('0');
    intPart = firstNonZero == std::string::npos ? "0" : intPart.substr(firstNonZero);
}

}  // namespace

std::string FixedField(double x, int w, int d) {
    const std::string stars(static_cast<size_t>(w), '*');
    if (!std::isfinite(x) || w <= 0 || w > kMaxDigits || d < 0 || d > kMaxDecimals) return stars;
    // Anything this large cannot fit, and would not fit the print buffer either.
    if (std::fabs(x) >= 1e39) return stars;
    std::string intPart, fracPart;
    RoundedDigits(std::fabs(x), d, intPart, fracPart);
    const std::string sign = std::signbit(x) && x != 0.0 ? "-" : "";
    std::string text = sign + intPart + "." + fracPart;
    if (text.size() > static_cast<size_t>(w) && intPart == "0") text = sign + "." + fracPart;
    if (text.size() > static_cast<size_t>(w)) return stars;
    return std::string(static_cast<size_t>(w) - text.size(), ' ') + text;
}

std::string TextField(std::string_view text, int w) {
    if (w <= 0) return {};
    if (text.size() >= static_cast<size_t>(w)) return std::string(text.substr(0, static_cast<size_t>(w)));
    return std::string(static_cast<size_t>(w) - text.size(), ' ') + std::string(text);
}

}  // namespace tavrel::corerecovery
