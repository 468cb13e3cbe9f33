#pragma once
// The core recovery model called off the window thread. A recovery of many hours takes
// minutes of computing: the window keeps answering, the progress window shows how much of the
// recovery time has been simulated, and its stop button ends the model's run at its next
// record (the entry reads a stop request from its flag argument while it runs).

#include <string>

#include "core_recovery_page.h"
#include "plug_host.h"

namespace tavrel::plugtool {

class StopFlag;

// Calls `core` with the block on a worker thread and returns once the call has returned.
// Meanwhile this thread lets window events run every few milliseconds; after the first wait
// it shows the progress window (bar 1: the share of the recovery time simulated, bar 2: the
// percent dissociated so far, and the simulated time as a note) and turns a stop request into
// the entry's stop value in a.err. A run stopped so ends with a.err at that value.
void RunCoreWatched(CoreEntry* core, CoreArguments& a, PlugHost& host, StopFlag* stop);

// "Simulated 12.5 of 60 min of Recovery".
std::string SimulatedTimeNote(double t_s, double tr_s);

}  // namespace tavrel::plugtool
