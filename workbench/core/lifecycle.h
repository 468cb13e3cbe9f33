#pragma once
// Start-up, the setup file at start and on a new project, exit and new project.

#include <functional>
#include <string>

#include "library_binding.h"
#include "workbench_state.h"

namespace tavrel::workbench {

class UiHost;

inline constexpr const char* kSetupLoadError = "Error loading setup file.";
inline constexpr const char* kSaveBeforeExitQuestion =
    "Would you like to save your project before exiting?";
inline constexpr const char* kExitTitle = "Exit Tavrel";

// Saves the project (the project-file commands); false when the user cancelled the file
// dialog or the save failed.
using SaveProjectFn = std::function<bool()>;

// Start-up: names and defaults are in a fresh state. An empty state.InstallFolder becomes
// the running program's folder and an empty state.DataFolder the user data folder (tests
// set their own). Checks that both libraries are present (and binds the Property data
// library into `dravicel` and state.dravicel), runs FormLoad and SetUnits. False when the
// program must end (after the library message).
bool StartWorkbench(WorkbenchState& state, UiHost& host, DravicelLibrary& dravicel);

// All phases selected, the setup file read (a damaged one gives its message and the default
// units; a missing one, as on a first start, is written quietly with the default units),
// feed unit Moles, the output box back to its banner, Undo disabled.
void FormLoad(WorkbenchState& state, UiHost& host);

// Exit: asks to save first. Yes saves; a save that is cancelled or fails aborts the exit
// like Cancel, so no work is lost. Then the setup file is written to the data folder.
// True when the program may close.
bool ExitWorkbench(WorkbenchState& state, UiHost& host, const SaveProjectFn& saveProject);

// New project: the same question and the same treatment of a failed save; then an empty
// list and feed, default names, FormLoad again (units come back from the setup file and
// are applied), no project file. False when the user cancelled.
bool NewProject(WorkbenchState& state, UiHost& host, const SaveProjectFn& saveProject);

}  // namespace tavrel::workbench
