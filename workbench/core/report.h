#pragma once
// The output report: banner, calculation headings, the report of a successful calculation
// (conditions, composition table, property and cage-occupancy sections), the phases-present
// boxes and the guard of every append against a full output box.

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "workbench_state.h"

namespace tavrel::workbench {

class UiHost;

inline constexpr const char* kReportEol = "\r\n";
// Characters a window's output box takes: far beyond any report, so the full-box question is
// a guard against a box that has grown for days, not something a session meets.
inline constexpr std::size_t kOutputBoxCapacity = std::size_t{64} << 20;

inline constexpr const char* kMemoryErrorTitle = "Memory Error";

// The expansion report's line when the feed holds water, which the engine leaves out.
inline constexpr const char* kWaterLeftOutOfExpansion =
    " Water is not part of the expansion: the results are those of the water-free fluid.";

// The banner the box is reset to: the program line, an empty line, `dateTime`, an empty line.
std::string OutputBanner(const std::string& dateTime);
// The same with the current local date and time.
std::string OutputBanner();
// The block appended after a project's restored output text.
std::string ProjectOutputSeparator();

// Appends `text` unless the box would pass its capacity; then asks whether to clear the box.
// Yes resets the box to its banner and appends the text; No appends nothing. False when
// nothing was appended (the caller abandons its report).
bool AppendReport(UiHost& host, const std::string& text);

// The separator line and the title of a calculation.
std::string HeadingText(const std::string& title);
// Titles by command: codes 1-6, the plot codes 7-10 (plot = true), incipient hydrate.
std::string CalculationTitle(int code, bool plot);
std::string HydrateTitle(bool pGivenT);
bool AppendHeading(UiHost& host, const std::string& title);

// What the report shows of the last successful calculation, in display units. Built from
// the state alone; the text report and the command line's JSON both read it.
struct ReportPhase {
    int kind = 0;
    int position = 0;                 // list position (slot)
    double fraction = 0.0;            // mole or mass phase fraction (by the feed unit)
    std::vector<double> composition;  // per list position 1..nComp (index 0 unused)
    double MW = 0.0;                  // g/mol
    double volume = 0.0, density = 0.0, enthalpy = 0.0, entropy = 0.0;   // user units
    std::vector<std::array<double, kCageKinds>> occupancy;   // per list position, hydrates only
};
struct ReportData {
    bool massBasis = false;           // feed unit is a mass unit
    std::vector<double> feed;         // per list position 1..nComp: mole or mass fraction
    std::vector<ReportPhase> phases;  // present phases in list order
};
ReportData BuildReportData(const WorkbenchState& state);

// Short tags of the present phases joined by "-" (Aq-V-sI).
std::string PhasesPresentText(const WorkbenchState& state, const ReportData& data);

// The report text of the last calculation (everything after the heading).
std::string ReportText(const WorkbenchState& state, const ReportData& data);
// Output(): the convergence results, the command's phases-present box and the report.
void Output(WorkbenchState& state, UiHost& host);
// The conditions block of a critical point.
std::string CriticalPointText(const WorkbenchState& state);

// Convergence results captions from state.engine.Settings.
void UpdateConvergenceResults(WorkbenchState& state, bool criticalPoint);

}  // namespace tavrel::workbench
