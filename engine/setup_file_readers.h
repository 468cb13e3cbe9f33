#pragma once
// Readers of the engine's two set-up files. Every count, identifier, slot number and
// number is checked against the engine's capacities: a file that does not fit is refused
// (the entry then reports the files as missing) instead of being read past its tables.

#include <string>

#include "engine_state.h"

namespace tavrel::engine {

// Full path of a set-up file: the first folderPathLength characters of folderPath
// followed directly by the file name.
std::string SetupFilePath(const char* folderPath, int folderPathLength, const char* fileName);

bool ReadComponentFile(EngineState& state, const std::string& path);
bool ReadPhaseFile(EngineState& state, const std::string& path);

// The specified phase works in the last slot; RestorePhaseOrder puts slots, amounts,
// stability values and compositions back into the order of the file.
void MoveSpecifiedPhaseLast(EngineState& state);
void RestorePhaseOrder(EngineState& state);

}  // namespace tavrel::engine
