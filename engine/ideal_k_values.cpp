#include "ideal_k_values.h"

#include <array>
#include <cmath>
#include <limits>

#include "component_classes.h"
#include "exponent_limit.h"
#include "hydrate_k_correlation.h"

namespace tavrel::engine {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kNoFactor = 1e-100;          // ice or salt factor of a non-member
constexpr double kNoCorrelation = 1e100;      // hydrate coefficient of a non-former
constexpr double kSaltDilution = 1e-50;       // dilution factor and vapour pressure of a salt

// Antoine constants, ln Psat[bar] = A - B/(T + C). MEG takes the ethanol constants.
struct AntoineRow {
    int id;
    double A, B, C;
};
constexpr std::array<AntoineRow, 4> kAntoine = {{
    {55, 12.048399, 4030.18245, -38.15},
    {56, 11.521061, 3391.96113, -43.15},
    {57, 11.904003, 3578.90801, -50.5},
    {58, 11.904003, 3578.90801, -50.5},
}};

// Salt solubility lines, xs = sum_k (a_k + 1 - exp(d_k (P - 1))) T^(k-1), mole fraction.
struct SaltLine {
    PhaseKind kind;
    int id;
    double a[4];
    double d[4];
};
constexpr std::array<SaltLine, 3> kSaltLines = {{
    {PhaseKind::NaClSolid, 59, {0.00071811, 0.0011215, -4.3613e-06, 5.7463e-09},
     {-1.7e-05, 1e-09, 1e-10, 1e-14}},
    {PhaseKind::KClSolid, 60, {0.39347, -0.0053151, 2.2103e-05, -2.6414e-08},
     {-2.1e-05, 1e-09, 1e-10, 1e-14}},
    {PhaseKind::CaCl2Solid, 61, {10.9, -0.096298, 0.00029116, -2.9591e-07},
     {-2.53e-05, 1e-09, 1e-10, 1e-14}},
}};

// Water fraction of the hydrate lattices sI, sII, sH.
constexpr double kHydrateWaterFraction[3] = {0.88, 0.9, 0.94};

// A value with its temperature and pressure slopes. A failed evaluation carries NaN, which
// reaches the K-value only when that K-value uses it.
struct Slopes {
    double v = 0.0, dT = 0.0, dP = 0.0;
};
Slopes Constant(double v) { return {v, 0.0, 0.0}; }
Slopes Times(const Slopes& a, const Slopes& b) {
    return {a.v * b.v, a.dT * b.v + a.v * b.dT, a.dP * b.v + a.v * b.dP};
}
Slopes Failed() { return {kNaN, kNaN, kNaN}; }

// Ideal coefficient phi0 = c * phi0A^aqueousPower: the solid kinds are the aqueous
// coefficient over a factor, and keeping phi0A apart lets it cancel exactly in a quotient.
struct Coefficient {
    Slopes c;
    int aqueousPower = 0;
};

// What every kind's coefficient needs of one component at T and P.
struct ComponentTerms {
    int id = 0;
    int cls = kClassUnknown;
    double Tc = 0.0, Pc = 0.0, w = 0.0;
    Slopes aqueous;      // phi0(i, aqueous) = g Psat / P
    Slopes iceInverse;   // 1 / Rice
};

// Psat with its T slope. The slope follows the halved exponent: after k halvings
// Psat = Pc exp(s / 2^k), so d ln Psat / dT = (ds/dT) / 2^k.
Slopes VapourPressureSlopes(const EngineState& state, double T, int i, int cls) {
    double s = 0.0, dsdT = 0.0, scale = 1.0;
    if (cls == kClassHydrocarbon) {
        const double Tc = state.comp.Tc[i];
        const double w = state.comp.w[i];
        const double Tr = T / Tc;
        const double lnTr = std::log(Tr);
        const double Tr5 = std::pow(Tr, 5.0);
        const double Tr6 = Tr5 * Tr;
        // Lee-Kesler.
        const double f0 = 5.92714 - 6.09648 / Tr - 1.28862 * lnTr + 0.169347 * Tr6;
        const double f1 = 15.2518 - 15.6875 / Tr - 13.4721 * lnTr + 0.43577 * Tr6;
        const double df0 = 6.09648 / (Tr * Tr) - 1.28862 / Tr + 6.0 * 0.169347 * Tr5;
        const double df1 = 15.6875 / (Tr * Tr) - 13.4721 / Tr + 6.0 * 0.43577 * Tr5;
        s = f0 + w * f1;
        dsdT = (df0 + w * df1) / Tc;
        scale = state.comp.Pc[i];
    } else if (cls == kClassWater || cls == kClassAlcohol) {
        const AntoineRow* row = nullptr;
        for (const AntoineRow& r : kAntoine) {
            if (r.id == state.comp.id[i]) row = &r;
        }
        if (row == nullptr) return Failed();
        s = row->A - row->B / (T + row->C);
        dsdT = row->B / ((T + row->C) * (T + row->C));
    } else if (cls == kClassSalt) {
        return Constant(kSaltDilution);
    } else {
        return Failed();
    }
    const int halvings = LimitExponent(s);
    if (halvings < 0) return Failed();
    const double Psat = scale * std::exp(s);
    return {Psat, Psat * std::ldexp(dsdT, -halvings), 0.0};
}

double DilutionFactor(int cls, double n) {
    switch (cls) {
        case kClassHydrocarbon: return std::pow(10.0, 0.688 + 0.642 * n);
        case kClassWater: return 1.0;
        case kClassAlcohol: return std::pow(10.0, -0.995 + 0.622 * n + 0.558 / n);
        case kClassSalt: return kSaltDilution;
        default: return kNaN;
    }
}

// 1/Rice = 1 + 0.00833076 d + 3.91416e-05 d^2 with d = T - Tm(P) on the melting line through
// the triple point. Its slopes use the same line: an analytic derivative must belong to the
// function it differentiates.
Slopes IceFactorInverse(int cls, double T, double P) {
    if (cls != kClassWater) return Constant(1.0 / kNoFactor);
    const double dp = P - 0.00611657;
    const double Tm = 273.1576 - 0.007404 * dp - 1.461e-06 * dp * dp;
    const double dTmdP = -0.007404 - 2.0 * 1.461e-06 * dp;
    const double d = T - Tm;
    const double slope = 0.00833076 + 2.0 * 3.91416e-05 * d;
    return {1.0 + 0.00833076 * d + 3.91416e-05 * d * d, slope, -slope * dTmdP};
}

const SaltLine* SaltLineOf(PhaseKind kind) {
    for (const SaltLine& line : kSaltLines) {
        if (line.kind == kind) return &line;
    }
    return nullptr;
}

Slopes Solubility(const SaltLine& line, double T, double P) {
    Slopes xs;
    double Tk = 1.0;       // T^k
    double Tkm1 = 0.0;     // k T^(k-1)
    for (int k = 0; k < 4; ++k) {
        // 1 - exp(x) through expm1: the pressure terms are about 1e-12 and would otherwise
        // vanish in rounding against the 1.
        const double em1 = std::expm1(line.d[k] * (P - 1.0));
        const double ck = line.a[k] - em1;
        xs.v += ck * Tk;
        xs.dT += ck * Tkm1;
        xs.dP += -line.d[k] * (1.0 + em1) * Tk;
        Tkm1 = (k + 1) * Tk;
        Tk *= T;
    }
    return xs;
}

ComponentTerms TermsOf(const EngineState& state, double T, double P, int i) {
    ComponentTerms t;
    t.id = state.comp.id[i];
    t.cls = state.params.classes.speciesClass[i];
    t.Tc = state.comp.Tc[i];
    t.Pc = state.comp.Pc[i];
    t.w = state.comp.w[i];
    const Slopes Psat = VapourPressureSlopes(state, T, i, t.cls);
    const double g = DilutionFactor(t.cls, state.params.classes.carbonNumber[i]);
    const double A = g * Psat.v / P;
    t.aqueous = {A, g * Psat.dT / P, -A / P};
    t.iceInverse = IceFactorInverse(t.cls, T, P);
    return t;
}

Coefficient LiquidHydrocarbon(const ComponentTerms& t, double T, double P) {
    switch (t.cls) {
        case kClassHydrocarbon:
        case kClassAlcohol: {
            // Wilson.
            const double c = (t.Pc / P) * std::exp(5.373 * (1.0 + t.w) * (1.0 - t.Tc / T));
            return {{c, c * 5.373 * (1.0 + t.w) * t.Tc / (T * T), -c / P}, 0};
        }
        case kClassWater:
            // Used as computed: it turns negative below about 211 K at low pressure.
            return {{0.63288 * T / P + 0.00319211 * P - 133.67 / P, 0.63288 / P,
                     0.00319211 - (0.63288 * T - 133.67) / (P * P)},
                    0};
        case kClassSalt: return {Constant(1.0), 0};
        default: return {Failed(), 0};
    }
}

Coefficient Hydrate(const ComponentTerms& t, HydrateLattice structure, bool h2sInList,
                    double T, double P) {
    const double fw = kHydrateWaterFraction[static_cast<int>(structure)];
    if (t.cls == kClassWater) {
        const Slopes& r = t.iceInverse;
        return {{r.v / fw, r.dT / fw, r.dP / fw}, 1};
    }
    const KCoefficients* c = HydrateKCorrelation(t.id, structure, h2sInList);
    if (c == nullptr) return {Constant(kNoCorrelation), 0};
    KExponent e = HydrateKExponent(structure, *c, T, P);
    const int halvings = LimitExponent(e.s);
    if (halvings < 0) return {Failed(), 0};
    // The slopes follow the halved exponent, as for the vapour pressure.
    const double phi0 = std::exp(e.s) / (1.0 - fw);
    return {{phi0, phi0 * std::ldexp(e.dsdT, -halvings), phi0 * std::ldexp(e.dsdP, -halvings)},
            0};
}

Coefficient CoefficientOf(const ComponentTerms& t, int kind, bool h2sInList, double T, double P) {
    switch (static_cast<PhaseKind>(kind)) {
        case PhaseKind::Vapor: return {Constant(1.0), 0};
        case PhaseKind::Lhc: return LiquidHydrocarbon(t, T, P);
        case PhaseKind::Aqueous: return {Constant(1.0), 1};
        case PhaseKind::Ice: return {t.iceInverse, 1};
        case PhaseKind::NaClSolid:
        case PhaseKind::KClSolid:
        case PhaseKind::CaCl2Solid: {
            // phi0A / Rs with Rs = 1/xs for the salt's own component.
            const SaltLine* line = SaltLineOf(static_cast<PhaseKind>(kind));
            if (line->id != t.id) return {Constant(1.0 / kNoFactor), 1};
            return {Solubility(*line, T, P), 1};
        }
        case PhaseKind::SI: return Hydrate(t, HydrateLattice::SI, h2sInList, T, P);
        case PhaseKind::SII: return Hydrate(t, HydrateLattice::SII, h2sInList, T, P);
        case PhaseKind::SH: return Hydrate(t, HydrateLattice::SH, h2sInList, T, P);
    }
    return {Failed(), 0};
}

// K = phi0(reference) / phi0(slot) with its slopes, the aqueous coefficient cancelled where it
// stands above and below.
Slopes Quotient(const ComponentTerms& t, const Coefficient& ref, const Coefficient& slot) {
    const int q = ref.aqueousPower - slot.aqueousPower;
    const Slopes num = q > 0 ? Times(ref.c, t.aqueous) : ref.c;
    const Slopes den = q < 0 ? Times(slot.c, t.aqueous) : slot.c;
    // (a/b)' = (a' - (a/b) b')/b: the usual a'/b - a b'/b^2 overflows for b near 1e186.
    const double K = num.v / den.v;
    return {K, (num.dT - K * den.dT) / den.v, (num.dP - K * den.dP) / den.v};
}

bool HydrogenSulfideInList(const EngineState& state) {
    for (int i = 0; i < state.comp.nComp; ++i) {
        if (state.comp.id[i] == 52) return true;
    }
    return false;
}

// K(i, j) with slopes; nullopt when a kind is missing. The caller checks the part it uses.
std::optional<Slopes> KWithSlopes(const EngineState& state, double T, double P, int i, int j) {
    const int r = state.sol.referenceSlot;
    const int refKind = KindOfSlot(state.phases, r);
    const int slotKind = KindOfSlot(state.phases, j);
    if (refKind == 0 || slotKind == 0) return std::nullopt;
    if (j == r) return Slopes{1.0, 0.0, 0.0};
    const bool h2s = HydrogenSulfideInList(state);
    const ComponentTerms t = TermsOf(state, T, P, i);
    return Quotient(t, CoefficientOf(t, refKind, h2s, T, P), CoefficientOf(t, slotKind, h2s, T, P));
}

std::optional<double> Finite(double value) {
    if (!std::isfinite(value)) return std::nullopt;
    return value;
}

}  // namespace

