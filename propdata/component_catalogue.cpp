/*
 * Holds the component catalogue as a constexpr array ordered so that an identifier maps to its row
 * by arithmetic alone, with compile-time checks that this order holds. FindCatalogueComponent does
 * that mapping. ComponentName and HydrateFormerType build on it and give "Petroleum Fraction", an
 * empty view or 0 for identifiers without a row. EoSConstantsFor reads its constants from the same
 * rows.
 */
#include "component_catalogue.h"

#include <array>

namespace tavrel::propdata {
namespace {

// Critical constants, acentric factors and molar masses in the catalogue's order.
// Xenon and the salts have no acentric factor; the salts' critical constants are
// placeholders that no equation of state uses.
constexpr std::array<CatalogueComponent, 41> kCatalogue{{
    // id  name                           Tc_K    Pc_bar   Vc_L_per_mol w      MW       type
    {1, "Methane", 190.56, 45.991, 0.09865, 0.0115, 16.043, 1},
    {2, "Ethylene", 282.34, 50.401, 0.131, 0.0865, 28.054, 1},
    {3, "Ethane", 305.32, 48.721, 0.14548, 0.0995, 30.07, 1},
    {4, "Propylene", 365.57, 46.65, 0.18836, 0.1398, 42.081, 3},
    {5, "Propane", 369.83, 42.481, 0.20014, 0.1523, 44.097, 2},
    {6, "n-Butane", 425.12, 37.96, 0.25509, 0.2002, 58.124, 4},
    {7, "i-Butane", 408.14, 36.481, 0.26271, 0.1808, 58.124, 4},
    {8, "n-Pentane", 469.7, 33.701, 0.31305, 0.2515, 72.151, 0},
    {9, "i-Pentane", 460.43, 33.81, 0.30584, 0.2275, 72.151, 5},
    {10, "Benzene", 562.16, 48.981, 0.25894, 0.21, 78.114, 4},
    {11, "2,3-Dimethyl-1-Butene", 500.0, 32.2, 0.34887, 0.2269, 84.162, 5},
    {12, "3,3-Dimethyl-1-Butene", 480.0, 32.9, 0.33311, 0.2257, 84.162, 5},
    {13, "Methylcyclopentane", 532.79, 37.851, 0.31892, 0.2302, 84.162, 5},
    {14, "n-Hexane", 507.6, 30.251, 0.37122, 0.3013, 86.178, 0},
    {15, "Neohexane", 488.78, 30.81, 0.35884, 0.235, 86.178, 5},
    {16, "2,3-Dimethylbutane", 499.98, 31.27, 0.35777, 0.2461, 86.178, 5},
    {17, "Toluene", 591.8, 41.06, 0.3158, 0.2621, 92.141, 0},
    {18, "Cycloheptane", 604.3, 38.403, 0.3592, 0.243, 98.189, 5},
    {19, "Ethylcyclopentane", 569.52, 33.981, 0.37514, 0.2716, 98.189, 5},
    {20, "Methylcyclohexane", 572.19, 34.71, 0.36779, 0.235, 98.189, 5},
    {21, "n-Heptane", 540.2, 27.4, 0.42788, 0.3495, 100.205, 0},
    {22, "2,2,3-Trimethylbutane", 531.17, 29.536, 0.39786, 0.2504, 100.205, 5},
    {23, "2,2-Dimethylpentane", 520.5, 27.733, 0.416, 0.2879, 100.205, 5},
    {24, "3,3-Dimethylpentane", 536.4, 29.456, 0.41412, 0.2672, 100.205, 5},
    {25, "cis-1,2-Dimethylcyclohexane", 606.15, 29.385, 0.46026, 0.2324, 112.216, 5},
    {26, "1,1-Dimethylcyclohexane", 591.15, 29.385, 0.44975, 0.2326, 112.216, 5},
    {27, "Ethylcyclohexane", 609.15, 30.4, 0.43013, 0.2455, 112.216, 5},
    {28, "n-Octane", 568.7, 24.9, 0.48635, 0.3996, 114.232, 0},
    {29, "n-Nonane", 594.6, 22.9, 0.54367, 0.4435, 128.259, 0},
    {30, "n-Decane", 617.7, 21.1, 0.59958, 0.4923, 142.286, 0},
    {51, "Nitrogen", 126.2, 34.001, 0.08919, 0.0377, 28.013, 1},
    {52, "Hydrogen Sulfide", 373.53, 89.63, 0.09849, 0.0942, 34.076, 1},
    {53, "Carbon Dioxide", 304.21, 73.831, 0.09396, 0.2236, 44.01, 1},
    {54, "Xenon", 289.74, 58.405, 0.11803, 0.0, 131.3, 1},
    {55, "Water", 647.3, 220.483, 0.05595, 0.344, 18.0153, 0},
    {56, "MeOH", 512.58, 80.959, 0.11781, 0.5656, 32.04, 0},
    {57, "EtOH", 516.25, 63.835, 0.16681, 0.6371, 46.07, 0},
    // MEG carries ethanol's critical volume.
    {58, "MEG", 645.0, 75.3, 0.16681, 0.23, 62.068, 0},
    {59, "NaCl", 1000.0, 10.0, 0.0, 0.0, 58.443, 0},
    {60, "KCl", 1000.0, 10.0, 0.0, 0.0, 74.555, 0},
    {61, "CaCl2", 1000.0, 10.0, 0.0, 0.0, 110.986, 0},
}};

// Rows 0..29 hold identifiers 1..30 and the rest 51..61, so a lookup is an index.
constexpr std::size_t kFirstNonHydrocarbonRow = kLastHydrocarbon;

// Example: row 29 must hold 30, row 30 must hold kNitrogen = 51, and row 40 must hold 61.
constexpr bool rows_line_up() {
    for (std::size_t row = 0; row < kCatalogue.size(); ++row) {
        const int expected = row < kFirstNonHydrocarbonRow
                                 ? static_cast<int>(row) + 1
                                 : kNitrogen + static_cast<int>(row - kFirstNonHydrocarbonRow);
        if (kCatalogue[row].id != expected) return false;
    }
    return true;
}
// Inserting, dropping or reordering a row breaks the build rather than shifting every later
// lookup.
static_assert(rows_line_up(), "catalogue rows must run 1..30, then 51..61");
// With the rows lined up, this pins the last index that FindCatalogueComponent can form, 30 + (61
// - 51) = 40, to the array's final row.
static_assert(kCatalogue.back().id == kCaCl2);

// Fractions 31-50 have no rows; this fixed name stands for all of them.
constexpr std::string_view kPetroleumFractionName = "Petroleum Fraction";

}  // namespace

// Example: carbon dioxide, 53, maps to 30 + (53 - 51) = 32, the third row after the hydrocarbons.
const CatalogueComponent* FindCatalogueComponent(int id) {
    if (id >= kMethane && id <= kLastHydrocarbon) {
        return &kCatalogue[static_cast<std::size_t>(id - kMethane)];
    }
    if (id >= kNitrogen && id <= kCaCl2) {
        return &kCatalogue[kFirstNonHydrocarbonRow + static_cast<std::size_t>(id - kNitrogen)];
    }
    // Fractions 31-50, 0, negative identifiers and identifiers above 61 all end here.
    return nullptr;
}

std::string_view ComponentName(int id) {
    if (IsPetroleumFraction(id)) return kPetroleumFractionName;
    const CatalogueComponent* row = FindCatalogueComponent(id);
    // Unknown identifiers give an empty view, not a null pointer.
    return row ? row->name : std::string_view{};
}

int HydrateFormerType(int id) {
    const CatalogueComponent* row = FindCatalogueComponent(id);
    // Fractions and unknown identifiers both give 0, the same value as catalogue rows that form no
    // hydrate.
    return row ? row->hydrate_former_type : 0;
}

}  // namespace tavrel::propdata
