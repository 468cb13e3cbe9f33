/*
 * For each concentration, copies the state, writes that concentration into the copy's feed and
 * runs the incipient-hydrate command at evenly spaced pressures, collecting (temperature,
 * pressure) points in display units. Each point is computed from the engine's own start, with no
 * guesses, and is judged by the status and structure the command leaves behind. Messages go to a
 * KeepingHost wrapper, whose last line becomes the reason text of any failed point.
 */
#include "hydrate_curve_family.h"

#include <cstdio>

#include "inhibitor_concentration.h"
#include "keeping_host.h"
#include "runner.h"
#include "ui_host.h"
#include "units.h"

namespace tavrel::workbench {

namespace {

std::string percent_text(double percent) {
    char text[32];
    // Four significant digits with trailing zeros dropped, so 10.0 reads "10" and 12.345 reads
    // "12.35".
    std::snprintf(text, sizeof text, "%.4g", percent);
    return text;
}

}  // namespace

CurveFamily HydrateCurveFamily(const WorkbenchState& state, UiHost& host, const engineclient::EngineClient& engine,
                               const std::array<double, 3>& share, const std::vector<double>& concentrations,
                               double fromBar, double toBar, int points) {
    CurveFamily family;
    // The points' messages and reports stay out of the user's output box.
    KeepingHost quiet(&host);
    for (double c : concentrations) {
        CurveSeries& curve = family.curves.emplace_back();
        curve.name = percent_text(c) + " wt%";
        // Each concentration starts from the caller's state, so one concentration's feed never
        // carries into the next.
        WorkbenchState w = state;
        if (!SetInhibitorConcentration(w, share, c)) {
            family.failures.push_back(curve.name + ": the feed cannot take this concentration");
            continue;
        }
        w.hydratePGivenT = false;
        w.panels.hydrate.include = {true, true, true};
        w.panels.hydrate.advanced = false;
        for (int k = 0; k < points; ++k) {
            // Even spacing with both ends included: 10 to 100 bar in 4 points gives 10, 40, 70,
            // 100; one point gives fromBar only, and zero or fewer give none.
            const double P = points > 1 ? fromBar + (toBar - fromBar) * k / (points - 1) : fromBar;
            for (auto& box : w.HydGuessBox) box.Clear();
            ShowPressure(w, w.PBox[7], P);
            // Status and structure are reset so that a success left by the previous point cannot
            // pass for this one.
            w.Status = 6;
            w.panels.hydrate.structure.clear();
            // Discards any earlier line so that a failure reports this point's own message.
            quiet.TakeLine();
            IncipientHydrateCommand(w, quiet, engine);
            if ((w.Status == 0 || w.Status == 1) && !w.panels.hydrate.structure.empty()) {
                curve.x.push_back(TemperatureToUser(w, w.TSlot[7]));
                curve.y.push_back(PressureToUser(w, P));
            } else {
                family.failures.push_back(curve.name + " at " + percent_text(PressureToUser(w, P)) + " " +
                                          w.UnitLabel[1] + ": " +
                                          quiet.TakeLine());
            }
        }
    }
    return family;
}

}  // namespace tavrel::workbench
