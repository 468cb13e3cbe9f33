/*
 * Tallies and prints a fuzz run's results: KeepInput counts each fault under its description and
 * can save the failing input, and Print turns the fault total into the program's exit status.
 */
#include "fuzz_report.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace tavrel::fuzz {

long FuzzReport::FaultCount() const {
    long n = 0;
    for (const auto& [what, count] : faults) n += count;
    return n;
}

int FuzzReport::Print(const char* what) const {
    std::printf("%s: %ld inputs\n", what, inputs);
    for (const auto& [outcome, count] : outcomes) std::printf("  %-40s %ld\n", outcome.c_str(), count);
    std::printf("faults: %ld\n", FaultCount());
    for (const auto& [fault, count] : faults) std::printf("  %-40s %ld\n", fault.c_str(), count);
    // The total runs over every fault kind, so a single fault of any kind makes the status 1.
    return FaultCount() == 0 ? 0 : 1;
}

void KeepInput(const FuzzOptions& options, FuzzReport& report, long index, const std::string& fault,
               const std::map<std::string, std::string>& files) {
    ++report.faults[fault];
    std::fprintf(stderr, "input %ld: %s\n", index, fault.c_str());
    if (options.keepFolder.empty()) return;
    std::error_code ec;
    // The error code keeps a folder that cannot be created from throwing; the fault has already
    // been counted above.
    std::filesystem::create_directories(options.keepFolder, ec);
    for (const auto& [name, text] : files) {
        std::ofstream(options.keepFolder + "/" + std::to_string(index) + "-" + name, std::ios::binary) << text;
    }
}

}  // namespace tavrel::fuzz
