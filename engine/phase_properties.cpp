#include "phase_properties.h"

#include <limits>

namespace tavrel::engine {

// The property models of the phase kinds are not in place yet: report "not a number" rather
// than a plausible-looking zero.
PhaseProperties SlotProperties(EngineState&, int) {
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    return {nan, nan, nan};
}

}  // namespace tavrel::engine
