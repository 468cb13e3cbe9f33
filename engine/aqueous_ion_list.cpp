/*
 * Builds or releases the aqueous species list in state.params.aqueous.species. Mode 1 copies the
 * first nCompA components with their classes, appends one ion for each nonzero ion flag, clears
 * the tail and marks the list active. Mode 2 only clears the active flag.
 */
#include "aqueous_ion_list.h"

#include "component_classes.h"
#include "engine_state.h"

namespace tavrel::engine {

void IonSpeciesList(EngineState& state, int mode) {
    SpeciesList& list = state.params.aqueous.species;
    if (mode == kSpeciesListSwitchBack) {
        list.active = false;
        return;
    }
    if (mode != kSpeciesListSwitchOn) return;

    const ComponentList& comp = state.comp;
    int count = 0;
    for (int i = 0; i < comp.nCompA && count < kMaxSpecies; ++i, ++count) {
        list.id[count] = comp.id[i];
        list.speciesClass[count] = state.params.classes.speciesClass[i];
    }
    // One entry per ion flagged present, in the order Na+, K+, Ca2+, Cl-.
    constexpr int kIonIds[4] = {kIdNaIon, kIdKIon, kIdCaIon, kIdClIon};
    for (int flag = 0; flag < 4; ++flag) {
        if (comp.ionFlags[flag] == 0 || count == kMaxSpecies) continue;
        list.id[count] = kIonIds[flag];
        list.speciesClass[count] = kClassSalt;
        ++count;
    }
    // Unused positions get id 0 and the unknown class, so no id from an earlier, longer build
    // survives past count.
    for (int k = count; k < kMaxSpecies; ++k) {
        list.id[k] = 0;
        list.speciesClass[k] = kClassUnknown;
    }
    list.count = count;
    list.active = true;
}

}  // namespace tavrel::engine
