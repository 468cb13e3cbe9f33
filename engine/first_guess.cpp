// First value of the unknown of codes 2 and 3 from the kind of the specified slot: water's
// vapour pressure, a fixed fluid guess, a gas-gravity hydrate curve, the ice melting line or
// a salt's solubility line.

#include <cmath>

#include "cubic_root.h"
#include "ideal_k_values.h"
#include "phase_slots.h"
#include "starting_point.h"

namespace tavrel::engine {

namespace {

constexpr double kAirMolarMass = 28.95;   // g/mol
constexpr double kAtm_bar = 1.01325;

// In code 2 the guess sets P at the given T; every other code sets T at the given P.
bool IsCode2(int code) { return code == static_cast<int>(CalcCode::TPhaseFlash); }

// Linear search of the component list by id; -1 when the id is absent, and then FeedOf returns
// zero feed.
int Position(const EngineState& s, int id) {
    for (int i = 0; i < s.comp.nComp; ++i) {
        if (s.comp.id[i] == id) return i;
    }
    return -1;
}

double FeedOf(const EngineState& s, int id) {
    const int i = Position(s, id);
    return i >= 0 ? s.comp.z[i] : 0.0;
}

// Sum of the feed over the non-hydrocarbon components (water, alcohols, glycol, salts).
double NonHydrocarbonFeed(const EngineState& s) {
    double sum = 0.0;
    for (int i = 0; i < s.comp.nComp; ++i) {
        if (s.params.classes.speciesClass[i] > 1) sum += s.comp.z[i];
    }
    return sum;
}

// Sums the feed of the first nCompA components.
double NonSaltFeed(const EngineState& s) {
    double sum = 0.0;
    for (int i = 0; i < s.comp.nCompA; ++i) sum += s.comp.z[i];
    return sum;
}

// w1 is water's share of the non-hydrocarbon feed and w2 its share of the first nCompA components;
// their ratio scales the vapour-pressure relation.
void AqueousGuess(EngineState& s, int code) {
    const double zw = FeedOf(s, 55);
    const double w1 = zw / NonHydrocarbonFeed(s);
    const double w2 = zw / NonSaltFeed(s);
    if (IsCode2(code)) {
        const int w = Position(s, 55);
        const auto Psat = w >= 0 ? VapourPressure(s, s.T, w) : std::nullopt;
        // Falls back to 1 bar when water is absent or its vapour pressure is unavailable.
        s.P = Psat ? *Psat * w1 / w2 : 1.0;
    } else {
        s.T = 4030.18245 / (12.048399 - std::log(s.P * w2 / w1)) + 38.15;
    }
}

// Gas-gravity correlation of the hydrate curve of the sI/sII formers.
void HydrateGuess(EngineState& s, int code) {
    double sum = 0.0, mass = 0.0;
    for (int i = 0; i < s.comp.nComp; ++i) {
        const int cage = s.params.guests.cageCode[i];
        // Guests with no cage, or with only the largest sH cage, stay out of the gas gravity.
        if (cage == kNoCage || cage == kLargestSHOnly) continue;
        sum += s.comp.z[i];
        mass += s.comp.z[i] * s.comp.MW[i];
    }
    // Gas gravity is the guests' mean molar mass over air's. Pure methane gives 16.04 / 28.95,
    // about 0.55; the value is capped at 1.55.
    double gamma = sum > 0.0 ? mass / sum / kAirMolarMass : 0.0;
    if (gamma > 1.55) gamma = 1.55;
    const double A = 0.4236 * gamma * gamma * gamma - 1.179 * gamma * gamma + 1.096 * gamma - 0.2068;
    const double B = -129.75 * gamma * gamma * gamma + 367.24 * gamma * gamma - 347.13 * gamma + 74.473;
    if (IsCode2(code)) {
        // ln(P / atm) = A T + B. Code 2 evaluates it; the other code inverts it for T, which needs
        // A to be nonzero.
        s.P = kAtm_bar * std::exp(A * s.T + B);
    } else {
        s.T = (std::log(s.P / kAtm_bar) - B) / A;
    }
}

void IceGuess(EngineState& s, int code) {
    const double w = FeedOf(s, 55) / NonHydrocarbonFeed(s);
    const double a = 3.91416e-05, b = 0.00833076;
    // d is the smaller root of a d^2 - b d + (1 - w) = 0. It is 0 for w = 1 and grows as the water
    // share falls; it shifts the melting temperature.
    const double d = (b - std::sqrt(b * b - 4.0 * a * (1.0 - w))) / (2.0 * a);
    const double c = -0.00084397, e = -4.5828e-06;
    if (IsCode2(code)) {
        const double Tf = s.T + d;
        const double root = c * c + 4.0 * e * (Tf - 273.15);
        // Solves Tf - 273.15 = c dP + e dP^2 for dP on the minus-square-root branch and adds 1
        // bar. A negative discriminant gives 1e-5 bar.
        s.P = root < 0.0 ? 1e-5 : 1.0 - (std::sqrt(root) + c) / (2.0 * e);
    } else {
        const double dP = s.P - 1.0;
        // The same melting line evaluated at the given P, lowered by d.
        s.T = 273.15 + c * dP + e * dP * dP - d;
    }
}

void SaltGuess(EngineState& s, int code, PhaseKind salt, int id) {
    // xs is the salt's share of the non-hydrocarbon feed.
    const double xs = FeedOf(s, id) / NonHydrocarbonFeed(s);
    if (!IsCode2(code)) {
        double c[4];
        SaltSolubilityCoefficients(salt, s.P, c);
        // c0 + c1 T + c2 T^2 + c3 T^3 = xs as a monic cubic in T.
        const double monic[3] = {c[2] / c[3], c[1] / c[3], (c[0] - xs) / c[3]};
        s.T = CubicRoot(monic, 0);
        return;
    }
    // xs = sum (a_k + 1 - exp(d_k (P - 1))) T^(k-1), solved for the first exponential.
    double P = s.P;
    double a[4], dcoef[4];
    {
        double c1[4], c2[4];
        // At P = 2 each coefficient is a_k + 1 - exp(d_k), so the P = 1 and P = 2 sets give
        // exp(d_k). A non-positive value leaves d_k at 0, with no pressure dependence.
        SaltSolubilityCoefficients(salt, 1.0, c1);   // a_k at P = 1
        SaltSolubilityCoefficients(salt, 2.0, c2);
        for (int k = 0; k < 4; ++k) {
            a[k] = c1[k];
            const double e1 = a[k] + 1.0 - c2[k];   // exp(d_k)
            dcoef[k] = e1 > 0.0 ? std::log(e1) : 0.0;
        }
    }
    for (int pass = 0; pass < 100; ++pass) {
        double rest = 0.0;
        double Tk = s.T;
        // The k = 1..3 terms are evaluated at the fixed T and at the current estimate of P.
        for (int k = 1; k < 4; ++k, Tk *= s.T) rest += (a[k] + 1.0 - std::exp(dcoef[k] * (P - 1.0))) * Tk;
        const double e1 = a[0] + 1.0 + rest - xs;
        // Stops when the logarithm would be undefined or the first term has no pressure
        // dependence.
        if (!(e1 > 0.0) || dcoef[0] == 0.0) break;
        // Fixed-point step from exp(d0 (P - 1)) = a0 + 1 + rest - xs; at most 100 passes, and it
        // ends once P moves by 0.001 bar or less.
        const double next = std::log(e1) / dcoef[0] + 1.0;
        const bool done = std::fabs(next - P) <= 0.001;
        P = next;
        if (done) break;
    }
    // A non-positive or non-finite result falls back to 1 bar.
    s.P = P > 0.0 && std::isfinite(P) ? P : 1.0;
}

}  // namespace

void FirstGuessTP(EngineState& s, int code) {
    switch (static_cast<PhaseKind>(KindOfSlot(s.phases, s.phases.specPhase))) {
    case PhaseKind::Aqueous: AqueousGuess(s, code); break;
    case PhaseKind::Vapor:
    case PhaseKind::Lhc:
        // The fluid phases get fixed first values: 30 bar or 280 K.
        if (IsCode2(code)) s.P = 30.0; else s.T = 280.0;
        break;
    case PhaseKind::SI:
    case PhaseKind::SII:
    case PhaseKind::SH: HydrateGuess(s, code); break;
    case PhaseKind::Ice: IceGuess(s, code); break;
    case PhaseKind::NaClSolid: SaltGuess(s, code, PhaseKind::NaClSolid, 59); break;
    case PhaseKind::KClSolid: SaltGuess(s, code, PhaseKind::KClSolid, 60); break;
    case PhaseKind::CaCl2Solid: SaltGuess(s, code, PhaseKind::CaCl2Solid, 61); break;
    }
}

}  // namespace tavrel::engine
