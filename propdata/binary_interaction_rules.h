#pragma once
// Default binary interaction parameters k_ij of the SRK equation of state: a small rule base
// of explicit values, solubility-parameter correlations and per-block fallbacks.

#include <cstddef>
#include <cstdint>
#include <span>

namespace tavrel::propdata {

// The k_ij matrix is 30 x 30, column-major: element (i, j), 0-based, at i + 30 j.
inline constexpr int kMaxComponents = 30;
inline constexpr std::size_t kMatrixSize = kMaxComponents * kMaxComponents;

// Regular-solution solubility parameter, (cal/cm3)^0.5. A petroleum fraction's comes from its
// molar mass; inhibitors, salts and unknown identifiers have 0.
double SolubilityParameter(int id, double MW_g_per_mol);

// Writes the default k_ij of the leading n x n block of K, n = id.size() (at most 30; MW holds
// a molar mass per position, read for fractions only). Elements outside the block are not
// touched. Where both members of a pair own a rule block, the later one in the list wins.
void DefaultInteractionParameters(std::span<const std::int32_t> id,
                                  std::span<const double> MW_g_per_mol,
                                  std::span<double, kMatrixSize> K);

}  // namespace tavrel::propdata
