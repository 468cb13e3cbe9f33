/*
 * Reads a CSV text into a header and rows that keep their own errors, writes CSV lines back, and
 * runs numbered jobs either here or in forked worker processes. ReadCsv cuts the text into lines
 * and hands each one to split_fields, and CsvLine does the reverse quoting. RunJobs keeps one
 * atomic job counter in an anonymous shared mapping, so each worker takes the next index as it
 * becomes free. Each worker writes every result as a record to its own temporary file. After all
 * workers have exited, the parent reads the files back into index order.
 */
#include "batch.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>
#include <string_view>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tavrel::cli {

namespace {

// Splits one logical line into fields; false when a quote is left open.
bool split_fields(const std::string& line, std::vector<std::string>& fields) {
    fields.clear();
    std::string field;
    bool quoted = false;
    for (size_t k = 0; k < line.size(); ++k) {
        const char c = line[k];
        if (quoted) {
            // A doubled quote inside quotes is one literal quote and uses up both characters. A
            // quote outside a quoted stretch only opens one, so x"y"z reads as xyz.
            if (c == '"' && k + 1 < line.size() && line[k + 1] == '"') {
                field += '"';
                ++k;
            } else if (c == '"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            fields.push_back(field);
            field.clear();
        } else {
            field += c;
        }
    }
    // The last field is pushed after the loop, so a line always gives one more field than it has
    // unquoted commas; "a,," gives three fields, the last two empty.
    fields.push_back(field);
    return !quoted;
}

// The job texts of one worker, as "index length\n" followed by the text.
void write_record(std::FILE* file, int index, const std::string& text) {
    // The header carries the byte count, so a text may hold newlines or digits freely;
    // read_records reads back exactly that many bytes.
    std::fprintf(file, "%d %zu\n", index, text.size());
    std::fwrite(text.data(), 1, text.size(), file);
}

void read_records(std::FILE* file, std::vector<std::optional<std::string>>& texts) {
    std::rewind(file);
    int index = 0;
    size_t length = 0;
    // Reading stops at the first header that does not parse or at a text cut short, and records
    // read before that point are kept.
    while (std::fscanf(file, "%d %zu", &index, &length) == 2 && std::fgetc(file) == '\n') {
        std::string text(length, '\0');
        if (length > 0 && std::fread(text.data(), 1, length, file) != length) break;
        // An index outside the result vector is skipped rather than stored.
        if (index < 0 || index >= static_cast<int>(texts.size())) continue;
        texts[static_cast<size_t>(index)] = std::move(text);
    }
}

}  // namespace

bool ReadCsv(const std::string& text, CsvTable& table, std::string& error) {
    table = CsvTable{};
    // Spreadsheets save UTF-8 with a byte-order mark, which would become part of the first
    // header name.
    static constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    size_t at = std::string_view(text).substr(0, kByteOrderMark.size()) == kByteOrderMark ? kByteOrderMark.size() : 0;
    int line = 0;
    bool haveHeader = false;
    while (at < text.size()) {
        // Lines are cut at each LF before their fields are split, so a quoted field cannot span
        // lines; such a line gets the unclosed-quote error.
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        std::string content = text.substr(at, end - at);
        at = end + 1;
        // The counter also rises for blank lines, so each row's number is its real line in the
        // file, with the header counted.
        ++line;
        if (!content.empty() && content.back() == '\r') content.pop_back();
        // Lines of only blanks and tabs are skipped, and the first other line becomes the header.
        if (content.find_first_not_of(" \t") == std::string::npos) continue;
        std::vector<std::string> fields;
        const bool closed = split_fields(content, fields);
        if (!haveHeader) {
            if (!closed) {
                error = "The header line has an unclosed quote.";
                return false;
            }
            table.header = fields;
            haveHeader = true;
            continue;
        }
        CsvRow row;
        row.line = line;
        row.fields = fields;
        if (!closed) {
            row.error = "Line " + std::to_string(line) + " has an unclosed quote.";
        } else if (fields.size() != table.header.size()) {
            row.error = "Line " + std::to_string(line) + " has " + std::to_string(fields.size()) +
                        " fields; the header has " + std::to_string(table.header.size()) + ".";
        }
        table.rows.push_back(std::move(row));
    }
    if (!haveHeader) {
        error = "The file has no header line.";
        return false;
    }
    return true;
}

std::string CsvLine(const std::vector<std::string>& fields) {
    std::string line;
    for (size_t k = 0; k < fields.size(); ++k) {
        if (k > 0) line += ',';
        const std::string& f = fields[k];
        // Only fields with a comma, quote, CR or LF are quoted, and any quotes inside are doubled:
        // say "hi" becomes "say ""hi""", while plain text is written as it is.
        if (f.find_first_of(",\"\r\n") == std::string::npos) {
            line += f;
            continue;
        }
        line += '"';
        for (char c : f) line += c == '"' ? std::string("\"\"") : std::string(1, c);
        line += '"';
    }
    return line + "\n";
}

std::vector<std::optional<std::string>> RunJobs(int count, int jobs, const std::function<std::string(int)>& job,
                                 const std::function<void()>& startWorker, const std::function<void()>& endWorker) {
    // Every slot starts empty, so a job whose record never comes back stays without text.
    std::vector<std::optional<std::string>> texts(static_cast<size_t>(count > 0 ? count : 0));
    if (count <= 0) return texts;
    if (jobs <= 1) {
        for (int k = 0; k < count; ++k) texts[static_cast<size_t>(k)] = job(k);
        return texts;
    }
    // There are never more workers than jobs: 3 jobs with -j 8 fork 3 workers.
    if (jobs > count) jobs = count;
    if (jobs > kMaxJobs) jobs = kMaxJobs;

    // The next job to take, shared by the workers.
    static_assert(std::atomic<int>::is_always_lock_free);
    // A shared anonymous mapping stays the same memory across fork, and a lock-free atomic placed
    // in it works across processes. If the mapping fails, every job runs here one by one, without
    // startWorker and endWorker.
    void* memory = mmap(nullptr, sizeof(std::atomic<int>), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED) return RunJobs(count, 1, job);
    auto* next = new (memory) std::atomic<int>(0);

    // Everything buffered now would be written again by every worker at its exit.
    std::fflush(nullptr);
    std::vector<std::FILE*> files;
    std::vector<pid_t> workers;
    for (int w = 0; w < jobs; ++w) {
        std::FILE* file = std::tmpfile();
        if (!file) break;
        const pid_t pid = fork();
        if (pid < 0) {
            std::fclose(file);
            break;
        }
        if (pid == 0) {
            if (startWorker) startWorker();
            // fetch_add hands each index to exactly one worker, and a worker stops once the
            // counter reaches count, so workers that finish early take more jobs.
            for (int k = next->fetch_add(1); k < count; k = next->fetch_add(1)) write_record(file, k, job(k));
            if (endWorker) endWorker();
            std::fflush(nullptr);
            // _exit skips the stdio flush at exit, which is why the flush above is explicit; the
            // parent does not read this exit code.
            _exit(std::fclose(file) == 0 ? 0 : 1);
        }
        files.push_back(file);
        workers.push_back(pid);
    }
    for (pid_t pid : workers) {
        int status = 0;
        // A wait interrupted by a signal is retried, so every worker has exited before its file is
        // read.
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }
    for (std::FILE* file : files) {
        // Records land at their job index, so the order of workers and files does not matter.
        read_records(file, texts);
        std::fclose(file);
    }
    next->~atomic();
    munmap(memory, sizeof(std::atomic<int>));
    // When no worker could be forked, no job has run, so all of them run here; when some were
    // forked, those workers took every job between them.
    if (workers.empty()) return RunJobs(count, 1, job);
    return texts;
}

}  // namespace tavrel::cli
