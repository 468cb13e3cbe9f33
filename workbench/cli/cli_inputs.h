#pragma once
// Inputs of the command line turned into Workbench terms: components by name or identifier,
// the feed text, feed and display units, phase kinds and report options.

#include <optional>
#include <string>
#include <vector>

#include "headless.h"
#include "workbench_state.h"

namespace tavrel::cli {

using workbench::FeedAmount;
using workbench::WorkbenchState;

// Catalogue identifier of a component: its name (any case, blanks around ignored), a short
// form (N2, H2S, CO2, H2O, MeOH, EtOH, MEG, "PF 3" / "PF #3"), or the identifier itself.
std::optional<int> ComponentId(const WorkbenchState& state, const std::string& name);

// "Name=amount,Name=amount,..." (";" also separates; names may hold commas, as in
// "2,3-Dimethylbutane"). False with a message in `error`.
bool ParseFeed(const WorkbenchState& state, const std::string& text, std::vector<FeedAmount>& feed,
               std::string& error);

// Feed unit index (workbench::FeedUnit) of "mole-fraction", "weight-fraction", "moles", "grams"
// or "lbs" (or the Workbench's own captions).
std::optional<int> FeedUnitIndex(const std::string& name);

// One of the Units dialog's lists (0 temperature .. 5 entropy): its entry for `name` (any
// case; the temperature list also takes C, F, K, R).
std::optional<std::string> UnitEntry(int list, const std::string& name);

// Phase kind 1..10 of a caption ("Liquid Hydrocarbon"), a name ("Lhc") or a short tag ("sII").
std::optional<int> PhaseKind(const std::string& name);

// Output options from "feed,mw,volume,density,enthalpy,entropy,occupancy" or "all".
bool ApplyShow(WorkbenchState& state, const std::string& list, std::string& error);
// PhaseSelected from a list of phase kinds (the others are not allowed).
bool ApplyPhases(WorkbenchState& state, const std::string& list, std::string& error);

// Splits at `separator`, trimming blanks.
std::vector<std::string> SplitList(const std::string& text, char separator);
std::string Trim(const std::string& text);
std::string Lower(std::string text);

}  // namespace tavrel::cli
