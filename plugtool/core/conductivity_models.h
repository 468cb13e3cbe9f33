#pragma once
// The seven mixing models of the "Thermal Conductivity" window: the effective conductivity of
// sediment, water, methane and hydrate from their volume fractions and conductivities (W/m/K).

#include <array>
#include <optional>
#include <string_view>

namespace tavrel::plugtool {

struct MixInputs {
    double Vsand = 0, Vwater = 0, VMeth = 0, VHyd = 0;         // volume fractions
    double TCSAND = 0, TCwater = 0, TCmeth = 0, TCHYD = 0;     // conductivities, W/m/K
    double Porosity = 0;   // read only by Woodside Messmer, Krupiczka, Maxwell and Moridis
};

double Arithmetic(const MixInputs& m);
double Harmonic(const MixInputs& m);
double Geometric(const MixInputs& m);
double WoodsideMessmer(const MixInputs& m);
double Krupiczka(const MixInputs& m);
double Maxwell(const MixInputs& m);
double Moridis(const MixInputs& m);

using MixingModel = double (*)(const MixInputs&);

struct NamedMixingModel {
    std::string_view name;   // as the model box shows it
    MixingModel model;
};

inline constexpr std::array<NamedMixingModel, 7> kMixingModels{{
    {"Arithmetic", &Arithmetic},
    {"Harmonic", &Harmonic},
    {"Geometric", &Geometric},
    {"Woodside Messmer", &WoodsideMessmer},
    {"Krupiczka", &Krupiczka},
    {"Maxwell", &Maxwell},
    {"Moridis", &Moridis},
}};

// The model of that exact name (letter case counts), or nothing.
std::optional<MixingModel> FindMixingModel(std::string_view name);

}  // namespace tavrel::plugtool
