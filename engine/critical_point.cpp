// Critical point of the fluid by the criticality conditions of Heidemann and Khalil (AIChE J.
// 26 (1980) 769) on the SRK equation, in temperature and total volume at one mole of feed:
//   det Q = 0, Q_ij = d2(A/RT)/dn_i dn_j at constant T and V,
//   C = sum_ijk d3(A/RT)/dn_i dn_j dn_k dn_i dn_j dn_k = 0 along the null vector dn of Q.
// With B = sum n_i b_i and D = sum n_i n_j a_ij the SRK Helmholtz energy is
//   A/RT = sum n_i ln(n_i / V) + n F1(B) - D F2(B) / RT + (terms linear in n),
//   F1 = -ln(1 - B/V), F2 = ln(1 + B/V) / B,
// so both derivatives follow from the derivatives of F1 and F2 in B (Michelsen and Heidemann,
// AIChE J. 27 (1981) 521, for the two-constant cubics).
// The inner iteration finds T at fixed V where det Q = 0 (secants); the outer one moves V by
// Newton steps on C. Q is scaled by sqrt(x_i x_j), which leaves its roots in T unchanged and
// keeps it well conditioned whatever the feed.

#include <cmath>

#include "curve_drivers.h"
#include "newton_solver.h"
#include "phase_properties.h"
#include "processor_clock.h"
#include "srk_parameters.h"

