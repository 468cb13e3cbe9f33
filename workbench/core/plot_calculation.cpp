// The plot calculation (specified-phase boundary, vapour-liquid envelope, expansion curves),
// the curve in display units and its points table.

#include <cmath>

#include "format_sig.h"
#include "number_text.h"
#include "report.h"
#include "runner.h"
#include "ui_host.h"
#include "units.h"

namespace tavrel::workbench {

namespace {

constexpr const char* kEol = kReportEol;

bool fail(UiHost& host, const char* message) {
    host.Message(message);
    return false;
}

}  // namespace

bool PlotCalculation(WorkbenchState& s, UiHost& host, const EngineClient& engine) {
    // Set first and cleared only on full success, so every early return below leaves the plot
    // marked pending.
    s.plotPending = true;
    if (!SetVariables(s, host, 0)) return false;
    PlotPanel& panel = s.panels.plot;
    // The specified-phase boundary is code 7 and the VLE envelope 8; the expansion curves are 9
    // for a valve or 10 for a turboexpander.
    const int code = panel.option == PlotOption::SpecifiedPhaseBoundary ? 7
                     : panel.option == PlotOption::VleEnvelope          ? 8
                     : panel.type == ExpansionType::Turboexpander       ? 10
                                                                        : 9;
    int specKind = 0;
    if (code == 7) {
        if (!ChooseSpecifiedPhase(s, host, panel.phaseChoice, specKind)) return false;
        if (!CheckFraction(host, panel.fractionText, s.SpecFraction)) return false;
    }
    int intervals = 0;
    if (code == 8) {
        // The envelope takes no interval count: an empty box gets the text 1 while intervals stays
        // 0.
        if (panel.intervalsText.empty()) panel.intervalsText = "1";
    } else {
        if (panel.intervalsText.empty()) return fail(host, kIntervalsNotNumber);
        const auto v = ParseNumber(panel.intervalsText);
        if (!v) return fail(host, kIntervalsNotNumber);
        // Rounded to the nearest whole number, so a box of 2.6 gives 3 intervals.
        const double n = std::nearbyint(*v);
        if (code == 7) {
            if (!CheckPressure(host, s.PSlot[4]) || !CheckPressure(host, s.PSlot[5])) return false;
            // The boundary runs between the pressures of slots 4 and 5, and the lower one must
            // come first.
            if (s.PSlot[4] >= s.PSlot[5]) return fail(host, kBoundsOrder);
        }
        // The curves divide the pressure range by the interval count, so 0 would give no
        // curve at all; the same range as the box check holds for every curve with intervals.
        if (n < 1.0 || n > 100.0) return fail(host, kIntervalsRange);
        intervals = static_cast<int>(n);
        // The expansion curves start from a flash at their inlet, which must be a state.
        if (code >= 9 && (!CheckTemperature(host, s.TSlot[6]) || !CheckPressure(host, s.PSlot[6]))) return false;
    }
    s.CalcCode = code;
    s.InitialGuess = 0;
    if (!AppendHeading(host, CalculationTitle(code, true))) return false;

    PhsPropContents phases = PhaseListFile(CandidateKinds(s), specKind, s.SpecFraction);
    if (code == 7) {
        phases.P1 = s.PSlot[4];
        phases.P2 = s.PSlot[5];
    }
    phases.intervals = intervals;
    // The boundary and the envelope start from the slot-3 conditions; the expansion curves start
    // from the slot-6 inlet.
    const size_t slot = code <= 8 ? 3 : 6;
    double T = s.TSlot[slot], P = s.PSlot[slot];
    if (!FlashSub(s, host, engine, phases, T, P)) return false;
    s.changes |= kChangeResults;
    // For the envelope with a nonzero Settings[7] and a status of 0 or 1, the T and P that
    // FlashSub leaves are copied into slot 3 and shown in its boxes.
    if (code == 8 && s.engine.Settings[7] != 0.0 && (s.Status == 0 || s.Status == 1)) {
        s.TSlot[3] = T;
        s.PSlot[3] = P;
        ShowTemperature(s, s.TBox[3], T);
        ShowPressure(s, s.PBox[3], P);
    }
    // A user break is a failure too: its curve was never finished.
    if (s.Status != 0 && s.Status != 1) {
        AppendReport(host, ErrorLines(CommandKind::Plot, code, s.Status, s.engine.Settings[2]));
        return false;
    }
    s.plotPending = false;
    UpdateConvergenceResults(s, false);
    return true;
}

int ConvertPlot(WorkbenchState& s) {
    // The curve ends at kCurvePoints or at the first temperature of exactly 0, whichever comes
    // first. The count returned is the number of points converted to user units.
    int n = 0;
    while (n < kCurvePoints && s.engine.CurveT[static_cast<size_t>(n)] != 0.0) {
        const size_t k = static_cast<size_t>(n);
        s.CurveTUser[k] = TemperatureToUser(s, s.engine.CurveT[k]);
        s.CurvePUser[k] = PressureToUser(s, s.engine.CurveP[k]);
        ++n;
    }
    return n;
}

std::string PlotPointsText(const WorkbenchState& s, int points) {
    std::string text = "   T (" + s.UnitLabel[0] + ")     P (" + s.UnitLabel[1] + ")" + kEol;
    // Settings[7], rounded, is the 1-based index of the critical point. A value of 5 marks the
    // fifth row with CP; 0, or a value past the points, marks none.
    const long critical = std::lround(s.engine.Settings[7]);
    for (int k = 0; k < points; ++k) {
        text += "   " + FormatSig(kSigTemperature, s.CurveTUser[static_cast<size_t>(k)]) + "   " +
                FormatSig(kSigPressure, s.CurvePUser[static_cast<size_t>(k)]);
        if (k + 1 == critical) text += " CP";
        text += kEol;
    }
    return text + kEol + kEol;
}

bool PlotCommand(WorkbenchState& s, UiHost& host, const EngineClient& engine, int& points) {
    // Zeroed first so every failure reports no points. The conversion reads the engine curve the
    // calculation left, and the table reads the converted arrays, so the order matters.
    points = 0;
    if (s.nComp <= 0) return fail(host, kNoComponents);
    if (!SetVariables(s, host, 0) || !CheckFeed(s, host)) return false;
    if (!PlotCalculation(s, host, engine)) return false;
    points = ConvertPlot(s);
    return AppendReport(host, PlotPointsText(s, points));
}

}  // namespace tavrel::workbench
