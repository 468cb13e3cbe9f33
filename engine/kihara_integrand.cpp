#include "kihara_integrand.h"

#include <bit>
#include <cstdint>

// x86-64 machines get clones for AVX2 and AVX-512, picked when the library is loaded; every
// clone does the same IEEE operations in the same order (no contraction into fused
// multiply-adds, see CMakeLists.txt), so all give the same values.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define KIHARA_CLONES __attribute__((target_clones("arch=x86-64-v4", "arch=x86-64-v3", "default")))
#else
#define KIHARA_CLONES
#endif

namespace tavrel::engine {

namespace {

// exp(y) in plain arithmetic the compiler can vectorise: y = n ln2 + r with |r| <= ln2/2 (ln2
// split in two so that n ln2hi is exact), the Taylor series of e^r to r^13 (the next term is
// below 5e-18), and 2^n put into the exponent bits. Within 1 ulp of the library's exp; 0 below
// -708, where the library's result is subnormal and far below any weight that counts, and
// infinite above 709 as the library's.
inline double VectorExp(double y) {
    constexpr double kLog2e = 1.4426950408889634074;
    constexpr double kLn2Hi = 6.93147180369123816490e-01;
    constexpr double kLn2Lo = 1.90821492927058770002e-10;
    constexpr double kRoundingShift = 6755399441055744.0;   // 1.5 * 2^52
    constexpr double kLowest = -708.0;
    constexpr double kHighest = 709.0;
    const double yc = y < kLowest ? kLowest : (y > kHighest ? kHighest : y);
    const double shifted = yc * kLog2e + kRoundingShift;
    const double n = shifted - kRoundingShift;
    const double r = (yc - n * kLn2Hi) - n * kLn2Lo;
    double p = 1.0 / 6227020800.0;   // 1/13!
    p = p * r + 1.0 / 479001600.0;
    p = p * r + 1.0 / 39916800.0;
    p = p * r + 1.0 / 3628800.0;
    p = p * r + 1.0 / 362880.0;
    p = p * r + 1.0 / 40320.0;
    p = p * r + 1.0 / 5040.0;
    p = p * r + 1.0 / 720.0;
    p = p * r + 1.0 / 120.0;
    p = p * r + 1.0 / 24.0;
    p = p * r + 1.0 / 6.0;
    p = p * r + 0.5;
    p = p * r + 1.0;
    p = p * r + 1.0;
    const std::int64_t exponent = std::bit_cast<std::int64_t>(shifted) - std::bit_cast<std::int64_t>(kRoundingShift);
    const double twoToN = std::bit_cast<double>((exponent + 1023) << 52);
    const double value = p * twoToN;
    return y < kLowest ? 0.0 : (y > kHighest ? value * value : value);
}

// The shell's term of W at rho = r/R_k, and its powers of u and v for the derivatives.
struct ShellPowers {
    double u, v, u4, u5, u10, u11, v4, v5, v10, v11;
};
inline ShellPowers Powers(const KiharaShellTerms& t, double rho) {
    ShellPowers p;
    p.u = 1.0 / (1.0 - rho - t.alpha);
    p.v = 1.0 / (1.0 + rho - t.alpha);
    const double u2 = p.u * p.u, v2 = p.v * p.v;
    p.u4 = u2 * u2, p.u5 = p.u4 * p.u, p.u10 = p.u5 * p.u5, p.u11 = p.u10 * p.u;
    p.v4 = v2 * v2, p.v5 = p.v4 * p.v, p.v10 = p.v5 * p.v5, p.v11 = p.v10 * p.v;
    return p;
}
inline double ShellPotential(const KiharaShellTerms& t, const ShellPowers& p) {
    return t.w10 * (p.u10 - p.v10) + t.w11 * (p.u11 - p.v11) - t.w4 * (p.u4 - p.v4) - t.w5 * (p.u5 - p.v5);
}

// Radii outside (0, 1) are computed at 0.5 and their results replaced by 0, so that no lane
// meets a pole.
inline bool Inside(double x) { return x > 0.0 && x < 1.0; }

}  // namespace

KiharaShellTerms MakeKiharaShell(double R, double a, int z, double epsOverT, double sigma6) {
    const double R5 = R * R * R * R * R;
    const double factor = 2.0 * z * epsOverT;
    KiharaShellTerms t;
    t.invR = 1.0 / R;
    t.alpha = a / R;
    t.c12 = factor * sigma6 * sigma6 / (R5 * R5 * R);
    t.c6 = factor * sigma6 / R5;
    t.w10 = t.c12 / 10.0;
    t.w11 = t.c12 * t.alpha / 11.0;
    t.w4 = t.c6 / 4.0;
    t.w5 = t.c6 * t.alpha / 5.0;
    return t;
}

KIHARA_CLONES
void KiharaIntegrandBatch(const KiharaIntegrand& I, const double* x, double* f, int count) {
    double xs[kKiharaBatch], r[kKiharaBatch], W[kKiharaBatch];
    for (int i = 0; i < kKiharaBatch; ++i) {
        xs[i] = i < count && Inside(x[i]) ? x[i] : 0.5;
        r[i] = xs[i] * I.L;
        W[i] = 0.0;
    }
    for (int k = 0; k < I.nShells; ++k) {
        const KiharaShellTerms t = I.shell[k];
        for (int i = 0; i < kKiharaBatch; ++i) W[i] += ShellPotential(t, Powers(t, r[i] * t.invR));
    }
    double out[kKiharaBatch];
    for (int i = 0; i < kKiharaBatch; ++i) {
        const double value = xs[i] * xs[i] * VectorExp(-W[i] / r[i]);
        out[i] = i < count && Inside(x[i]) ? value : 0.0;
    }
    for (int i = 0; i < count; ++i) f[i] = out[i];
}

// With t = 1/R_k = 1/(R0_k s), delta_N = (u^N - v^N)/N, u = 1/(1 - (r + a) t),
// v = 1/(1 + (r - a) t):
//   t d(delta_N)/dt = p u^(N+1) + q v^(N+1), p = rho + alpha, q = rho - alpha,
//   t^2 d2(delta_N)/dt2 = (N + 1)(p^2 u^(N+2) - q^2 v^(N+2)),
// and dt/ds = -t/s, so phi_s = -W1/(r s) and phi_ss = (W2 + 2 W1)/(r s^2) with W1, W2 the
// first and second t-derivatives of W, times t and t^2.
KIHARA_CLONES
void KiharaMomentsBatch(const KiharaIntegrand& I, const double* x, double (*moments)[kKiharaBatch], int count) {
    double xs[kKiharaBatch], r[kKiharaBatch], W[kKiharaBatch], W1[kKiharaBatch], W2[kKiharaBatch];
    for (int i = 0; i < kKiharaBatch; ++i) {
        xs[i] = i < count && Inside(x[i]) ? x[i] : 0.5;
        r[i] = xs[i] * I.L;
        W[i] = W1[i] = W2[i] = 0.0;
    }
    for (int k = 0; k < I.nShells; ++k) {
        const KiharaShellTerms t = I.shell[k];
        for (int i = 0; i < kKiharaBatch; ++i) {
            const double rho = r[i] * t.invR;
            const ShellPowers pw = Powers(t, rho);
            W[i] += ShellPotential(t, pw);
            const double u = pw.u, v = pw.v, u5 = pw.u5, u11 = pw.u11, v5 = pw.v5, v11 = pw.v11;
            const double d4 = (pw.u4 - pw.v4) * 0.25, d5 = (u5 - v5) * 0.2;
            const double d10 = (pw.u10 - pw.v10) * 0.1, d11 = (u11 - v11) * (1.0 / 11.0);

            const double p = rho + t.alpha, q = rho - t.alpha, p2 = p * p, q2 = q * q;
            const double u6 = u5 * u, u7 = u6 * u, u12 = u11 * u, u13 = u12 * u;
            const double v6 = v5 * v, v7 = v6 * v, v12 = v11 * v, v13 = v12 * v;
            const double e4 = p * u5 + q * v5, e5 = p * u6 + q * v6;
            const double e10 = p * u11 + q * v11, e11 = p * u12 + q * v12;
            const double g4 = 5.0 * (p2 * u6 - q2 * v6), g5 = 6.0 * (p2 * u7 - q2 * v7);
            const double g10 = 11.0 * (p2 * u12 - q2 * v12), g11 = 12.0 * (p2 * u13 - q2 * v13);
            W1[i] += t.c12 * (11.0 * d10 + e10 + t.alpha * (12.0 * d11 + e11)) -
                     t.c6 * (5.0 * d4 + e4 + t.alpha * (6.0 * d5 + e5));
            W2[i] += t.c12 * (110.0 * d10 + 22.0 * e10 + g10 + t.alpha * (132.0 * d11 + 24.0 * e11 + g11)) -
                     t.c6 * (20.0 * d4 + 10.0 * e4 + g4 + t.alpha * (30.0 * d5 + 12.0 * e5 + g5));
        }
    }
    for (int i = 0; i < kKiharaBatch; ++i) {
        const bool inside = i < count && Inside(x[i]);
        const double f = inside ? xs[i] * xs[i] * VectorExp(-W[i] / r[i]) : 0.0;
        const double phi = W[i] / r[i];
        const double phiS = -W1[i] / (r[i] * I.scale);
        const double phiSS = (W2[i] + 2.0 * W1[i]) / (r[i] * I.scale * I.scale);
        moments[kF][i] = f;
        moments[kFPhi][i] = f * phi;
        moments[kFPhi2][i] = f * phi * phi;
        moments[kFPhiS][i] = f * phiS;
        moments[kFPhiS2][i] = f * phiS * phiS;
        moments[kFPhiSS][i] = f * phiSS;
        moments[kFPhiPhiS][i] = f * phi * phiS;
    }
}

}  // namespace tavrel::engine
