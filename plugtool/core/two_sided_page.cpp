/*
 * Turns the two-sided depressurization page's text boxes into model inputs, steps a library
 * routine one call at a time, and turns its front positions into times, a history file and a plot.
 * TwoSidedCalculate clears the old outputs and runs Check. It then gets the entry from the binding
 * and hands control to RunSteps, which fills a TwoSidedHistory and the file text together. The
 * file is written whatever the end, and DissociationTimes reads the same history afterwards. The
 * history arrays are indexed from 1, and h.steps is the count of recorded steps; every reader
 * stops there. Messages are given only after the busy pointer is released.
 */
#include "two_sided_page.h"

#include <cmath>
#include <filesystem>

#include "pending_file.h"
#include "plug_number_text.h"
#include "plug_shell.h"

namespace tavrel::plugtool {

namespace {

constexpr double kCmPerInch = 2.54;
// Multiplying a coefficient in Btu/(hr ft2 F) by this gives cal/(s cm2 K): an entry of 2 becomes
// 0.000271.
constexpr double kBtuCoefficientToCgs = 0.0001355;   // Btu/(hr ft2 F) to cal/(s cm2 K)
// Used when "-" is entered and the dissociation temperature is above 0 C; at or below 0 C the bare
// wall gets h = 0 instead.
constexpr double kBareWallCoefficient = 1.355;       // cal/(s cm2 K): the wall at ambient
// Water density, ice density, hydrate density, water and ice conductivity, water and ice heat
// capacity, heat of fusion, heat of dissociation, freezing point: arguments 15 to 24.
constexpr std::array<double, 10> kStructureI{1.0, 0.917, 0.917, 0.001314, 0.00557, 1.00495, 0.6, 79.7, 110.0, 0.0};
constexpr std::array<double, 10> kStructureII{1.0, 0.917, 0.9576, 0.001314, 0.00557, 1.00495, 0.6, 79.7, 153.0, 0.0};
// Thermal diffusivity of water, cm2/s: the time scale of tau.
constexpr double kWaterDiffusivity = (0.001314 / 1.00495) / 1.0;
// An ice front this close to the axis, inches, counts as there.
constexpr double kAxisRadius_in = 0.011;
// The fraction of the ice front's travel that counts as reaching the axis and ends the stepping
// loop.
constexpr double kCompleteFraction = 0.99;

// Pairs a refusal's message with the control to focus; Check returns the first one that applies.
struct Failure {
    const char* control;
    const char* message;
};

double Celsius(double fahrenheit) { return (fahrenheit - 32.0) * 5.0 / 9.0; }
double Strict(const std::string& text) { return StrictValue(text).value_or(0.0); }

// The checks run in a fixed order, and the first failure wins, so one message and one focus come
// out. Each value is parsed only after its text passes, and temperatures are converted to Celsius
// before the range checks. The 31.7 F to 32.1 F band is open, so both of its ends pass.
std::optional<Failure> Check(const TwoSidedPage& p, TwoSidedValues& v) {
    if (!IsNumericText(p.Tdiss2sdText))
        return Failure{"Tdiss2sdText", "Please Enter a Value for the Dissociation Temperature"};
    const double tdF = Strict(p.Tdiss2sdText);
    if (tdF > 31.7 && tdF < 32.1)
        return Failure{"Tdiss2sdText",
                       "Program Cannot Converge for Dissociation Temperatures Between 31.7F and 32.1F.  Please Enter a "
                       "Value Outside of this Range."};
    v.Td = Celsius(tdF);
    if (!IsNumericText(p.tambient2sdtext))
        return Failure{"tambient2sdtext", "Please Enter a Value for the Ambient Temperature"};
    v.Ta = Celsius(Strict(p.tambient2sdtext));
    // The sign comes from LeadingNumberValue, so "-8" passes the numeric test but is still refused
    // here.
    if (!IsNumericText(p.radius2sdText) || LeadingNumberValue(p.radius2sdText) <= 0.0)
        return Failure{"radius2sdText", "Please Enter a Value for the Pipe Diameter"};
    v.r = Strict(p.radius2sdText) * 0.5 * kCmPerInch;
    if (!IsNumericText(p.Porosity2sdText))
        return Failure{"Porosity2sdText", "Please Enter a Value for the Plug Porosity"};
    v.porosity = Strict(p.Porosity2sdText);
    // Both bounds are strict: a porosity of exactly 0 or 1 is refused.
    if (!(v.porosity > 0.0 && v.porosity < 1.0))
        return Failure{"Porosity2sdText", "Please Enter a Porosity Between 0 and 1"};
    // "-" means no coefficient, except at exactly 0 C, where it falls through to the coefficient's
    // message. A numeric coefficient must be above zero.
    if (p.Heattransfercoeff2sdText == "-" && v.Td != 0.0) {
        v.insulated = false;
    } else if (IsNumericText(p.Heattransfercoeff2sdText) && Strict(p.Heattransfercoeff2sdText) > 0.0) {
        v.insulated = true;
    } else {
        return Failure{"Heattransfercoeff2sdText",
                       "Please Enter a Valid Heat Transfer Coefficient. To Calculate Without a Heat Transfer "
                       "Coefficient Enter -."};
    }
    // Equal temperatures pass; only an ambient strictly below the dissociation temperature is
    // refused.
    if (v.Ta < v.Td)
        return Failure{"tambient2sdtext", "Ambient Temperature Must Be Greater Than the Dissociation Temperature"};
    // -25 C is -13 F and 30 C is 86 F, and both limits themselves are accepted.
    if (v.Td < -25.0) return Failure{"Tdiss2sdText", "Dissociation Temperature Must Be Greater Than -13F"};
    if (v.Ta > 30.0) return Failure{"tambient2sdtext", "Ambient Temperature Must Be Less Than 86F"};

    if (v.insulated)
        v.h = Strict(p.Heattransfercoeff2sdText) * kBtuCoefficientToCgs;
    else
        v.h = v.Td > 0.0 ? kBareWallCoefficient : 0.0;
    v.properties = p.structureII ? kStructureII : kStructureI;
    return std::nullopt;
}

// One CR LF-ended row of the history file: hours, then ice and hydrate diameters, doubled from the
// recorded radii, each in "#.#".
std::string HistoryLine(const TwoSidedHistory& h, int i) {
    return FormatDigits(h.time[i], "#.#") + ", " + FormatDigits(2.0 * h.ice[i], "#.#") + ", " +
           FormatDigits(2.0 * h.hydrate[i], "#.#") + "\r\n";
}

}  // namespace

// Maps a control name to its text field, or nullptr for any other name. TwoSidedDefaults
// dereferences the result unchecked, so the default table may only name these boxes.
std::string* TwoSidedPage::Box(std::string_view control) {
    if (control == "Tdiss2sdText") return &Tdiss2sdText;
    if (control == "tambient2sdtext") return &tambient2sdtext;
    if (control == "radius2sdText") return &radius2sdText;
    if (control == "Porosity2sdText") return &Porosity2sdText;
    if (control == "Heattransfercoeff2sdText") return &Heattransfercoeff2sdText;
    if (control == "hyddissoutput2sd") return &hyddissoutput2sd;
    if (control == "icedissoutput2sd") return &icedissoutput2sd;
    if (control == "phasesoutput2sd") return &phasesoutput2sd;
    return nullptr;
}

void TwoSidedPage::ClearOutputs() {
    hyddissoutput2sd.clear();
    icedissoutput2sd.clear();
    phasesoutput2sd.clear();
}

void TwoSidedDefaults(TwoSidedPage& page) {
    for (const DefaultText& d : DefaultValues(PlugPage::TwoSided)) *page.Box(d.box) = std::string(d.text);
    page.ClearOutputs();
}

// On refusal it gives the message, then focuses the box, and returns no values.
std::optional<TwoSidedValues> CheckTwoSidedInputs(const TwoSidedPage& page, PlugHost& host) {
    TwoSidedValues values;
    if (const std::optional<Failure> failure = Check(page, values)) {
        host.Message(failure->message);
        host.FocusBox(failure->control);
        return std::nullopt;
    }
    return values;
}

// Completion is the first step from 2 on whose ice radius is below 0.011 in. It is extrapolated
// one step past the step before: with times 1,2,3,4,5 h and the ice at the axis at step 5,
// complete = 4 + (4 - 3) = 5 h. That needs steps i-1 and i-2, both recorded from index 1, so it
// needs i of 3 or more; otherwise the run has too few steps.
TwoSidedTimes DissociationTimes(const TwoSidedHistory& h, bool belowFreezing) {
    TwoSidedTimes times;
    for (int i = 2; i <= h.steps; ++i) {
        if (h.ice[i] - 0.01 < 0.001) {
            // The step before it and the one before that must both have been recorded.
            if (i >= 3)
                times.complete = h.time[i - 1] + (h.time[i - 1] - h.time[i - 2]);
            else
                times.tooFewSteps = true;
            break;
        }
    }
    // The loop starts at step 2, so a run whose only step already reached the axis is caught here.
    if (h.steps == 1 && h.ice[1] - 0.01 < 0.001) times.tooFewSteps = true;
    if (belowFreezing) {
        // The hydrate time is that of the first step whose hydrate radius is exactly zero, which
        // is what a reported front fraction of 1 gives.
        for (int i = 1; i <= h.steps; ++i)
            if (h.hydrate[i] == 0.0) {
                times.hydrate = h.time[i];
                break;
            }
    } else {
        // Without ice the one front is the hydrate's: the plug is gone when the hydrate is.
        times.hydrate = times.complete;
    }
    return times;
}

// Each bound belongs to the next pattern up: 1.0 gives "#.#", 100.0 gives "###", 1000.0 gives
// "####".
std::string_view TwoSidedTimePattern(double hours) {
    if (hours < 1.0) return "#.##";
    if (hours < 10.0) return "#.#";
    if (hours < 100.0) return "##";
    if (hours < 1000.0) return "###";
    return "####";
}

// Draws in a 10 by 10 frame: x = 10 * time / Tc, and y = 10 * diameter / D, so both curves start
// at (0, 10), the full pipe at time zero. With Tc = 3, D = 8 and an ice radius of 3 at 1 hour, the
// point is (10/3, 7.5). The ten time labels are the tenths of Tc, all in the pattern chosen by Tc.
PlugPlotPicture MakeTwoSidedPlot(const TwoSidedHistory& h, double Tc, double D, bool belowFreezing) {
    PlugPlotPicture p;
    std::array<std::string, 10> timeLabels;
    for (int k = 1; k <= 10; ++k)
        timeLabels[static_cast<std::size_t>(k - 1)] = FormatDigits(k * Tc / 10.0, TwoSidedTimePattern(Tc));
    AddPlugPlotFrame(p, timeLabels, D);
    p.segments.push_back({0.3, 10.5, 1.3, 10.5, PlotColour::Red});
    p.labels.push_back({1.5, 10.75, "Water-Ice"});
    p.segments.push_back({5.0, 10.5, 6.0, 10.5, PlotColour::Blue});
    p.labels.push_back({6.2, 10.75, "Hydrate-Ice"});

    // Points past the complete time (it is extrapolated) stay on the plot's right edge.
    auto point = [&](int i, const std::array<double, kTwoSidedHistoryLength + 1>& radius) {
        return std::pair{std::min(10.0, 10.0 * h.time[i] / Tc), 10.0 * 2.0 * radius[i] / D};
    };
    double x = 0.0, y = 10.0;
    for (int i = 1; i <= h.steps; ++i) {
        const auto [nx, ny] = point(i, h.ice);
        p.segments.push_back({x, y, nx, ny, PlotColour::Red});
        x = nx;
        y = ny;
    }
    // The ice curve is carried flat from its last point to the right edge.
    p.segments.push_back({x, y, 10.0, y, PlotColour::Red});
    if (belowFreezing) {
        x = 0.0;
        y = 10.0;
        for (int i = 1; i <= h.steps; ++i) {
            const auto [nx, ny] = point(i, h.hydrate);
            p.segments.push_back({x, y, nx, ny, PlotColour::Blue});
            x = nx;
            y = ny;
            // The hydrate curve stops at the first step where that front is at the axis.
            if (h.hydrate[i] == 0.0) break;
        }
    }
    return p;
}

namespace {

enum class StepEnd { Reached, Ended, Stopped, Failed, StepLimit };

// The stepping loop: one call of the model per step, the history recorded as it goes, the
// window's events let through before each step (the stop button among them).
StepEnd RunSteps(TwoSidedValues v, TwoSidedEntry* entry, StopFlag& stop, PlugHost& host, TwoSidedHistory& h,
                 std::string& text) {
    const bool below = v.Td < 0.0;
    std::array<std::array<double, kTwoSidedHistoryLength>, 5> work{};
    double tau = 0.0, fi = 0.0, fh = 0.0;
    std::int32_t mode = v.Mode();
    double* q = v.properties.data();
    StepEnd how = StepEnd::StepLimit;
    host.ShowProgress();
    const LoopEnd end = RunPolledSteps(stop, host, 1, kTwoSidedHistoryLength, [&](int i) {
        // The mode is reset before every call, because the model may overwrite it; a mode of 3 or
        // more is read as the model ending the run.
        mode = v.Mode();
        entry(&v.Td, &v.Ta, &v.porosity, &v.r, &v.h, work[0].data(), work[1].data(), work[2].data(), &mode, &tau,
              &fi, &fh, work[3].data(), work[4].data(), &q[0], &q[1], &q[2], &q[3], &q[4], &q[5], &q[6], &q[7],
              &q[8], &q[9]);
        // The stop request is taken right after the call. A stop during a step therefore discards
        // that step, and taking the request clears the flag for the next run.
        if (stop.TakeRequest()) {
            how = StepEnd::Stopped;
            return false;
        }
        // A non-finite result ends the run before it is recorded, so the history holds only finite
        // steps.
        if (!std::isfinite(tau) || !std::isfinite(fi) || !std::isfinite(fh)) {
            how = StepEnd::Failed;
            return false;
        }
        // Converts tau to hours as r^2 * tau / diffusivity / 3600, and each front fraction f to a
        // remaining radius (1 - f) * r in inches. With r = 10.16 cm, fi = 0.2 gives 3.2 in.
        h.time[i] = v.r * v.r * tau / kWaterDiffusivity / 3600.0;
        h.ice[i] = (1.0 - fi) * v.r / kCmPerInch;
        // Only a run below 0 C records a hydrate front; above freezing that column is left as the
        // history holds it.
        if (below) h.hydrate[i] = (1.0 - fh) * v.r / kCmPerInch;
        h.steps = i;
        text += HistoryLine(h, i);
        // Checked before SetProgress, so the last step is recorded and written to the file but not
        // shown as progress.
        if (fi >= kCompleteFraction) {
            how = StepEnd::Reached;
            return false;
        }
        host.SetProgress(fi, fh);
        if (mode >= 3) {
            how = StepEnd::Ended;
            return false;
        }
        return true;
    });
    // A stop seen by the polling loop itself overrides how. If all steps run, how is still
    // StepLimit.
    return end == LoopEnd::Stopped ? StepEnd::Stopped : how;
}

}  // namespace

std::optional<TwoSidedRun> TwoSidedCalculate(TwoSidedPage& page, TwoSidedLibraryBinding& library, StopFlag& stop,
                                             PlugHost& host, const std::string& folder) {
    // Outputs are cleared first, so any run that fails or is stopped leaves the result boxes
    // empty.
    page.ClearOutputs();
    host.ProcessEvents();
    TwoSidedValues v;
    TwoSidedRun run;
    std::string why, focus;
    StepEnd how = StepEnd::Failed;
    // Starts true so that a run that never reached the model does not report an unwritten file.
    bool written = true;
    {
        BusyPointer busy(host);
        // A load failure reaches the same message path through why, but with no box to focus.
        if (const std::optional<Failure> failure = Check(page, v)) {
            why = failure->message;
            focus = failure->control;
        } else if (TwoSidedEntry* entry = library.Entry(why)) {
            std::string text = "Time(Hours), IceDiameter(Inches), HydrateDiameter(Inches)\r\n";
            how = RunSteps(v, entry, stop, host, run.history, text);
            // Whatever the end, the file holds every step recorded, and all of them.
            written = WriteFileAtomically((std::filesystem::path(folder) / kTwoSidedHistoryFileName).string(), text);
        }
    }
    // The pointer is back before any message.
    if (!why.empty()) {
        host.Message(why);
        if (!focus.empty()) host.FocusBox(focus);
        return std::nullopt;
    }
    if (!written) host.Message(kTwoSidedHistoryNotWrittenMessage);
    if (how == StepEnd::Stopped) {
        run.stopped = true;
        return run;
    }
    if (how == StepEnd::Failed) {
        // The message follows the mode of the values: mode 1 gives "   error3", and any other mode
        // gives "   error1".
        host.Message(v.Mode() == 1 ? "   error3" : "   error1");
        return run;
    }

    const bool below = v.Td < 0.0;
    const TwoSidedTimes times = DissociationTimes(run.history, below);
    if (times.hydrate) page.hyddissoutput2sd = FormatDigits(*times.hydrate, "######.##");
    if (times.complete) page.icedissoutput2sd = FormatDigits(*times.complete, "######.##");
    page.phasesoutput2sd = below ? "I - H - W" : "H - W";
    // A plot needs a positive completion time, because Tc divides every x. A zero completion time
    // gets its own message, and a missing one is explained by too few steps, the step limit, or
    // the ice never leaving.
    if (times.complete && *times.complete > 0.0) {
        run.picture = MakeTwoSidedPlot(run.history, *times.complete, 2.0 * v.r / kCmPerInch, below);
    } else if (times.complete) {
        host.Message(kTwoSidedZeroTimeMessage);
    } else if (times.tooFewSteps) {
        host.Message(kTwoSidedTooFewStepsMessage);
    } else {
        host.Message(how == StepEnd::StepLimit ? kTwoSidedStepLimitMessage : kTwoSidedNotDissociatedMessage);
    }
    return run;
}

}  // namespace tavrel::plugtool
