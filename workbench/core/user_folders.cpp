/*
 * Chooses and prepares the per-user data folder and writes files so that no reader ever sees a
 * half-written one. The folder helpers report failure as false rather than throwing.
 * WriteFileAtomically writes a temporary file beside the target, flushes it to disk and renames it
 * over the target.
 */
#include "user_folders.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace tavrel::workbench {

namespace fs = std::filesystem;

std::string DefaultDataFolder() {
    std::string base;
    // Only absolute settings count. For example, HOME=/h with no XDG_DATA_HOME gives
    // "/h/.local/share/tavrel/".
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

// Errors from create_directories are ignored, because the is_directory check decides the result; a
// folder that already exists therefore counts as success.
bool EnsureFolder(const std::string& folder) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    return fs::is_directory(folder, ec);
}

bool FileExists(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

bool WriteFileAtomically(const std::string& path, const std::string& contents) {
    const fs::path target(path);
    // The temporary file sits beside the target (for "/d/Tavrel_SD.dat" it is
    // "/d/Tavrel_SD.dat.XXXXXX"), so the rename stays within one file system.
    std::string temp = (target.parent_path() / (target.filename().string() + ".XXXXXX")).string();
    const int fd = mkstemp(temp.data());
    if (fd < 0) return false;
    bool ok = true;
    const char* data = contents.data();
    size_t left = contents.size();
    while (ok && left > 0) {
        const ssize_t n = ::write(fd, data, left);
        // An interrupted write is retried. A write of zero bytes counts as failure so that the
        // loop cannot spin.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ok = false;
            break;
        }
        data += n;
        left -= static_cast<size_t>(n);
    }
    // mkstemp creates the file private to the user; a setup or project file is an ordinary
    // user file.
    ok = ok && ::fchmod(fd, 0644) == 0;
    // The contents reach the disk before the rename makes them visible under the real name.
    ok = ok && ::fsync(fd) == 0;
    // close runs whatever happened before it, so the descriptor is released on every path.
    ok = (::close(fd) == 0) && ok;
    ok = ok && std::rename(temp.c_str(), path.c_str()) == 0;
    // On failure the target keeps its old contents and the temporary file is removed.
    if (!ok) ::unlink(temp.c_str());
    return ok;
}

}  // namespace tavrel::workbench
