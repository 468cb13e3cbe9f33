#pragma once
// Run-time binding of the Property data library and the presence checks of both libraries
// in the installation folder.

#include <string>

#include "property_library.h"
#include "shared_library.h"

namespace tavrel::workbench {

inline constexpr const char* kTavrelLibraryFile = "libTavrel.so";
inline constexpr const char* kDravicelLibraryFile = "libDravicel.so";

inline constexpr const char* kMissingTavrelMessage = "Cannot find Tavrel.dll file.";
inline constexpr const char* kMissingDravicelMessage = "Cannot find Dravicel.dll file.";
inline constexpr const char* kLibraryCheckTitle = "Tavrel Driver";

// True when the library file is present in the installation folder (which ends with '/').
bool CheckTavrelDLL(const std::string& installFolder);
bool CheckDravicelDLL(const std::string& installFolder);

// The loaded Property data library; the entries stay valid while this object lives.
struct DravicelLibrary {
    SharedLibrary library;
    DravicelEntries entries;
};

// Loads the Property data library from the installation folder and binds its three entries.
// False (and error says why) when the file cannot be loaded or an entry is missing.
bool BindDravicel(const std::string& installFolder, DravicelLibrary& out, std::string& error);

}  // namespace tavrel::workbench
