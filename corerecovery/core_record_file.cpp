#include "core_record_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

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

CoreRecordFile::~CoreRecordFile() { abandon(); }

bool CoreRecordFile::create(const std::string& path) {
    abandon();
    path_ = path;
    temp_ = path + ".XXXXXX";
    const int fd = mkstemp(temp_.data());
    if (fd < 0) {
        temp_.clear();
        return false;
    }
    // mkstemp makes the file private to the user; the history is an ordinary user file.
    file_ = fchmod(fd, 0644) == 0 ? fdopen(fd, "wb") : nullptr;
    if (file_ == nullptr) {
        ::close(fd);
        abandon();
        return false;
    }
    ok_ = true;
    return writeLine(HeaderLine());
}

bool CoreRecordFile::writeLine(const std::string& line) {
    if (!ok_ || file_ == nullptr) return false;
    ok_ = std::fwrite(line.data(), 1, line.size(), file_) == line.size() && std::fputs("\r\n", file_) >= 0;
    return ok_;
}

bool CoreRecordFile::write(const CoreRecord& record) { return writeLine(RecordLine(record)); }

bool CoreRecordFile::commit() {
    if (file_ == nullptr) return false;
    bool ok = ok_ && std::fflush(file_) == 0 && !std::ferror(file_);
    ok = (std::fclose(file_) == 0) && ok;
    file_ = nullptr;
    ok = ok && std::rename(temp_.c_str(), path_.c_str()) == 0;
    if (!ok) {
        ::unlink(temp_.c_str());
    }
    temp_.clear();
    ok_ = false;
    return ok;
}

void CoreRecordFile::abandon() {
    if (file_ != nullptr) {
        std::fclose(file_);
        file_ = nullptr;
    }
    if (!temp_.empty()) {
        ::unlink(temp_.c_str());
        temp_.clear();
    }
    ok_ = false;
}

}  // namespace tavrel::corerecovery
