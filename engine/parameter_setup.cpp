#include "parameter_setup.h"

#include "aqueous_parameters.h"
#include "hydrate_guest_parameters.h"
#include "ideal_gas_data.h"
#include "aqueous_ion_list.h"
#include "solid_reference_data.h"
#include "srk_parameters.h"

namespace tavrel::engine {

void SetUpParameters(EngineState& state) {
    // The component list can differ from call to call: nothing cached survives.
    state.params.cache.clear();

    SetUpSrkParameters(state);
    SetUpHydrateGuests(state);
    SetUpIdealGasData(state);
    SetUpLiquidWater(state);
    SetUpSlotReferenceData(state);

    IonSpeciesList(state, kSpeciesListSwitchOn);
    SetUpAqueousStandardState(state);
    SetUpAqueousPairs(state);
    IonSpeciesList(state, kSpeciesListSwitchBack);
}

}  // namespace tavrel::engine
