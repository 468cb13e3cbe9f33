#pragma once
// A hydrate plug depressurized from both sides and heated through the pipe wall: quasi-steady
// radial conduction to one or two moving fronts. Above the freezing point the plug dissociates
// into gas and water on one front; below it the released water freezes, so a hydrate front
// leaves an ice annulus behind that melts on a second, outer front. Centimetre-gram-second
// units with calories (see README.md for the equations).

namespace tavrel::tesvan {

struct TwoSidedInputs {
    double Td = 0, Ta = 0, Tf = 0;   // dissociation, ambient and freezing temperature, deg C
    double porosity = 0;             // pore fraction of the plug (the pores hold gas)
    double R = 0;                    // pipe radius, cm
    double h = 0;                    // overall coefficient from the surroundings to the wall, cal/(s cm2 K)
    double rhoWater = 0, rhoHydrate = 0;            // g/cm3
    double kWater = 0, kIce = 0;                    // cal/(s cm K)
    double cWater = 0;                              // cal/(g K)
    double latentIce = 0, heatDissociation = 0;     // cal/g
};

// Where a run stands. Fronts are fractions of the pipe radius: 1 at the wall, 0 on the axis.
struct TwoSidedState {
    double time_s = 0.0;
    double hydrate = 1.0;   // radius of the undissociated hydrate core / R
    double ice = 1.0;       // inner radius of the water annulus / R (the ice front)
    double heatIn = 0.0;    // heat that has crossed the pipe wall, cal per cm of pipe
    bool finished = false;  // the ice front reached the axis
    bool stalled = false;   // no heat reaches a front that is left: the run cannot go on
};

// Mass fraction of water in the hydrate (some 5.75 to 6 water molecules per guest molecule of
// methane-rich sI and sII hydrates): the water that freezes at a hydrate front below 0 deg C.
inline constexpr double kHydrateWaterFraction = 0.87;
// The outside coefficient of a pipe without insulation: the wall sits at ambient temperature.
inline constexpr double kBareWallCoefficient = 1.355;

bool Usable(const TwoSidedInputs& in);

// Advances a run by one step: until a front has moved 0.02 of the radius. A front is never
// left within 0.01 of the radius from the axis: it is carried on to the axis in the same step,
// so a finished front reads exactly 0. Sets `finished` or `stalled` when the run ends.
void AdvanceStep(const TwoSidedInputs& in, TwoSidedState& state);

// Dimensionless time: t times the thermal diffusivity of water over R squared.
double Tau(const TwoSidedInputs& in, double time_s);

}  // namespace tavrel::tesvan
