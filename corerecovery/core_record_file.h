#pragma once
// The time history "CORE.dat": one header line and one record line every 1000 steps, in
// fixed-width fields, CR LF line ends. The file is written under a temporary name in the
// same folder and renamed into place when the run ends, so a failed write never leaves half
// a file in place of the last good one.

#include <memory>
#include <string>

#include "pending_file.h"
#include "recovery_run.h"

namespace tavrel::corerecovery {

inline constexpr const char* kCoreFileName = "CORE.dat";

// "Time (s)", "Hydrate Radius (cm)", "Percent Dissociated" in fields of 8, 19 and 19.
std::string HeaderLine();

// t F6.1, rf F5.4, dice F4.3, Teq F6.3, Tamb F6.3, ng F6.3, P F11.1, pct F6.3, one blank apart.
std::string RecordLine(const CoreRecord& record);

class CoreRecordFile : public RecordSink {
public:
    CoreRecordFile() = default;
    ~CoreRecordFile() override;
    CoreRecordFile(const CoreRecordFile&) = delete;
    CoreRecordFile& operator=(const CoreRecordFile&) = delete;

    // Creates the temporary file beside path and writes the header.
    bool create(const std::string& path);
    bool write(const CoreRecord& record) override;
    // Closes the file and renames it to path; false (and nothing renamed) when any write failed.
    bool commit();
    // Removes the temporary file; an existing file at path stays as it was.
    void abandon();

private:
    bool writeLine(const std::string& line);

    std::unique_ptr<PendingFile> file_;
};

}  // namespace tavrel::corerecovery
