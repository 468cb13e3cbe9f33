#pragma once
// A hydrate answer reported while another structure's calculation failed: whether the failed
// structure would form at the reported point (the engine's hydrate-structure test), and what
// the report and the hydrate panel say about it.

#include <string>
#include <vector>

#include "runner.h"

namespace tavrel::workbench {

enum class StructureVerdict { WouldForm, WouldNotForm, NotTested };

struct FailedStructure {
    int structure = 0;   // 1 sI, 2 sII, 3 sH
    StructureVerdict verdict = StructureVerdict::NotTested;
};

// One more engine call: the reported structure's calculation started from its answer `value`
// (P in bar for P given T, T in K for T given P) with the failed structures to test at the
// point it finds. A structure stays NotTested when that call does not converge stably or more
// than two structures failed. Leaves the state's engine results and status to the caller.
std::vector<FailedStructure> TestFailedStructures(WorkbenchState& state, UiHost& host, const EngineClient& engine,
                                                  int reported, double value, const std::vector<int>& failed);

// The report's lines about the failed structures (CR LF, two empty lines after), or empty.
std::string FailedStructureLines(const WorkbenchState& state, int reported, const std::vector<FailedStructure>& failed);
// The hydrate panel's short note ("sII failed and would form here: ..."), or empty.
std::string FailedStructureNote(const std::vector<FailedStructure>& failed);

}  // namespace tavrel::workbench
