#pragma once
// Pressure of a closed gas volume after its volume changes, with the gas described by the
// pressure-explicit virial form Z = 1 + B'P + C'P^2 (P in bar).

namespace tavrel::plugtool {

// Second and third virial coefficients of the pipeline gas and the divisor RT that turns
// them into the pressure-explicit B' = B/RT and C' = (C - B^2)/(RT)^2.
inline constexpr double kVirialB_cm3_per_mol = -53.4;
inline constexpr double kVirialC_cm6_per_mol2 = 2620.0;
inline constexpr double kVirialRT_cm3bar_per_mol = 23042.25;

inline constexpr double kPsiToBar = 0.06894757;
inline constexpr double kBarToPsi = 14.50377;

struct PressureVirial {
    float Bp_per_bar = 0.0f;
    float Cp_per_bar2 = 0.0f;
};

// B' and C' of the pipeline gas, single precision as the simulator keeps them.
PressureVirial GasPressureVirial();

// The new pressure (psia) of a gas column that held P_old_psia in V_old and now fills V_new
// (any one volume unit): P V / Z is conserved. The positive root of C'P^2 + bP + 1 = 0 with
// b = B' - Z_old V_new / (p_old V_old) is taken, which for C' < 0 is the only positive one.
// Exactly zero volumes and pressure are replaced by 1e-20 and 1e-9 so the quotient stays
// finite.
float VirialPressure(float Bp, float Cp, float V_old, float V_new, float P_old_psia);

}  // namespace tavrel::plugtool
