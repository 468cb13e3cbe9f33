/*
 * Looks up the default single-carbon-number fraction rows and evaluates one correlation in three
 * directions. MWPF computes molecular weight directly from SG and Tb. TbPF and SGPF solve the same
 * formula for Tb or SG by fixed-point iteration. Every failure returns value 0 with the matching
 * header message, and the iterating ones also report the step where they stopped.
 */
#include "petroleum_fractions.h"

#include <cmath>

namespace tavrel::workbench {

namespace {

// Coefficients of the Riazi-Daubert molecular-weight correlation, Tb in K.
constexpr double a1 = 42.965354;
constexpr double a2 = 0.0002097;
constexpr double a3 = -7.78712;
constexpr double a4 = 0.00208476;
constexpr double a5 = 1.26007;
constexpr double a6 = 4.98308;

CorrelationResult failure(const char* message, int iterations = 0) {
    return {0.0, false, message, iterations};
}

}  // namespace

const PFDefaultRow* PFDefaultRowNumber(int row) {
    if (row < kFirstPFRow || row > kLastPFRow) return nullptr;
    // Row 6 maps to index 0 (C6) and row 30 to index 24 (C30+).
    return &kPFDefaultRows[static_cast<size_t>(row - kFirstPFRow)];
}

const PFDefaultRow* PFDefaultRowNamed(std::string_view name) {
    for (const auto& row : kPFDefaultRows)
        if (row.name == name) return &row;
    return nullptr;
}

CorrelationResult MWPF(double SG, double Tb) {
    const double mw = a1 * std::exp(a2 * Tb + a3 * SG + a4 * Tb * SG) * std::pow(Tb, a5) *
                      std::pow(SG, a6);
    // A zero weight (SG of 0) is no answer either: later steps divide by it.
    if (!std::isfinite(mw) || mw <= 0.0) return failure(kMWPFMessage);
    return {mw, true, {}, 0};
}

CorrelationResult TbPF(double SG, double MW, int maxIterations) {
    double Tb = 500.0;
    for (int step = 1; step <= maxIterations; ++step) {
        const double next =
            (std::log(MW / (a1 * std::pow(Tb, a5) * std::pow(SG, a6))) - a3 * SG) / (a2 + a4 * SG);
        if (!std::isfinite(next) || next < 0.0) return failure(kTbPFMessage, step);
        if (std::fabs(next - Tb) <= 1e-4) return {Tb, true, {}, step};
        Tb = next;
    }
    return failure(kTbPFMessage, maxIterations);
}

CorrelationResult SGPF(double MW, double Tb, int maxIterations) {
    double SG = 0.9;
    for (int step = 1; step <= maxIterations; ++step) {
        const double next =
            (std::log(MW / (a1 * std::pow(Tb, a5) * std::pow(SG, a6))) - a2 * Tb) / (a3 + a4 * Tb);
        if (!std::isfinite(next) || next < 0.0) return failure(kSGPFMessage, step);
        if (std::fabs(next - SG) <= 1e-9) return {SG, true, {}, step};
        SG = next;
    }
    return failure(kSGPFMessage, maxIterations);
}

}  // namespace tavrel::workbench
