/*
 * Gives ice and the three solid salts a reference chemical potential built from formation data,
 * heat capacity, and a volume that expands with T and shrinks exponentially with P, then turns it
 * into the member's fugacity. SolidFugacity finds the member by catalogue identifier and caches
 * two values per slot. It caches the reference mu/RT against T and P, and the scale term against T
 * alone. Every other component is marked absent with phi 1e100. The volume and integral helpers
 * also serve the hydrate lattices.
 */
#include "pure_solid_model.h"

#include <cmath>

#include "aqueous_model.h"
#include "phase_slots.h"
#include "srk_parameters.h"

namespace tavrel::engine {

namespace {

// Catalogue identifier of the one component a solid kind holds, or 0.
int MemberId(int kind) {
    switch (static_cast<PhaseKind>(kind)) {
        case PhaseKind::Ice: return 55;
        case PhaseKind::NaClSolid: return 59;
        case PhaseKind::KClSolid: return 60;
        case PhaseKind::CaCl2Solid: return 61;
        default: return 0;
    }
}

}  // namespace

double ReferenceSolidVolume(const EngineState& state, int slot, double T, double P) {
    const auto& ref = state.params.slotReference.slot[slot];
    const double dT = T - state.Tref;
    return ref.v0_cm3 *
           std::exp(((ref.a3 * dT + ref.a2) * dT + ref.a1) * dT - ref.beta_per_bar * (P - state.Pref));
}

double ReferenceSolidExpansion(const EngineState& state, int slot, double T) {
    const auto& ref = state.params.slotReference.slot[slot];
    const double dT = T - state.Tref;
    return ref.a1 + (2.0 * ref.a2 + 3.0 * ref.a3 * dT) * dT;
}

double CompressedVolumeIntegral(const EngineState& state, double v, double c, double P) {
    const double dP = P - state.Pref;
    // This is the c → 0 limit. expm1 keeps precision when c dP is small: for c = 1e-6 per bar and
    // dP = 100, it gives about 1e-4 without cancellation.
    if (c == 0.0) return v * dP;
    return v * std::expm1(c * dP) / c;
}

double SolidReference(const EngineState& state, double T, double P, int slot) {
    const auto& ref = state.params.slotReference.slot[slot];
    const double v = ReferenceSolidVolume(state, slot, T, P);
    // cm3 bar is 0.1 J.
    return ref.G / (state.R * state.Tref) -
           GibbsHelmholtz(state, T, ref.H, ref.cpA, ref.cpB, ref.cpC, ref.cpD) +
           CompressedVolumeIntegral(state, v, ref.beta_per_bar, P) / (10.0 * state.R * T);
}

ModelStatus SolidFugacity(EngineState& state, double T, double P, const double (&x)[kMaxComp],
                          int slot, double (&phi)[kMaxComp], double (&f)[kMaxComp]) {
    const int kind = KindOfSlot(state.phases, slot);
    const int memberId = MemberId(kind);
    if (memberId == 0) return ModelStatus::NoKind;

    // A list without the member leaves the solid with no component it could hold.
    int member = -1;
    for (int i = 0; i < state.comp.nComp; ++i) {
        // If several list components carry the identifier, the last one is taken.
        if (state.comp.id[i] == memberId) member = i;
    }
    const int water = state.comp.nCompW - 1;
    const bool ice = kind == static_cast<int>(PhaseKind::Ice);
    // Ice also needs water's ideal-gas Gibbs energy, so without water in the list it is treated as
    // holding no member.
    if (ice && water < 0) member = -1;

    double fMember = 0.0;
    if (member >= 0) {
        ModelCache& cache = state.params.cache;
        if (!cache.slotReferenceTag[slot].holds(T, P)) {
            cache.slotReference[slot] = SolidReference(state, T, P, slot);
            cache.slotReferenceTag[slot].set(T, P);
        }
        // The scale depends on T alone (water's ideal-gas Gibbs energy for ice, a constant for
        // salts), so only T is checked.
        if (!cache.slotScaleTag[slot].holdsT(T)) {
            cache.slotScale[slot] = ice ? IdealGasGibbs(state, T, water) : -kSaltScaleExponent;
            cache.slotScaleTag[slot].set(T, P);
        }
        // The member's fugacity is exp(reference mu/RT minus the scale).
        fMember = std::exp(cache.slotReference[slot] - cache.slotScale[slot]);
    }

    for (int i = 0; i < state.comp.nComp; ++i) {
        phi[i] = kNotInPhase;
        f[i] = x[i] * kNotInPhase * P;
    }
    if (member < 0) return ModelStatus::Ok;
    // fmax keeps phi finite when the member's fraction is 0.
    const double phiMember = fMember / (std::fmax(x[member], kTinyMoleFraction) * P);
    // The default rows are written before this check, so a NonFinite return leaves them in f and
    // phi.
    if (!std::isfinite(fMember) || !std::isfinite(phiMember)) return ModelStatus::NonFinite;
    f[member] = fMember;
    phi[member] = phiMember;
    return ModelStatus::Ok;
}

}  // namespace tavrel::engine
