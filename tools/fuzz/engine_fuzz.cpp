/*
 * Fuzzes the engine through its client. Fixed seed inputs are first written once as component and
 * phase file texts, with default interaction parameters taken from the client. Then each iteration
 * picks a seed, mutates one or both texts and/or the call arguments, writes the files into the
 * client's working folder and runs the engine in a child process. An input is kept when the child
 * crashes, the status is out of range, or a reported success (status 0 or 1) comes with files the
 * reader refuses, non-finite results or a missed material balance. One generator seeded from
 * options.seed drives the picks and both mutators.
 */
#include "engine_fuzz.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <limits>
#include <memory>
#include <optional>
#include <random>
#include <vector>

#include "engine_process.h"
#include "engine_state.h"
#include "result_check.h"
#include "setup_contents.h"
#include "setup_file_readers.h"
#include "text_mutator.h"

namespace tavrel::fuzz {

namespace {

using engineclient::EngineArguments;
using engineclient::FeedComponent;
using engineclient::Kind;

// Component identifiers as numbered in the catalogue; 31 is the first petroleum-fraction
// identifier.
constexpr int kMethane = 1, kEthane = 3, kPropane = 5, kIsoButane = 7, kFraction1 = 31, kNitrogen = 51,
              kCO2 = 53, kWater = 55, kMethanol = 56, kNaCl = 59;
// kEngineSeconds is handed to the engine in settings[5]; kWallSeconds, ten times longer, bounds
// the child process itself.
constexpr double kWallSeconds = 20.0;
constexpr double kEngineSeconds = 2.0;

// A valid input of one calculation code.
struct Seed {
    std::vector<FeedComponent> feed;
    std::vector<Kind> kinds;
    int code = 1;
    double T = 0.0, P = 0.0;
    int specified = 0;   // phase kind, or 0
    // Used by the range and curve codes. With aggregate initialisation, {gas, fluid, 4, 0, 0, 0,
    // 300, 299, 100, 20} gives T1 300, T2 299, P1 100, P2 20 and intervals 0.
    double T1 = 0.0, T2 = 0.0, P1 = 0.0, P2 = 0.0;
    int intervals = 0;
};

// Fields are filled in declaration order (feed, kinds, code, T, P, specified, T1, T2, P1, P2,
// intervals), with trailing fields left at their defaults.
std::vector<Seed> Seeds() {
    const std::vector<FeedComponent> wetMethane = {{kMethane, 0.5}, {kWater, 0.5}};
    const std::vector<Kind> hydrate = {Kind::Aqueous, Kind::Vapor, Kind::Ice, Kind::SI, Kind::SII};
    const std::vector<FeedComponent> gas = {{kMethane, 0.85}, {kEthane, 0.06}, {kPropane, 0.09}};
    const std::vector<Kind> fluid = {Kind::Vapor, Kind::Lhc};
    const std::vector<FeedComponent> inhibited = {{kMethane, 0.6}, {kEthane, 0.04}, {kPropane, 0.02}, {kNitrogen, 0.01},
                                                  {kCO2, 0.01}, {kWater, 0.28}, {kMethanol, 0.04}};
    const std::vector<Kind> inhibitedKinds = {Kind::Aqueous, Kind::Vapor, Kind::Lhc, Kind::Ice, Kind::SI, Kind::SII};
    const std::vector<FeedComponent> brine = {{kMethane, 0.3}, {kCO2, 0.02}, {kWater, 0.65}, {kNaCl, 0.03}};
    const std::vector<Kind> brineKinds = {Kind::Aqueous, Kind::Vapor, Kind::Ice, Kind::SI, Kind::SII, Kind::NaCl};
    const std::vector<FeedComponent> oil = {{kMethane, 0.5}, {kPropane, 0.2}, {kFraction1, 0.1, 337.0, 0.69, 84.0}, {kWater, 0.2}};
    const std::vector<Kind> oilKinds = {Kind::Aqueous, Kind::Vapor, Kind::Lhc, Kind::Ice, Kind::SI, Kind::SII};
    const std::vector<FeedComponent> hot = {{kEthane, 0.5324}, {kIsoButane, 0.001565}, {kWater, 0.466}};
    const std::vector<Kind> hotKinds = {Kind::Aqueous, Kind::Vapor, Kind::Lhc, Kind::Ice, Kind::SI, Kind::SII};

    std::vector<Seed> seeds;
    seeds.push_back({wetMethane, hydrate, 1, 280, 50});
    seeds.push_back({wetMethane, hydrate, 2, 280, 0, static_cast<int>(Kind::SI)});
    seeds.push_back({wetMethane, hydrate, 3, 0, 50, static_cast<int>(Kind::SI)});
    seeds.push_back({inhibited, inhibitedKinds, 1, 275, 80});
    seeds.push_back({inhibited, inhibitedKinds, 3, 0, 100, static_cast<int>(Kind::SII)});
    seeds.push_back({brine, brineKinds, 1, 280, 100});
    seeds.push_back({oil, oilKinds, 1, 290, 60});
    seeds.push_back({hot, hotKinds, 1, 576.3, 63});
    seeds.push_back({gas, fluid, 2, 250, 0, static_cast<int>(Kind::Lhc)});
    seeds.push_back({gas, fluid, 4, 0, 0, 0, 300, 299, 100, 20});
    seeds.push_back({inhibited, inhibitedKinds, 5, 0, 0, 0, 300, 299, 100, 20});
    seeds.push_back({gas, fluid, 6, 0, 0});
    seeds.push_back({gas, fluid, 7, 230, 10, static_cast<int>(Kind::Lhc), 0, 0, 5, 60, 5});
    seeds.push_back({gas, fluid, 8, 0, 0});
    seeds.push_back({gas, fluid, 9, 300, 100, 0, 0, 0, 0, 0, 5});
    return seeds;
}

struct SeedFiles {
    std::string eos, phs;
    std::array<double, 900> bip{};
};

// Collects the identifiers and fraction data from the feed, obtains constants from the client and
// formats both files into strings. When a formatter fails, error takes the component file's
// message first, then the phase file's, and nothing is returned.
std::optional<SeedFiles> WriteSeed(const engineclient::EngineClient& client, const Seed& seed, std::string& error) {
    std::vector<int> ids;
    std::vector<double> Tb, SG, MW;
    for (const auto& f : seed.feed) {
        ids.push_back(f.id);
        Tb.push_back(f.Tb);
        SG.push_back(f.SG);
        MW.push_back(f.MW);
    }
    SeedFiles files;
    // PhaseFile sets the phase kinds and the specified kind; the range fields are then copied from
    // the seed.
    auto phases = engineclient::PhaseFile(seed.kinds, seed.specified, 0.0);
    phases.T1 = seed.T1;
    phases.T2 = seed.T2;
    phases.P1 = seed.P1;
    phases.P2 = seed.P2;
    phases.intervals = seed.intervals;
    const auto eos = setupfiles::FormatEoSProp(engineclient::ComponentFile(seed.feed, client.constants(ids, Tb, SG, MW)), files.eos);
    const auto phs = setupfiles::FormatPhsProp(phases, files.phs);
    if (!eos.ok || !phs.ok) {
        error = eos.ok ? phs.error : eos.error;
        return std::nullopt;
    }
    // 900 values, a 30 x 30 matrix of default interaction parameters for this feed.
    files.bip = client.defaultBips(ids, MW);
    return files;
}

// Each field changes independently with a small probability, so most calls alter only a few fields
// or none. The generator is shared with the caller by reference.
class ArgumentMutator {
public:
    explicit ArgumentMutator(std::mt19937_64& rng) : rng_(rng) {}

