#pragma once
// The component list: built from the component dialog's check boxes, with its counts.

#include <string>

#include "runner_hooks.h"
#include "workbench_state.h"

namespace tavrel::workbench {

class UiHost;

std::string TooManyComponentsMessage();   // "No more than 30 components may be selected." ...
inline constexpr const char* kEmptyFeedMessage =
    "Error!  Feed is empty.  You must select at least one component.";

// Builds kC and the counts from the selection: checked identifiers 1-30, then the fractions
// 31..30+nPF, then checked identifiers 51-61. More than 30 components or none shows its
// message and returns false; the list then stays as it was, so kC never holds more than 30
// identifiers and never disagrees with nComp.
bool SetnComp(WorkbenchState& state, UiHost& host);

// nCompW, nCompA, IonFlag and nIon of the current list (ion flags from Moles > 0).
void UpdateComponentCounts(WorkbenchState& state);

// The component dialog. Open returns the check states to restore on Cancel and shows nPF in
// the count list ("1" when there are none).
ComponentSelection OpenComponentDialog(WorkbenchState& state);
void CancelComponentDialog(WorkbenchState& state, const ComponentSelection& remembered);
void ClearAllComponents(WorkbenchState& state);
// OK: the two limit checks on the checked boxes; false keeps the dialog open.
bool ComponentDialogOk(WorkbenchState& state, UiHost& host);

// What the main window runs after the dialog's OK: keeps the amounts of components that
// stay, rebuilds the list, the feed grid, the phases and the property tables, and enables
// the aqueous calculator when water, an inhibitor or a salt is checked.
bool ApplyComponentSelection(WorkbenchState& state, UiHost& host, const RunnerHooks& hooks);

}  // namespace tavrel::workbench
