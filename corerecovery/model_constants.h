#pragma once
// Fixed constants of the core recovery model. The model was first written with
// single-precision constants; those are kept as their single-precision values widened to
// double (static_cast<float>), so a run reproduces the same numbers step for step.

namespace tavrel::corerecovery {

constexpr double Single(double x) { return static_cast<double>(static_cast<float>(x)); }

// Latent heats, J/kg.
constexpr double kIceLatentHeat_J_kg = 353246.625;
constexpr double kHeatOfDissociationI_J_kg = 460240.0;
constexpr double kHeatOfDissociationII_J_kg = 640150.0;

constexpr double kIceHeatCapacity_J_kgK = 2100.0;
constexpr double kIceDensity_kg_m3 = 920.0;

// Hydrostatic pressure per metre of sea water, Pa/m.
constexpr double kHydrostaticGradient_Pa_m = 10104.30078125;

// Peng-Robinson constants of methane (structure I gas) and ethane (the second guest of the
// structure II gas, methane:ethane 0.75:0.25).
constexpr double kGasConstant = Single(8.314);
constexpr double kTcMethane_K = Single(190.6);
constexpr double kPcMethane_Pa = 4599000.0;
constexpr double kOmegaMethane = Single(0.012);
constexpr double kTcEthane_K = Single(305.3);
constexpr double kPcEthane_Pa = 4872000.0;
constexpr double kKappaEthane = Single(0.5261668);
constexpr double kKappaMethaneEthane = Single(0.4267648);
constexpr double kOmegaA = Single(0.457235);
constexpr double kOmegaB = Single(0.077796);
constexpr double kKappa0 = Single(0.37464);
constexpr double kKappa1 = Single(1.54226);
constexpr double kKappa2 = Single(0.26992);
constexpr double kOnePlusSqrt2 = 2.4142138957977295;
constexpr double kOneMinusSqrt2 = -0.41421398520469666;
// R Tc of ethane, as the structure II co-volume takes it.
constexpr double kRTcEthane = 2538.264138108061;
// Divisors of the starting gas moles, P Vg / ((T0 + 273) x divisor).
constexpr double kGasMolesDivisorI = 7.287406921386719;
constexpr double kGasMolesDivisorII = 6.651200294494629;

// Moles of gas per m3 of hydrate, times pi.
constexpr double kGasMolesPerHydrateVolumeTimesPi = 22795.509821411222;

// Two values of pi: the volumes were written with 3.14159, the heat flows with pi itself.
constexpr double kPiVolumes = Single(3.14159);
constexpr double kPiHeat = Single(3.14159265358979);

// Grid and step.
constexpr double kGridStep = Single(0.01);
constexpr int kGridPoints = 101;  // INT(1 / ds) + 1
constexpr double kTauStep = Single(4.9e-10);

constexpr double kInitialFront = 0.001;
constexpr int kStepsPerRecord = 1000;
constexpr double kFrontComplete = 0.999;
constexpr double kIcePresent_m = 1e-7;
constexpr double kMeltTemperature_C = 0.00001;
constexpr double kZeroCelsiusInKelvin = 273.0;

}  // namespace tavrel::corerecovery
