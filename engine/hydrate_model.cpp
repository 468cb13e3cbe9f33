/*
 * Evaluates the hydrate phase slots: guest occupancy of the cages, lattice size and volume, the
 * resulting hydrate composition, and the water and guest fugacities. HydrateFugacity maps a slot
 * to sI, sII or sH, caches a per-slot reference term and water's ideal-gas Gibbs term, then calls
 * OccupancyTerm. That term solves the occupancies together with the lattice parameter, since
 * occupancies size the lattice and the lattice size scales the Langmuir constants. The occupancies
 * are kept in state.sol.occupancy, which is the shared state: LatticeParameter,
 * LatticeCompressibility and HydrateComposition read them, so OccupancyTerm must run before any of
 * them for the current T and P.
 */
#include "hydrate_model.h"

#include <array>
#include <cmath>

#include "aqueous_model.h"
#include "pure_solid_model.h"
#include "srk_parameters.h"

namespace tavrel::engine {

namespace {

// Cage geometry: cages per unit cell, the water molecules that form the cage, and the
// coordination shells (water molecules, radius at the reference lattice parameter).
constexpr std::array<HydrateCage, kCageKinds> kCages = {{
    {0, 2, 20, 2, {{8, 3.83}, {12, 3.96}}},                            // sI small
    {0, 6, 24, 4, {{8, 4.06}, {4, 4.25}, {8, 4.47}, {4, 4.645}}},      // sI large
    {1, 16, 20, 3, {{2, 3.748}, {6, 3.845}, {12, 3.956}}},             // sII small
    {1, 8, 28, 3, {{12, 4.635}, {12, 4.715}, {4, 4.729}}},             // sII large
    {2, 3, 0, 1, {{20, 3.91}}},                                         // sH small
    {2, 2, 0, 1, {{20, 4.06}}},                                         // sH medium
    {2, 1, 0, 1, {{36, 5.71}}},                                         // sH large
}};

// Indexed by structure: 0 sI, 1 sII, 2 sH, the same order as the kinds in HydrateStructureOfSlot.
// The first cage and cage count of each row select its run of kCages entries: cages 0-1 for sI,
// 2-3 for sII and 4-6 for sH.
constexpr std::array<HydrateStructureData, kHydrateStructures> kStructures = {{
    {0, 2, 46.0, 11.992448635824, 12.03, true, 0.000112832, 1.80033e-07, -1.58982e-11, 25.74,
     -481.32},
    {2, 2, 136.0, 17.1, 17.1, true, 6.76592e-05, 6.17056e-08, -6.26485e-11, 260.0, -68.64},
    {4, 3, 34.0, 11.09826, 11.09826, false, 0.000119183, 2.09813e-07, 0.0, 0.0, 0.0},
}};

constexpr int kStructureSII = 1;
constexpr int kStructureSH = 2;

constexpr double kCubicAngstromPerMolecule = 0.60222045;   // A^3/molecule -> cm3/mol (N_A 1e-24)
// Total cage occupancy is capped just below 1 so that ln(1 - S) stays finite.
constexpr double kFullCage = 0.9999999999;
// Used for sH, and whenever no large-cage guest has a compressibility weight, so the
// compressibility is never zero.
constexpr double kNoGuestCompressibility = 1.0e-7;      // 1/bar
// Guest diameter (angstrom) at which the sII small-cage lattice increment is unscaled.
constexpr double kSIISmallCageReferenceDiameter = 5.745;

// The occupancy and lattice iteration stops once the lattice volume changes by less than this, or
// after kMaxOccupancyPasses passes.
constexpr double kOccupancyTolerance = 1.0e-5;   // cm3/mol change of the lattice volume
constexpr int kMaxOccupancyPasses = 10;

// Guests are the positions before water (at nCompW - 1); with no water, or water first, there are
// none.
int GuestCount(const EngineState& state) {
    const int n = state.comp.nCompW - 1;
    return n > 0 ? n : 0;
}

// For example sH: 4 + 3 - 1 = 6.
int LargestCage(const HydrateStructureData& st) { return st.firstCage + st.nCages - 1; }

// Marks every component as absent. f is kept consistent with phi, as x·phi·P.
void ExcludeAll(const EngineState& state, double P, const double (&x)[kMaxComp],
                double (&phi)[kMaxComp], double (&f)[kMaxComp]) {
    for (int i = 0; i < state.comp.nComp; ++i) {
        phi[i] = kNotInPhase;
        f[i] = x[i] * kNotInPhase * P;
    }
}

}  // namespace

const HydrateCage& HydrateCageData(int m) { return kCages[m]; }
const HydrateStructureData& HydrateStructure(int s) { return kStructures[s]; }

// kindSlot is indexed by kind minus one; a slot holding no hydrate kind gives -1.
int HydrateStructureOfSlot(const EngineState& state, int slot) {
    if (slot < 0 || slot >= kMaxSlots) return -1;
    const PhaseKind kinds[kHydrateStructures] = {PhaseKind::SI, PhaseKind::SII, PhaseKind::SH};
    for (int s = 0; s < kHydrateStructures; ++s) {
        if (state.phases.kindSlot[static_cast<int>(kinds[s]) - 1] == slot) return s;
    }
    return -1;
}

// Clears C for this structure's cages, then fills each guest's allowed cages by cage code. Code 1
// covers every cage of the structure (all three for sH). Code 2 covers only the largest cage. Code
// 4 skips sI, code 5 skips all but sH, and any other code gets nothing.
void LangmuirConstants(EngineState& state, double T, int s, double a_A,
                       double (&C)[kCageKinds][kMaxComp]) {
    const HydrateStructureData& st = kStructures[s];
    const HydrateGuestParameters& g = state.params.guests;
    // When the structure scales its shells, shell radii grow with the lattice parameter relative
    // to the reference one; sH keeps scale 1.
    const double scale = st.scaleShells ? a_A / st.aRef_A : 1.0;
    const int largest = LargestCage(st);
    for (int m = st.firstCage; m <= largest; ++m) {
        for (int j = 0; j < kMaxComp; ++j) C[m][j] = 0.0;
    }
    const int nGuests = GuestCount(state);
    for (int j = 0; j < nGuests; ++j) {
        int first = largest, last = largest;
        switch (g.cageCode[j]) {
            case kSmallAndLarge: first = st.firstCage; break;
            case kLargestOnly: break;
            case kLargestSIIorSH: if (s == 0) continue; break;
            case kLargestSHOnly: if (s != kStructureSH) continue; break;
            default: continue;
        }
        const KiharaGuest guest{g.sigma_A[j], g.epsOverK_K[j], g.coreRadius_A[j]};
        for (int m = first; m <= last; ++m) {
            C[m][j] = CachedKiharaLangmuir(state.params.cache.langmuir, T, guest, m, j, scale);
        }
    }
}

// sH has a fixed lattice parameter. For sI and sII, occupancy-weighted increments are added to the
// base value. rs and rL are water per unit cell over cage-forming water; for sI, 46/20 = 2.3 and
// 46/24 ≈ 1.92.
double LatticeParameter(const EngineState& state, int s) {
    const HydrateStructureData& st = kStructures[s];
    if (s == kStructureSH) return st.aBase_A;
    const auto& theta = state.sol.occupancy;
    const HydrateGuestParameters& g = state.params.guests;
    const int ms = st.firstCage, mL = st.firstCage + 1;
    const double rs = st.waterPerUnitCell / kCages[ms].waterFormingCage;
    const double rL = st.waterPerUnitCell / kCages[mL].waterFormingCage;
    const int nGuests = GuestCount(state);

    double SL = 0.0, dSum = 0.0;
    for (int j = 0; j < nGuests; ++j) {
        SL += theta[mL][j];
        dSum += theta[mL][j] * g.diameter_A[j];
    }
    // SL = 1 gives FL = 1; empty large cages give FL = rL + 1, about 2.92 for sI.
    const double FL = (rL + 1.0) / (rL * SL + 1.0);
    // The small-cage increments of sII depend on how large the large-cage guests are.
    const double smallScale =
        s == kStructureSII ? std::exp(kSIISmallCageReferenceDiameter - FL * dSum) : 1.0;

    double a0 = st.aBase_A;
    for (int j = 0; j < nGuests; ++j) {
        // Fs uses each guest's own small-cage occupancy, not the cage total.
        const double Fs = (rs + 1.0) / (rs * theta[ms][j] + 1.0) * smallScale;
        a0 += kCages[ms].perUnitCell * g.deltaA_A[j][ms] * theta[ms][j] * Fs +
              kCages[mL].perUnitCell * g.deltaA_A[j][mL] * theta[mL][j] * FL;
    }
    return a0;
}

// Sums the compressibility weights of sI or sII over large-cage occupancies.
double LatticeCompressibility(const EngineState& state, int s) {
    if (s == kStructureSH) return kNoGuestCompressibility;
    const int mL = kStructures[s].firstCage + 1;
    const HydrateGuestParameters& g = state.params.guests;
    const int nGuests = GuestCount(state);
    double kappa = 0.0;
    for (int j = 0; j < nGuests; ++j) {
        kappa += (s == 0 ? g.kSI_per_bar[j] : g.kSII_per_bar[j]) * state.sol.occupancy[mL][j];
    }
    return kappa == 0.0 ? kNoGuestCompressibility : kappa;
}

// a = a0 · exp(cubic in T - Tref - kappa·(P - Pref)), with a0 from the current occupancies.
double HydrateLatticeA(const EngineState& state, double T, double P, int s) {
    const HydrateStructureData& st = kStructures[s];
    const double dT = T - state.Tref;
    return LatticeParameter(state, s) *
           std::exp(((st.alpha3 * dT + st.alpha2) * dT + st.alpha1) * dT -
                    LatticeCompressibility(state, s) * (P - state.Pref));
}

// Volume per mole of water in cm3: a^3 Å^3 per cell, converted and divided by the water molecules
// per unit cell.
double HydrateMolarVolume(const EngineState& state, double T, double P, int s) {
    const double a = HydrateLatticeA(state, T, P, s);
    return a * a * a * kCubicAngstromPerMolecule / kStructures[s].waterPerUnitCell;
}

// A dimensionless lattice contribution. It is the compressed-volume integral of the hydrate less
// that of the slot's reference solid, plus two terms in the reference volume difference dv0 that
// use the structure's c_s and d_s.
double LatticeTerm(const EngineState& state, double T, double P, int s, int slot) {
    const HydrateStructureData& st = kStructures[s];
    const double T0 = state.Tref, P0 = state.Pref, R = state.R;
    const double kappa = LatticeCompressibility(state, s);
    const double beta = state.params.slotReference.slot[slot].beta_per_bar;
    const double vH = HydrateMolarVolume(state, T, P, s);
    const double vb = ReferenceSolidVolume(state, slot, T, P);
    const double dv0 = HydrateMolarVolume(state, T0, P0, s) - ReferenceSolidVolume(state, slot, T0, P0);
    // The lattice volume shrinks as a^3, three times as fast as a; cm3 bar is 0.1 J.
    return (CompressedVolumeIntegral(state, vH, 3.0 * kappa, P) -
            CompressedVolumeIntegral(state, vb, beta, P)) /
               (10.0 * R * T) +
           dv0 * st.c_s / (T0 * R) + (1.0 / T - 1.0 / T0) * dv0 * st.d_s / R;
}

// Non-positive or non-finite guest fugacities count as zero, and non-finite ones flag NonFinite.
// Each pass sizes the lattice, rebuilds C, and sets theta = C·f / (1 + Σ C·f) per cage. For sH the
// volume cannot change, so one pass ends the loop.
double OccupancyTerm(EngineState& state, double T, double P, int s, int slot,
                     const double (&fGuest)[kMaxComp], ModelStatus& status) {
    const HydrateStructureData& st = kStructures[s];
    auto& theta = state.sol.occupancy;
    const int nGuests = GuestCount(state);
    const int lastCage = LargestCage(st);

    double fg[kMaxComp] = {};
    for (int j = 0; j < nGuests; ++j) {
        if (!std::isfinite(fGuest[j])) status = ModelStatus::NonFinite;
        fg[j] = fGuest[j] > 0.0 && std::isfinite(fGuest[j]) ? fGuest[j] : 0.0;
    }
    // The occupancies left by the last evaluation are the warm start; a failed one leaves
    // nothing to start from.
    for (int m = st.firstCage; m <= lastCage; ++m) {
        for (int j = 0; j < kMaxComp; ++j) {
            if (j >= nGuests || !std::isfinite(theta[m][j])) theta[m][j] = 0.0;
        }
    }

    double C[kCageKinds][kMaxComp];
    double difference = 1.0;
    for (int pass = 0; difference > kOccupancyTolerance && pass < kMaxOccupancyPasses; ++pass) {
        const double a = HydrateLatticeA(state, T, P, s);
        const double vPrevious = a * a * a * kCubicAngstromPerMolecule / st.waterPerUnitCell;
        LangmuirConstants(state, T, s, a, C);
        for (int m = st.firstCage; m <= lastCage; ++m) {
            double denominator = 1.0;
            for (int j = 0; j < nGuests; ++j) {
                // A negative constant is clamped to zero so that it cannot lower the denominator.
                if (C[m][j] < 0.0) C[m][j] = 0.0;
                denominator += C[m][j] * fg[j];
            }
            for (int j = 0; j < nGuests; ++j) theta[m][j] = C[m][j] * fg[j] / denominator;
        }
        difference = std::fabs(HydrateMolarVolume(state, T, P, s) - vPrevious);
    }

    double out = 0.0;
    for (int m = st.firstCage; m <= lastCage; ++m) {
        double S = 0.0;
        for (int j = 0; j < nGuests; ++j) S += theta[m][j];
        // A non-finite cage total drops that cage's contribution and flags the status.
        if (!std::isfinite(S)) {
            status = ModelStatus::NonFinite;
            continue;
        }
        // A cage filled to rounding would give ln 0; the occupancies are scaled with it so
        // that what is reported stays below 1 as well.
        if (S >= 1.0) {
            for (int j = 0; j < nGuests; ++j) theta[m][j] *= kFullCage / S;
            S = kFullCage;
        }
        // Each cage adds cages per cell · ln(1 - S) / water per cell; for example, sI large weighs
        // 6/46.
        out += kCages[m].perUnitCell * std::log(1.0 - S) / st.waterPerUnitCell;
    }
    return out + LatticeTerm(state, T, P, s, slot);
}

// Guests per water are Σ cages per cell · theta / water per cell. For example, one guest filling
// every sI cage gives 8/46 ≈ 0.174, so x ≈ 0.148 for the guest and 0.852 for water.
void HydrateComposition(const EngineState& state, int s, double (&x)[kMaxComp],
                        double (&guestsPerWater)[kMaxComp]) {
    for (int i = 0; i < kMaxComp; ++i) {
        x[i] = 0.0;
        guestsPerWater[i] = 0.0;
    }
    const int water = state.comp.nCompW - 1;
    // With no water component the result stays all zeros.
    if (water < 0) return;
    const HydrateStructureData& st = kStructures[s];
    const int nGuests = GuestCount(state);
    double N = 0.0;
    for (int j = 0; j < nGuests; ++j) {
        double n = 0.0;
        for (int m = st.firstCage; m <= LargestCage(st); ++m) {
            n += kCages[m].perUnitCell * state.sol.occupancy[m][j];
        }
        guestsPerWater[j] = n / st.waterPerUnitCell;
        N += guestsPerWater[j];
    }
    double guests = 0.0;
    for (int j = 0; j < nGuests; ++j) {
        x[j] = guestsPerWater[j] / (1.0 + N);
        guests += x[j];
    }
    x[water] = 1.0 - guests;
}

// A slot that is not a hydrate gets a zero composition; the guests per water are discarded.
void HydrateSlotComposition(const EngineState& state, int slot, double (&x)[kMaxComp]) {
    const int s = HydrateStructureOfSlot(state, slot);
    if (s < 0) {
        for (double& xi : x) xi = 0.0;
        return;
    }
    double n[kMaxComp];
    HydrateComposition(state, s, x, n);
}

// Returns NoKind for a slot that is not a hydrate and leaves phi and f untouched. With no water,
// every component is excluded and Ok is returned.
ModelStatus HydrateFugacity(EngineState& state, double T, double P, const double (&x)[kMaxComp],
                            int slot, const double (&fRef)[kMaxComp], double (&phi)[kMaxComp],
                            double (&f)[kMaxComp]) {
    const int s = HydrateStructureOfSlot(state, slot);
    if (s < 0) return ModelStatus::NoKind;
    const int water = state.comp.nCompW - 1;
    if (water < 0) {
        ExcludeAll(state, P, x, phi, f);
        return ModelStatus::Ok;
    }

    ModelCache& cache = state.params.cache;
    // The reference term is cached by T and P, and water's ideal-gas Gibbs term by T only.
    if (!cache.slotReferenceTag[slot].holds(T, P)) {
        cache.slotReference[slot] = SolidReference(state, T, P, slot);
        cache.slotReferenceTag[slot].set(T, P);
    }
    if (!cache.slotScaleTag[slot].holdsT(T)) {
        cache.slotScale[slot] = IdealGasGibbs(state, T, water);
        cache.slotScaleTag[slot].set(T, P);
    }

    ModelStatus status = ModelStatus::Ok;
    // This must come before HydrateComposition, which reads the occupancies that OccupancyTerm has
    // just written.
    const double total = OccupancyTerm(state, T, P, s, slot, fRef, status) + cache.slotReference[slot];
    double xHydrate[kMaxComp], guestsPerWater[kMaxComp];
    HydrateComposition(state, s, xHydrate, guestsPerWater);

    for (int j = 0; j < water; ++j) {
        if (guestsPerWater[j] > 0.0) {
            // The guest's fugacity is that of the reference slot.
            phi[j] = fRef[j] / (std::fmax(x[j], kTinyMoleFraction) * P);
        } else {
            phi[j] = kNotInPhase;
        }
        f[j] = x[j] * phi[j] * P;
    }
    // Water's fugacity comes from the occupancy and lattice terms plus the reference term, less
    // the ideal-gas term.
    f[water] = std::exp(total - cache.slotScale[slot]);
    phi[water] = f[water] / (std::fmax(x[water], kTinyMoleFraction) * P);
    // Components after water are never in a hydrate.
    for (int i = water + 1; i < state.comp.nComp; ++i) {
        phi[i] = kNotInPhase;
        f[i] = x[i] * kNotInPhase * P;
    }

    for (int i = 0; i < state.comp.nComp && status == ModelStatus::Ok; ++i) {
        if (!std::isfinite(phi[i]) || !std::isfinite(f[i])) status = ModelStatus::NonFinite;
    }
    // Any non-finite value excludes every component; the non-Ok status is still returned so the
    // caller can see the failure.
    if (status != ModelStatus::Ok) ExcludeAll(state, P, x, phi, f);
    return status;
}

}  // namespace tavrel::engine
