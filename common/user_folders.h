#pragma once
// Where a user's files live: the user data folder ($XDG_DATA_HOME/tavrel/, by default
// ~/.local/share/tavrel/) holds the Workbench's setup file and default project folder and the
// Plug tool's history files; the installation folder is read-only.

#include <string>

namespace tavrel {

// The user data folder with a trailing '/'. A relative XDG_DATA_HOME is ignored, as the
// base-directory convention asks.
std::string DefaultDataFolder();

// Creates the folder and its parents; true when it exists afterwards.
bool EnsureFolder(const std::string& folder);

bool FileExists(const std::string& path);

}  // namespace tavrel
