#include "result_check.h"

#include <algorithm>
#include <cmath>

#include "gibbs_core.h"
#include "phase_properties.h"
#include "phase_slots.h"
#include "setup_file_readers.h"
#include "starting_point.h"

namespace tavrel::engine {

namespace {

// Well above what the default tolerances leave (a few 1e-6).
constexpr double kBalanceFloor = 1e-4;
constexpr double kBalancePerTolerance = 100.0;
// No hydrate of any guest and no ice is stable anywhere near this temperature.
constexpr double kSolidWaterCeiling_K = 400.0;

constexpr int At(int i, int j) { return j * kMaxComp + i; }

bool IsExpansion(int code) {
    return code == static_cast<int>(CalcCode::ValveExpansion) || code == static_cast<int>(CalcCode::Turboexpansion);
}

// The feed the result's amounts refer to: the expansions work on the feed without water and
// what follows it, renormalised.
std::array<double, kMaxComp> BalanceFeed(const EngineState& s, int code) {
    std::array<double, kMaxComp> z{};
    const int n = s.comp.nComp;
    for (int i = 0; i < n; ++i) z[static_cast<std::size_t>(i)] = s.comp.z[i];
    if (!IsExpansion(code) || !WaterIsComponent(s)) return z;
    const int kept = s.comp.nCompW - 1;
    double sum = 0.0;
    for (int i = 0; i < kept; ++i) sum += z[static_cast<std::size_t>(i)];
    for (int i = 0; i < n; ++i) {
        double& zi = z[static_cast<std::size_t>(i)];
        zi = i < kept && sum > 0.0 ? zi / sum : 0.0;
    }
    return z;
}

bool FeedNotHeld(const EngineState& s, int code, const ResultBlock& b) {
    const auto z = BalanceFeed(s, code);
    return !HoldsFeed(z.data(), s.comp.nComp, BalanceLimit(s.settings), [&](int i) {
        double held = 0.0;
        for (int j = 0; j < s.phases.nPhase; ++j) held += b.frac[static_cast<std::size_t>(j)] * b.comp[static_cast<std::size_t>(At(i, j))];
        return held;
    });
}

bool SolidWaterTooWarm(const EngineState& s, const ResultBlock& b) {
    if (!(s.T > kSolidWaterCeiling_K)) return false;
    for (PhaseKind kind : {PhaseKind::Ice, PhaseKind::SI, PhaseKind::SII, PhaseKind::SH}) {
        // The caller's slots are in the order of the file.
        const int slot = s.phases.kindSlot[static_cast<int>(kind) - 1];
        if (slot != kNoSlot && b.frac[static_cast<std::size_t>(slot)] > kPresentAmount) return true;
    }
    return false;
}

// The catalogue identifier of the one component a pure solid is made of.
constexpr struct {
    PhaseKind kind;
    int id;
} kPureSolids[] = {{PhaseKind::Ice, 55}, {PhaseKind::NaClSolid, 59}, {PhaseKind::KClSolid, 60}, {PhaseKind::CaCl2Solid, 61}};
// A pure solid holds its component to the last digits the tolerances leave.
constexpr double kPureShare = 0.999;
constexpr double kCompositionSumSlack = 1e-3;

bool Present(const ResultBlock& b, int slot) { return slot != kNoSlot && b.frac[static_cast<std::size_t>(slot)] > kPresentAmount; }

// Ice holding nothing but methane at 2460 bar came back as a stable result.
bool SolidNotPure(const EngineState& s, const ResultBlock& b) {
    for (const auto& solid : kPureSolids) {
        const int slot = s.phases.kindSlot[static_cast<int>(solid.kind) - 1];
        if (!Present(b, slot)) continue;
        double own = 0.0;
        for (int i = 0; i < s.comp.nComp; ++i) {
            if (s.comp.id[i] == solid.id) own += b.comp[static_cast<std::size_t>(At(i, slot))];
        }
        if (!(own >= kPureShare)) return true;
    }
    return false;
}

// A present slot, or the specified one of an incipient point, whose mole fractions do not add
// up to 1 (an sII hydrate of all zeros came back with that ice).
bool NoComposition(const EngineState& s, int code, const ResultBlock& b) {
    const bool specifiedFraction = code == static_cast<int>(CalcCode::TPhaseFlash) || code == static_cast<int>(CalcCode::PPhaseFlash);
    for (int j = 0; j < s.phases.nPhase; ++j) {
        if (!Present(b, j) && !(specifiedFraction && j == s.phases.specPhase)) continue;
        double sum = 0.0;
        for (int i = 0; i < s.comp.nComp; ++i) sum += b.comp[static_cast<std::size_t>(At(i, j))];
        if (!(std::fabs(sum - 1.0) <= kCompositionSumSlack)) return true;
    }
    return false;
}

}  // namespace

double BalanceLimit(const CallSettings& settings) {
    return std::max(kBalanceFloor, kBalancePerTolerance * settings.compositionTolerance);
}

ResultBlock CollectResults(EngineState& state) {
    RestorePhaseOrder(state);
    ResultBlock b;
    const Solution& sol = state.sol;
    for (int j = 0; j < state.phases.nPhase; ++j) {
        b.frac[static_cast<std::size_t>(j)] = sol.alpha[j];
        b.frac[static_cast<std::size_t>(kMaxSlots + j)] = sol.theta[j];
        for (int i = 0; i < state.comp.nComp; ++i) b.comp[static_cast<std::size_t>(At(i, j))] = sol.x[j][i];
        const PhaseProperties props = SlotProperties(state, j);
        b.V[static_cast<std::size_t>(j)] = props.V;
        b.H[static_cast<std::size_t>(j)] = props.H;
        b.S[static_cast<std::size_t>(j)] = props.S;
    }
    for (int c = 0; c < kCageKinds; ++c) {
        for (int i = 0; i < state.comp.nComp; ++i) b.occ[static_cast<std::size_t>(At(i, c))] = sol.occupancy[c][i];
    }
    return b;
}

bool ResultFinite(const EngineState& s, const ResultBlock& b) {
    if (!std::isfinite(s.T) || !std::isfinite(s.P)) return false;
    // Elements the caller does not receive are zero, so the whole block can be tested.
    auto finite = [](const auto& values) {
        return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
    };
    return finite(b.frac) && finite(b.comp) && finite(b.V) && finite(b.H) && finite(b.S) && finite(b.occ);
}

ResultDefect CheckResult(const EngineState& state, int code, const ResultBlock& block) {
    if (FeedNotHeld(state, code, block)) return ResultDefect::FeedNotHeld;
    if (SolidWaterTooWarm(state, block)) return ResultDefect::SolidWaterTooWarm;
    if (SolidNotPure(state, block)) return ResultDefect::SolidNotPure;
    if (NoComposition(state, code, block)) return ResultDefect::NoComposition;
    return ResultDefect::None;
}

bool CurveFinite(const double* T, const double* P) {
    for (int k = 0; k < kMaxCurvePoints && T[k] != 0.0; ++k) {
        if (!std::isfinite(T[k]) || !std::isfinite(P[k])) return false;
    }
    return true;
}

}  // namespace tavrel::engine
