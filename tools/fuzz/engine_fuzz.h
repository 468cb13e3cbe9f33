#pragma once
// The engine entry under fuzzed set-up files and arguments: valid inputs of every
// calculation code are damaged at random and each is run in a process of its own. Faults are
// a call that dies (a signal; under the sanitizers every report ends the process) and a
// success (status 0 or 1) whose returned values are not numbers or whose phases do not hold
// the feed. A call that outlives its wall-clock limit is counted, not a fault: the critical
// point has no processor-time limit of its own.

#include "fuzz_report.h"

namespace tavrel::fuzz {

// Runs options.count inputs; false when the libraries could not be bound (error says why).
bool FuzzEngine(const FuzzOptions& options, FuzzReport& report, std::string& error);

}  // namespace tavrel::fuzz
