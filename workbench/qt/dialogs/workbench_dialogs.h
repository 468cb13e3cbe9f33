#pragma once
// The Workbench's modal dialogs as Qt views over workbench_core. Each runs modally over
// `parent`, applies the user's choice through the core's commands (messages and questions go
// through `host`), and returns true when OK was taken and the state may have changed.

#include "engine_client.h"
#include "inhibitor_requirement_dialog.h"
#include "runner_hooks.h"
#include "ui_host.h"
#include "workbench_state.h"

class QWidget;

namespace tavrel::workbench::qt {

// Select > Feed Components and the "C&omponents" button: the check boxes of the catalogue,
// then the sequence that rebuilds the list, the feed grid and the tables.
bool RunComponentDialog(WorkbenchState& state, UiHost& host, const RunnerHooks& hooks, QWidget* parent);
// Select > Units and the "U&nits" button.
bool RunUnitsDialog(WorkbenchState& state, UiHost& host, QWidget* parent);
// Select > Phases.
bool RunPhasesDialog(WorkbenchState& state, UiHost& host, const RunnerHooks& hooks, QWidget* parent);
// Tools > Output Options and Tools > Convergence Criterion.
bool RunOutputOptionsDialog(WorkbenchState& state, UiHost& host, QWidget* parent);
bool RunConvergenceDialog(WorkbenchState& state, UiHost& host, QWidget* parent);
// The feed panel's "Aqueous Calculator" button.
bool RunAqueousCalculatorDialog(WorkbenchState& state, UiHost& host, const engineclient::EngineClient& engine,
                                QWidget* parent);
// The feed panel's "Inhibitor Requirement" button; `curvesView` shows its "Curves".
bool RunInhibitorRequirementDialog(WorkbenchState& state, UiHost& host, const engineclient::EngineClient& engine,
                                   QWidget* parent, const CurvesView& curvesView);
// View > Component Properties (also a double click on the feed grid), with its BIP table;
// View > Petroleum Fraction Properties; Edit > Change PF Names.
bool RunComponentPropertyTable(WorkbenchState& state, UiHost& host, QWidget* parent);
bool RunPFPropertyTable(WorkbenchState& state, UiHost& host, QWidget* parent);
bool RunPFNamesTable(WorkbenchState& state, UiHost& host, QWidget* parent);

}  // namespace tavrel::workbench::qt
