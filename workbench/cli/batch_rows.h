#pragma once
// Rows of a batch: a CSV row of conditions as a calculation request, and the result row.

#include <optional>
#include <string>
#include <vector>

#include "batch.h"
#include "cli_calculations.h"

namespace tavrel::cli {

// The columns a batch reads (header names, any case): calculation, T, P, P_out, guess, phase,
// fraction, P_low, P_high, intervals. Others are ignored.
// False with `error` when the row names no known calculation and there is no default.
bool RequestFromRow(const std::vector<std::string>& header, const CsvRow& row, std::optional<Calc> defaultCalc,
                    Request& request, std::string& error);

// Header of the result CSV.
std::vector<std::string> ResultHeader();
// The result row: row number, calculation, the given T and P, status, the T and P found,
// structure, phases present, phase fractions, and the messages or error lines.
std::vector<std::string> ResultFields(int rowNumber, const Request& request, const workbench::WorkbenchState& state,
                                      const Outcome& outcome);
// The result row of a row that could not be run.
std::vector<std::string> FailedRowFields(int rowNumber, const std::string& calculation, const std::string& message);

}  // namespace tavrel::cli
