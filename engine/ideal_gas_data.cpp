/*
 * Fills the per-component ideal-gas data that the aqueous reference fugacities and the fluid
 * enthalpy and entropy read from state.params.idealGas. A component listed in the fixed table is
 * matched by its id and copied. A petroleum fraction instead gets each quantity blended over the
 * families, using the split in state.params.pfSplit and its own MW, so that split must be set up
 * before this runs. Every tabulated Cp/R coefficient is multiplied by state.R, giving Cp in J/(mol
 * K). Any position that finds no data keeps the zeros written at the start.
 */
#include "ideal_gas_data.h"

#include <array>

#include "component_classes.h"
#include "engine_state.h"
#include "petroleum_fraction.h"
#include "zero_fill.h"

namespace tavrel::engine {

namespace {

// Formation Gibbs energy and enthalpy of the ideal gas at 298.15 K and 1 bar, and
// Cp/R = A + B T + C T^2 + D T^3 (T in K).
struct IdealGasRow {
    // Matched against comp.id. An id that appears in no row gets no data.
    int id;
    double Gf_J, Hf_J;
    double A, B, C, D;
};
// The 38 rows fill the array exactly (ids 1 to 30 and 51 to 58), so the array holds no
// zero-initialised padding rows.
constexpr std::array<IdealGasRow, 38> kIdealGas = {{
    {1, -50830.0, -74900.0, 2.3902, 0.006039, 1.525e-06, -1.3234e-09},
    {2, 68170.0, 52320.0, 0.475, 0.018795, -1.0029e-05, 2.1235e-09},
    {3, -32900.0, -84720.0, 0.8293, 0.020752, -7.699e-06, 8.756e-10},
    {4, 62760.0, 20400.0, 0.3789, 0.028638, -1.4643e-05, 2.9589e-09},
    {5, -23500.0, -103900.0, -0.4861, 0.036629, -1.8895e-05, 3.8143e-09},
    {6, -17200.0, -126200.0, 0.4755, 0.04465, -2.2041e-05, 4.2068e-09},
    {7, -20900.0, -134600.0, -0.9511, 0.049999, -2.7651e-05, 5.9982e-09},
    {8, -8370.0, -146500.0, 0.8142, 0.054598, -2.6997e-05, 5.0824e-09},
    {9, -15229.0, -165976.0, -1.9942, 0.066725, -3.9738e-05, 9.1735e-09},
    {10, 129700.0, 82980.0, -4.3528, 0.058261, -3.7942e-05, 9.3295e-09},
    {11, 79034.0, -55730.0, 0.8444, 0.067128, -4.4423e-05, 1.27765e-08},
    {12, 98155.0, -43136.0, -1.5091, 0.06592, -3.5038e-05, 6.2599e-09},
    {13, 35773.0, -106690.0, -6.0224, 0.076689, -4.3774e-05, 9.6314e-09},
    {14, -290.0, -167300.0, 0.8338, 0.066373, -3.444e-05, 6.9342e-09},
    {15, -9623.0, -185557.0, -1.9992, 0.075632, -4.1837e-05, 8.2325e-09},
    {16, -4100.0, -177775.0, -1.7557, 0.073921, -4.0574e-05, 8.1973e-09},
    {17, 122100.0, 50030.0, -4.1328, 0.067214, -4.1414e-05, 9.6616e-09},
    {18, 63010.0, -119326.0, -9.1569, 0.094553, -5.0522e-05, 9.0879e-09},
    {19, 44559.0, -127066.0, -6.6479, 0.090276, -5.2837e-05, 1.20669e-08},
    {20, 27279.0, -154763.0, -7.4419, 0.094251, -5.334e-05, 1.12568e-08},
    {21, 8120.0, -187900.0, -0.6184, 0.081268, -4.388e-05, 9.2037e-09},
    {22, 4268.0, -204803.0, -2.7576, 0.090376, -5.3139e-05, 1.2077e-08},
    {23, 84.0, -206142.0, -6.0214, 0.10764, -7.6437e-05, 2.0863e-08},
    {24, 2636.0, -201540.0, -0.8469, 0.082174, -4.4881e-05, 9.415e-09},
    {25, 41212.0, -172169.0, -8.2174, 0.10784, -6.1744e-05, 1.32042e-08},
    {26, 35229.0, -180997.0, -8.6663, 0.10814, -6.0335e-05, 1.2384e-08},
    {27, 39245.0, -171750.0, -7.679, 0.10688, -6.1391e-05, 1.32545e-08},
    {28, 16500.0, -208600.0, -0.7327, 0.092691, -5.0421e-05, 1.06429e-08},
    {29, 24811.0, -229028.0, 0.3779, 0.081419, -2.3178e-05, -3.5833e-09},
    {30, 33220.0, -249655.0, -0.9511, 0.11549, -6.3555e-05, 1.35917e-08},
    {51, 0, 0, 3.4736, -0.000189, 9.71e-07, -3.453e-10},
    {52, -33100.0, -20200.0, 3.5577, 0.001574, 6.86e-07, -3.959e-10},
    {53, -394600.0, -393800.0, 2.6751, 0.007188, -4.208e-06, 8.977e-10},
    {54, 0, 0, 2.5, 0, 0, 0},
    {55, -228700.0, -242000.0, 3.8747, 0.000231, 1.269e-06, -4.321e-10},
    {56, -162600.0, -201300.0, 2.2896, 0.011, -1.464e-06, -9.662e-10},
    {57, -168400.0, -235000.0, 2.3902, 0.025191, -1.2475e-05, 2.4104e-09},
    {58, -304464.0, -389314.0, 4.2904, 0.029845, -1.7995e-05, 3.6181e-09},
}};

// Petroleum fractions: each quantity blended over the families, linear in MW. The Cp/R rows
// B, C and D are tabulated scaled by 100, 1e5 and 1e9.
constexpr FamilyLinearRow kPfGf = {{-50903.6, -16754.0, 66070.2}, {589.509, 580.183, 590.298}};
constexpr FamilyLinearRow kPfHf = {{-40595.2, 12000.0, 185180.0}, {-1468.13, -1507.21, -1477.15}};
// In the Cp rows A to D, the second triple is the same for all three families.
constexpr FamilyLinearRow kPfA = {{1.35677, -5.460852, -2.44248},
                                  {-0.0174756, -0.0174756, -0.0174756}};
constexpr FamilyLinearRow kPfB100 = {{-0.489938, 1.21265, -0.941023},
                                     {0.0853056, 0.0853056, 0.0853056}};
constexpr FamilyLinearRow kPfC1e5 = {{0.857136, -0.696212, 0.161084},
                                     {-0.0526673, -0.0526673, -0.0526673}};
constexpr FamilyLinearRow kPfD1e9 = {{-4.8824, 1.66846, 0.504025}, {0.148982, 0.148982, 0.148982}};

}  // namespace

void SetUpIdealGasData(EngineState& state) {
    IdealGasData& out = state.params.idealGas;
    // Clearing first is what leaves zeros for components without a table row and for positions at
    // or beyond nComp, because the loops below write only matched entries.
    ZeroFill(out);
    const ComponentList& comp = state.comp;
    const double R = state.R;
    for (int i = 0; i < comp.nComp; ++i) {
        const int id = comp.id[i];
        if (IsPetroleumFraction(id)) {
            const FamilySplit& split = state.params.pfSplit.at[i];
            const double MW = comp.pfMW[i];
            out.Gf[i] = BlendFamilies(kPfGf, split, MW);
            out.Hf[i] = BlendFamilies(kPfHf, split, MW);
            // With R = 8.314 J/(mol K), a blended Cp/R of 2.0 gives cpA = 16.628.
            out.cpA[i] = R * BlendFamilies(kPfA, split, MW);
            // These factors undo the scaling of the tables. For example, a blended B100 of 0.0853
            // becomes a Cp/R coefficient of 0.000853 before it is multiplied by R.
            out.cpB[i] = R * 0.01 * BlendFamilies(kPfB100, split, MW);
            out.cpC[i] = R * 1e-5 * BlendFamilies(kPfC1e5, split, MW);
            out.cpD[i] = R * 1e-9 * BlendFamilies(kPfD1e9, split, MW);
            // Skipping the table keeps a petroleum fraction's blended values from being
            // overwritten, even if its id matched a row.
            continue;
        }
        // The scan does not stop at a match. With duplicate ids the last matching row would win,
        // and with no match the entries stay zero.
        for (const IdealGasRow& row : kIdealGas) {
            if (row.id != id) continue;
            out.Gf[i] = row.Gf_J;
            out.Hf[i] = row.Hf_J;
            // For the row with id 1, A = 2.3902 and R = 8.314 give cpA ≈ 19.87 J/(mol K).
            out.cpA[i] = R * row.A;
            out.cpB[i] = R * row.B;
            out.cpC[i] = R * row.C;
            out.cpD[i] = R * row.D;
        }
    }
}

}  // namespace tavrel::engine
