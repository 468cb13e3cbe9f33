#include "heating_model.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tavrel::calvor {

namespace {

constexpr double kPi = std::numbers::pi;
// Cell steps a run may spend; slow heating gets a coarser grid instead of a longer run.
constexpr double kWorkBudget = 3.0e7;
constexpr int kMinCells = 20;
// Explicit steps stay below the stability limit by this factor.
constexpr double kStepSafety = 0.45;

bool Positive(double x) { return std::isfinite(x) && x > 0.0; }

bool Acceptable(const HeatingInputs& in) {
    for (double x : {in.q, in.R, in.rhoWater, in.rhoIce, in.rhoHydrate, in.kWater, in.kIce, in.cWater,
                     in.cIce, in.latentIce, in.heatDissociation})
        if (!Positive(x)) return false;
    if (!std::isfinite(in.Td) || !std::isfinite(in.Ta) || !std::isfinite(in.porosity)) return false;
    if (in.porosity < 0.0 || in.porosity >= 1.0) return false;
    return in.Td > in.Ta;
}

// Volumetric enthalpy above the plug at ambient temperature, cal/cm3, and what it means.
struct Material {
    double Ta, Td;
    double Cs, Hs, Lv, Cw;   // plug capacity, sensible heat to Td, latent heat, water capacity
    double kS, kW;

    double Temperature(double H) const {
        if (H < Hs) return Ta + H / Cs;
        if (H <= Hs + Lv) return Td;
        return Td + (H - Hs - Lv) / Cw;
    }
    double Dissociated(double H) const { return std::clamp((H - Hs) / Lv, 0.0, 1.0); }
    double Conductivity(double H) const { return kS + Dissociated(H) * (kW - kS); }
};

Material MakeMaterial(const HeatingInputs& in) {
    const double phi = in.porosity;
    const bool poreIce = in.Ta < 0.0;
    Material m{};
    m.Ta = in.Ta;
    m.Td = in.Td;
    // Hydrate takes the heat capacity of ice; the pores hold ice below 0 deg C, else water.
    m.Cs = (1.0 - phi) * in.rhoHydrate * in.cIce + phi * (poreIce ? in.rhoIce * in.cIce : in.rhoWater * in.cWater);
    m.Hs = m.Cs * (in.Td - in.Ta);
    m.Lv = (1.0 - phi) * in.rhoHydrate * in.heatDissociation + (poreIce ? phi * in.rhoIce * in.latentIce : 0.0);
    m.Cw = in.rhoWater * in.cWater;
    // Hydrate conducts about as water does; pore ice conducts as ice.
    m.kS = (1.0 - phi) * in.kWater + phi * (poreIce ? in.kIce : in.kWater);
    m.kW = in.kWater;
    return m;
}

// Largest stable explicit step on a grid of n cells.
double StableStep(const Material& m, double R, int n) {
    const double dr = R / n;
    const double kMax = std::max(m.kS, m.kW);
    const double cMin = std::min(m.Cs, m.Cw);
    double worst = 0.0;
    for (int i = 0; i < n; ++i) {
        const double ri = i * dr, ro = (i + 1) * dr;
        const double volume = kPi * (ro * ro - ri * ri);
        const double conductance = 2.0 * kPi * kMax * (ri + (i + 1 < n ? ro : 0.0)) / dr;
        worst = std::max(worst, conductance / (volume * cMin));
    }
    return kStepSafety / worst;
}

}  // namespace

