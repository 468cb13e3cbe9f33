/*
 * Reads the Safety Simulator page's boxes, checks them into SafetyValues, runs SimulatePlug and
 * turns its outcome into plot data, a burst verdict and three output texts. SSCalcButton drives
 * that order: it clears the outputs, checks the inputs (stopping at the first message with the
 * focus on that box), simulates under the hourglass, then shows the verdict and fills the outputs.
 * Box maps control names to members through a table of member pointers. The three curve methods
 * rescale the stored samples into the plot's 0..10 coordinates.
 */
#include "safety_page.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "plug_number_text.h"

namespace tavrel::plugtool {

// Linear search over twelve names, nine inputs and three outputs; an unknown name gives nullptr.
std::string* SafetyPage::Box(std::string_view control) {
    struct Entry {
        std::string_view name;
        std::string SafetyPage::*box;
    };
    static constexpr Entry kBoxes[] = {
        {"SSPup", &SafetyPage::SSPup},       {"SSPdown", &SafetyPage::SSPdown},
        {"SSPburst", &SafetyPage::SSPburst}, {"SSRad", &SafetyPage::SSRad},
        {"SSVup", &SafetyPage::SSVup},       {"SSVdown", &SafetyPage::SSVdown},
        {"SSLen", &SafetyPage::SSLen},       {"SSPor", &SafetyPage::SSPor},
        {"SSTime", &SafetyPage::SSTime},     {"Maxpssoutput", &SafetyPage::Maxpssoutput},
        {"Maxvelssoutput", &SafetyPage::Maxvelssoutput},
        {"finalposssOutput", &SafetyPage::finalposssOutput},
    };
    for (const Entry& e : kBoxes)
        if (e.name == control) return &(this->*e.box);
    return nullptr;
}

void SafetyPage::ClearOutputs() {
    Maxpssoutput.clear();
    Maxvelssoutput.clear();
    finalposssOutput.clear();
}

namespace {

// A box that must hold a positive number. The value is judged as stored (single precision),
// so a text too large for it or so small that it becomes 0 is refused like any other.
std::optional<float> positive_box(const std::string& text) {
    // Zero and negative texts are refused before the single conversion; "1e-50" passes here but
    // becomes 0.0f in StrictSingle and is refused on the next check.
    if (text.empty() || !IsNumericText(text) || LeadingNumberValue(text) <= 0.0) return std::nullopt;
    const auto value = StrictSingle(text);
    if (!value || !(*value > 0.0f)) return std::nullopt;
    return value;
}

std::vector<SafetyPlot::Point> curve(const SafetyPlot& plot, const std::vector<double>& values,
                                     double top) {
    std::vector<SafetyPlot::Point> points;
    // Slot 0 is skipped because samples start at 1, so a curve has one point fewer than its vector
    // has slots.
    for (size_t k = 1; k < values.size(); ++k) {
        // A plug at rest has a velocity axis of height 0: its line lies on the time axis.
        const double y = top > 0.0 ? 10.0 * values[k] / top : 0.0;
        // x maps the time range 0..T_s onto 0..10; with T_s of 20, a sample at 5 s sits at x 2.5.
        points.push_back({10.0 * plot.time[k] / plot.T_s, y});
    }
    return points;
}

}  // namespace

std::vector<SafetyPlot::Point> SafetyPlot::VelocityCurve() const { return curve(*this, velocity, Vs_ft_s); }
std::vector<SafetyPlot::Point> SafetyPlot::UpstreamCurve() const { return curve(*this, upstream, Pm_psia); }
std::vector<SafetyPlot::Point> SafetyPlot::DownstreamCurve() const {
    return curve(*this, downstream, Pm_psia);
}

std::optional<SafetyValues> CheckSafetyInputs(const SafetyPage& page, PlugHost& host) {
    // The message comes first and the focus moves only once the user has closed it, since Message
    // returns only then.
    auto refuse = [&](const char* control, const char* message) -> std::optional<SafetyValues> {
        host.Message(message);
        host.FocusBox(control);
        return std::nullopt;
    };
    SafetyValues values;
    struct Positive {
        const char* control;
        const std::string& text;
        float& value;
        const char* message;
    };
    const Positive positives[] = {
        {"SSPup", page.SSPup, values.Pup, "Please Enter a Value for the Upstream Pressure"},
        {"SSPdown", page.SSPdown, values.Pdown, "Please Enter a Value for the Downstream Pressure"},
        {"SSPburst", page.SSPburst, values.Pburst, "Please Enter a Value for the Bursting Pressure"},
        {"SSRad", page.SSRad, values.diameter, "Please Enter a Value for the Pipe Diameter"},
        {"SSVup", page.SSVup, values.Lup, "Please Enter a Value for the Upstream Length"},
        {"SSVdown", page.SSVdown, values.Ldown, "Please Enter a Value for the Downstream Length"},
        {"SSLen", page.SSLen, values.Lplug, "Please Enter a Value for the Plug Length"},
    };
    // Boxes are checked in table order and the first failure ends the check, so the boxes after it
    // are not checked.
    for (const Positive& box : positives) {
        const auto value = positive_box(box.text);
        if (!value) return refuse(box.control, box.message);
        box.value = *value;
    }

    // Porosity may be 0, so it skips positive_box; an empty or non-numeric text gets the
    // missing-value message, a value outside 0..1 the range message, and exactly 1 its own
    // message.
    const auto porosity = page.SSPor.empty() ? std::nullopt : StrictSingle(page.SSPor);
    if (!porosity) return refuse("SSPor", "Please Enter a Value for the Plug Porosity");
    if (*porosity < 0.0f || *porosity > 1.0f)
        return refuse("SSPor", "Please Enter a Porosity Between 0 and 1");
    if (*porosity == 1.0f) return refuse("SSPor", kPorosityOneMessage);
    values.porosity = *porosity;

    const auto time = positive_box(page.SSTime);
    if (!time) return refuse("SSTime", "Please Enter a Value for the Simulation Time");
    // The limit is exclusive: 320 is refused and 319.9 passes.
    if (*time >= 320.0f)
        return refuse("SSTime", "Please Enter a Value for the Simulation Time Less Than 320s");
    if (RoundedSimulationSeconds(*time) < 1) return refuse("SSTime", kShortTimeMessage);
    values.time = *time;

    // Equal pressures pass, and this check runs only after every box is valid, so any message
    // about a single box comes first.
    if (values.Pup < values.Pdown)
        return refuse("SSPup", "Upstream Pressure Must be Greater than Downstream Pressure");
    return values;
}

SafetyPlot MakeSafetyPlot(const SafetyOutcome& outcome, double T_s) {
    SafetyPlot plot;
    plot.T_s = T_s;
    // The velocity axis gets 10% headroom above the peak, while the pressure axis tops out exactly
    // at the peak.
    plot.Vs_ft_s = 1.1 * outcome.maxVelocity_ft_s;
    plot.Pm_psia = outcome.maxPressure_psia;
    const int N = outcome.N;
    // M is N/10 rounded to the nearest integer (ties to even in the default mode): N of 95 gives M
    // of 10 and twelve slots, with slot 0 unused and slots 1..11 filled.
    const int M = static_cast<int>(std::nearbyint(N / 10.0));
    const size_t size = static_cast<size_t>(M) + 2;
    plot.time.assign(size, 0.0);
    plot.velocity.assign(size, 0.0);
    plot.upstream.assign(size, 0.0);
    plot.downstream.assign(size, 0.0);
    // Requiring N >= 1 leaves every slot at 0 for an outcome with no samples.
    for (int k = 1; k <= M + 1 && N >= 1; ++k) {
        const size_t K = static_cast<size_t>(k);
        // Slot k reads sample (k-1)*10 clamped to 1..N, so slot 1 takes sample 1 and the last slot
        // never passes N; with N of 95, slot 11 would ask for 100 and takes 95.
        const size_t i = static_cast<size_t>(std::clamp((k - 1) * 10, 1, N));
        // Slot times are evenly spaced from 0 to T_s in M steps, whatever sample index the clamp
        // chose.
        plot.time[K] = (k - 1) * T_s / M;
        // The first slot's velocity is forced to 0; later slots convert the sample from m/s to
        // ft/s with kMToFt.
        plot.velocity[K] = k == 1 ? 0.0 : kMToFt * outcome.v_m_s[i];
        plot.upstream[K] = outcome.Pu_psia[i];
        plot.downstream[K] = outcome.Pd_psia[i];
    }
    for (int k = 1; k <= 10; ++k) {
        const size_t K = static_cast<size_t>(k - 1);
        // Tick labels sit at tenths of each axis top, rounded half away from zero to whole
        // numbers: a T_s of 25 makes tick 1 read 3.
        plot.timeTicks[K] = FormatDigits(k * T_s / 10.0, "###");
        plot.velocityTicks[K] = FormatDigits(k * plot.Vs_ft_s / 10.0, "###");
        plot.pressureTicks[K] = FormatDigits(k * plot.Pm_psia / 10.0, "###");
    }
    return plot;
}

// A maximum strictly below the bursting pressure is safe, and one above it picks a message by
// which side exceeded it. Equality or NaN returns nullptr, which means no message. If only the
// downstream side exceeds, or neither side does while the overall maximum does,
// kBurstExceededMessage is returned.
const char* BurstVerdict(const SafetyOutcome& outcome, float Pburst_psia) {
    if (outcome.maxPressure_psia < Pburst_psia) return kSafeMessage;
    if (!(outcome.maxPressure_psia > Pburst_psia)) return nullptr;
    const bool upstream = outcome.maxUpstream_psia > Pburst_psia;
    const bool downstream = outcome.maxDownstream_psia > Pburst_psia;
    if (upstream && downstream) return kBothBurstMessage;
    return upstream ? kUpstreamBurstMessage : kBurstExceededMessage;
}

std::optional<SafetyRun> SSCalcButton(SafetyPage& page, PlugHost& host, const std::string& folder) {
    // The outputs are cleared first, so a refusal or a stopped run leaves them empty.
    page.ClearOutputs();
    host.ProcessEvents();
    std::optional<SafetyValues> values;
    std::optional<SafetyRun> run;
    {
        // Scoped to this block, so each early return inside it also restores the pointer.
        BusyPointer busy(host);
        values = CheckSafetyInputs(page, host);
        if (!values) return std::nullopt;

        SafetyInputs in;
        in.radius_in = static_cast<float>(values->diameter / 2.0);
        in.plugLength_ft = values->Lplug;
        in.porosity = values->porosity;
        in.downstreamLength_ft = values->Ldown;
        in.upstreamLength_ft = values->Lup;
        in.Pdown_psia = values->Pdown;
        in.Pup_psia = values->Pup;
        in.time_s = values->time;
        // This is a local flag handed to SimulatePlug, not the program-wide StopFlag; a value of 1
        // after the run discards the result.
        std::int16_t stop = 0;
        const std::string path = (std::filesystem::path(folder) / kSafetyHistoryFileName).string();
        SafetyOutcome outcome = SimulatePlug(stop, in, path);

        // The status message and the history-file message appear even for a stopped run, because
        // the stop check comes after them.
        switch (outcome.status) {
            case SafetyStatus::Completed: break;
            case SafetyStatus::LeftDownstream: host.Message(kLeftDownstreamMessage); break;
            case SafetyStatus::LeftUpstream: host.Message(kLeftUpstreamMessage); break;
            default: host.Message(kRunFailedMessage); break;
        }
        if (!outcome.historyWritten) host.Message(kHistoryNotWrittenMessage);
        if (stop == 1) return std::nullopt;

        run.emplace();
        // The plot is built before the outcome is moved into the run, since MakeSafetyPlot reads
        // that outcome.
        run->plot = MakeSafetyPlot(outcome, values->time);
        run->outcome = std::move(outcome);
    }

    // The hourglass is gone before the verdict. A maximum exactly at the bursting pressure
    // gets neither verdict.
    const SafetyOutcome& outcome = run->outcome;
    if (const char* verdict = BurstVerdict(outcome, values->Pburst)) host.Message(verdict);
    // The outputs are rounded to at most two decimals, so 1234.567 is shown as 1234.57.
    page.Maxpssoutput = FormatDigits(outcome.maxPressure_psia, "#########.##");
    page.Maxvelssoutput = FormatDigits(outcome.maxVelocity_ft_s, "#########.##");
    page.finalposssOutput = FormatDigits(outcome.finalPosition_ft, "#########.##");
    return run;
}

}  // namespace tavrel::plugtool
