#include "cubic_root.h"

#include <cmath>

namespace tavrel::engine {

namespace {
constexpr double kAngleGuard = 1.0e-12;    // |q| below this: the phase angle is pi/2
constexpr double kZeroCardano = 1.0e-10;   // stands in for a Cardano term that is exactly 0

double RealCubeRoot(double u) { return std::pow(std::fabs(u), 4.0 / 3.0) / u; }
}  // namespace

double CubicRoot(const double (&c)[3], int liquid) {
    const double c2 = c[0], c1 = c[1], c0 = c[2];
    const double p = (3.0 * c1 - c2 * c2) / 3.0;
    const double q = (2.0 * c2 * c2 * c2 - 9.0 * c2 * c1 + 27.0 * c0) / 27.0;
    const double D = q * q / 4.0 + p * p * p / 27.0;

    if (D > 0.0) {
        // One real root (Cardano); vapour and liquid calls get the same value.
        double u = std::sqrt(D) - q / 2.0;
        if (u == 0.0) u = kZeroCardano;
        double w = std::sqrt(D) + q / 2.0;
        if (w == 0.0) w = kZeroCardano;
        return RealCubeRoot(u) - RealCubeRoot(w) - c2 / 3.0;
    }

    // Three real roots (trigonometric form). The phase angle lies in [0, pi], which makes
    // root 1 the largest, root 2 the smallest and root 3 the middle one.
    const double pi = std::acos(-1.0);
    const double r = 2.0 * std::pow((q / 2.0) * (q / 2.0) - D, 1.0 / 6.0);
    double theta = pi / 2.0;
    if (std::fabs(q) >= kAngleGuard) {
        theta = std::atan(std::sqrt(-D) / (-q / 2.0));
        if (q > 0.0) theta += pi;
    }
    double Z[3];
    for (int k = 0; k < 3; ++k) Z[k] = r * std::cos((theta + 2.0 * pi * k) / 3.0) - c2 / 3.0;

    double chosen = Z[0];
    if (liquid == 0) {
        if (Z[1] > chosen) chosen = Z[1];
        if (Z[2] > chosen) chosen = Z[2];
    } else {
        if (Z[1] > 0.0 && Z[1] < chosen) chosen = Z[1];
        if (Z[2] > 0.0 && Z[2] < chosen) chosen = Z[2];
    }
    return std::fabs(chosen);
}

}  // namespace tavrel::engine
