#include "petroleum_fraction.h"

#include <cmath>

namespace tavrel::propdata {
namespace {

constexpr double kLn10 = 2.302585092994046;
constexpr double kR_L_bar_per_mol_K = 0.083145;
constexpr double kAtmosphere_bar = 1.01325;
constexpr double kConvergedDifference_K = 1.0e-6;

// Maxwell-Bonnell boiling-point correction factor: 0 for light fractions, rising linearly in
// the middle range and 1 above it. The step from about 0.555 to 1 at 477.594 K is part of the
// correlation as this system uses it; the catalogue values the users see depend on it.
double correction_factor(double Tb_K) {
    if (Tb_K < 366.483) return 0.0;
    if (Tb_K > 477.594) return 1.0;
    return (Tb_K - 366.5) / 200.0;
}

// ln P* (bar) at T for a corrected boiling point Tb', the three ranges of X of the method.
double ln_vapour_pressure(double T_K, double TbCorrected_K) {
    const double X = (TbCorrected_K / T_K - 0.00051606 * TbCorrected_K) /
                     (748.1 - 0.3861 * TbCorrected_K);
    if (X < 0.0013) return (6140.031 * X - 8.2138) / (36.0 * X - 0.989679);
    if (X <= 0.0022) return (5498.135 * X - 7.363971) / (95.76 * X - 0.972546);
    return (6624.327 * X - 9.030525) / (43.0 * X - 0.987672);
}

}  // namespace

// Riazi-Daubert (1987) correlations, SI form: Tb in K, Tc in K, Pc in bar.
double RiaziDaubertTc(double Tb_K, double SG) {
    return 9.523276 * std::exp(-0.000931446 * Tb_K - 0.54444 * SG + 0.00064791 * Tb_K * SG) *
           std::pow(Tb_K, 0.81067) * std::pow(SG, 0.53691);
}

double RiaziDaubertPc(double Tb_K, double SG) {
    return 319584.0 * std::exp(-0.008505 * Tb_K - 4.8014 * SG + 0.00574902 * Tb_K * SG) *
           std::pow(Tb_K, -0.4844) * std::pow(SG, 4.0846);
}

// Maxwell-Bonnell: the vapour-pressure equation is evaluated at a boiling point corrected
// for the Watson factor Kw, and the correction depends on the vapour pressure itself.
VapourPressure MaxwellBonnellVapourPressure(double T_K, double Tb_K, double SG) {
    const double Kw = std::cbrt(1.8 * Tb_K) / SG;
    const double f = correction_factor(Tb_K);

    VapourPressure result{0.0, 0, false};
    double TbCorrected_K = Tb_K;
    double difference_K = 1.0;
    while (std::fabs(difference_K) > kConvergedDifference_K &&
           result.passes < kMaxMaxwellBonnellPasses) {
        result.P_bar = std::exp(ln_vapour_pressure(T_K, TbCorrected_K));
        ++result.passes;
        const double next_K =
            Tb_K - 1.0857362 * f * (Kw - 12.0) * std::log(result.P_bar / kAtmosphere_bar);
        difference_K = TbCorrected_K - next_K;
        TbCorrected_K = next_K;
    }
    // NaN compares false both ways: a non-finite difference ends the loop unconverged.
    result.converged = std::fabs(difference_K) <= kConvergedDifference_K;
    return result;
}

FractionConstants PetroleumFractionConstants(double Tb_K, double SG) {
    FractionConstants c{};
    c.Tc_K = RiaziDaubertTc(Tb_K, SG);
    c.Pc_bar = RiaziDaubertPc(Tb_K, SG);
    // Acentric factor by its definition, from the reduced vapour pressure at Tr = 0.7.
    const double P_bar = MaxwellBonnellVapourPressure(0.7 * c.Tc_K, Tb_K, SG).P_bar;
    c.w = -std::log(P_bar / c.Pc_bar) / kLn10 - 1.0;
    // Riedel's alpha_c from w, then Zc = 1 / (3.72 + 0.26 (alpha_c - 7)).
    const double alpha_c = 5.811 + 4.919 * c.w;
    const double Zc = 1.0 / (3.72 + 0.26 * (alpha_c - 7.0));
    c.Vc_L_per_mol = Zc * kR_L_bar_per_mol_K * c.Tc_K / c.Pc_bar;
    return c;
}

}  // namespace tavrel::propdata
