#pragma once
// Ice and the solid salts NaCl, KCl and CaCl2: pure phases whose member's chemical potential
// depends on T and P only. Ice is put against ideal-gas water at 1 bar, like water in every
// other phase; a salt against the exp(150) scale of the dissolved salts, so that it
// precipitates where its aqueous fugacity reaches the solid's. The empty hydrate lattices use
// the same reference form.

#include "engine_state.h"
#include "model_status.h"

namespace tavrel::engine {

// Molar volume of a slot's reference solid, v0 exp(a1 dT + a2 dT^2 + a3 dT^3 - beta (P - Pref)),
// cm3/mol, and its thermal-expansion coefficient a1 + 2 a2 dT + 3 a3 dT^2 (dT = T - Tref).
double ReferenceSolidVolume(const EngineState& state, int slot, double T, double P);
double ReferenceSolidExpansion(const EngineState& state, int slot, double T);
// v(T, P) (exp(c (P - Pref)) - 1)/c, the pressure integral of a volume that shrinks as
// exp(-c P); v (P - Pref) when c is 0. cm3 bar/mol.
double CompressedVolumeIntegral(const EngineState& state, double v, double c, double P);

// mu/RT of the slot's reference solid (pure solid or empty hydrate lattice).
double SolidReference(const EngineState& state, double T, double P, int slot);

// The pure-solid model for an Ice, NaCl, KCl or CaCl2 slot at composition x: the member gets
// the solid's fugacity, every other component phi = 1e100. NoKind when the slot is no solid slot.
ModelStatus SolidFugacity(EngineState& state, double T, double P, const double (&x)[kMaxComp],
                          int slot, double (&phi)[kMaxComp], double (&f)[kMaxComp]);

}  // namespace tavrel::engine
