/*
 * Fills the per-component guest parameter block of the hydrate model from a fixed table keyed by
 * component identifier. SetUpHydrateGuests zeroes the block, then, for each position of the
 * current component list, copies the row whose identifier matches. A component without a row keeps
 * all zeros, and its cage code 0 means it enters no cage. The block is indexed by component
 * position, not by identifier, so it must be rebuilt whenever the component list changes.
 */
#include "hydrate_guest_parameters.h"

#include <array>

#include "engine_state.h"
#include "zero_fill.h"

namespace tavrel::engine {

namespace {

// Guest rows by identifier. Identifiers without a row (8, 14, 17, 21, 28-30, the petroleum
// fractions, 55 and above) are no guests. Xenon carries Kihara parameters but cage code 0, so
// it never enters a cage.
struct GuestRow {
    int id;
    int cageCode;
    double sigma_A;
    double epsOverK_K;
    double coreRadius_A;
    // Weights per bar that the lattice compressibility sums over large-cage occupancies; a 0 adds
    // nothing in that structure.
    double kSI_per_bar;
    double kSII_per_bar;
    double diameter_A;
    double deltaA_A[kLatticeCageTypes];   // sI small, sI large, sII small, sII large
};
// The identifiers are unique, so at most one row matches a component. Every cage-code-5 row has
// zero compressibility weights, diameter and lattice increments, so such a guest leaves the sI and
// sII lattice parameters unchanged.
constexpr std::array<GuestRow, 27> kGuests = {{
    {1, 1, 3.14393, 155.593, 0.3834, 1e-05, 5e-05, 4.247, {0.017668, 0, 0.0020998, 0.011383}},
    {2, 1, 3.24461, 180.664, 0.47, 2.2e-06, 2.2e-05, 4.816, {0, 0.010316, 0.0023814, 0.013528}},
    {3, 1, 3.24693, 188.181, 0.5651, 1e-08, 1e-07, 5.076, {0, 0.015773, 0.0025097, 0.014973}},
    {4, 2, 3.33039, 186.082, 0.65, 1e-07, 1e-06, 5.522, {0, 0.025154, 0, 0.021346}},
    {5, 2, 3.4167, 192.855, 0.6502, 1e-07, 1e-06, 5.745, {0, 0.029839, 0, 0.025576}},
    {6, 4, 3.51726, 197.254, 0.9379, 1e-08, 1e-08, 6.336, {0, 0, 0, 0.036593}},
    {7, 4, 3.41691, 198.333, 0.8706, 1e-08, 1e-08, 6.306, {0, 0, 0, 0.036}},
    {9, 4, 3.5455, 199.56, 0.9868, 0, 1e-08, 6.777, {0, 0, 0, 0.047632}},
    {10, 4, 3.25176, 223.802, 1.2, 1e-08, 1e-08, 6.272, {0, 0, 0, 0.035229}},
    {11, 5, 3.55376, 211.924, 1.0175, 0, 0, 0, {0, 0, 0, 0}},
    {12, 5, 3.56184, 253.681, 0.7773, 0, 0, 0, {0, 0, 0, 0}},
    {13, 5, 3.56878, 229.928, 1.0054, 0, 0, 0, {0, 0, 0, 0}},
    {15, 4, 3.54932, 229.832, 1.0481, 0, 1e-08, 7.149, {0, 0, 0, 0.058293}},
    {16, 5, 3.5791, 210.664, 1.079, 0, 0, 0, {0, 0, 0, 0}},
    {18, 5, 3.59028, 250.187, 1.0576, 0, 0, 0, {0, 0, 0, 0}},
    {19, 5, 3.60425, 219.083, 1.1401, 0, 0, 0, {0, 0, 0, 0}},
    {20, 4, 3.58776, 237.989, 1.0693, 0, 1e-08, 7.209, {0, 0, 0, 0.060132}},
    {22, 5, 3.59955, 225.274, 1.1288, 0, 0, 0, {0, 0, 0, 0}},
    {23, 5, 3.59989, 224.609, 1.2134, 0, 0, 0, {0, 0, 0, 0}},
    {24, 5, 3.59117, 204.968, 1.2219, 0, 0, 0, {0, 0, 0, 0}},
    {25, 5, 3.60555, 233.51, 1.1494, 0, 0, 0, {0, 0, 0, 0}},
    {26, 5, 3.60212, 246.996, 1.144, 0, 0, 0, {0, 0, 0, 0}},
    {27, 5, 3.60932, 220.527, 1.1606, 0, 0, 0, {0, 0, 0, 0}},
    {51, 1, 3.13512, 127.426, 0.3526, 1.1e-05, 1.1e-05, 4.177, {0.017377, 0, 0.0020652, 0.011295}},
    {52, 1, 3.1, 212.047, 0.36, 5e-06, 1e-05, 4.308, {0.017921, 0, 0.0021299, 0.01135}},
    {53, 1, 2.97638, 175.405, 0.6805, 1e-06, 1e-05, 4.603, {0, 0.0058282, 0.0022758, 0.012242}},
    {54, 0, 3.32968, 193.708, 0.2357, 9e-06, 1e-05, 4.404, {0.018321, 0, 0.0021774, 0.011524}},
}};

}  // namespace

void SetUpHydrateGuests(EngineState& state) {
    HydrateGuestParameters& out = state.params.guests;
    // Zeroing first means that positions with no row, and entries left over from a longer earlier
    // list, read as no guest.
    ZeroFill(out);
    const ComponentList& comp = state.comp;
    for (int i = 0; i < comp.nComp; ++i) {
        for (const GuestRow& row : kGuests) {
            // There is no break here; the unique identifiers keep a component from being
            // overwritten by a second row.
            if (row.id != comp.id[i]) continue;
            out.cageCode[i] = row.cageCode;
            out.sigma_A[i] = row.sigma_A;
            out.epsOverK_K[i] = row.epsOverK_K;
            out.coreRadius_A[i] = row.coreRadius_A;
            out.kSI_per_bar[i] = row.kSI_per_bar;
            out.kSII_per_bar[i] = row.kSII_per_bar;
            out.diameter_A[i] = row.diameter_A;
            // Increments are copied for all four sI/sII cage types; a guest barred from a cage by
            // its cage code has zero occupancy there, so its increment has no effect.
            for (int m = 0; m < kLatticeCageTypes; ++m) out.deltaA_A[i][m] = row.deltaA_A[m];
        }
    }
}

}  // namespace tavrel::engine
