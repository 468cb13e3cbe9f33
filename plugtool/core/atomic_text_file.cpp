/*
 * Writes a text file through a uniquely named temporary file beside it. The bytes are written in a
 * loop that retries interrupted writes, and the file is given ordinary permissions, synced and
 * closed before it is renamed over the target. A failed step removes the temporary file and
 * returns false.
 */
#include "atomic_text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace tavrel::plugtool {

bool WriteTextFileAtomically(const std::string& path, const std::string& contents) {
    std::string temp = path + ".XXXXXX";
    const int fd = mkstemp(temp.data());
    if (fd < 0) return false;
    bool ok = true;
    const char* data = contents.data();
    size_t left = contents.size();
    while (ok && left > 0) {
        const ssize_t n = ::write(fd, data, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ok = false;
            break;
        }
        data += n;
        left -= static_cast<size_t>(n);
    }
    // mkstemp makes the file private; a history file is an ordinary user file.
    ok = ok && ::fchmod(fd, 0644) == 0;
    ok = ok && ::fsync(fd) == 0;
    // Close runs before the `&&`, so the descriptor is closed even when an earlier step failed.
    ok = (::close(fd) == 0) && ok;
    ok = ok && std::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok) ::unlink(temp.c_str());
    return ok;
}

}  // namespace tavrel::plugtool
