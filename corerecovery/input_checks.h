#pragma once
// Inputs a run can use. The stepping loop divides by sizes, diffusivities, latent heats and
// the logarithm of the pressure, so anything that would make one of them zero, negative or
// not finite is refused before the run starts.

#include "core_inputs.h"

namespace tavrel::corerecovery {

// A run longer than this is refused: at two to three million steps a second it would
// already hold the caller for two to three minutes.
constexpr double kMaxSteps = 4e8;

// The explicit scheme keeps theta bounded only while every step factor over ds^2 stays at or
// below one half.
constexpr double kMaxStepFactor = 0.5;

// Everything but the length of the run.
bool InputsUsable(const CoreInputs& in);

// For usable inputs: whether the recovery time needs no more than kMaxSteps steps, and the
// longest recovery time (s) that does.
bool WithinStepBound(const CoreInputs& in);
double LongestRecoveryTime(const CoreInputs& in);

}  // namespace tavrel::corerecovery
