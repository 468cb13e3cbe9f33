/*
 * Computes the fugacities and fugacity coefficients of the aqueous phase. AqueousFugacity first
 * rejects slots with too little water and switches the ion species list on. It then turns mole
 * fractions into molalities and gets ln gamma and activities from AqueousActivity. Those
 * activities are multiplied by the reference fugacities of AqueousReference, the species are
 * mapped back to components with salts as ion products, and the list is switched back.
 * AqueousMolality, IonicStrength, AqueousActivity and AqueousReference all walk
 * state.params.aqueous.species, so that list must be built first; reference values are cached per
 * T and P in state.params.cache.
 */
#include "aqueous_model.h"

#include <cmath>

#include "exponent_limit.h"
#include "aqueous_ion_list.h"
#include "srk_parameters.h"

namespace tavrel::engine {

namespace {

// Helgeson-Kirkham-Flowers solvent constants: Theta and Psi of the volume terms, and the
// smoothing of the Theta term near freezing (its denominator T - Theta would otherwise
// behave badly at low T).
constexpr double kTheta_K = 228.0;
constexpr double kPsi_bar = 2600.0;
constexpr double kThetaSmoothingFactor = 5.0 / 6.0;
constexpr double kThetaSmoothingCentre_K = 273.15;
constexpr double kThetaSmoothingWidth_K = 5.0;
// Heat-capacity factors of the Born term.
constexpr double kBornCp1 = -6.88128e-07;
constexpr double kBornCp2 = 0.000110481;

constexpr double kVacuumPermittivity = 8.85419e-12;   // F/m
constexpr double kElementaryCharge = 1.60218e-19;     // C
constexpr double kAvogadro = 6.0222045e+23;           // 1/mol

// Bromley's ion-interaction form: 0.6 and 0.06 ln 10, and the 1.5 of its I/|z z| denominator.
constexpr double kBromleyB = 0.6;
constexpr double kBromleyOffset = 0.13815510557964275;
constexpr double kBromleyDenominator = 1.5;

// ln a_w outside +-200 would overflow exp(); it is replaced by a large positive value that
// pushes the slot away from the solution.
constexpr double kLnWaterActivityLimit = 200.0;
constexpr double kLnWaterActivityReplacement = 199.9;
constexpr double kSmallestIonActivity = 1.0e-100;

constexpr double kDefaultWaterMolarMass = 18.01528;   // g/mol, only if the list has no water

// Water's index is nCompW - 1, so an nCompW of 0 gives -1; the code here indexes with it only
// after a range check, and otherwise only compares positions against it.
int WaterPosition(const EngineState& state) { return state.comp.nCompW - 1; }

// Falls back to the constant when water is not in the list or its stored molar mass is not
// positive.
double WaterMolarMass(const EngineState& state) {
    const int w = WaterPosition(state);
    if (w >= 0 && w < state.comp.nComp && state.comp.MW[w] > 0.0) return state.comp.MW[w];
    return kDefaultWaterMolarMass;
}

// Linear search over the first count species; returns the first position holding id, or -1 if none
// does.
int SpeciesPosition(const SpeciesList& list, int id) {
    for (int k = 0; k < list.count; ++k) {
        if (list.id[k] == id) return k;
    }
    return -1;
}

int ComponentPosition(const ComponentList& comp, int id) {
    for (int i = 0; i < comp.nComp; ++i) {
        if (comp.id[i] == id) return i;
    }
    return -1;
}

// Lambda0 and Lambda1 read the pair tables by species position (k, j): Lambda0 is linear in T and
// P, Lambda1 is linear in T only.
double Lambda0(const AqueousPairParameters& p, int k, int j, double T, double P) {
    return p.L0a[k][j] + p.L0b[k][j] * T + p.L0c[k][j] * P;
}
double Lambda1(const AqueousPairParameters& p, int k, int j, double T) {
    return p.L1a[k][j] + p.L1b[k][j] * T;
}
// Horner form of c0 + c1 T + c2 T^2; for c = {1, 2, 3} and T = 10 it gives 1 + (2 + 30) * 10 =
// 321.
double Quadratic(const double (&c)[3], double T) { return c[0] + (c[1] + c[2] * T) * T; }

// Every component of the slot is marked as unable to form this phase.
void ExcludeAll(const EngineState& state, double P, const double (&x)[kMaxComp],
                double (&phi)[kMaxComp], double (&f)[kMaxComp]) {
    // f is written as x * phi * P with the exclusion coefficient, so f and phi stay consistent and
    // a component with x = 0 gets f = 0.
    for (int i = 0; i < state.comp.nComp; ++i) {
        phi[i] = kNotInPhase;
        f[i] = x[i] * kNotInPhase * P;
    }
}

}  // namespace

// Molar volume as a sum over m = 0..3 of T^m times a cubic in P with coefficients p, q, r, s; the
// running Tpow supplies T^m without pow().
double WaterMolarVolume(const EngineState& state, double T, double P) {
    const LiquidWaterData& w = state.params.water;
    double v = 0.0;
    double Tpow = 1.0;
    for (int m = 0; m < 4; ++m) {
        v += Tpow * (w.p[m] + P * (w.q[m] + P * (w.r[m] + P * w.s[m])));
        Tpow *= T;
    }
    return v;
}

// Exact integral of WaterMolarVolume in P from Pref to P at fixed T: each d_n is (P^n - Pref^n)/n,
// so the result is zero at P = Pref and changes sign below it.
double WaterVolumePressureIntegral(const EngineState& state, double T, double P) {
    const LiquidWaterData& w = state.params.water;
    const double P0 = state.Pref;
    const double d1 = P - P0;
    const double d2 = (P * P - P0 * P0) / 2.0;
    const double d3 = (P * P * P - P0 * P0 * P0) / 3.0;
    const double d4 = (P * P * P * P - P0 * P0 * P0 * P0) / 4.0;
    double integral = 0.0;
    double Tpow = 1.0;
    for (int m = 0; m < 4; ++m) {
        integral += Tpow * (w.p[m] * d1 + w.q[m] * d2 + w.r[m] * d3 + w.s[m] * d4);
        Tpow *= T;
    }
    return integral;
}

// Quadratic in P whose three coefficients are each quadratic in T, evaluated in nested form.
double DielectricConstant(double T, double P) {
    const double e0 = 243.9576 + (-0.7520846 + 0.000660648 * T) * T;
    const double e1 = 0.039037 + (-0.000212309 + 3.18021e-07 * T) * T;
    const double e2 = -1.01261e-05 + (6.04961e-08 - 9.33341e-11 * T) * T;
    return e0 + (e1 + e2 * P) * P;
}

// Debye-Hückel A from water density (molar mass over WaterMolarVolume, times 1000) and the
// dielectric constant; at a given density A scales as (dielectric constant * T)^-1.5 through the
// bjerrum^1.5 factor.
double DebyeHuckelA(const EngineState& state, double T, double P) {
    const double rho_kg_m3 = 1000.0 * WaterMolarMass(state) / WaterMolarVolume(state, T, P);
    const double pi = std::acos(-1.0);
    const double bjerrum = kElementaryCharge * kElementaryCharge /
                           (kVacuumPermittivity * DielectricConstant(T, P) * state.R * T);
    return kAvogadro * kAvogadro * std::pow(bjerrum, 1.5) * std::sqrt(2.0 * rho_kg_m3) /
           (8.0 * pi);
}

// Returns G/RT at Tref minus G/RT at T, the integral of H/(R T^2) from Tref to T, for enthalpy H0
// at Tref and cp = A + B T + C T^2 + D T^3; it is zero at T = Tref.
double GibbsHelmholtz(const EngineState& state, double T, double H0, double A, double B,
                      double C, double D) {
    const double T0 = state.Tref;
    const double R = state.R;
    const double T2 = T * T, T02 = T0 * T0;
    return (A * std::log(T / T0) + B * (T - T0) / 2.0 + C * (T2 - T02) / 6.0 +
            D * (T2 * T - T02 * T0) / 12.0 + H0 * (1.0 / T0 - 1.0 / T) +
            (1.0 / T - 1.0 / T0) * (A * T0 + B * T02 / 2.0 + C * T02 * T0 / 3.0 +
                                    D * T02 * T02 / 4.0)) /
           R;
}

// Ideal-gas G/RT of species k at T: formation Gibbs energy over R Tref, less the Gibbs-Helmholtz
// change from Tref; the tables are indexed by species position.
double IdealGasGibbs(const EngineState& state, double T, int k) {
    const IdealGasData& g = state.params.idealGas;
    return g.Gf[k] / (state.R * state.Tref) -
           GibbsHelmholtz(state, T, g.Hf[k], g.cpA[k], g.cpB[k], g.cpC[k], g.cpD[k]);
}

// Pure liquid water G/RT: the same temperature correction as the gas, plus the volume integral
// over R T. Pressure enters only there, so at P = Pref the result depends on T alone.
double WaterStandardState(const EngineState& state, double T, double P) {
    const LiquidWaterData& w = state.params.water;
    // cm3 bar is 0.1 J.
    return w.Gf / (state.R * state.Tref) -
           GibbsHelmholtz(state, T, w.Hf, w.cpA, w.cpB, w.cpC, 0.0) +
           WaterVolumePressureIntegral(state, T, P) / (10.0 * state.R * T);
}

// Solute standard-state G/RT from a temperature part Ttemp and a pressure part Tpress; at T = Tref
// and P = Pref every term of both is zero (lnT = 0, tau = 1, lnPsi = 0), leaving G/(R Tref).
double SoluteStandardState(const EngineState& state, double T, double P, int k) {
    const AqueousStandardState& s = state.params.aqueous.standard;
    const double T0 = state.Tref, P0 = state.Pref, R = state.R;
    const double tau = T0 / T;
    const double lnT = std::log(T / T0);
    const double Ttemp = (1.0 / T0 - 1.0 / T) * s.H[k] + (lnT + tau - 1.0) * s.c1[k] -
                         (2.0 * tau - tau * tau - 1.0) * s.c2[k] / (2.0 * T0 * T0) +
                         ((T0 * T0 / T + T) - 2.0 * T0) * (kBornCp1 * s.w[k]) / 2.0 +
                         (tau + lnT - 1.0) * (kBornCp2 * s.w[k]);
    // Shrinks towards zero well above 273.15 K as the exponential grows; at 273.15 K it is
    // (227.625 - 228)/2 = -0.1875, so the denominator below becomes 45.15 + 0.1875.
    const double thetaSmoothing =
        (kThetaSmoothingFactor * T - kTheta_K) /
        (std::exp((T - kThetaSmoothingCentre_K) / kThetaSmoothingWidth_K) + 1.0);
    const double lnPsi = std::log((kPsi_bar + P) / (kPsi_bar + P0));
    const double Tpress = (P - P0) * s.a1[k] + lnPsi * s.a2[k] +
                          ((P - P0) * s.a3[k] + lnPsi * s.a4[k]) /
                              ((T - kTheta_K) - thetaSmoothing) +
                          (1.0 / DielectricConstant(T, P) - 1.0 / DielectricConstant(T, P0)) *
                              s.w[k];
    return s.G[k] / (R * T0) - Ttemp / R + Tpress / (R * T);
}

// Molality is x / (x_w MW_w / 1000). Non-salt species use their own mole fraction; each ion uses
// the fraction of the salt whose id matches its cation, and chloride counts salt 61 twice.
// Example: salt 59 at 0.01, salt 61 at 0.005 and x_w = 0.9 give 0.0162138 kg of water, so Cl- is
// 0.02 / 0.0162138 = 1.234.
void AqueousMolality(const EngineState& state, const double (&x)[kMaxComp],
                     double (&m)[kMaxSpecies]) {
    const ComponentList& comp = state.comp;
    const SpeciesList& list = state.params.aqueous.species;
    const int w = WaterPosition(state);
    const double xw = (w >= 0 && w < comp.nComp) ? x[w] : 0.0;
    const double kgWater = xw * WaterMolarMass(state) / 1000.0;

    // Mole fraction of the salt carrying each cation.
    auto saltFraction = [&](int id) {
        const int i = ComponentPosition(comp, id);
        return i >= 0 ? x[i] : 0.0;
    };
    for (int k = 0; k < kMaxSpecies; ++k) m[k] = 0.0;
    // With no water every molality, including the tail past count, stays zero.
    if (kgWater <= 0.0) return;
    for (int k = 0; k < list.count; ++k) {
        if (k == w) continue;
        double y = 0.0;
        if (k < comp.nCompA) {
            y = x[k];
        } else {
            switch (list.id[k]) {
                case kIdNaIon: y = saltFraction(59); break;
                case kIdKIon: y = saltFraction(60); break;
                case kIdCaIon: y = saltFraction(61); break;
                case kIdClIon:
                    y = saltFraction(59) + saltFraction(60) + 2.0 * saltFraction(61);
                    break;
                default: y = 0.0; break;
            }
        }
        m[k] = y / kgWater;
    }
}

// Half the sum of z^2 m over the ion positions nCompA..count-1 only. Na+ and Cl- at 1 mol/kg give
// I = 0.5 * (1 + 1) = 1; Ca2+ at 1 with Cl- at 2 give 0.5 * (4 + 2) = 3.
double IonicStrength(const EngineState& state, const double (&m)[kMaxSpecies]) {
    const SpeciesList& list = state.params.aqueous.species;
    const double* z = state.params.aqueous.standard.charge;
    double I = 0.0;
    for (int k = state.comp.nCompA; k < list.count; ++k) I += z[k] * z[k] * m[k];
    return 0.5 * I;
}

// Fills ln gamma and the activity a = gamma m for neutral solutes and ions, then ln a for water,
// whose lnGamma entry holds ln a_w itself. Water is skipped in every solute sum, and species with
// zero molality are skipped in the pair sums; entries past count stay zero.
ModelStatus AqueousActivity(const EngineState& state, double T, double P,
                            const double (&m)[kMaxSpecies], double (&lnGamma)[kMaxSpecies],
                            double (&a)[kMaxSpecies]) {
    const SpeciesList& list = state.params.aqueous.species;
    const AqueousPairParameters& pair = state.params.aqueous.pairs;
    const double* z = state.params.aqueous.standard.charge;
    const int n = list.count;
    const int nA = state.comp.nCompA;
    const int w = WaterPosition(state);
    const double MWw_kg = WaterMolarMass(state) / 1000.0;

    const double I = IonicStrength(state, m);
    const double s = std::sqrt(I);
    const double A = DebyeHuckelA(state, T, P);
    const double exp2s = std::exp(-2.0 * s);
    const bool ionic = I != 0.0;
    // Pitzer's g(2 sqrt I) of the lambda1 terms, and the I-derivative part of the ion term.
    const double g = ionic ? (1.0 - (1.0 + 2.0 * s) * exp2s) / (2.0 * I) : 0.0;
    const double gPrime = 1.0 - exp2s * (1.0 + 2.0 * s + 2.0 * I);

    ModelStatus status = ModelStatus::Ok;
    for (int k = 0; k < kMaxSpecies; ++k) {
        lnGamma[k] = 0.0;
        a[k] = 0.0;
    }

    // Neutral solutes.
    for (int k = 0; k < nA; ++k) {
        if (k == w) continue;
        double sum = 0.0;
        for (int j = 0; j < n; ++j) {
            if (j == w || m[j] == 0.0) continue;
            sum += m[j] * (Lambda0(pair, k, j, T, P) + (ionic ? Lambda1(pair, k, j, T) * g : 0.0));
        }
        double lnG = 2.0 * sum;
        // A negative LimitExponent result only downgrades the status; the value is still stored,
        // and AqueousFugacity then excludes the whole slot.
        if (LimitExponent(lnG) < 0) status = ModelStatus::NonFinite;
        lnGamma[k] = lnG;
        a[k] = std::exp(lnG) * m[k];
    }

    // Ions.
    double Q = 0.0;
    // Q sums over every non-water pair with nonzero molality, neutral or ionic, weighted by
    // gPrime; it enters each ion as -z^2 Q / (4 I^2).
    if (ionic) {
        for (int k = 0; k < n; ++k) {
            if (k == w || m[k] == 0.0) continue;
            for (int j = 0; j < n; ++j) {
                if (j == w || m[j] == 0.0) continue;
                Q += m[k] * m[j] * Lambda1(pair, k, j, T) * gPrime;
            }
        }
    }
    for (int k = nA; k < n; ++k) {
        const double zk = z[k];
        // Extended Debye-Hückel start, -A z^2 sqrt(I) / (1 + sqrt(I)); for z = 1 and I = 1 it is
        // -A/2.
        double lnG = -A * zk * zk * s / (1.0 + s);
        for (int j = nA; j < n; ++j) {
            // Only partners of opposite sign add Bromley terms; like-charged pairs and the ion
            // itself are skipped.
            if (j == k || zk * z[j] >= 0.0) continue;
            const double zz = std::fabs(zk * z[j]);
            const double B = Quadratic(pair.B[k][j], T);
            const double denom = 1.0 + kBromleyDenominator * I / zz;
            const double Bdot = B + Quadratic(pair.C[k][j], T) * I +
                                Quadratic(pair.D[k][j], T) * I * I +
                                zz * (kBromleyB * B + kBromleyOffset) / (denom * denom);
            // zMean is the mean absolute charge of the pair: 1.5 for Ca2+ with Cl-, which squares
            // to 2.25.
            const double zMean = (std::fabs(zk) + std::fabs(z[j])) / 2.0;
            lnG += zMean * zMean * Bdot * m[j];
        }
        if (ionic) {
            double N = 0.0;
            for (int j = 0; j < nA; ++j) {
                if (j == w || m[j] == 0.0) continue;
                N += m[j] * (Lambda0(pair, k, j, T, P) + Lambda1(pair, k, j, T) * g);
            }
            lnG += 2.0 * N - zk * zk * Q / (4.0 * I * I);
        }
        if (LimitExponent(lnG) < 0) status = ModelStatus::NonFinite;
        lnGamma[k] = lnG;
        a[k] = std::exp(lnG) * m[k];
        // Any ion activity of exactly zero, including that of an ion with zero molality, is
        // replaced by 1e-100.
        if (a[k] == 0.0) a[k] = kSmallestIonActivity;
    }

    // Water, from the osmotic terms consistent with the solute coefficients above.
    if (w >= 0 && w < n) {
        double E = 0.0;
        if (ionic) {
            // Debye-Hückel osmotic term; it is zero at s = 0, since 1 - 2 ln 1 - 1 = 0.
            const double Dosm = -2.0 * A * ((1.0 + s) - 2.0 * std::log(1.0 + s) - 1.0 / (1.0 + s));
            double cationSum = 0.0, anionSum = 0.0, cross = 0.0;
            for (int c = nA; c < n; ++c) {
                if (z[c] > 0.0) cationSum += z[c] * z[c] * m[c];
                if (z[c] < 0.0) anionSum += z[c] * z[c] * m[c];
            }
            for (int c = nA; c < n; ++c) {
                if (z[c] <= 0.0 || m[c] == 0.0) continue;
                for (int an = nA; an < n; ++an) {
                    if (z[an] >= 0.0 || m[an] == 0.0) continue;
                    const double zz = std::fabs(z[c] * z[an]);
                    const double B = Quadratic(pair.B[c][an], T);
                    const double C = Quadratic(pair.C[c][an], T);
                    const double D = Quadratic(pair.D[c][an], T);
                    const double y = kBromleyDenominator * I / zz;
                    const double Phi =
                        (2.0 / zz) * (0.75 * D * I * I * I * I + (2.0 / 3.0) * C * I * I * I +
                                      0.5 * B * I * I) +
                        (2.0 * I * zz * (kBromleyB * B + kBromleyOffset) / kBromleyDenominator) *
                            ((1.0 + 2.0 * y) / ((1.0 + y) * (1.0 + y)) - std::log(1.0 + y) / y);
                    // W combines the ionic-strength, Debye-Hückel and Bromley osmotic parts of one
                    // cation-anion pair, scaled by water's kilograms per mole; cross then weights
                    // it by (z_c z_a)^2 m_c m_a.
                    const double W = -(2.0 * I / zz + Dosm + Phi) * MWw_kg;
                    cross += zz * zz * m[c] * m[an] * W;
                }
            }
            // E stays zero unless both a cation and an anion are present, which keeps the division
            // finite.
            if (cationSum > 0.0 && anionSum > 0.0) E = cross / (cationSum * anionSum);
        }
        double Sm = 0.0;
        for (int k = 0; k < nA; ++k) {
            if (k != w) Sm += m[k];
        }
        double L = 0.0;
        for (int k = 0; k < n; ++k) {
            if (k == w || m[k] == 0.0) continue;
            for (int j = 0; j < n; ++j) {
                if (j == w || m[j] == 0.0) continue;
                L += m[k] * m[j] * (Lambda0(pair, k, j, T, P) + Lambda1(pair, k, j, T) * exp2s);
            }
        }
        // ln a_w is E minus the neutral molality sum and the pair sum, times water's kilograms per
        // mole; with no solutes every term is zero, so a_w = 1.
        double lnAw = E - (Sm + L) * MWw_kg;
        // A value that is not a number counts as out of range as well.
        if (!(lnAw < kLnWaterActivityLimit && lnAw > -kLnWaterActivityLimit)) {
            lnAw = kLnWaterActivityReplacement;
        }
        lnGamma[w] = lnAw;
        a[w] = std::exp(lnAw);
    }
    return status;
}

// Reference fugacity per species: exp of the standard-state G/RT minus the ideal-gas G/RT at the
// same T. It is recomputed only when the cache tag does not hold this T and P; positions past
// count are zero.
void AqueousReference(EngineState& state, double T, double P, double (&F)[kMaxSpecies]) {
    ModelCache& cache = state.params.cache;
    if (!cache.aqueousReferenceTag.holds(T, P)) {
        const SpeciesList& list = state.params.aqueous.species;
        const int w = WaterPosition(state);
        for (int k = 0; k < kMaxSpecies; ++k) cache.aqueousReference[k] = 0.0;
        for (int k = 0; k < list.count; ++k) {
            const double mu = k == w ? WaterStandardState(state, T, P)
                                     : SoluteStandardState(state, T, P, k);
            cache.aqueousReference[k] = std::exp(mu - IdealGasGibbs(state, T, k));
        }
        cache.aqueousReferenceTag.set(T, P);
    }
    for (int k = 0; k < kMaxSpecies; ++k) F[k] = cache.aqueousReference[k];
}

ModelStatus AqueousFugacity(EngineState& state, double T, double P, const double (&x)[kMaxComp],
                            double (&phi)[kMaxComp], double (&f)[kMaxComp]) {
    const ComponentList& comp = state.comp;
    const int w = WaterPosition(state);
    const double xw = (w >= 0 && w < comp.nComp) ? x[w] : 0.0;

    // Written as a negated comparison so that a NaN water fraction also takes this branch. Here f
    // is left as it came in, and the species list is never switched on.
    if (!(xw >= kMinimumWaterFraction)) {
        // Too little water for an aqueous phase: push the slot away by raising its stored
        // coefficients. Capped, because the solver may repeat this on every pass; a stored
        // value that is no usable coefficient becomes the exclusion value at once.
        for (int i = 0; i < comp.nComp; ++i) {
            const double raised = phi[i] * kLowWaterPenalty;
            phi[i] = (raised > 0.0 && raised < kNotInPhase) ? raised : kNotInPhase;
        }
        return ModelStatus::Ok;
    }

    // The species list must be built before the molality, activity and reference values, which all
    // walk it; every path that reaches this point also reaches the switch back below.
    IonSpeciesList(state, kSpeciesListSwitchOn);
    const SpeciesList& list = state.params.aqueous.species;
    const int n = list.count;

    double m[kMaxSpecies], lnGamma[kMaxSpecies], a[kMaxSpecies], F[kMaxSpecies];
    AqueousMolality(state, x, m);
    ModelStatus status = AqueousActivity(state, T, P, m, lnGamma, a);
    AqueousReference(state, T, P, F);

    // Species fugacities, kept beside f: with salts the species list is one longer than the
    // component list.
    double fSpecies[kMaxSpecies];
    for (int k = 0; k < n; ++k) fSpecies[k] = F[k] * a[k];

    const double kgWaterPerMole = xw * WaterMolarMass(state) / 1000.0;
    // Non-salt components share positions with their species, so f and phi map one to one for k <
    // nCompA.
    for (int k = 0; k < comp.nCompA; ++k) {
        f[k] = fSpecies[k];
        // Written as the limit of f/(x P) so that it holds at x = 0 as well: a solute's
        // activity is gamma x / (x_w MW_w).
        phi[k] = k == w ? f[k] / (xw * P) : F[k] * std::exp(lnGamma[k]) / (kgWaterPerMole * P);
    }

    // Salts: the product of the ions' fugacities on the exp(150) scale.
    const int cl = SpeciesPosition(list, kIdClIon);
    const double scale = std::exp(kSaltScaleExponent);
    for (int i = comp.nCompA; i < comp.nComp; ++i) {
        const int id = comp.id[i];
        const int cation = SpeciesPosition(list, id);   // Na+, K+, Ca2+ carry their salt's id
        // A salt whose cation or chloride is missing from the list, or whose id is outside 59..61,
        // gets the same exclusion values as ExcludeAll writes.
        if (cation < 0 || cl < 0 || id < 59 || id > 61) {
            phi[i] = kNotInPhase;
            f[i] = x[i] * kNotInPhase * P;
            continue;
        }
        // The salt with id 61 takes two chlorides, so its product uses fSpecies[cl] squared; the
        // others take one.
        const double chloride = id == 61 ? fSpecies[cl] * fSpecies[cl] : fSpecies[cl];
        f[i] = fSpecies[cation] * chloride * scale;
        // f/(x P) with the cation's activity per mole fraction, gamma/(x_w MW_w): the same
        // value for x > 0, and its limit for a salt the slot does not hold yet.
        phi[i] = F[cation] * std::exp(lnGamma[cation]) / (kgWaterPerMole * P) * chloride * scale;
    }

    IonSpeciesList(state, kSpeciesListSwitchBack);

    // The scan stops at the first non-finite phi or f. Any status other than Ok, including one
    // from AqueousActivity, sends every component to the exclusion values.
    for (int i = 0; i < comp.nComp && status == ModelStatus::Ok; ++i) {
        if (!std::isfinite(phi[i]) || !std::isfinite(f[i])) status = ModelStatus::NonFinite;
    }
    if (status != ModelStatus::Ok) ExcludeAll(state, P, x, phi, f);
    return status;
}

}  // namespace tavrel::engine
