/*
 * Formats doubles for display: rounds to a requested number of significant digits, drops trailing
 * zeros, and picks plain decimals or an E exponent form by the decimal exponent of the first
 * digit. Rounding comes from printf's %e, whose output ToDecimal splits into sign, digits and
 * exponent; Shortest searches for the fewest digits that parse back to the same rounded value.
 * ReadableNumberText parses the whole text strictly first and returns it unchanged when it is not
 * one finite number.
 */
#include "readable_number.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace tavrel {

namespace {

// Plain decimals from 0.0001 up to below 1E+10; the exponent form outside.
constexpr int kLowestPlainExponent = -4;
constexpr int kHighestPlainExponent = 9;

std::optional<double> ParseWhole(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    // from_chars rejects a leading plus, so one is removed here, letting "+2.5" parse.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Trailing characters ("12abc"), a range error, or an infinite or NaN value reject the text;
    // "inf" and "nan" parse but fail the finiteness check.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::string Scientific(double x, int digits) {
    char buffer[64];
    // Precision digits - 1 yields exactly `digits` significant digits, e.g. 35.9374670898577 at 6
    // gives "3.59375e+01".
    std::snprintf(buffer, sizeof buffer, "%.*e", digits - 1, x);
    return buffer;
}

// x as a sign, its significant digits (no trailing zeros) and the decimal exponent of the first.
struct Decimal {
    bool negative = false;
    std::string digits;
    int exponent = 0;
};

Decimal ToDecimal(double x, int digits) {
    const std::string text = Scientific(x, digits);
    Decimal d;
    size_t p = 0;
    if (text[p] == '-') {
        d.negative = true;
        ++p;
    }
    for (; p < text.size() && text[p] != 'e'; ++p)
        if (text[p] != '.') d.digits += text[p];
    if (p < text.size()) d.exponent = std::atoi(text.c_str() + p + 1);
    while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
    return d;
}

// The fewest significant digits, up to `most`, that read back as x rounded to `most` digits.
Decimal Shortest(double x, int most) {
    const double target = std::strtod(Scientific(x, most).c_str(), nullptr);
    for (int digits = 1; digits < most; ++digits)
        if (std::strtod(Scientific(x, digits).c_str(), nullptr) == target) return ToDecimal(x, digits);
    return ToDecimal(x, most);
}

std::string Plain(const Decimal& d) {
    const int n = static_cast<int>(d.digits.size());
    std::string out;
    if (d.exponent < 0) {
        // Digits "25" with exponent -3 give "0." plus two zeros plus "25", i.e. "0.0025".
        out = "0." + std::string(static_cast<size_t>(-d.exponent - 1), '0') + d.digits;
    } else if (d.exponent + 1 >= n) {
        out = d.digits + std::string(static_cast<size_t>(d.exponent + 1 - n), '0');
    } else {
        out = d.digits.substr(0, static_cast<size_t>(d.exponent + 1)) + "." +
              d.digits.substr(static_cast<size_t>(d.exponent + 1));
    }
    return (d.negative ? "-" : "") + out;
}

std::string WithExponent(const Decimal& d) {
    std::string out = d.negative ? "-" : "";
    out += d.digits.substr(0, 1);
    if (d.digits.size() > 1) out += "." + d.digits.substr(1);
    out += d.exponent < 0 ? "E-" : "E+";
    out += std::to_string(std::abs(d.exponent));
    return out;
}

}  // namespace

std::string ReadableNumber(double x, int significant) {
    if (!std::isfinite(x)) return Scientific(x, 1);
    // Zero, including -0.0, returns "0" here, so no "-0" is produced.
    if (x == 0.0) return "0";
    // The clamp keeps the %e precision from going negative and stops at 17, beyond which a double
    // gains no digits.
    const Decimal d = Shortest(x, std::clamp(significant, 1, 17));
    const bool plain = d.exponent >= kLowestPlainExponent && d.exponent <= kHighestPlainExponent;
    return plain ? Plain(d) : WithExponent(d);
}

std::string ReadableNumberText(std::string_view text, int significant) {
    const std::optional<double> value = ParseWhole(text);
    if (!value) return std::string(text);
    return ReadableNumber(*value, significant);
}

}  // namespace tavrel
