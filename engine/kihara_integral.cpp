#include "kihara_integral.h"

#include <array>
#include <cmath>
#include <numbers>

#include "hydrate_model.h"

namespace tavrel::engine {

namespace {

constexpr double kBoltzmann = 1.3806406e-23;   // J/K

// Simpson integration of the Langmuir integrand in the reduced radius x in [0, 1).
constexpr double kSimpsonStep = 0.01;
constexpr double kIntegrandFloor = 1.0e-12;
constexpr double kSimpsonTolerance = 1.0e-12;
constexpr int kMaxIntervals = 1000;
// x = 1 is the cell wall (the guest's core touches the first shell): the march never passes
// it, which bounds it at 100 steps whatever the potential does.
constexpr int kWallIntervals = 100;
// An integrand that dies out within a few steps (a guest that barely fits the cage) leaves a
// sum that jumps as the march's end moves; its value is not expanded.
constexpr int kMinExpandableIntervals = 8;
// The expansion's derivatives come from the march's sums. Where the march's own integral is
// off by more than this (relative), they may be too: such a value is not expanded either.
constexpr double kMaxMarchError = 1e-8;

// Sums carried through the quadrature: the integrand f = x^2 exp(-phi) (phi the potential over
// kT), and for an expansion f times the derivatives of phi in beta and in the shell scale.
enum Moment { kF, kFPhi, kFPhi2, kFPhiS, kFPhiS2, kFPhiSS, kFPhiPhiS, kMoments };

template <int N>
using Sample = std::array<double, N>;

template <int N>
void Add(Sample<N>& sum, const Sample<N>& term) {
    for (int k = 0; k < N; ++k) sum[k] += term[k];
}

template <int N>
Sample<N> SimpsonSum(double h, const Sample<N>& sumOdd, const Sample<N>& sumEven, const Sample<N>& fEnd) {
    Sample<N> S;
    for (int k = 0; k < N; ++k) S[k] = h / 3.0 * (4.0 * sumOdd[k] + 2.0 * sumEven[k] + fEnd[k]);
    return S;
}

// Per-shell constants of the Kihara potential for one guest, cage and temperature.
struct ShellTerms {
    double invR;    // 1/R_k
    double alpha;   // a/R_k
    double c12;     // 2 z_k (eps/kT) sigma^12 / R_k^11
    double c6;      // 2 z_k (eps/kT) sigma^6 / R_k^5
};

struct KiharaIntegrand {
    ShellTerms shell[kMaxShells];
    int nShells = 0;
    double L = 0.0;       // R_1 - a: the radius at which the core reaches the first shell
    double scale = 1.0;   // shell scale the radii were built with

    // x^2 exp(-W(r)/r) at r = x L, with W/r the sum over the shells of the spherically
    // averaged Kihara potential over kT.
    double operator()(double x) const {
        if (x <= 0.0) return 0.0;
        if (x >= 1.0) return 0.0;
        const double r = x * L;
        double W = 0.0;
        for (int k = 0; k < nShells; ++k) {
            const ShellTerms& t = shell[k];
            const double rho = r * t.invR;
            const double u = 1.0 / (1.0 - rho - t.alpha);
            const double v = 1.0 / (1.0 + rho - t.alpha);
            const double u2 = u * u, u4 = u2 * u2, u5 = u4 * u, u10 = u5 * u5, u11 = u10 * u;
            const double v2 = v * v, v4 = v2 * v2, v5 = v4 * v, v10 = v5 * v5, v11 = v10 * v;
            const double d4 = (u4 - v4) / 4.0, d5 = (u5 - v5) / 5.0;
            const double d10 = (u10 - v10) / 10.0, d11 = (u11 - v11) / 11.0;
            W += t.c12 * (d10 + t.alpha * d11) - t.c6 * (d4 + t.alpha * d5);
        }
        return x * x * std::exp(-W / r);
    }

