/*
 * Computes the effective thermal conductivity of a mix of sediment, water, methane and hydrate
 * with seven formulas. Each is a plain function of one MixInputs, so the header's name table can
 * hold them as pointers for FindMixingModel to look up. Arithmetic, Harmonic and Geometric weight
 * all four phases by their volume fractions. Krupiczka and Maxwell first reduce the pore contents
 * to one volume-weighted conductivity and treat the mix as sand plus that fluid.
 */
#include "conductivity_models.h"

#include <cmath>

namespace tavrel::plugtool {

namespace {

// Volume-weighted conductivity of the pore contents (water, gas and hydrate).
double pore_fluid(const MixInputs& m) {
    // Dividing by the summed pore fractions means they need not add up to the porosity.
    return (m.Vwater * m.TCwater + m.VMeth * m.TCmeth + m.VHyd * m.TCHYD) / (m.VMeth + m.Vwater + m.VHyd);
}

}  // namespace

double Arithmetic(const MixInputs& m) {
    return m.Vsand * m.TCSAND + m.Vwater * m.TCwater + m.VMeth * m.TCmeth + m.VHyd * m.TCHYD;
}

double Harmonic(const MixInputs& m) {
    return 1.0 / (m.Vsand / m.TCSAND + m.Vwater / m.TCwater + m.VMeth / m.TCmeth + m.VHyd / m.TCHYD);
}

double Geometric(const MixInputs& m) {
    return std::pow(m.TCSAND, m.Vsand) * std::pow(m.TCwater, m.Vwater) * std::pow(m.TCmeth, m.VMeth) *
           std::pow(m.TCHYD, m.VHyd);
}

// Series-parallel model of sediment and hydrate only; 0.03 of the porosity is taken as the
// continuous pore path.
double WoodsideMessmer(const MixInputs& m) {
    // With porosity 0.4: a = 0.37, c1 = 0.63, c3 = 0.6 / 0.63 ≈ 0.952 and c2 ≈ 0.048.
    const double a = m.Porosity - 0.03;
    const double c1 = 1.0 - a;
    const double c3 = (1.0 - m.Porosity) / c1;
    const double c2 = 1.0 - c3;
    return a * m.TCHYD + c1 * m.TCSAND * m.TCHYD / (c2 * m.TCSAND + c3 * m.TCHYD);
}

// Natural logarithms throughout.
double Krupiczka(const MixInputs& m) {
    const double kf = pore_fluid(m);
    const double n = 0.28 - 0.757 * std::log(m.Porosity) - 0.057 * std::log(m.TCSAND / kf);
    return kf * std::pow(m.TCSAND / kf, n);
}

double Maxwell(const MixInputs& m) {
    const double kf = pore_fluid(m);
    const double phi = m.Porosity;
    return kf * (2.0 * phi * kf + (3.0 - 2.0 * phi) * m.TCSAND) / ((3.0 - phi) * kf + phi * m.TCSAND);
}

double Moridis(const MixInputs& m) {
    return m.TCSAND + (3.1 - m.TCSAND) * (std::sqrt(m.Porosity * m.VHyd) + std::sqrt(m.Porosity * m.Vwater));
}

std::optional<MixingModel> FindMixingModel(std::string_view name) {
    for (const NamedMixingModel& m : kMixingModels)
        if (m.name == name) return m.model;
    return std::nullopt;
}

}  // namespace tavrel::plugtool
