/*
 * Finds the running program's folder by reading the /proc/self/exe link, falling back to "./" when
 * it cannot be read.
 */
#include "install_folder.h"

#include <filesystem>
#include <system_error>

namespace tavrel {

std::string InstallFolder() {
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return "./";
    std::string folder = exe.parent_path().string();
    if (folder.empty() || folder.back() != '/') folder += '/';
    return folder;
}

}  // namespace tavrel
