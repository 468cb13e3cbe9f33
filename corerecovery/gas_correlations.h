#pragma once
// Hydrate equilibrium temperature correlations and the Peng-Robinson gas of a closed core
// (methane for structure I, methane:ethane 0.75:0.25 for structure II).

#include <cstdint>

namespace tavrel::corerecovery {

// Equilibrium temperature (deg C) at P (Pa) by the structure I correlation; it also stands for
// structure II at the start of a run.
double EquilibriumTemperatureI(double P_Pa);

// Equilibrium temperature (deg C) of structure hs at P (Pa).
double EquilibriumTemperature(int32_t hs, double P_Pa);

// Peng-Robinson co-volume of the structure's gas, m3/mol.
double CoVolume(int32_t hs);

// Moles of free gas at the start: P Vg / ((T0 + 273) x the structure's divisor).
double StartingGasMoles(int32_t hs, double P_Pa, double Vg_m3, double T0_C);

// Peng-Robinson pressure (Pa) of the structure's gas at Tg (deg C) and molar volume v (m3/mol).
double ClosedSystemPressure(int32_t hs, double Tg_C, double v_m3_mol);

}  // namespace tavrel::corerecovery
