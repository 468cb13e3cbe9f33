#pragma once
// Steps of the calculation runner that the commands of this library call at fixed points of
// their sequences. The runner fills them in; an empty hook is skipped (SetVariables then
// falls back to building the component list alone).

#include <functional>

namespace tavrel::workbench {

struct WorkbenchState;
class UiHost;

struct RunnerHooks {
    // SetVariables(initial): false when it showed a message.
    std::function<bool(WorkbenchState&, UiHost&, int initial)> SetVariables;
    // DetPha: rebuilds the candidate phases and the phase choosers.
    std::function<void(WorkbenchState&)> DetPha;
};

}  // namespace tavrel::workbench
