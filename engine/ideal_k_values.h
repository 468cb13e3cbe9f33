#pragma once
// Ideal K-values: composition-free estimates of how each component distributes between a
// slot and the reference slot (state.sol.referenceSlot), from one ideal coefficient phi0 per
// component and phase kind: ideal gas (vapour), Wilson-type vapour pressures (liquid
// hydrocarbon), Raoult's law with a fixed dilution factor (aqueous), melting and solubility
// lines (ice, salts) and the formers' K-value correlations (hydrates).
// K(i, j) = phi0(i, kind of r) / phi0(i, kind of j), and K(i, r) = 1.
//
// A failed evaluation (a non-finite intermediate or result, or a slot of no listed kind)
// gives no value; the table versions then report NonFinite or NoKind.

#include <optional>

#include "engine_state.h"
#include "model_status.h"
#include "phase_slots.h"

namespace tavrel::engine {

// Which derivative: 1 with respect to temperature, 2 with respect to pressure.
enum class KDerivative : int { T = 1, P = 2 };

// Vapour pressure of component position i at T, bar: Lee-Kesler for class 1, Antoine for
// water and the alcohols (MEG with the ethanol constants), 1e-50 for a salt.
std::optional<double> VapourPressure(const EngineState& state, double T, int i);

std::optional<double> IdealKValue(const EngineState& state, double T, double P, int i, int j);
// dK(i, j)/dT or dK(i, j)/dP.
std::optional<double> IdealKDerivative(const EngineState& state, KDerivative mode, double T,
                                       double P, int i, int j);

// K or its derivative for every slot 0..nPhase-1 and component 0..nComp-1.
ModelStatus IdealKValues(const EngineState& state, double T, double P, SlotTable& K);
ModelStatus IdealKDerivatives(const EngineState& state, double T, double P, KDerivative mode,
                              SlotTable& dK);

// Solubility line of a salt, mole fraction: xs(T, P) = sum_k c_k T^(k-1) with
// c_k = a_k + 1 - exp(d_k (P - 1)). `salt` is PhaseKind::NaClSolid, KClSolid or CaCl2Solid.
void SaltSolubilityCoefficients(PhaseKind salt, double P, double (&c)[4]);
double SaltSolubility(PhaseKind salt, double T, double P);

}  // namespace tavrel::engine
