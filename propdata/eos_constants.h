#pragma once
// The constants EoSData returns for one component identifier.

#include <optional>

namespace tavrel::propdata {

struct EoSConstants {
    double Tc_K;
    double Pc_bar;
    double Vc_L_per_mol;
    double w;
    std::optional<double> MW_g_per_mol;    // empty for a fraction: its molar mass is the caller's
    int hydrate_former_type;
};

// Catalogue row for 1-30 and 51-61, correlations on Tb and SG for fractions 31-50, nothing
// for any other identifier.
std::optional<EoSConstants> EoSConstantsFor(int id, double Tb_K, double SG);

}  // namespace tavrel::propdata
