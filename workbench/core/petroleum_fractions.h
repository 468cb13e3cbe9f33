#pragma once
// Petroleum fractions: the default single-carbon-number rows and the correlations that
// complete a fraction's properties from two known ones (Tb in K).

#include <array>
#include <string>
#include <string_view>

namespace tavrel::workbench {

struct PFDefaultRow {
    std::string_view name;
    double MW_g_per_mol;
    double Tb_K;
    double SG;
};

// Rows 6..30 (C6 .. C30+); fraction k takes row k + 5 by default.
inline constexpr int kFirstPFRow = 6;
inline constexpr int kLastPFRow = 30;
inline constexpr std::array<PFDefaultRow, 25> kPFDefaultRows = {{
    {"C6", 86.031, 341.9, 0.70439},     {"C7", 96.0, 365.1, 0.7599},
    {"C8", 107.0, 389.9, 0.79362},      {"C9", 121.0, 415.4, 0.80022},
    {"C10", 134.0, 439.0, 0.81699},     {"C11", 146.999, 460.4, 0.82783},
    {"C12", 161.0, 481.5, 0.83581},     {"C13", 175.0, 500.4, 0.83838},
    {"C14", 190.0, 519.6, 0.84199},     {"C15", 206.0, 539.0, 0.84653},
    {"C16", 222.001, 556.0, 0.84365},   {"C17", 236.999, 573.0, 0.85209},
    {"C18", 251.0, 586.0, 0.84737},     {"C19", 263.0, 598.0, 0.85117},
    {"C20", 275.0, 611.0, 0.86301},     {"C21", 291.0, 624.0, 0.85737},
    {"C22", 304.999, 636.0, 0.85887},   {"C23", 318.0, 648.0, 0.86763},
    {"C24", 331.0, 659.0, 0.87251},     {"C25", 345.001, 670.0, 0.87505},
    {"C26", 359.001, 681.0, 0.87958},   {"C27", 374.0, 692.0, 0.88211},
    {"C28", 388.0, 702.0, 0.88477},     {"C29", 402.001, 711.0, 0.88341},
    {"C30+", 415.999, 719.0, 0.87749},
}};
inline constexpr std::string_view kUserDefinedRow = "User";

// Row 6..30, or nullptr.
const PFDefaultRow* PFDefaultRowNumber(int row);
// Row by name ("C6" .. "C30+"), or nullptr ("User" and unknown names).
const PFDefaultRow* PFDefaultRowNamed(std::string_view name);

inline constexpr const char* kMWPFMessage = "Math Error (cannot determine molecular weight)";
inline constexpr const char* kTbPFMessage = "Math Error (cannot determine boiling temperature)";
inline constexpr const char* kSGPFMessage = "Math Error (cannot determine specific gravity)";

// A correlation's outcome: on failure the value is 0 and message holds the text to show.
struct CorrelationResult {
    double value = 0.0;
    bool ok = false;
    std::string message;
    int iterations = 0;   // steps of TbPF and SGPF
};

// Iteration bound of TbPF and SGPF. The fixed-point maps contract by a factor close to 1
// for some inputs: SGPF needs about 220 steps for the C7 row, TbPF about 260 for SG 0.9 and
// MW 300, and inputs near neutral stability over 10000. An input whose iterates neither
// settle nor turn negative would loop forever without a bound; a few milliseconds of work
// is the most a fraction may cost.
inline constexpr int kPFMaxIterations = 100000;

// Molecular weight from SG and Tb (the Riazi-Daubert form).
CorrelationResult MWPF(double SG, double Tb);
// Boiling temperature from SG and MW, by fixed-point iteration from Tb = 500 K.
CorrelationResult TbPF(double SG, double MW, int maxIterations = kPFMaxIterations);
// Specific gravity from MW and Tb, by fixed-point iteration from SG = 0.9.
CorrelationResult SGPF(double MW, double Tb, int maxIterations = kPFMaxIterations);

}  // namespace tavrel::workbench
