// C entries of the Property data library. Nothing else is exported; no exception leaves.

#include "Dravicel.h"

#include <algorithm>
#include <cstddef>
#include <span>

#include "binary_interaction_rules.h"
#include "component_catalogue.h"
#include "eos_constants.h"

#define DRAVICEL_EXPORT __attribute__((visibility("default")))

namespace {

namespace pd = tavrel::propdata;

std::size_t count_of(const int32_t* n) { return *n > 0 ? static_cast<std::size_t>(*n) : 0; }

}  // namespace

extern "C" {

DRAVICEL_EXPORT void EoSData(const int32_t* n, const int32_t* id, const double* Tb,
                             const double* SG, double* MW, double* Tc, double* Pc, double* Vc,
                             double* w, int32_t* hyd) {
    if (!n || !id || !Tb || !SG || !MW || !Tc || !Pc || !Vc || !w || !hyd) return;
    try {
        const std::size_t count = count_of(n);
        for (std::size_t i = 0; i < count; ++i) {
            Tc[i] = Pc[i] = Vc[i] = w[i] = 0.0;
            hyd[i] = 0;
        }
        for (std::size_t i = 0; i < count; ++i) {
            const auto c = pd::EoSConstantsFor(id[i], Tb[i], SG[i]);
            if (!c) continue;
            Tc[i] = c->Tc_K;
            Pc[i] = c->Pc_bar;
            Vc[i] = c->Vc_L_per_mol;
            w[i] = c->w;
            if (c->MW_g_per_mol) MW[i] = *c->MW_g_per_mol;
            hyd[i] = c->hydrate_former_type;
        }
    } catch (...) {
    }
}

DRAVICEL_EXPORT void HydParm(const int32_t* n, const int32_t* id, int32_t* hyd) {
    if (!n || !id || !hyd) return;
    try {
        const std::size_t count = count_of(n);
        for (std::size_t i = 0; i < count; ++i) hyd[i] = pd::HydrateFormerType(id[i]);
    } catch (...) {
    }
}

// Tb and SG are part of the argument list but not read.
DRAVICEL_EXPORT void SRKBIP(const int32_t* n, const int32_t* id, const double* /*Tb*/,
                            const double* /*SG*/, const double* MW, double* K) {
    if (!n || !id || !MW || !K) return;
    try {
        // The matrix has room for 30 components; a longer list gets its first 30.
        const std::size_t count =
            std::min(count_of(n), static_cast<std::size_t>(pd::kMaxComponents));
        pd::DefaultInteractionParameters(std::span(id, count), std::span(MW, count),
                                         std::span<double, pd::kMatrixSize>(K, pd::kMatrixSize));
    } catch (...) {
    }
}

}  // extern "C"
