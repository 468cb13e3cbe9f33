#pragma once
// Paraffin-naphthene-aromatic split of a petroleum fraction from its molar mass, specific
// gravity (60/60 F) and normal boiling point (Riazi-Daubert, with the Huang parameter, the
// Abbott viscosity at 210 F and the viscosity-gravity function), and the blending of
// per-family correlations linear in the molar mass.

#include "engine_limits.h"

namespace tavrel::engine {

struct EngineState;

enum PetroleumFamily : int { kParaffins = 0, kNaphthenes = 1, kAromatics = 2 };
inline constexpr int kFamilies = 3;

struct FamilySplit {
    double w[kFamilies] = {};   // mass-free family fractions, summing to 1
};

// Every intermediate of the split, so that the branches can be checked one by one.
struct PetroleumFractionCorrelations {
    double huang = 0.0;                  // Huang parameter I
    double refractiveIndex = 0.0;
    double density = 0.0;                // g/cm3
    double refractivityIntercept = 0.0;
    double viscosity210F_cSt = 0.0;      // Abbott kinematic viscosity at 210 F
    double viscosityGravity = 0.0;
    double raw[kFamilies] = {};          // family fractions before clipping and scaling
    bool evenSplitFallback = false;      // no positive raw fraction: even split used
    FamilySplit split;
};

PetroleumFractionCorrelations PetroleumFamilySplit(double MW, double SG, double Tb_K);

// Y = sum over families of w_f (c0_f + c1_f MW).
struct FamilyLinearRow {
    double c0[kFamilies];
    double c1[kFamilies];
};
double BlendFamilies(const FamilyLinearRow& row, const FamilySplit& split, double MW);

// Family split of every petroleum-fraction position (zeros elsewhere), filled by the SRK set-up
// and read by the ideal-gas and aqueous set-ups.
struct PetroleumSplits {
    FamilySplit at[kMaxComp];
};

// Family split of every petroleum fraction of the list from its own MW, SG and Tb.
void SetUpPetroleumSplits(EngineState& state);

}  // namespace tavrel::engine
