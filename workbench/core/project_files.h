#pragma once
// Project files: Save Project, Save Project As, Open Project and the recent-project entries
// of the File menu. A project is three files: `ProjectName` + ".tvp" where the user chooses,
// and `ProjectName` + "E.dat" and + "O.dat" beside it (layouts in docs/project-files.md).
//
// The three files are replaced as one unit (project_save.h), so a failed or interrupted save
// leaves one whole project. Opening reads and checks all three files before the state
// changes, so a damaged project leaves the current one as it was.

#include <string>

#include "lifecycle.h"
#include "workbench_state.h"

namespace tavrel::workbench {

class UiHost;

inline constexpr const char* kProjectFilter = "Tavrel Project Files (*.tvp)|*.tvp";
inline constexpr const char* kProposedProjectName = "Feed.tvp";
inline constexpr const char* kProjectExtension = ".tvp";
inline constexpr const char* kTitleSuffix = " - Tavrel ";

inline constexpr const char* kSaveSettingsError = "Error saving project information.";
inline constexpr const char* kSaveComponentsError = "Error saving component property information.";
inline constexpr const char* kSaveOutputError = "Error saving output information.";
inline constexpr const char* kSaveProjectError = "Errors encountered saving project.";
inline constexpr const char* kReadComponentsError = "Error reading component property information.";
inline constexpr const char* kReadOutputError = "Error reading output information.";
inline constexpr const char* kReadSettingsError = "Error reading project information.";
inline constexpr const char* kOpenProjectError = "Errors encountered opening project.";
inline constexpr const char* kInterruptedSaveCompleted =
    "The last save of this project was interrupted after all its files were written; "
    "the project has been completed from that save.";

// `ProjectFile` without its extension.
std::string ProjectName(const WorkbenchState& state);
// Paths of the component and output files a save writes for the ".tvp" path `projectPath`:
// beside it, named after it.
std::string ProjectComponentPath(const std::string& projectPath);
std::string ProjectOutputPath(const std::string& projectPath);

// Writes the project to `path` (a ".tvp" path): reads the boxes first (SetVariables),
// then the three files. On success ProjectFolder and ProjectFile name `path`, the path is
// recent entry 1 and the title is the project's. On failure the failing file's message;
// the project state and the old files are unchanged.
bool WriteProject(WorkbenchState& state, UiHost& host, const std::string& path);

// Save Project: the current project in place when it is open (the title is its own),
// otherwise Save Project As. False when cancelled or failed.
bool SaveProject(WorkbenchState& state, UiHost& host);
// Save Project As: the file-save dialog in ProjectFolder, proposing ProjectFile or
// "Feed.tvp". Cancelling does nothing.
bool SaveProjectAs(WorkbenchState& state, UiHost& host);
// Save Project for the save-first question of New Project and Exit.
SaveProjectFn ProjectSaver(WorkbenchState& state, UiHost& host);

// Open Project: the file-open dialog in ProjectFolder, proposing "Feed.tvp"; cancelling
// does nothing. False when cancelled or the project could not be opened.
bool OpenProject(WorkbenchState& state, UiHost& host);
// Opens the project of `path` (the ".tvp" file; its E and O files beside it or, for a
// project saved before they moved there, in the default project folder). A save of it that
// was interrupted after writing all its files is first completed, with a message. On success the whole working situation is the project's and ProjectFolder and
// ProjectFile name it. A missing or damaged ".tvp" or E file shows its message and changes
// nothing; a missing or unreadable O file shows its message and the output box starts
// from its banner.
bool OpenProjectFunc(WorkbenchState& state, UiHost& host, const std::string& path);
// A recent entry of the File menu (1..4); an empty entry does nothing.
bool OpenRecentProject(WorkbenchState& state, UiHost& host, int entry);

}  // namespace tavrel::workbench
