#pragma once
// One piece of work in a forked child process, so that a crash or a sanitizer report ends
// that child and not the run.

#include <functional>

namespace tavrel::fuzz {

enum class ChildEnd { Exited, Signalled, TimedOut, NotStarted };

struct ChildResult {
    ChildEnd end = ChildEnd::NotStarted;
    int code = 0;   // exit status, or the signal
};

// Runs `body` in a child that exits with its return value; kills it after `seconds`.
ChildResult RunInChild(const std::function<int()>& body, double seconds);

}  // namespace tavrel::fuzz
