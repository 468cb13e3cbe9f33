// Robustness of the T-P flash over a grid of conditions: the share of points that converge
// (status 0 or 1) and the share whose result is a true equilibrium (mass balance, equal
// fugacities, no negative amounts, phase rule). Writes a Markdown table.
//
//   flash_robustness [--out docs/flash-robustness.md]

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "equilibrium_check.h"
#include "feed_run.h"
#include "install_folder.h"

namespace {

using tavrel::engineclient::EngineArguments;
using tavrel::engineclient::FeedComponent;
using tavrel::engineclient::Kind;

// One surveyed mixture: its display name, its feed and the phase kinds the engine may use for it.
struct System {
    const char* name;
    std::vector<FeedComponent> feed;
    std::vector<Kind> kinds;
};

// A lean natural gas (1 mol) with 1 mol water and an inhibitor making `percent` of the
// inhibitor + water mass.
std::vector<FeedComponent> GasWithWater(int inhibitor, double molarMass, double percent) {
    // The gas is first scaled to 1 mol, so that water, added next at 1 mol, is 1 mol per mol of
    // gas whatever the listed fractions sum to.
    std::vector<FeedComponent> feed = {{1, 0.80}, {3, 0.06}, {5, 0.03}, {6, 0.01}, {7, 0.01},
                                       {8, 0.005}, {9, 0.005}, {14, 0.005}, {51, 0.02}, {53, 0.035}};
    double gas = 0.0;
    for (const auto& f : feed) gas += f.z;
    for (auto& f : feed) f.z /= gas;
    feed.push_back({55, 1.0});
    // An inhibitor id of 0 means none. Moles of inhibitor per mol of water come from the mass
    // share: percent/(100 - percent) x 18.0153/molarMass; for 20 % methanol this is 0.25 x
    // 18.0153/32.04 = 0.1406 mol, i.e. 4.50 g beside 18.02 g of water.
    if (inhibitor) feed.push_back({inhibitor, percent / (100.0 - percent) * 18.0153 / molarMass});
    // The whole feed is then rescaled to mole fractions; with that methanol the total is 2.1406,
    // so water becomes 1/2.1406 = 0.467.
    double total = 0.0;
    for (const auto& f : feed) total += f.z;
    for (auto& f : feed) f.z /= total;
    return feed;
}

// Aqueous, vapour, ice and all three hydrate structures, without liquid hydrocarbon.
const std::vector<Kind> kHydrateKinds = {Kind::Aqueous, Kind::Vapor, Kind::Ice, Kind::SI, Kind::SII, Kind::SH};

// Counts of one system under one setting; statuses is ordered by status, and the two lists hold
// the text lines printed in the details.
struct Tally {
    int points = 0, converged = 0, sound = 0;
    std::map<int, int> statuses;
    std::vector<std::string> unsound;
    std::vector<std::string> failed;
};

}  // namespace

