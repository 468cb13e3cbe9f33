#pragma once
// An outside model library of a Plug tool page, bound by absolute path on the page's first
// Calculate and kept bound for the rest of the run; what to show when the file or its entry is
// missing.

#include <string>

#include "shared_library.h"

namespace tavrel::plugtool {

// "Cannot find libcalvor.so file."
std::string MissingLibraryMessage(const char* fileName);
// "The entry heating cannot be found in libcalvor.so."
std::string MissingEntryMessage(const char* entryName, const char* fileName);

template <typename Fn>
class ModelLibraryBinding {
public:
    ModelLibraryBinding(std::string libraryPath, const char* fileName, const char* entryName)
        : path_(std::move(libraryPath)), fileName_(fileName), entryName_(entryName) {}
    // For tests: an entry that stands in for the library's.
    explicit ModelLibraryBinding(Fn* entry) : entry_(entry) {}

    // The entry, binding it on first use; nothing after `message` was set to what to show.
    Fn* Entry(std::string& message) {
        if (entry_) return entry_;
        if (!library_.isOpen() && !library_.open(path_)) {
            message = MissingLibraryMessage(fileName_);
            return nullptr;
        }
        entry_ = library_.template symbol<Fn>(entryName_);
        if (!entry_) message = MissingEntryMessage(entryName_, fileName_);
        return entry_;
    }

private:
    std::string path_;
    const char* fileName_ = "";
    const char* entryName_ = "";
    SharedLibrary library_;
    Fn* entry_ = nullptr;
};

}  // namespace tavrel::plugtool
