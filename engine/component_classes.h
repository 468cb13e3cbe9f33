#pragma once
// Species class and carbon number of every component position, by catalogue identifier.

#include "engine_limits.h"

namespace tavrel::engine {

struct EngineState;

enum SpeciesClass : int {
    kClassUnknown = 0,      // an identifier outside the catalogue
    kClassHydrocarbon = 1,  // 1-54 and the petroleum fractions
    kClassWater = 2,        // 55
    kClassAlcohol = 3,      // methanol, ethanol, MEG (56-58)
    kClassSalt = 4,         // NaCl, KCl, CaCl2 (59-61); also the ions of the species list
};

struct ComponentClasses {
    int speciesClass[kMaxComp] = {};
    double carbonNumber[kMaxComp] = {};   // read by the ideal K-values; 0 for water and salts
};

int SpeciesClassOf(int id);
// Carbon number of a catalogue identifier; a petroleum fraction takes (MW - 2)/14 instead.
double CarbonNumberOf(int id);

// Fills state.params.classes for positions 0..nComp-1 (zeros elsewhere).
void SetUpComponentClasses(EngineState& state);

}  // namespace tavrel::engine
