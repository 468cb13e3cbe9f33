#include "plug_number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace tavrel::plugtool {

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Length of the number at the start of `text` (sign, mantissa, optional exponent), 0 when
// the text does not start with one.
size_t number_length(std::string_view text) {
    size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    size_t digits = 0;
    while (i < text.size() && is_digit(text[i])) ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && is_digit(text[i])) ++i, ++digits;
    }
    if (digits == 0) return 0;
    // An exponent counts only when it has digits: "2e" and "2e+" read as 2.
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
        const size_t first = j;
        while (j < text.size() && is_digit(text[j])) ++j;
        if (j > first) i = j;
    }
    return i;
}

// Converts a text that number_length accepted in full.
double convert(std::string_view number) {
    bool negative = false;
    if (number.front() == '+' || number.front() == '-') {
        negative = number.front() == '-';
        number.remove_prefix(1);
    }
    double value = 0.0;
    const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (ec == std::errc::result_out_of_range) {
        // from_chars leaves the value alone out of range: tell huge from tiny by the exponent.
        const auto e = number.find_first_of("eE");
        const bool tiny = e != std::string_view::npos && number.substr(e + 1).starts_with('-');
        value = tiny ? 0.0 : std::numeric_limits<double>::infinity();
    }
    return negative ? -value : value;
}

std::string_view trim_blanks(std::string_view text) {
    while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && is_blank(text.back())) text.remove_suffix(1);
    return text;
}

// |x| as 15 significant decimal digits d0 d1 ... d14 with value 0.d0d1... x 10^(exp + 1);
// 15 digits is what a reader sees, so 2.675 rounds as 2.675 and not as its binary neighbour.
struct Decimal {
    std::string digits;
    int exp = 0;
};

Decimal to_decimal(double x) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.14e", std::fabs(x));
    Decimal d;
    const char* p = buf;
    for (; *p && *p != 'e'; ++p)
        if (is_digit(*p)) d.digits.push_back(*p);
    if (*p == 'e') d.exp = std::atoi(p + 1);
    return d;
}

// round(|x| x 10^places) as a decimal digit string, half away from zero; "" for zero.
std::string scaled_digits(double x, int places) {
    if (x == 0.0) return {};
    const Decimal d = to_decimal(x);
    const int keep = d.exp + 1 + places;
    if (keep < 0) return {};
    std::string out = d.digits.substr(0, static_cast<size_t>(std::min<int>(keep, 15)));
    if (keep > 15) out.append(static_cast<size_t>(keep - 15), '0');
    if (keep < 15 && d.digits[static_cast<size_t>(keep)] >= '5') {
        int i = static_cast<int>(out.size()) - 1;
        for (; i >= 0 && out[static_cast<size_t>(i)] == '9'; --i) out[static_cast<size_t>(i)] = '0';
        if (i < 0)
            out.insert(out.begin(), '1');
        else
            ++out[static_cast<size_t>(i)];
    }
    const auto first = out.find_first_not_of('0');
    return first == std::string::npos ? std::string() : out.substr(first);
}

// Fixed notation with at most `places` decimals and no trailing zeros.
std::string fixed(double x, int places) {
    std::string digits = scaled_digits(x, places);
    if (digits.empty()) return "0";
    if (static_cast<int>(digits.size()) <= places)
        digits.insert(0, static_cast<size_t>(places + 1) - digits.size(), '0');
    std::string integer = digits.substr(0, digits.size() - static_cast<size_t>(places));
    std::string fraction = digits.substr(digits.size() - static_cast<size_t>(places));
    while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
    std::string out = x < 0 ? "-" : "";
    out += integer;
    if (!fraction.empty()) out += "." + fraction;
    return out;
}

}  // namespace

double LeadingNumberValue(std::string_view text) {
    while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
    const size_t n = number_length(text);
    return n == 0 ? 0.0 : convert(text.substr(0, n));
}

std::optional<double> StrictValue(std::string_view text) {
    text = trim_blanks(text);
    if (text.empty() || number_length(text) != text.size()) return std::nullopt;
    const double value = convert(text);
    if (!std::isfinite(value)) return std::nullopt;
    return value;
}

bool IsNumericText(std::string_view text) { return StrictValue(text).has_value(); }

std::optional<float> StrictSingle(std::string_view text) {
    const auto value = StrictValue(text);
    if (!value || std::fabs(*value) > std::numeric_limits<float>::max()) return std::nullopt;
    return static_cast<float>(*value);
}

std::string GeneralNumber(double x) {
    if (std::isnan(x)) return "NaN";
    if (std::isinf(x)) return x > 0 ? "Inf" : "-Inf";
    if (x == 0.0) return "0";
    const Decimal d = to_decimal(x);
    if (d.exp >= 15 || d.exp < -4) {
        std::string m = d.digits.substr(0, 1);
        std::string rest = d.digits.substr(1);
        while (!rest.empty() && rest.back() == '0') rest.pop_back();
        if (!rest.empty()) m += "." + rest;
        char tail[16];
        std::snprintf(tail, sizeof tail, "E%c%02d", d.exp < 0 ? '-' : '+', std::abs(d.exp));
        return (x < 0 ? "-" : "") + m + tail;
    }
    return fixed(x, 14 - d.exp);
}

std::string FormatDigits(double x, std::string_view pattern) {
    if (std::isnan(x)) return "NaN";
    if (std::isinf(x)) return x > 0 ? "Inf" : "-Inf";
    const auto dot = pattern.find('.');
    const int places = dot == std::string_view::npos ? 0 : static_cast<int>(pattern.size() - dot - 1);
    return fixed(x, places);
}

}  // namespace tavrel::plugtool
