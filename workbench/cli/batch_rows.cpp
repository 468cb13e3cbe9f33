/*
 * Turns a CSV row into a calculation Request by matching header names, and turns a run's Outcome
 * into a row of the result CSV. RequestFromRow is used before a run and ResultFields after it.
 * ResultHeader, ResultFields and FailedRowFields all give eleven columns in the same order.
 */
#include "batch_rows.h"

#include "cli_inputs.h"
#include "number_text.h"
#include "report.h"

namespace tavrel::cli {

namespace {

// The lines of the output box that say what went wrong, joined on one line; the heading
// (separator and title) says nothing the calculation column does not.
std::string joined_lines(const std::string& output) {
    std::string text;
    bool title = false;
    for (const std::string& line : SplitList(UnixLines(output), '\n')) {
        if (line.empty()) continue;
        // A line of only dashes marks a heading, and the line after it is its title; both are
        // dropped. For "----", "Error", "Too cold" the result is "Too cold", and further lines are
        // joined with " / ".
        if (line.find_first_not_of('-') == std::string::npos) {
            title = true;
            continue;
        }
        if (title) {
            title = false;
            continue;
        }
        text += (text.empty() ? "" : " / ") + line;
    }
    return text;
}

// An absent value becomes an empty cell, not zero.
std::string number(const std::optional<double>& v) { return v ? workbench::PlainNumber(*v) : std::string(); }

}  // namespace

bool RequestFromRow(const std::vector<std::string>& header, const CsvRow& row, std::optional<Calc> defaultCalc,
                    Request& r, std::string& error) {
    r = Request{};
    std::optional<Calc> calc = defaultCalc;
    // Header names and fields are paired by position up to the shorter of the two. Names are
    // trimmed and lowercased, and a repeated column sets its value again, so the last one wins.
    for (size_t k = 0; k < header.size() && k < row.fields.size(); ++k) {
        const std::string name = Lower(Trim(header[k]));
        const std::string value = Trim(row.fields[k]);
        if (name == "calculation" || name == "calc") {
            // An empty calculation cell keeps the default given on the command line.
            if (value.empty()) continue;
            calc = CalcNamed(value);
            if (!calc) {
                error = "Unknown calculation '" + value + "'.";
                return false;
            }
        } else if (name == "t") {
            r.T = value;
        } else if (name == "p") {
            r.P = value;
        } else if (name == "p_out") {
            r.Pout = value;
        } else if (name == "guess") {
            r.guess = value;
        } else if (name == "phase") {
            r.phase = value;
        } else if (name == "fraction") {
            r.fraction = value;
        } else if (name == "p_low") {
            r.Plow = value;
        } else if (name == "p_high") {
            r.Phigh = value;
        } else if (name == "intervals") {
            r.intervals = value;
        }
    }
    if (!calc) {
        error = "The row names no calculation (a 'calculation' column or --calculation).";
        return false;
    }
    r.calc = *calc;
    return true;
}

std::vector<std::string> ResultHeader() {
    return {"row", "calculation", "T", "P", "status", "T_result", "P_result", "structure", "phases", "fractions",
            "message"};
}

std::vector<std::string> ResultFields(int rowNumber, const Request& r, const workbench::WorkbenchState& s,
                                      const Outcome& o) {
    std::string fractions;
    // Phase fractions come only from a successful single-point run, since curves and critical
    // points have no phase split. Each fraction is written as tag=fraction, and they are joined
    // with semicolons.
    if (o.succeeded() && !IsCurve(r.calc) && r.calc != Calc::Critical) {
        const workbench::ReportData d = workbench::BuildReportData(s);
        for (const auto& p : d.phases)
            fractions += (fractions.empty() ? "" : ";") + s.PhaseShort[p.kind] + "=" + workbench::PlainNumber(p.fraction);
    }
    std::string message;
    for (const std::string& m : o.messages) message += (message.empty() ? "" : " / ") + m;
    // The outcome's messages come first, then the output box's error lines for a failure, or the
    // structure note for a success.
    if (!o.succeeded() && !o.output.empty()) message += (message.empty() ? "" : " / ") + joined_lines(o.output);
    if (o.succeeded() && !o.structureNote.empty()) message += (message.empty() ? "" : " / ") + o.structureNote;
    // The status cell is empty when the command never reached the engine, which keeps that case
    // apart from a status of 0.
    return {std::to_string(rowNumber),
            CalcName(r.calc),
            r.T,
            r.P,
            o.ran ? std::to_string(o.status) : std::string(),
            number(o.T),
            number(o.P),
            o.structure,
            o.phasesPresent,
            fractions,
            message};
}

std::vector<std::string> FailedRowFields(int rowNumber, const std::string& calculation, const std::string& message) {
    // Eight empty cells put the message in the last of the eleven columns.
    return {std::to_string(rowNumber), calculation, "", "", "", "", "", "", "", "", message};
}

}  // namespace tavrel::cli
