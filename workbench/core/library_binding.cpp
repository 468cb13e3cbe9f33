/*
 * Checks for the two library files in the installation folder and loads the Property data library.
 * BindDravicel clears out.entries first, so a failed call leaves no old entries, and it closes the
 * library again when complete() finds an entry missing.
 */
#include "library_binding.h"

#include "user_folders.h"

namespace tavrel::workbench {

bool CheckTavrelDLL(const std::string& installFolder) {
    return FileExists(installFolder + kTavrelLibraryFile);
}

bool CheckDravicelDLL(const std::string& installFolder) {
    return FileExists(installFolder + kDravicelLibraryFile);
}

bool BindDravicel(const std::string& installFolder, DravicelLibrary& out, std::string& error) {
    out.entries = {};
    if (!out.library.open(installFolder + kDravicelLibraryFile)) {
        error = out.library.error();
        return false;
    }
    DravicelEntries entries;
    entries.EoSData = out.library.symbol<EoSDataFn>("EoSData");
    entries.HydParm = out.library.symbol<HydParmFn>("HydParm");
    entries.SRKBIP = out.library.symbol<SRKBIPFn>("SRKBIP");
    if (!entries.complete()) {
        error = out.library.error();
        out.library.close();
        return false;
    }
    out.entries = entries;
    return true;
}

}  // namespace tavrel::workbench
