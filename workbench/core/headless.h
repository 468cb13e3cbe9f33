#pragma once
// A Workbench without windows for programs that compute from given inputs (the command line,
// the validation tool): both libraries bound from an installation folder, default units, no
// setup file, the feed entered as if typed.

#include <optional>
#include <string>
#include <vector>

#include "engine_client.h"
#include "library_binding.h"
#include "workbench_state.h"

namespace tavrel::workbench {

class UiHost;

struct HeadlessWorkbench {
    WorkbenchState state;
    DravicelLibrary dravicel;
    std::optional<engineclient::EngineClient> engine;
};

// Binds libTavrel.so and libDravicel.so from `installFolder` (empty: the running program's
// folder) and readies the state. False with the Workbench's own library message in `error`.
bool OpenHeadlessWorkbench(HeadlessWorkbench& workbench, std::string installFolder, std::string& error);

struct FeedAmount {
    int id = 0;          // catalogue identifier; 31..50 are petroleum fractions 1..20
    double amount = 0.0; // in the state's feed unit
};

// Selects exactly these components (a fraction k brings fractions 1..k, those not given at
// amount 0), builds the list, the feed grid and the property tables, and enters the amounts.
// False after the Workbench's message (too many components, none).
bool EnterFeed(WorkbenchState& state, UiHost& host, const std::vector<FeedAmount>& feed);

}  // namespace tavrel::workbench
