#pragma once
// Measured gas-liquid critical points of binary mixtures against the Workbench's critical-point
// command, and the vapour-liquid envelope of the same feed, both as the Workbench runs them.

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "headless.h"

namespace tavrel::validation {

struct MeasuredCriticalPoint {
    std::string system;                   // e.g. "C1-C2"
    std::string component1, component2;   // catalogue names
    double x1 = 0.0;                      // mole fraction of component 1
    double T = 0.0, P = 0.0;              // K, bar
};

// The rows of a file with the columns system, component_1, component_2, x1, Tc_K, Pc_bar.
std::vector<MeasuredCriticalPoint> ReadMeasuredCriticalPoints(const std::string& path);

struct CriticalPoint {
    double T = 0.0, P = 0.0;   // K, bar
};

// The binary feed x1 : 1 - x1 of two catalogue components as typed into the feed grid.
struct BinaryFeed {
    std::string component1, component2;
    double x1 = 0.0;
};

// The critical-point command; nullopt when a name is not in the catalogue or the command
// reported a failure.
std::optional<CriticalPoint> WorkbenchCriticalPoint(workbench::HeadlessWorkbench& workbench, const BinaryFeed& feed);

struct Envelope {
    std::vector<double> T, P;    // the curve up to its terminating 0
    int criticalIndex = 0;       // 1-based position of the critical point in the curve, 0: none
    CriticalPoint critical;      // what the calculation returned in T and P
};

// The plot command's vapour-liquid envelope; nullopt as above.
std::optional<Envelope> WorkbenchEnvelope(workbench::HeadlessWorkbench& workbench, const BinaryFeed& feed);

struct LocusPoint {
    MeasuredCriticalPoint measured;
    std::optional<CriticalPoint> computed;

    double dT() const { return computed->T - measured.T; }
    double dPPercent() const { return (computed->P - measured.P) / measured.P * 100.0; }
};

// Deviations of one system over the points the engine found.
struct SystemDeviations {
    std::string system, component1, component2;
    double kij = 0.0;                 // the interaction parameter the Workbench passed
    std::vector<LocusPoint> points;   // in file order
    int found = 0;
    double meanAbsT = 0.0, maxAbsT = 0.0, biasT = 0.0;            // K
    double meanAbsP = 0.0, maxAbsP = 0.0, biasP = 0.0;            // %
    double worstTx1 = 0.0, worstPx1 = 0.0;                        // where the largest are
};

// Every row through the critical-point command, grouped by system in the order of the file.
std::vector<SystemDeviations> CompareCriticalLoci(workbench::HeadlessWorkbench& workbench,
                                                  const std::vector<MeasuredCriticalPoint>& rows);

// The Markdown section of the validation report.
void WriteCriticalLocusSection(const std::vector<SystemDeviations>& systems, std::ostream& out);

}  // namespace tavrel::validation
