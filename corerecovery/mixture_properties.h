#pragma once
// Bulk properties of the hydrate, ice and dissociated zones, weighted by volume fraction,
// and the diffusivities and step factors of the three zones.

#include "core_inputs.h"

namespace tavrel::corerecovery {

struct MixtureProperties {
    double rho_h = 0, rho_i = 0, rho_d = 0;  // densities of the hydrate, ice, dissociated zones
    double c_h = 0, c_i = 0, c_d = 0;        // their heat capacities as the model weights them
    double Hd = 0;                           // heat of dissociation per bulk mass
    double Hi = 0;                           // heat of fusion of the ice zone per bulk mass
    double a_h = 0, a_i = 0, a_d = 0;        // diffusivities
    double dtau_h = 0, dtau_i = 0, dtau_d = 0;  // dimensionless step of each zone
};

double HeatOfDissociation(int32_t hs);

MixtureProperties ComputeMixture(const CoreInputs& in);

}  // namespace tavrel::corerecovery