namespace tavrel::engine {

namespace {

constexpr int kMaxInnerIterations = 15;
constexpr int kMaxOuterPasses = 15;
constexpr double kConverged = 1e-12;            // relative change of T (inner) and V (outer)
constexpr double kMaxRelativeStep = 0.25;
constexpr double kLargeVolumeStep = 0.1;
constexpr int kMaxHalvings = 40;                // 2^-40 brings any step under the tolerance
constexpr double kStartVolumeOverB = 3.5;
constexpr double kStartTemperatureFactor = 1.3;
constexpr double kVolumeDerivativeStep = 1e-6;  // relative step of the Newton derivative in V

// Components that take part (positive mole fraction), as positions in the component list.
struct Active {
    int m = 0;
    int pos[kMaxComp] = {};
};

Active ActiveComponents(const EngineState& s, const double (&x)[kMaxComp]) {
    Active a;
    for (int i = 0; i < s.comp.nCompA && i < s.comp.nComp; ++i) {
        if (x[i] > 0.0) a.pos[a.m++] = i;
    }
    return a;
}

// The B-derivatives of F1 and F2 and the mixture sums at (T, V) for composition x.
struct HelmholtzTerms {
    double RT = 0.0;                 // R'T, bar L/mol
    double B = 0.0, D = 0.0;
    double f1[4] = {};               // F1 and its first three derivatives in B
    double f2[4] = {};               // F2 and its first three derivatives in B
    double Dvec[kMaxComp] = {};      // dD/dn_i = 2 sum_k a_ik x_k
};

HelmholtzTerms Terms(EngineState& s, double T, double V, const double (&x)[kMaxComp], const Active& act) {
    SrkParameters(s, T, x);
    const auto& aij = s.params.cache.srk.aij;
    HelmholtzTerms t;
    t.RT = s.R / 100.0 * T;
    t.B = s.params.srkLast.b;
    t.D = s.params.srkLast.a;
    for (int p = 0; p < act.m; ++p) {
        const int i = act.pos[p];
        double sum = 0.0;
        for (int q = 0; q < act.m; ++q) sum += aij[i][act.pos[q]] * x[act.pos[q]];
        t.Dvec[i] = 2.0 * sum;
    }
    const double B = t.B;
    const double VmB = V - B, VpB = V + B;
    t.f1[0] = -std::log(1.0 - B / V);
    t.f1[1] = 1.0 / VmB;
    t.f1[2] = 1.0 / (VmB * VmB);
    t.f1[3] = 2.0 / (VmB * VmB * VmB);
    const double u0 = std::log(1.0 + B / V), u1 = 1.0 / VpB, u2 = -1.0 / (VpB * VpB),
                 u3 = 2.0 / (VpB * VpB * VpB);
    const double B2 = B * B, B3 = B2 * B, B4 = B3 * B;
    t.f2[0] = u0 / B;
    t.f2[1] = u1 / B - u0 / B2;
    t.f2[2] = u2 / B - 2.0 * u1 / B2 + 2.0 * u0 / B3;
    t.f2[3] = u3 / B - 3.0 * u2 / B2 + 6.0 * u1 / B3 - 6.0 * u0 / B4;
    return t;
}

using Matrix = double[kMaxNewtonUnknowns][kMaxNewtonUnknowns];

// Scaled matrix M_pq = sqrt(x_i x_j) Q_ij over the active components.
void ScaledMatrix(EngineState& s, const HelmholtzTerms& t, const double (&x)[kMaxComp], const Active& act,
                  Matrix& M) {
    const auto& aij = s.params.cache.srk.aij;
    const double* b = s.params.srk.b;
    for (int p = 0; p < act.m; ++p) {
        const int i = act.pos[p];
        for (int q = 0; q < act.m; ++q) {
            const int j = act.pos[q];
            double Q = t.f1[1] * (b[i] + b[j]) + t.f1[2] * b[i] * b[j] -
                       (2.0 * aij[i][j] * t.f2[0] + t.f2[1] * (t.Dvec[i] * b[j] + t.Dvec[j] * b[i]) +
                        t.D * t.f2[2] * b[i] * b[j]) /
                           t.RT;
            M[p][q] = std::sqrt(x[i] * x[j]) * Q + (p == q ? 1.0 : 0.0);
        }
    }
}

double Determinant(EngineState& s, double T, double V, const double (&x)[kMaxComp], const Active& act) {
    const HelmholtzTerms t = Terms(s, T, V, x, act);
    Matrix M;
    ScaledMatrix(s, t, x, act, M);
    return LimitedDeterminant(M, act.m);
}

// Null vector of the (nearly singular) matrix by Gaussian elimination with scaled partial
// pivoting: the last unknown is set to 1 and the others follow by back substitution.
void NullVector(Matrix& M, int m, double* u) {
    double scale[kMaxNewtonUnknowns];
    int row[kMaxNewtonUnknowns];
    for (int r = 0; r < m; ++r) {
        row[r] = r;
        scale[r] = 0.0;
        for (int c = 0; c < m; ++c) scale[r] = std::fmax(scale[r], std::fabs(M[r][c]));
        if (scale[r] == 0.0) scale[r] = 1.0;
    }
    for (int c = 0; c + 1 < m; ++c) {
        int best = c;
        for (int r = c + 1; r < m; ++r) {
            if (std::fabs(M[row[r]][c]) / scale[row[r]] > std::fabs(M[row[best]][c]) / scale[row[best]]) best = r;
        }
        std::swap(row[c], row[best]);
        const double pivot = M[row[c]][c];
        if (pivot == 0.0) continue;
        for (int r = c + 1; r < m; ++r) {
            const double f = M[row[r]][c] / pivot;
            for (int k = c; k < m; ++k) M[row[r]][k] -= f * M[row[c]][k];
        }
    }
    u[m - 1] = 1.0;
    for (int r = m - 2; r >= 0; --r) {
        double sum = 0.0;
        for (int k = r + 1; k < m; ++k) sum += M[row[r]][k] * u[k];
        const double pivot = M[row[r]][r];
        u[r] = pivot != 0.0 ? -sum / pivot : 0.0;
    }
    double norm = 0.0;
    for (int k = 0; k < m; ++k) norm += u[k] * u[k];
    norm = std::sqrt(norm);
    for (int k = 0; k < m; ++k) u[k] /= norm;
}

// Full evaluation; the sign of the null vector follows `reference` (a previous null vector of
// the same active set) so that C keeps its sign between neighbouring points, or else makes the
// largest element positive.
CriticalityFunctions Evaluate(EngineState& s, double T, double V, const double (&x)[kMaxComp], const Active& act,
                              const double* reference) {
    CriticalityFunctions r;
    const HelmholtzTerms t = Terms(s, T, V, x, act);
    Matrix M;
    ScaledMatrix(s, t, x, act, M);
    Matrix work;
    for (int p = 0; p < act.m; ++p)
        for (int q = 0; q < act.m; ++q) work[p][q] = M[p][q];
    r.determinant = LimitedDeterminant(work, act.m);

    double u[kMaxNewtonUnknowns];
    NullVector(M, act.m, u);
    double dot = 0.0, largest = 0.0;
    for (int p = 0; p < act.m; ++p) {
        const double dn = std::sqrt(x[act.pos[p]]) * u[p];
        if (reference) dot += dn * reference[act.pos[p]];
        if (std::fabs(u[p]) > std::fabs(largest)) largest = u[p];
    }
    const double sign = reference ? (dot < 0.0 ? -1.0 : 1.0) : (largest < 0.0 ? -1.0 : 1.0);
    for (int p = 0; p < act.m; ++p) r.dn[act.pos[p]] = sign * std::sqrt(x[act.pos[p]]) * u[p];

    // Cubic form along dn: ideal part plus the derivatives along the line n + s dn.
    const auto& aij = s.params.cache.srk.aij;
    const double* b = s.params.srk.b;
    double ideal = 0.0, beta = 0.0, bbar = 0.0, D1 = 0.0, D2 = 0.0;
    for (int p = 0; p < act.m; ++p) {
        const int i = act.pos[p];
        const double dni = r.dn[i];
        ideal -= dni * dni * dni / (x[i] * x[i]);
        beta += dni;
        bbar += dni * b[i];
        D1 += t.Dvec[i] * dni;
        for (int q = 0; q < act.m; ++q) D2 += 2.0 * aij[i][act.pos[q]] * dni * r.dn[act.pos[q]];
    }
    const double b2 = bbar * bbar, b3 = b2 * bbar;
    r.cubicForm = ideal + 3.0 * beta * t.f1[2] * b2 + t.f1[3] * b3 -
                  (3.0 * D2 * t.f2[1] * bbar + 3.0 * D1 * t.f2[2] * b2 + t.D * t.f2[3] * b3) / t.RT;
    return r;
}

// Inner iteration: T at fixed V where det Q = 0, from the temperature in `T`.
struct InnerOutcome {
    int iterations = 0;
    double relativeChange = 1.0;
    bool valid = true;   // T stayed a positive number
};

InnerOutcome SolveTemperature(EngineState& s, double V, double& T, const double (&x)[kMaxComp], const Active& act) {
    InnerOutcome out;
    double T0 = T;
    double D0 = Determinant(s, T0, V, x, act);
    const double h = 1e-8 * T0;
    double slope = (D0 - Determinant(s, T0 - h, V, x, act)) / h;
    for (int it = 0; it < kMaxInnerIterations; ++it) {
        ++out.iterations;
        if (D0 == 0.0) {
            out.relativeChange = 0.0;
            break;
        }
        if (!(std::isfinite(slope) && slope != 0.0)) {
            out.valid = false;
            break;
        }
        double dT = -D0 / slope;
        if (std::fabs(dT) > kMaxRelativeStep * T0) dT = std::copysign(kMaxRelativeStep * T0, dT);
        double T1 = T0 + dT;
        double D1 = Determinant(s, T1, V, x, act);
        for (int h2 = 0; h2 < kMaxHalvings && !(std::fabs(D1) <= std::fabs(D0)); ++h2) {
            dT *= 0.5;
            T1 = T0 + dT;
            D1 = Determinant(s, T1, V, x, act);
        }
        if (T1 != T0) slope = (D1 - D0) / (T1 - T0);
        out.relativeChange = std::fabs(dT) / T1;
        T0 = T1;
        D0 = D1;
        if (out.relativeChange <= kConverged) break;
    }
    T = T0;
    if (!(std::isfinite(T) && T > 0.0)) out.valid = false;
    return out;
}

double Average(const EngineState& s, const double (&x)[kMaxComp], const double* values) {
    double sum = 0.0;
    for (int i = 0; i < s.comp.nComp; ++i) sum += x[i] * values[i];
    return sum;
}

// New estimate after a divergence: pseudo-critical T from Tc weighted by x Vc, a pressure from
// the averaged constants, and the vapour volume there; scaled down further on every restart.
void RestartEstimate(EngineState& s, const double (&x)[kMaxComp], int r, int step, double& T, double& V) {
    const ComponentList& c = s.comp;
    double xVc = 0.0, xVcTc = 0.0;
    for (int i = 0; i < c.nComp; ++i) {
        xVc += x[i] * c.Vc[i];
        xVcTc += x[i] * c.Vc[i] * c.Tc[i];
    }
    const double Tcm = Average(s, x, c.Tc), Pcm = Average(s, x, c.Pc), wm = Average(s, x, c.w);
    // Without critical volumes (not every component line carries one) the plain average serves.
    T = xVc > 0.0 ? xVcTc / xVc : Tcm;
    const double P = Pcm * (1.0 + (5.808 + 4.93 * wm) * (T - Tcm) / Tcm);
    const int vapourSlot = 0;
    V = PhaseMolarVolume(s, T, P > 0.0 ? P : Pcm, x, vapourSlot);
    T = (100.0 - r) * T / 100.0;
    V = (100.0 - r * step) * V / 100.0;
}

}  // namespace

double CriticalityDeterminant(EngineState& s, double T, double V, const double (&x)[kMaxComp]) {
    return Determinant(s, T, V, x, ActiveComponents(s, x));
}

CriticalityFunctions EvaluateCriticality(EngineState& s, double T, double V, const double (&x)[kMaxComp]) {
    return Evaluate(s, T, V, x, ActiveComponents(s, x), nullptr);
}

CriticalPointResult CriticalPointSearch(EngineState& s) {
    FluidSystemScope fluid(s);
    CriticalPointResult res;
    const ComponentList& c = s.comp;

    double x[kMaxComp] = {};
    double sum = 0.0;
    for (int i = 0; i < c.nComp; ++i) sum += c.z[i];
    for (int i = 0; i < c.nComp; ++i) x[i] = sum > 0.0 ? c.z[i] / sum : 0.0;
    Solution& sol = s.sol;
    for (int j = 0; j < kMaxSlots; ++j) {
        sol.alpha[j] = 0.0;
        sol.theta[j] = 0.0;
        for (int i = 0; i < kMaxComp; ++i) sol.x[j][i] = 0.0;
    }
    // One fluid phase of the feed composition; at the critical point both slots are that phase.
    for (int i = 0; i < kMaxComp; ++i) sol.x[0][i] = sol.x[1][i] = x[i];
    sol.alpha[0] = 1.0;
    sol.referenceSlot = 0;

    const Active act = ActiveComponents(s, x);
    if (act.m == 0) {
        res.status = Status::NoStartingPoint;
        return res;
    }
    if (act.m == 1) {
        const int i = act.pos[0];
        res.T = c.Tc[i];
        res.P = c.Pc[i];
        res.V = PhaseMolarVolume(s, res.T, res.P, x, 0);
        res.status = Status::StableConvergence;
        s.T = res.T;
        s.P = res.P;
        return res;
    }

    // Start: above the mixture's pseudo-critical temperature, a little below the critical volume.
    double T = kStartTemperatureFactor * Average(s, x, c.Tc);
    SrkParameters(s, T, x);
    double V = kStartVolumeOverB * s.params.srkLast.b;

    // Restart schedule: r restarts so far, volume factor step s; r = 100/s moves on to s = 1.
    int restarts = 0, step = 4;
    bool restartDue = false;
    double reference[kMaxComp] = {};
    bool haveReference = false;

    for (;;) {
        if (TimeOutReached(s.settings)) {
            res.status = Status::TimeOut;
            return res;
        }
        if (restartDue) {
            // The schedule drives T and V to zero; past that there is nothing left to try.
            if (step == 1 && restarts >= 100) {
                res.status = Status::IterationLimit;
                return res;
            }
            RestartEstimate(s, x, restarts, step, T, V);
            ++restarts;
            if (restarts >= 100 / step && step != 1) {
                step = 1;
                restarts = 1;
            }
            ++res.restarts;
            haveReference = false;
            restartDue = false;
        }

        res.outerIterations = 0;
        double Vprev = V, Tprev = T, Cprev = 0.0, stepV = 0.0, stepT = 0.0;
        bool first = true, converged = false;
        while (!converged) {
            if (++res.outerIterations > kMaxOuterPasses || TimeOutReached(s.settings)) break;
            SrkParameters(s, T, x);
            if (!(T > 0.0 && V > s.params.srkLast.b && std::isfinite(V))) break;
            const InnerOutcome inner = SolveTemperature(s, V, T, x, act);
            res.innerIterations += inner.iterations;
            res.temperatureResidual = inner.relativeChange;
            SrkParameters(s, T, x);
            if (!inner.valid || !(V > s.params.srkLast.b)) break;
            const CriticalityFunctions f = Evaluate(s, T, V, x, act, haveReference ? reference : nullptr);
            for (int i = 0; i < kMaxComp; ++i) reference[i] = f.dn[i];
            haveReference = true;
            const double C = f.cubicForm;
            if (!std::isfinite(C)) break;

            if (first || std::fabs(C) < std::fabs(Cprev)) {
                // Newton step on C(V), C and the matching T(V) differentiated numerically.
                const double hV = kVolumeDerivativeStep * V;
                double Th = T;
                const InnerOutcome innerH = SolveTemperature(s, V + hV, Th, x, act);
                res.innerIterations += innerH.iterations;
                if (!innerH.valid) break;
                const double Ch = Evaluate(s, Th, V + hV, x, act, reference).cubicForm;
                const double dCdV = (Ch - C) / hV;
                const double dTdV = (Th - T) / hV;
                if (!(std::isfinite(dCdV) && dCdV != 0.0)) break;
                double dV = -C / dCdV;
                res.volumeResidual = std::fabs(dV) / V;
                if (res.volumeResidual <= kConverged) {
                    converged = true;
                    break;
                }
                if (res.volumeResidual > kLargeVolumeStep && std::fabs(dV) > kMaxRelativeStep * V) {
                    dV = std::copysign(kMaxRelativeStep * V, dV);
                }
                Vprev = V;
                Tprev = T;
                Cprev = C;
                stepV = dV;
                stepT = dTdV * dV;
                V += stepV;
                T += stepT;
                first = false;
            } else {
                // |C| grew: back to the previous point with half the step.
                stepV *= 0.5;
                stepT *= 0.5;
                res.volumeResidual = std::fabs(stepV) / Vprev;
                if (res.volumeResidual <= kConverged) {
                    V = Vprev;
                    T = Tprev;
                    converged = true;
                    break;
                }
                V = Vprev + stepV;
                T = Tprev + stepT;
            }
        }
        if (TimeOutReached(s.settings)) {
            res.status = Status::TimeOut;
            return res;
        }
        if (converged) {
            // Where the gas-liquid locus of the equation is broken (methane with hydrogen
            // sulfide, say) the conditions also hold at negative pressures, far below every
            // critical temperature: no state of the fluid, so the search goes on.
            SrkParameters(s, T, x);
            res.P = SrkPressure(s, T, V);
            if (res.P > 0.0) break;
        }
        restartDue = true;
    }

    res.T = T;
    res.V = V;
    res.status = Status::StableConvergence;
    s.T = res.T;
    s.P = res.P;
    return res;
}

CalculationOutcome CriticalPointDriver(EngineState& s) {
    const CriticalPointResult r = CriticalPointSearch(s);
    // The entry reports these as the residuals and counts of codes 1 to 6.
    s.sol.gibbsResidual = r.temperatureResidual;
    s.sol.compositionResidual = r.volumeResidual;
    s.sol.gibbsIterations = r.innerIterations;
    s.sol.compositionIterations = r.outerIterations;
    return {r.status, r.status != Status::TimeOut, true};
}

}  // namespace tavrel::engine
