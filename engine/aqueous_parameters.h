#pragma once
// Parameters of the aqueous model: liquid-water constants, standard-state parameters of the
// dissolved species, Pitzer-type pair parameters and Bromley-Zemaitis ion-pair parameters.
// Everything per species is indexed by position in the species list (aqueous_ion_list.h).

#include "aqueous_ion_list.h"

namespace tavrel::engine {

struct EngineState;

// Pure liquid water: formation properties, heat capacity and the molar-volume polynomial
// v_w(T, P) = sum_m T^(m-1) (p_m + q_m P + r_m P^2 + s_m P^3), cm3/mol.
struct LiquidWaterData {
    double Gf = 0.0;    // J/mol
    double Hf = 0.0;    // J/mol
    double cpA = 0.0, cpB = 0.0, cpC = 0.0;   // Cp = cpA + cpB T + cpC T^2, J/(mol K)
    double p[4] = {}, q[4] = {}, r[4] = {}, s[4] = {};
};

// Standard state of each dissolved species (modified Helgeson-Kirkham-Flowers form).
// Water's entries stay 0: it takes LiquidWaterData.
struct AqueousStandardState {
    double G[kMaxSpecies] = {};     // formation Gibbs energy at 298.15 K, J/mol
    double H[kMaxSpecies] = {};     // formation enthalpy at 298.15 K, J/mol
    double w[kMaxSpecies] = {};     // Born coefficient, J/mol
    double a1[kMaxSpecies] = {};    // J/(mol bar)
    double a2[kMaxSpecies] = {};    // J/mol
    double a3[kMaxSpecies] = {};    // J K/(mol bar)
    double a4[kMaxSpecies] = {};    // J K/mol
    double c1[kMaxSpecies] = {};    // J/(mol K)
    double c2[kMaxSpecies] = {};    // J K/mol
    double charge[kMaxSpecies] = {};
};

// Per ordered pair (k, j) of species positions:
//   lambda0 = L0a + L0b T + L0c P,  lambda1 = L1a + L1b T,
//   Bromley B = B[0] + B[1] T + B[2] T^2, and C and D alike (cation-chloride pairs only).
// The lambda terms except L0c, and all Bromley terms, are symmetric; L0c belongs to the
// ordered pair of its row only.
struct AqueousPairParameters {
    double L0a[kMaxSpecies][kMaxSpecies] = {};
    double L0b[kMaxSpecies][kMaxSpecies] = {};
    double L0c[kMaxSpecies][kMaxSpecies] = {};
    double L1a[kMaxSpecies][kMaxSpecies] = {};
    double L1b[kMaxSpecies][kMaxSpecies] = {};
    double B[kMaxSpecies][kMaxSpecies][3] = {};
    double C[kMaxSpecies][kMaxSpecies][3] = {};
    double D[kMaxSpecies][kMaxSpecies][3] = {};
};

struct AqueousParameters {
    SpeciesList species;
    AqueousStandardState standard;
    AqueousPairParameters pairs;
};

void SetUpLiquidWater(EngineState& state);
// Both walk the species list; call them between IonSpeciesList(1) and IonSpeciesList(2).
void SetUpAqueousStandardState(EngineState& state);
void SetUpAqueousPairs(EngineState& state);

}  // namespace tavrel::engine
