/*
 * Formats numbers to a fixed count of significant digits per kind: 5 for pressure, 4 (FormatSig)
 * or 5 (FormatSigTrim) for volume, and 8 for general. Temperature and unknown kinds get
 * fixed-point patterns. The code rounds x through a scientific pattern of s digits and reads that
 * text back as g. If g's integer part has at least s digits, it prints g as a plain integer ending
 * in a point. Small values are shown in scientific form; otherwise g gets just enough decimals to
 * make s digits. The Trim variant uses optional digits, so trailing zeros are dropped.
 */
#include "format_sig.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "number_text.h"

namespace tavrel::workbench {

namespace {

// "0." followed by s-1 copies of `digit`, then the exponent part.
std::string scientific_pattern(int s, char digit = '0', bool first_required = false) {
    // For example, s = 5 gives "0.0000E+##"; with digit '#' and first_required it gives
    // "0.0###E+##".
    std::string p = "0.";
    for (int i = 1; i < s; ++i) p.push_back(first_required && i == 1 ? '0' : digit);
    return p + "E+##";
}

// Counts the digits after the E. This decides whether a general value below 1 keeps four or five
// significant digits.
bool has_two_digit_exponent(std::string_view scientific) {
    const auto e = scientific.find('E');
    if (e == std::string_view::npos) return false;
    size_t digits = 0;
    for (size_t i = e + 1; i < scientific.size(); ++i)
        if (scientific[i] >= '0' && scientific[i] <= '9') ++digits;
    return digits >= 2;
}

// Digits before the decimal point of g in plain form, capped at s + 8. The sign is not
// counted: counting it would turn -1234.5 into the malformed "-1234.5." text.
int integer_length(double g, int s) {
    const std::string plain = FormatNumber(std::fabs(g), "0.###############");
    const auto dot = plain.find('.');
    const int n = static_cast<int>(dot == std::string::npos ? plain.size() : dot);
    return std::min(n, s + 8);
}

std::string non_finite(double x) {
    if (std::isnan(x)) return "NaN";
    return x > 0 ? "Inf" : "-Inf";
}

}  // namespace

std::string FormatSig(int kind, double x) {
    if (!std::isfinite(x)) return non_finite(x);
    if (kind == kSigTemperature) return FormatNumber(x, "######0.000");
    int s = 0;
    switch (kind) {
        case kSigPressure: s = 5; break;
        case kSigVolume: s = 4; break;
        case kSigGeneral: s = 8; break;
        // Any other kind is rounded to a whole number ending in a point.
        default: return FormatNumber(x, "######0.");
    }
    const std::string scientific = FormatNumber(x, scientific_pattern(s));
    // Reading back the rounded text lets the length test see a carry. For example, 99999.7 with s
    // = 5 becomes "1.0000E+05", so g = 100000, n = 6, and the result is "100000.".
    const double g = NumberOr(scientific, 0.0);
    const int n = integer_length(g, s);
    if (n >= s) return PlainNumber(g) + ".";
    if (g < 1.0) {
        if (kind != kSigGeneral) return scientific;
        // The general kind shows one mantissa digit fewer when the exponent has two digits.
        return FormatNumber(x, has_two_digit_exponent(scientific) ? "0.000E+##" : "0.0000E+##");
    }
    // For example, 273.15 with s = 5 gives n = 3 and the pattern "#.00", which prints "273.15".
    return FormatNumber(g, "#." + std::string(static_cast<size_t>(s - n), '0'));
}

std::string FormatSigTrim(int kind, double x) {
    if (!std::isfinite(x)) return non_finite(x);
    int s = 0;
    switch (kind) {
        case kSigPressure:
        case kSigVolume: s = 5; break;
        case kSigGeneral: s = 8; break;
        case kSigTemperature: return FormatNumber(x, "######0.###");
        default: return FormatNumber(x, "######0.");
    }
    const std::string scientific = FormatNumber(x, scientific_pattern(s));
    const double g = NumberOr(scientific, 0.0);
    const int n = integer_length(g, s);
    if (n >= s) return PlainNumber(g) + ".";
    // Unlike FormatSig, scientific form starts only below 0.1, so 0.5 stays in fixed form here.
    if (g < 0.1) {
        if (kind != kSigGeneral) return FormatNumber(x, scientific_pattern(s, '#', true));
        return FormatNumber(x, has_two_digit_exponent(scientific) ? "0.0##E+##" : "0.0###E+##");
    }
    return FormatNumber(g, "0." + std::string(static_cast<size_t>(s - n), '#'));
}

}  // namespace tavrel::workbench
