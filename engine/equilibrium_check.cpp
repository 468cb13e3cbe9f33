/*
 * Copies each phase's composition from the caller's arrays into s.sol.x, which overwrites the
 * state's own compositions. It then finds the largest mass-balance residual over the components.
 * Next it recomputes every phase's fugacities at T and P. For each component it takes the ratio of
 * the highest to the lowest fugacity among the phases that are present and hold that component.
 */
#include "equilibrium_check.h"

#include <algorithm>
#include <cmath>

#include "phase_fugacity.h"

namespace tavrel::engine {

namespace {

// A component a phase cannot hold is kept out with phi = 1e100 or a vanishing fraction.
constexpr double kExcludedPhi = 1e50;
constexpr double kTraceFraction = 1e-30;

}  // namespace

EquilibriumDefects CheckEquilibrium(EngineState& s, double T, double P, const double* phaseFrac,
                                    const double* phaseComp, double presentAmount) {
    EquilibriumDefects d;
    const int n = s.comp.nComp;
    const int q = s.phases.nPhase;
    for (int j = 0; j < q; ++j) {
        // The entries from kMaxSlots on hold the stability values, so a negative amount or a
        // negative stability value both raise the flag.
        if (phaseFrac[j] < 0.0 || phaseFrac[kMaxSlots + j] < 0.0) d.negative = true;
        if (phaseFrac[j] > presentAmount) ++d.presentPhases;
        for (int i = 0; i < n; ++i) s.sol.x[j][i] = phaseComp[j * kMaxComp + i];
    }
    d.phaseRuleBroken = d.presentPhases > n;
    for (int i = 0; i < n; ++i) {
        double total = 0.0;
        for (int j = 0; j < q; ++j) total += phaseFrac[j] * phaseComp[j * kMaxComp + i];
        d.massBalance = std::max(d.massBalance, std::fabs(total - s.comp.z[i]));
    }
    SlotTable f{}, phi{};
    for (int j = 0; j < q; ++j) PhaseFugacity(s, T, P, s.sol.x, j, f, phi);
    for (int i = 0; i < n; ++i) {
        double low = 0.0, high = 0.0;
        for (int j = 0; j < q; ++j) {
            // A phase counts for component i only when it is present, holds more than a trace of i
            // and does not exclude i by its phi. Otherwise a kept-out component would set an
            // arbitrary spread.
            const bool holds = phaseFrac[j] > presentAmount && s.sol.x[j][i] > kTraceFraction && phi[j][i] < kExcludedPhi;
            if (!holds) continue;
            low = low == 0.0 ? f[j][i] : std::min(low, f[j][i]);
            high = std::max(high, f[j][i]);
        }
        // Fugacities 10 and 10.5 give 0.05. When no phase holds the component, low stays 0 and the
        // component is skipped.
        if (low > 0.0) d.fugacity = std::max(d.fugacity, high / low - 1.0);
    }
    return d;
}

}  // namespace tavrel::engine
