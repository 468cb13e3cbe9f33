// The incipient-hydrate panel's "Calculate": the formation pressure at a temperature or the
// formation temperature at a pressure, structure by structure, the most stable one reported.

#include <algorithm>
#include <cmath>

#include "failed_structure_check.h"
#include "format_sig.h"
#include "number_text.h"
#include "report.h"
#include "runner.h"
#include "settings.h"
#include "ui_host.h"
#include "units.h"

namespace tavrel::workbench {

namespace {

constexpr double kNoValue = 1e100;


int hyd_pos(const WorkbenchState& s, int structure) {
    const int pos = s.PhasePos[HydrateKind(structure)];
    return pos == kAbsentPhase ? 0 : pos;
}

// The include box takes part only while it is enabled, which it is exactly while the
// structure is a candidate.
bool included(const WorkbenchState& s, int structure) {
    return s.panels.hydrate.include[static_cast<size_t>(structure - 1)] && hyd_pos(s, structure) != 0;
}

bool guess_used(const WorkbenchState& s, int structure) {
    const HydratePanel& panel = s.panels.hydrate;
    return panel.advanced && panel.guessChecked[static_cast<size_t>(structure - 1)] && included(s, structure);
}

const char* structure_suffix(int structure) { return structure == 1 ? " sI" : structure == 2 ? " sII" : " sH"; }

struct StructureRun {
    bool found = false;
    int status = 6;
    double value = 0.0;   // P (bar) or T (K) found
    EngineArrays arrays;  // mapped to the positions of the full candidate list
};

// A structure's search can end at the highest pressure because no hydrate forms below it, or
// because its point (near 8000 bar, say) did not converge there. The report says the first
// only where a flash at that pressure with every candidate phase converges stably with no
// hydrate present. The state's engine results and status are left as they were.
bool NoHydrateAtHighestPressure(WorkbenchState& s, UiHost& host, const EngineClient& engine) {
    const EngineArrays results = s.engine;
    const int status = s.Status, code = s.CalcCode, guess = s.InitialGuess;
    RefreshConvergenceSettings(s);
    s.engine.Settings[6] = 0.0;
    s.CalcCode = 1;
    s.InitialGuess = 0;
    const PhsPropContents phases = PhaseListFile(CandidateKinds(s), 0, 0.0);
    double T = s.TSlot[7], P = kHighestPressure_bar;
    bool none = FlashSub(s, host, engine, phases, T, P) && s.Status == 0;
    const std::vector<int> kinds = SlotKinds(phases);
    for (size_t j = 0; none && j < kinds.size(); ++j) {
        if (IsHydrateKind(kinds[j]) && s.engine.PhaseFrac[j] > 0.0) none = false;
    }
    s.engine = results;
    s.Status = status;
    s.CalcCode = code;
    s.InitialGuess = guess;
    return none;
}

}  // namespace

std::vector<int> HydrateStructureOrder(const WorkbenchState& s) {
    std::array<int, 4> formers{};   // by structure 1 sI, 2 sII, 3 sH
    for (int i = 1; i <= s.nCompW && i <= s.nComp; ++i) {
        const std::string& cell = s.FeedGrid.Text(i, 1);
        if (cell.empty() || cell == "0") continue;
        if (s.HydType[i] == 1) ++formers[1];
        if (s.HydType[i] == 2 || s.HydType[i] == 4) ++formers[2];
        if (s.HydType[i] == 5) ++formers[3];
    }
    std::vector<int> order;
    for (bool withFormers : {true, false})
        for (int structure : {2, 3, 1})
            if (included(s, structure) && (formers[static_cast<size_t>(structure)] > 0) == withFormers)
                order.push_back(structure);
    return order;
}

std::vector<int> StructurePhaseKinds(const WorkbenchState& s, int structure) {
    std::vector<int> kinds;
    for (int kind : CandidateKinds(s))
        if (!IsHydrateKind(kind) || kind == HydrateKind(structure)) kinds.push_back(kind);
    return kinds;
}

int LaterStructuresCode(const std::vector<int>& order, std::size_t position) {
    int code = 0;
    for (size_t k = position + 1; k < order.size(); ++k) code = code * 10 + order[k];
    return code;
}

void IncipientHydrateCommand(WorkbenchState& s, UiHost& host, const EngineClient& engine) {
    if (!SetVariables(s, host, 0) || !CheckFeed(s, host)) return;
    bool water = false;
    for (int i = 1; i <= s.nComp; ++i) water = water || s.kC[i] == kWaterId;
    if (!water) {
        host.Message(kNoWater);
        return;
    }
    const bool pGivenT = s.hydratePGivenT;
    const int code = pGivenT ? 2 : 3;
    if (pGivenT ? !CheckTemperature(host, s.TSlot[7]) : !CheckPressure(host, s.PSlot[7])) return;
    for (int st = 1; st <= 3; ++st) {
        if (!guess_used(s, st)) continue;
        const size_t slot = static_cast<size_t>(7 + st);
        if (pGivenT ? !CheckPressure(host, s.PSlot[slot]) : !CheckTemperature(host, s.TSlot[slot])) return;
    }

    const std::vector<int> order = HydrateStructureOrder(s);
    HydratePanel& panel = s.panels.hydrate;
    double highestTried = 0.0;   // bar, over the structures that found no point
    // A failed or impossible run leaves no result of an earlier one in the result box.
    auto clear_results = [&] {
        (pGivenT ? s.PBox[7] : s.TBox[7]).Clear();
        panel.structure.clear();
        panel.phasesPresent.clear();
        s.changes |= kChangeResults | kChangeConditions;
    };
    if (order.empty()) {
        // Nothing the engine could be asked: say why instead of a convergence failure.
        clear_results();
        host.Message(NoHydrateStructureReason(s));
        return;
    }
    std::array<bool, 4> due{};
    for (int st : order) due[static_cast<size_t>(st)] = true;
    std::array<double, 4> best;
    best.fill(pGivenT ? kNoValue : -kNoValue);
    std::array<StructureRun, 4> runs;
    std::vector<int> failed;
    s.panels.hydrate.structureNote.clear();
    double cpuTotal = 0.0, carried = 0.0;
    int lastStatus = 6;   // no structure computed: nothing ran
    bool first = true, broken = false;
    const std::string marker = pGivenT ? "P > P" : "T < T";

    for (size_t k = 0; k < order.size(); ++k) {
        const int st = order[k];
        if (!due[static_cast<size_t>(st)] || hyd_pos(s, st) == 0) continue;
        due[static_cast<size_t>(st)] = false;
        if (!SetVariables(s, host, 0)) return;
        const int c = LaterStructuresCode(order, k);
        s.engine.Settings[6] = c;
        s.CalcCode = code;
        s.InitialGuess = guess_used(s, st) ? 1 : 0;

        const std::vector<int> kinds = StructurePhaseKinds(s, st);
        const PhsPropContents phases = PhaseListFile(kinds, HydrateKind(st), 0.0);

        const size_t slot = static_cast<size_t>(7 + st);
        double T = pGivenT ? s.TSlot[7] : (s.InitialGuess ? s.TSlot[slot] : (first ? 0.0 : carried));
        double P = pGivenT ? (s.InitialGuess ? s.PSlot[slot] : (first ? 0.0 : carried)) : s.PSlot[7];
        first = false;
        if (!FlashSub(s, host, engine, phases, T, P)) return;
        if (s.Status == 1 && !MetastableRerun(s, host, engine, phases, T, P)) return;
        carried = pGivenT ? P : T;
        if (s.Status == -1) {
            broken = true;
            lastStatus = -1;
            break;
        }
        cpuTotal += s.engine.Settings[5];
        lastStatus = s.Status;

        NumberBox& box = s.HydGuessBox[static_cast<size_t>(st - 1)];
        if (s.Status != 0 && s.Status != 1) {
            box.Clear();
            box.text = "NA";
            failed.push_back(st);
            if (pGivenT && std::isfinite(P)) highestTried = std::max(highestTried, P);
        } else {
            // The structure's list leaves out the other two structures; the report reads the
            // full candidate list, so every per-phase result moves to its position there.
            std::vector<int> from, to;
            for (size_t j = 0; j < kinds.size(); ++j) {
                from.push_back(static_cast<int>(j) + 1);
                to.push_back(s.PhasePos[kinds[j]]);
            }
            StructureRun& run = runs[static_cast<size_t>(st)];
            run.arrays = s.engine;
            MoveSlotResults(run.arrays, from, to, s.nPhase, true);
            run.found = true;
            run.status = s.Status;
            run.value = pGivenT ? P : T;
            if (pGivenT) {
                s.PSlot[slot] = P;
                ShowPressure(s, box, P);
            } else {
                s.TSlot[slot] = T;
                ShowTemperature(s, box, T);
            }
            best[static_cast<size_t>(st)] = NumberOr(box.text, best[static_cast<size_t>(st)]);
        }

        // The engine's answer: which of the structures named in c would not form at this point.
        const int r = static_cast<int>(std::lround(s.engine.Settings[6]));
        auto drop = [&](int x) {
            if (x < 1 || x > 3 || !due[static_cast<size_t>(x)]) return;
            due[static_cast<size_t>(x)] = false;
            NumberBox& other = s.HydGuessBox[static_cast<size_t>(x - 1)];
            other.Clear();
            other.text = marker + structure_suffix(st);
        };
        if (c >= 1 && c <= 3) {
            if (r == 0) drop(c);
        } else if (c >= 10) {
            const int x = c / 10, y = c % 10;
            if (r == 0) {
                drop(x);
                drop(y);
            } else if (r == 1) {
                drop(x);
            } else if (r == 10) {
                drop(y);
            }
        }
    }
    s.changes |= kChangeResults | kChangeConditions;

    if (!AppendHeading(host, HydrateTitle(pGivenT))) return;
    int chosen = 0;
    for (int st = 1; st <= 3; ++st) {
        const double v = best[static_cast<size_t>(st)];
        if (chosen == 0 || (pGivenT ? v < best[static_cast<size_t>(chosen)] : v > best[static_cast<size_t>(chosen)]))
            chosen = st;
    }
    if (best[1] == best[2] && best[2] == best[3]) chosen = 0;

    if (chosen != 0 && !broken) {
        const StructureRun& run = runs[static_cast<size_t>(chosen)];
        const auto failedChecked = TestFailedStructures(s, host, engine, chosen, run.value, failed);
        s.SpecPhase = s.PhasePos[HydrateKind(chosen)];
        if (pGivenT) {
            s.PSlot[7] = run.value;
            ShowPressure(s, s.PBox[7], run.value);
        } else {
            s.TSlot[7] = run.value;
            ShowTemperature(s, s.TBox[7], run.value);
        }
        panel.structure = s.PhaseName[HydrateKind(chosen)];
        s.CalcCode = 7;
        s.engine = run.arrays;
        s.engine.Settings[5] = cpuTotal;
        s.Status = run.status;
        Output(s, host);
        panel.structureNote = FailedStructureNote(failedChecked);
        const std::string lines = FailedStructureLines(s, chosen, failedChecked);
        if (!lines.empty()) AppendReport(host, lines);
        return;
    }
    const bool noHydrate = pGivenT && highestTried >= kHighestPressure_bar * (1.0 - 1e-9) &&
                           NoHydrateAtHighestPressure(s, host, engine);
    s.Status = lastStatus;
    clear_results();
    UpdateConvergenceResults(s, false);
    std::string lines = ErrorLines(CommandKind::IncipientHydrate, code, lastStatus, s.engine.Settings[2]);
    // The engine searches for the hydrate up to the Workbench's pressure limit; none forming
    // there is an answer, not a convergence fault.
    if (noHydrate) {
        const std::string limit = FormatSig(kSigPressure, PressureToUser(s, kHighestPressure_bar)) + " " +
                                  s.UnitChoice[1];
        // Beside the status line, before the blank lines that close the error lines.
        lines.insert(lines.size() - 4,
                     " ** No hydrate forms at this temperature up to " + limit + ", the highest pressure tried.\r\n");
    }
    AppendReport(host, lines);
}

}  // namespace tavrel::workbench
