#pragma once
// Critical constants and acentric factor of a petroleum fraction from its normal boiling
// point and specific gravity.

namespace tavrel::propdata {

// The corrected-boiling-point iteration normally settles in a few passes; the bound keeps a
// fraction far outside the correlation's range (very low SG) from cycling for ever.
inline constexpr int kMaxMaxwellBonnellPasses = 200;

struct VapourPressure {
    double P_bar;       // value of the last pass
    int passes;
    bool converged;     // false when the pass limit ended the iteration or a value went non-finite
};

struct FractionConstants {
    double Tc_K;
    double Pc_bar;
    double w;
    double Vc_L_per_mol;
};

double RiaziDaubertTc(double Tb_K, double SG);
double RiaziDaubertPc(double Tb_K, double SG);

// Vapour pressure at T of a fraction with normal boiling point Tb and specific gravity SG.
VapourPressure MaxwellBonnellVapourPressure(double T_K, double Tb_K, double SG);

// Tc, Pc, w (from the vapour pressure at 0.7 Tc) and Vc (Riedel's Zc), in that order.
// Tb <= 0 or SG <= 0 gives non-finite values; the caller receives them as they are.
FractionConstants PetroleumFractionConstants(double Tb_K, double SG);

}  // namespace tavrel::propdata
