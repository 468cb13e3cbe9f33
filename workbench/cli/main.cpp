// tavrel-cli: the Workbench's calculations from the command line, over the same model and
// runner as the windows.
//
// Exit codes: 0 done; 1 a calculation (or a batch row) failed and its error lines were
// written; 2 bad input (the message says which).

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <csignal>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

#include "batch.h"
#include "batch_rows.h"
#include "cli_calculations.h"
#include "cli_inhibitor_dose.h"
#include "cli_inputs.h"
#include "cli_options.h"
#include "format_sig.h"
#include "headless.h"
#include "curve_family_workbook.h"
#include "inhibitor_concentration.h"
#include "number_text.h"
#include "property_tables.h"
#include "units.h"

namespace tavrel::cli {
// on_interrupt sets it and CliHost::EngineWaitTick reads it. Being atomic, the handler's store is
// seen by the waiting code.
std::atomic<bool> g_interrupted{false};
}

namespace {

using namespace tavrel;
using namespace tavrel::cli;
using workbench::HeadlessWorkbench;
using workbench::WorkbenchState;

// Success is 0. A failed calculation or batch row is 1, and input rejected before or by the
// Workbench is 2.
constexpr int kExitFailed = 1;
constexpr int kExitBadInput = 2;

// Only stores the flag. It is installed after argument parsing.
extern "C" void on_interrupt(int) { g_interrupted.store(true); }

// json selects JSON output, and crlf keeps the output box's CR LF line ends.
struct Output {
    bool json = false;
    bool crlf = false;
};

// Written as raw bytes, with no newline added.
void print_text(const std::string& text, const Output& out) {
    const std::string t = out.crlf ? text : UnixLines(text);
    std::fwrite(t.data(), 1, t.size(), stdout);
}

// Pretty-printed with two-space indents and a closing newline.
void print_json(const nlohmann::json& j) { std::printf("%s\n", j.dump(2).c_str()); }

// An outcome where the engine never ran means the Workbench refused the input, so it maps to bad
// input rather than failure.
int exit_code(const Outcome& o) {
    if (o.succeeded()) return 0;
    return o.ran ? kExitFailed : kExitBadInput;
}

// Runs on the prepared shared state. In text mode the hydrate result boxes are printed after the
// report, only for successful hydrate-p or hydrate-t runs.
int run_single(HeadlessWorkbench& wb, const Request& request, CliHost& host, const Output& out) {
    const Outcome o = RunCalculation(wb.state, *wb.engine, request, host);
    if (out.json) {
        print_json(OutcomeJson(wb.state, request, o));
    } else {
        print_text(o.output, out);
        if ((request.calc == Calc::HydrateP || request.calc == Calc::HydrateT) && o.succeeded())
            print_text(HydratePanelText(wb.state, o), out);
    }
    return exit_code(o);
}

// FillPropertyMenu fills PropGrid, whose row 0 holds headers and column 0 names. Each row's feed
// amount is read from column 1 of the same FeedGrid row. JSON keys for properties are the header
// texts. The text table gives the name column 30 characters, property cells 16 and the feed 12.
int run_components(HeadlessWorkbench& wb, const Output& out) {
    WorkbenchState& s = wb.state;
    workbench::FillPropertyMenu(s);
    const workbench::GridModel& g = s.PropGrid;
    if (out.json) {
        nlohmann::json rows = nlohmann::json::array();
        for (int r = 1; r < g.Rows(); ++r) {
            nlohmann::json row;
            row["id"] = s.kC[r];
            row["name"] = Trim(g.Text(r, 0));
            for (int c = 1; c < g.Cols(); ++c) row[g.Text(0, c)] = g.Text(r, c);
            row["feed"] = s.FeedGrid.Text(r, 1);
            rows.push_back(row);
        }
        print_json(rows);
        return 0;
    }
    std::string text = "Component Property Menu\n";
    // Right-aligns within the width. Longer values are kept whole, not cut.
    auto cell = [](const std::string& v, size_t width) {
        return v.size() < width ? std::string(width - v.size(), ' ') + v : v;
    };
    text += std::string(30, ' ');
    for (int c = 1; c < g.Cols(); ++c) text += cell(g.Text(0, c), 16);
    text += cell("Feed", 12) + "\n";
    for (int r = 1; r < g.Rows(); ++r) {
        text += " " + workbench::PaddedName(g.Text(r, 0)) + " ";
        for (int c = 1; c < g.Cols(); ++c) text += cell(g.Text(r, c), 16);
        text += cell(s.FeedGrid.Text(r, 1), 12) + "\n";
    }
    print_text(text, out);
    return 0;
}

// Runs the requests, up to `jobs` engine processes at once; each result is a JSON text.
std::vector<std::optional<std::string>> run_many(HeadlessWorkbench& wb, const std::vector<Request>& requests,
                                                 const std::vector<std::string>& preErrors, int jobs,
                                                 const std::function<std::string(const Request&, const WorkbenchState&,
                                                                                 const Outcome&, int)>& render,
                                                 const std::function<std::string(int, const std::string&)>& failed) {
    // own holds a worker's engine when start opened one, and jobs otherwise use wb.engine. base is
    // copied once so every job starts from the prepared state, not from what an earlier job left.
    std::optional<engineclient::EngineClient> own;
    const WorkbenchState base = wb.state;
    auto job = [&](int k) {
        const size_t i = static_cast<size_t>(k);
        // Rows with an error already found are not run and go to failed.
        if (!preErrors[i].empty()) return failed(k, preErrors[i]);
        WorkbenchState s = base;
        CliHost host(false);
        const Outcome o = RunCalculation(s, own ? *own : *wb.engine, requests[i], host);
        return render(requests[i], s, o, k);
    };
    // Each worker writes its own set-up files in a working folder of its own.
    auto start = [&] {
        // A failure to open an engine is not reported, and the jobs then use wb.engine.
        std::string error;
        if (auto opened = engineclient::EngineClient::OpenEngine(wb.state.InstallFolder, error))
            own.emplace(std::move(*opened));
    };
    auto end = [&] { own.reset(); };
    // Results come back in request order. An empty entry marks a request whose worker gave no
    // result, which the callers report as such.
    return RunJobs(static_cast<int>(requests.size()), jobs, job, start, end);
}

// Reads the whole CSV, builds one request per row, and runs them through run_many. Results are
// written as CSV with a header or as a JSON array. The file is written through a temporary file,
// and the exit code is 1 when any row failed.
int run_batch(HeadlessWorkbench& wb, const std::string& in, const std::string& outPath, const std::string& calcName,
              int jobs, const Output& out) {
    // An unknown --calculation is bad input, found before the file is read.
    std::optional<Calc> defaultCalc;
    if (!calcName.empty()) {
        defaultCalc = CalcNamed(calcName);
        if (!defaultCalc) {
            std::fprintf(stderr, "Unknown calculation '%s'.\n", calcName.c_str());
            return kExitBadInput;
        }
    }
    std::ifstream file(in, std::ios::binary);
    if (!file) {
        std::fprintf(stderr, "Cannot read %s.\n", in.c_str());
        return kExitBadInput;
    }
    std::stringstream content;
    content << file.rdbuf();
    CsvTable table;
    std::string error;
    if (!ReadCsv(content.str(), table, error)) {
        std::fprintf(stderr, "%s: %s\n", in.c_str(), error.c_str());
        return kExitBadInput;
    }
    std::vector<Request> requests(table.rows.size());
    std::vector<std::string> preErrors(table.rows.size());
    for (size_t k = 0; k < table.rows.size(); ++k) {
        // RequestFromRow runs only for rows the reader accepted and may record its own error.
        preErrors[k] = table.rows[k].error;
        if (preErrors[k].empty()) RequestFromRow(table.header, table.rows[k], defaultCalc, requests[k], preErrors[k]);
    }
    const auto results = run_many(
        wb, requests, preErrors, jobs,
        [&](const Request& r, const WorkbenchState& s, const Outcome& o, int k) {
            if (out.json) {
                nlohmann::json j = OutcomeJson(s, r, o);
                // Rows are numbered from 1.
                j["row"] = k + 1;
                return j.dump();
            }
            return CsvLine(ResultFields(k + 1, r, s, o));
        },
        [&](int k, const std::string& message) {
            if (out.json) return nlohmann::json{{"row", k + 1}, {"ran", false}, {"messages", {message}}}.dump();
            return CsvLine(FailedRowFields(k + 1, "", message));
        });

    std::string text = out.json ? "[\n" : CsvLine(ResultHeader());
    int failures = 0;
    for (size_t k = 0; k < results.size(); ++k) {
        // An empty result means the worker ended, so a failed row is put in its place.
        std::string row = results[k] ? *results[k]
                                      : (out.json ? nlohmann::json{{"row", k + 1}, {"ran", false}}.dump()
                                                  : CsvLine(FailedRowFields(static_cast<int>(k) + 1, "",
                                                                            "The worker process ended before this row was done.")));
        bool ok;
        if (out.json) {
            // Success is read back from the row's "succeeded" key. Unparsable text counts as a
            // failure.
            const auto j = nlohmann::json::parse(row, nullptr, false);
            ok = !j.is_discarded() && j.value("succeeded", false);
            // Commas go between elements but not after the last.
            text += row + (k + 1 < results.size() ? ",\n" : "\n");
        } else {
            CsvTable parsed;
            std::string ignored;
            // The row is re-read with the header in front to get its fields. The fifth field must
            // be "0" or "1" for success. For failed rows, the eleventh field goes to standard
            // error.
            ReadCsv(CsvLine(ResultHeader()) + row, parsed, ignored);
            const auto& f = parsed.rows.empty() ? std::vector<std::string>{} : parsed.rows.front().fields;
            ok = f.size() > 4 && (f[4] == "0" || f[4] == "1");
            if (!ok && f.size() > 10) std::fprintf(stderr, "row %zu: %s\n", k + 1, f[10].c_str());
            text += row;
        }
        failures += ok ? 0 : 1;
    }
    if (out.json) text += "]\n";
    // An empty path or "-" means standard output.
    if (outPath.empty() || outPath == "-") {
        std::fwrite(text.data(), 1, text.size(), stdout);
    } else {
        // The text goes to path.tmp and is renamed over outPath, so outPath changes only after a
        // complete write. A failed write or rename gives exit 2.
        const std::string temp = outPath + ".tmp";
        std::ofstream o(temp, std::ios::binary);
        o << text;
        o.close();
        if (!o || std::rename(temp.c_str(), outPath.c_str()) != 0) {
            std::fprintf(stderr, "Cannot write %s.\n", outPath.c_str());
            return kExitBadInput;
        }
    }
    // A single failed row makes the exit code 1, even when the other rows succeeded.
    return failures == 0 ? 0 : kExitFailed;
}

// One JSON object per point, the printed table, and the count of points not found.
struct CurveTable {
    nlohmann::json points = nlohmann::json::array();
    std::string text;
    int failures = 0;
};

// Builds points evenly spaced from `from` to `to`, both included. Each point is a HydrateT request
// at a given P, or a HydrateP request at a given T. All are run through run_many with no errors
// found beforehand, and the parsed results are formatted into a table.
CurveTable compute_curve(HeadlessWorkbench& wb, double from, double to, bool pGiven, int points, int jobs) {
    std::vector<Request> requests(static_cast<size_t>(points));
    for (int k = 0; k < points; ++k) {
        Request& r = requests[static_cast<size_t>(k)];
        // Weighted so that bounds of opposite sign near the largest double do not overflow.
        const double t = static_cast<double>(k) / (points - 1);
        const double v = from * (1.0 - t) + to * t;
        r.calc = pGiven ? Calc::HydrateT : Calc::HydrateP;
        (pGiven ? r.P : r.T) = workbench::PlainNumber(v);
    }
    const std::vector<std::string> none(requests.size());
    const auto results = run_many(
        wb, requests, none, jobs,
        [&](const Request& r, const WorkbenchState& s, const Outcome& o, int) {
            nlohmann::json j = OutcomeJson(s, r, o);
            // The given value is stored as its request text so the table shows what was asked.
            j["given"] = pGiven ? r.P : r.T;
            if (!o.succeeded()) {
                // The reasons are the Workbench's messages, then the non-empty output lines,
                // joined with " / ".
                std::string why;
                for (const auto& m : o.messages) why += (why.empty() ? "" : " / ") + m;
                for (const auto& line : SplitList(UnixLines(o.output), '\n'))
                    if (!line.empty()) why += (why.empty() ? "" : " / ") + line;
                j["why"] = why;
            }
            return j.dump();
        },
        [](int, const std::string& m) { return nlohmann::json{{"ran", false}, {"why", m}}.dump(); });

    const WorkbenchState& s = wb.state;
    nlohmann::json all = nlohmann::json::array();
    std::string text = std::string("Hydrate formation curve: ") + (pGiven ? "T at P" : "P at T") + "\n";
    // The headers use the display units of temperature (list 0) and pressure (list 1).
    const std::string tHead = "T (" + s.UnitLabel[0] + ")", pHead = "P (" + s.UnitLabel[1] + ")";
    auto right = [](const std::string& v, size_t w) { return v.size() < w ? std::string(w - v.size(), ' ') + v : v; };
    text += right(pGiven ? pHead : tHead, 14) + right(pGiven ? tHead : pHead, 14) + "   structure     phases\n";
    int failures = 0;
    for (size_t k = 0; k < results.size(); ++k) {
        // A missing or unparsable result becomes an empty object. It counts as a failure and
        // prints "NA" with an empty reason.
        auto j = results[k] ? nlohmann::json::parse(*results[k], nullptr, false) : nlohmann::json::object();
        if (j.is_discarded()) j = nlohmann::json::object();
        all.push_back(j);
        const bool ok = j.value("succeeded", false);
        failures += ok ? 0 : 1;
        const std::string givenValue = j.value("given", std::string());
        const auto given = workbench::ParseNumber(givenValue);
        // A given value that parses is shown with the Workbench's significant digits, and
        // otherwise as its raw text.
        const std::string givenText =
            given ? workbench::FormatSig(pGiven ? workbench::kSigPressure : workbench::kSigTemperature, *given) : givenValue;
        std::string found = "NA";
        if (ok) {
            const double v = pGiven ? j.value("T", 0.0) : j.value("P", 0.0);
            found = workbench::FormatSig(pGiven ? workbench::kSigTemperature : workbench::kSigPressure, v);
        }
        text += right(givenText, 14) + right(found, 14) + "   ";
        if (ok) {
            const std::string st = j.value("structure", std::string());
            // The structure is padded to 14 columns, with at least one space before the phases.
            text += st + std::string(st.size() < 14 ? 14 - st.size() : 1, ' ') + j.value("phasesPresent", std::string());
            const std::string note = j.value("structureNote", std::string());
            if (!note.empty()) text += "   (" + note + ")";
        } else {
            text += j.value("why", std::string());
        }
        text += "\n";
    }
    return CurveTable{all, text, failures};
}

// Several inhibitor concentrations (wt% in water + inhibitor) of one make-up, one curve each.
struct CurveInhibitor {
    // The percentages of the whole inhibitor in the water plus inhibitor, one curve each.
    std::vector<double> concentrations;
    std::array<double, 3> share{};   // MeOH, EtOH, MEG by weight
};

// The points of a curve that were found, T against P in display units.
workbench::CurveSeries curve_series(const std::string& name, const CurveTable& t) {
    // Points that failed are left out, so a series may be shorter than the table or empty.
    workbench::CurveSeries series{name, {}, {}};
    for (const auto& j : t.points) {
        if (!j.value("succeeded", false)) continue;
        series.x.push_back(j.value("T", 0.0));
        series.y.push_back(j.value("P", 0.0));
    }
    return series;
}

// False after the message on standard error.
bool write_curves(const WorkbenchState& s, const std::string& path, const std::vector<workbench::CurveSeries>& curves) {
    // The axis labels carry the current display units.
    const workbench::CurveFamilyLabels labels{"Hydrate Formation Curves", "Temperature (" + s.UnitLabel[0] + ")",
                                              "Pressure (" + s.UnitLabel[1] + ")"};
    std::string error;
    if (workbench::WriteCurveFamilyWorkbook(path, labels, curves, error)) return true;
    std::fprintf(stderr, "The workbook %s was not written: %s\n", path.c_str(), error.c_str());
    return false;
}

// Checks the range and point count, then computes one curve or one curve per inhibitor
// concentration. All output is printed before the optional workbook is written.
int run_curve(HeadlessWorkbench& wb, const std::string& from, const std::string& to, bool pGiven, int points,
              int jobs, const Output& out, const CurveInhibitor& inhibitor, const std::string& workbook) {
    const auto a = workbench::ParseNumber(from), b = workbench::ParseNumber(to);
    if (!a || !b) {
        std::fprintf(stderr, "The range of the curve needs two numbers (--%s-from, --%s-to).\n", pGiven ? "P" : "T",
                     pGiven ? "P" : "T");
        return kExitBadInput;
    }
    // At least 2 points keep the spacing in compute_curve defined.
    if (points < 2 || points > 1000) {
        std::fprintf(stderr, "The number of points must be between 2 and 1000.\n");
        return kExitBadInput;
    }
    if (inhibitor.concentrations.empty()) {
        const CurveTable t = compute_curve(wb, *a, *b, pGiven, points, jobs);
        if (out.json) print_json(t.points);
        else print_text(t.text, out);
        // A workbook that cannot be written gives exit 1 even when every point was found, after
        // the table has been printed.
        if (!workbook.empty() && !write_curves(wb.state, workbook, {curve_series("Hydrate formation", t)}))
            return kExitFailed;
        return t.failures == 0 ? 0 : kExitFailed;
    }
    nlohmann::json all = nlohmann::json::array();
    std::string text;
    int failures = 0;
    std::vector<workbench::CurveSeries> curves;
    // Each concentration starts from this copy, not from the feed set for the previous
    // concentration.
    const WorkbenchState base = wb.state;
    for (double c : inhibitor.concentrations) {
        if (!workbench::SetInhibitorConcentration(wb.state, inhibitor.share, c)) {
            std::fprintf(stderr, "%s wt%% of inhibitor cannot be set: the feed needs water and the inhibitor's "
                                 "components, and a concentration from 0 to below 100.\n",
                         workbench::PlainNumber(c).c_str());
            // The state is restored before leaving. Nothing has been printed yet for earlier
            // concentrations, since printing follows the loop.
            wb.state = base;
            return kExitBadInput;
        }
        const CurveTable t = compute_curve(wb, *a, *b, pGiven, points, jobs);
        wb.state = base;
        failures += t.failures;
        curves.push_back(curve_series(workbench::PlainNumber(c) + " wt% inhibitor", t));
        all.push_back({{"concentration", c}, {"points", t.points}});
        text += "Inhibitor: " + workbench::PlainNumber(c) + " wt% in water + inhibitor\n" + t.text + "\n";
    }
    if (out.json) print_json(all);
    else print_text(text, out);
    // The workbook is written with wb.state back at base, whose units are the ones used for the
    // curves.
    if (!workbook.empty() && !write_curves(wb.state, workbook, curves)) return kExitFailed;
    return failures == 0 ? 0 : kExitFailed;
}

}  // namespace

