#pragma once
// One engine call in a child process under a wall-clock time-out. The engine cannot be
// stopped safely from inside (it keeps process-wide state and has no cancel point), so the
// call runs in a forked child on an argument block in shared memory; at the time-out the
// child is killed, and whatever it left half-written dies with it.

#include <functional>
#include <string>
#include <sys/types.h>

#include "engine_client.h"

namespace tavrel::workbench {

enum class ChildCallOutcome {
    Finished,     // the engine returned; the arguments hold its results
    TimedOut,     // killed at the time-out; the arguments are as they were
    Broken,       // killed because keepWaiting answered false; the arguments are as they were
    Crashed,      // the child ended without the engine returning; the arguments are as they were
    NotStarted,   // no shared memory or no child process; nothing ran (error says why)
};

struct ChildCall {
    ChildCallOutcome outcome = ChildCallOutcome::NotStarted;
    pid_t pid = -1;          // the child that ran the call (already waited for)
    std::string error;
};

inline constexpr int kPollMilliseconds = 10;

// Runs engine.call(arguments) in a child process and waits at most `waitSeconds` seconds,
// fractions included (0 or less, or not a number: the wait ends at once; a wait longer than
// any run is as good as none), polling the done flag every 10 ms. keepWaiting is asked at
// each poll. The child is always gone when this returns.
ChildCall CallEngineInChildProcess(const engineclient::EngineClient& engine,
                                   engineclient::EngineArguments& arguments, double waitSeconds,
                                   const std::function<bool()>& keepWaiting);

}  // namespace tavrel::workbench
