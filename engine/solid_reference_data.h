#pragma once
// Reference data of the solid and hydrate slots: formation properties relative to the
// elements at 298.15 K and 1 bar, heat capacity and molar volume of the pure solid (ice,
// NaCl, KCl, CaCl2) or of the empty hydrate lattice (sI, sII, sH).

#include "engine_limits.h"

namespace tavrel::engine {

struct EngineState;

struct SolidReference {
    bool present = false;     // the slot is an ice, salt or hydrate slot
    double G = 0.0;           // formation Gibbs energy, J/mol
    double H = 0.0;           // formation enthalpy, J/mol
    // Cp = cpA + cpB T + cpC T^2 + cpD T^3, J/(mol K) (R times the tabulated Cp/R).
    double cpA = 0.0, cpB = 0.0, cpC = 0.0, cpD = 0.0;
    // v(T, P) = v0 exp(a1 dT + a2 dT^2 + a3 dT^3 - beta (P - 1)), dT = T - 298.15, cm3/mol.
    double v0_cm3 = 0.0;
    double a1 = 0.0, a2 = 0.0, a3 = 0.0;   // 1/K, 1/K^2, 1/K^3
    double beta_per_bar = 0.0;
};

struct SolidReferenceData {
    SolidReference slot[kMaxSlots];
};

// Fills the reference data of every listed slot by its kind and forgets the per-slot cached
// reference values. Run again whenever the slot layout changes.
void SetUpSlotReferenceData(EngineState& state);

}  // namespace tavrel::engine
