#pragma once
// Shared pieces of the curve drivers: the test of a converged point, and the last accepted
// solution that a failed point falls back to.

#include <cmath>

#include "engine_state.h"
#include "gibbs_core.h"

namespace tavrel::engine {

// A point counts when the core converged (meta-stable included) to numbers.
inline bool PointConverged(const EngineState& s, Status status) {
    return (status == Status::StableConvergence || status == Status::MetaStableConvergence) &&
           std::isfinite(s.T) && std::isfinite(s.P) && s.T > 0.0 && s.P > 0.0;
}

// The solution of the last accepted point: a failed point leaves compositions and amounts that
// are no start for the next one.
class LastGoodSolution {
public:
    void keep(const EngineState& s) { sol_ = s.sol; }
    void restore(EngineState& s) const { s.sol = sol_; }

private:
    Solution sol_;
};

}  // namespace tavrel::engine
