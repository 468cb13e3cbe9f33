#pragma once
// The last look at a result before the entry reports it: every value the caller receives is
// a number, the phases hold the whole feed, no hydrate or ice is present far above the
// temperature at which any of them melts, a present ice or salt holds only its own
// component, and every present slot (and the specified one) has a composition. A result
// that fails is not a success, whatever the core's residuals said.

#include <array>
#include <cmath>

#include "engine_state.h"

namespace tavrel::engine {

// The result arrays of codes 1 to 5 in the entry's layout, filled before anything reaches
// the caller.
struct ResultBlock {
    std::array<double, 2 * kMaxSlots> frac{};          // amounts, then stability values
    std::array<double, kMaxComp * kMaxSlots> comp{};   // column-major, 30 rows
    std::array<double, kMaxSlots> V{}, H{}, S{};
    std::array<double, kMaxComp * kCageKinds> occ{};
};

// Puts the slots back into the order of the file and fills the block from the solution and
// the property models at the state's T and P.
ResultBlock CollectResults(EngineState& state);

// True when T, P and every element of the block that the caller receives are finite.
bool ResultFinite(const EngineState& state, const ResultBlock& block);

enum class ResultDefect { None, FeedNotHeld, SolidWaterTooWarm, SolidNotPure, NoComposition };

// Largest miss of a component's balance that still counts as holding the feed: well above
// what the tolerances leave, far below a lost component.
double BalanceLimit(const CallSettings& settings);

// True when the phases hold the feed: every component's amount in all phases together,
// held(i), within `limit` of z[i], and no component of more than 1e-7 of the feed with less
// than 1 % of itself left.
template <typename Held>
bool HoldsFeed(const double* z, int n, double limit, Held held) {
    constexpr double kTraceFeed = 1e-7;
    constexpr double kLostShare = 0.01;
    for (int i = 0; i < n; ++i) {
        const double h = held(i);
        if (!(std::fabs(h - z[i]) <= limit)) return false;
        if (z[i] > kTraceFeed && h < kLostShare * z[i]) return false;
    }
    return true;
}

// Mass balance, the warm-solid test, the pure solids and the compositions of a finite result
// of code `code` (1 to 5). The expansions are balanced against the water-free feed they work
// on.
ResultDefect CheckResult(const EngineState& state, int code, const ResultBlock& block);

// True when a curve written to the caller's arrays (up to its terminating 0) holds only finite
// points.
bool CurveFinite(const double* T, const double* P);

}  // namespace tavrel::engine
