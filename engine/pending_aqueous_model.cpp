// Placeholder until the aqueous model is in the build: reports NotAvailable and marks every
// component as unable to enter the phase (phi = 1e100), so that a caller that ignores the
// status sees a phase that cannot form rather than plausible numbers. Remove this file from
// the build when the model lands.

#include "pending_phase_model.h"

namespace tavrel::engine {

ModelStatus AqueousFugacity(EngineState& state, double, double P, const double (&x)[kMaxComp],
                            double (&phi)[kMaxComp], double (&f)[kMaxComp]) {
    return PhaseModelNotAvailable(state, P, x, phi, f);
}

}  // namespace tavrel::engine
