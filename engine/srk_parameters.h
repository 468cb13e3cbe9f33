#pragma once
// Soave-Redlich-Kwong equation of state of the two fluid phases (Vapor and Lhc): one cubic,
// Graboski-Daubert m plus a second temperature-function parameter n, van der Waals one-fluid
// mixing with one k_ij per pair. Units: T in K, P in bar, v in L/mol; the equation works with
// R' = R/100 in bar L/(mol K), and 100 turns bar L/mol into J/mol.

#include "engine_limits.h"
#include "model_status.h"

namespace tavrel::engine {

struct EngineState;

inline constexpr double kOmegaA = 0.42747;
inline constexpr double kOmegaB = 0.08664;
inline constexpr double kNotInPhase = 1.0e100;   // fugacity coefficient of an excluded component

// Graboski-Daubert m from the acentric factor.
inline double GraboskiDaubertM(double w) { return 0.48508 + 1.55171 * w - 0.15613 * w * w; }

// Per EoS component (positions 0..nCompA-1), fixed for one engine call. Filled by
// SetUpSrkParameters; the salts keep zeros.
struct SrkComponentData {
    double m[kMaxComp] = {};
    double n[kMaxComp] = {};
    double ac[kMaxComp] = {};   // Omega_a (R' Tc)^2 / Pc, bar L^2/mol^2
    double b[kMaxComp] = {};    // Omega_b R' Tc / Pc, L/mol
};

// What the last SRK evaluation leaves for the property and critical-point code. The matching
// a_ij, alpha_i and a_i are in state.params.cache.srk, computed at the same T.
struct SrkEvaluation {
    double T = 0.0;
    double P = 0.0;
    double a = 0.0;    // mixture attraction, bar L^2/mol^2
    double b = 0.0;    // mixture co-volume, L/mol
    double A = 0.0;    // a P / (R' T)^2
    double B = 0.0;    // b P / (R' T)
    double Z = 0.0;    // chosen root
    double v = 0.0;    // molar volume, L/mol
    double xa[kMaxComp] = {};   // S_k = sum_j x_j a_jk over the EoS components
};

// Temperature derivatives left by SrkDaDt for the composition it was given.
struct SrkTemperatureDerivatives {
    double T = 0.0;
    double dalphadT[kMaxComp] = {};               // 1/K
    double daijdT[kMaxComp][kMaxComp] = {};       // bar L^2/(mol^2 K)
    double g[kMaxComp] = {};                      // sum_j 2 x_j da_ij/dT
    double dadT = 0.0;                            // mixture da/dT
};

// Temperature-function parameters m and n, a_c,i and b_i of the EoS components. Sets up the
// species classes, carbon numbers and petroleum-fraction family splits first, which the
// later set-ups read.
void SetUpSrkParameters(EngineState& state);

// Temperature functions at T (reused while the cache holds them for this T) and the mixture a
// and b of composition x (summed over the EoS components only).
void SrkParameters(EngineState& state, double T, const double (&x)[kMaxComp]);

// A and B from the mixture a and b of the last SrkParameters call.
void SrkReduced(EngineState& state, double T, double P, double& A, double& B);

// P = R'T/(v - b) - a/(v (v + b)) with the mixture a and b of the last SrkParameters call.
double SrkPressure(const EngineState& state, double T, double v);

// Fugacity coefficients phi and fugacities f (bar) of every component of the list for a fluid
// slot: the Lhc slot gets the liquid root, any other slot the vapour root. Salts get
// phi = 1e100. NonFinite when any phi is not a finite number (the values are still written).
ModelStatus SrkFugacity(EngineState& state, double T, double P, const double (&x)[kMaxComp],
                        int slot, double (&phi)[kMaxComp], double (&f)[kMaxComp]);

// Temperature derivatives of the attraction terms for composition x at T; call it after the
// SRK evaluation of that composition at the same T.
void SrkDaDt(EngineState& state, double T, const double (&x)[kMaxComp]);

// Residual enthalpy (J/mol) and entropy (J/(mol K)) of the last evaluation, with the da/dT of
// the last SrkDaDt call.
double SrkResidualEnthalpy(const EngineState& state);
double SrkResidualEntropy(const EngineState& state);

}  // namespace tavrel::engine
