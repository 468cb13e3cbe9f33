#pragma once
// What a fuzz run found: how the inputs ended, and the faults, each with its input kept for
// a second look.

#include <cstdint>
#include <map>
#include <string>

namespace tavrel::fuzz {

struct FuzzOptions {
    long count = 300;
    std::uint64_t seed = 1;
    std::string binFolder;   // installation folder with the libraries; empty: beside the program
    std::string keepFolder;  // failing inputs are copied here (empty: not kept)
    bool verbose = false;
};

struct FuzzReport {
    long inputs = 0;
    std::map<std::string, long> outcomes;   // e.g. "status 7", "refused with a message"
    std::map<std::string, long> faults;     // e.g. "crash", "NaN with status 0/1"

    void Outcome(const std::string& what) { ++outcomes[what]; }
    long FaultCount() const;
    // Prints the counts; returns the program's exit status (1 when a fault was found).
    int Print(const char* what) const;
};

// Keeps the files of a failing input as <keep>/<index>-<name>; the fault goes into the report.
void KeepInput(const FuzzOptions& options, FuzzReport& report, long index, const std::string& fault,
               const std::map<std::string, std::string>& files);

}  // namespace tavrel::fuzz
