#include "kihara_integral.h"

#include <array>
#include <cmath>
#include <numbers>

#include "kihara_integrand.h"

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

template <int N>
struct SimpsonResult {
    double S = 0.0;           // the integral
    bool settled = false;     // the last halving changed it by at most the tolerance
    Sample<N> march{};        // Simpson sums of the march (step 0.01) of every sample element
    int marchIntervals = 0;   // intervals of step 0.01 before the integrand had decayed
};

// March from 0 in pairs of steps until the integrand has decayed (or the wall is reached),
// then halve the step, adding the midpoints, until the sum settles. The march samples with
// `marchBatch` (x values in, samples out, a batch at a time), whose element 0 is the integrand
// and steers the march; the other elements ride along with the same weights. The halvings
// refine the integral of the integrand alone.
template <int N, class MarchBatch>
SimpsonResult<N> Simpson(const KiharaIntegrand& I, const MarchBatch& marchBatch) {
    double h = kSimpsonStep;
    double xs[kKiharaBatch];
    double batch[N][kKiharaBatch];
    int taken = kKiharaBatch, nextIndex = 1;
    // The sample at x = i h for i = 1, 2, 3, ... in turn.
    auto nextSample = [&] {
        if (taken == kKiharaBatch) {
            for (int b = 0; b < kKiharaBatch; ++b) xs[b] = (nextIndex + b) * h;
            marchBatch(xs, batch, kKiharaBatch);
            taken = 0;
        }
        Sample<N> sample;
        for (int k = 0; k < N; ++k) sample[k] = batch[k][taken];
        ++taken;
        ++nextIndex;
        return sample;
    };

    Sample<N> sumOdd{}, sumEven{}, fEnd{};
    int n = 0;
    while (n < kWallIntervals) {
        Add<N>(sumOdd, nextSample());
        const Sample<N> fe = nextSample();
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
    double f[kKiharaBatch];
    while (n < kMaxIntervals) {
        h *= 0.5;
        double midpoints = 0.0;
        for (int i0 = 0; i0 < n; i0 += kKiharaBatch) {
            const int count = n - i0 < kKiharaBatch ? n - i0 : kKiharaBatch;
            for (int b = 0; b < count; ++b) xs[b] = (2 * (i0 + b) + 1) * h;
            KiharaIntegrandBatch(I, xs, f, count);
            for (int b = 0; b < count; ++b) midpoints += f[b];
        }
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
    for (int k = 0; k < cage.nShells; ++k) {
        I.shell[k] = MakeKiharaShell(cage.shell[k].R0_A * shellScale, guest.coreRadius_A,
                                     cage.shell[k].coordination, epsOverT, s6);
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
    const auto result = Simpson<1>(I, [&I](const double* x, double (*f)[kKiharaBatch], int count) {
        KiharaIntegrandBatch(I, x, f[0], count);
    });
    return LangmuirFromIntegral(I.L, result.S, T);
}

KiharaExpansion ExpandKiharaLangmuir(double T, const KiharaGuest& guest, int m, double shellScale) {
    KiharaExpansion e;
    e.T = T;
    e.scale = shellScale;
    KiharaIntegrand I;
    if (!BuildIntegrand(T, guest, m, shellScale, I)) return e;
    e.beta = 1.0 / T;

    const auto result = Simpson<kKiharaMoments>(I, [&I](const double* x, double (*moments)[kKiharaBatch], int count) {
        KiharaMomentsBatch(I, x, moments, count);
    });
    e.C = LangmuirFromIntegral(I.L, result.S, T);
    const double J = result.march[kF];
    if (!(J > 0.0) || !result.settled || result.marchIntervals < kMinExpandableIntervals ||
        !(std::fabs(J - result.S) <= kMaxMarchError * result.S))
        return e;

    // Means over the weight f, from the march: the expansion's terms are tiny, so they need
    // nothing like the integral's own precision. phi is proportional to beta: phi_b = phi/beta.
    auto mean = [&](KiharaMoment k) { return result.march[k] / J; };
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