int main(int argc, char** argv) {
    std::string out;
    // Only --out followed by a value is read; every other argument is ignored.
    for (int k = 1; k + 1 < argc; ++k) {
        if (std::strcmp(argv[k], "--out") == 0) out = argv[k + 1];
    }
    tavrel::testing::FeedRun engine;
    if (const std::string error = engine.open(tavrel::InstallFolder()); !error.empty()) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    const std::vector<System> systems = {
        {"methane + water", {{1, 0.5}, {55, 0.5}}, {Kind::Aqueous, Kind::Vapor, Kind::Ice, Kind::SI, Kind::SII}},
        {"10-component gas + water + 20 wt% methanol", GasWithWater(56, 32.04, 20.0), kHydrateKinds},
        {"10-component gas + water + 10 wt% NaCl", GasWithWater(59, 58.443, 10.0),
         {Kind::Aqueous, Kind::Vapor, Kind::Ice, Kind::SI, Kind::SII, Kind::SH, Kind::NaCl}},
    };
    // The tolerance goes into settings slots 0 and 1 and the iteration limit into slots 3 and 4 of
    // the engine arguments.
    struct Settings { const char* name; double tolerance; double maxIterations; };
    const Settings settings[] = {{"Workbench defaults (1e-6, 100 iterations)", 1e-6, 100},
                                 {"tight (1e-9, 1000 iterations)", 1e-9, 1000}};

    std::ostringstream md;
    md << "# T-P flash robustness\n\n"
       << "Grid of 10 x 10 points, T 250-310 K, P 5-300 bar (geometric), code 1 on the engine "
          "alone, with aqueous, vapour, ice, the hydrate structures and the salt of the feed but no "
          "liquid hydrocarbon (which the Workbench also lists; `hydrate-survey.md` runs the Workbench's own flash command with its own lists "
          "over 84 feeds and aqueous phases). A result is sound when the mass balance holds to 1e-8 "
          "(tight) or 1e-5 (defaults), fugacities of every component agree over the present phases "
          "to 1e-4 relative, no amount or stability value is negative and the phase rule holds. "
          "Written by `build/bin/flash_robustness --out docs/flash-robustness.md`.\n\n"
       << "| system | settings | converged (status 0/1) | sound | statuses |\n|---|---|---|---|---|\n";
    std::ostringstream details;
    for (const auto& system : systems) {
        for (const auto& setting : settings) {
            Tally t;
            for (int a = 0; a < 10; ++a) {
                for (int b = 0; b < 10; ++b) {
                    // T runs from 250 to 310 K in steps of 60/9 = 6.67 K. P grows geometrically by
                    // a factor of 60^(1/9) = 1.576, from 5 to 5 x 60 = 300 bar, so its second
                    // value is 7.88 bar.
                    const double T = 250.0 + 60.0 * a / 9.0;
                    const double P = 5.0 * std::pow(60.0, b / 9.0);
                    EngineArguments args;
                    args.calcCode = 1;
                    args.T = T;
                    args.P = P;
                    args.settings[0] = args.settings[1] = setting.tolerance;
                    args.settings[3] = args.settings[4] = setting.maxIterations;
                    ++t.points;
                    // A run that returns false is counted only in points, neither among the
                    // statuses nor in the failed list.
                    if (!engine.run(system.feed, system.kinds, args)) continue;
                    ++t.statuses[args.status];
                    if (args.status != 0 && args.status != 1) {
                        char line[120];
                        std::snprintf(line, sizeof line, "%.1f K, %.1f bar: status %d", T, P, args.status);
                        t.failed.push_back(line);
                        continue;
                    }
                    ++t.converged;
                    const auto d = tavrel::engine::CheckEquilibrium(*engine.state, T, P, args.phaseFrac.data(),
                                                                    args.phaseComp.data());
                    // The mass-balance limit follows the settings: the defaults' 1e-6 is above
                    // 1e-8, so they get 1e-5; the tight 1e-9 gets 1e-8.
                    const double balance = setting.tolerance > 1e-8 ? 1e-5 : 1e-8;
                    // A point is sound only when all four checks pass at once; any miss is listed
                    // with its mass-balance and fugacity residuals.
                    if (!d.negative && !d.phaseRuleBroken && d.massBalance <= balance && d.fugacity <= 1e-4) {
                        ++t.sound;
                    } else {
                        char line[200];
                        std::snprintf(line, sizeof line, "%.1f K, %.1f bar: mass balance %.1e, fugacity %.1e%s",
                                      T, P, d.massBalance, d.fugacity, d.negative ? ", negative" : "");
                        t.unsound.push_back(line);
                    }
                }
            }
            // Joins the status counts in status order, e.g. "0: 93, 1: 4, 4: 3".
            std::string statuses;
            for (const auto& [status, count] : t.statuses) {
                statuses += (statuses.empty() ? "" : ", ") + std::to_string(status) + ": " + std::to_string(count);
            }
            // Counts are printed as percentages because the grid has exactly 100 points per system
            // and setting.
            md << "| " << system.name << " | " << setting.name << " | " << t.converged << " % | " << t.sound
               << " % | " << statuses << " |\n";
            if (!t.failed.empty()) {
                details << "\n" << system.name << ", " << setting.name << ", not converged:\n\n";
                for (const auto& line : t.failed) details << "- " << line << "\n";
            }
            if (!t.unsound.empty()) {
                details << "\n" << system.name << ", " << setting.name << ", converged but not sound:\n\n";
                for (const auto& line : t.unsound) details << "- " << line << "\n";
            }
        }
    }
    md << details.str();
    std::printf("%s", md.str().c_str());
    if (!out.empty()) {
        // Binary mode writes the text unchanged; a failed flush means the file is incomplete and
        // ends the run with status 1.
        std::ofstream file(out, std::ios::binary);
        file << md.str();
        if (!file.flush()) {
            std::fprintf(stderr, "Cannot write %s\n", out.c_str());
            return 1;
        }
    }
    return 0;
}
