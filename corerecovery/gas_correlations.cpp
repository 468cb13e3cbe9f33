/*
 * Gives the hydrate equilibrium temperature as a log-pressure fit per structure, and the
 * Peng-Robinson gas of a closed core. Any structure other than 2 uses the methane fits, while
 * structure II mixes methane and ethane in the co-volume and the attraction term before
 * ClosedSystemPressure combines them.
 */
#include "gas_correlations.h"

#include <cmath>

#include "model_constants.h"

namespace tavrel::corerecovery {

double EquilibriumTemperatureI(double P_Pa) {
    return 8.736747741699219 * std::log(P_Pa) - 128.36463928222656;
}

double EquilibriumTemperature(int32_t hs, double P_Pa) {
    if (hs != 2) return EquilibriumTemperatureI(P_Pa);
    // Two branches of the structure II fit, joined near 1 MPa.
    if (P_Pa < 999430.0) return 25.012168884277344 * std::log(P_Pa) - 345.4470520019531;
    return 8.221405982971191 * std::log(P_Pa) - 113.29969787597656;
}

namespace {

double MethaneCoVolume() { return kOmegaB * kGasConstant * kTcMethane_K / kPcMethane_Pa; }

// Soave-type temperature function of Peng-Robinson.
double Alpha(double kappa, double T_K, double Tc_K) {
    const double f = 1.0 + kappa * (1.0 - std::sqrt(T_K / Tc_K));
    return f * f;
}

}  // namespace

double CoVolume(int32_t hs) {
    const double b = MethaneCoVolume();
    if (hs != 2) return b;
    // The structure II co-volume is the mole-fraction average 0.75 b_methane + 0.25 b_ethane.
    return 0.75 * b + 0.25 * kOmegaB * kRTcEthane / kPcEthane_Pa;
}

double StartingGasMoles(int32_t hs, double P_Pa, double Vg_m3, double T0_C) {
    const double divisor = hs == 2 ? kGasMolesDivisorII : kGasMolesDivisorI;
    return P_Pa * Vg_m3 / ((T0_C + kZeroCelsiusInKelvin) * divisor);
}

double ClosedSystemPressure(int32_t hs, double Tg_C, double v) {
    const double T = Tg_C + kZeroCelsiusInKelvin;
    const double R2 = kGasConstant * kGasConstant;
    const double kappa = kKappa0 + kKappa1 * kOmegaMethane - kKappa2 * kOmegaMethane * kOmegaMethane;
    const double a_methane =
        kOmegaA * R2 * kTcMethane_K * kTcMethane_K * Alpha(kappa, T, kTcMethane_K) / kPcMethane_Pa;
    double a = a_methane;
    if (hs == 2) {
        const double alpha_x = Alpha(kKappaMethaneEthane, T, std::sqrt(kTcMethane_K * kTcEthane_K));
        const double alpha_e = Alpha(kKappaEthane, T, kTcEthane_K);
        // Quadratic mixing rule: 0.5625 = 0.75^2, 0.375 = 2 x 0.75 x 0.25 and 0.0625 = 0.25^2,
        // with the cross term taking the geometric mean of the critical temperatures and
        // pressures.
        a = 0.5625 * a_methane +
            0.375 * kOmegaA * R2 * (kTcMethane_K * kTcEthane_K) * alpha_x / std::sqrt(kPcMethane_Pa * kPcEthane_Pa) +
            0.0625 * kOmegaA * R2 * kTcEthane_K * kTcEthane_K * alpha_e / kPcEthane_Pa;
    }
    const double b = CoVolume(hs);
    // P = RT/(v - b) - a/(v^2 + 2bv - b^2), with the denominator written as the product of (v + (1
    // + sqrt 2) b) and (v + (1 - sqrt 2) b).
    return T * kGasConstant / (v - b) - a / ((v + kOnePlusSqrt2 * b) * (v + kOneMinusSqrt2 * b));
}

}  // namespace tavrel::corerecovery
