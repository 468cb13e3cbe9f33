#pragma once
// A hydrate plug depressurized from its downstream side: the pipe wall, warmed by the
// surroundings at the upstream temperature, dissociates the plug from its outer surface and
// opens an annulus between wall and plug; the gas released there escapes through the porous
// plug (Darcy) to the downstream side, and its pressure raises the local equilibrium
// temperature, so a tight plug dissociates slower. Flow restarts when the annulus reaches the
// wanted width along the whole plug. Centimetre-gram-second units with calories inside (see
// README.md for the equations).

namespace tavrel::morlick {

struct OneSidedInputs {
    double Tu = 0, Td = 0;             // upstream (surroundings) and downstream (plug) temperature, deg C
    double Pu = 0, Pd = 0, Peq = 0;    // psia; Peq is the plug's equilibrium pressure at Td
    double radius_in = 0;              // pipe radius, inches
    double h = 0;                      // overall coefficient to the wall, cal/(s cm2 K); 0: bare pipe
    double permeability_darcy = 0;
    double porosity = 0;
    double length_ft = 0;
    double heatDissociation = 0;       // cal/g
    double rhoHydrate = 0;             // g/cm3
    double spacing = 0;                // wanted annulus width, fraction of the radius
};

// Hydrate per mole of released gas (about 5.75 to 6 waters per guest molecule), g/mol.
inline constexpr double kHydrateMassPerGasMole = 120.0;
// Gas viscosity (methane near 0-10 deg C), poise, and water conductivity of the water-wetted
// annulus, cal/(s cm K).
inline constexpr double kGasViscosity = 1.1e-4;
inline constexpr double kWaterConductivity = 0.001314;
// The outside coefficient of a pipe without insulation (the wall at the surroundings' temperature).
inline constexpr double kBareWallCoefficient = 1.355;

struct OneSidedResult {
    bool valid = false;
    double restart_h = 0.0;   // hours until the annulus reaches the spacing along the whole plug
    int cells = 0, steps = 0;
    double heatLimited_h = 0.0;   // the same with the gas escaping freely (pressure Pd everywhere)
};

// Nothing valid for inputs that are not finite or not physical: temperatures with Tu not above
// Td, pressures not positive, Pu below Pd, radius, length, permeability, density, heat of
// dissociation not positive, porosity outside [0, 1), spacing outside (0, 1), a coefficient
// below 0, or a run that cannot end (no heat reaches part of the plug).
OneSidedResult RunOneSided(const OneSidedInputs& in);

}  // namespace tavrel::morlick
