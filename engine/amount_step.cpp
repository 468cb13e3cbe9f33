// The amount pass of the minimisation core: one Newton step on the phase amounts and stability
// values, with P (code 2) or T (codes 3 to 5) as one more unknown where the code has one.

#include <cmath>

#include "gibbs_core.h"
#include "ideal_k_values.h"
#include "newton_solver.h"
#include "phase_properties.h"

namespace tavrel::engine {

namespace {

constexpr double kEps = 1e-14;
// Halving a finite step under its limits takes far fewer passes; a non-finite step must not spin.
constexpr int kMaxHalvings = 2000;

bool IsSpecifiedFraction(int code) {
    return code == static_cast<int>(CalcCode::TPhaseFlash) || code == static_cast<int>(CalcCode::PPhaseFlash);
}
bool IsExpansion(int code) {
    return code == static_cast<int>(CalcCode::ValveExpansion) || code == static_cast<int>(CalcCode::Turboexpansion);
}

// Which slots carry unknowns and which rows the system has.
struct StepLayout {
    int free[kMaxSlots] = {};   // slots with amount and stability unknowns
    int nFree = 0;
    int fRows[kMaxSlots] = {};  // slots with an F row
    int nF = 0;
    bool extraUnknown = false;  // P or T
    bool energyRow = false;     // expansion balance
    int n() const { return nF + nFree + (energyRow ? 1 : 0); }
};

StepLayout LayoutFor(const EngineState& s, int code) {
    StepLayout l;
    const int r = s.sol.referenceSlot;
    const int specified = IsSpecifiedFraction(code) ? s.phases.specPhase : kNoSlot;
    for (int j = 0; j < s.phases.nPhase; ++j) {
        if (j == r) continue;
        l.fRows[l.nF++] = j;
        if (j != specified) l.free[l.nFree++] = j;
    }
    l.extraUnknown = IsSpecifiedFraction(code) || IsExpansion(code);
    l.energyRow = IsExpansion(code);
    return l;
}

// dK/dX of every slot: central differences of the model K-values, or the analytic derivative
// of the ideal K-values during a starting point.
void KDerivativeOfUnknown(EngineState& s, int code, KSource source) {
    CoreWorkspace& c = s.core;
    const bool pressure = code == static_cast<int>(CalcCode::TPhaseFlash);
    if (source == KSource::Ideal) {
        IdealKDerivatives(s, s.T, s.P, pressure ? KDerivative::P : KDerivative::T, c.dKdX);
        return;
    }
    const double X = pressure ? s.P : s.T;
    const double h = pressure ? 1e-7 * s.P : 1e-4;
    double Kplus[kMaxSlots][kMaxComp];
    if (pressure) FugacityPass(s, s.T, X + h); else FugacityPass(s, X + h, s.P);
    for (int j = 0; j < s.phases.nPhase; ++j)
        for (int i = 0; i < s.comp.nComp; ++i) Kplus[j][i] = c.K[j][i];
    if (pressure) FugacityPass(s, s.T, X - h); else FugacityPass(s, X - h, s.P);
    for (int j = 0; j < s.phases.nPhase; ++j)
        for (int i = 0; i < s.comp.nComp; ++i) c.dKdX[j][i] = (Kplus[j][i] - c.K[j][i]) / (2.0 * h);
    FugacityPass(s, s.T, s.P);
}

// Molar enthalpy (code 4) or entropy (code 5) of every slot at the state's T and P.
void SlotEnergies(EngineState& s, int code, double* out) {
    for (int j = 0; j < s.phases.nPhase; ++j) out[j] = SlotEnergy(s, code, j);
}

void FillSystem(EngineState& s, const StepLayout& l, NewtonSystem& sys) {
    const CoreWorkspace& c = s.core;
    const Solution& sol = s.sol;
    const int n = s.comp.nComp;
    const double* z = s.comp.z;
    sys = NewtonSystem{};
    sys.n = l.n();
    double et[kMaxSlots];
    for (int j = 0; j < s.phases.nPhase; ++j) et[j] = std::exp(sol.theta[j]);
    const int xColumn = 2 * l.nFree;

    double S[kMaxComp] = {};
    if (l.extraUnknown) {
        for (int i = 0; i < n; ++i)
            for (int k = 0; k < s.phases.nPhase; ++k) S[i] += sol.alpha[k] * et[k] * c.dKdX[k][i];
    }

    for (int row = 0; row < l.nF; ++row) {
        const int j = l.fRows[row];
        for (int col = 0; col < l.nFree; ++col) {
            const int k = l.free[col];
            double dA = 0.0, dT = 0.0, diag = 0.0;
            // Each factor is divided by E(i) on its own: a salt's K-value against a vapour
            // reference is near 1e100 in every other slot, and the product of two of them
            // before the division by E^2 overflowed to inf - inf and dropped every unknown.
            for (int i = 0; i < n; ++i) {
                const double gij = (c.K[j][i] * et[j] - 1.0) / c.E[i];
                const double eik = c.K[k][i] * et[k];
                dA -= z[i] * gij * ((eik - 1.0) / c.E[i]);
                dT -= z[i] * gij * (eik * sol.alpha[k] / c.E[i]);
                if (k == j) diag += z[i] * c.K[j][i] * et[j] / c.E[i];
            }
            sys.a[row][col] = dA;
            sys.a[row][l.nFree + col] = dT + diag;
        }
        if (l.extraUnknown) {
            double dX = 0.0;
            for (int i = 0; i < n; ++i) {
                dX += et[j] * z[i] * c.dKdX[j][i] / c.E[i] -
                      z[i] * ((c.K[j][i] * et[j] - 1.0) / c.E[i]) * (S[i] / c.E[i]);
            }
            sys.a[row][xColumn] = dX;
        }
        sys.rhs[row] = c.F[j];
    }
    for (int col = 0; col < l.nFree; ++col) {
        const int j = l.free[col];
        const int row = l.nF + col;
        const double sum = sol.alpha[j] + sol.theta[j];
        if (sum != 0.0) {
            sys.a[row][col] = sol.theta[j] * sol.theta[j] / (sum * sum);
            sys.a[row][l.nFree + col] = sol.alpha[j] * sol.alpha[j] / (sum * sum);
        }
        sys.rhs[row] = c.Q[j];
    }
}

void UpdateSlot(Solution& sol, int j, double dAlpha, double dTheta, bool expansion) {
    const double a = sol.alpha[j] + dAlpha;
    if (a <= kEps || (expansion && a >= 1.0)) {
        sol.alpha[j] = sol.theta[j] + dTheta <= kEps ? kEps : 0.0;
    } else {
        sol.alpha[j] = a;
    }
    if (sol.alpha[j] == kEps) {
        sol.theta[j] = sol.theta[j] + dTheta >= kEps ? sol.theta[j] + dTheta : kEps;
    } else if (sol.alpha[j] <= kEps) {
        sol.theta[j] += dTheta;
    } else {
        sol.theta[j] = 0.0;
    }
}

}  // namespace

double SlotEnergy(EngineState& s, int code, int j) {
    return code == static_cast<int>(CalcCode::ValveExpansion) ? PhaseEnthalpy(s, s.T, s.P, j)
                                                              : PhaseEntropy(s, s.T, s.P, j);
}

double& ExtraUnknown(EngineState& s, int calcCode) {
    return calcCode == static_cast<int>(CalcCode::TPhaseFlash) ? s.P : s.T;
}

void AmountStep(EngineState& s, int code, KSource source) {
    Solution& sol = s.sol;
    CoreWorkspace& c = s.core;
    const StepLayout l = LayoutFor(s, code);
    const bool expansion = IsExpansion(code);

    double dEnergydT = 0.0;
    if (l.extraUnknown) KDerivativeOfUnknown(s, code, source);
    if (expansion) {
        // Central differences of the slots' enthalpy or entropy in T.
        const double h = code == static_cast<int>(CalcCode::ValveExpansion) ? 1e-3 : 1e-6;
        const double T = s.T;
        double up[kMaxSlots], down[kMaxSlots];
        s.T = T + h;
        SlotEnergies(s, code, up);
        s.T = T - h;
        SlotEnergies(s, code, down);
        s.T = T;
        SlotEnergies(s, code, c.energy);
        c.energyResidual = -c.inletEnergy;
        for (int j = 0; j < s.phases.nPhase; ++j) {
            dEnergydT += sol.alpha[j] * (up[j] - down[j]) / (2.0 * h);
            c.energyResidual += sol.alpha[j] * c.energy[j];
        }
    }

    NewtonSystem& sys = c.newton;
    FillSystem(s, l, sys);
    if (expansion) {
        const int row = sys.n - 1;
        for (int col = 0; col < l.nFree; ++col) sys.a[row][col] = c.energy[l.free[col]] - c.energy[s.sol.referenceSlot];
        sys.a[row][2 * l.nFree] = dEnergydT;
        sys.rhs[row] = c.energyResidual;
    }

    double step[kMaxNewtonUnknowns] = {};
    SolveNewtonSystem(sys, step);
    double* dAlpha = step;
    double* dTheta = step + l.nFree;
    double& dX = step[2 * l.nFree];

    auto halve = [&] {
        for (int k = 0; k < sys.n; ++k) step[k] *= 0.5;
    };
    if (l.extraUnknown) {
        double& X = ExtraUnknown(s, code);
        const double limit = expansion ? 0.05 : 0.25;
        for (int h = 0; h < kMaxHalvings && std::fabs(dX) > limit * std::fabs(X); ++h) halve();
    }
    const double allowedAbsent = expansion ? 0.1 : 0.25;
    const double allowedShare = expansion ? 0.15 : 0.25;
    for (int col = 0; col < l.nFree; ++col) {
        const int j = l.free[col];
        const double allowed = sol.alpha[j] <= kEps ? allowedAbsent : allowedShare * std::fabs(sol.alpha[j]);
        for (int h = 0; h < kMaxHalvings && std::fabs(dAlpha[col]) > 0.01 && std::fabs(dAlpha[col]) > allowed; ++h) halve();
    }

    for (int col = 0; col < l.nFree; ++col) UpdateSlot(sol, l.free[col], dAlpha[col], dTheta[col], expansion);
    const int r = sol.referenceSlot;
    double others = 0.0;
    for (int j = 0; j < s.phases.nPhase; ++j) {
        if (j != r) others += sol.alpha[j];
    }
    sol.alpha[r] = 1.0 - others;
    if (l.extraUnknown) ExtraUnknown(s, code) += dX;
}

}  // namespace tavrel::engine
