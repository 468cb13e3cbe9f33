#pragma once
// Clathrate hydrates sI, sII and sH after van der Waals and Platteeuw, with two refinements:
// the lattice parameter follows temperature, pressure and the guests in the cages, and the
// empty lattice's chemical potential is corrected for that lattice size. Langmuir constants
// come from a multi-shell Kihara cell potential integrated numerically (kihara_integral.h),
// with the shell radii scaled to the current lattice parameter. Occupancies and lattice parameter
// are solved together by a short fixed-point iteration.
//
// The occupancies theta(m, j) live in state.sol.occupancy[m][j]: they are what the entry
// reports, the warm start of the next evaluation, and the source of the hydrate composition.
// Structures s: 0 sI, 1 sII, 2 sH. Cage types m: 0-1 sI small/large, 2-3 sII small/large,
// 4-6 sH small/medium/large. Units: T in K, P in bar, lengths in angstrom, volumes cm3/mol.

#include "engine_state.h"
#include "kihara_integral.h"
#include "model_status.h"

namespace tavrel::engine {

inline constexpr int kHydrateStructures = 3;
inline constexpr int kMaxShells = 4;

struct CageShell {
    int coordination;   // water molecules in the shell
    double R0_A;        // shell radius at the reference lattice parameter
};

struct HydrateCage {
    int structure;
    int perUnitCell;           // nu_m
    int waterFormingCage;      // water molecules forming the cage (0: not used, sH)
    int nShells;
    CageShell shell[kMaxShells];
};

struct HydrateStructureData {
    int firstCage;
    int nCages;
    double waterPerUnitCell;         // n_w
    double aBase_A;                  // empty-lattice parameter
    double aRef_A;                   // lattice parameter the shell radii refer to
    bool scaleShells;                // sH keeps its radii
    double alpha1, alpha2, alpha3;   // thermal expansion of the lattice parameter
    double c_s, d_s;                 // lattice-energy constants of the size correction
};

const HydrateCage& HydrateCageData(int m);
const HydrateStructureData& HydrateStructure(int s);
// Structure of a hydrate slot, or -1 when the slot is no sI, sII or sH slot.
int HydrateStructureOfSlot(const EngineState& state, int slot);

// Langmuir constants C[m][j] of every guest for the cage types of s at lattice parameter a_A;
// entries a guest's cage code excludes are 0. Kept integrals are reused (LangmuirCache).
void LangmuirConstants(EngineState& state, double T, int s, double a_A,
                       double (&C)[kCageKinds][kMaxComp]);

// a0 and kappa of structure s for the occupancies in the state.
double LatticeParameter(const EngineState& state, int s);
double LatticeCompressibility(const EngineState& state, int s);
// a(T, P) of structure s for the occupancies in the state, and the lattice's molar volume
// per mole of water.
double HydrateLatticeA(const EngineState& state, double T, double P, int s);
double HydrateMolarVolume(const EngineState& state, double T, double P, int s);

// Solves occupancies and lattice parameter together for the guest fugacities fGuest (bar,
// by component position) and returns the water chemical-potential shift
// sum nu_m ln(1 - S_m)/n_w plus the lattice term. NonFinite through `status` when an
// occupancy is not a finite number.
double OccupancyTerm(EngineState& state, double T, double P, int s, int slot,
                     const double (&fGuest)[kMaxComp], ModelStatus& status);
// Lattice-size correction of the empty lattice's reference, mu/RT.
double LatticeTerm(const EngineState& state, double T, double P, int s, int slot);

// Mole fractions of the hydrate of structure s from the occupancies: guests, then water,
// 0 after water; guestsPerWater[j] = n_j.
void HydrateComposition(const EngineState& state, int s, double (&x)[kMaxComp],
                        double (&guestsPerWater)[kMaxComp]);
// The composition the last evaluation of a hydrate slot implies (what the solver moves the
// slot towards). Zeros when the slot is no hydrate slot.
void HydrateSlotComposition(const EngineState& state, int slot, double (&x)[kMaxComp]);

// The hydrate model for an sI, sII or sH slot at composition x. fRef holds the fugacities
// (bar) of the guests in the reference fluid slot: the hydrate's guest fugacities equal them.
ModelStatus HydrateFugacity(EngineState& state, double T, double P, const double (&x)[kMaxComp],
                            int slot, const double (&fRef)[kMaxComp], double (&phi)[kMaxComp],
                            double (&f)[kMaxComp]);

}  // namespace tavrel::engine
