#pragma once
// The Workbench's readers of its own files under damaged input: a project saved by the
// Workbench (every file the save writes) and the setup file, damaged at random, each opened
// in a process of its own through the readers' public functions. Faults: a crash (or a
// sanitizer report), a project refused without a message, and a setup file that is accepted
// but does not read back as it is written again.

#include "fuzz_report.h"

namespace tavrel::fuzz {

bool FuzzProjectFiles(const FuzzOptions& options, FuzzReport& report, std::string& error);
bool FuzzSetupFile(const FuzzOptions& options, FuzzReport& report, std::string& error);

}  // namespace tavrel::fuzz
