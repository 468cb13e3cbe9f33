/*
 * Maps a component's catalogue identifier to its species class and carbon number, and fills the
 * state's class table for the current component list. SetUpComponentClasses clears the table, then
 * writes each listed position from its identifier.
 */
#include "component_classes.h"

#include "engine_state.h"
#include "zero_fill.h"

namespace tavrel::engine {

int SpeciesClassOf(int id) {
    if ((id >= 1 && id <= 54)) return kClassHydrocarbon;   // petroleum fractions 31-50 included
    if (id == 55) return kClassWater;
    if (id >= 56 && id <= 58) return kClassAlcohol;
    if (id >= 59 && id <= 61) return kClassSalt;
    return kClassUnknown;
}

double CarbonNumberOf(int id) {
    if (id == 1) return 1.0;
    if (id == 2 || id == 3) return 2.0;
    if (id == 4 || id == 5) return 3.0;
    if (id == 6 || id == 7) return 4.0;
    if (id == 8 || id == 9) return 5.0;
    if (id >= 10 && id <= 16) return 6.0;
    if (id >= 17 && id <= 24) return 7.0;
    if (id >= 25 && id <= 28) return 8.0;
    if (id == 29) return 9.0;
    if (id == 30) return 10.0;
    if (id == 51 || id == 52 || id == 54 || id == 56) return 1.0;
    if (id == 53) return 0.5;
    if (id == 57 || id == 58) return 2.0;
    return 0.0;   // water, salts, petroleum fractions (from their molar mass) and unknown ids
}

void SetUpComponentClasses(EngineState& state) {
    ComponentClasses& out = state.params.classes;
    // Clearing first leaves positions from nComp on at class unknown (0) and carbon number 0.
    ZeroFill(out);
    const ComponentList& comp = state.comp;
    for (int i = 0; i < comp.nComp; ++i) {
        const int id = comp.id[i];
        out.speciesClass[i] = SpeciesClassOf(id);
        // A petroleum fraction takes its number from its molar mass: pfMW 100 gives (100 - 2) / 14
        // = 7.0.
        out.carbonNumber[i] = IsPetroleumFraction(id) ? (comp.pfMW[i] - 2.0) / 14.0
                                                      : CarbonNumberOf(id);
    }
}

}  // namespace tavrel::engine
