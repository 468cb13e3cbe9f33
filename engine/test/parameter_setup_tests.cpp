// The built-in parameter set-up: every table's row lands at the position of its identifier,
// the species list and pair parameters follow their rules, and the slot reference data
// follow the slot layout.

#include <gtest/gtest.h>

#include <cmath>

#include "fluid_test_state.h"
#include "solid_reference_data.h"

namespace tavrel::engine {
namespace {

using testing::FractionInput;
using testing::MakeFluidState;

constexpr double kR = 8.3145;
// A petroleum fraction of MW 150, SG 0.78, Tb 450 K (its critical constants are only used by
// the equation of state).
constexpr FractionInput kFraction = {640.0, 22.0, 0.45, 0.78, 450.0, 150.0};

// Fault: a row copied to the wrong position, an identifier without its row, the fixed SRK
// pairs of water and the alcohols lost, or a salt given parameters.
TEST(ParameterSetup, RowsLandAtTheirPositions) {
    auto s = MakeFluidState({.ids = {1, 5, 31, 51, 54, 55, 56, 58, 59, 61},
                             .kinds = {PhaseKind::Vapor},
                             .fractions = {kFraction}});
    struct Row {
        int id;
        double m, n;
        int speciesClass;
        double carbonNumber;
        int cageCode;
        double sigma_A, Gf, cpAOverR, aqueousG;
    };
    const Row rows[] = {
        {1, 0.5029040168075, -0.012223, 1, 1.0, 1, 3.14393, -50830.0, 2.3902, -34451.0},
        {5, 0.48508 + 1.55171 * 0.1523 - 0.15613 * 0.1523 * 0.1523, -0.003791, 1, 3.0, 2, 3.4167,
         -23500.0, -0.4861, -7550.0},
        // Blended values: an independent evaluation of the family split and blending rules.
        {31, 1.151733175, 0.0, 1, 10.571428571428571, 0, 0.0, 75815.38701969376,
         -21.538846426023976 / kR, 93579.96741042228},
        {51, 0.48508 + 1.55171 * 0.0377 - 0.15613 * 0.0377 * 0.0377, -0.011016, 1, 1.0, 1, 3.13512,
         0.0, 3.4736, 18188.0},
        {54, 0.48508, 0.0, 1, 1.0, 0, 3.32968, 0.0, 2.5, 13493.0},   // xenon: no cage, Kihara kept
        {55, 1.243997, -0.201789, 2, 0.0, 0, 0.0, -228700.0, 3.8747, 0.0},
        {56, 1.828343, -0.430885, 3, 1.0, 0, 0.0, -162600.0, 2.2896, -175937.0},
        {58, 0.8337140230000001, -2.0, 3, 2.0, 0, 0.0, -304464.0, 4.2904, -325000.0},
        // Salts: nothing in the component arrays; the aqueous arrays hold the species list,
        // whose positions after nCompA are Na+, Ca2+ and Cl-.
        {59, 0.0, 0.0, 4, 0.0, 0, 0.0, 0.0, 0.0, -261881.0},
        {61, 0.0, 0.0, 4, 0.0, 0, 0.0, 0.0, 0.0, -552790.0},
    };
    const ModelParameters& p = s->params;
    for (int i = 0; i < s->comp.nComp; ++i) {
        const Row& r = rows[i];
        SCOPED_TRACE(r.id);
        ASSERT_EQ(s->comp.id[i], r.id);
        EXPECT_NEAR(p.srk.m[i], r.m, 1e-12);
        EXPECT_EQ(p.srk.n[i], r.n);
        EXPECT_EQ(p.srk.b[i] > 0.0, i < s->comp.nCompA);
        EXPECT_EQ(p.classes.speciesClass[i], r.speciesClass);
        EXPECT_NEAR(p.classes.carbonNumber[i], r.carbonNumber, 1e-12);
        EXPECT_EQ(p.guests.cageCode[i], r.cageCode);
        EXPECT_EQ(p.guests.sigma_A[i], r.sigma_A);
        EXPECT_NEAR(p.idealGas.Gf[i], r.Gf, 1e-9 * std::fabs(r.Gf));
        EXPECT_NEAR(p.idealGas.cpA[i], kR * r.cpAOverR, 1e-9 * std::fabs(kR * r.cpAOverR));
        EXPECT_NEAR(p.aqueous.standard.G[i], r.aqueousG, 1e-9 * std::fabs(r.aqueousG));
    }
    EXPECT_EQ(p.aqueous.standard.G[10], -131290.0);   // Cl-
    EXPECT_EQ(p.idealGas.cpB[4], 0.0);   // xenon: Cp = 2.5 R exactly
    // The fraction's blended Cp coefficients carry their scale factors.
    EXPECT_NEAR(p.idealGas.cpB[2], 1.013114375684948, 1e-12);
    EXPECT_NEAR(p.idealGas.cpC[2], -0.0006061517159567909, 1e-15);
    EXPECT_NEAR(p.idealGas.cpD[2], 1.6046644934756228e-07, 1e-18);
    EXPECT_EQ(p.aqueous.standard.charge[2], 0.0);
}

// Fault: one fraction's split used for another.
TEST(ParameterSetup, EachFractionFollowsItsOwnSplit) {
    const FractionInput light = kFraction;
    const FractionInput heavy = {820.0, 14.0, 0.9, 0.9, 650.0, 350.0};
    auto both = MakeFluidState({.ids = {31, 32}, .kinds = {PhaseKind::Vapor}, .fractions = {light, heavy}});
    auto alone = MakeFluidState({.ids = {31}, .kinds = {PhaseKind::Vapor}, .fractions = {heavy}});
    EXPECT_EQ(both->params.idealGas.Hf[1], alone->params.idealGas.Hf[0]);
    EXPECT_EQ(both->params.aqueous.standard.w[1], alone->params.aqueous.standard.w[0]);
    EXPECT_NE(both->params.idealGas.Hf[0], both->params.idealGas.Hf[1]);
}

// Fault: ions out of order, chloride repeated, the switched list left in use, or a full list
// with salts overrunning the species arrays.
TEST(SpeciesList, SaltsAreReplacedByTheirIons) {
    struct Case {
        std::vector<int> ids;
        std::vector<int> species;
    };
    std::vector<int> full;
    for (int id = 1; id <= 28; ++id) full.push_back(id);
    full.push_back(59);
    full.push_back(61);
    std::vector<int> fullSpecies(full.begin(), full.begin() + 28);
    fullSpecies.insert(fullSpecies.end(), {59, 61, 62});
    const Case cases[] = {
        {{1, 55, 59, 60}, {1, 55, 59, 60, 62}},
        {{55, 61}, {55, 61, 62}},
        {{1, 55, 56}, {1, 55, 56}},
        {full, fullSpecies},   // 30 components, 31 species
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ids.size());
        auto s = MakeFluidState({.ids = c.ids, .kinds = {PhaseKind::Aqueous}});
        const SpeciesList& list = s->params.aqueous.species;
        EXPECT_FALSE(list.active);
        ASSERT_EQ(list.count, static_cast<int>(c.species.size()));
        EXPECT_EQ(list.count, s->comp.nComp + s->comp.nIon);
        for (int k = 0; k < list.count; ++k) EXPECT_EQ(list.id[k], c.species[k]) << k;
        // The ions carry their charges from the aqueous table.
        for (int k = s->comp.nCompA; k < list.count; ++k) {
            const double z = s->params.aqueous.standard.charge[k];
            EXPECT_EQ(z, list.id[k] == 62 ? -1.0 : list.id[k] == 61 ? 2.0 : 1.0);
        }
    }
}

// Fault: pair parameters not mirrored, L0c mirrored, the owner rule applied to the component
// list instead of the species list, or Bromley terms where there are no salts.
TEST(AqueousPairs, MirroringAndIonPairs) {
    auto s = MakeFluidState({.ids = {1, 5, 55, 56, 58, 59}, .kinds = {PhaseKind::Aqueous}});
    const AqueousPairParameters& p = s->params.aqueous.pairs;
    const int methane = 0, meoh = 3, meg = 4, na = 5, cl = 6;
    EXPECT_EQ(p.L0a[meoh][methane], 0.1);
    EXPECT_EQ(p.L0a[methane][meoh], 0.1);
    EXPECT_EQ(p.L0b[methane][meoh], -0.000448);
    EXPECT_EQ(p.L0c[meoh][meoh], -2.6e-06);
    EXPECT_EQ(p.L0c[meg][meg], -2.6e-06);
    EXPECT_EQ(p.L0c[meoh][na], -6.2e-06);
    EXPECT_EQ(p.L0c[na][meoh], 0.0);
    EXPECT_EQ(p.L0a[na][meoh], -0.09809);
    EXPECT_EQ(p.L0a[cl][meoh], -0.09809);
    EXPECT_EQ(p.L1a[na][methane], -0.005);
    EXPECT_EQ(p.L1a[methane][cl], -0.005);
    EXPECT_EQ(p.L0a[na][cl], 0.0);
    for (int t = 0; t < 3; ++t) {
        EXPECT_EQ(p.B[na][cl][t], p.B[cl][na][t]);
        EXPECT_EQ(p.D[na][cl][t], p.D[cl][na][t]);
    }
    EXPECT_EQ(p.B[na][cl][0], -0.554860698612495);
    EXPECT_EQ(p.C[cl][na][2], 5.89e-08);
    EXPECT_EQ(p.B[na][na][0], 0.0);

    auto kca = MakeFluidState({.ids = {55, 60, 61}, .kinds = {PhaseKind::Aqueous}});
    const AqueousPairParameters& q = kca->params.aqueous.pairs;
    EXPECT_EQ(q.B[1][3][1], -0.00095504321902114);   // K+ - Cl-
    EXPECT_EQ(q.D[3][2][2], 2.38778074143483e-09);   // Cl- - Ca2+

    auto none = MakeFluidState({.ids = {1, 55, 56}, .kinds = {PhaseKind::Aqueous}});
    const AqueousPairParameters& r = none->params.aqueous.pairs;
    for (int k = 0; k < kMaxSpecies; ++k)
        for (int j = 0; j < kMaxSpecies; ++j)
            for (int t = 0; t < 3; ++t) ASSERT_EQ(r.B[k][j][t] + r.C[k][j][t] + r.D[k][j][t], 0.0);
}

// Fault: reference data tied to slot numbers instead of kinds, or kept (with their cached
// values) after the slot layout changed.
TEST(SlotReferenceData, FollowsTheSlotLayout) {
    auto s = MakeFluidState({.ids = {1, 55, 59},
                             .kinds = {PhaseKind::Aqueous, PhaseKind::Vapor, PhaseKind::Ice,
                                       PhaseKind::SI, PhaseKind::SII, PhaseKind::NaClSolid}});
    const SolidReference* ref = s->params.slotReference.slot;
    EXPECT_FALSE(ref[0].present);
    EXPECT_FALSE(ref[1].present);
    EXPECT_EQ(ref[2].G, -236539.24);
    EXPECT_EQ(ref[2].v0_cm3, 19.7254);
    EXPECT_EQ(ref[3].H, -291758.77);
    EXPECT_EQ(ref[3].cpD, kR * 6.35104e-08);
    EXPECT_EQ(ref[4].beta_per_bar, 3e-06);
    EXPECT_EQ(ref[5].cpB, kR * 0.001963);

    // The vapour slot leaves the list: every later slot moves down one place.
    PhaseList& phases = s->phases;
    phases.kindSlot[static_cast<int>(PhaseKind::Vapor) - 1] = kNoSlot;
    for (PhaseKind kind : {PhaseKind::Ice, PhaseKind::SI, PhaseKind::SII, PhaseKind::NaClSolid})
        --phases.kindSlot[static_cast<int>(kind) - 1];
    --phases.nPhase;
    s->params.cache.slotReferenceTag[2].set(270.0, 10.0);
    SetUpSlotReferenceData(*s);
    EXPECT_EQ(ref[1].G, -236539.24);
    EXPECT_EQ(ref[2].H, -291758.77);
    EXPECT_EQ(ref[4].cpB, kR * 0.001963);
    EXPECT_FALSE(ref[5].present);
    EXPECT_FALSE(s->params.cache.slotReferenceTag[2].valid);
}

}  // namespace
}  // namespace tavrel::engine
