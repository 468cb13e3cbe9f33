#pragma once
// Inputs a run can use. The stepping loop divides by sizes, diffusivities, latent heats and
// the logarithm of the pressure, so anything that would make one of them zero, negative or
// not finite is refused before the run starts.

#include "core_inputs.h"

namespace tavrel::corerecovery {

// A run longer than this is refused: at a few million steps a second it would hold the
// caller for minutes.
constexpr double kMaxSteps = 1e9;

// The explicit scheme keeps theta bounded only while every step factor over ds^2 stays at or
// below one half.
constexpr double kMaxStepFactor = 0.5;

bool InputsUsable(const CoreInputs& in);

}  // namespace tavrel::corerecovery
