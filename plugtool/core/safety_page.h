#pragma once
// The "Safety Simulator" page: its boxes as texts, the checks of the Calculate button, the
// three results, the two verdicts and the data of the plot window.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "plug_host.h"
#include "safety_simulator.h"

namespace tavrel::plugtool {

inline constexpr const char* kBurstExceededMessage =
    "Downstream Pressure Exceeds the Bursting Pressure, Reduce the Pressure Drop";
inline constexpr const char* kUpstreamBurstMessage =
    "Upstream Pressure Exceeds the Bursting Pressure, Reduce the Upstream Pressure";
inline constexpr const char* kBothBurstMessage =
    "Upstream and Downstream Pressures Exceed the Bursting Pressure, Reduce the Pressures";
inline constexpr const char* kSafeMessage = "Safe Operating Downstream Pressure";

// The verdict on the run's pressures against the bursting pressure: the side or sides above
// it, the safe message when every pressure stays below it, nothing when the highest equals it.
const char* BurstVerdict(const SafetyOutcome& outcome, float Pburst_psia);
// Cases the checks would otherwise let through into a division by zero.
inline constexpr const char* kPorosityOneMessage = "Please Enter a Porosity Less Than 1";
inline constexpr const char* kShortTimeMessage =
    "Please Enter a Value for the Simulation Time Greater Than 0.5s";
inline constexpr const char* kHistoryNotWrittenMessage =
    "The Time History Could Not Be Written to safe.dat";
inline constexpr const char* kRunFailedMessage =
    "The Simulation Stopped: the Plug Motion Could Not Be Computed for These Values";

// What the page shows beside each box: label, unit label and tool tip.
struct SafetyBoxText {
    std::string_view control, label, unit, toolTip;
};
inline constexpr std::array<SafetyBoxText, 9> kSafetyBoxTexts{{
    {"SSPup", "P Upstream", "psia", "Upstream Pressure Must Be Greater Than the Downstream Pressure"},
    {"SSPdown", "P Downstream", "psia", "Downstream Pressure Must Be Less Than the Upstream Pressure"},
    {"SSPburst", "P Bursting", "psia", "Pipeline Bursting Pressure"},
    {"SSRad", "Pipe Diameter", "inches", "Inner Pipe Diameter"},
    {"SSVup", "Length Upstream", "feet", "Length of Pipeline Upstream of Plug"},
    {"SSVdown", "Length Downstream", "feet", "Length of Pipeline Downstream of Plug"},
    {"SSLen", "Plug Length", "feet", "Estimated Length of the Plug"},
    {"SSPor", "Plug Porosity", "", "Plug Porosity Ranges Between 0 And 1"},
    {"SSTime", "Time", "sec",
     "The Time That You Wish to Run the Simulation - This Value Must Be Less Than 320 Seconds"},
}};
inline constexpr std::string_view kSafetyDefaultsToolTip =
    "Defaults Are Set for a Random Plugging Scenario";
inline constexpr std::array<std::string_view, 3> kSafetyOutputLabels{
    "Maximum Pressure, psia", "Maximum Velocity, ft/s", "Final Position of the Plug, ft"};

struct SafetyPage {
    // Inputs, named as the boxes: pressures psia, diameter inches, lengths ft, time s.
    std::string SSPup, SSPdown, SSPburst, SSRad, SSVup, SSVdown, SSLen, SSPor, SSTime;
    // Read-only outputs: maximum pressure (psia), maximum velocity (ft/s), final position (ft).
    std::string Maxpssoutput, Maxvelssoutput, finalposssOutput;

    // The box of that control name, or nullptr.
    std::string* Box(std::string_view control);
    void ClearOutputs();
};

// What the plot window (caption "Safety Simulator") draws: a black time axis titled
// "Time (sec)", the velocity axis titled "Plug" / "Velocity" / "(ft/s)" in red, the pressure
// axis titled "Stream" / "Pressure" / "(psia)", and the legend "Velocity" (red),
// "Upstream Pressure" (blue) and "Downstream Pressure" (RGB 0,150,50), as the curves. The plot area is the square
// 0..10 x 0..10; time runs along the bottom, the velocity axis is on the left, the pressure
// axis on the right.
struct SafetyPlot {
    double T_s = 0.0;          // the simulation time as typed
    double Vs_ft_s = 0.0;      // velocity axis top: 1.1 x the maximum velocity
    double Pm_psia = 0.0;      // pressure axis top: the maximum pressure
    // Every tenth step, indexed 1..M+1 (index 0 is unused): time (s), velocity (ft/s),
    // upstream and downstream pressure (psia).
    std::vector<double> time, velocity, upstream, downstream;
    // Tick labels k x top / 10, k = 1..10 ("###"); the origin is labelled "0".
    std::array<std::string, 10> timeTicks, velocityTicks, pressureTicks;

    struct Point {
        double x, y;
    };
    // A curve in plot coordinates: x = 10 time / T, y = 10 value / top.
    std::vector<Point> VelocityCurve() const;
    std::vector<Point> UpstreamCurve() const;
    std::vector<Point> DownstreamCurve() const;
};

struct SafetyRun {
    SafetyOutcome outcome;
    SafetyPlot plot;
};

// The values of the nine boxes once they pass the checks.
struct SafetyValues {
    float Pup = 0, Pdown = 0, Pburst = 0, diameter = 0, Lup = 0, Ldown = 0, Lplug = 0;
    float porosity = 0, time = 0;
};

// The checks in the page's order; on the first failure the message is shown, the focus goes
// back to that box and nothing is returned.
std::optional<SafetyValues> CheckSafetyInputs(const SafetyPage& page, PlugHost& host);

// The Calculate button (SSCalcButton). Runs the plug, writes the history to "safe.dat" in
// `folder`, fills the output boxes and shows the verdict. Returns the run and the plot data
// when the run gave results; nothing after an input message or a plug that left the pipe.
std::optional<SafetyRun> SSCalcButton(SafetyPage& page, PlugHost& host, const std::string& folder);

// Thins a run's histories to every tenth step for the plot (T: the time as typed).
SafetyPlot MakeSafetyPlot(const SafetyOutcome& outcome, double T_s);

}  // namespace tavrel::plugtool