HeatingResult RunHeating(const HeatingInputs& in) {
    HeatingResult out;
    if (!Acceptable(in)) return out;
    const Material m = MakeMaterial(in);
    const double R = in.R;

    // Heat needed to warm and dissociate the whole plug: a lower bound of the run's length.
    const double plugHeat = kPi * R * R * (m.Hs + m.Lv);
    const double estimate = plugHeat / in.q;
    const double steps200 = estimate / StableStep(m, R, kMaxCells);
    int n = kMaxCells;
    if (steps200 * kMaxCells > kWorkBudget)
        n = std::max(kMinCells, static_cast<int>(std::cbrt(kWorkBudget * kMaxCells * kMaxCells / steps200)));
    const double dt = StableStep(m, R, n);
    const double estimatedSteps = estimate / dt;
    if (!std::isfinite(estimatedSteps) || estimatedSteps * n > 50.0 * kWorkBudget) return out;
    // The heat of the warm water left behind adds to the plug's own heat; a run longer than this
    // bound cannot end and is given up.
    const double maxSteps = 50.0 * estimatedSteps + 1000.0;

    const double dr = R / n;
    std::vector<double> H(n, 0.0), volume(n), conductanceGeometry(n, 0.0), T(n), flux(n, 0.0);
    for (int i = 0; i < n; ++i) {
        const double ri = i * dr, ro = (i + 1) * dr;
        volume[i] = kPi * (ro * ro - ri * ri);
        conductanceGeometry[i] = 2.0 * kPi * ro / dr;   // face between cells i and i+1
    }
    auto plugVolume = [&] {
        double v = 0.0;
        for (int i = 0; i < n; ++i) v += volume[i] * (1.0 - m.Dissociated(H[i]));
        return v;
    };

    const std::size_t stride = std::max<std::size_t>(1, static_cast<std::size_t>(estimatedSteps / 50000.0));
    std::vector<double> sampleTime{0.0}, samplePlug{kPi * R * R};
    double t = 0.0, plug = kPi * R * R, maxWall = in.Ta, end = -1.0;
    for (std::size_t step = 1; step <= static_cast<std::size_t>(maxSteps); ++step) {
        for (int i = 0; i < n; ++i) T[i] = m.Temperature(H[i]);
        for (int i = 0; i + 1 < n; ++i) {
            const double ka = m.Conductivity(H[i]), kb = m.Conductivity(H[i + 1]);
            const double kFace = 2.0 * ka * kb / (ka + kb);
            flux[i] = conductanceGeometry[i] * kFace * (T[i + 1] - T[i]);   // outward face of cell i, inward heat
        }
        for (int i = 0; i < n; ++i) {
            const double in_ = (i + 1 < n ? flux[i] : in.q);
            const double outward = (i > 0 ? flux[i - 1] : 0.0);
            H[i] += dt * (in_ - outward) / volume[i];
        }
        const double previous = plug;
        plug = plugVolume();
        maxWall = std::max(maxWall, m.Temperature(H[n - 1]));
        if (plug <= 0.0) {
            end = t + dt * previous / (previous - plug);
            t += dt;
            break;
        }
        t += dt;
        if (step % stride == 0) {
            sampleTime.push_back(t);
            samplePlug.push_back(plug);
        }
    }
    if (end <= 0.0) return out;
    sampleTime.push_back(end);
    samplePlug.push_back(0.0);

    out.valid = true;
    out.totalTime = end;
    for (int k = 1; k <= 9; ++k) {
        const double tk = end * k / 10.0;
        const auto it = std::upper_bound(sampleTime.begin(), sampleTime.end(), tk);
        const std::size_t j = static_cast<std::size_t>(it - sampleTime.begin());   // sampleTime[j-1] <= tk
        double v = samplePlug.back();
        if (j < sampleTime.size()) {
            const double w = (tk - sampleTime[j - 1]) / (sampleTime[j] - sampleTime[j - 1]);
            v = samplePlug[j - 1] + w * (samplePlug[j] - samplePlug[j - 1]);
        }
        out.times[k - 1] = tk;
        out.radii[k - 1] = std::sqrt(std::max(0.0, v) / kPi);
    }
    out.maxWallTemperature = maxWall;
    out.cells = n;
    out.cellOuterRadius.resize(n);
    out.finalTemperature.resize(n);
    for (int i = 0; i < n; ++i) {
        out.cellOuterRadius[i] = (i + 1) * dr;
        out.finalTemperature[i] = m.Temperature(H[i]);
    }
    out.sensible = m.Hs;
    out.latent = m.Lv;
    out.waterCapacity = m.Cw;
    return out;
}

}  // namespace tavrel::calvor
