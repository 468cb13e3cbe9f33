#pragma once
// The aqueous model's species list: the salts of the component list replaced by their ions.
// Positions 0..nCompA-1 are the non-salt components at their own positions; after them comes
// one entry per ion present, in the order Na+, K+, Ca2+, Cl-. The list is kept beside the
// component list rather than written over it, so no caller can ever see a switched component
// list, and a full list of 30 components with salts (31 species) still fits.

#include "engine_limits.h"

namespace tavrel::engine {

struct EngineState;

inline constexpr int kMaxSpecies = kMaxComp + 1;   // every salt adds its cation, chloride once

// Species identifiers of the ions (the neutral species keep their component identifiers).
inline constexpr int kIdNaIon = 59, kIdKIon = 60, kIdCaIon = 61, kIdClIon = 62;

struct SpeciesList {
    bool active = false;                 // between IonSpeciesList(1) and IonSpeciesList(2)
    int count = 0;                       // nCompA + ions flagged (nComp + nIon)
    int id[kMaxSpecies] = {};
    int speciesClass[kMaxSpecies] = {};  // as the component classes; the ions have class 4
};

inline constexpr int kSpeciesListSwitchOn = 1;
inline constexpr int kSpeciesListSwitchBack = 2;

// mode 1 builds the species list from the component list, the ion flags of EoSProp.txt and the
// species classes, and marks it in use; mode 2 marks it out of use again. Any other mode does
// nothing. The aqueous set-up and the aqueous model walk state.params.aqueous.species while it
// is in use.
void IonSpeciesList(EngineState& state, int mode);

}  // namespace tavrel::engine
