#pragma once
// A hydrate plug in a pipe heated electrically at the wall: radial heat conduction with a
// moving dissociation front, solved by an enthalpy method on a cylindrical grid. All values in
// centimetre-gram-second units with calories (see README.md for the equations).

#include <array>
#include <vector>

namespace tavrel::calvor {

struct HeatingInputs {
    double q = 0;            // heat input per unit length, cal/(s cm)
    double R = 0;            // pipe radius, cm
    double Td = 0, Ta = 0;   // dissociation and ambient temperature, deg C
    double porosity = 0;     // pore fraction of the plug
    double rhoWater = 0, rhoIce = 0, rhoHydrate = 0;   // g/cm3
    double kWater = 0, kIce = 0;                        // cal/(s cm K)
    double cWater = 0, cIce = 0;                        // cal/(g K)
    double latentIce = 0, heatDissociation = 0;        // cal/g
};

inline constexpr int kMaxCells = 200;

struct HeatingResult {
    bool valid = false;
    double totalTime = 0;                 // s, until the last hydrate has dissociated
    std::array<double, 9> times{};        // s, at 1/10 .. 9/10 of totalTime
    std::array<double, 9> radii{};        // cm, plug radius at those times
    double maxWallTemperature = 0;        // deg C
    int cells = 0;
    std::vector<double> cellOuterRadius;  // cm
    std::vector<double> finalTemperature; // deg C, per cell at totalTime
    // Volumetric quantities the run used, cal/cm3 and cal/(cm3 K).
    double sensible = 0, latent = 0, waterCapacity = 0;
};

// Nothing valid (valid false, all zero) for inputs that are not finite or not physical:
// non-positive heat, radius, densities, conductivities, capacities or heats, a porosity outside
// [0, 1), or a dissociation temperature not above the ambient.
HeatingResult RunHeating(const HeatingInputs& in);

}  // namespace tavrel::calvor
