/*
 * Create makes a unique temporary beside the target with mkstemp, opened as a stream for Append
 * only by Open; Close flushes, and for documents fsyncs, before Commit renames or Release hands
 * out the name. Abandon runs in the destructor and at the end of Commit and Release, closing the
 * stream, unlinking any temporary still named and clearing ok_.
 */
#include "pending_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <utility>

namespace tavrel {

PendingFile::PendingFile(std::string target, Kind kind) : target_(std::move(target)), kind_(kind) {}

PendingFile::~PendingFile() { Abandon(); }

bool PendingFile::Create(bool keepOpen) {
    Abandon();
    temp_ = target_ + ".XXXXXX";
    const int fd = ::mkstemp(temp_.data());
    if (fd < 0) {
        temp_.clear();
        return false;
    }
    // mkstemp makes the file the owner's alone; a document gets what the umask allows.
    bool ok = true;
    if (kind_ == Kind::Document) {
        // The umask can only be read by setting it, so it is set to 0 and restored at once; a
        // umask of 022 gives 0644.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        ok = ::fchmod(fd, 0666 & ~mask) == 0;
    }
    if (ok && keepOpen) {
        file_ = ::fdopen(fd, "wb");
        ok = file_ != nullptr;
    }
    // After a successful fdopen the stream owns the descriptor and fclose closes it; otherwise it
    // is closed here.
    if (!ok || !keepOpen) ::close(fd);
    ok_ = ok;
    if (!ok) Abandon();
    return ok;
}

bool PendingFile::Open() { return Create(true); }

bool PendingFile::Reserve() { return Create(false); }

bool PendingFile::Append(std::string_view text) {
    if (!ok_ || file_ == nullptr) return false;
    ok_ = std::fwrite(text.data(), 1, text.size(), file_) == text.size();
    return ok_;
}

bool PendingFile::Close() {
    if (file_ != nullptr) {
        ok_ = ok_ && std::fflush(file_) == 0 && (kind_ == Kind::WorkingFile || ::fsync(::fileno(file_)) == 0);
        // fclose runs even after a failed flush or sync, so the stream is always released.
        ok_ = (std::fclose(file_) == 0) && ok_;
        file_ = nullptr;
    }
    return ok_ && !temp_.empty();
}

bool PendingFile::Commit() {
    const bool ok = Close() && std::rename(temp_.c_str(), target_.c_str()) == 0;
    if (ok) temp_.clear();
    Abandon();
    return ok;
}

std::string PendingFile::Release() {
    std::string released;
    if (Close()) released.swap(temp_);
    Abandon();
    return released;
}

void PendingFile::Abandon() {
    if (file_ != nullptr) {
        std::fclose(file_);
        file_ = nullptr;
    }
    if (!temp_.empty()) {
        ::unlink(temp_.c_str());
        temp_.clear();
    }
    ok_ = false;
}

bool WriteFileAtomically(const std::string& path, std::string_view contents, PendingFile::Kind kind) {
    PendingFile file(path, kind);
    return file.Open() && file.Append(contents) && file.Commit();
}

}  // namespace tavrel
