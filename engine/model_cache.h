#pragma once
// The one home of the models' temperature- and pressure-only work. Every cached quantity
// carries the T (and P) it was computed at and is reused only when the current T and P are
// exactly those. The solver clears the cache wherever it clears its model cache key (start
// and end of a run, every change of the slot layout); SetUpParameters starts from a clear one.
//
// Why per-quantity tags and not a comparison with the solver's key: a derivative pass
// evaluates at X + h, at X - h and then at X again. Compared with the key, the return to X
// looks "unchanged" and would reuse what was computed at X - h.

#include "engine_limits.h"
#include "aqueous_ion_list.h"
#include "langmuir_cache.h"

namespace tavrel::engine {

struct CacheTag {
    bool valid = false;
    double T = 0.0;   // K
    double P = 0.0;   // bar; not compared for quantities that depend on T only

    void set(double T_K, double P_bar) { valid = true; T = T_K; P = P_bar; }
    void clear() { valid = false; }
    bool holds(double T_K, double P_bar) const { return valid && T == T_K && P == P_bar; }
    bool holdsT(double T_K) const { return valid && T == T_K; }
};

// Temperature functions of the equation of state at one temperature (filled by SrkParameters).
// They are also the alpha_i, a_i and a_ij of the last SRK evaluation, which the property and
// critical-point code read.
struct SrkTemperatureTerms {
    CacheTag tag;                             // T only
    double sqrtAlpha[kMaxComp] = {};
    double alpha[kMaxComp] = {};
    double a[kMaxComp] = {};                  // a_i = alpha_i a_c,i, bar L^2/mol^2
    double aij[kMaxComp][kMaxComp] = {};      // sqrt(a_i a_j)(1 - k_ij), bar L^2/mol^2
};

struct ModelCache {
    // Forgets every cached quantity.
    void clear() {
        srk.tag.clear();
        aqueousReferenceTag.clear();
        for (int j = 0; j < kMaxSlots; ++j) {
            slotReferenceTag[j].clear();
            slotScaleTag[j].clear();
        }
        langmuir.clear();
    }

    SrkTemperatureTerms srk;

    // Aqueous model: reference fugacity F_k of every species position, bar per unit activity.
    CacheTag aqueousReferenceTag;
    double aqueousReference[kMaxSpecies] = {};

    // Hydrate and solid models, per slot: mu/RT of the slot's reference solid (T and P), and
    // the scale term (T only): IdealGasGibbs of water for ice and hydrates, -150 for a salt.
    CacheTag slotReferenceTag[kMaxSlots];
    double slotReference[kMaxSlots] = {};
    CacheTag slotScaleTag[kMaxSlots];
    double slotScale[kMaxSlots] = {};

    // Hydrate model: Langmuir constants with their expansions in T and the lattice parameter.
    LangmuirCache langmuir;
};

}  // namespace tavrel::engine
