#pragma once
#include <cmath>

namespace tavrel::engine {

// Scales n mole fractions to sum 1; a sum that is zero or not finite leaves them as they are.
inline void NormaliseComposition(double* x, int n) {
    double sum = 0.0;
    for (int i = 0; i < n; ++i) sum += x[i];
    if (sum > 0.0 && std::isfinite(sum)) {
        for (int i = 0; i < n; ++i) x[i] /= sum;
    }
}

}  // namespace tavrel::engine
