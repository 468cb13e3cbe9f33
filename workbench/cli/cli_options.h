#pragma once
// The options every command of the command line shares, applied to a Workbench state.

#include <array>
#include <string>

#include "cli_aqueous.h"
#include "cli_host.h"
#include "workbench_state.h"

namespace tavrel::cli {

struct GlobalOptions {
    std::string feed;                      // "Name=amount,..."
    std::string feedUnit = "moles";
    std::array<std::string, 6> units;      // temperature .. entropy; empty keeps the default
    std::string show;                      // report sections
    std::string phases;                    // allowed phase kinds; empty: all
    std::string structures;                // hydrate structures to include; empty: all
    std::string gibbsTolerance, compositionTolerance;   // exponents n of 1E-n
    std::string gibbsIterations, compositionIterations;
    std::string initialGuess;              // "ideal" or "incipient"
    std::string timeOut;                   // seconds
    bool single = false;                   // engine in this process, no wall-clock time-out
    AqueousOptions aqueous;                // water and inhibitor amounts in field units
};

// Units, feed unit, options, phases, structures and convergence settings, then the feed
// (entered as typed). False with a message in `error`, or with an empty `error` when the
// Workbench has shown its own message through the host.
bool PrepareState(workbench::WorkbenchState& state, const GlobalOptions& options, CliHost& host, std::string& error);

}  // namespace tavrel::cli
