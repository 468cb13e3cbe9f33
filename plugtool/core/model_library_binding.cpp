/*
 * Builds the two messages that ModelLibraryBinding::Entry shows when the file cannot be opened or
 * lacks the entry.
 */
#include "model_library_binding.h"

namespace tavrel::plugtool {

std::string MissingLibraryMessage(const char* fileName) { return std::string("Cannot find ") + fileName + " file."; }

std::string MissingEntryMessage(const char* entryName, const char* fileName) {
    return std::string("The entry ") + entryName + " cannot be found in " + fileName + ".";
}

}  // namespace tavrel::plugtool
