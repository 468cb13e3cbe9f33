/*
 * Copies fixed reference-solid data (formation G and H, heat capacity and the molar-volume law)
 * into the per-slot reference data of the state, matching each listed slot's kind against a
 * seven-row table for ice, the three hydrate lattices and three salts. Every slot is reset and its
 * two cache tags are cleared before the match, so values cached for an earlier slot layout are
 * never reused. Slots past nPhase, and slots whose kind has no row (the fluid slots), stay not
 * present.
 */
#include "solid_reference_data.h"

#include <array>

#include "engine_state.h"
#include "phase_slots.h"

namespace tavrel::engine {

namespace {

// Reference solid of each solid and hydrate kind. Cp/R = A + B T + C T^2 + D T^3;
// v(T, P) = v0 exp(a1 dT + a2 dT^2 + a3 dT^3 - beta (P - 1)) in cm3/mol. The hydrate rows are
// the empty lattices, which take the heat capacity of ice.
struct SolidRow {
    PhaseKind kind;
    double G_J, H_J;
    double A, B, C, D;
    double v0_cm3;
    double a1, a2, a3;
    double beta_per_bar;
};
constexpr double kIceCpA = 0.735409713, kIceCpB = 0.014180551, kIceCpC = -1.72746e-05,
                 kIceCpD = 6.35104e-08;
constexpr std::array<SolidRow, 7> kSolids = {{
    {PhaseKind::Ice, -236539.24, -292714.43, kIceCpA, kIceCpB, kIceCpC, kIceCpD, 19.7254,
     0.00015223, 1.66e-08, 0.0, 1.3357e-05},
    {PhaseKind::SI, -235537.85, -291758.77, kIceCpA, kIceCpB, kIceCpC, kIceCpD, 22.7712,
     0.000338496, 5.40099e-07, -4.76946e-11, 3e-05},
    {PhaseKind::SII, -235627.53, -292044.1, kIceCpA, kIceCpB, kIceCpC, kIceCpD, 22.9456,
     0.0002029776, 1.851168e-07, -1.879455e-10, 3e-06},
    {PhaseKind::SH, -235491.02, -291979.26, kIceCpA, kIceCpB, kIceCpC, kIceCpD, 24.2126,
     0.000357549, 6.29439e-07, 0.0, 3e-07},
    {PhaseKind::NaClSolid, -384138.0, -411153.0, 5.526, 0.001963, 0.0, 0.0, 26.988,
     2e-05, 0.0, 0.0, 2e-06},
    {PhaseKind::KClSolid, -409140.0, -436747.0, 6.17, 0.0, 0.0, 0.0, 37.576,
     2e-05, 0.0, 0.0, 2e-06},
    {PhaseKind::CaCl2Solid, -748100.0, -795800.0, 8.646, 0.00153, 0.0, 0.0, 51.527,
     2e-05, 0.0, 0.0, 2e-06},
}};

}  // namespace

void SetUpSlotReferenceData(EngineState& state) {
    SolidReferenceData& out = state.params.slotReference;
    const double R = state.R;
    for (int j = 0; j < kMaxSlots; ++j) {
        // The reset comes before the range and kind tests, so a slot that is now fluid or past
        // nPhase keeps nothing from an earlier layout.
        out.slot[j] = SolidReference{};
        state.params.cache.slotReferenceTag[j].clear();
        state.params.cache.slotScaleTag[j].clear();
        if (j >= state.phases.nPhase) continue;
        const int kind = KindOfSlot(state.phases, j);
        // A slot's kind is compared with each row's kind as an int. The kinds in the table are
        // distinct, so a slot takes at most one row.
        for (const SolidRow& row : kSolids) {
            if (static_cast<int>(row.kind) != kind) continue;
            SolidReference& ref = out.slot[j];
            ref.present = true;
            ref.G = row.G_J;
            ref.H = row.H_J;
            // The table holds Cp/R, and multiplying by the state's R gives J/(mol K). For example,
            // with R = 8.314 the ice A term 0.735409713 becomes about 6.114.
            ref.cpA = R * row.A;
            ref.cpB = R * row.B;
            ref.cpC = R * row.C;
            ref.cpD = R * row.D;
            ref.v0_cm3 = row.v0_cm3;
            ref.a1 = row.a1;
            ref.a2 = row.a2;
            ref.a3 = row.a3;
            ref.beta_per_bar = row.beta_per_bar;
        }
    }
}

}  // namespace tavrel::engine
