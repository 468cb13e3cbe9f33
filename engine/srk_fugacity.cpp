/*
 * Computes SRK fugacity coefficients for one fluid slot, and the residual enthalpy and entropy
 * from the same stored evaluation. SrkFugacity fills state.params.srkLast through SrkParameters
 * and SrkReduced (T, P, a, b, A, B), then adds Z and v. The residual functions read only that
 * record, plus the da/dT that SrkDaDt leaves, so both of those calls must come first for the same
 * composition and T.
 */
#include <cmath>

#include "cubic_root.h"
#include "engine_state.h"
#include "phase_slots.h"
#include "srk_parameters.h"

namespace tavrel::engine {

ModelStatus SrkFugacity(EngineState& state, double T, double P, const double (&x)[kMaxComp],
                        int slot, double (&phi)[kMaxComp], double (&f)[kMaxComp]) {
    SrkParameters(state, T, x);
    double A = 0.0;
    double B = 0.0;
    SrkReduced(state, T, P, A, B);

    // These are the lower coefficients of the SRK cubic Z^3 - Z^2 + (A - B - B^2) Z - A B = 0.
    const double c[3] = {-1.0, A - B - B * B, -A * B};
    // The flag is 1 only for the Lhc slot, which selects the liquid root. Every other fluid slot
    // passes 0.
    const int liquid = slot == SlotOfKind(state.phases, PhaseKind::Lhc) ? 1 : 0;
    const double Z = CubicRoot(c, liquid);

    SrkEvaluation& e = state.params.srkLast;
    e.Z = Z;
    // R/100 is R' in bar L/(mol K), so v comes out in L/mol.
    e.v = state.R / 100.0 * Z * T / P;

    // ln phi_k = (b_k/b)(Z - 1) - ln(Z - B) - (A/B)(2 S_k/a - b_k/b) ln(1 + B/Z), with the
    // logarithms of magnitudes.
    const double L1 = (A / B) * std::log(std::fabs(1.0 + B / Z));
    const double L0 = -std::log(std::fabs(Z - B));
    // Fa and Fb factor the formula above. Expanding xa_k Fa + L0 + b_k Fb gives (b_k/b)(Z - 1) +
    // L0 - 2 S_k L1/a + (b_k/b) L1, which is the formula term by term.
    const double Fa = -2.0 * L1 / e.a;
    const double Fb = (Z - 1.0 + L1) / e.b;

    const int nA = state.comp.nCompA;
    bool finite = std::isfinite(Z);
    for (int k = 0; k < state.comp.nComp; ++k) {
        if (k < nA) {
            phi[k] = std::exp(e.xa[k] * Fa + L0 + state.params.srk.b[k] * Fb);
        } else {
            // x is still multiplied in, so a salt with x = 0 gets f = 0 and stays finite.
            phi[k] = kNotInPhase;   // salts take no part in the fluid phases
        }
        f[k] = phi[k] * x[k] * P;
        finite = finite && std::isfinite(phi[k]) && std::isfinite(f[k]);
    }
    return finite ? ModelStatus::Ok : ModelStatus::NonFinite;
}

double SrkResidualEnthalpy(const EngineState& state) {
    const SrkEvaluation& e = state.params.srkLast;
    const double dadT = state.params.srkDaDt.dadT;
    // The factor 100 turns bar L/mol into J/mol. The terms are P v - R T - (a - T da/dT)/b ln((v +
    // b)/v).
    return 100.0 * e.P * e.v - state.R * e.T -
           (100.0 / e.b) * (e.a - e.T * dadT) * std::log((e.v + e.b) / e.v);
}

double SrkResidualEntropy(const EngineState& state) {
    const SrkEvaluation& e = state.params.srkLast;
    const double dadT = state.params.srkDaDt.dadT;
    return state.R * std::log(e.Z * (1.0 - e.b / e.v)) +
           (100.0 / e.b) * dadT * std::log(1.0 + e.b / e.v);
}

}  // namespace tavrel::engine
