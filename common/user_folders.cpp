/*
 * Picks the per-user data folder from an absolute XDG_DATA_HOME, else an absolute HOME, else the
 * temporary folder; the helpers use error_code overloads, so failures return false instead of
 * throwing.
 */
#include "user_folders.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace tavrel {

namespace fs = std::filesystem;

std::string DefaultDataFolder() {
    std::string base;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/') {
        base = xdg;
    } else if (const char* home = std::getenv("HOME"); home && home[0] == '/') {
        base = std::string(home) + "/.local/share";
    } else {
        base = fs::temp_directory_path().string();
    }
    if (base.back() != '/') base += '/';
    return base + "tavrel/";
}

bool EnsureFolder(const std::string& folder) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    // The result comes from is_directory, so a folder that already exists counts even when
    // creation reported an error.
    return fs::is_directory(folder, ec);
}

bool FileExists(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

}  // namespace tavrel
