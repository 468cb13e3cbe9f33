// Placeholders until each dialog has its window; each is replaced by the dialog's own file.

#include "workbench_dialogs.h"

namespace tavrel::workbench::qt {

// Returns false, the same result a Run function gives when its dialog is cancelled, and leaves the
// state and host untouched.
bool RunComponentDialog(WorkbenchState&, UiHost&, const RunnerHooks&, QWidget*) { return false; }
bool RunUnitsDialog(WorkbenchState&, UiHost&, QWidget*) { return false; }
bool RunPhasesDialog(WorkbenchState&, UiHost&, const RunnerHooks&, QWidget*) { return false; }
bool RunOutputOptionsDialog(WorkbenchState&, UiHost&, QWidget*) { return false; }
bool RunConvergenceDialog(WorkbenchState&, UiHost&, QWidget*) { return false; }
// Like its neighbours, this reports that nothing was applied, so a caller proceeds as if the user
// had cancelled.
bool RunAqueousCalculatorDialog(WorkbenchState&, UiHost&, const engineclient::EngineClient&, QWidget*) {
    return false;
}
bool RunComponentPropertyTable(WorkbenchState&, UiHost&, QWidget*) { return false; }
bool RunPFPropertyTable(WorkbenchState&, UiHost&, QWidget*) { return false; }
bool RunPFNamesTable(WorkbenchState&, UiHost&, QWidget*) { return false; }

}  // namespace tavrel::workbench::qt
