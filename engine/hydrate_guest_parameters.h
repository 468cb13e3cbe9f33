#pragma once
// Guest parameters of the hydrate model: cage code, Kihara potential, lattice compressibility
// weights, guest diameter and lattice increments.

#include "engine_limits.h"

namespace tavrel::engine {

struct EngineState;

// Cage codes: which cages a guest may enter.
enum CageCode : int {
    kNoCage = 0,
    kSmallAndLarge = 1,   // small and large cages of the structure
    kLargestOnly = 2,     // the largest cage of the structure only
    kLargestSIIorSH = 4,  // the largest cage of sII or sH only
    kLargestSHOnly = 5,   // the largest cage of sH only
};

inline constexpr int kLatticeCageTypes = 4;   // sI small, sI large, sII small, sII large

// Per component position; guests are the positions before water. Zeros for no guest.
struct HydrateGuestParameters {
    int cageCode[kMaxComp] = {};
    double sigma_A[kMaxComp] = {};          // Kihara sigma, angstrom
    double epsOverK_K[kMaxComp] = {};       // Kihara epsilon/k, K
    double coreRadius_A[kMaxComp] = {};     // Kihara core radius a, angstrom
    double kSI_per_bar[kMaxComp] = {};      // lattice compressibility weight in sI
    double kSII_per_bar[kMaxComp] = {};     // lattice compressibility weight in sII
    double diameter_A[kMaxComp] = {};       // guest diameter d, angstrom
    // Lattice increment delta_a per cage type: sI small, sI large, sII small, sII large.
    double deltaA_A[kMaxComp][kLatticeCageTypes] = {};
};

void SetUpHydrateGuests(EngineState& state);

}  // namespace tavrel::engine
