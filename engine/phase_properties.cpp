/*
 * Computes the molar volume, enthalpy and entropy of a slot by dispatching on the kind mapped to
 * it. Aqueous takes pure liquid water scaled by the water fraction. Vapour and liquid hydrocarbon
 * take ideal-gas heat-capacity integrals plus SRK residuals. Hydrates take their lattice reference
 * with a lattice-size correction, and pure solids take their reference solid. Each branch starts
 * from formation data at Tref, adds a heat-capacity integral up to T and a volume integral from
 * Pref to P; dividing by 10 turns cm3 bar into J. The fluid branches first run the SRK fugacity
 * routine because the residual terms and the volume read what that evaluation leaves in the state.
 */
#include "phase_properties.h"

#include <cmath>

#include "aqueous_model.h"
#include "hydrate_model.h"
#include "phase_slots.h"
#include "pure_solid_model.h"
#include "srk_parameters.h"

namespace tavrel::engine {

namespace {

// An empty slot gives kind 0, which none of the dispatch tests below match, so its volume,
// enthalpy and entropy are 0.
PhaseKind SlotKind(const EngineState& state, int slot) {
    return static_cast<PhaseKind>(KindOfSlot(state.phases, slot));
}

bool IsHydrate(PhaseKind kind) {
    return kind == PhaseKind::SI || kind == PhaseKind::SII || kind == PhaseKind::SH;
}
bool IsPureSolid(PhaseKind kind) {
    return kind == PhaseKind::Ice || kind == PhaseKind::NaClSolid ||
           kind == PhaseKind::KClSolid || kind == PhaseKind::CaCl2Solid;
}

// Integrals from Tref to T of Cp = A + B T + C T^2 + D T^3 and of Cp/T.
struct HeatCapacity {
    double A, B, C, D;

