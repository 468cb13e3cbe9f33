// The expansion panel's "Calculate" and the critical-point command.

#include "expansion_fluid.h"
#include "report.h"
#include "runner.h"
#include "ui_host.h"

namespace tavrel::workbench {

// Checks the variables, the feed, T1, P1 and P2 before anything runs. Code 5 is the turboexpander
// and any other type is code 4. The flash starts from T2 and P2 and hands back T.
void ExpansionCommand(WorkbenchState& s, UiHost& host, const EngineClient& engine) {
    if (!SetVariables(s, host, 0) || !CheckFeed(s, host)) return;
    if (!CheckTemperature(host, s.TSlot[1]) || !CheckPressure(host, s.PSlot[1]) || !CheckPressure(host, s.PSlot[2]))
        return;
    ExpansionPanel& panel = s.panels.expansion;
    const int code = panel.type == ExpansionType::Turboexpander ? 5 : 4;
    s.InitialGuess = panel.useInitialGuess ? 1 : 0;
    // T2 is validated only when it will serve as the initial guess.
    if (s.InitialGuess == 1 && !CheckTemperature(host, s.TSlot[2])) return;
    s.CalcCode = code;

    PhsPropContents phases = PhaseListFile(CandidateKinds(s), 0, 0.0);
    phases.T1 = s.TSlot[1];
    phases.T2 = s.TSlot[2];
    phases.P1 = s.PSlot[1];
    phases.P2 = s.PSlot[2];
    double T = s.TSlot[2], P = s.PSlot[2];
    // A false return ends the command before any heading or change flag is written.
    if (!FlashSub(s, host, engine, phases, T, P)) return;
    // The flag is set whether or not the status that follows is an error.
    s.changes |= kChangeResults;

    if (!AppendHeading(host, CalculationTitle(code, false))) return;
    // Only statuses 0 and 1 count as an answer. Status 6 writes its error lines but skips the
    // convergence results. Settings[2] picks the wording for status 3.
    if (s.Status != 0 && s.Status != 1) {
        panel.phasesPresent.clear();
        AppendReport(host, ErrorLines(CommandKind::Expansion, code, s.Status, s.engine.Settings[2]));
        if (s.Status != 6) UpdateConvergenceResults(s, false);
        return;
    }
    // Only T is taken back; P2 keeps what the user entered.
    s.TSlot[2] = T;
    ShowTemperature(s, s.TBox[2], T);
    Output(s, host);
    // The salts note comes after the output, for salts the fluid left out.
    const std::string saltsLeftOut = SaltsLeftOutOfExpansion(s);
    if (!saltsLeftOut.empty()) AppendReport(host, saltsLeftOut + "\r\n");
}

// Code 6 with no initial guess. The flash starts from the slot-3 T and P, and both are written
// back on success, unlike the expansion.
void CriticalPointCommand(WorkbenchState& s, UiHost& host, const EngineClient& engine) {
    if (!SetVariables(s, host, 0) || !CheckFeed(s, host)) return;
    s.CalcCode = 6;
    s.InitialGuess = 0;
    const PhsPropContents phases = PhaseListFile(CandidateKinds(s), 0, 0.0);
    double T = s.TSlot[3], P = s.PSlot[3];
    if (!FlashSub(s, host, engine, phases, T, P)) return;
    s.changes |= kChangeResults;

    if (!AppendHeading(host, CalculationTitle(6, false))) return;
    if (s.Status != 0 && s.Status != 1) {
        AppendReport(host, ErrorLines(CommandKind::CriticalPoint, 6, s.Status, s.engine.Settings[2]));
        if (s.Status != 6) UpdateConvergenceResults(s, true);
        return;
    }
    s.TSlot[3] = T;
    s.PSlot[3] = P;
    ShowTemperature(s, s.TBox[3], T);
    ShowPressure(s, s.PBox[3], P);
    UpdateConvergenceResults(s, true);
    AppendReport(host, CriticalPointText(s));
}

}  // namespace tavrel::workbench
