/*
 * Reads and writes numbers as text through a decimal digit string rather than binary arithmetic. A
 * double is first turned into at most 15 significant digits with a power-of-ten exponent. All
 * rounding, padding and digit picking then works on that string, so values round as they read.
 * ParseNumber checks the text's shape by hand before handing it to from_chars. FormatNumber's
 * scientific path reuses the fixed formatter for its mantissa after rounding the whole value.
 */
#include "number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace tavrel::workbench {

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }

// Only spaces and tabs are trimmed, so a line end around a number makes it unreadable.
std::string_view trim_blanks(std::string_view text) {
    while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && is_blank(text.back())) text.remove_suffix(1);
    return text;
}

// A decimal number d0.d1d2... x 10^exp with at most 15 significant digits; zero has no digits.
struct Decimal {
    bool negative = false;
    // Significant digits without a point, the first one non-zero, with no trailing zeros; exp is
    // the power of ten of the first digit, so 273.15 is "27315" with exp 2.
    std::string digits;
    int exp = 0;
};

void strip_trailing_zeros(Decimal& d) {
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
}

// 15 significant digits match what a user reads, so that 273.15 rounds as 273.15 and not as
// its binary neighbour 273.149999...
Decimal to_decimal(double x) {
    Decimal d;
    if (x == 0.0) return d;
    char buf[40];
    // %.14e gives one digit before the point and 14 after, e.g. 2.73150000000000e+02, read as
    // digits 27315 and exp 2. The sign is kept apart, so all rounding below works on the
    // magnitude, which makes it half away from zero.
    std::snprintf(buf, sizeof buf, "%.14e", x);
    const char* p = buf;
    if (*p == '-') {
        d.negative = true;
        ++p;
    }
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9') d.digits.push_back(*p);
    if (*p == 'e') d.exp = std::atoi(p + 1);
    strip_trailing_zeros(d);
    return d;
}

// Keeps n significant digits, rounding half away from zero.
void round_significant(Decimal& d, int n) {
    if (n <= 0) {
        d.digits.clear();
        return;
    }
    if (static_cast<int>(d.digits.size()) <= n) return;
    // Only the first dropped digit decides. For example, 9.996 to 3 digits: the dropped digit is
    // 6, so "999" rounds up and every 9 turns to 0.
    const bool up = d.digits[static_cast<size_t>(n)] >= '5';
    d.digits.resize(static_cast<size_t>(n));
    if (up) {
        int i = n - 1;
        for (; i >= 0; --i) {
            if (d.digits[static_cast<size_t>(i)] == '9') {
                d.digits[static_cast<size_t>(i)] = '0';
            } else {
                ++d.digits[static_cast<size_t>(i)];
                break;
            }
        }
        // The carry ran past the first digit: "000" becomes "100" with exp one higher, so 9.996
        // ends as digit 1, exp 1, that is 10.
        if (i < 0) {
            d.digits.insert(d.digits.begin(), '1');
            d.digits.pop_back();
            ++d.exp;
        }
    }
    strip_trailing_zeros(d);
}

// Keeps `places` digits after the decimal point.
void round_decimals(Decimal& d, int places) {
    if (d.digits.empty()) return;
    // keep counts the digits at or above 10^-places. For 0.0056 with 2 places, keep is -3+1+2 = 0:
    // only the first digit can round up, giving 0.01, while 0.0046 gives zero. A negative keep
    // means the value is below half a unit and becomes zero.
    const int keep = d.exp + 1 + places;
    if (keep < 0) {
        d.digits.clear();
    } else if (keep == 0) {
        if (d.digits[0] >= '5') {
            d.digits = "1";
            d.exp = -places;
        } else {
            d.digits.clear();
        }
    } else {
        round_significant(d, keep);
    }
}

// Digit at decimal position p (10^p) of a decimal.
char digit_at(const Decimal& d, int p) {
    // Positions outside the stored digits read as '0': for 27315 with exp 2, p = 0 gives '3' and p
    // = -4 gives '0'.
    const int index = d.exp - p;
    if (index < 0 || index >= static_cast<int>(d.digits.size())) return '0';
    return d.digits[static_cast<size_t>(index)];
}

std::string integer_digits(const Decimal& d) {
    std::string out;
    for (int p = d.exp; p >= 0; --p) out.push_back(digit_at(d, p));
    return out;  // empty when the value is below 1
}

std::string fraction_digits(const Decimal& d, int count) {
    std::string out;
    for (int p = -1; p >= -count; --p) out.push_back(digit_at(d, p));
    return out;
}

struct FixedPattern {
    int min_integer = 0;
    bool point = false;
    int min_fraction = 0;
    int max_fraction = 0;
};

FixedPattern parse_fixed(std::string_view pattern) {
    FixedPattern f;
    const auto dot = pattern.find('.');
    const std::string_view integer = pattern.substr(0, dot);
    // Only '0' before the point sets the minimum integer digits; '#' counts for nothing. "#0.0##"
    // gives 1 integer digit, and from 1 up to 3 decimals.
    f.min_integer = static_cast<int>(std::count(integer.begin(), integer.end(), '0'));
    if (dot != std::string_view::npos) {
        f.point = true;
        const std::string_view fraction = pattern.substr(dot + 1);
        f.max_fraction = static_cast<int>(fraction.size());
        for (char c : fraction) {
            // The minimum decimals are only the zeros before the first other character.
            if (c != '0') break;
            ++f.min_fraction;
        }
    }
    return f;
}

