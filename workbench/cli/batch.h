#pragma once
// Batch runs: a CSV of conditions in, a CSV of results out, rows spread over worker
// processes.

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tavrel::cli {

struct CsvRow {
    int line = 0;                      // line number in the file (the header is line 1)
    std::vector<std::string> fields;
    std::string error;                 // why the row cannot be read, or empty
};

struct CsvTable {
    std::vector<std::string> header;
    std::vector<CsvRow> rows;
};

// Comma-separated fields, optionally in double quotes ("" inside quotes is a quote), CR LF or
// LF line ends; empty lines are skipped. A row with an open quote or another field count
// than the header keeps its error and the others are read. False (with `error`) only when
// there is no header.
bool ReadCsv(const std::string& text, CsvTable& table, std::string& error);

// One CSV line (LF end) with the fields quoted where they need it.
std::string CsvLine(const std::vector<std::string>& fields);

// Worker processes at most, whatever -j asks: each is an engine process of its own.
inline constexpr int kMaxJobs = 64;

// Runs job(0) .. job(count - 1) and returns their texts in order. With jobs > 1, up to `jobs`
// (at most kMaxJobs) worker processes take the next job as they become free; each worker first runs
// `startWorker` and at its end `endWorker` (for resources of its own, such as a private
// working folder). With jobs <= 1 the jobs run here, one after the other. A job whose worker
// died before it finished has no text.
std::vector<std::optional<std::string>> RunJobs(int count, int jobs, const std::function<std::string(int)>& job,
                                 const std::function<void()>& startWorker = {},
                                 const std::function<void()>& endWorker = {});

}  // namespace tavrel::cli