    void Mutate(EngineArguments& a) {
        // 0–11 reaches beyond the calculation codes the seeds use (1–9).
        if (Chance(0.1)) a.calcCode = Below(12);
        if (Chance(0.1)) a.initialGuess = Below(5) - 1;
        if (Chance(0.15)) a.T = Odd(a.T);
        if (Chance(0.15)) a.P = Odd(a.P);
        // Powers of ten from 1 down to 1e-13; settings[1] is also the composition tolerance the
        // later balance check uses.
        if (Chance(0.05)) a.settings[0] = std::pow(10.0, -Below(14));
        if (Chance(0.05)) a.settings[1] = std::pow(10.0, -Below(14));
        if (Chance(0.05)) a.settings[2] = Below(4);
        // -5 to 1994, so negative values are included.
        if (Chance(0.05)) a.settings[3] = Below(2000) - 5;
        if (Chance(0.05)) a.settings[4] = Below(2000) - 5;
        if (Chance(0.05)) a.settings[6] = std::vector<int>{0, 1, 2, 3, 12, 13, 21, 23, 31, 32, 99}[static_cast<std::size_t>(Below(11))];
        // Replaces one randomly chosen matrix element with an odd variant of 0.1.
        if (Chance(0.05)) a.bip[static_cast<std::size_t>(Below(900))] = Odd(0.1);
    }

private:
    // Draws exactly one uniform number per call, whether or not the event happens.
    bool Chance(double p) { return std::uniform_real_distribution<double>(0.0, 1.0)(rng_) < p; }
    // Uniform over 0 to n-1; n must be at least 1.
    int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
    // Cases 0–4 each have a 1/7 chance (zero, negated, NaN, huge, tiny). The default (2/7) scales
    // the value by e^u with u in [-3, 3], a factor of roughly 0.05 to 20.
    double Odd(double value) {
        switch (Below(7)) {
        case 0: return 0.0;
        case 1: return -value;
        case 2: return std::numeric_limits<double>::quiet_NaN();
        case 3: return 1e308;
        case 4: return 1e-300;
        default: return value * std::exp(std::uniform_real_distribution<double>(-3.0, 3.0)(rng_));
        }
    }
    std::mt19937_64& rng_;
};

// Checks the first n values; true when n is 0 or less.
bool AllFinite(const double* values, int n) {
    for (int k = 0; k < n; ++k)
        if (!std::isfinite(values[k])) return false;
    return true;
}

// How the files that gave a success read: the counts and the normalised feed, whole and
// without water and what follows it (the expansions' feed).
struct ReadBack {
    int nComp = 0, nPhase = 0;
    std::vector<double> z, expansionZ;
};

// The files are read back with the engine's own readers, so the checks see the feed as the engine
// parsed it. Water's position comes from nCompW - 1. Components before water are renormalised to
// sum 1, and water and everything after it become 0; for the inhibited seed the sum is 0.68, so
// methane becomes 0.6/0.68 ≈ 0.882. If the position does not hold water, expansionZ stays equal to
// z.
std::optional<ReadBack> ReadFiles(const std::string& folder) {
    auto state = std::make_unique<engine::EngineState>();
    if (!engine::ReadComponentFile(*state, folder + "EoSProp.txt") || !engine::ReadPhaseFile(*state, folder + "PhsProp.txt"))
        return std::nullopt;
    ReadBack r;
    r.nComp = state->comp.nComp;
    r.nPhase = state->phases.nPhase;
    r.z.assign(state->comp.z, state->comp.z + r.nComp);
    r.expansionZ = r.z;
    const int water = state->comp.nCompW - 1;
    if (water >= 0 && water < r.nComp && state->comp.id[water] == kWater) {
        double sum = 0.0;
        for (int i = 0; i < water; ++i) sum += r.z[static_cast<std::size_t>(i)];
        for (int i = 0; i < r.nComp; ++i)
            r.expansionZ[static_cast<std::size_t>(i)] = i < water && sum > 0.0 ? r.z[static_cast<std::size_t>(i)] / sum : 0.0;
    }
    return r;
}

// The fault of a call that reported a success, or empty.
std::string SuccessFault(const EngineArguments& a, int code, double compositionTolerance, const ReadBack& files) {
    // Non-finite T or P with a success status is reported before any code-specific check.
    if (!std::isfinite(a.T) || !std::isfinite(a.P)) return "NaN with status 0/1";
    // Codes 7 and above fill curves: points are read until curveT holds 0 or 1000 points are seen,
    // and only their finiteness is checked.
    if (code >= 7) {
        for (int k = 0; k < 1000 && a.curveT[static_cast<std::size_t>(k)] != 0.0; ++k)
            if (!std::isfinite(a.curveT[static_cast<std::size_t>(k)]) || !std::isfinite(a.curveP[static_cast<std::size_t>(k)]))
                return "NaN with status 0/1";
        return {};
    }
    // Code 6 results are not checked further.
    if (code == 6) return {};
    const int n = files.nComp, q = files.nPhase;
    // Per-phase values for the q phases; phaseFrac has a second block starting at offset 10.
    // Compositions and occupancies are stored 30 apart per phase or row.
    bool finite = AllFinite(a.phaseFrac.data(), q) && AllFinite(a.phaseFrac.data() + 10, q) && AllFinite(a.phaseV.data(), q) &&
                  AllFinite(a.phaseH.data(), q) && AllFinite(a.phaseS.data(), q);
    for (int j = 0; j < q; ++j) finite = finite && AllFinite(a.phaseComp.data() + 30 * j, n);
    for (int c = 0; c < 7; ++c) finite = finite && AllFinite(a.occ.data() + 30 * c, n);
    if (!finite) return "NaN with status 0/1";

    // Codes 4 and 5 balance against the expansion feed without water and what follows it.
    const auto& z = code == 4 || code == 5 ? files.expansionZ : files.z;
    engine::CallSettings settings;
    settings.compositionTolerance = compositionTolerance;
    // The amount of component i is the sum over the phases of phase fraction times comp(i, j); it
    // is compared with the feed within a limit derived from the mutated composition tolerance.
    const bool held = engine::HoldsFeed(z.data(), n, engine::BalanceLimit(settings), [&](int i) {
        double amount = 0.0;
        for (int j = 0; j < q; ++j) amount += a.phaseFrac[static_cast<std::size_t>(j)] * a.comp(i, j);
        return amount;
    });
    if (!held) return "material-balance miss with status 0/1";
    return {};
}

void WriteText(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

}  // namespace

// Returns false with error set when the client cannot be opened, a seed cannot be written or a
// child cannot be started. Otherwise it returns true after options.count inputs, with findings
// recorded in report.
bool FuzzEngine(const FuzzOptions& options, FuzzReport& report, std::string& error) {
    auto client = engineclient::EngineClient::Open(options.binFolder, error);
    if (!client) return false;
    const auto seeds = Seeds();
    std::vector<SeedFiles> files;
    for (const Seed& seed : seeds) {
        auto written = WriteSeed(*client, seed, error);
        if (!written) return false;
        files.push_back(std::move(*written));
    }

    std::mt19937_64 rng(options.seed);
    TextMutator text(rng);
    ArgumentMutator arguments(rng);
    const std::string folder = client->workingFolder();
    for (long index = 0; index < options.count; ++index) {
        // Every seed is equally likely on each iteration.
        const auto pick = static_cast<std::size_t>(std::uniform_int_distribution<std::size_t>(0, seeds.size() - 1)(rng));
        const Seed& seed = seeds[pick];
        std::string eos = files[pick].eos, phs = files[pick].phs;
        // target 0–4 (50%) edits the component file, 5–7 (30%) the phase file, 8 (10%) both with
        // one edit each, and 9 (10%) neither.
        const int target = std::uniform_int_distribution<int>(0, 9)(rng);
        const int edits = std::uniform_int_distribution<int>(1, 3)(rng);
        // Mostly one file at a time; now and then both, or the arguments alone.
        if (target < 5) eos = text.Mutate(eos, edits);
        else if (target < 8) phs = text.Mutate(phs, edits);
        else if (target < 9) eos = text.Mutate(eos, 1), phs = text.Mutate(phs, 1);
        // Both files are rewritten each iteration from the seed's text, so one input's edits never
        // carry into the next.
        WriteText(folder + "EoSProp.txt", eos);
        WriteText(folder + "PhsProp.txt", phs);

        EngineArguments a;
        a.calcCode = seed.code;
        a.T = seed.T;
        a.P = seed.P;
        a.bip = files[pick].bip;
        // Set before Mutate, which never changes settings[5], so every call gets the same engine
        // time limit.
        a.settings[5] = kEngineSeconds;
        arguments.Mutate(a);
        // Taken after mutation and before the call, so the checks use the code and tolerance the
        // engine was given.
        const int code = a.calcCode;
        const double compositionTolerance = a.settings[1];
        // What KeepInput stores: both file texts and a one-line summary of code, guess, T and P.
        const std::map<std::string, std::string> input = {
            {"EoSProp.txt", eos}, {"PhsProp.txt", phs},
            {"arguments.txt", "code " + std::to_string(code) + " guess " + std::to_string(a.initialGuess) + " T " +
                                  std::to_string(a.T) + " P " + std::to_string(a.P)}};

        ++report.inputs;
        const workbench::ChildCall call = workbench::CallEngineInChildProcess(*client, a, kWallSeconds, {});
        // Only NotStarted ends the run. Crashes are kept as findings, timeouts are only counted,
        // and Broken calls are skipped.
        switch (call.outcome) {
        case workbench::ChildCallOutcome::NotStarted: error = call.error; return false;
        case workbench::ChildCallOutcome::Crashed: KeepInput(options, report, index, "crash or sanitizer report", input); continue;
        case workbench::ChildCallOutcome::TimedOut: report.Outcome("wall-clock limit"); continue;
        case workbench::ChildCallOutcome::Broken: continue;
        case workbench::ChildCallOutcome::Finished: break;
        }
        // Statuses 0–7 are accepted as in range.
        if (a.status < 0 || a.status > 7) {
            KeepInput(options, report, index, "status out of range", input);
            continue;
        }
        report.Outcome("status " + std::to_string(a.status));
        // Only statuses 0 and 1 are successes, and only successes are checked further.
        if (a.status > 1) continue;
        // Reads the mutated files just written, that is, the ones the engine accepted.
        const auto readBack = ReadFiles(folder);
        if (!readBack) {
            KeepInput(options, report, index, "success on files the reader refuses", input);
            continue;
        }
        const std::string fault = SuccessFault(a, code, compositionTolerance, *readBack);
        if (!fault.empty()) KeepInput(options, report, index, fault, input);
    }
    return true;
}

}  // namespace tavrel::fuzz
