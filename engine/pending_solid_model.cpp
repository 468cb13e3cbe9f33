// Placeholder until the pure-solid model is in the build: reports NotAvailable and marks every
// component as unable to enter the phase (phi = 1e100). Remove this file from the build when
// the model lands.

#include "pending_phase_model.h"

namespace tavrel::engine {

ModelStatus SolidFugacity(EngineState& state, double, double P, const double (&x)[kMaxComp], int,
                          double (&phi)[kMaxComp], double (&f)[kMaxComp]) {
    return PhaseModelNotAvailable(state, P, x, phi, f);
}

}  // namespace tavrel::engine
