#pragma once
// Aqueous phase: water, dissolved gases and hydrocarbons, alcohols and glycol, and the salts
// dissociated into Na+, K+, Ca2+ and Cl-. Fugacity = reference fugacity x activity:
//   - reference fugacities exp((mu_aq - mu_ig)/RT) from a Helgeson-Kirkham-Flowers type
//     standard state of each solute (pure liquid water for water);
//   - activities on the molality scale: Debye-Hueckel, Bromley-Zemaitis ion-ion terms,
//     Pitzer-type ion-neutral and neutral-neutral terms, and the consistent water activity;
//   - a salt's fugacity is the product of its ions' fugacities, on the exp(150) scale that the
//     solid salts share.
// Species positions are those of the species list (aqueous_ion_list.h): the non-salt
// components keep their component positions, the ions follow after nCompA. Units: T in K,
// P in bar, fugacities in bar, molalities in mol/kg.

#include "engine_state.h"
#include "model_status.h"

namespace tavrel::engine {

// The salt fugacities and the solid salts share this scale: ln f = mu/RT + 150.
inline constexpr double kSaltScaleExponent = 150.0;
// Below this water mole fraction an aqueous slot is not evaluated but penalised.
inline constexpr double kMinimumWaterFraction = 0.1;
inline constexpr double kLowWaterPenalty = 100.0;
// Stands in for a mole fraction of 0 where a fugacity coefficient f/(x P) needs a divisor:
// the coefficient of a component the slot does not hold stays finite (and far below the
// 1e100 that marks a component that cannot be in the phase at all).
inline constexpr double kTinyMoleFraction = 1.0e-30;

// Liquid-water molar volume, cm3/mol (the polynomial of state.params.water).
double WaterMolarVolume(const EngineState& state, double T, double P);
// Its pressure integral from Pref to P, cm3 bar/mol.
double WaterVolumePressureIntegral(const EngineState& state, double T, double P);
// Relative permittivity of water.
double DielectricConstant(double T, double P);
// Debye-Hueckel parameter A of ln gamma, (kg/mol)^0.5.
double DebyeHuckelA(const EngineState& state, double T, double P);

// Integral from Tref to T of H(T')/(R T'^2) with H(T') = H0 + integral of
// Cp = A + B T + C T^2 + D T^3 (J/(mol K)) from Tref.
double GibbsHelmholtz(const EngineState& state, double T, double H0, double A, double B,
                      double C, double D);
// mu/RT of species position k as an ideal gas at 1 bar (zero data give 0).
double IdealGasGibbs(const EngineState& state, double T, int k);
// mu/RT of pure liquid water and of solute k in its standard state.
double WaterStandardState(const EngineState& state, double T, double P);
double SoluteStandardState(const EngineState& state, double T, double P, int k);

// Molalities of every non-water species of the species list (0 for water). Call with the
// species list in use.
void AqueousMolality(const EngineState& state, const double (&x)[kMaxComp],
                     double (&m)[kMaxSpecies]);
// I = 1/2 sum of z^2 m over the ions.
double IonicStrength(const EngineState& state, const double (&m)[kMaxSpecies]);

// Activity coefficients and activities of all species; water's entry holds ln a_w and a_w.
// NonFinite when a ln gamma is not a finite number (its halving could never end).
ModelStatus AqueousActivity(const EngineState& state, double T, double P,
                            const double (&m)[kMaxSpecies], double (&lnGamma)[kMaxSpecies],
                            double (&a)[kMaxSpecies]);

// Reference fugacities F_k (bar per unit activity) of every species; reused from the model
// cache while it holds them for this T and P.
void AqueousReference(EngineState& state, double T, double P, double (&F)[kMaxSpecies]);

// The aqueous model for one slot: phi and f (bar) of every component of the list at
// composition x. With a water mole fraction below 0.1 the slot is not evaluated: the stored
// phi are multiplied by 100 (at most up to 1e100) and f is left as it is. NonFinite when the
// evaluation failed; phi then holds 1e100 for every component (the phase cannot form).
ModelStatus AqueousFugacity(EngineState& state, double T, double P, const double (&x)[kMaxComp],
                            double (&phi)[kMaxComp], double (&f)[kMaxComp]);

}  // namespace tavrel::engine
