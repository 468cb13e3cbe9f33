/*
 * Sets up the per-component SRK constants once per call, then evaluates mixture a and b, reduced A
 * and B, pressure, and the temperature derivatives of a. SetUpSrkParameters fills m, n, a_c and b
 * and clears the temperature cache. SrkParameters and SrkDaDt share EnsureTemperatureTerms, which
 * recomputes alpha_i, a_i and a_ij only when the cache does not hold the requested T. SrkReduced
 * and SrkPressure read the a and b in srkLast, so they need an earlier SrkParameters call at the
 * wanted composition.
 */
#include "srk_parameters.h"

#include <array>
#include <cmath>

#include "component_classes.h"
#include "engine_state.h"
#include "petroleum_fraction.h"
#include "zero_fill.h"

namespace tavrel::engine {

namespace {

// Second temperature-function parameter n by identifier; 0 for every identifier not listed
// (the petroleum fractions and xenon among them).
struct SrkNRow {
    int id;
    double n;
};
// Every row is scanned. An identifier not in the table keeps the zero n that ZeroFill left.
constexpr std::array<SrkNRow, 33> kSrkN = {{
    {1, -0.012223},
    {2, -0.002805},
    {3, -0.012416},
    {4, -0.006163},
    {5, -0.003791},
    {6, 0.00301},
    {7, 0.006209},
    {8, -0.000636},
    {9, -0.005345},
    {10, -0.000318},
    {11, 0.004265},
    {12, -0.008468},
    {13, -0.001461},
    {14, -0.007459},
    {15, -0.006195},
    {16, -0.004579},
    {17, -0.005125},
    {18, -0.004421},
    {19, -0.002891},
    {20, -0.000172},
    {21, -0.003031},
    {22, 0.0},
    {23, -0.003786},
    {24, -0.004779},
    {25, 0.014432},
    {26, 0.007389},
    {27, 0.0},
    {28, -0.000821},
    {29, 0.005435},
    {30, 0.003324},
    {51, -0.011016},
    {52, 0.010699},
    {53, -0.004474},
}};

// Water and the alcohols: fixed m (or m from w) and n.
struct FixedSrkRow {
    int id;
    bool mFromW;
    double m;
    double n;
};
// These rows are applied after kSrkN and the Graboski-Daubert m, so they win. Rows 55 to 57
// replace both m and n. Row 58 keeps m from w and sets only n.
constexpr std::array<FixedSrkRow, 4> kFixedSrk = {{
    {55, false, 1.243997, -0.201789},
    {56, false, 1.828343, -0.430885},
    {57, false, 1.678665, -0.216396},
    {58, true, 0.0, -2.0},
}};

double RPrime(const EngineState& state) { return state.R / 100.0; }

// alpha_i, a_i and a_ij at T, unless the cache already holds them for this T.
void EnsureTemperatureTerms(EngineState& state, double T) {
    SrkTemperatureTerms& t = state.params.cache.srk;
    if (t.tag.holdsT(T)) return;
    const SrkComponentData& srk = state.params.srk;
    const int nA = state.comp.nCompA;
    double sqrtA[kMaxComp];
    for (int i = 0; i < nA; ++i) {
        const double s = std::sqrt(T / state.comp.Tc[i]);
        // This is sqrt(alpha) = 1 + m(1 - s) + n(1 - s)/s with s = sqrt(T/Tc). At T = Tc, s = 1
        // and a_i = a_c. For identifier 55 at s = 0.9: 1 + 0.1244 - 0.0224 = 1.1020, so alpha is
        // about 1.2144.
        t.sqrtAlpha[i] = 1.0 + srk.m[i] * (1.0 - s) + srk.n[i] * (1.0 - s) / s;
        t.alpha[i] = t.sqrtAlpha[i] * t.sqrtAlpha[i];
        t.a[i] = t.alpha[i] * srk.ac[i];
        sqrtA[i] = std::sqrt(t.a[i]);
    }
    for (int i = 0; i < nA; ++i) {
        // a_ij = sqrt(a_i a_j)(1 - k_ij), with k_ij read per ordered pair, so an asymmetric bip
        // table gives an asymmetric a_ij.
        for (int j = 0; j < nA; ++j) t.aij[i][j] = sqrtA[i] * sqrtA[j] * (1.0 - state.bip[i][j]);
    }
    // Only T keys the cache, since none of these terms depends on P.
    t.tag.set(T, 0.0);
}

}  // namespace

void SetUpSrkParameters(EngineState& state) {
    SetUpComponentClasses(state);
    SetUpPetroleumSplits(state);

    SrkComponentData& srk = state.params.srk;
    ZeroFill(srk);
    const ComponentList& comp = state.comp;
    const double Rp = RPrime(state);
    for (int i = 0; i < comp.nCompA; ++i) {
        const int id = comp.id[i];
        // Graboski-Daubert m and a zero-or-tabulated n are the default. The fixed rows below may
        // then override them.
        srk.m[i] = GraboskiDaubertM(comp.w[i]);
        for (const SrkNRow& row : kSrkN) {
            if (row.id == id) srk.n[i] = row.n;
        }
        for (const FixedSrkRow& row : kFixedSrk) {
            if (row.id != id) continue;
            if (!row.mFromW) srk.m[i] = row.m;
            srk.n[i] = row.n;
        }
        const double RTc = Rp * comp.Tc[i];
        srk.ac[i] = kOmegaA * RTc * RTc / comp.Pc[i];
        srk.b[i] = kOmegaB * RTc / comp.Pc[i];
    }
    // Clearing the tag forces a recompute with the new m, n and a_c, even when the next T equals
    // the cached one.
    state.params.cache.srk.tag.clear();
}

void SrkParameters(EngineState& state, double T, const double (&x)[kMaxComp]) {
    EnsureTemperatureTerms(state, T);
    const SrkTemperatureTerms& t = state.params.cache.srk;
    SrkEvaluation& e = state.params.srkLast;
    const int nA = state.comp.nCompA;
    double a = 0.0;
    double b = 0.0;
    for (int k = 0; k < nA; ++k) {
        double s = 0.0;
        // Only the EoS components are summed, so salt entries of x add nothing to a or b.
        for (int j = 0; j < nA; ++j) s += x[j] * t.aij[j][k];
        e.xa[k] = s;
        a += x[k] * s;
        b += x[k] * state.params.srk.b[k];
    }
    e.T = T;
    e.a = a;
    e.b = b;
}

void SrkReduced(EngineState& state, double T, double P, double& A, double& B) {
    SrkEvaluation& e = state.params.srkLast;
    const double RT = RPrime(state) * T;
    A = e.a * P / (RT * RT);
    B = e.b * P / RT;
    e.P = P;
    e.A = A;
    e.B = B;
}

double SrkPressure(const EngineState& state, double T, double v) {
    const SrkEvaluation& e = state.params.srkLast;
    return RPrime(state) * T / (v - e.b) - e.a / (v * (v + e.b));
}

void SrkDaDt(EngineState& state, double T, const double (&x)[kMaxComp]) {
    EnsureTemperatureTerms(state, T);
    const SrkTemperatureTerms& t = state.params.cache.srk;
    const SrkComponentData& srk = state.params.srk;
    SrkTemperatureDerivatives& d = state.params.srkDaDt;
    const int nA = state.comp.nCompA;
    double sqrtAc[kMaxComp];
    for (int i = 0; i < nA; ++i) {
        const double sqrtTr = std::sqrt(T / state.comp.Tc[i]);
        // dalpha/dT = 2 sqrt(alpha) d(sqrt alpha)/dT, and d(sqrt alpha)/dT = -(m s + n/s)/(2T)
        // because ds/dT = s/(2T).
        d.dalphadT[i] = -(t.sqrtAlpha[i] / T) * (srk.m[i] * sqrtTr + srk.n[i] / sqrtTr);
        sqrtAc[i] = std::sqrt(srk.ac[i]);
    }
    double dadT = 0.0;
    for (int i = 0; i < nA; ++i) {
        double gi = 0.0;
        for (int j = 0; j < nA; ++j) {
            // This is the derivative of (1 - k_ij) sqrt(a_c,i a_c,j) sqrt(alpha_i alpha_j) by the
            // product rule under the square root.
            const double daij = (1.0 - state.bip[i][j]) * sqrtAc[i] * sqrtAc[j] *
                                (t.alpha[i] * d.dalphadT[j] + t.alpha[j] * d.dalphadT[i]) /
                                (2.0 * std::sqrt(t.alpha[i] * t.alpha[j]));
            d.daijdT[i][j] = daij;
            gi += 2.0 * x[j] * daij;
        }
        d.g[i] = gi;
        // Because a = sum_i sum_j x_i x_j a_ij, da/dT = sum_i x_i sum_j x_j da_ij/dT, which is 0.5
        // sum_i x_i g_i.
        dadT += 0.5 * x[i] * gi;
    }
    d.T = T;
    d.dadT = dadT;
}

}  // namespace tavrel::engine
