// The third start-up of an incipient hydrate point. Both initial-estimate methods can fail
// far from the point: the ideal-K start of a warm gas mixture wanders into the vapour/liquid
// split, and a gas-gravity first guess of 2 bar for nitrogen sends the Newton step towards
// zero pressure, where the absent hydrate empties. A flash without the hydrate is robust, and
// the sign of f_water(hydrate) - f_water(reference) at its result says on which side of the
// incipient point it lies; the nearest change of sign brackets the point.

#include <cmath>
#include <optional>

#include "calculation_dispatch.h"
#include "gibbs_core.h"
#include "hydrate_model.h"
#include "phase_fugacity.h"
#include "phase_slots.h"
#include "processor_clock.h"
#include "starting_point.h"

namespace tavrel::engine {

namespace {

// The bracket widens by these steps from the first value, within the range of pressures and
// temperatures a hydrate calculation can meaningfully ask for.
constexpr double kPressureFactor = 1.5;
constexpr double kMinPressure_bar = 0.01;
constexpr double kMaxPressure_bar = 10000.0;
constexpr double kTemperatureStep_K = 2.0;
constexpr double kMinTemperature_K = 150.0;
constexpr double kMaxTemperature_K = 400.0;
constexpr int kMaxWidenings = 40;
// Eight halvings leave a pressure bracket of 0.2 % or a temperature bracket of 0.01 K: the
// core converges from there in a few passes.
constexpr int kBisections = 8;

// f_water(specified hydrate) - f_water(reference phase) after a flash without the hydrate at
// X; negative where the hydrate forms. Nothing when the flash did not converge.
std::optional<double> HydrateWaterExcess(EngineState& s, int code, double X) {
    (code == static_cast<int>(CalcCode::TPhaseFlash) ? s.P : s.T) = X;
    StartFromFlashWithoutSpecifiedPhase(s);
    if (TimeOutReached(s.settings)) return std::nullopt;
    const double g = s.sol.gibbsResidual, x = s.sol.compositionResidual;
    if (!(g < 100.0 * s.settings.gibbsTolerance && x < 100.0 * s.settings.compositionTolerance)) return std::nullopt;
    if (NegativeResult(s)) return std::nullopt;

    CoreWorkspace& c = s.core;
    const int r = s.sol.referenceSlot;
    const int h = s.phases.specPhase;
    const int water = s.comp.nCompW - 1;
    s.params.cache.clear();
    if (PhaseFugacity(s, s.T, s.P, s.sol.x, r, c.f, c.phi) != ModelStatus::Ok) return std::nullopt;
    if (PhaseFugacity(s, s.T, s.P, s.sol.x, h, c.f, c.phi) != ModelStatus::Ok) return std::nullopt;
    HydrateSlotComposition(s, h, s.sol.x[h]);
    if (PhaseFugacity(s, s.T, s.P, s.sol.x, h, c.f, c.phi) != ModelStatus::Ok) return std::nullopt;
    s.params.cache.clear();
    const double excess = c.f[h][water] - c.f[r][water];
    if (!std::isfinite(excess)) return std::nullopt;
    return excess;
}

}  // namespace

bool BracketedHydrateStart(EngineState& s, int code, double firstValue) {
    const bool pressure = code == static_cast<int>(CalcCode::TPhaseFlash);
    if (!pressure && code != static_cast<int>(CalcCode::PPhaseFlash)) return false;
    const PhaseList& p = s.phases;
    if (p.specPhase < 0 || p.specPhase >= p.nPhase || p.nPhase < 2 || p.specFraction != 0.0) return false;
    if (!IsHydrateKind(KindOfSlot(p, p.specPhase)) || !WaterIsComponent(s)) return false;

    const double lowest = pressure ? kMinPressure_bar : kMinTemperature_K;
    const double highest = pressure ? kMaxPressure_bar : kMaxTemperature_K;
    auto clamp = [&](double X) { return std::fmin(highest, std::fmax(lowest, X)); };
    // The hydrate forms towards higher pressure or lower temperature.
    auto towardsHydrate = [&](double X) { return pressure ? X * kPressureFactor : X - kTemperatureStep_K; };
    auto awayFromHydrate = [&](double X) { return pressure ? X / kPressureFactor : X + kTemperatureStep_K; };

    double X = clamp(std::isfinite(firstValue) && firstValue > 0.0 ? firstValue : (pressure ? 10.0 : 280.0));
    std::optional<double> excess;
    for (int k = 0; k < kMaxWidenings && !excess; ++k) {
        excess = HydrateWaterExcess(s, code, X);
        if (!excess) X = clamp(towardsHydrate(X));
    }
    if (!excess) return false;

    // Walk from the first value until the sign changes: the nearest bracket, never a far root.
    const bool formsHere = *excess < 0.0;
    double inside = X, outside = X;   // hydrate forms at `inside`, not at `outside`
    bool bracketed = false;
    for (int k = 0; k < kMaxWidenings; ++k) {
        const double next = clamp(formsHere ? awayFromHydrate(X) : towardsHydrate(X));
        if (next == X) break;
        const auto e = HydrateWaterExcess(s, code, next);
        if (TimeOutReached(s.settings)) return false;
        if (e && (*e < 0.0) != formsHere) {
            inside = formsHere ? X : next;
            outside = formsHere ? next : X;
            bracketed = true;
            break;
        }
        X = next;
    }
    if (!bracketed) return false;

    for (int k = 0; k < kBisections; ++k) {
        const double middle = pressure ? std::sqrt(inside * outside) : 0.5 * (inside + outside);
        const auto e = HydrateWaterExcess(s, code, middle);
        if (!e) break;
        (*e < 0.0 ? inside : outside) = middle;
    }
    const double start = pressure ? std::sqrt(inside * outside) : 0.5 * (inside + outside);
    (pressure ? s.P : s.T) = start;
    StartFromFlashWithoutSpecifiedPhase(s);
    s.sol.theta[p.specPhase] = 0.0;
    return !TimeOutReached(s.settings);
}

}  // namespace tavrel::engine
