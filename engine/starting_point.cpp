// MakeStartingPoint and the ideal-K start (method 1); the incipient start (method 2) builds
// its compositions in incipient_compositions.cpp.

#include "starting_point.h"

#include <cmath>

#include "composition_math.h"
#include "gibbs_core.h"
#include "ideal_k_values.h"
#include "phase_slots.h"
#include "solid_reference_data.h"

namespace tavrel::engine {

namespace {

constexpr double kStartTolerance = 1e-6;
constexpr int kIdealStartPasses = 400;
constexpr int kIncipientStartPasses = 100;

bool HasSpecifiedFraction(int code) {
    return code == static_cast<int>(CalcCode::TPhaseFlash) || code == static_cast<int>(CalcCode::PPhaseFlash);
}

void ClearSolution(EngineState& s) {
    Solution& sol = s.sol;
    for (int j = 0; j < s.phases.nPhase; ++j) {
        sol.alpha[j] = 0.0;
        for (int i = 0; i < kMaxComp; ++i) sol.x[j][i] = 0.0;
    }
    for (auto& cage : sol.occupancy) {
        for (double& v : cage) v = 0.0;
    }
}

}  // namespace

// Flash without the specified phase, which is then added at its prescribed amount
// (InitialGuess 1 with method 2).
void StartFromFlashWithoutSpecifiedPhase(EngineState& s) {
    PhaseList& p = s.phases;
    Solution& sol = s.sol;
    const int nPhase = p.nPhase;
    const int specified = p.specPhase;
    const double fraction = p.specFraction;
    p.nPhase = nPhase - 1;
    p.specPhase = kNoSlot;
    p.specFraction = 0.0;
    const int flashCode = static_cast<int>(CalcCode::TPFlash);
    IdealStart(s, flashCode);
    CompositionsFromK(s, sol.referenceSlot);
    ChooseReference(s);
    MinimiseGibbs(s, flashCode);
    double flash[kMaxSlots][kMaxComp];
    for (int j = 0; j < p.nPhase; ++j)
        for (int i = 0; i < kMaxComp; ++i) flash[j][i] = sol.x[j][i];

    p.nPhase = nPhase;
    p.specPhase = specified;
    p.specFraction = fraction;
    // A liquid-hydrocarbon slot removed and put back during the flash re-ran the slot set-up
    // for the shorter list, which left the specified slot without its reference data.
    SetUpSlotReferenceData(s);
    s.params.cache.clear();
    IdealKValues(s, s.T, s.P, s.core.K);
    CompositionsFromK(s, sol.referenceSlot);
    for (int j = 0; j < nPhase; ++j) {
        if (j == specified) {
            sol.alpha[j] = fraction;
            continue;
        }
        sol.alpha[j] *= 1.0 - fraction;
        if (j != nPhase - 1) {
            for (int i = 0; i < kMaxComp; ++i) sol.x[j][i] = flash[j][i];
        }
    }
}

bool MakeStartingPoint(EngineState& s, int code, int initialGuess, int method) {
    ClearSolution(s);
    bool ok = false;
    if (initialGuess == 0) {
        if (HasSpecifiedFraction(code)) FirstGuessTP(s, code);
        if (method == 1) {
            ok = IdealStart(s, code);
            if (ok) CompositionsFromK(s, s.sol.referenceSlot);
        } else {
            ok = IncipientStart(s, code);
        }
        ChooseReference(s);
    } else if (method == 1) {
        // With the caller's value of the unknown the incipient estimate serves method 1.
        ok = IncipientStart(s, code);
        ChooseReference(s);
    } else {
        StartFromFlashWithoutSpecifiedPhase(s);
        ok = true;
    }
    // The specified slot is held at its amount with zero stability value; a start-up that
    // leaves theta non-zero there makes the core solve e^theta Sum x - 1 = 0 instead of
    // Sum x - 1 = 0, and the point lands a little off.
    const int specified = s.phases.specPhase;
    if (HasSpecifiedFraction(code) && specified >= 0 && specified < s.phases.nPhase) s.sol.theta[specified] = 0.0;
    return ok;
}

void NormaliseAmounts(EngineState& s) {
    Solution& sol = s.sol;
    const int q = s.phases.nPhase;
    const int specified = s.phases.specPhase;
    bool negative = false;
    double sum = 0.0;
    for (int j = 0; j < q; ++j) {
        if (sol.alpha[j] < 0.0) negative = true;
        if (j != specified) sum += std::fabs(sol.alpha[j]);
    }
    if (!negative || !(sum > 0.0)) return;
    const double fraction = s.phases.specFraction;
    for (int j = 0; j < q; ++j) {
        sol.alpha[j] = j == specified ? fraction : (1.0 - fraction) * std::fabs(sol.alpha[j]) / sum;
    }
}

void CompositionsFromK(EngineState& s, int r) {
    Solution& sol = s.sol;
    const CoreWorkspace& c = s.core;
    const int n = s.comp.nComp;
    const int q = s.phases.nPhase;
    for (int i = 0; i < n; ++i) {
        double S = 0.0;
        for (int j = 0; j < q; ++j) {
            if (j != r) S += sol.alpha[j] * (std::exp(sol.theta[j]) * c.K[j][i] - 1.0);
        }
        sol.x[r][i] = s.comp.z[i] / (S + 1.0);
        for (int j = 0; j < q; ++j) {
            if (j != r) sol.x[j][i] = std::exp(sol.theta[j]) * c.K[j][i] * sol.x[r][i];
        }
    }
    for (int j = 0; j < q; ++j) NormaliseComposition(sol.x[j], n);
}

void ChooseReference(EngineState& s) {
    Solution& sol = s.sol;
    const PhaseList& p = s.phases;
    const int ice = SlotOfKind(p, PhaseKind::Ice);
    double best = sol.alpha[sol.referenceSlot];
    for (int j = 0; j < p.nPhase; ++j) {
        const bool fluid = p.phaseType[j] == PhaseClass::Vapour || p.phaseType[j] == PhaseClass::Liquid;
        if (!(fluid || j == ice) || j == p.specPhase) continue;
        if (sol.alpha[j] >= best) {
            sol.referenceSlot = j;
            best = sol.alpha[j];
        }
    }
}

bool IdealStart(EngineState& s, int code) {
    Solution& sol = s.sol;
    const PhaseList& p = s.phases;
    const int q = p.nPhase;
    const bool specified = HasSpecifiedFraction(code);
    for (int j = 0; j < kMaxSlots; ++j) sol.alpha[j] = 0.0;
    sol.referenceSlot = 0;
    int passes = 0;
    for (bool firstOuter = true; sol.referenceSlot < q; firstOuter = false) {
        if (sol.referenceSlot == p.specPhase) ++sol.referenceSlot;
        if (sol.referenceSlot >= q) break;
        for (int j = 0; j < q; ++j) {
            if (specified) {
                sol.alpha[j] = j == p.specPhase ? p.specFraction : (1.0 - p.specFraction) / (q - 1);
            } else {
                sol.alpha[j] = 1.0 / q;
            }
            sol.theta[j] = 0.0;
        }
        IdealKValues(s, s.T, s.P, s.core.K);
        double residual = firstOuter ? 1.0 : 10.0;
        while (residual > kStartTolerance) {
            if (++passes > kIdealStartPasses) return false;
            if (specified) IdealKValues(s, s.T, s.P, s.core.K);
            residual = AmountResidual(s, code);
            AmountStep(s, code, KSource::Ideal);
            if (ShiftReference(s, passes)) IdealKValues(s, s.T, s.P, s.core.K);
            CapStability(s);
            NormaliseAmounts(s);
            if (!std::isfinite(residual) || std::isnan(s.T) || std::isnan(s.P)) return false;
        }
        if (!(sol.alpha[sol.referenceSlot] < 0.0)) return true;
        ++sol.referenceSlot;
    }
    return false;
}

bool IncipientStart(EngineState& s, int code) {
    Solution& sol = s.sol;
    CoreWorkspace& c = s.core;
    const int n = s.comp.nComp;
    const int q = s.phases.nPhase;
    const int flash = static_cast<int>(CalcCode::TPFlash);
    sol.referenceSlot = 0;
    const double beta = IncipientCompositions(s);
    sol.referenceSlot = 0;
    for (int j = 0; j < q; ++j) {
        for (int i = 0; i < n; ++i) {
            // A component the reference slot cannot hold would divide by zero.
            const double base = sol.x[0][i] > 0.0 ? sol.x[0][i] : 1e-300;
            c.K[j][i] = j == 0 ? 1.0 : sol.x[j][i] / base;
        }
    }
    // The composition ratio makes ice look as stable as the water it is made from, whatever
    // the temperature: at 289 K ice and water then trade the water until the passes run out.
    // Where the melting line says ice is less stable, its ideal K-value is used. (Salts keep
    // the ratio: their solubility-line K-values made brine flashes below the ice point fail.)
    SlotTable ideal{};
    if (IdealKValues(s, s.T, s.P, ideal) == ModelStatus::Ok) {
        for (int j = 1; j < q; ++j) {
            if (j != SlotOfKind(s.phases, PhaseKind::Ice)) continue;
            for (int i = 0; i < n; ++i) {
                if (std::isfinite(ideal[j][i]) && ideal[j][i] < c.K[j][i]) c.K[j][i] = ideal[j][i];
            }
        }
    }
    IncipientAmounts(s, beta);
    for (int j = 0; j < q; ++j) sol.theta[j] = 0.0;

    double residual = 1.0;
    int passes = 0;
    while (residual > kStartTolerance) {
        if (++passes > kIncipientStartPasses) return false;
        residual = AmountResidual(s, flash);
        AmountStep(s, flash, KSource::Ideal);
        CapStability(s);
        NormaliseAmounts(s);
        if (!std::isfinite(residual)) return false;
    }
    if (HasSpecifiedFraction(code)) {
        const int specified = s.phases.specPhase;
        const double fraction = s.phases.specFraction;
        const double D = 1.0 - sol.alpha[specified] + fraction;
        for (int j = 0; j < q; ++j) {
            sol.alpha[j] = j == specified ? fraction : (1.0 - fraction) * sol.alpha[j] / D;
        }
    }
    return true;
}

}  // namespace tavrel::engine
