#pragma once
// Ideal-gas formation properties at 298.15 K and 1 bar and heat capacities of the components,
// read by the aqueous reference fugacities and the fluid enthalpy and entropy.

#include "aqueous_ion_list.h"

namespace tavrel::engine {

struct EngineState;

// Per component position. Sized for the species list: positions at and after nCompA stay 0,
// so the salts and the ions of the species list have no ideal-gas data.
struct IdealGasData {
    double Gf[kMaxSpecies] = {};    // formation Gibbs energy, J/mol
    double Hf[kMaxSpecies] = {};    // formation enthalpy, J/mol
    // Cp = cpA + cpB T + cpC T^2 + cpD T^3 in J/(mol K): R times the tabulated Cp/R coefficients.
    double cpA[kMaxSpecies] = {};
    double cpB[kMaxSpecies] = {};
    double cpC[kMaxSpecies] = {};
    double cpD[kMaxSpecies] = {};
};

void SetUpIdealGasData(EngineState& state);

}  // namespace tavrel::engine
