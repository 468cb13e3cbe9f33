#pragma once

#include <string>

namespace tavrel::plugtool {

// Writes `contents` to a temporary file in the same folder, flushes it and renames it into
// place, so a reader never sees half a file. False when any step fails; the temporary file
// is then removed and an older file of that name is left as it was.
bool WriteTextFileAtomically(const std::string& path, const std::string& contents);

}  // namespace tavrel::plugtool
