#pragma once
// K-value correlations of the hydrate formers, the hydrate part of the ideal K-values.

namespace tavrel::engine {

enum class HydrateLattice : int { SI = 0, SII = 1, SH = 2 };

inline constexpr int kKCoefficients = 19;
using KCoefficients = double[kKCoefficients];

// The coefficients c1..c19 of component `id` in structure s, or nullptr when the component has
// no correlation there. Nitrogen's sI row depends on whether hydrogen sulfide (52) is anywhere
// in the component list. Every sH former has all coefficients 0.
const KCoefficients* HydrateKCorrelation(int id, HydrateLattice s, bool h2sInList);

// Exponent s of a correlation and its slopes, T in K and P in bar. Form I (sI, sH) with
// L = ln P; form II (sII) in the temperature in degrees Fahrenheit, its T slope taken in
// kelvin. Not halved: the caller applies the exponent limit.
struct KExponent {
    double s = 0.0;
    double dsdT = 0.0;
    double dsdP = 0.0;
};
KExponent HydrateKExponent(HydrateLattice structure, const KCoefficients& c, double T, double P);

}  // namespace tavrel::engine
