#include "one_sided_model.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace tavrel::morlick {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kDynPerPsi = 68947.572932;        // dyn/cm2
constexpr double kCm2PerDarcy = 9.869233e-9;
constexpr double kCmPerInch = 2.54;
constexpr double kCmPerFoot = 30.48;
constexpr double kGasConstantErg = 8.314462618e7;   // erg/(mol K)
constexpr double kGasConstantCal = 1.987204;        // cal/(mol K)
constexpr double kKelvin = 273.15;
// Cells along the plug: four per pipe radius, within these bounds (see README.md on long plugs).
constexpr int kMinCells = 40, kMaxCells = 1000;
// A cell below the wanted width grows by at most this share of it per step.
constexpr double kGrowthPerStep = 1.0 / 20.0;
constexpr int kMaxSteps = 200'000;
constexpr int kMaxNewton = 30;

bool Positive(double x) { return std::isfinite(x) && x > 0.0; }

bool Acceptable(const OneSidedInputs& in) {
    for (double x : {in.Pu, in.Pd, in.Peq, in.radius_in, in.permeability_darcy, in.length_ft, in.heatDissociation,
                     in.rhoHydrate, in.spacing})
        if (!Positive(x)) return false;
    for (double x : {in.Tu, in.Td, in.h, in.porosity})
        if (!std::isfinite(x)) return false;
    return in.Tu > in.Td && in.Td > -kKelvin && in.Pu >= in.Pd && in.h >= 0.0 && in.porosity >= 0.0 &&
           in.porosity < 1.0 && in.spacing < 1.0;
}

// Thomas algorithm for a tridiagonal system; the matrix here is diagonally dominant.
void SolveTridiagonal(std::vector<double>& lower, std::vector<double>& diag, std::vector<double>& upper,
                      std::vector<double>& rhs) {
    const std::size_t n = diag.size();
    for (std::size_t i = 1; i < n; ++i) {
        const double m = lower[i] / diag[i - 1];
        diag[i] -= m * upper[i - 1];
        rhs[i] -= m * rhs[i - 1];
    }
    rhs[n - 1] /= diag[n - 1];
    for (std::size_t i = n - 1; i-- > 0;) rhs[i] = (rhs[i] - upper[i] * rhs[i + 1]) / diag[i];
}

struct Plug {
    double R, S, Lv, h, TuK, TdK, B, psiEq, psiD;
    double molesPerCalorie;   // gas released per calorie taken up by the hydrate
    double conductance;   // k A / (2 mu Rg T): molar flow per unit gradient of P^2
    double annulusConductance;   // the same for an open annulus, per cm3 of gap cubed
    double dx;
    int n;

    // Equilibrium temperature at the pressure whose square is psi (Clausius-Clapeyron through
    // the plug's own equilibrium point Peq, Td).
    double Teq(double psi) const { return 1.0 / (1.0 / TdK - 0.5 * std::log(psi / psiEq) / B); }
    double DrivingDifference(double psi) const { return std::max(0.0, TuK - Teq(psi)); }
    // Heat flux into the plug surface per kelvin across wall and water film, cal/(s cm2 K).
    double FluxPerKelvin(double gap) const { return 1.0 / (1.0 / h + gap / kWaterConductivity); }
    // Time for a gap to grow from `from` to `to` with a fixed temperature difference.
    double GrowthTime(double from, double to, double dT) const {
        return Lv * ((to * to - from * from) / (2.0 * kWaterConductivity) + (to - from) / h) / dT;
    }
    // The gap after `dt` from `gap`: the root of that relation.
    double GrownGap(double gap, double dT, double dt) const {
        const double a = 1.0 / (2.0 * kWaterConductivity), b = 1.0 / h;
        const double c = a * gap * gap + b * gap + dT * dt / Lv;
        return (-b + std::sqrt(b * b + 4.0 * a * c)) / (2.0 * a);
    }
};

Plug MakePlug(const OneSidedInputs& in) {
    Plug p{};
    p.R = in.radius_in * kCmPerInch;
    p.S = in.spacing * p.R;
    p.Lv = (1.0 - in.porosity) * in.rhoHydrate * in.heatDissociation;
    p.h = in.h > 0.0 ? in.h : kBareWallCoefficient;
    p.TuK = in.Tu + kKelvin;
    p.TdK = in.Td + kKelvin;
    p.molesPerCalorie = 1.0 / (in.heatDissociation * kHydrateMassPerGasMole);
    p.B = in.heatDissociation * kHydrateMassPerGasMole / kGasConstantCal;
    const double peq = in.Peq * kDynPerPsi, pd = in.Pd * kDynPerPsi;
    p.psiEq = peq * peq;
    p.psiD = pd * pd;
    const double L = in.length_ft * kCmPerFoot;
    p.n = std::clamp(static_cast<int>(std::lround(4.0 * L / p.R)), kMinCells, kMaxCells);
    p.dx = L / p.n;
    p.conductance = in.permeability_darcy * kCm2PerDarcy * kPi * p.R * p.R /
                    (2.0 * kGasConstantErg * p.TdK * kGasViscosity);
    // A thin annulus of width w: area 2 pi R w, permeability w^2 / 12 (flow between plates).
    p.annulusConductance = 2.0 * kPi * p.R / 12.0 / (2.0 * kGasConstantErg * p.TdK * kGasViscosity);
    return p;
}

