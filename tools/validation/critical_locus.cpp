/*
 * Compares critical points of binary mixtures computed by the Workbench with measured ones.
 * ReadMeasuredCriticalPoints loads the rows from CSV; CompareCriticalLoci groups them by system
 * and calls WorkbenchCriticalPoint for each, which enters the two-component feed into the
 * HeadlessWorkbench and runs the critical-point command. WorkbenchEnvelope plots the envelope for
 * the same kind of feed. All of them work on the one Workbench state passed in, entering their own
 * feed before each calculation.
 */
#include "critical_locus.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "csv_rows.h"
#include "runner.h"
#include "silent_host.h"

namespace tavrel::validation {

namespace {

std::optional<int> CatalogueId(const workbench::WorkbenchState& s, const std::string& name) {
    // The state keeps names padded to the grid's width.
    for (int id = 1; id <= workbench::kCatalogueSize; ++id) {
        const std::string& padded = s.CompName[id];
        // Trailing blanks are trimmed; for an all-blank name find_last_not_of gives npos, which
        // wraps to 0 when 1 is added, so the name compares as empty.
        if (padded.substr(0, padded.find_last_not_of(' ') + 1) == name) return id;
    }
    return std::nullopt;
}

// The feed typed in as amounts x1 and 1 - x1; the engine in this process, as the other
// comparisons call it.
bool EnterBinaryFeed(workbench::HeadlessWorkbench& wb, workbench::UiHost& host, const BinaryFeed& feed) {
    workbench::WorkbenchState& s = wb.state;
    const auto id1 = CatalogueId(s, feed.component1), id2 = CatalogueId(s, feed.component2);
    if (!id1 || !id2) return false;
    s.threadMode = workbench::ThreadMode::Single;
    // The second amount is the complement of x1, so the two amounts always add up to 1.
    return workbench::EnterFeed(s, host, {{*id1, feed.x1}, {*id2, 1.0 - feed.x1}});
}

bool Succeeded(const workbench::WorkbenchState& s) { return s.Status == 0 || s.Status == 1; }

}  // namespace

std::vector<MeasuredCriticalPoint> ReadMeasuredCriticalPoints(const std::string& path) {
    std::vector<MeasuredCriticalPoint> points;
    for (const auto& row : ReadCsvRows(path)) {
        // Rows with fewer than six fields are skipped; atof gives 0 for a field that is not a
        // number.
        if (row.size() < 6) continue;
        points.push_back({row[0], row[1], row[2], std::atof(row[3].c_str()), std::atof(row[4].c_str()),
                          std::atof(row[5].c_str())});
    }
    return points;
}

std::optional<CriticalPoint> WorkbenchCriticalPoint(workbench::HeadlessWorkbench& wb, const BinaryFeed& feed) {
    SilentHost host;
    if (!EnterBinaryFeed(wb, host, feed)) return std::nullopt;
    workbench::WorkbenchState& s = wb.state;
    // Set before the command; Succeeded then reads the status the command leaves.
    s.Status = 6;
    workbench::CriticalPointCommand(s, host, *wb.engine);
    if (!Succeeded(s)) return std::nullopt;
    // The result is read from index 3 of TSlot and PSlot, the same slots WorkbenchEnvelope reads.
    return CriticalPoint{s.TSlot[3], s.PSlot[3]};
}

std::optional<Envelope> WorkbenchEnvelope(workbench::HeadlessWorkbench& wb, const BinaryFeed& feed) {
    SilentHost host;
    if (!EnterBinaryFeed(wb, host, feed)) return std::nullopt;
    workbench::WorkbenchState& s = wb.state;
    s.panels.plot.option = workbench::PlotOption::VleEnvelope;
    // The command shows the critical point in these slots only when the curve has one.
    s.TSlot[3] = s.PSlot[3] = 0.0;
    if (!workbench::PlotCalculation(s, host, *wb.engine)) return std::nullopt;
    Envelope e;
    // The curve ends at its first zero temperature or after kCurvePoints points, whichever comes
    // first.
    for (int k = 0; k < workbench::kCurvePoints && s.engine.CurveT[static_cast<size_t>(k)] != 0.0; ++k) {
        e.T.push_back(s.engine.CurveT[static_cast<size_t>(k)]);
        e.P.push_back(s.engine.CurveP[static_cast<size_t>(k)]);
    }
    // Settings[7] is rounded to the nearest integer with lround and stored as criticalIndex.
    e.criticalIndex = static_cast<int>(std::lround(s.engine.Settings[7]));
    // Stays at zero when the command shows no critical point, because of the reset above.
    e.critical = {s.TSlot[3], s.PSlot[3]};
    return e;
}

std::vector<SystemDeviations> CompareCriticalLoci(workbench::HeadlessWorkbench& wb,
                                                  const std::vector<MeasuredCriticalPoint>& rows) {
    std::vector<SystemDeviations> systems;
    for (const MeasuredCriticalPoint& row : rows) {
        // A linear search keeps systems in the order they first appear; rows of one system need
        // not be adjacent.
        auto it = std::find_if(systems.begin(), systems.end(),
                               [&](const SystemDeviations& d) { return d.system == row.system; });
        if (it == systems.end()) {
            SystemDeviations fresh;
            fresh.system = row.system;
            fresh.component1 = row.component1;
            fresh.component2 = row.component2;
            it = systems.insert(systems.end(), fresh);
        }
        SystemDeviations& d = *it;
        LocusPoint point{row, WorkbenchCriticalPoint(wb, {row.component1, row.component2, row.x1})};
        d.points.push_back(point);
        // Overwritten for every row, so it holds the value left by the system's last row.
        d.kij = wb.state.BIP[1][2];
        // Rows without a computed point stay in points but are left out of found and of every sum.
        if (!point.computed) continue;
        ++d.found;
        const double dT = point.dT(), dP = point.dPPercent();
        d.meanAbsT += std::fabs(dT);
        d.biasT += dT;
        d.meanAbsP += std::fabs(dP);
        d.biasP += dP;
        // The strict comparison keeps the first x1 among equal maxima.
        if (std::fabs(dT) > d.maxAbsT) {
            d.maxAbsT = std::fabs(dT);
            d.worstTx1 = row.x1;
        }
        if (std::fabs(dP) > d.maxAbsP) {
            d.maxAbsP = std::fabs(dP);
            d.worstPx1 = row.x1;
        }
    }
    // Sums become means over the found points; a system with none keeps its zeros and is never
    // divided. Example: dT values 2 and -4 give meanAbsT 3 and biasT -1.
    for (SystemDeviations& d : systems) {
        if (d.found == 0) continue;
        d.meanAbsT /= d.found;
        d.biasT /= d.found;
        d.meanAbsP /= d.found;
        d.biasP /= d.found;
    }
    return systems;
}

}  // namespace tavrel::validation
