// Fugacity pass, amount residual and the composition iteration of the minimisation core.

#include <algorithm>
#include <cmath>

#include "aqueous_model.h"
#include "component_classes.h"
#include "composition_math.h"
#include "gibbs_core.h"
#include "hydrate_model.h"
#include "phase_fugacity.h"
#include "phase_properties.h"
#include "phase_slots.h"

namespace tavrel::engine {

namespace {

bool IsHydrateSlot(const EngineState& s, int j) { return s.phases.phaseType[j] == PhaseClass::Hydrate; }

// Bounded "multiply the slot's whole step by 0.9 while a relative step exceeds the limit":
// 0.9^8000 takes any finite ratio below any limit, and a non-finite ratio must not spin.
constexpr int kMaxStepShrinks = 8000;
constexpr double kMinRelaxation = 0.05;
// A trace component rising from 1e-23 towards its target would otherwise hold the slot's whole
// step near zero for as many passes as it needs at x1.5 a pass (nitrogen in a brine: from
// 1e-14 to 2e-5, 54 passes, with the brine frozen meanwhile). A step this small moves none
// of the slot's other fugacities, so it does not limit the others and is taken whole.
constexpr double kFreeStep = 1e-4;

void LimitRelativeStep(EngineState& s, int j, double limit) {
    const int n = s.comp.nComp;
    double* d = s.core.y[j];   // holds the step while the limits are applied
    const double* x = s.sol.x[j];
    for (int i = 0; i < n; ++i) {
        if (x[i] == 0.0 || std::fabs(d[i]) <= kFreeStep) continue;
        int shrinks = 0;
        while (std::fabs(d[i] / x[i]) > limit && shrinks < kMaxStepShrinks) {
            for (int k = 0; k < n; ++k) d[k] *= 0.9;
            ++shrinks;
        }
    }
}

// An aqueous slot with too little water is not evaluated: its fugacity coefficients only
// grow by a fixed factor, so its F says nothing about whether an aqueous phase would form.
// Taken as stable-absent, it let ice take the water and the glycol stay in the gas.
bool AqueousNotEvaluated(const EngineState& s, int j) {
    const int water = s.comp.nCompW - 1;
    return water >= 0 && j == SlotOfKind(s.phases, PhaseKind::Aqueous) && s.sol.x[j][water] < kMinimumWaterFraction;
}

bool FeedHoldsInhibitor(const EngineState& s) {
    for (int i = 0; i < s.comp.nComp; ++i) {
        if (s.params.classes.speciesClass[i] == kClassAlcohol && s.comp.z[i] > 0.0) return true;
    }
    return false;
}

// E(i) = 1 + sum_j alpha(j) (K(i, j) exp(theta(j)) - 1), shared by the residuals and the
// composition targets.
void FillE(EngineState& s) {
    const Solution& sol = s.sol;
    CoreWorkspace& c = s.core;
    for (int i = 0; i < s.comp.nComp; ++i) {
        double e = 1.0;
        for (int j = 0; j < s.phases.nPhase; ++j) e += sol.alpha[j] * (c.K[j][i] * std::exp(sol.theta[j]) - 1.0);
        c.E[i] = e;
    }
}

}  // namespace

bool FugacityPass(EngineState& s, double T, double P) {
    CoreWorkspace& c = s.core;
    bool finite = true;
    for (int j = 0; j < s.phases.nPhase; ++j) {
        const ModelStatus status = PhaseFugacity(s, T, P, s.sol.x, j, c.f, c.phi);
        if (status == ModelStatus::NonFinite) finite = false;
        if (IsHydrateSlot(s, j)) HydrateSlotComposition(s, j, c.hydrateComposition[j]);
    }
    const int r = s.sol.referenceSlot;
    for (int j = 0; j < s.phases.nPhase; ++j) {
        for (int i = 0; i < s.comp.nComp; ++i) {
            c.K[j][i] = j == r ? 1.0 : c.phi[r][i] / c.phi[j][i];
            if (!std::isfinite(c.K[j][i])) finite = false;
        }
    }
    return finite;
}

double AmountResidual(EngineState& s, int calcCode) {
    CoreWorkspace& c = s.core;
    const Solution& sol = s.sol;
    const int n = s.comp.nComp;
    const int q = s.phases.nPhase;
    FillE(s);
    const bool specifiedFraction = calcCode == static_cast<int>(CalcCode::TPhaseFlash) ||
                                   calcCode == static_cast<int>(CalcCode::PPhaseFlash);
    const int specified = specifiedFraction ? s.phases.specPhase : kNoSlot;
    double residual = 0.0;
    for (int j = 0; j < q; ++j) {
        const double et = std::exp(sol.theta[j]);
        double F = 0.0;
        for (int i = 0; i < n; ++i) F += s.comp.z[i] * (c.K[j][i] * et - 1.0) / c.E[i];
        const double sum = sol.alpha[j] + sol.theta[j];
        c.F[j] = F;
        c.Q[j] = sum == 0.0 ? 0.0 : sol.alpha[j] * sol.theta[j] / sum;
        // An absent slot counts too, while it would be unstable at zero stability value
        // (its trial mole fractions, (F + 1) e^-theta, summing above 1): without it a start
        // that already balances the present phases is taken as converged while an absent
        // phase (a salt in a supersaturated brine) still wants to form. A slot that is
        // merely far from forming (a salt far below saturation, whose theta is capped
        // below the value F = 0 would need) does not count.
        // The specified slot of codes 2 and 3 always counts with |F|: its F = 0 is the
        // equation of the unknown P or T.
        if (sol.alpha[j] > kPresentAmount) {
            residual += std::fabs(c.F[j]) + std::fabs(c.Q[j]);
        } else if (j == specified || AqueousNotEvaluated(s, j)) {
            residual += std::fabs(c.F[j]);
        } else {
            residual += std::max(0.0, (F + 1.0) / et - 1.0);
        }
    }
    if (calcCode == static_cast<int>(CalcCode::ValveExpansion) ||
        calcCode == static_cast<int>(CalcCode::Turboexpansion)) {
        // h(j) at the current T and compositions: a value left by the last step would lag
        // the balance one step behind the temperature.
        double H = -c.inletEnergy;
        for (int j = 0; j < q; ++j) {
            c.energy[j] = SlotEnergy(s, calcCode, j);
            H += sol.alpha[j] * c.energy[j];
        }
        c.energyResidual = H;
        residual += std::fabs(H) / 100.0;
    }
    return residual;
}

double CompositionPass(EngineState& s) {
    CoreWorkspace& c = s.core;
    const Solution& sol = s.sol;
    const int n = s.comp.nComp;
    const int q = s.phases.nPhase;
    const int r = sol.referenceSlot;

    FillE(s);
    // Target compositions, then the steps towards them (kept in core.y while limited).
    for (int i = 0; i < n; ++i) c.y[r][i] = s.comp.z[i] / c.E[i] - sol.x[r][i];
    for (int j = 0; j < q; ++j) {
        if (j == r) continue;
        const double et = std::exp(sol.theta[j]);
        for (int i = 0; i < n; ++i) {
            const double target = IsHydrateSlot(s, j) ? c.hydrateComposition[j][i]
                                                      : et * c.K[j][i] * s.comp.z[i] / c.E[i];
            c.y[j][i] = target - sol.x[j][i];
        }
    }

    double residual = 0.0;
    for (int i = 0; i < n; ++i) residual += std::fabs(c.y[r][i]);
    for (int j = 0; j < q; ++j) {
        if (j == r || !(j == s.phases.specPhase || sol.alpha[j] > kPresentAmount)) continue;
        for (int i = 0; i < n; ++i) residual += std::fabs(c.y[j][i]);
    }
    residual /= n;

    for (int j = 0; j < q; ++j) {
        if (!IsHydrateSlot(s, j)) LimitRelativeStep(s, j, 0.5);
    }

    // A brine's composition and the phase amounts are updated in turn, and they are strongly
    // coupled: every amount step (a hydrate or a salt drawing water) changes the salt
    // concentration, which the amount step does not see, and the alternation can circle for
    // ever. An alcohol or glycol is concentrated the same way (methane over 50 wt% MEG at
    // 240 K: hydrate and water traded 1 % of the feed back and forth for 300 passes). While
    // the feed holds either, the aqueous step is shortened when the residual grows and
    // lengthened again while it falls.
    const int aqueous = SlotOfKind(s.phases, PhaseKind::Aqueous);
    const bool salt = s.comp.nIon == 1;
    if ((salt || FeedHoldsInhibitor(s)) && aqueous != kNoSlot) {
        c.relaxation = residual > c.previousCompositionResidual ? std::max(kMinRelaxation, 0.5 * c.relaxation)
                                                                : std::min(1.0, 1.2 * c.relaxation);
        c.previousCompositionResidual = residual;
        // The step that ends the iteration is taken whole: a shortened one leaves a trace gas
        // in the water 1e-4 off its fugacity. (A brine keeps it shortened: taken whole there,
        // five survey points near the eutectic stopped converging.)
        const bool lastStep = !salt && residual <= s.settings.compositionTolerance;
        if (!lastStep) {
            for (int i = 0; i < n; ++i) c.y[aqueous][i] *= c.relaxation;
        }
    }

    for (int j = 0; j < q; ++j) {
        for (int i = 0; i < n; ++i) c.y[j][i] = std::fabs(sol.x[j][i] + c.y[j][i]);
        NormaliseComposition(c.y[j], n);
    }
    return residual;
}

void AcceptCompositions(EngineState& s, int compositionIteration) {
    CoreWorkspace& c = s.core;
    Solution& sol = s.sol;
    const int n = s.comp.nComp;
    const int q = s.phases.nPhase;
    double factor[kMaxSlots];
    double sum = 0.0;
    for (int j = 0; j < q; ++j) {
        double D = 0.0;
        for (int i = 0; i < n; ++i) D += std::fabs(c.y[j][i] - sol.x[j][i]);
        D /= n;
        for (int i = 0; i < n; ++i) {
            c.xOld[j][i] = sol.x[j][i];
            sol.x[j][i] = c.y[j][i];
        }
        if (c.previousD[j] != 0.0) c.lambda[j] = D / c.previousD[j];
        if (D == c.previousD[j]) c.lambda[j] = 0.0;
        factor[j] = 1.0 / (1.0 - c.lambda[j]);
        c.previousD[j] = D;
        sum += D;
    }

    // Dominant-eigenvalue extrapolation of the fluid compositions while the iteration contracts.
    // A brine is not extrapolated more often: with its adaptive relaxation, extrapolating it
    // every second pass keeps salt, hydrate and brine from settling.
    constexpr int period = 200;
    if (c.previousSum != 0.0) {
        const double rho = sum / c.previousSum;
        if (rho < 1.0 && compositionIteration % period == 0) {
            for (int j = 0; j < q; ++j) {
                const PhaseClass type = s.phases.phaseType[j];
                if (type != PhaseClass::Vapour && type != PhaseClass::Liquid) continue;
                double w[kMaxComp];
                bool accept = std::isfinite(factor[j]);
                double total = 0.0;
                for (int i = 0; i < n && accept; ++i) {
                    w[i] = factor[j] * sol.x[j][i] + (1.0 - factor[j]) * c.xOld[j][i];
                    const double change = c.xOld[j][i] == 0.0
                                              ? 0.0
                                              : std::fabs(w[i] - c.xOld[j][i]) / c.xOld[j][i];
                    if (change == 0.0 || change > 0.5 || !std::isfinite(change)) accept = false;
                    total += w[i];
                }
                if (!accept || !(total > 0.0)) continue;
                for (int i = 0; i < n; ++i) sol.x[j][i] = w[i] / total;
            }
        }
    }
    c.previousSum = sum;
}

}  // namespace tavrel::engine
