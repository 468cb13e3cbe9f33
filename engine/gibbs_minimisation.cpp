// MinimiseGibbs: composition passes and amount blocks in alternation until both residuals are
// below their tolerances, an iteration limit is reached or the run is abandoned.

#include <cmath>
#include <initializer_list>

#include "fluid_merge.h"
#include "gibbs_core.h"
#include "processor_clock.h"
#include "result_check.h"
#include "phase_slots.h"

namespace tavrel::engine {

namespace {

constexpr double kDivergedComposition = 1e10;
constexpr int kAmountPassesPerBlock = 3;

bool IsHydrateOrSaltKind(int kind) {
    return kind >= static_cast<int>(PhaseKind::SI) && kind <= static_cast<int>(PhaseKind::CaCl2Solid);
}

// The phases hold the feed. A hydrate slot takes its composition from its occupancies while
// the reference slot's target uses the hydrate's K-value of the last pass (the ratio of the
// two slots' compositions), so a guest the hydrate drops reaches the reference slot only
// some decades per pass. Its absolute changes are tiny all along and the residuals alone
// would call that converged with the guest lost from every phase.
bool FeedHeld(const EngineState& s) {
    return HoldsFeed(s.comp.z, s.comp.nComp, BalanceLimit(s.settings), [&](int i) {
        double held = 0.0;
        for (int j = 0; j < s.phases.nPhase; ++j) held += s.sol.alpha[j] * s.sol.x[j][i];
        return held;
    });
}

Status ResidualStatus(const EngineState& s) {
    if (!FeedHeld(s)) return Status::NoStableSolution;
    const double g = s.sol.gibbsResidual, x = s.sol.compositionResidual;
    const double gt = s.settings.gibbsTolerance, xt = s.settings.compositionTolerance;
    if (g < gt && x < xt) return Status::StableConvergence;
    if (g < 100.0 * gt && x < 100.0 * xt) return Status::MetaStableConvergence;
    return Status::NoStableSolution;
}

}  // namespace

void CapStability(EngineState& s) {
    Solution& sol = s.sol;
    const int q = s.phases.nPhase;
    for (int j = 0; j < q; ++j) {
        if (sol.alpha[j] > 2e-14) sol.theta[j] = 0.0;
    }
    // Each slot is capped on its own: halving every slot whenever one reached 10 crushed the
    // other absent slots, and a far-from-saturated salt (theta ~20 wanted) then bounced
    // between 5 and 10 for ever. 2000 halvings bring any finite value below 10.
    for (int j = 0; j < q; ++j) {
        for (int h = 0; h < 2000 && sol.theta[j] >= 10.0; ++h) sol.theta[j] *= 0.5;
    }
}

bool ShiftReference(EngineState& s, int gibbsIteration) {
    Solution& sol = s.sol;
    if (gibbsIteration % 4 != 0 || !(sol.alpha[sol.referenceSlot] < 0.0)) return false;
    const int original = sol.referenceSlot;
    int r = original;
    for (int move = 0; move < 11; ++move) {
        do {
            ++r;
            if (r >= s.phases.nPhase || r == s.phases.specPhase) r = 0;
        } while (IsHydrateOrSaltKind(KindOfSlot(s.phases, r)) && r != original);
        if (!(sol.alpha[r] < 0.0)) {
            sol.referenceSlot = r;
            return true;
        }
    }
    sol.referenceSlot = original;
    return false;
}

bool HydrateEmptied(const EngineState& s) {
    const int water = s.comp.nCompW - 1;
    if (water < 0) return false;
    for (PhaseKind kind : {PhaseKind::SI, PhaseKind::SII, PhaseKind::SH}) {
        // Only a present hydrate: the absent specified slot of an incipient point may hold
        // nearly pure water while a first guess is far below the hydrate line.
        const int j = SlotOfKind(s.phases, kind);
        if (j != kNoSlot && s.sol.alpha[j] > kPresentAmount && std::fabs(s.sol.x[j][water] - 1.0) < 0.001) return true;
    }
    return false;
}

Status MinimiseGibbs(EngineState& s, int code) {
    Solution& sol = s.sol;
    CoreWorkspace& c = s.core;
    const CallSettings& set = s.settings;
    sol.gibbsIterations = 0;
    sol.compositionIterations = 0;
    sol.gibbsResidual = 1.0;
    sol.compositionResidual = 1.0;
    c.mergeCount = 0;
    c.removedSlot = kNoSlot;
    c.amountPassesInRun = 0;
    c.relaxation = 1.0;
    c.previousCompositionResidual = 1e300;
    s.params.cache.clear();

    const int passesBetweenBlocks = code == static_cast<int>(CalcCode::TPFlash) ? 10 : 1;
    int passesSinceBlock = 0;
    KSource source = KSource::PhaseModels;

    for (;;) {
        // Composition pass.
        ++sol.compositionIterations;
        ++passesSinceBlock;
        FugacityPass(s, s.T, s.P);
        sol.compositionResidual = CompositionPass(s);
        if (!(sol.compositionResidual <= kDivergedComposition)) break;
        AcceptCompositions(s, sol.compositionIterations);
        sol.gibbsResidual = AmountResidual(s, code);

        const bool merged = MergeFluidPhases(s, code);
        bool amountBlock;
        if (merged || c.amountPassesInRun == 0) {
            amountBlock = true;
        } else if (sol.compositionIterations > set.maxCompositionIterations) {
            break;
        } else if (TimeOutReached(set)) {
            return Status::TimeOut;
        } else if (passesSinceBlock > passesBetweenBlocks) {
            amountBlock = true;
        } else if (sol.gibbsResidual < set.gibbsTolerance && sol.compositionResidual > set.compositionTolerance) {
            amountBlock = false;
        } else if (sol.gibbsResidual <= set.gibbsTolerance && sol.compositionResidual <= set.compositionTolerance) {
            if (FeedHeld(s)) break;
            amountBlock = false;
        } else {
            amountBlock = true;
        }
        if (!amountBlock) continue;

        bool limitReached = false;
        for (int pass = 0; pass < kAmountPassesPerBlock; ++pass) {
            if (++sol.gibbsIterations > set.maxGibbsIterations) {
                limitReached = true;
                break;
            }
            FugacityPass(s, s.T, s.P);
            ++c.amountPassesInRun;
            sol.gibbsResidual = AmountResidual(s, code);
            AmountStep(s, code, source);
            if (HydrateEmptied(s)) return Status::ConvergenceProblem;
            if (std::isnan(s.T) || std::isnan(s.P)) return Status::ConvergenceProblem;
            CapStability(s);
            ShiftReference(s, sol.gibbsIterations);
            sol.gibbsResidual = AmountResidual(s, code);
            if (TimeOutReached(set)) return Status::TimeOut;
            if (!(sol.gibbsResidual > set.gibbsTolerance)) break;
        }
        if (limitReached) break;
        passesSinceBlock = 0;
    }

    const Status status = ResidualStatus(s);
    PutBackRemovedSlot(s);
    --sol.gibbsIterations;
    --sol.compositionIterations;
    s.params.cache.clear();
    return status;
}

}  // namespace tavrel::engine
