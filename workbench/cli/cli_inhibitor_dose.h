#pragma once
// The inhibitor requirement from the command line: the conditions as typed in display units,
// the inhibitor from --alcohol-composition, the report text or JSON whose "add" holds the
// amount of each inhibitor component to add to the feed, in the feed's unit.

#include <nlohmann/json.hpp>

#include <string>

#include "cli_aqueous.h"
#include "cli_host.h"
#include "engine_client.h"
#include "workbench_state.h"

namespace tavrel::cli {

struct DoseOptions {
    std::string P;            // design pressure
    std::string TMin;         // lowest line temperature
    std::string margin = "3"; // subcooling margin, a temperature difference in the display unit
};

struct DoseRun {
    int exitCode = 2;         // 0 a dose or none needed; 1 no dose (range or engine); 2 bad input
    std::string text;         // the report (CR LF) or the message of bad input
    nlohmann::json json;
};

DoseRun RunInhibitorDose(workbench::WorkbenchState& state, const engineclient::EngineClient& engine, CliHost& host,
                         const AqueousOptions& aqueous, const DoseOptions& options);

}  // namespace tavrel::cli
