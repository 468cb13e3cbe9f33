#pragma once
// The component catalogue: identifiers shared by every subsystem, the names the Workbench
// shows, and the pure-component constants of the catalogue components.

#include <string_view>

namespace tavrel::propdata {

// Identifiers that the code refers to by name. Hydrocarbons 2-30 keep their numbers: the
// rule tables list them by number.
enum ComponentId : int {
    kMethane = 1,
    kLastHydrocarbon = 30,
    kFirstPetroleumFraction = 31,
    kLastPetroleumFraction = 50,
    kNitrogen = 51,
    kHydrogenSulfide = 52,
    kCarbonDioxide = 53,
    kXenon = 54,
    kWater = 55,
    kMethanol = 56,
    kEthanol = 57,
    kMeg = 58,
    kNaCl = 59,
    kKCl = 60,
    kCaCl2 = 61,
};

// One catalogue row. An acentric factor the catalogue does not know is 0.
struct CatalogueComponent {
    int id;
    std::string_view name;
    double Tc_K;
    double Pc_bar;
    double Vc_L_per_mol;
    double w;
    double MW_g_per_mol;
    int hydrate_former_type;    // 0 none, 1-4 sI/sII former, 5 sH-only former
};

constexpr bool IsPetroleumFraction(int id) {
    return id >= kFirstPetroleumFraction && id <= kLastPetroleumFraction;
}

// The catalogue row of an identifier 1-30 or 51-61, or nullptr (fractions, unknown ids).
const CatalogueComponent* FindCatalogueComponent(int id);

// Name as the Workbench shows it: "Petroleum Fraction" for 31-50, "" for unknown ids.
std::string_view ComponentName(int id);

// Hydrate-former type; 0 for fractions and unknown ids.
int HydrateFormerType(int id);

}  // namespace tavrel::propdata
