#pragma once
// The integrand of the Kihara Langmuir integral, evaluated a batch of reduced radii at a time
// so that the compiler can keep several points in one vector register.

#include "hydrate_model.h"

namespace tavrel::engine {

// Per-shell constants of the Kihara potential for one guest, cage and temperature. The shell's
// term of W is c12 (delta_10 + alpha delta_11) - c6 (delta_4 + alpha delta_5), with
// delta_N = (u^N - v^N)/N, u = 1/(1 - rho - alpha), v = 1/(1 + rho - alpha), rho = r/R_k.
struct KiharaShellTerms {
    double invR;    // 1/R_k
    double alpha;   // a/R_k
    double c12;     // 2 z_k (eps/kT) sigma^12 / R_k^11
    double c6;      // 2 z_k (eps/kT) sigma^6 / R_k^5
    // The same term as w10 (u^10 - v^10) + w11 (u^11 - v^11) - w4 (u^4 - v^4) - w5 (u^5 - v^5).
    double w10, w11, w4, w5;
};

// The shell's terms for the radius R_k, the guest's core radius a, the coordination z, epsilon
// over kT and sigma^6.
KiharaShellTerms MakeKiharaShell(double R, double a, int z, double epsOverT, double sigma6);

struct KiharaIntegrand {
    KiharaShellTerms shell[kMaxShells];
    int nShells = 0;
    double L = 0.0;       // R_1 - a: the radius at which the core reaches the first shell
    double scale = 1.0;   // shell scale the radii were built with
};

inline constexpr int kKiharaBatch = 8;

// f[i] = x^2 exp(-phi) at x[i], i < count <= kKiharaBatch, with phi = W(r)/r (r = x L) the sum
// over the shells of the spherically averaged Kihara potential over kT; 0 at x <= 0 (the
// centre) and x >= 1 (the cell wall).
void KiharaIntegrandBatch(const KiharaIntegrand& I, const double* x, double* f, int count);

// Sums an expansion carries: f and its products with phi, phi^2, phi_s, phi_s^2, phi_ss and
// phi phi_s, where _s is the derivative in the shell scale at fixed r.
enum KiharaMoment { kF, kFPhi, kFPhi2, kFPhiS, kFPhiS2, kFPhiSS, kFPhiPhiS, kKiharaMoments };

// moments[k][i] at x[i]; moments[kF] equals what KiharaIntegrandBatch gives.
void KiharaMomentsBatch(const KiharaIntegrand& I, const double* x, double (*moments)[kKiharaBatch], int count);

}  // namespace tavrel::engine
