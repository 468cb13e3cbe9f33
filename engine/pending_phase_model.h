#pragma once
// What a phase model that is not in the build yet reports.

#include "phase_fugacity.h"
#include "srk_parameters.h"

namespace tavrel::engine {

inline ModelStatus PhaseModelNotAvailable(const EngineState& state, double P,
                                          const double (&x)[kMaxComp], double (&phi)[kMaxComp],
                                          double (&f)[kMaxComp]) {
    for (int k = 0; k < state.comp.nComp; ++k) {
        phi[k] = kNotInPhase;
        f[k] = kNotInPhase * x[k] * P;
    }
    return ModelStatus::NotAvailable;
}

}  // namespace tavrel::engine
