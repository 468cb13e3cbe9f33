#pragma once
// Per-position model parameters built from the component identifiers at every call.

#include "engine_limits.h"

namespace tavrel::engine {

struct ModelParameters {
};

}  // namespace tavrel::engine