std::string format_fixed_decimal(Decimal d, const FixedPattern& f) {
    round_decimals(d, f.max_fraction);
    std::string integer = d.digits.empty() ? std::string() : integer_digits(d);
    if (static_cast<int>(integer.size()) < f.min_integer)
        integer.insert(0, static_cast<size_t>(f.min_integer) - integer.size(), '0');
    std::string fraction = fraction_digits(d, f.max_fraction);
    while (static_cast<int>(fraction.size()) > f.min_fraction && fraction.back() == '0')
        fraction.pop_back();
    std::string out;
    // A negative value that rounds to zero loses its sign: -0.001 with "0.00" gives "0.00".
    if (d.negative && !d.digits.empty()) out.push_back('-');
    out += integer;
    if (f.point) out.push_back('.');
    out += fraction;
    return out;
}

std::string format_scientific(double x, std::string_view mantissa_pattern, bool always_sign,
                              std::string_view exponent_pattern) {
    const FixedPattern f = parse_fixed(mantissa_pattern);
    Decimal d = to_decimal(x);
    // Rounding the whole value first lets a carry move the exponent: 9.96 with "0.0E+00" rounds to
    // digit 1 with exp 1 and prints "1.0E+01".
    round_significant(d, 1 + f.max_fraction);
    const int exponent = d.digits.empty() ? 0 : d.exp;
    Decimal mantissa = d;
    mantissa.exp = 0;
    std::string out = format_fixed_decimal(mantissa, f);
    out.push_back('E');
    if (exponent < 0)
        out.push_back('-');
    else if (always_sign)
        out.push_back('+');
    std::string digits = std::to_string(std::abs(exponent));
    // The '0's of the exponent pattern give its minimum width, with at least one digit, so "##"
    // prints 1 and "00" prints 01.
    const int min_digits = std::max<int>(
        1, static_cast<int>(std::count(exponent_pattern.begin(), exponent_pattern.end(), '0')));
    if (static_cast<int>(digits.size()) < min_digits)
        digits.insert(0, static_cast<size_t>(min_digits) - digits.size(), '0');
    return out + digits;
}

}  // namespace

std::optional<double> ParseNumber(std::string_view text) {
    text = trim_blanks(text);
    if (text.empty()) return std::nullopt;
    bool negative = false;
    // The sign is taken off before the shape check and put back on the result, so "-.5" reads as
    // -0.5.
    if (text.front() == '+' || text.front() == '-') {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // Check the shape ourselves so that forms from_chars would accept ("inf", "nan", hex)
    // are refused.
    size_t i = 0;
    size_t mantissa_digits = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++mantissa_digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++mantissa_digits;
    }
    // At least one mantissa digit, on either side of the point, is required: "." and "e5" are
    // refused, while "5." and ".5" pass.
    if (mantissa_digits == 0) return std::nullopt;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        size_t exponent_digits = 0;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++exponent_digits;
        // An exponent marker needs digits after its optional sign, so "1e" and "1e+" are refused.
        if (exponent_digits == 0) return std::nullopt;
    }
    if (i != text.size()) return std::nullopt;
    std::string body(text);
    if (body.front() == '+') body.erase(0, 1);
    double value = 0.0;
    const auto [end, ec] = std::from_chars(body.data(), body.data() + body.size(), value);
    // A finite value is required: "1e400" fails in from_chars as out of range and is refused.
    if (ec != std::errc() || end != body.data() + body.size() || !std::isfinite(value))
        return std::nullopt;
    return negative ? -value : value;
}

bool IsNumber(std::string_view text) { return ParseNumber(text).has_value(); }

double NumberOr(std::string_view text, double fallback) {
    const auto v = ParseNumber(text);
    return v ? *v : fallback;
}

std::string PlainNumber(double x) {
    if (std::isnan(x)) return "NaN";
    if (std::isinf(x)) return x > 0 ? "Inf" : "-Inf";
    const Decimal d = to_decimal(x);
    if (d.digits.empty()) return "0";
    // Magnitudes from 1E-04 below 1E+15 are written in full. Outside that range the exponent form
    // is used, e.g. 0.00001 gives "1E-05" and 1.5e20 gives "1.5E+20", the trailing point of a
    // one-digit mantissa being dropped.
    if (d.exp >= 15 || d.exp < -4) {
        // Same shape as the exponent form of the general number format: "1.5E+20", "1E-05".
        Decimal mantissa = d;
        mantissa.exp = 0;
        std::string out = format_fixed_decimal(mantissa, FixedPattern{1, true, 0, 14});
        if (out.back() == '.') out.pop_back();
        char exponent[16];
        std::snprintf(exponent, sizeof exponent, "E%c%02d", d.exp < 0 ? '-' : '+', std::abs(d.exp));
        return out + exponent;
    }
    // Twenty decimals hold every digit in this range, because exp is at least -4 and there are at
    // most 15 digits. The bare point of a whole number is then removed, so 40 gives "40".
    std::string out = format_fixed_decimal(d, FixedPattern{1, true, 0, 20});
    if (out.back() == '.') out.pop_back();
    return out;
}

std::string FormatNumber(double x, std::string_view pattern) {
    if (std::isnan(x)) return "NaN";
    if (std::isinf(x)) return x > 0 ? "Inf" : "-Inf";
    const auto e = pattern.find_first_of("Ee");
    // Only an E followed by a sign selects the scientific form. Any other pattern goes to the
    // fixed formatter as it stands.
    if (e != std::string_view::npos && e + 1 < pattern.size() &&
        (pattern[e + 1] == '+' || pattern[e + 1] == '-')) {
        return format_scientific(x, pattern.substr(0, e), pattern[e + 1] == '+',
                                 pattern.substr(e + 2));
    }
    return format_fixed_decimal(to_decimal(x), parse_fixed(pattern));
}

}  // namespace tavrel::workbench
