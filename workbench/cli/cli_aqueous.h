#pragma once
// The aqueous phase calculator from the command line: "--water '1 mol/mol of HC Feed'",
// "--alcohol '30 weight% mixture + water'" with "--alcohol-composition MeOH=100", and the
// same for salts. The water and the additives named are added to the feed when it lacks them.

#include <array>
#include <string>
#include <vector>

#include "cli_host.h"
#include "engine_client.h"
#include "headless.h"
#include "workbench_state.h"

namespace tavrel::cli {

struct AqueousOptions {
    std::string water;                  // "amount unit"
    std::string alcohol, alcoholComposition, alcoholBasis;
    std::string salt, saltComposition, saltBasis;
    bool listComposition = false;       // list the compositions' components even without amounts

    bool any() const { return !water.empty() || !alcohol.empty() || !salt.empty(); }
};

// Appends water and every component of the compositions, at amount 0, when `feed` lacks
// them. False with a message in `error` for a name that is no alcohol, glycol or salt.
bool AddAqueousComponents(const workbench::WorkbenchState& state, const AqueousOptions& options,
                          std::vector<workbench::FeedAmount>& feed, std::string& error);

// The alcohol/glycol composition by weight (MeOH, EtOH, MEG; any scale), from
// --alcohol-composition in its basis. False with a message in `error`.
bool AlcoholWeightShares(const workbench::WorkbenchState& state, const AqueousOptions& options,
                         std::array<double, 3>& shares, std::string& error);

// Runs the calculator on the entered feed. False with a message in `error`, or with an empty
// `error` after the Workbench's own message.
bool ApplyAqueousOptions(workbench::WorkbenchState& state, CliHost& host, const engineclient::EngineClient& engine,
                         const AqueousOptions& options, std::string& error);

}  // namespace tavrel::cli