std::optional<double> VapourPressure(const EngineState& state, double T, int i) {
    return Finite(VapourPressureSlopes(state, T, i, state.params.classes.speciesClass[i]).v);
}

std::optional<double> IdealKValue(const EngineState& state, double T, double P, int i, int j) {
    const auto K = KWithSlopes(state, T, P, i, j);
    if (!K) return std::nullopt;
    return Finite(K->v);
}

std::optional<double> IdealKDerivative(const EngineState& state, KDerivative mode, double T,
                                       double P, int i, int j) {
    const auto K = KWithSlopes(state, T, P, i, j);
    if (!K) return std::nullopt;
    return Finite(mode == KDerivative::T ? K->dT : K->dP);
}

namespace {
// Both table operations: per component the shared terms and the reference coefficient once,
// then one coefficient per slot.
enum class KPart { Value, dT, dP };
ModelStatus KTable(const EngineState& state, double T, double P, KPart part, SlotTable& out) {
    const int r = state.sol.referenceSlot;
    const int refKind = KindOfSlot(state.phases, r);
    if (refKind == 0) return ModelStatus::NoKind;
    int kinds[kMaxSlots];
    for (int j = 0; j < state.phases.nPhase; ++j) {
        kinds[j] = KindOfSlot(state.phases, j);
        if (kinds[j] == 0) return ModelStatus::NoKind;
    }
    const bool h2s = HydrogenSulfideInList(state);
    ModelStatus status = ModelStatus::Ok;
    for (int i = 0; i < state.comp.nComp; ++i) {
        const ComponentTerms t = TermsOf(state, T, P, i);
        const Coefficient ref = CoefficientOf(t, refKind, h2s, T, P);
        for (int j = 0; j < state.phases.nPhase; ++j) {
            Slopes K{1.0, 0.0, 0.0};
            if (j != r) K = Quotient(t, ref, CoefficientOf(t, kinds[j], h2s, T, P));
            const double value = part == KPart::Value ? K.v : part == KPart::dT ? K.dT : K.dP;
            if (!std::isfinite(value)) status = ModelStatus::NonFinite;
            out[j][i] = value;
        }
    }
    return status;
}
}  // namespace

ModelStatus IdealKValues(const EngineState& state, double T, double P, SlotTable& K) {
    return KTable(state, T, P, KPart::Value, K);
}

ModelStatus IdealKDerivatives(const EngineState& state, double T, double P, KDerivative mode,
                              SlotTable& dK) {
    return KTable(state, T, P, mode == KDerivative::T ? KPart::dT : KPart::dP, dK);
}

void SaltSolubilityCoefficients(PhaseKind salt, double P, double (&c)[4]) {
    const SaltLine* line = SaltLineOf(salt);
    for (int k = 0; k < 4; ++k) {
        c[k] = line == nullptr ? kNaN : line->a[k] - std::expm1(line->d[k] * (P - 1.0));
    }
}

double SaltSolubility(PhaseKind salt, double T, double P) {
    const SaltLine* line = SaltLineOf(salt);
    return line == nullptr ? kNaN : Solubility(*line, T, P).v;
}

}  // namespace tavrel::engine