// Declares every option and subcommand, parses them, opens the headless Workbench and prepares its
// state, then runs the one subcommand given. Every setup error exits with 2.
int main(int argc, char** argv) {
    CLI::App app{"Workbench calculations of the Tavrel hydrate toolset from the command line.\n"
                 "Conditions are in the display units (--T-unit, --P-unit); the feed is\n"
                 "\"Name=amount,...\" in the feed unit (names, short forms or identifiers)."};
    // Exactly one subcommand is required. Fallthrough lets global options also follow the
    // subcommand name.
    app.require_subcommand(1);
    app.fallthrough();

    GlobalOptions g;
    Output out;
    // An empty value keeps the default installation folder.
    std::string bin;
    app.add_option("--feed", g.feed, "components and amounts: \"Methane=0.9,Water=0.1\"");
    app.add_option("--feed-unit", g.feedUnit, "mole-fraction, weight-fraction, moles (default), grams, lbs");
    app.add_option("--T-unit", g.units[0], "Celsius, Fahrenheit, Kelvin (default), Rankine");
    app.add_option("--P-unit", g.units[1], "atm, bar (default), kPa, mm Hg, MPa, psia");
    app.add_option("--volume-unit", g.units[2], "cm3/mol, m3/mol, cm3/g, m3/g, L/mol (default), ft3/lb, gal/lb");
    app.add_option("--density-unit", g.units[3], "lb/ft3, g/cm3, ton/m3, kg/m3, lb/US gal, mol/L (default)");
    app.add_option("--enthalpy-unit", g.units[4], "kJ/mol (default), kcal/mol");
    app.add_option("--entropy-unit", g.units[5], "J/mol-K (default), kJ/mol-K, cal/mol-K, kcal/mol-K");
    app.add_option("--show", g.show, "report sections: feed,mw,volume,density,enthalpy,entropy,occupancy or all");
    app.add_option("--phases", g.phases, "phase kinds that may form (default all), e.g. Aqueous,Vapor,Lhc,sI,sII");
    app.add_option("--structures", g.structures, "hydrate structures to compute (default sI,sII,sH)");
    app.add_option("--gibbs-tolerance", g.gibbsTolerance, "n of the Gibbs-energy tolerance 1E-n (2..12, default 6)");
    app.add_option("--composition-tolerance", g.compositionTolerance, "n of the composition tolerance 1E-n");
    app.add_option("--gibbs-iterations", g.gibbsIterations, "maximum Gibbs-energy iterations (default 100)");
    app.add_option("--composition-iterations", g.compositionIterations, "maximum composition iterations");
    app.add_option("--initial-guess", g.initialGuess, "ideal (default) or incipient K-values");
    app.add_option("--timeout", g.timeOut, "time-out of one engine call in seconds (default 10)");
    app.add_option("--water", g.aqueous.water,
                   "water as \"amount unit\": % Water Cut, mol/mol of HC Feed, mol% Feed + Water, wt% Feed + Water, "
                   "moles of water (replaces the feed's water)");
    app.add_option("--alcohol", g.aqueous.alcohol,
                   "alcohol/glycol relative to the water: mol/mol water, mol% mixture + water, g/g water, "
                   "weight% mixture + water, bbl/bbw");
    app.add_option("--alcohol-composition", g.aqueous.alcoholComposition, "e.g. \"MeOH=75,MEG=25\" (percent)");
    app.add_option("--alcohol-basis", g.aqueous.alcoholBasis, "mole% or weight% (default)");
    app.add_option("--salt", g.aqueous.salt,
                   "salt relative to the water: mol/mol water, mol% salt + water, g/g water, weight% salt + water");
    app.add_option("--salt-composition", g.aqueous.saltComposition, "e.g. \"NaCl=100\" (percent)");
    app.add_option("--salt-basis", g.aqueous.saltBasis, "mole% or weight% (default)");
    app.add_flag("--single", g.single, "run the engine in this process (no wall-clock time-out)");
    app.add_flag("--json", out.json, "write JSON instead of the report text");
    app.add_flag("--crlf", out.crlf, "keep the report's CR LF line ends");
    app.add_option("--bin", bin, "installation folder with libTavrel.so and libDravicel.so (default: beside the program)");

    // One Request serves every calculation subcommand, whose options write straight into its
    // fields. calc is set only at dispatch.
    Request request;
    int jobs = 1;
    // Adds the -T and -P options with their long aliases to a subcommand, as it needs.
    auto conditions = [&](CLI::App* sub, bool withT, bool withP) {
        if (withT) sub->add_option("-T,--T,--temperature", request.T, "temperature");
        if (withP) sub->add_option("-P,--P,--pressure", request.P, "pressure");
    };
    auto* components = app.add_subcommand("components", "the component property table of the feed");
    auto* hydP = app.add_subcommand("hydrate-p", "incipient hydrate formation pressure at a temperature");
    conditions(hydP, true, false);
    auto* hydT = app.add_subcommand("hydrate-t", "incipient hydrate formation temperature at a pressure");
    conditions(hydT, false, true);
    for (auto* sub : {hydP, hydT}) {
        sub->add_option("--guess-sI", request.structureGuess[0], "initial guess of the sI point");
        sub->add_option("--guess-sII", request.structureGuess[1], "initial guess of the sII point");
        sub->add_option("--guess-sH", request.structureGuess[2], "initial guess of the sH point");
    }
    // The P bounds and the T bounds are kept in separate variables, and dispatch picks one pair.
    std::string curveFrom, curveTo, curveTFrom, curveTTo;
    int curvePoints = 20;
    auto* curve = app.add_subcommand("hydrate-curve", "incipient hydrate points over a pressure or temperature range");
    curve->add_option("--P-from", curveFrom, "first pressure (formation T at each P)");
    curve->add_option("--P-to", curveTo, "last pressure");
    curve->add_option("--T-from", curveTFrom, "first temperature (formation P at each T)");
    curve->add_option("--T-to", curveTTo, "last temperature");
    curve->add_option("--points", curvePoints, "number of points (default 20)");
    // jobs is shared with batch, and both write the same variable.
    curve->add_option("-j,--jobs", jobs, "engine processes at once");
    std::string curveConcentrations, curveWorkbook;
    curve->add_option("--workbook", curveWorkbook, "also write the curves and a chart of them to this .xlsx workbook");
    curve->add_option("--concentrations", curveConcentrations,
                      "one curve per inhibitor concentration, wt% in water + inhibitor, e.g. 0,10,20,30 "
                      "(the inhibitor from --alcohol-composition)");

    auto* flash = app.add_subcommand("flash", "flash at temperature and pressure");
    conditions(flash, true, true);
    auto* flashT = app.add_subcommand("flash-t", "flash at a temperature with a specified phase fraction (P found)");
    conditions(flashT, true, false);
    auto* flashP = app.add_subcommand("flash-p", "flash at a pressure with a specified phase fraction (T found)");
    conditions(flashP, false, true);
    for (auto* sub : {flashT, flashP}) {
        sub->add_option("--phase", request.phase, "the specified phase (Aqueous, Vapor, Lhc, Ice, sI, sII, sH, ...)");
        sub->add_option("--fraction", request.fraction, "its phase fraction (default 0)");
        sub->add_option("--guess", request.guess, sub == flashT ? "initial guess of P" : "initial guess of T");
    }
    auto* valve = app.add_subcommand("valve", "valve (constant-enthalpy) expansion");
    auto* turbo = app.add_subcommand("turbo", "turboexpander (constant-entropy) expansion");
    for (auto* sub : {valve, turbo}) {
        conditions(sub, true, true);
        sub->add_option("--P-out", request.Pout, "outlet pressure");
        sub->add_option("--guess", request.guess, "initial guess of the outlet temperature");
    }
    auto* critical = app.add_subcommand("critical", "critical point of the water-free fluid");
    auto* envelope = app.add_subcommand("envelope", "two-phase vapour-liquid envelope with its critical point");
    auto* boundary = app.add_subcommand("boundary", "boundary of a specified phase between two pressures");
    boundary->add_option("--phase", request.phase, "the specified phase");
    boundary->add_option("--fraction", request.fraction, "its phase fraction (default 0)");
    boundary->add_option("--P-low", request.Plow, "lower pressure bound");
    boundary->add_option("--P-high", request.Phigh, "upper pressure bound");
    boundary->add_option("--intervals", request.intervals, "number of intervals (1..100)");
    auto* valveCurve = app.add_subcommand("valve-curve", "valve expansion curve from an inlet down to 1 bar");
    auto* turboCurve = app.add_subcommand("turbo-curve", "turboexpansion curve from an inlet down to 1 bar");
    // These four share request.workbook.
    for (auto* sub : {envelope, boundary, valveCurve, turboCurve})
        sub->add_option("--workbook", request.workbook, "also write the points and a chart to this .xlsx workbook");
    for (auto* sub : {valveCurve, turboCurve}) {
        conditions(sub, true, true);
        sub->add_option("--intervals", request.intervals, "number of intervals (1..100)");
    }
    DoseOptions dose;
    auto* doseSub = app.add_subcommand("inhibitor-dose",
                                       "least inhibitor (--alcohol-composition) keeping the line out of hydrates");
    doseSub->add_option("-P,--P,--pressure", dose.P, "design pressure");
    doseSub->add_option("--T-min", dose.TMin, "lowest line temperature");
    doseSub->add_option("--margin", dose.margin, "subcooling margin below the lowest temperature (default 3)");
    std::string batchIn, batchOut, batchCalc;
    auto* batch = app.add_subcommand("batch", "a CSV of conditions in, a CSV of results out");
    batch->add_option("--in", batchIn, "CSV with a header: calculation,T,P[,P_out,guess,phase,fraction,P_low,P_high,intervals]")
        ->required();
    batch->add_option("--out", batchOut, "result CSV (default: standard output)");
    batch->add_option("--calculation", batchCalc, "calculation of rows without a calculation column");
    batch->add_option("-j,--jobs", jobs, "engine processes at once (default 1)");

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // app.exit prints the help or the parse error. Help returns 0, and any parse error exits
        // with 2.
        return app.exit(e) == 0 ? 0 : kExitBadInput;
    }
    // Installed after parsing, so an interrupt while parsing keeps the default action.
    std::signal(SIGINT, on_interrupt);

    // Set before ApplyAqueousOptions reads g.aqueous. It is true for inhibitor-dose and for
    // hydrate-curve with --concentrations.
    g.aqueous.listComposition = doseSub->parsed() || !curveConcentrations.empty();
    HeadlessWorkbench wb;
    std::string error;
    if (!workbench::OpenHeadlessWorkbench(wb, bin, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return kExitBadInput;
    }
    CliHost host;
    // An empty error means the message was already echoed on standard error by the host.
    if (!PrepareState(wb.state, g, host, error)) {
        if (!error.empty()) std::fprintf(stderr, "%s\n", error.c_str());
        return kExitBadInput;
    }
    if (!ApplyAqueousOptions(wb.state, host, *wb.engine, g.aqueous, error)) {
        if (!error.empty()) std::fprintf(stderr, "%s\n", error.c_str());
        return kExitBadInput;
    }
    // A jobs value below 1 is raised to 1.
    if (jobs < 1) jobs = 1;

    // Subcommands are tried in this order: components, batch, inhibitor-dose, hydrate-curve, then
    // the calculation table.
    if (components->parsed()) return run_components(wb, out);
    if (batch->parsed()) return run_batch(wb, batchIn, batchOut, batchCalc, jobs, out);
    if (doseSub->parsed()) {
        const DoseRun run = RunInhibitorDose(wb.state, *wb.engine, host, g.aqueous, dose);
        // JSON is always printed for a dose. In text mode, bad input goes to standard error and a
        // report goes to standard output.
        if (out.json) print_json(run.json);
        else if (run.exitCode == 2) std::fprintf(stderr, "%s\n", run.text.c_str());
        else print_text(run.text, out);
        return run.exitCode;
    }
    if (curve->parsed()) {
        // Either P bound chooses a pressure range, and the T bounds are then ignored.
        const bool pGiven = !curveFrom.empty() || !curveTo.empty();
        CurveInhibitor inhibitor;
        if (!curveConcentrations.empty()) {
            // Every item must be a number. This is checked before the inhibitor make-up is
            // required.
            for (const std::string& item : SplitList(curveConcentrations, ',')) {
                const auto c = workbench::ParseNumber(item);
                if (!c) {
                    std::fprintf(stderr, "--concentrations: '%s' is not a number.\n", item.c_str());
                    return kExitBadInput;
                }
                inhibitor.concentrations.push_back(*c);
            }
            if (g.aqueous.alcoholComposition.empty()) {
                std::fprintf(stderr, "--concentrations needs the inhibitor: --alcohol-composition, e.g. MeOH=100.\n");
                return kExitBadInput;
            }
            if (!AlcoholWeightShares(wb.state, g.aqueous, inhibitor.share, error)) {
                std::fprintf(stderr, "%s\n", error.c_str());
                return kExitBadInput;
            }
        }
        return run_curve(wb, pGiven ? curveFrom : curveTFrom, pGiven ? curveTo : curveTTo, pGiven, curvePoints, jobs,
                         out, inhibitor, curveWorkbook);
    }
    // Maps each calculation subcommand to its Calc, and the first one parsed runs.
    const std::pair<CLI::App*, Calc> kinds[] = {
        {hydP, Calc::HydrateP},   {hydT, Calc::HydrateT},     {flash, Calc::Flash},       {flashT, Calc::FlashT},
        {flashP, Calc::FlashP},   {valve, Calc::Valve},       {turbo, Calc::Turbo},       {critical, Calc::Critical},
        {envelope, Calc::Envelope}, {boundary, Calc::Boundary}, {valveCurve, Calc::ValveCurve},
        {turboCurve, Calc::TurboCurve}};
    for (const auto& [sub, calc] : kinds) {
        if (!sub->parsed()) continue;
        request.calc = calc;
        return run_single(wb, request, host, out);
    }
    // Reached only when none of the subcommands above was parsed.
    return kExitBadInput;
}
