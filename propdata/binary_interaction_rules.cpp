/*
 * Builds the default k_ij matrix from rule blocks, one per owning component, each listing partners
 * by identifier range as a fixed value, the water and petroleum-fraction correlation or keep, plus
 * a fallback for partners it does not list. DefaultInteractionParameters zeroes the n x n block
 * and computes each position's solubility parameter. It then lets each owner, in component-list
 * order, write its column and mirror each element into its row. A static_assert rejects at compile
 * time any block that lists a partner twice or lists its own owner.
 */
#include "binary_interaction_rules.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "component_catalogue.h"

namespace tavrel::propdata {
namespace {

struct SolubilityRow {
    int id;
    double delta;    // (cal/cm3)^0.5
};

// Only hydrocarbons 1-30 and identifiers 51-55 have a row; methanol, ethanol, MEG and the salts
// fall through to 0 in SolubilityParameter.
constexpr std::array<SolubilityRow, 35> kSolubilityParameters{{
    {1, 5.68},   {2, 6.08},   {3, 6.05},   {4, 6.313},  {5, 6.4},    {6, 6.768},  {7, 6.376},
    {8, 7.059},  {9, 6.75},   {10, 9.144}, {11, 7.172}, {12, 6.664}, {13, 7.907}, {14, 7.328},
    {15, 6.73},  {16, 7.017}, {17, 8.969}, {18, 8.416}, {19, 7.988}, {20, 7.954}, {21, 7.433},
    {22, 6.965}, {23, 6.945}, {24, 7.105}, {25, 7.944}, {26, 7.662}, {27, 7.998}, {28, 7.506},
    {29, 7.562}, {30, 7.556}, {51, 4.44},  {52, 8.8},   {53, 7.12},  {54, 7.78},  {55, 22.38},
}};

// What a rule block does with a partner identifier in [first_id, last_id].
enum class PartnerAction {
    kValue,                       // k = value
    kWaterFractionCorrelation,    // k from the solubility-parameter difference, below
    // The element then holds whatever column i already has: 0 from the initial zeroing, or a value
    // mirrored there by an earlier owner's pass.
    kKeep,                        // leave the element as an earlier block wrote it
};

struct PartnerRule {
    int first_id;
    int last_id;
    PartnerAction action;
    double value;
};

// For partners that a block does not list (the diagonal excepted).
enum class FallbackKind {
    kConstant,                  // k = value
    kDeltaProportional,         // k = value |delta_i - delta_j|
    kDeltaProportionalUpTo3_5,  // the same, but 0 when the difference exceeds 3.5
};

struct Fallback {
    FallbackKind kind;
    double value;
};

struct RuleBlock {
    int owner;
    std::span<const PartnerRule> partners;
    Fallback fallback;
};

// A single-identifier range, so value(3, 0.003) covers partner 3 only.
constexpr PartnerRule value(int id, double k) { return {id, id, PartnerAction::kValue, k}; }
constexpr PartnerRule keep(int first_id, int last_id) {
    return {first_id, last_id, PartnerAction::kKeep, 0.0};
}
constexpr PartnerRule keep(int id) { return keep(id, id); }

constexpr std::array kMethaneRules{
    value(3, 0.003),  value(8, 0.018),  value(10, 0.039), value(14, 0.026),
    value(17, 0.061), value(21, 0.015), value(27, 0.002), value(28, 0.054),
    value(30, 0.042), value(51, 0.04),  value(52, 0.091), value(53, 0.097),
};

constexpr std::array kNitrogenRules{
    value(1, 0.04),   value(2, 0.044),  value(3, 0.02),   value(4, 0.085),  value(5, 0.086),
    value(6, 0.06),   value(7, 0.085),  value(8, 0.092),  value(9, 0.107),  value(10, 0.17),
    value(14, 0.155), value(17, 0.219), value(20, 0.09),  value(27, 0.092), value(30, 0.124),
    value(52, 0.148), value(53, -0.046),
};

constexpr std::array kHydrogenSulfideRules{
    value(1, 0.091),  value(3, 0.085),  value(5, 0.087),  value(6, 0.056),  value(7, 0.055),
    value(8, 0.066),  value(9, 0.08),   value(10, 0.009), value(14, 0.068), value(17, 0.014),
    value(20, 0.078), value(21, 0.019), value(27, 0.055), value(29, 0.054), value(30, 0.003),
    value(51, 0.148), value(53, 0.109),
};

constexpr std::array kCarbonDioxideRules{
    value(1, 0.097),  value(2, 0.057),  value(3, 0.132),  value(4, 0.069),  value(5, 0.13),
    value(6, 0.134),  value(7, 0.129),  value(8, 0.145),  value(9, 0.137),  value(10, 0.096),
    value(14, 0.117), value(17, 0.096), value(20, 0.103), value(21, 0.121), value(27, 0.096),
    value(28, 0.123), value(29, 0.099), value(30, 0.134), value(51, -0.046), value(52, 0.109),
};

// Xenon owns no block, so keeping it leaves the water and xenon pair at the zero written at the
// start instead of the 0.47 fallback.
constexpr std::array kWaterRules{
    value(1, 0.4965),  value(2, 0.3217),  value(3, 0.5975),  value(4, 0.3815),  value(5, 0.5612),
    value(6, 0.5569),  value(7, 0.5382),  value(8, 0.526),   value(9, 0.5084),  value(10, 0.3238),
    value(11, 0.5238), value(12, 0.5257), value(13, 0.5135), value(14, 0.4969), value(15, 0.5272),
    value(16, 0.4816), value(17, 0.3024), value(18, 0.4779), value(19, 0.4823), value(20, 0.4822),
    value(21, 0.488),  value(22, 0.4886), value(23, 0.4903), value(24, 0.4881), value(25, 0.5108),
    value(26, 0.512),  value(27, 0.5078), value(28, 0.4871), value(29, 0.4832), value(30, 0.482),
    PartnerRule{kFirstPetroleumFraction, kLastPetroleumFraction,
                PartnerAction::kWaterFractionCorrelation, 0.0},
    value(51, 0.5063), value(52, 0.1493), value(53, 0.2453), keep(kXenon),
};

// Together, the values and keep ranges cover every identifier 1-30 and 51-58 except methanol
// itself, so only fractions 31-50 and the salts 59-61 reach the 0.1 fallback.
constexpr std::array kMethanolRules{
    value(1, 0.41),    value(6, 0.2015),  value(7, 0.2411),  value(8, 0.1746),  value(10, 0.1147),
    value(13, 0.098),  value(14, 0.0932), value(16, 0.0777), value(17, 0.133),  value(20, 0.0716),
    value(28, 0.0786), value(55, 0.4),
    keep(2, 5), keep(9), keep(11, 12), keep(15), keep(18, 19), keep(21, 27), keep(29, 30),
    keep(51, 54), keep(57, 58),
};

constexpr std::array kEthanolRules{
    value(6, 0.0709),  value(10, 0.1108), value(13, 0.0852), value(17, 0.1145),
    value(20, 0.0774), value(21, 0.0759), value(28, 0.096),  value(29, 0.0863),
    keep(1, 5), keep(7, 9), keep(11, 12), keep(14, 16), keep(18, 19), keep(22, 27), keep(30),
    keep(51, 55), keep(58),
};

// Every hydrocarbon and 51-55 is kept, so this block writes only the 0.1 fallback, for fractions,
// methanol, ethanol and the salts.
constexpr std::array kMegRules{keep(1, 30), keep(51, 55)};

// One block per owner, in the order the owners are listed; no other identifier owns one.
constexpr std::array<RuleBlock, 8> kRuleBlocks{{
    {kMethane, kMethaneRules, {FallbackKind::kDeltaProportionalUpTo3_5, 0.014}},
    {kNitrogen, kNitrogenRules, {FallbackKind::kDeltaProportional, 0.0403}},
    {kHydrogenSulfide, kHydrogenSulfideRules, {FallbackKind::kDeltaProportional, 0.0316}},
    {kCarbonDioxide, kCarbonDioxideRules, {FallbackKind::kConstant, 0.1}},
    {kWater, kWaterRules, {FallbackKind::kConstant, 0.47}},
    {kMethanol, kMethanolRules, {FallbackKind::kConstant, 0.1}},
    {kEthanol, kEthanolRules, {FallbackKind::kConstant, 0.1}},
    {kMeg, kMegRules, {FallbackKind::kConstant, 0.1}},
}};

// A block lists each partner at most once, and never its own owner: the diagonal rule
// decides the owner's own element.
constexpr bool partners_are_unique(const RuleBlock& block) {
    // Checks every identifier from 0 to kCaCl2 against every range, so overlapping ranges such as
    // keep(2, 5) with value(3, x) are caught.
    for (int id = 0; id <= kCaCl2; ++id) {
        int hits = 0;
        for (const PartnerRule& rule : block.partners) {
            if (id >= rule.first_id && id <= rule.last_id) ++hits;
        }
        if (hits > 1 || (id == block.owner && hits != 0)) return false;
    }
    return true;
}
// Fails the build if a table edit breaks the rule, so find_partner can take the first match
// without caring about order.
static_assert(std::all_of(kRuleBlocks.begin(), kRuleBlocks.end(), partners_are_unique));

// Linear search; nullptr for a component that owns no block, whose own pass is then skipped.
const RuleBlock* find_block(int owner) {
    for (const RuleBlock& block : kRuleBlocks) {
        if (block.owner == owner) return &block;
    }
    return nullptr;
}

// Returns the first range containing id; the uniqueness check guarantees at most one exists.
const PartnerRule* find_partner(const RuleBlock& block, int id) {
    for (const PartnerRule& rule : block.partners) {
        if (id >= rule.first_id && id <= rule.last_id) return &rule;
    }
    return nullptr;
}

// Water with a petroleum fraction, on the solubility-parameter difference d.
double water_fraction_k(double d) { return 0.0831514 * d * std::exp(0.2989 * d - 5.40178); }

// Example: methane (5.68) with n-butane (6.768), which methane's rules do not list, gives d =
// 1.088 and k = 0.014 x 1.088 = 0.015232.
double fallback_k(const Fallback& fallback, double d) {
    switch (fallback.kind) {
        case FallbackKind::kConstant: return fallback.value;
        case FallbackKind::kDeltaProportional: return fallback.value * d;
        case FallbackKind::kDeltaProportionalUpTo3_5: return d > 3.5 ? 0.0 : fallback.value * d;
    }
    // Reached only for a kind outside the enum.
    return 0.0;
}

}  // namespace

// Example: a fraction of molar mass 180.1 g/mol gives 8.2551 - 0.7992 ln 2 = 7.7011.
double SolubilityParameter(int id, double MW_g_per_mol) {
    if (IsPetroleumFraction(id)) return 8.2551 - 0.7992 * std::log(1.0 + 180.1 / MW_g_per_mol);
    for (const SolubilityRow& row : kSolubilityParameters) {
        if (row.id == id) return row.delta;
    }
    // A component without a parameter takes part in delta-based fallbacks as 0, so d equals the
    // other member's delta.
    return 0.0;
}

void DefaultInteractionParameters(std::span<const std::int32_t> id,
                                  std::span<const double> MW_g_per_mol,
                                  std::span<double, kMatrixSize> K) {
    // The shortest input and the 30-slot matrix bound n, so every index that element() forms stays
    // inside K.
    const std::size_t n = std::min({id.size(), MW_g_per_mol.size(),
                                    static_cast<std::size_t>(kMaxComponents)});
    // Column-major: element (2, 1) is K[2 + 30 x 1] = K[32].
    auto element = [&K](std::size_t row, std::size_t column) -> double& {
        return K[row + kMaxComponents * column];
    };

    std::array<double, kMaxComponents> delta{};
    for (std::size_t i = 0; i < n; ++i) {
        // Clears the whole n x n block first, so pairs that no owner writes, and kept pairs, start
        // at 0.
        for (std::size_t j = 0; j < n; ++j) element(i, j) = 0.0;
        delta[i] = SolubilityParameter(id[i], MW_g_per_mol[i]);
    }

    // Blocks run in list order and write both triangles, so the later owner of a pair wins.
    for (std::size_t i = 0; i < n; ++i) {
        // Positions without a block write nothing here; their elements come only from the owners
        // they are paired with.
        const RuleBlock* block = find_block(id[i]);
        if (block == nullptr) continue;
        for (std::size_t j = 0; j < n; ++j) {
            double& k = element(j, i);
            // Example of an order-free result: nitrogen (4.44) with methanol (0) gives d = 4.44
            // and 0.0403 x 4.44 = 0.1789 from nitrogen's fallback, which methanol's keep then
            // preserves.
            const double d = std::fabs(delta[i] - delta[j]);
            if (const PartnerRule* rule = find_partner(*block, id[j])) {
                switch (rule->action) {
                    case PartnerAction::kValue: k = rule->value; break;
                    case PartnerAction::kWaterFractionCorrelation: k = water_fraction_k(d); break;
                    case PartnerAction::kKeep: break;
                }
            } else if (j == i) {
                // The owner's own element is set to 0; non-owners' diagonals are already 0 from
                // the clearing.
                k = 0.0;
            } else {
                // Two positions with the same owner identifier land here, because no block lists
                // its owner: two water entries get 0.47, and two methane entries get 0.014 x 0 =
                // 0.
                k = fallback_k(block->fallback, d);
            }
            element(i, j) = k;
        }
    }
}

}  // namespace tavrel::propdata