    // Enthalpy change from T0 to T. With only A = 30 J/(mol K), T0 = 298.15 and T = 308.15 it
    // gives 30 × 10 = 300 J/mol.
    double Integral(double T0, double T) const {
        return A * (T - T0) + B / 2.0 * (T * T - T0 * T0) + C / 3.0 * (T * T * T - T0 * T0 * T0) +
               D / 4.0 * (T * T * T * T - T0 * T0 * T0 * T0);
    }
    // Entropy change from T0 to T, the integral of Cp/T. The constant term A yields A ln(T/T0),
    // and each power term drops one degree.
    double IntegralOverT(double T0, double T) const {
        return A * std::log(T / T0) + B * (T - T0) + C / 2.0 * (T * T - T0 * T0) +
               D / 3.0 * (T * T * T - T0 * T0 * T0);
    }
};

HeatCapacity IdealGasCp(const EngineState& state, int i) {
    const IdealGasData& g = state.params.idealGas;
    return {g.cpA[i], g.cpB[i], g.cpC[i], g.cpD[i]};
}
// Liquid water's heat capacity has no cubic term, so D is fixed at 0.
HeatCapacity LiquidWaterCp(const EngineState& state) {
    const LiquidWaterData& w = state.params.water;
    return {w.cpA, w.cpB, w.cpC, 0.0};
}
HeatCapacity SlotCp(const EngineState& state, int slot) {
    const auto& ref = state.params.slotReference.slot[slot];
    return {ref.cpA, ref.cpB, ref.cpC, ref.cpD};
}

// nCompW is one above water's index in the list, and 0 when there is no water. In that case the
// fraction is 0, and the aqueous and hydrate values scale to 0.
double WaterFraction(const EngineState& state, const double (&x)[kMaxComp]) {
    const int w = state.comp.nCompW - 1;
    return w >= 0 ? x[w] : 0.0;
}

// Pressure integral from Pref to P of dv_w/dT of the liquid-water volume polynomial, and of
// v_w - T dv_w/dT (the pressure dependence of the enthalpy), both in cm3 bar/mol.
void WaterVolumeTemperatureTerms(const EngineState& state, double T, double P, double& dvdT,
                                 double& enthalpyTerm) {
    const LiquidWaterData& w = state.params.water;
    const double P0 = state.Pref;
    dvdT = 0.0;
    enthalpyTerm = 0.0;
    double Tpow = 1.0;   // T^(m-1)
    for (int m = 0; m < 4; ++m) {
        // c is the pressure integral from P0 to P of the m-th temperature coefficient p + qP +
        // rP^2 + sP^3.
        const double c = w.p[m] * (P - P0) + w.q[m] * (P * P - P0 * P0) / 2.0 +
                         w.r[m] * (P * P * P - P0 * P0 * P0) / 3.0 +
                         w.s[m] * (P * P * P * P - P0 * P0 * P0 * P0) / 4.0;
        // A volume term c T^m contributes (1 - m) c T^m to v - T dv/dT and m c T^(m-1) to dv/dT.
        // The m = 0 term adds nothing to dvdT.
        enthalpyTerm += (1 - m) * Tpow * c;
        if (m > 0) dvdT += m * (Tpow / T) * c;
        Tpow *= T;
    }
}

double FluidEnthalpy(EngineState& state, double T, double P, int slot) {
    const double(&x)[kMaxComp] = state.sol.x[slot];
    const double T0 = state.Tref;
    double H = 0.0;
    for (int i = 0; i < state.comp.nComp; ++i) {
        // Ideal-gas mixture enthalpy: mole-weighted formation enthalpies plus sensible heat, with
        // no enthalpy of mixing.
        H += x[i] * (state.params.idealGas.Hf[i] + IdealGasCp(state, i).Integral(T0, T));
    }
    double phi[kMaxComp], f[kMaxComp];
    // Called only for its side effects. SrkDaDt and SrkResidualEnthalpy read the state this
    // evaluation leaves, so it must come first; phi and f are discarded.
    SrkFugacity(state, T, P, x, slot, phi, f);
    SrkDaDt(state, T, x);
    return H + SrkResidualEnthalpy(state);
}

double FluidEntropy(EngineState& state, double T, double P, int slot) {
    const double(&x)[kMaxComp] = state.sol.x[slot];
    const double T0 = state.Tref, R = state.R;
    double S = 0.0;
    for (int i = 0; i < state.comp.nComp; ++i) {
        // A component the phase does not hold has no ln x term.
        if (!(x[i] > 0.0)) continue;
        const IdealGasData& g = state.params.idealGas;
        const double Si = (g.Hf[i] - g.Gf[i]) / T0 + IdealGasCp(state, i).IntegralOverT(T0, T);
        // The -R ln x term is the ideal entropy of mixing.
        S += x[i] * (Si - R * std::log(x[i]));
    }
    // Ideal-gas pressure term relative to Pref. For example, P = 10 Pref gives -R ln 10, about
    // -19.1 J/(mol K).
    S -= R * std::log(P / state.Pref);
    double phi[kMaxComp], f[kMaxComp];
    SrkFugacity(state, T, P, x, slot, phi, f);
    SrkDaDt(state, T, x);
    return S + SrkResidualEntropy(state);
}

// The formation entropy is (H - G)/Tref in every kind: it is the entropy at Tref, to which
// the heat-capacity integral adds the change up to T.

double AqueousEnthalpy(const EngineState& state, double T, double P, const double (&x)[kMaxComp]) {
    const LiquidWaterData& w = state.params.water;
    double dvdT, enthalpyTerm;
    WaterVolumeTemperatureTerms(state, T, P, dvdT, enthalpyTerm);
    // enthalpyTerm is in cm3 bar/mol, so dividing by 10 gives J/mol. Only water contributes;
    // solutes add nothing to this enthalpy.
    const double Hw = w.Hf + LiquidWaterCp(state).Integral(state.Tref, T) + enthalpyTerm / 10.0;
    return WaterFraction(state, x) * Hw;
}

double AqueousEntropy(const EngineState& state, double T, double P, const double (&x)[kMaxComp]) {
    const LiquidWaterData& w = state.params.water;
    double dvdT, enthalpyTerm;
    WaterVolumeTemperatureTerms(state, T, P, dvdT, enthalpyTerm);
    // The volume term is subtracted because (dS/dP)_T = -(dv/dT)_P.
    const double Sw = (w.Hf - w.Gf) / state.Tref +
                      LiquidWaterCp(state).IntegralOverT(state.Tref, T) - dvdT / 10.0;
    return WaterFraction(state, x) * Sw;
}

// Lattice-size correction of a hydrate's reference (enthalpy and Gibbs energy parts), and the
// pressure integral of its lattice volume.
struct HydrateTerms {
    double dH, dG, volumeIntegral, expansion;
};
HydrateTerms HydrateLatticeTerms(const EngineState& state, double T, double P, int slot) {
    const int s = HydrateStructureOfSlot(state, slot);
    const HydrateStructureData& st = HydrateStructure(s);
    const double vH = HydrateMolarVolume(state, T, P, s);
    // The volume gap between the lattice and the slot's reference solid scales both the enthalpy
    // and the Gibbs-energy corrections.
    const double dv = vH - ReferenceSolidVolume(state, slot, T, P);
    return {dv * st.d_s, dv * st.c_s,
            CompressedVolumeIntegral(state, vH, LatticeCompressibility(state, s), P),
            ReferenceSolidExpansion(state, slot, T)};
}

double HydrateEnthalpy(const EngineState& state, double T, double P, int slot) {
    const auto& ref = state.params.slotReference.slot[slot];
    const HydrateTerms t = HydrateLatticeTerms(state, T, P, slot);
    // The lattice volume integral times (1 - T alpha) is the pressure dependence of the enthalpy.
    // The result is scaled by the slot's water fraction.
    return WaterFraction(state, state.sol.x[slot]) *
           (ref.H + t.dH + SlotCp(state, slot).Integral(state.Tref, T) +
            (1.0 - T * t.expansion) * t.volumeIntegral / 10.0);
}

double HydrateEntropy(const EngineState& state, double T, double P, int slot) {
    const auto& ref = state.params.slotReference.slot[slot];
    const HydrateTerms t = HydrateLatticeTerms(state, T, P, slot);
    return WaterFraction(state, state.sol.x[slot]) *
           (((ref.H + t.dH) - (ref.G + t.dG)) / state.Tref +
            SlotCp(state, slot).IntegralOverT(state.Tref, T) - t.expansion * t.volumeIntegral / 10.0);
}

double SolidVolumeIntegral(const EngineState& state, double T, double P, int slot) {
    const auto& ref = state.params.slotReference.slot[slot];
    // A pure solid is compressed with its own beta, while a hydrate uses the lattice
    // compressibility.
    return CompressedVolumeIntegral(state, ReferenceSolidVolume(state, slot, T, P),
                                    ref.beta_per_bar, P);
}

double SolidEnthalpy(const EngineState& state, double T, double P, int slot) {
    const auto& ref = state.params.slotReference.slot[slot];
    return ref.H + SlotCp(state, slot).Integral(state.Tref, T) +
           (1.0 - T * ReferenceSolidExpansion(state, slot, T)) *
               SolidVolumeIntegral(state, T, P, slot) / 10.0;
}

double SolidEntropy(const EngineState& state, double T, double P, int slot) {
    const auto& ref = state.params.slotReference.slot[slot];
    return (ref.H - ref.G) / state.Tref + SlotCp(state, slot).IntegralOverT(state.Tref, T) -
           ReferenceSolidExpansion(state, slot, T) * SolidVolumeIntegral(state, T, P, slot) / 10.0;
}

}  // namespace

double PhaseMolarVolume(EngineState& state, double T, double P, const double (&x)[kMaxComp], int slot) {
    const PhaseKind kind = SlotKind(state, slot);
    if (kind == PhaseKind::Aqueous) return WaterMolarVolume(state, T, P) / 1000.0;
    if (kind == PhaseKind::Vapor || kind == PhaseKind::Lhc) {
        double phi[kMaxComp], f[kMaxComp];
        SrkFugacity(state, T, P, x, slot, phi, f);
        // The volume is read from the SRK evaluation just made, so that evaluation must precede
        // it.
        return state.params.srkLast.v;
    }
    if (IsHydrate(kind)) {
        // Scaled by the water fraction, like the hydrate enthalpy and entropy.
        return HydrateMolarVolume(state, T, P, HydrateStructureOfSlot(state, slot)) *
               WaterFraction(state, x) / 1000.0;
    }
    // Reference-solid volumes are in cm3/mol; dividing by 1000 gives L/mol.
    if (IsPureSolid(kind)) return ReferenceSolidVolume(state, slot, T, P) / 1000.0;
    return 0.0;
}

double PhaseEnthalpy(EngineState& state, double T, double P, int slot) {
    const PhaseKind kind = SlotKind(state, slot);
    if (kind == PhaseKind::Aqueous) return AqueousEnthalpy(state, T, P, state.sol.x[slot]);
    if (kind == PhaseKind::Vapor || kind == PhaseKind::Lhc) return FluidEnthalpy(state, T, P, slot);
    if (IsHydrate(kind)) return HydrateEnthalpy(state, T, P, slot);
    if (IsPureSolid(kind)) return SolidEnthalpy(state, T, P, slot);
    return 0.0;
}

double PhaseEntropy(EngineState& state, double T, double P, int slot) {
    const PhaseKind kind = SlotKind(state, slot);
    if (kind == PhaseKind::Aqueous) return AqueousEntropy(state, T, P, state.sol.x[slot]);
    if (kind == PhaseKind::Vapor || kind == PhaseKind::Lhc) return FluidEntropy(state, T, P, slot);
    if (IsHydrate(kind)) return HydrateEntropy(state, T, P, slot);
    if (IsPureSolid(kind)) return SolidEntropy(state, T, P, slot);
    return 0.0;
}

PhaseProperties SlotProperties(EngineState& state, int slot) {
    const double T = state.T, P = state.P;
    // Braced initialisation evaluates left to right, so a fluid slot runs the SRK evaluation three
    // times, and the last one, for entropy, is what stays in the state.
    return {PhaseMolarVolume(state, T, P, state.sol.x[slot], slot), PhaseEnthalpy(state, T, P, slot),
            PhaseEntropy(state, T, P, slot)};
}

}  // namespace tavrel::engine
