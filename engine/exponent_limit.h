#pragma once
// Exponent limit of the correlations: an argument above 200 in magnitude is halved until it is
// not, so that exp() stays finite. The halving is counted and bounded, and a non-finite
// argument fails at once: "halve while above 200" would never end on an infinite value.

#include <cmath>

namespace tavrel::engine {

inline constexpr double kExponentLimit = 200.0;

// Halves s until |s| <= limit. Returns the number of halvings (the derivative of exp(s) after
// k halvings carries the factor 2^-k), or -1 when s is not finite.
inline int LimitExponent(double& s, double limit = kExponentLimit) {
    if (!std::isfinite(s)) return -1;
    // The largest double needs about 1017 halvings to come under 200; the bound only guards
    // against a limit that is not a positive number.
    constexpr int kMaxHalvings = 1100;
    int halvings = 0;
    while (std::fabs(s) > limit) {
        if (halvings == kMaxHalvings) return -1;
        s *= 0.5;
        ++halvings;
    }
    return halvings;
}

}  // namespace tavrel::engine
