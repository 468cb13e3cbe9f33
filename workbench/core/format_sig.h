#pragma once
// The significant-digit display rules of the Workbench. Kinds: 1 temperature, 2 pressure,
// 3 volume and density, 4 general.

#include <string>

namespace tavrel::workbench {

inline constexpr int kSigTemperature = 1;
inline constexpr int kSigPressure = 2;
inline constexpr int kSigVolume = 3;
inline constexpr int kSigGeneral = 4;

// Result boxes, the report and the property grids: 273.15 -> "273.15" (kind 2),
// "273.150" (kind 1); 0.0123456 -> "1.2346E-2" (kind 2); 145038.2 -> "145040." (kind 2).
std::string FormatSig(int kind, double x);

// Feed grid and feed total: the same steps with optional digits, so trailing zeros go.
std::string FormatSigTrim(int kind, double x);

}  // namespace tavrel::workbench
