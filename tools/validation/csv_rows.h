#pragma once
// The reference files are plain comma-separated tables with one header line.

#include <string>
#include <vector>

namespace tavrel::validation {

// The data rows of the file, each split at its commas; empty lines are skipped. An unreadable
// file gives no rows.
std::vector<std::vector<std::string>> ReadCsvRows(const std::string& path);

}  // namespace tavrel::validation
