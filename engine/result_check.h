#pragma once
// The last look at a result before the entry reports it: every value the caller receives is
// a number, the phases hold the whole feed, and no hydrate or ice is present far above the
// temperature at which any of them melts. A result that fails is not a success, whatever
// the core's residuals said.

#include <array>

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

enum class ResultDefect { None, FeedNotHeld, SolidWaterTooWarm };

// Mass balance and the warm-solid test of a finite result of code `code` (1 to 5). The
// expansions are balanced against the water-free feed they work on.
ResultDefect CheckResult(const EngineState& state, int code, const ResultBlock& block);

// True when a curve written to the caller's arrays (up to its terminating 0) holds only finite
// points.
bool CurveFinite(const double* T, const double* P);

}  // namespace tavrel::engine