// Steady gas pressure along the plug for the present gaps: the gas released at the wall of
// each cell flows through the plug to the downstream face (held at Pd); the upstream face is
// closed. Released gas depends on the pressure through the equilibrium temperature, so the
// system is solved by Newton's method (a tridiagonal M-matrix, warm-started). Returns false
// when it does not converge.
bool SolvePressure(const Plug& p, const std::vector<double>& gap, std::vector<double>& psi) {
    const int n = p.n;
    // Gas released per cm of plug and per kelvin of driving difference, mol/(s cm K): the heat
    // reaching the plug's surface over the heat of dissociation, a mole per 120 g of hydrate.
    std::vector<double> c(n), lower(n), diag(n), upper(n), rhs(n);
    for (int j = 0; j < n; ++j)
        c[j] = gap[j] < p.R ? 2.0 * kPi * p.R * p.FluxPerKelvin(gap[j]) * p.molesPerCalorie : 0.0;
    // Face conductances: the pores, and the annulus where it is open on both sides of a face
    // (the downstream face is reached through the first cell's annulus).
    std::vector<double> face(n);   // face[j]: between cell j and the one downstream of it
    for (int j = 0; j < n; ++j) {
        const double open = j == 0 ? gap[0] : std::min(gap[j], gap[j - 1]);
        face[j] = (p.conductance + p.annulusConductance * open * open * open) / (j == 0 ? 0.5 * p.dx : p.dx);
    }
    double largest = 0.0;
    for (int iter = 0; iter < kMaxNewton; ++iter) {
        largest = 0.0;
        for (int j = 0; j < n; ++j) {
            const double down = face[j], up = j + 1 < n ? face[j + 1] : 0.0;
            const double below = j == 0 ? p.psiD : psi[j - 1];
            const double above = j + 1 < n ? psi[j + 1] : psi[j];
            const double dT = p.DrivingDifference(psi[j]);
            const double released = c[j] * dT * p.dx;
            rhs[j] = -(down * (psi[j] - below) - up * (above - psi[j]) - released);
            // d(released)/d(psi): the equilibrium temperature rises with pressure.
            const double T = p.Teq(psi[j]);
            const double dReleased = dT > 0.0 ? -c[j] * p.dx * T * T / (2.0 * p.B * psi[j]) : 0.0;
            lower[j] = j > 0 ? -down : 0.0;
            upper[j] = j + 1 < n ? -up : 0.0;
            diag[j] = down + up - dReleased;
        }
        SolveTridiagonal(lower, diag, upper, rhs);
        for (int j = 0; j < n; ++j) {
            psi[j] = std::max(psi[j] + rhs[j], p.psiD);
            largest = std::max(largest, std::abs(rhs[j]) / psi[j]);
        }
        if (!std::isfinite(largest)) return false;
        if (largest < 1e-9) return true;
    }
    // Large contrasts between open and closed faces leave a rounding floor; a millionth of the
    // pressure moves the equilibrium temperature by microkelvins.
    return largest < 1e-6;
}

}  // namespace

OneSidedResult RunOneSided(const OneSidedInputs& in) {
    OneSidedResult out;
    if (!Acceptable(in)) return out;
    const Plug p = MakePlug(in);
    out.cells = p.n;
    const double freeDrive = p.DrivingDifference(p.psiD);
    if (!(freeDrive > 0.0)) return out;
    out.heatLimited_h = p.GrowthTime(0.0, p.S, freeDrive) / 3600.0;

    std::vector<double> gap(p.n, 0.0), psi(p.n, p.psiD), dT(p.n);
    double t = 0.0;
    // Rounding must not leave a gap a hair short of the width, to be stepped towards for ever.
    const double open = p.S * (1.0 - 1e-9);
    for (int step = 1; step <= kMaxSteps; ++step) {
        if (!SolvePressure(p, gap, psi)) return out;
        double dt = INFINITY;
        for (int j = 0; j < p.n; ++j) {
            dT[j] = p.DrivingDifference(psi[j]);
            if (gap[j] < open && dT[j] > 0.0)
                dt = std::min(dt, p.GrowthTime(gap[j], gap[j] + kGrowthPerStep * p.S, dT[j]));
        }
        if (!std::isfinite(dt)) return out;   // a cell short of the width gets no heat
        double lastCrossing = 0.0;
        bool allOpen = true;
        for (int j = 0; j < p.n; ++j) {
            if (dT[j] <= 0.0) {
                allOpen = allOpen && gap[j] >= open;
                continue;
            }
            const double before = gap[j];
            gap[j] = std::min(p.GrownGap(before, dT[j], dt), p.R);
            if (before < open && gap[j] >= open)
                lastCrossing = std::max(lastCrossing, p.GrowthTime(before, p.S, dT[j]));
            allOpen = allOpen && gap[j] >= open;
        }
        if (allOpen) {
            out.valid = true;
            out.restart_h = (t + std::min(lastCrossing, dt)) / 3600.0;
            out.steps = step;
            return out;
        }
        t += dt;
    }
    return out;
}

}  // namespace tavrel::morlick
