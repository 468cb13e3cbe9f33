#pragma once
// Hydrate formation curves at several inhibitor concentrations: the formation temperature at
// each pressure of a range, by the incipient-hydrate command, for each concentration in turn.

#include <array>
#include <string>
#include <vector>

#include "curve_family_workbook.h"
#include "engine_client.h"
#include "workbench_state.h"

namespace tavrel::workbench {

class UiHost;

struct CurveFamily {
    std::vector<CurveSeries> curves;     // per concentration ("10 wt%"): T against P in display units
    std::vector<std::string> failures;   // every point that was not computed, in words
};

// The curves on copies of the state (the feed is left as it is). A point that fails is left
// out of its curve and named in `failures`; a concentration that cannot be set is named there
// and gets an empty curve. Pressures in bar, concentrations in wt% of water + inhibitor.
CurveFamily HydrateCurveFamily(const WorkbenchState& state, UiHost& host, const engineclient::EngineClient& engine,
                               const std::array<double, 3>& share, const std::vector<double>& concentrations,
                               double fromBar, double toBar, int points);

}  // namespace tavrel::workbench
