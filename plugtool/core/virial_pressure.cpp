#include "virial_pressure.h"

#include <cmath>

namespace tavrel::plugtool {

PressureVirial GasPressureVirial() {
    constexpr double B = kVirialB_cm3_per_mol;
    constexpr double C = kVirialC_cm6_per_mol2;
    constexpr double RT = kVirialRT_cm3bar_per_mol;
    return {static_cast<float>(B / RT), static_cast<float>((C - B * B) / (RT * RT))};
}

float VirialPressure(float Bp, float Cp, float V_old, float V_new, float P_old_psia) {
    // Only the arguments and the result are single precision: rounding b to single on every
    // call would make a gas column at rest lose pressure step after step.
    const double p_received = P_old_psia * kPsiToBar;
    const double Z_old = 1.0 + Bp * p_received + Cp * p_received * p_received;
    // Guards on the values received keep the quotient below finite.
    const double Vo = V_old == 0.0f ? 1e-20 : V_old;
    const double Vn = V_new == 0.0f ? 1e-20 : V_new;
    const double p = (P_old_psia == 0.0f ? 1e-9 : P_old_psia) * kPsiToBar;
    const double b = Bp - Z_old * Vn / (p * Vo);
    double P_bar;
    if (Cp == 0.0f) {
        // Without the third coefficient the equation is linear (and Boyle's law when B' = 0).
        P_bar = -1.0 / b;
    } else {
        P_bar = (-b - std::sqrt(b * b - 4.0 * Cp)) / (2.0 * Cp);
    }
    return static_cast<float>(P_bar * kBarToPsi);
}

}  // namespace tavrel::plugtool
