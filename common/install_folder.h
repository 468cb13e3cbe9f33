#pragma once
#include <string>

namespace tavrel {

// Folder of the running program, with a trailing "/": the installation folder where the
// shipped libraries and help files live.
std::string InstallFolder();

}  // namespace tavrel
