/*
 * Reads the process's CPU time through clock_gettime. A failed read gives 0 seconds rather than an
 * error.
 */
#include "processor_clock.h"

#include <time.h>

#include "engine_state.h"

namespace tavrel::engine {

double ProcessorSeconds() {
    timespec now{};
    if (clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now) != 0) return 0.0;
    return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}

bool TimeOutReached(const CallSettings& settings) {
    return ProcessorSeconds() - settings.startCpu_s > settings.timeOut_s;
}

}  // namespace tavrel::engine
