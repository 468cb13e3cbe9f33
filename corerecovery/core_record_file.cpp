/*
 * Writes the CORE.dat history through a PendingFile: create opens it and writes the header, each
 * write appends one record line ended by CR LF, and commit or abandon ends it. Both release the
 * PendingFile, so after either one every further write returns false.
 */
#include "core_record_file.h"



#include "fortran_fields.h"

namespace tavrel::corerecovery {

std::string HeaderLine() {
    return TextField("Time (s)", 8) + " " + TextField("Hydrate Radius (cm)", 19) + " " +
           TextField("Percent Dissociated", 19);
}

std::string RecordLine(const CoreRecord& r) {
    return FixedField(r.t, 6, 1) + " " + FixedField(r.rf, 5, 4) + " " + FixedField(r.dice, 4, 3) + " " +
           FixedField(r.Teq, 6, 3) + " " + FixedField(r.Tamb, 6, 3) + " " + FixedField(r.ng, 6, 3) + " " +
           FixedField(r.P, 11, 1) + " " + FixedField(r.pct, 6, 3);
}

CoreRecordFile::~CoreRecordFile() = default;

bool CoreRecordFile::create(const std::string& path) {
    file_ = std::make_unique<PendingFile>(path);
    // A failed Open skips the header write, and create returns false.
    return file_->Open() && writeLine(HeaderLine());
}

bool CoreRecordFile::writeLine(const std::string& line) {
    return file_ && file_->Append(line) && file_->Append("\r\n");
}

bool CoreRecordFile::write(const CoreRecord& record) { return writeLine(RecordLine(record)); }

bool CoreRecordFile::commit() {
    const bool ok = file_ && file_->Commit();
    file_.reset();
    return ok;
}

void CoreRecordFile::abandon() { file_.reset(); }

}  // namespace tavrel::corerecovery
