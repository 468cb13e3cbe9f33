#pragma once
// A file written under a temporary name beside its target and renamed onto it by Commit: a
// crash or a failed write never leaves half a file and never destroys the file it was to
// replace. A temporary that is not committed is removed.

#include <cstdio>
#include <string>
#include <string_view>

namespace tavrel {

class PendingFile {
public:
    // Document: the user's file, readable as the umask allows and synced to disk before it
    // replaces the old one. WorkingFile: a scratch file of this process, the owner's alone and
    // not synced (it is written anew for every engine call; a sync would double its cost).
    enum class Kind { Document, WorkingFile };

    explicit PendingFile(std::string target, Kind kind = Kind::Document);
    ~PendingFile();
    PendingFile(const PendingFile&) = delete;
    PendingFile& operator=(const PendingFile&) = delete;

    // Creates the temporary and opens it for Append; false when it cannot be created.
    bool Open();
    // Creates the temporary for a writer that opens it by name (temporaryPath) itself.
    bool Reserve();
    bool Append(std::string_view text);
    // Flushes, syncs and closes the temporary: false when any write or the close failed.
    // Several files that must all be replaced or none are closed first, then committed.
    bool Close();
    // Closes the temporary if still open, then renames it onto the target. False (and the
    // target untouched) when any write, the close or the rename failed.
    bool Commit();
    // Drops the temporary.
    void Abandon();
    // Closes the temporary and hands it to the caller, who renames or removes it by name
    // (several files replaced through a journal); empty, and nothing kept, when any write
    // or the close failed.
    std::string Release();

    const std::string& target() const { return target_; }
    const std::string& temporaryPath() const { return temp_; }

private:
    bool Create(bool keepOpen);

    std::string target_;
    std::string temp_;
    Kind kind_;
    std::FILE* file_ = nullptr;
    bool ok_ = false;
};

// The whole of `contents` as the file `path`, or nothing changed.
bool WriteFileAtomically(const std::string& path, std::string_view contents,
                         PendingFile::Kind kind = PendingFile::Kind::Document);

}  // namespace tavrel
