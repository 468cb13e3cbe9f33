#pragma once
// Per-position model parameters built from the component identifiers at every call, and the
// models' working data. Who fills what (SetUpParameters runs them in this order):
//   classes, pfSplit, srk   SetUpSrkParameters
//   guests                  SetUpHydrateGuests
//   idealGas                SetUpIdealGasData
//   water                   SetUpLiquidWater
//   slotReference           SetUpSlotReferenceData (again after every change of slot layout)
//   aqueous.species         IonSpeciesList(1)
//   aqueous.standard        SetUpAqueousStandardState
//   aqueous.pairs           SetUpAqueousPairs
//   srkLast, cache.srk      SrkFugacity (SrkParameters)
//   srkDaDt                 SrkDaDt
// Component positions are 0-based as in the component list; species positions as in the
// species list (same positions for the non-salt components).

#include "aqueous_parameters.h"
#include "component_classes.h"
#include "hydrate_guest_parameters.h"
#include "ideal_gas_data.h"
#include "model_cache.h"
#include "petroleum_fraction.h"
#include "solid_reference_data.h"
#include "srk_parameters.h"

namespace tavrel::engine {

struct ModelParameters {
    ComponentClasses classes;
    PetroleumSplits pfSplit;
    SrkComponentData srk;
    HydrateGuestParameters guests;
    IdealGasData idealGas;
    LiquidWaterData water;
    SolidReferenceData slotReference;
    AqueousParameters aqueous;

    // Working data of the models, not parameters.
    SrkEvaluation srkLast;
    SrkTemperatureDerivatives srkDaDt;
    ModelCache cache;
};

}  // namespace tavrel::engine
