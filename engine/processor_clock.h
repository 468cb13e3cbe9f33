#pragma once

namespace tavrel::engine {

// Seconds of processor time used by this process: the engine's time-out and reported CPU
// time count work, not waiting.
double ProcessorSeconds();

// True when more processor time than the call's time-out has passed since its start.
struct CallSettings;
bool TimeOutReached(const CallSettings& settings);

}  // namespace tavrel::engine
