/*
 * Reads a table line by line, strips a trailing carriage return, and drops the first line and any
 * empty line. Each remaining line is split at every comma, with no quoting or trimming.
 */
#include "csv_rows.h"

#include <fstream>
#include <sstream>

namespace tavrel::validation {

std::vector<std::vector<std::string>> ReadCsvRows(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::vector<std::string>> rows;
    std::string line;
    bool header = true;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (header || line.empty()) {
            header = false;
            continue;
        }
        std::vector<std::string> fields;
        std::stringstream ss(line);
        std::string field;
        while (std::getline(ss, field, ',')) fields.push_back(field);
        rows.push_back(fields);
    }
    return rows;
}

}  // namespace tavrel::validation
