/*
 * Fills the aqueous parameter blocks in state.params from fixed tables: liquid-water constants,
 * per-species standard-state parameters, Pitzer-type pair terms and Bromley ion-pair terms. Each
 * per-species value is stored at the species' position in state.params.aqueous.species, found by
 * matching species identifiers against the tables. Petroleum fractions take blended parameters
 * instead of a table row. SetUpAqueousStandardState and SetUpAqueousPairs read that species list,
 * so it must already be built when they run. SetUpLiquidWater depends on no list and only needs
 * state.R.
 */
#include "aqueous_parameters.h"

#include <array>

#include "component_classes.h"
#include "engine_state.h"
#include "petroleum_fraction.h"
#include "zero_fill.h"

namespace tavrel::engine {

namespace {

// Pure liquid water. Cp/R = A + B T + C T^2; molar volume polynomial in cm3/mol.
constexpr double kWaterGf_J = -237129.0;
constexpr double kWaterHf_J = -285830.0;
// These are Cp/R coefficients; SetUpLiquidWater multiplies them by state.R to get J/(mol K). With
// R = 8.314 at 298.15 K, Cp/R = 8.712 + 0.3727 - 0.0160 = 9.069, giving about 75.4 J/(mol K).
constexpr double kWaterCpA = 8.712, kWaterCpB = 0.00125, kWaterCpC = -1.8e-07;
struct WaterVolumeRow {
    double p, q, r, s;
};
// Row m holds the coefficients of T^m, with m running from 0 to 3. At 298.15 K and 0 bar the p
// column gives 31.1251 - 34.035 + 27.560 - 6.581 = 18.07 cm3/mol. Each added bar changes this by
// about -0.0008 cm3/mol through the q column.
constexpr std::array<WaterVolumeRow, 4> kWaterVolume = {{
    {31.1251, -0.024617617, 8.6942512e-06, -6.0334798e-10},
    {-0.114154, 0.00021566344, -7.9693896e-08, 5.5779083e-12},
    {0.000310034, -6.4816039e-07, 2.4539137e-10, -1.7257707e-14},
    {-2.48318e-07, 6.4752098e-10, -2.5177312e-13, 1.779776e-17},
}};

// Standard state of the dissolved species by species identifier (59 Na+, 60 K+, 61 Ca2+,
// 62 Cl-). G, H, w in J/mol; a1 J/(mol bar), a2 J/mol, a3 J K/(mol bar), a4 J K/mol,
// c1 J/(mol K), c2 J K/mol; z the charge.
struct AqueousSpeciesRow {
    int id;
    double G, H, w, a1, a2, a3, a4, c1, c2, z;
};
// Rows are matched by identifier. A table row whose species is not in the list is never used. A
// listed species with no row, and no petroleum-fraction match, keeps the values ZeroFill left.
constexpr std::array<AqueousSpeciesRow, 41> kAqueousSpecies = {{
    {1, -34451.0, -87906.0, -133009.0, 2.829, 3651.8, 9.7119, -131365.0, 176.12, 6310762.0, 0},
    {2, 81379.0, 35857.0, -167360.0, 3.287, 5288.2, -7.8396, -138131.0, 163.59, 5846257.0, 0},
    {3, -17000.0, -103136.0, -169870.0, 3.612, 5565.2, 2.1778, -139277.0, 226.67, 9011737.0, 0},
    {4, 74935.0, -1213.0, -232547.0, 4.17, 6925.3, -3.1648, -144900.0, 209.62, 8447000.0, 0},
    {5, -7550.0, -131000.0, -211418.0, 4.503, 7738.2, -6.3316, -148260.0, 277.52, 11749531.0, 0},
    {6, -940.0, -152000.0, -253592.0, 5.5, 11014.4, -14.9298, -157256.0, 330.77, 14610096.0, 0},
    {7, -2900.0, -156000.0, -253592.0, 5.5, 11014.4, -14.9298, -157256.0, 330.77, 14610096.0, 0},
    {8, 9160.0, -173887.0, -300955.0, 6.282, 12082.2, -23.4091, -166218.0, 373.24, 16955051.0, 0},
    {9, 1541.0, -193476.0, -301000.0, 6.3, 12100.0, -23.4, -166000.0, 373.0, 16997948.0, 0},
    {10, 133888.0, 51170.0, -82676.0, 5.491, 7579.0, 49.4653, -147599.0, 338.33, 1072758.0, 0},
    {11, 97020.0, -86430.0, -335000.0, 7.2, 14300.0, -32.0, -175000.0, 425.0, 19734906.0, 0},
    {12, 116140.0, -73840.0, -335000.0, 7.2, 14300.0, -32.0, -175000.0, 425.0, 19734906.0, 0},
    {13, 53760.0, -137390.0, -335000.0, 7.2, 14300.0, -32.0, -175000.0, 425.0, 19734906.0, 0},
    {14, 18200.0, -199200.0, -335180.0, 7.175, 14264.4, -32.0202, -175238.0, 424.53, 19680558.0, 0},
    {15, 8367.0, -216257.0, -335000.0, 7.2, 14300.0, -32.0, -175000.0, 425.0, 19734908.0, 0},
    {16, 13890.0, -208480.0, -335000.0, 7.2, 14300.0, -32.0, -175000.0, 425.0, 19734908.0, 0},
    {17, 126608.0, 13724.0, -135896.0, 6.287, 9169.4, -50.7724, -154176.0, 392.98, 1745012.0, 0},
    {18, 81190.0, -153430.0, -380000.0, 8.1, 16400.0, -40.5, -184000.0, 472.0, 22327815.0, 0},
    {19, 62740.0, -161170.0, -380000.0, 8.1, 16400.0, -40.5, -184000.0, 472.0, 22327815.0, 0},
    {20, 27280.0, -154760.0, -380000.0, 8.1, 16400.0, -40.5, -184000.0, 472.0, 22327815.0, 0},
    {21, 27500.0, -225000.0, -380158.0, 8.064, 16435.2, -40.5342, -184213.0, 472.37, 22283347.0, 0},
    {22, 22450.0, -238900.0, -380000.0, 8.1, 16400.0, -40.5, -184000.0, 472.0, 22327914.0, 0},
    {23, 18260.0, -240240.0, -380000.0, 8.1, 16400.0, -40.5, -184000.0, 472.0, 22327914.0, 0},
    {24, 20820.0, -235640.0, -380000.0, 8.1, 16400.0, -40.5, -184000.0, 472.0, 22327914.0, 0},
    {25, 59910.0, -212570.0, -404000.0, 9.0, 18600.0, -49.1, -193000.0, 522.0, 24920724.0, 0},
    {26, 53930.0, -221400.0, -404000.0, 9.0, 18600.0, -49.1, -193000.0, 522.0, 24920724.0, 0},
    {27, 57950.0, -212150.0, -404000.0, 9.0, 18600.0, -49.1, -193000.0, 522.0, 24920724.0, 0},
    {28, 36700.0, -250500.0, -404258.0, 8.961, 18624.1, -49.1356, -193263.0, 522.13, 24886075.0, 0},
    {29, 45200.0, -273150.0, -453600.0, 9.83, 20730.0, -57.4, -201950.0, 571.9, 27607264.0, 0},
    {30, 54140.0, -297330.0, -494000.0, 10.71, 22890.0, -65.9, -210850.0, 621.1, 30256344.0, 0},
    {51, 18188.0, -10439.0, -145101.0, 2.596, 3083.0, 11.9407, -129018.0, 149.75, 5046230.0, 0},
    {52, -27350.0, -37660.0, -41840.0, 2.724, 2833.6, 24.9559, -127989.0, 135.14, 2850801.0, 0},
    {53, -385974.0, -413798.0, -8368.0, 2.614, 3125.9, 11.7721, -129198.0, 167.5, 5304066.0, 0},
    {54, 13493.0, -18870.0, -92634.0, 3.146, 4426.4, 6.6605, -134570.0, 176.16, 6126637.0, 0},
    {56, -175937.0, -246312.0, -61756.0, 2.903, 2307.3, 47.7051, -125809.0, 165.21, -903211.0, 0},
    {57, -181293.0, -287232.0, -85228.0, 3.863, 4166.5, 50.8126, -133495.0, 251.11, 90828.0, 0},
    // MEG's enthalpy as first tabulated (-320000) put the dissolved glycol 69 kJ/mol ABOVE the
    // ideal gas (-389314), an endothermic dissolution that made MEG more volatile the colder
    // it got (4 mol% in the gas at 266 K). Dissolving the vapour releases about the enthalpy
    // of vaporisation (66 kJ/mol) plus a small exothermic heat of solution: the same
    // difference with the sign of methanol's (-45) and ethanol's (-52) is taken.
    {58, -325000.0, -458628.0, 406762.204, 4.0, 0.0, 0.0, 0.0, -2.55, 5711758.0, 0},
    {59, -261881.0, -240300.0, 138323.0, 0.7694, -956.04, 13.6231, -114056.0, 76.065, -593488.0, 1.0},
    {60, -282462.0, -252170.0, 80626.0, 1.4891, -616.3, 22.74, -113470.0, 30.962, -1079442.0, 1.0},
    {61, -552790.0, -543083.0, 517142.0, -0.0815, -3034.24, 22.161, -103721.0, 37.656, -1520020.0, 2.0},
    {62, -131290.0, -167080.0, 609190.0, 1.687, 2008.74, 23.2756, -119118.0, -18.41, -1176604.0, -1.0},
}};

// Petroleum fractions: standard state blended over the families, linear in MW (charge 0).
constexpr FamilyLinearRow kPfG = {{-39605.3, -15259.3, 60651.2}, {669.68, 669.68, 669.68}};
constexpr FamilyLinearRow kPfH = {{-48084.1, 8500.09, 177519.0}, {-1754.78, -1754.78, -1754.78}};
constexpr FamilyLinearRow kPfW = {{-84819.7, -92970.4, 143269.0}, {-2875.76, -2875.76, -2981.7}};
constexpr FamilyLinearRow kPfA1 = {{1.70404, 1.86816, 0.457662},
                                   {0.0634695, 0.0634695, 0.0634695}};
constexpr FamilyLinearRow kPfA2 = {{905.77, 1213.13, -3559.96}, {154.941, 154.941, 133.513}};
constexpr FamilyLinearRow kPfA3 = {{20.4615, 19.1737, 41.0918}, {-0.608039, -0.608039, 0.105082}};
constexpr FamilyLinearRow kPfA4 = {{-120032.0, -121147.0, -106863.0},
                                   {-640.126, -640.126, -518.628}};
constexpr FamilyLinearRow kPfC1 = {{121.81, 128.228, -84.6318}, {3.50906, 3.50906, 5.17567}};
constexpr FamilyLinearRow kPfC2 = {{254210.0, 301113.0, -273809.0}, {12733.4, 12733.4, 4274.36}};

// Pitzer-type pair parameters by species identifiers of (owner, partner):
// lambda0 = L0a + L0b T + L0c P, lambda1 = L1a + L1b T.
struct PairRow {
    int owner, partner;
    double L0a, L0b, L0c, L1a, L1b;
};
// A row applies only when both of its identifiers are in the species list. (owner, partner) sets
// the owner's row, and SetUpAqueousPairs copies it to the mirrored entry.
constexpr std::array<PairRow, 10> kPairs = {{
    {52, 52, 0.1, -0.00047, 0.0, 0.0, 0.0},
    {53, 53, 0.107, -0.00045, 0.0, 0.0, 0.0},
    {56, 1, 0.1, -0.000448, 0.0, 0.0, 0.0},
    {56, 5, 0.247, -0.001, 0.0, 0.0, 0.0},
    {56, 56, -0.02214, 7.4e-05, -2.6e-06, 0.0, 0.0},
    {56, kIdNaIon, -0.09809, 0.000419, -6.2e-06, 0.0, 0.0},
    {56, kIdClIon, -0.09809, 0.000419, -6.2e-06, 0.0, 0.0},
    {58, 58, -0.00714, 7.4e-05, -2.6e-06, 0.0, 0.0},
    {kIdNaIon, 1, 0.025, 0.0, 0.0, -0.005, 0.0},
    {kIdClIon, 1, 0.025, 0.0, 0.0, -0.005, 0.0},
}};

// Bromley-Zemaitis ion-pair parameters of each cation with Cl-: B = B1 + B2 T + B3 T^2,
// C and D alike.
struct BromleyRow {
    int cation;
    double B[3], C[3], D[3];
};
// Example for Na+ with Cl- at 298.15 K: B = -0.5549 + 1.2759 - 0.5804 = 0.141.
constexpr std::array<BromleyRow, 3> kBromley = {{
    {kIdNaIon,
     {-0.554860698612495, 0.00427949991753185, -6.529e-06},
     {-0.01613132667006, -1.25088573131258e-05, 5.89e-08},
     {-0.00112161039760911, 2.49474393586751e-05, -4.6032e-08}},
    {kIdKIon,
     {0.178544750695851, -0.00095504321902114, 1.8208152139869e-06},
     {-0.00554692748902266, 4.22294106055108e-05, -9.03764649000163e-08},
     {7.12650086281657e-05, -6.04658845420236e-07, 1.32697978909247e-09}},
    {kIdCaIon,
     {0.549244832572242, -0.00187073525880301, 3.36039268471551e-06},
     {-0.0110316851805345, 7.49491447769562e-05, -1.63944058621176e-07},
     {0.00010838268032723, -1.03524225781012e-06, 2.38778074143483e-09}},
}};

// Linear scan that returns the first position holding id, or -1 when id is not in the list.
// Callers treat -1 as "species absent".
int SpeciesPosition(const SpeciesList& list, int id) {
    for (int k = 0; k < list.count; ++k) {
        if (list.id[k] == id) return k;
    }
    return -1;
}

}  // namespace

void SetUpLiquidWater(EngineState& state) {
    LiquidWaterData& out = state.params.water;
    ZeroFill(out);
    out.Gf = kWaterGf_J;
    out.Hf = kWaterHf_J;
    out.cpA = state.R * kWaterCpA;
    out.cpB = state.R * kWaterCpB;
    out.cpC = state.R * kWaterCpC;
    for (int m = 0; m < 4; ++m) {
        out.p[m] = kWaterVolume[m].p;
        out.q[m] = kWaterVolume[m].q;
        out.r[m] = kWaterVolume[m].r;
        out.s[m] = kWaterVolume[m].s;
    }
}

void SetUpAqueousStandardState(EngineState& state) {
    AqueousStandardState& out = state.params.aqueous.standard;
    ZeroFill(out);
    const SpeciesList& list = state.params.aqueous.species;
    for (int k = 0; k < list.count; ++k) {
        const int id = list.id[k];
        // The petroleum-fraction branch never sets charge, so the fraction stays neutral. It reads
        // pfSplit.at[k] and pfMW[k] at species position k, which relies on non-salt species
        // keeping their component positions.
        if (IsPetroleumFraction(id)) {
            // A petroleum fraction is a neutral species at a component position.
            const FamilySplit& split = state.params.pfSplit.at[k];
            const double MW = state.comp.pfMW[k];
            out.G[k] = BlendFamilies(kPfG, split, MW);
            out.H[k] = BlendFamilies(kPfH, split, MW);
            out.w[k] = BlendFamilies(kPfW, split, MW);
            out.a1[k] = BlendFamilies(kPfA1, split, MW);
            out.a2[k] = BlendFamilies(kPfA2, split, MW);
            out.a3[k] = BlendFamilies(kPfA3, split, MW);
            out.a4[k] = BlendFamilies(kPfA4, split, MW);
            out.c1[k] = BlendFamilies(kPfC1, split, MW);
            out.c2[k] = BlendFamilies(kPfC2, split, MW);
            continue;
        }
        // The scan does not stop at the first match, so every row is checked. If an identifier
        // appeared twice, the last matching row would win.
        for (const AqueousSpeciesRow& row : kAqueousSpecies) {
            if (row.id != id) continue;
            out.G[k] = row.G;
            out.H[k] = row.H;
            out.w[k] = row.w;
            out.a1[k] = row.a1;
            out.a2[k] = row.a2;
            out.a3[k] = row.a3;
            out.a4[k] = row.a4;
            out.c1[k] = row.c1;
            out.c2[k] = row.c2;
            out.charge[k] = row.z;
        }
    }
}

void SetUpAqueousPairs(EngineState& state) {
    AqueousPairParameters& out = state.params.aqueous.pairs;
    ZeroFill(out);
    const SpeciesList& list = state.params.aqueous.species;
    const int n = list.count;
    // Owners in list order, each with its partners in list order; then the owner's row is
    // mirrored into its column. L0c belongs to the owner's row alone.
    for (int k = 0; k < n; ++k) {
        for (int j = 0; j < n; ++j) {
            for (const PairRow& row : kPairs) {
                // An entry is written only on a match. A value that an earlier owner's mirroring
                // placed in row k therefore survives this loop and is copied back unchanged below.
                if (row.owner != list.id[k] || row.partner != list.id[j]) continue;
                out.L0a[k][j] = row.L0a;
                out.L0b[k][j] = row.L0b;
                out.L0c[k][j] = row.L0c;
                out.L1a[k][j] = row.L1a;
                out.L1b[k][j] = row.L1b;
            }
        }
        // L0c is not mirrored, so its pressure term acts only for the ordered pair given in the
        // table. For example, (56, Na+) puts -6.2e-6 at [56][Na+], while [Na+][56] keeps an L0c of
        // 0 but gets the same L0a and L0b.
        for (int j = 0; j < n; ++j) {
            out.L0a[j][k] = out.L0a[k][j];
            out.L0b[j][k] = out.L0b[k][j];
            out.L1a[j][k] = out.L1a[k][j];
            out.L1b[j][k] = out.L1b[k][j];
        }
    }

    // Every Bromley row pairs a cation with Cl-. Without chloride, all B, C and D entries keep
    // their zeros, and a missing cation skips only its own row.
    const int cl = SpeciesPosition(list, kIdClIon);
    if (cl < 0) return;   // no salt, no ion pairs
    for (const BromleyRow& row : kBromley) {
        const int cation = SpeciesPosition(list, row.cation);
        if (cation < 0) continue;
        for (int t = 0; t < 3; ++t) {
            // Both orders get the same three temperature coefficients, which keeps the Bromley
            // terms symmetric in the ion pair.
            out.B[cation][cl][t] = out.B[cl][cation][t] = row.B[t];
            out.C[cation][cl][t] = out.C[cl][cation][t] = row.C[t];
            out.D[cation][cl][t] = out.D[cl][cation][t] = row.D[t];
        }
    }
}

}  // namespace tavrel::engine