    // The integrand as above (the same arithmetic, so the same value) and its products with
    // phi = W/r, phi^2, phi_s, phi_s^2, phi_ss and phi phi_s, where _s is the derivative in
    // the shell scale at fixed r. With t = 1/R_k = 1/(R0_k s), delta_N = (u^N - v^N)/N,
    // u = 1/(1 - (r + a) t), v = 1/(1 + (r - a) t):
    //   t d(delta_N)/dt = p u^(N+1) + q v^(N+1), p = rho + alpha, q = rho - alpha,
    //   t^2 d2(delta_N)/dt2 = (N + 1)(p^2 u^(N+2) - q^2 v^(N+2)),
    // and dt/ds = -t/s, so phi_s = -W1/(r s) and phi_ss = (W2 + 2 W1)/(r s^2) with W1, W2 the
    // first and second t-derivatives of W, times t and t^2.
    Sample<kMoments> WithMoments(double x) const {
        if (x <= 0.0 || x >= 1.0) return {};
        const double r = x * L;
        double W = 0.0, W1 = 0.0, W2 = 0.0;
        for (int k = 0; k < nShells; ++k) {
            const ShellTerms& t = shell[k];
            const double rho = r * t.invR;
            const double u = 1.0 / (1.0 - rho - t.alpha);
            const double v = 1.0 / (1.0 + rho - t.alpha);
            const double u2 = u * u, u4 = u2 * u2, u5 = u4 * u, u10 = u5 * u5, u11 = u10 * u;
            const double v2 = v * v, v4 = v2 * v2, v5 = v4 * v, v10 = v5 * v5, v11 = v10 * v;
            const double d4 = (u4 - v4) / 4.0, d5 = (u5 - v5) / 5.0;
            const double d10 = (u10 - v10) / 10.0, d11 = (u11 - v11) / 11.0;
            W += t.c12 * (d10 + t.alpha * d11) - t.c6 * (d4 + t.alpha * d5);

            const double p = rho + t.alpha, q = rho - t.alpha, p2 = p * p, q2 = q * q;
            const double u6 = u5 * u, u7 = u6 * u, u12 = u11 * u, u13 = u12 * u;
            const double v6 = v5 * v, v7 = v6 * v, v12 = v11 * v, v13 = v12 * v;
            const double e4 = p * u5 + q * v5, e5 = p * u6 + q * v6;
            const double e10 = p * u11 + q * v11, e11 = p * u12 + q * v12;
            const double g4 = 5.0 * (p2 * u6 - q2 * v6), g5 = 6.0 * (p2 * u7 - q2 * v7);
            const double g10 = 11.0 * (p2 * u12 - q2 * v12), g11 = 12.0 * (p2 * u13 - q2 * v13);
            W1 += t.c12 * (11.0 * d10 + e10 + t.alpha * (12.0 * d11 + e11)) -
                  t.c6 * (5.0 * d4 + e4 + t.alpha * (6.0 * d5 + e5));
            W2 += t.c12 * (110.0 * d10 + 22.0 * e10 + g10 + t.alpha * (132.0 * d11 + 24.0 * e11 + g11)) -
                  t.c6 * (20.0 * d4 + 10.0 * e4 + g4 + t.alpha * (30.0 * d5 + 12.0 * e5 + g5));
        }
        const double f = x * x * std::exp(-W / r);
        const double phi = W / r;
        const double phiS = -W1 / (r * scale);
        const double phiSS = (W2 + 2.0 * W1) / (r * scale * scale);
        return {f, f * phi, f * phi * phi, f * phiS, f * phiS * phiS, f * phiSS, f * phi * phiS};
    }
};

template <int N>
struct SimpsonResult {
    double S = 0.0;           // the integral
    bool settled = false;     // the last halving changed it by at most the tolerance
    Sample<N> march{};        // Simpson sums of the march (step 0.01) of every sample element
    int marchIntervals = 0;   // intervals of step 0.01 before the integrand had decayed
};

// March from 0 in pairs of steps until the integrand has decayed (or the wall is reached),
// then halve the step, adding the midpoints, until the sum settles. The march samples with
// `marchSample`, whose element 0 is the integrand I and steers the march; the other elements
// ride along with the same weights. The halvings refine the integral of I alone.
template <int N, class MarchSample>
SimpsonResult<N> Simpson(const KiharaIntegrand& I, const MarchSample& marchSample) {
    double h = kSimpsonStep;
    Sample<N> sumOdd{}, sumEven{}, fEnd{};
    int n = 0;
    while (n < kWallIntervals) {
        Add<N>(sumOdd, marchSample((n + 1) * h));
        const Sample<N> fe = marchSample((n + 2) * h);
        n += 2;
        if (!(std::fabs(fe[0]) > kIntegrandFloor) || n >= kWallIntervals) {
            fEnd = fe;
            break;
        }
        Add<N>(sumEven, fe);
    }
    SimpsonResult<N> result;
    result.marchIntervals = n;
    result.march = SimpsonSum<N>(h, sumOdd, sumEven, fEnd);

    double odd = sumOdd[0], even = sumEven[0];
    result.S = result.march[0];
    while (n < kMaxIntervals) {
        h *= 0.5;
        double midpoints = 0.0;
        for (int i = 0; i < n; ++i) midpoints += I((2 * i + 1) * h);
        even += odd;
        odd = midpoints;
        n *= 2;
        const double refined = h / 3.0 * (4.0 * odd + 2.0 * even + fEnd[0]);
        result.settled = 2.0 * std::fabs(refined - result.S) / (refined + result.S) <= kSimpsonTolerance;
        result.S = refined;
        if (result.settled) break;
    }
    return result;
}

// False when the guest's core does not fit the cage's first shell (or T is no temperature).
bool BuildIntegrand(double T, const KiharaGuest& guest, int m, double shellScale, KiharaIntegrand& I) {
    const HydrateCage& cage = HydrateCageData(m);
    I.nShells = cage.nShells;
    I.scale = shellScale;
    I.L = cage.shell[0].R0_A * shellScale - guest.coreRadius_A;
    if (!(I.L > 0.0) || !(T > 0.0)) return false;

    const double epsOverT = guest.epsOverK_K / T;
    const double s6 = std::pow(guest.sigma_A, 6);
    const double s12 = s6 * s6;
    for (int k = 0; k < cage.nShells; ++k) {
        const double R = cage.shell[k].R0_A * shellScale;
        const double R5 = R * R * R * R * R;
        const double factor = 2.0 * cage.shell[k].coordination * epsOverT;
        I.shell[k] = {1.0 / R, guest.coreRadius_A / R, factor * s12 / (R5 * R5 * R), factor * s6 / R5};
    }
    return true;
}

// A^3 -> m^3, 1/(kT) in 1/Pa -> 1/bar.
double LangmuirFromIntegral(double L, double S, double T) {
    const double L3 = L * L * L;
    return L3 * S * 4.0 * std::numbers::pi * 1e-30 / (T * kBoltzmann) * 1e5;
}

}  // namespace

double KiharaLangmuir(double T, const KiharaGuest& guest, int m, double shellScale) {
    KiharaIntegrand I;
    if (!BuildIntegrand(T, guest, m, shellScale, I)) return 0.0;
    const auto result = Simpson<1>(I, [&I](double x) { return Sample<1>{I(x)}; });
    return LangmuirFromIntegral(I.L, result.S, T);
}

KiharaExpansion ExpandKiharaLangmuir(double T, const KiharaGuest& guest, int m, double shellScale) {
    KiharaExpansion e;
    e.T = T;
    e.scale = shellScale;
    KiharaIntegrand I;
    if (!BuildIntegrand(T, guest, m, shellScale, I)) return e;
    e.beta = 1.0 / T;

    const auto result = Simpson<kMoments>(I, [&I](double x) { return I.WithMoments(x); });
    e.C = LangmuirFromIntegral(I.L, result.S, T);
    const double J = result.march[kF];
    if (!(J > 0.0) || !result.settled || result.marchIntervals < kMinExpandableIntervals ||
        !(std::fabs(J - result.S) <= kMaxMarchError * result.S))
        return e;

    // Means over the weight f, from the march: the expansion's terms are tiny, so they need
    // nothing like the integral's own precision. phi is proportional to beta: phi_b = phi/beta.
    auto mean = [&](Moment k) { return result.march[k] / J; };
    e.dBeta = -mean(kFPhi) * T;
    e.dBeta2 = mean(kFPhi2) * T * T;
    e.dScale = -mean(kFPhiS);
    e.dScale2 = mean(kFPhiS2) - mean(kFPhiSS);
    e.dBetaScale = (mean(kFPhiPhiS) - mean(kFPhiS)) * T;
    e.reachBeta = std::sqrt(mean(kFPhi2)) * T;
    e.reachScale = std::sqrt(mean(kFPhiS2)) + std::sqrt(std::fabs(mean(kFPhiSS)));
    e.expandable = std::isfinite(e.dBeta) && std::isfinite(e.dBeta2) && std::isfinite(e.dScale) &&
                   std::isfinite(e.dScale2) && std::isfinite(e.dBetaScale) &&
                   std::isfinite(e.reachBeta) && std::isfinite(e.reachScale);
    return e;
}

}  // namespace tavrel::engine
