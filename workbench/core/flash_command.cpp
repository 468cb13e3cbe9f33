// The flash panel's "Calculate": T-P flash, or T or P with a specified phase fraction.

#include "report.h"
#include "runner.h"
#include "ui_host.h"

namespace tavrel::workbench {

// Runs the flash panel's calculation: a T-P flash (code 1), or a flash at a given T (code 2) or P
// (code 3) with one phase's fraction specified, where the other variable is solved for. It checks
// the inputs, builds the candidate phase list, runs FlashSub, and may retry through
// MetastableRerun or FlashOneStructureAtATime. It then writes either the error lines or the
// results to the report, and writes the solved P or T back to its box.
void FlashCommand(WorkbenchState& s, UiHost& host, const EngineClient& engine) {
    if (!SetVariables(s, host, 0) || !CheckFeed(s, host)) return;
    FlashPanel& panel = s.panels.flash;
    const int code = panel.option == FlashOption::TAndSpecifiedFraction   ? 2
                     : panel.option == FlashOption::PAndSpecifiedFraction ? 3
                                                                          : 1;
    // Code 3 solves for T and code 2 for P, so each variable is checked only where it is an input.
    if (code != 3 && !CheckTemperature(host, s.TSlot[0])) return;
    if (code != 2 && !CheckPressure(host, s.PSlot[0])) return;

    int specKind = 0;
    if (code != 1) {
        if (ChosenKind(s, panel.phaseChoice) == 0) {
            host.Message(kNoPhaseChosen);
            return;
        }
        if (panel.fractionText.empty()) {
            host.Message(kNoFractionText);
            return;
        }
        if (!ChooseSpecifiedPhase(s, host, panel.phaseChoice, specKind)) return;
        if (!CheckFraction(host, panel.fractionText, s.SpecFraction)) return;
    }
    // Only a specified-fraction flash can start from a guess. The guess is the unknown variable's
    // own box, so that value is checked too.
    s.InitialGuess = code != 1 && panel.useInitialGuess ? 1 : 0;
    if (s.InitialGuess == 1) {
        if (code == 2 && !CheckPressure(host, s.PSlot[0])) return;
        if (code == 3 && !CheckTemperature(host, s.TSlot[0])) return;
    }
    s.CalcCode = code;

    const PhsPropContents phases = PhaseListFile(CandidateKinds(s), specKind, s.SpecFraction);
    double T = s.TSlot[0], P = s.PSlot[0];
    if (!FlashSub(s, host, engine, phases, T, P)) return;
    // A false from MetastableRerun ends the command with nothing reported.
    if (s.Status == 1 && !MetastableRerun(s, host, engine, phases, T, P)) return;
    // Not after a break, a time-out or missing files: another list cannot help there.
    if (code == 1 && s.Status >= 2 && s.Status <= 6 && s.Status != 5) {
        // Its result is ignored: on failure it restores the engine arrays and status, so the
        // report below shows the first failure.
        FlashOneStructureAtATime(s, host, engine, phases, T, P);
    }
    s.changes |= kChangeResults;

    if (!AppendHeading(host, CalculationTitle(code, false))) return;
    // Statuses 0 and 1 both count as results; every other status gets the error lines.
    if (s.Status != 0 && s.Status != 1) {
        panel.phasesPresent.clear();
        AppendReport(host, ErrorLines(CommandKind::Flash, code, s.Status, s.engine.Settings[2]));
        if (s.Status != 6) UpdateConvergenceResults(s, false);
        return;
    }
    // The solved variable is written back to the box that was the input for code 1.
    if (code == 2) {
        s.PSlot[0] = P;
        ShowPressure(s, s.PBox[0], P);
    }
    if (code == 3) {
        s.TSlot[0] = T;
        ShowTemperature(s, s.TBox[0], T);
    }
    Output(s, host);
}

}  // namespace tavrel::workbench
