#pragma once
// Langmuir constants from the spherically averaged Kihara cell potential of a cage's water
// shells, integrated numerically (Simpson's rule in the reduced radius, step halving until the
// sum settles). Units: T in K, lengths in angstrom, C in 1/bar.

namespace tavrel::engine {

// Kihara parameters of one guest.
struct KiharaGuest {
    double sigma_A;
    double epsOverK_K;
    double coreRadius_A;
};

// Langmuir constant (1/bar) of one guest in cage type m with the shell radii multiplied by
// shellScale. The integral ends where the integrand has decayed or at the cell wall.
double KiharaLangmuir(double T, const KiharaGuest& guest, int m, double shellScale);

// The Langmuir constant at (T, shellScale), exactly as KiharaLangmuir gives it, with its
// first and second derivatives in beta = 1/T and in the shell scale, as ratios to the
// integral. They let a caller take C at nearby (T, scale) from a second-order expansion.
struct KiharaExpansion {
    double C = 0.0;      // 1/bar at T, scale
    double T = 0.0;
    double beta = 0.0;   // 1/T
    double scale = 0.0;
    // J(beta, scale)/J0 = 1 + dBeta*db + dScale*ds + dBeta2*db^2/2 + dBetaScale*db*ds
    //                     + dScale2*ds^2/2, with C = C0 (beta/beta0) J/J0.
    double dBeta = 0.0, dScale = 0.0, dBeta2 = 0.0, dScale2 = 0.0, dBetaScale = 0.0;
    // How fast the integrand's weights move: sqrt<phi_b^2> and sqrt<phi_s^2> + sqrt|<phi_ss>|
    // for the potential over kT, phi. Their products with the steps bound the terms left out.
    double reachBeta = 0.0, reachScale = 0.0;
    // False when the integral ended at the interval limit or the integrand had died out within
    // a few steps: such a value is no smooth function of T and scale and must not be expanded.
    bool expandable = false;
};

KiharaExpansion ExpandKiharaLangmuir(double T, const KiharaGuest& guest, int m, double shellScale);

}  // namespace tavrel::engine
