#include "hydrate_k_correlation.h"

#include <array>
#include <cmath>

namespace tavrel::engine {

namespace {

enum H2sCondition { kAnyH2s, kWithoutH2s, kWithH2s };

// One correlation row: the structure, the one or two identifiers that share it (0 for none)
// and c1..c19 (index 0 is c1).
struct KRow {
    HydrateLattice structure;
    int ids[2];
    H2sCondition h2s;
    KCoefficients c;
};
constexpr std::array<KRow, 15> kRows = {{
    {HydrateLattice::SI, {1, 54}, kAnyH2s,
     {27.474169, -0.8587468, 0, 6604.6088, 50.8806, 1.57577, -1.4011858, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {HydrateLattice::SI, {2, 3}, kAnyH2s,
     {14.81962, 6.813994, 0, 3463.9937, 2215.3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {HydrateLattice::SI, {51, 0}, kWithoutH2s,
     {173.2164, -0.5996, 0, 24751.6667, 0, 0, 0, 1.441, -37.0696, -0.287334, -2.07405e-05, 0, 0, 0, 0, 0, 0, 0, 0}},
    {HydrateLattice::SI, {51, 0}, kWithH2s,
     {71.67484, -1.75377, -0.32788, 25180.56, 0, 0, 0, 56.219655, -140.5394, 0, 0.00080641, 366006.5, 978852.0, 0, 0, 0, 0, 0, 0}},
    {HydrateLattice::SI, {52, 0}, kAnyH2s,
     {31.209396, -4.20751374, 0.761087, 8340.62535, -751.895, 182.905, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {HydrateLattice::SI, {53, 0}, kAnyH2s,
     {15.8336435, 3.119, 0, 3760.6324, 1090.27777, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {HydrateLattice::SII, {1, 54}, kAnyH2s,
     {-0.45872, 0, 0, 31.6621, -3.4028, -7.702e-05, 0, 0, 1.8641, -0.78338, 0, 0, 0, -77.6955, 0, -2.3e-07, -6.1021e-05, 0, 0}},
    {HydrateLattice::SII, {2, 3}, kAnyH2s,
     {3.21799, 0, 0, -290.283, 181.2694, 0, 0, -1.893e-05, 1.882, -1.19703, -402.166, -4.897688, 0.041120465, -68.8018, 25.6306, 0, 0, 0, 0}},
    {HydrateLattice::SII, {4, 5}, kAnyH2s,
     {-7.51966, 0, 0, 47.056, 0, -1.697e-05, 0.0007145, 0, 0, 0.12348, 79.34, 0, 0.0160778, 0, -14.684, 5.5e-06, 0, 0, 0}},
    {HydrateLattice::SII, {6, 0}, kAnyH2s,
     {-37.211, 0.86564, 0, 732.2, 0, 0, 0, 0.00197108, -15.6144, 0, 0, -4.56576, 0, 0, 300.5535, 0, 0.0151942, -1.26e-06, 0}},
    {HydrateLattice::SII, {7, 0}, kAnyH2s,
     {-9.55128, 0, 0, 0, 0, 0, 0.001251, 2.1036e-06, 2.40904, -2.75945, 0, 0, 0, 0, -0.28974, 0, -0.0016476, -1e-08, 0}},
    {HydrateLattice::SII, {10, 0}, kAnyH2s,
     {-5.9757, -0.001023874, 0, 0, 12.96295, 0, 0.000740216, 0, 0, 0, 0, 0.0282, 0, 0, 0, 1.115295e-06, 0, 0, -0.12898}},
    {HydrateLattice::SII, {51, 0}, kAnyH2s,
     {1.78857, 0, -0.019667, -6.187, 0, 0, 0, 5.259e-05, 0, 0, 0, 0, 0, 0, 192.39, 0, 3.051e-05, 1.1e-07, 0}},
    {HydrateLattice::SII, {52, 0}, kAnyH2s,
     {-6.42956, 0.06192, 0, 82.627, 0, -0.00010718, 0, 0, 3.493522, -0.64405, 0, 0, 0, -184.257, 0, -1.3e-06, 0, 0, 0}},
    {HydrateLattice::SII, {53, 0}, kAnyH2s,
     {9.0242, 0, 0, -207.033, 0, 0.00067588, -0.006992, -0.00060794, -0.09026, 0, 0, 0, 0.0186833, 0, 0, 8.82e-05, 0.00778015, 0, 0}},
}};

// The sII form is evaluated no colder than 32 deg F.
constexpr double kSIIFormMinimumT_K = 273.15;

// sH formers: every coefficient 0, so s = 0.
constexpr std::array<int, 12> kSHFormers = {1, 2, 3, 4, 5, 6, 7, 10, 51, 52, 53, 54};
constexpr KCoefficients kZeroCoefficients = {};

}  // namespace

const KCoefficients* HydrateKCorrelation(int id, HydrateLattice s, bool h2sInList) {
    if (s == HydrateLattice::SH) {
        for (int former : kSHFormers) {
            if (former == id) return &kZeroCoefficients;
        }
        return nullptr;
    }
    for (const KRow& row : kRows) {
        if (row.structure != s || (row.ids[0] != id && row.ids[1] != id)) continue;
        if ((row.h2s == kWithH2s && !h2sInList) || (row.h2s == kWithoutH2s && h2sInList)) continue;
        return &row.c;
    }
    return nullptr;
}

KExponent HydrateKExponent(HydrateLattice structure, const KCoefficients& c, double T, double P) {
    KExponent out;
    const double L = std::log(P);
    if (structure != HydrateLattice::SII) {
        // Form I.
        const double num = c[3] + c[4] * L + c[5] * L * L + c[6] * L * L * L;
        const double dnumdL = c[4] + 2.0 * c[5] * L + 3.0 * c[6] * L * L;
        const double T2 = T * T;
        out.s = c[0] + c[1] * L + c[2] * L * L - num / T + c[7] / P + c[8] / (P * P) +
                c[9] * T + c[10] * P + c[11] * L / T2 + c[12] / T2;
        out.dsdT = num / T2 + c[9] - 2.0 * c[11] * L / (T2 * T) - 2.0 * c[12] / (T2 * T);
        out.dsdP = (c[1] + 2.0 * c[2] * L - dnumdL / T + c[11] / T2) / P - c[7] / (P * P) -
                   2.0 * c[8] / (P * P * P) + c[10];
        return out;
    }
    // Form II, F in degrees Fahrenheit. Its terms in 1/F, P/F and P/F^2 have a pole at 0 deg F
    // (255.37 K): methane's sII K-value at 100 bar falls from 0.57 at 280 K to 1e-305 at 255 K,
    // and start-ups near there empty every other slot of the former. The fit is not meant for
    // temperatures below the ice point, so it is held at 32 deg F there, with a zero T-derivative.
    const bool belowFitRange = T < kSIIFormMinimumT_K;
    if (belowFitRange) T = kSIIFormMinimumT_K;
    const double F = (T - 273.15) * 9.0 / 5.0 + 32.0;
    const double F2 = F * F, F3 = F2 * F;
    const double P2 = P * P, P3 = P2 * P;
    out.s = c[0] + c[1] * F + c[2] * P + c[3] / F + c[4] / P + c[5] * F * P + c[6] * F2 +
            c[7] * P2 + c[8] * P / F + c[9] * std::log(std::fabs(P / F)) + c[10] / P2 +
            c[11] * F / P + c[12] * F2 / P + c[13] * P / F2 + c[14] * F / P3 + c[15] * F3 +
            c[16] * P3 / F2 + c[17] * F2 * F2 + c[18] * L;
    const double dsdF = c[1] - c[3] / F2 + c[5] * P + 2.0 * c[6] * F - c[8] * P / F2 - c[9] / F +
                        c[11] / P + 2.0 * c[12] * F / P - 2.0 * c[13] * P / F3 + c[14] / P3 +
                        3.0 * c[15] * F2 - 2.0 * c[16] * P3 / F3 + 4.0 * c[17] * F3;
    out.dsdT = belowFitRange ? 0.0 : dsdF * 9.0 / 5.0;
    out.dsdP = c[2] - c[4] / P2 + c[5] * F + 2.0 * c[7] * P + c[8] / F + c[9] / P -
               2.0 * c[10] / P3 - c[11] * F / P2 - c[12] * F2 / P2 + c[13] / F2 -
               3.0 * c[14] * F / (P3 * P) + 3.0 * c[16] * P2 / F2 + c[18] / P;
    return out;
}

}  // namespace tavrel::engine
