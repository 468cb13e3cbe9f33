// Survey of the Workbench's incipient hydrate and T-P flash calculations over a grid of feeds,
// aqueous phases and conditions, run exactly as the command line runs them (same defaults,
// same phase lists, the engine library called in a child process per call). Counts per feed
// and aqueous phase the points answered, the failures by status, the results reported beside
// a failed structure and the points where a hydrate curve falls back; writes a Markdown table.
//
//   hydrate_survey [--out docs/hydrate-survey.md] [--quick] [-j N] [--only TEXT]
//                  [--part hydrate|flash] [--list]
//
// --list prints every point that failed, was reported beside a failed structure or falls
// back, each with the tavrel-cli command line that reproduces it. Exit status 0 when there is
// none of these, 3 when there is, 1 or 2 when the survey itself could not run.

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "batch.h"
#include "cli_calculations.h"
#include "cli_inputs.h"
#include "cli_options.h"
#include "headless.h"
#include "number_text.h"

namespace tavrel::cli {
// The command line's interrupt flag; nothing sets it here.
std::atomic<bool> g_interrupted{false};
}  // namespace tavrel::cli

namespace {

using namespace tavrel;
using cli::Calc;
using cli::GlobalOptions;
using workbench::WorkbenchState;

// Must equal the highest hydrate-t pressure of both grids: the hydrate-t answer there is looked up
// by exact equality and serves as the temperature limit for the beyond-400-bar test.
constexpr double kHighestPressure = 400.0;   // bar: the hydrate-p range surveyed
// For example, hydrate-t answers of 285.0 K at 50 bar and then 284.4 K at 75 bar drop by 0.6 K,
// more than 0.5 K, so the second point falls back.
constexpr double kFallBackKelvin = 0.5;      // T at rising P may not drop by more
// For example, hydrate-p answers of 100 bar at 280 K and then 94 bar at 285 K fall back, since 94
// < 100 x 0.95 = 95.
constexpr double kFallBackShare = 0.05;      // P at rising T may not drop by more (relative)
// Exit status when any hydrate or flash point failed, sat beside a failed structure or fell back;
// points beyond 400 bar alone do not cause it.
constexpr int kExitFindings = 3;             // a point failed, beside a failed structure, falling back

// name is the first half of the "feed, aqueous" name that --only matches.
struct Feed {
    const char* name;
    const char* gas;   // mole fractions of the gas; 1 mol water per mol gas is added
};

// Fourteen gases; each is paired with every aqueous case, giving 112 systems when --only filters
// none out.
const Feed kFeeds[] = {
    {"methane", "Methane=1"},
    {"ethane", "Ethane=1"},
    {"propane", "Propane=1"},
    {"CO2", "Carbon Dioxide=1"},
    {"N2", "Nitrogen=1"},
    {"H2S", "Hydrogen Sulfide=1"},
    {"i-butane", "i-Butane=1"},
    {"methane + 20 % ethane", "Methane=0.8,Ethane=0.2"},
    {"methane + 5 % ethane", "Methane=0.95,Ethane=0.05"},
    {"methane + 3 % propane", "Methane=0.97,Propane=0.03"},
    {"natural gas A", "Methane=0.87,Ethane=0.06,Propane=0.03,Carbon Dioxide=0.02,Nitrogen=0.02"},
    {"natural gas B (with sH former)",
     "Methane=0.82,Ethane=0.06,Propane=0.03,i-Butane=0.01,n-Butane=0.01,i-Pentane=0.005,n-Pentane=0.005,"
     "n-Hexane=0.005,Nitrogen=0.02,Carbon Dioxide=0.035"},
    {"methane + CO2 + H2S", "Methane=0.8,Carbon Dioxide=0.12,Hydrogen Sulfide=0.08"},
    {"CO2 + N2 50/50", "Carbon Dioxide=0.5,Nitrogen=0.5"},
};

// The aqueous case's name, which is the second half of the "feed, aqueous" name, and the options
// handed to the command line's aqueous calculator.
struct Aqueous {
    const char* name;
    cli::AqueousOptions options;
};

// Each helper fills only the alcohol fields or only the salt fields. "none" leaves every option
// empty, so no additive is applied, and each salt case is 10 weight% of salt + water.
std::vector<Aqueous> AqueousCases() {
    auto alcohol = [](const char* name, const char* amount, const char* composition) {
        Aqueous a{name, {}};
        a.options.alcohol = amount;
        a.options.alcoholComposition = composition;
        return a;
    };
    auto salt = [](const char* name, const char* composition) {
        Aqueous a{name, {}};
        a.options.salt = "10 weight% salt + water";
        a.options.saltComposition = composition;
        return a;
    };
    return {{"none", {}},
            alcohol("20 wt% methanol", "20 weight% mixture + water", "MeOH=100"),
            alcohol("30 wt% MEG", "30 weight% mixture + water", "MEG=100"),
            // The doses of cold lines, where the hydrate concentrates the inhibitor.
            alcohol("40 wt% methanol", "40 weight% mixture + water", "MeOH=100"),
            alcohol("60 wt% MEG", "60 weight% mixture + water", "MEG=100"),
            salt("10 wt% NaCl", "NaCl=100"),
            salt("10 wt% CaCl2", "CaCl2=100"),
            salt("10 wt% KCl", "KCl=100")};
}

// Hydrate-t points take each pressure of hydrateP, hydrate-p points take each temperature of
// hydrateT, and flashes take every pairing of flashT with flashP. Each list is ascending, which
// the fall-back test relies on.
struct Grid {
    std::vector<double> hydrateP;   // bar, hydrate-t
    std::vector<double> hydrateT;   // K, hydrate-p
    std::vector<double> flashT, flashP;
};

// Per system: 11 hydrate-t, 9 hydrate-p and 7 x 6 = 42 flash points, 62 in all.
Grid FullGrid() {
    return {{5, 10, 20, 30, 50, 75, 100, 150, 200, 300, 400},
            {260, 265, 270, 275, 280, 285, 290, 295, 300},
            {250, 260, 270, 280, 290, 300, 310},
            {5, 10, 20, 50, 100, 200}};
}

// Per system: 6 + 5 hydrate points and 3 x 3 = 9 flashes, 20 in all; it keeps 400 bar as its last
// hydrate-t pressure.
Grid QuickGrid() { return {{5, 20, 50, 100, 200, 400}, {260, 270, 280, 290, 300}, {250, 280, 310}, {5, 50, 200}}; }

// One feed with one aqueous case. state starts as a copy of the workbench's state, is prepared
// once in main, and is then copied again for every point.
struct System {
    std::string feed, aqueous;
    GlobalOptions options;
    WorkbenchState state;   // prepared as the command line prepares it
};

// One calculation; system indexes the systems vector.
struct Point {
    size_t system = 0;
    Calc calc = Calc::HydrateT;
    double given = 0.0;   // P (hydrate-t), T (hydrate-p); T for a flash
    double givenP = 0.0;  // flash only
};

// What one calculation gave, as it travels back from a worker process.
struct Result {
    // The defaults stand for a point that did not run: not ran, not succeeded and found NaN. A
    // point with no worker text or with unreadable text keeps them.
    bool ran = false, succeeded = false;
    int status = 0;
    double found = NAN;              // T (hydrate-t) or P (hydrate-p) in K / bar
    std::string structure, phases, message;
    std::string failedStructures;    // those whose box says "NA" beside the result
    std::string note;                // what the Workbench says about them
};

// Flattens an outcome to JSON text so it can return from a worker process. found is T for
// hydrate-t and P otherwise, and it is written only for a success that has that value.
// failedStructures is written only on success, so ParseResult reads an empty string for failures.
std::string ResultText(const cli::Outcome& o, Calc calc) {
    nlohmann::json j;
    j["ran"] = o.ran;
    j["succeeded"] = o.succeeded();
    j["status"] = o.status;
    const std::optional<double>& found = calc == Calc::HydrateT ? o.T : o.P;
    if (o.succeeded() && found) j["found"] = *found;
    j["structure"] = o.structure;
    j["phases"] = o.phasesPresent;
    // Boxes 0, 1 and 2 belong to sI, sII and sH; boxes {"283.1", "NA", "NA"} give "sII, sH".
    static const char* kStructures[] = {"sI", "sII", "sH"};
    std::string failed;
    for (size_t k = 0; k < 3; ++k)
        if (o.structureBoxes[k] == "NA") failed += (failed.empty() ? "" : ", ") + std::string(kStructures[k]);
    if (o.succeeded()) j["failedStructures"] = failed;
    j["note"] = o.structureNote;
    // The Workbench's messages, then the error lines after the two that name the calculation.
    std::string message;
    for (const std::string& m : o.messages) message += (message.empty() ? "" : " / ") + m;
    if (!o.succeeded()) {
        // For a failure the printed output is scanned. The line holding "Calculation Error" and
        // the first non-empty line after it are dropped, and every later non-empty line is
        // appended with any leading "** " removed; so "Calculation Error", "Hydrate T", "** No
        // stable solution" add only "No stable solution".
        int afterError = -1;
        for (std::string line : cli::SplitList(cli::UnixLines(o.output), '\n')) {
            if (afterError < 0) {
                if (line.find("Calculation Error") != std::string::npos) afterError = 0;
                continue;
            }
            // An empty line leaves afterError unchanged, because the || stops before the
            // increment; only non-empty lines count toward the one line skipped.
            if (line.empty() || afterError++ == 0) continue;
            if (line.rfind("** ", 0) == 0) line = line.substr(3);
            message += (message.empty() ? "" : " / ") + line;
        }
    }
    j["message"] = message;
    return j.dump();
}

// No text means the worker process ended early: ran stays false, which the tallies count under
// status -100. Text that is not valid JSON gives a default result with an empty message. Absent
// keys take their defaults, with found as NaN.
Result ParseResult(const std::optional<std::string>& text) {
    Result r;
    if (!text) {
        r.message = "the worker process ended before this point was done";
        return r;
    }
    const auto j = nlohmann::json::parse(*text, nullptr, false);
    if (j.is_discarded()) return r;
    r.ran = j.value("ran", false);
    r.succeeded = j.value("succeeded", false);
    r.status = j.value("status", 0);
    r.found = j.value("found", NAN);
    r.structure = j.value("structure", std::string());
    r.phases = j.value("phases", std::string());
    r.failedStructures = j.value("failedStructures", std::string());
    r.note = j.value("note", std::string());
    r.message = j.value("message", std::string());
    return r;
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// Builds the tavrel-cli call that repeats one point: hydrate-t gets the given pressure, hydrate-p
// the given temperature, and flash both. Amounts are quoted since they hold spaces, but
// compositions are not; for example hydrate-t -P 100 --feed "Methane=1,Water=1".
std::string CommandLine(const System& system, const Point& p) {
    std::string c = "build/bin/tavrel-cli ";
    const std::string value = workbench::PlainNumber(p.given);
    if (p.calc == Calc::HydrateT) c += "hydrate-t -P " + value;
    else if (p.calc == Calc::HydrateP) c += "hydrate-p -T " + value;
    else c += "flash -T " + value + " -P " + workbench::PlainNumber(p.givenP);
    c += " --feed " + Quoted(system.options.feed);
    const cli::AqueousOptions& a = system.options.aqueous;
    if (!a.alcohol.empty()) c += " --alcohol " + Quoted(a.alcohol) + " --alcohol-composition " + a.alcoholComposition;
    if (!a.salt.empty()) c += " --salt " + Quoted(a.salt) + " --salt-composition " + a.saltComposition;
    return c;
}

// Adds water equal to the sum of the gas fractions, each parsed from the text after its '='.
// "Methane=0.8,Ethane=0.2" sums to 1, so water with the value 1 is appended.
std::string FeedText(const char* gas) {
    double total = 0.0;
    for (const std::string& item : cli::SplitList(gas, ',')) total += std::stod(item.substr(item.find('=') + 1));
    return std::string(gas) + ",Water=" + workbench::PlainNumber(total);
}

// Counts of one feed and aqueous phase.
struct Tally {
    // hydrateT and hydrateP count every point of each kind. The answered counts exclude points
    // beyond 400 bar, which hydratePBeyond counts instead, so answered plus failures plus beyond
    // equals the total.
    int hydrateT = 0, hydrateTAnswered = 0;
    int hydrateP = 0, hydratePAnswered = 0, hydratePBeyond = 0;
    int besideFailed = 0, fallingBack = 0;
    // These are set from the note of each point beside a failed structure. A note holding neither
    // phrase adds to neither count, so the two need not sum to besideFailed.
    int wouldForm = 0, wouldNotForm = 0;   // of besideFailed: the Workbench's structure test there
    // In each status map, key -100 counts points whose worker never ran the calculation.
    std::map<int, int> hydrateFailed;   // by status
    std::map<int, int> beyondFailed;    // hydrate-p beyond 400 bar without an answer, by status
    int flash = 0, flashAnswered = 0;
    std::map<int, int> flashFailed;

    // Sums over all statuses; points beyond 400 bar are counted in beyondFailed and not here.
    int HydrateFailures() const {
        int n = 0;
        for (const auto& [status, count] : hydrateFailed) n += count;
        return n;
    }
    int FlashFailures() const {
        int n = 0;
        for (const auto& [status, count] : flashFailed) n += count;
        return n;
    }
    // Adds every count of o and merges the status maps key by key; this builds the totals row.
    void Add(const Tally& o) {
        hydrateT += o.hydrateT;
        hydrateTAnswered += o.hydrateTAnswered;
        hydrateP += o.hydrateP;
        hydratePAnswered += o.hydratePAnswered;
        hydratePBeyond += o.hydratePBeyond;
        besideFailed += o.besideFailed;
        wouldForm += o.wouldForm;
        wouldNotForm += o.wouldNotForm;
        fallingBack += o.fallingBack;
        flash += o.flash;
        flashAnswered += o.flashAnswered;
        for (const auto& [status, count] : o.hydrateFailed) hydrateFailed[status] += count;
        for (const auto& [status, count] : o.beyondFailed) beyondFailed[status] += count;
        for (const auto& [status, count] : o.flashFailed) flashFailed[status] += count;
    }
};

// Writes count (status) pairs in status order, so {2: 3, 4: 1} gives "3 (2), 1 (4)"; it gives "0"
// when nothing failed.
std::string Statuses(const std::map<int, int>& failed) {
    std::string text;
    for (const auto& [status, count] : failed)
        text += (text.empty() ? "" : ", ") + std::to_string(count) + " (" + std::to_string(status) + ")";
    return text.empty() ? "0" : text;
}

std::string Fixed(double v, int digits) {
    char text[40];
    std::snprintf(text, sizeof text, "%.*f", digits, v);
    return text;
}

// A point worth a look, with why.
struct Finding {
    // kind is matched by exact text in the listing, and the code also uses "flash failed", so each
    // filter list must spell these strings the same way.
    std::string kind;   // "failed", "beside failed", "falls back", "beyond 400 bar"
    size_t point;
    std::string why;
};

void Usage() {
    std::fprintf(stderr,
                 "hydrate_survey [--out FILE] [--quick] [-j N] [--only TEXT] [--part hydrate|flash] [--list]\n"
                 "  --out FILE   write the Markdown table to FILE\n"
                 "  --quick      coarse grid (about 20 seconds)\n"
                 "  -j N         engine processes at once (default 2)\n"
                 "  --only TEXT  only the systems whose \"feed, aqueous\" name holds TEXT (\"CaCl2\", \"propane\",\n"
                 "               \"methane, none\")\n"
                 "  --part P     only the hydrate or only the flash points\n"
                 "  --list       print each point that failed, was reported beside a failed structure or\n"
                 "               falls back, with the tavrel-cli command line that reproduces it\n");
}

}  // namespace

int main(int argc, char** argv) {
    std::string out, only, part;
    bool quick = false, list = false;
    int jobs = 2;
    // Options that take a value are read only when one follows. Otherwise, as for any unknown
    // argument, usage is printed and the exit status is 2, or 0 for --help or -h. A -j value that
    // is not a positive number becomes 1.
    for (int k = 1; k < argc; ++k) {
        const std::string a = argv[k];
        const bool value = k + 1 < argc;
        if (a == "--out" && value) out = argv[++k];
        else if (a == "--only" && value) only = argv[++k];
        else if (a == "--part" && value) part = argv[++k];
        else if ((a == "-j" || a == "--jobs") && value) jobs = std::max(1, std::atoi(argv[++k]));
        else if (a == "--quick") quick = true;
        else if (a == "--list") list = true;
        else {
            Usage();
            return a == "--help" || a == "-h" ? 0 : 2;
        }
    }
    // No --part means both kinds; any value other than hydrate or flash leaves neither and ends
    // with status 2.
    const bool withHydrate = part.empty() || part == "hydrate", withFlash = part.empty() || part == "flash";
    if (!withHydrate && !withFlash) {
        Usage();
        return 2;
    }

    workbench::HeadlessWorkbench wb;
    std::string error;
    // The workbench opened here is the template every system copies, and its engine runs any job
    // whose worker could not open one of its own.
    if (!workbench::OpenHeadlessWorkbench(wb, "", error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    std::vector<System> systems;
    for (const Feed& feed : kFeeds) {
        for (const Aqueous& aqueous : AqueousCases()) {
            // --only keeps a system when the text occurs in its "feed, aqueous" name. "methane,
            // none" matches only pure methane without additive, because the mixtures named
            // "methane + ..." have other text before the comma.
            if (!only.empty() && (std::string(feed.name) + ", " + aqueous.name).find(only) == std::string::npos)
                continue;
            System s{feed.name, aqueous.name, {}, wb.state};
            s.options.feed = FeedText(feed.gas);
            s.options.aqueous = aqueous.options;
            cli::CliHost host(false);
            // A system that cannot be prepared stops the survey with status 1, after printing the
            // error and the host's last message.
            if (!cli::PrepareState(s.state, s.options, host, error) ||
                !cli::ApplyAqueousOptions(s.state, host, *wb.engine, s.options.aqueous, error)) {
                std::fprintf(stderr, "%s, %s: %s%s\n", feed.name, aqueous.name, error.c_str(),
                             host.messages.empty() ? "" : host.messages.back().c_str());
                return 1;
            }
            systems.push_back(std::move(s));
        }
    }
    // This happens only when --only matched nothing.
    if (systems.empty()) {
        std::fprintf(stderr, "No feed or aqueous phase holds '%s'.\n", only.c_str());
        return 2;
    }

    const Grid grid = quick ? QuickGrid() : FullGrid();
    std::vector<Point> points;
    // Points are laid out system by system, in grid order. The fall-back test compares each
    // answered point with the previous answered point of the same curve in this order, so the
    // ascending grids make it a test along rising P or rising T.
    for (size_t s = 0; s < systems.size(); ++s) {
        if (withHydrate) {
            for (double P : grid.hydrateP) points.push_back({s, Calc::HydrateT, P, 0.0});
            for (double T : grid.hydrateT) points.push_back({s, Calc::HydrateP, T, 0.0});
        }
        if (withFlash)
            for (double T : grid.flashT)
                for (double P : grid.flashP) points.push_back({s, Calc::Flash, T, P});
    }

    // Each worker process calls the engine from a working folder of its own.
    std::optional<engineclient::EngineClient> own;
    // Runs one point on a fresh copy of its system's prepared state, so no call sees another
    // call's changes. The given value goes in as P for hydrate-t and as T otherwise, and a flash
    // also adds its P.
    auto job = [&](int k) {
        const Point& p = points[static_cast<size_t>(k)];
        WorkbenchState state = systems[p.system].state;
        cli::Request request;
        request.calc = p.calc;
        if (p.calc == Calc::HydrateT) request.P = workbench::PlainNumber(p.given);
        else request.T = workbench::PlainNumber(p.given);
        if (p.calc == Calc::Flash) request.P = workbench::PlainNumber(p.givenP);
        cli::CliHost host(false);
        return ResultText(cli::RunCalculation(state, own ? *own : *wb.engine, request, host), p.calc);
    };
    // Opens an engine for the worker. If that fails, own stays empty, the reason is dropped, and
    // jobs use the workbench's engine.
    auto start = [&] {
        std::string why;
        if (auto opened = engineclient::EngineClient::OpenEngine(wb.state.InstallFolder, why))
            own.emplace(std::move(*opened));
    };
    auto end = [&] { own.reset(); };
    const auto began = std::chrono::steady_clock::now();
    // The loops below pair texts[k] and results[k] with points[k]; an entry with no text becomes a
    // not-run result.
    const auto texts = cli::RunJobs(static_cast<int>(points.size()), jobs, job, start, end);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    std::vector<Result> results;
    for (const auto& text : texts) results.push_back(ParseResult(text));

    // Tallies and findings, system by system.
    std::vector<Tally> tallies(systems.size());
    std::vector<Finding> findings;
    // Filled before the main pass, because a failed hydrate-p point of a system is judged against
    // that system's 400-bar hydrate-t answer wherever the points lie.
    std::vector<std::optional<double>> highestT(systems.size());   // hydrate-t answer at 400 bar
    for (size_t k = 0; k < points.size(); ++k)
        if (points[k].calc == Calc::HydrateT && points[k].given == kHighestPressure && results[k].succeeded)
            highestT[points[k].system] = results[k].found;
    // Holds the index of the last answered point of each curve: system x 2 for hydrate-t and
    // system x 2 + 1 for hydrate-p. Flashes are not curves and have no entry.
    std::vector<std::optional<size_t>> lastAnswered(systems.size() * 2);   // per curve
    for (size_t k = 0; k < points.size(); ++k) {
        const Point& p = points[k];
        const Result& r = results[k];
        Tally& t = tallies[p.system];
        if (p.calc == Calc::Flash) {
            ++t.flash;
            if (r.succeeded) {
                ++t.flashAnswered;
            } else {
                ++t.flashFailed[r.ran ? r.status : -100];
                findings.push_back({"flash failed", k, r.message});
            }
            continue;
        }
        const bool pGivenT = p.calc == Calc::HydrateP;
        ++(pGivenT ? t.hydrateP : t.hydrateT);
        // A hydrate-p point is beyond 400 bar when its answer exceeds 400 bar, or when it failed
        // at a temperature above the system's 400-bar hydrate-t answer. With 297.5 K there, a
        // failure at 300 K counts here and not as a failure.
        const bool beyond = pGivenT && ((r.succeeded && r.found > kHighestPressure) ||
                                        (!r.succeeded && highestT[p.system] && p.given > *highestT[p.system]));
        if (beyond) {
            ++t.hydratePBeyond;
            if (!r.succeeded) ++t.beyondFailed[r.ran ? r.status : -100];
            findings.push_back({"beyond 400 bar", k,
                                r.succeeded ? "answered " + Fixed(r.found, 1) + " bar"
                                            : "hydrate-t at 400 bar gives " + Fixed(*highestT[p.system], 2) +
                                                  " K; the engine says: " + r.message});
            // Beyond points skip the fall-back test and do not become the curve's last answered
            // point.
            continue;
        }
        if (!r.succeeded) {
            ++t.hydrateFailed[r.ran ? r.status : -100];
            findings.push_back({"failed", k, r.message});
            // Failures also leave the last answered point unchanged, so the next answer is
            // compared across the gap.
            continue;
        }
        ++(pGivenT ? t.hydratePAnswered : t.hydrateTAnswered);
        if (!r.failedStructures.empty()) {
            ++t.besideFailed;
            if (r.note.find("would form here") != std::string::npos) ++t.wouldForm;
            if (r.note.find("would not form here") != std::string::npos) ++t.wouldNotForm;
            // The answer is shown with 2 decimals in bar for hydrate-p and 3 decimals in K for
            // hydrate-t, followed by the failed structures and the note, or by "(no note)".
            findings.push_back({"beside failed", k, r.structure + " " + Fixed(r.found, pGivenT ? 2 : 3) +
                                                         (pGivenT ? " bar" : " K") + " reported, " +
                                                         r.failedStructures + " failed" +
                                                         (r.note.empty() ? std::string(" (no note)") : " (note: " + r.note + ")")});
        }
        std::optional<size_t>& last = lastAnswered[p.system * 2 + (pGivenT ? 1 : 0)];
        if (last) {
            const Result& before = results[*last];
            // Hydrate-p falls back on a relative drop of more than 5 %, and hydrate-t on an
            // absolute drop of more than 0.5 K; equal or rising answers never fall back.
            const bool back = pGivenT ? r.found < before.found * (1.0 - kFallBackShare)
                                      : r.found < before.found - kFallBackKelvin;
            if (back) {
                ++t.fallingBack;
                findings.push_back({"falls back", k,
                                    (pGivenT ? Fixed(r.found, 2) + " bar after " + Fixed(before.found, 2) + " bar at " +
                                                   Fixed(points[*last].given, 1) + " K"
                                             : Fixed(r.found, 2) + " K after " + Fixed(before.found, 2) + " K at " +
                                                   Fixed(points[*last].given, 1) + " bar") +
                                        " (" + r.structure + ")"});
            }
        }
        last = k;
    }
    Tally total;
    for (const Tally& t : tallies) total.Add(t);

    // Lists the findings whose kind is in kinds, in the order found. Each entry gives the feed,
    // the aqueous case, the calculation and its given values, the kind and its reason, then the
    // reproducing command line.
    auto listText = [&](const std::vector<std::string>& kinds) {
        std::string text;
        for (const Finding& f : findings) {
            if (std::find(kinds.begin(), kinds.end(), f.kind) == kinds.end()) continue;
            const Point& p = points[f.point];
            const System& s = systems[p.system];
            text += "- " + s.feed + ", " + s.aqueous + ", " + cli::CalcName(p.calc) + " " +
                    workbench::PlainNumber(p.given) + (p.calc == Calc::HydrateT ? " bar" : " K") +
                    (p.calc == Calc::Flash ? " " + workbench::PlainNumber(p.givenP) + " bar" : "") + ": " + f.kind +
                    (f.why.empty() ? "" : ", " + f.why) + "\n  `" + CommandLine(s, p) + "`\n";
        }
        return text;
    };

    std::ostringstream md;
    md << "# Incipient hydrate and flash survey\n\n"
       << "Every point is computed as the Workbench computes it, through its own hydrate and flash commands "
          "with their default settings (tolerances 1E-6, 100 iterations, ideal K-values first, time-out 10 s) "
          "and default phase lists (every phase the feed allows, the liquid hydrocarbon included), the engine "
          "library called in a child process per call as `tavrel-cli` does. Each gas has 1 mol water per mol "
          "gas; the inhibitor and salt cases add the additive through the aqueous calculator "
          "(`--alcohol \"20 weight% mixture + water\" --alcohol-composition MeOH=100`, "
          "`--salt \"10 weight% salt + water\" --salt-composition NaCl=100`, ...).\n\n"
       << "Grid" << (quick ? " (coarse, `--quick`)" : "") << ": hydrate-t at";
    for (double P : grid.hydrateP) md << " " << workbench::PlainNumber(P);
    md << " bar; hydrate-p at";
    for (double T : grid.hydrateT) md << " " << workbench::PlainNumber(T);
    md << " K; flash at T";
    for (double T : grid.flashT) md << " " << workbench::PlainNumber(T);
    md << " K x P";
    for (double P : grid.flashP) md << " " << workbench::PlainNumber(P);
    // The elapsed time covers only the parallel run, not the preparation of the systems.
    md << " bar. " << points.size() << " points in " << Fixed(seconds, 0) << " s (`-j " << jobs << "`).\n\n"
       << "## How to run it\n\n"
       << "    cmake --build build --target hydrate_survey tavrel-cli\n"
       << "    build/bin/hydrate_survey --out docs/hydrate-survey.md      # the full grid, two or three minutes\n"
       << "    build/bin/hydrate_survey --quick                           # coarse grid, about 20 seconds\n"
       << "    build/bin/hydrate_survey --quick --only CaCl2 --part hydrate --list\n\n"
       << "`--list` prints every point that failed, was reported beside a failed structure, falls back or "
          "lies beyond 400 bar, each with the `tavrel-cli` command line that reproduces it; `--only TEXT` "
          "keeps the systems whose \"feed, aqueous\" name (as in the table) holds TEXT, e.g. `--only CaCl2`, "
          "`--only \"methane, none\"`; `--part hydrate|flash`; `-j N` engine "
          "processes at once (default 2). The exit status is 0 when no point failed, none was reported beside a "
          "failed structure and no curve falls back, 3 otherwise.\n\n"
       << "## How to read it\n\n"
       << "- *hydrate-t*, *hydrate-p*: points answered (status 0 or 1) of points computed. A hydrate-p point "
          "whose answer lies above 400 bar, or which fails at a temperature above the hydrate-t answer at "
          "400 bar of the same feed, has no hydrate below 400 bar: it is counted under *beyond 400 bar* and not "
          "as a failure; the totals give the statuses of those without an answer, and `--list` shows what the "
          "engine said there (it should say plainly that no hydrate forms in its pressure range).\n"
       << "- *failed (status)*: hydrate points without an answer where one exists below 400 bar, as count "
          "(engine status): 2 no stable solution, 3 no starting point, 4 iteration limit, 5 time-out, "
          "6 convergence problem.\n"
       << "- *beside failed*: answered points where another structure's calculation failed (its box says "
          "\"NA\"): the structure reported may not be the one that forms first. The totals say what the "
          "Workbench's own structure test at the reported point found (its note on the hydrate panel).\n"
       << "- *falls back*: answered points of a curve lower than the answered point before them, by more than "
          + Fixed(kFallBackKelvin, 1) + " K (hydrate-t at rising pressure) or more than "
          << static_cast<int>(kFallBackShare * 100) << " % (hydrate-p at rising temperature).\n"
       << "- *flash*: T-P flashes answered of points computed, and the failures as count (status).\n\n"
       << "A sound engine shows no failures, nothing beside a failed structure and nothing falling back.\n\n"
       << "## Totals\n\n"
       << "| points | answered | failed (status) | beside failed | falls back | beyond 400 bar |\n"
       << "|---|---|---|---|---|---|\n"
       << "| hydrate: " << total.hydrateT + total.hydrateP << " | "
       << total.hydrateTAnswered + total.hydratePAnswered << " | " << total.HydrateFailures() << ": "
       << Statuses(total.hydrateFailed) << " | " << total.besideFailed << " (the failed structure would form there: "
       << total.wouldForm << ", would not: " << total.wouldNotForm << ") | " << total.fallingBack << " | "
       << total.hydratePBeyond << " (without an answer: " << Statuses(total.beyondFailed) << ") |\n"
       << "| flash: " << total.flash << " | " << total.flashAnswered << " | " << total.FlashFailures() << ": "
       << Statuses(total.flashFailed) << " | | | |\n\n"
       << "## By feed and aqueous phase\n\n"
       << "| feed | aqueous | hydrate-t | hydrate-p | beyond 400 bar | failed (status) | beside failed | falls back "
          "| flash | flash failed (status) |\n"
       << "|---|---|---|---|---|---|---|---|---|---|\n";
    // In the hydrate-p column the denominator leaves out beyond points, so answered/computed
    // counts only points with a hydrate below 400 bar.
    for (size_t s = 0; s < systems.size(); ++s) {
        const Tally& t = tallies[s];
        md << "| " << systems[s].feed << " | " << systems[s].aqueous << " | " << t.hydrateTAnswered << "/"
           << t.hydrateT << " | " << t.hydratePAnswered << "/" << t.hydrateP - t.hydratePBeyond << " | "
           << t.hydratePBeyond << " | " << Statuses(t.hydrateFailed) << " | " << t.besideFailed << " | "
           << t.fallingBack << " | " << t.flashAnswered << "/" << t.flash << " | " << Statuses(t.flashFailed)
           << " |\n";
    }
    // The report always lists the points beside a failed structure and the curves falling back;
    // failures and beyond points appear only under --list.
    const std::string problems = listText({"beside failed", "falls back"});
    if (!problems.empty()) md << "\n## Results beside a failed structure, and curves falling back\n\n" << problems;

    const std::string report = md.str();
    std::printf("%s", report.c_str());
    // The full list goes to standard output only; the file written with --out holds the report
    // without it.
    if (list) {
        std::printf("\n## Every point to look at\n\n%s",
                    listText({"failed", "beside failed", "falls back", "beyond 400 bar", "flash failed"}).c_str());
    }
    if (!out.empty()) {
        std::ofstream file(out, std::ios::binary);
        file << report;
        if (!file.flush()) {
            std::fprintf(stderr, "Cannot write %s\n", out.c_str());
            return 1;
        }
    }
    // Points beyond 400 bar do not affect the exit status; any failure, beside-failed point or
    // fall-back gives 3.
    const bool sound = total.HydrateFailures() == 0 && total.besideFailed == 0 && total.fallingBack == 0 &&
                       total.FlashFailures() == 0;
    return sound ? 0 : kExitFindings;
}
