/*
 * Maps calculation names to Calc values and runs one calculation. It fills the Workbench's panel
 * boxes and calls the same command a window would, then collects the result as an Outcome.
 * RunCalculation first sets the engine status to a sentinel and notes the host's message count and
 * output length. This way the outcome carries only this run's messages and shows whether the
 * engine was reached. OutcomeJson and HydratePanelText read the state the run left behind, so they
 * follow RunCalculation on the same state.
 */
#include "cli_calculations.h"

#include <cmath>

#include "cli_inputs.h"
#include "plot_output.h"
#include "report.h"
#include "runner.h"
#include "units.h"

namespace tavrel::cli {

using namespace workbench;

namespace {

// No command sets this status, so a status still equal to it after a run means nothing reached the
// engine.
constexpr int kNotRun = -100;

struct CalcNameRow {
    Calc calc;
    const char* name;
};
// The table is used both ways: CalcName looks up the text and CalcNamed looks up the value. A
// calculation missing from it has the empty name.
constexpr CalcNameRow kCalcNames[] = {
    {Calc::HydrateP, "hydrate-p"}, {Calc::HydrateT, "hydrate-t"},   {Calc::Flash, "flash"},
    {Calc::FlashT, "flash-t"},     {Calc::FlashP, "flash-p"},       {Calc::Valve, "valve"},
    {Calc::Turbo, "turbo"},        {Calc::Critical, "critical"},    {Calc::Envelope, "envelope"},
    {Calc::Boundary, "boundary"},  {Calc::ValveCurve, "valve-curve"}, {Calc::TurboCurve, "turbo-curve"},
};

void type_into(NumberBox& box, const std::string& text) {
    box.Clear();
    box.text = text;
}

// The chooser holds the candidates' names; a phase the user names by caption or tag is
// chosen by its name. A phase that is no candidate leaves the chooser empty, and the
// Workbench answers that no phase was specified.
std::string chooser_text(const WorkbenchState& s, const std::string& name) {
    const auto kind = PhaseKind(name);
    // The text is empty both for an unknown name and for a known phase that is not a candidate.
    if (!kind || !Listed(s, *kind)) return {};
    return s.PhaseName[*kind];
}

}  // namespace

const char* CalcName(Calc calc) {
    for (const auto& row : kCalcNames)
        if (row.calc == calc) return row.name;
    return "";
}

std::optional<Calc> CalcNamed(const std::string& name) {
    // Matching ignores case and surrounding blanks: " Flash-T " gives FlashT.
    const std::string key = Lower(Trim(name));
    for (const auto& row : kCalcNames)
        if (key == row.name) return row.calc;
    return std::nullopt;
}

bool IsCurve(Calc calc) {
    return calc == Calc::Envelope || calc == Calc::Boundary || calc == Calc::ValveCurve || calc == Calc::TurboCurve;
}

Outcome RunCalculation(WorkbenchState& s, const engineclient::EngineClient& engine, const Request& r, CliHost& host) {
    Outcome out;
    s.Status = kNotRun;
    const size_t firstMessage = host.messages.size();
    const size_t firstOutput = host.output.size();
    // SetVariables rebuilds the candidates from the feed; the chooser needs them first.
    DetPha(s);
    // The windows offer only candidates in the chooser; a named phase that is none is refused
    // here rather than replaced by the chooser's first entry.
    if (r.calc == Calc::FlashT || r.calc == Calc::FlashP || r.calc == Calc::Boundary) {
        const auto kind = PhaseKind(r.phase);
        std::string why;
        // An empty phase gets the Workbench's own no-phase message. All refused cases return with
        // ran false, because no command ran.
        if (r.phase.empty()) why = kNoPhaseChosen;
        else if (!kind) why = "Unknown phase '" + r.phase + "'.";
        else if (!Listed(s, *kind)) {
            why = "The " + Trim(s.PhaseName[*kind]) + " phase is not a candidate for this feed (candidates:";
            for (const std::string& name : s.panels.phaseChoices) why += " " + Trim(name);
            why += ").";
        }
        if (!why.empty()) {
            host.Message(why, {}, MessageIcon::None);
            out.messages.assign(host.messages.begin() + static_cast<std::ptrdiff_t>(firstMessage), host.messages.end());
            return out;
        }
    }
    switch (r.calc) {
        case Calc::HydrateP:
        case Calc::HydrateT: {
            // hydrate-p enters the temperature and leaves the pressure box empty for the engine to
            // find, and hydrate-t does the opposite; both use slot 7.
            const bool pGivenT = r.calc == Calc::HydrateP;
            s.hydratePGivenT = pGivenT;
            type_into(s.TBox[7], pGivenT ? r.T : "");
            type_into(s.PBox[7], pGivenT ? "" : r.P);
            HydratePanel& panel = s.panels.hydrate;
            panel.advanced = false;
            // The advanced options are turned on when any of the three structure guesses is given.
            for (size_t k = 0; k < 3; ++k) {
                type_into(s.HydGuessBox[k], r.structureGuess[k]);
                panel.guessChecked[k] = !r.structureGuess[k].empty();
                panel.advanced = panel.advanced || panel.guessChecked[k];
            }
            IncipientHydrateCommand(s, host, engine);
            // Results are read only for status 0 or 1, stable or meta-stable convergence;
            // otherwise T and P stay absent.
            if (s.Status == 0 || s.Status == 1) {
                out.T = TemperatureToUser(s, s.TSlot[7]);
                out.P = PressureToUser(s, s.PSlot[7]);
            }
            out.structure = Trim(panel.structure);
            out.phasesPresent = panel.phasesPresent;
            for (size_t k = 0; k < 3; ++k) out.structureBoxes[k] = s.HydGuessBox[k].text;
            out.structureNote = panel.structureNote;
            break;
        }
        case Calc::Flash:
        case Calc::FlashT:
        case Calc::FlashP: {
            FlashPanel& panel = s.panels.flash;
            panel.option = r.calc == Calc::Flash    ? FlashOption::TemperatureAndPressure
                           : r.calc == Calc::FlashT ? FlashOption::TAndSpecifiedFraction
                                                    : FlashOption::PAndSpecifiedFraction;
            panel.useInitialGuess = r.calc != Calc::Flash && !r.guess.empty();
            // For flash-t the initial guess goes into the pressure box and for flash-p into the
            // temperature box, the unknown of each. Flash takes both T and P as given.
            type_into(s.TBox[0], r.calc == Calc::FlashP ? r.guess : r.T);
            type_into(s.PBox[0], r.calc == Calc::FlashT ? r.guess : r.P);
            panel.phaseChoice = r.calc == Calc::Flash ? std::string() : chooser_text(s, r.phase);
            panel.fractionText = r.fraction;
            FlashCommand(s, host, engine);
            if (s.Status == 0 || s.Status == 1) {
                out.T = TemperatureToUser(s, s.TSlot[0]);
                out.P = PressureToUser(s, s.PSlot[0]);
            }
            out.phasesPresent = panel.phasesPresent;
            break;
        }
        case Calc::Valve:
        case Calc::Turbo: {
            ExpansionPanel& panel = s.panels.expansion;
            panel.type = r.calc == Calc::Turbo ? ExpansionType::Turboexpander : ExpansionType::Valve;
            panel.useInitialGuess = !r.guess.empty();
            type_into(s.TBox[1], r.T);
            type_into(s.PBox[1], r.P);
            // Inlet conditions go in slot 1, and the outlet pressure and temperature guess go in
            // slot 2. The outlet temperature and pressure are read back from slot 2.
            type_into(s.PBox[2], r.Pout);
            type_into(s.TBox[2], r.guess);
            ExpansionCommand(s, host, engine);
            if (s.Status == 0 || s.Status == 1) {
                out.T = TemperatureToUser(s, s.TSlot[2]);
                out.P = PressureToUser(s, s.PSlot[2]);
            }
            out.phasesPresent = panel.phasesPresent;
            break;
        }
        case Calc::Critical:
            CriticalPointCommand(s, host, engine);
            if (s.Status == 0 || s.Status == 1) {
                out.T = TemperatureToUser(s, s.TSlot[3]);
                out.P = PressureToUser(s, s.PSlot[3]);
            }
            break;
        case Calc::Envelope:
        case Calc::Boundary:
        case Calc::ValveCurve:
        case Calc::TurboCurve: {
            PlotPanel& panel = s.panels.plot;
            panel.option = r.calc == Calc::Envelope   ? PlotOption::VleEnvelope
                           : r.calc == Calc::Boundary ? PlotOption::SpecifiedPhaseBoundary
                                                      : PlotOption::ExpansionCurves;
            panel.type = r.calc == Calc::TurboCurve ? ExpansionType::Turboexpander : ExpansionType::Valve;
            panel.phaseChoice = r.calc == Calc::Boundary ? chooser_text(s, r.phase) : std::string();
            panel.fractionText = r.fraction;
            panel.intervalsText = r.intervals;
            // Slots 4 and 5 take the pressure range, and slot 6 takes the T and P for the curve.
            type_into(s.PBox[4], r.Plow);
            type_into(s.PBox[5], r.Phigh);
            type_into(s.TBox[6], r.T);
            type_into(s.PBox[6], r.P);
            int points = 0;
            // Curve points are copied only when the command succeeds, and points tells how many
            // entries of the curve arrays are filled.
            if (PlotCommand(s, host, engine, points)) {
                for (int k = 0; k < points; ++k)
                    out.curve.push_back({s.CurveTUser[static_cast<size_t>(k)], s.CurvePUser[static_cast<size_t>(k)]});
                // The critical point index is rounded from an engine setting. On an envelope, a
                // nonzero index also puts the critical T and P from slot 3 into the outcome.
                out.criticalPointIndex = static_cast<int>(std::lround(s.engine.Settings[7]));
                if (r.calc == Calc::Envelope && out.criticalPointIndex != 0) {
                    out.T = TemperatureToUser(s, s.TSlot[3]);
                    out.P = PressureToUser(s, s.PSlot[3]);
                }
                std::string error;
                // A curve with no points gets a report line and no workbook. A workbook that
                // cannot be written is recorded in the outcome and also shown as an error.
                if (points <= 0) {
                    AppendReport(host, kCurveHasNoPoints);
                } else if (!r.workbook.empty() && !WritePlotWorkbook(s, points, r.workbook, error)) {
                    out.workbookError = "Cannot write the workbook " + r.workbook + ": " + error;
                    host.Message(out.workbookError, {}, MessageIcon::Error);
                }
            }
            break;
        }
    }
    // ran is false only when Status still holds the sentinel, and status is then reported as 0.
    out.ran = s.Status != kNotRun;
    out.status = out.ran ? s.Status : 0;
    out.messages.assign(host.messages.begin() + static_cast<std::ptrdiff_t>(firstMessage), host.messages.end());
    out.output = host.output.substr(firstOutput);
    return out;
}

nlohmann::json OutcomeJson(const WorkbenchState& s, const Request& r, const Outcome& o) {
    using nlohmann::json;
    json j;
    j["calculation"] = CalcName(r.calc);
    j["units"] = {{"temperature", s.UnitChoice[0]}, {"pressure", s.UnitChoice[1]}, {"volume", s.UnitChoice[2]},
                  {"density", s.UnitChoice[3]},     {"enthalpy", s.UnitChoice[4]}, {"entropy", s.UnitChoice[5]}};
    j["ran"] = o.ran;
    if (o.ran) {
        j["status"] = o.status;
        j["succeeded"] = o.succeeded();
        // The status line without its " ** " lead.
        const std::string line = StatusLine(o.status, s.engine.Settings[2]);
        // Leading blanks and asterisks are stripped, so a line " ** text" gives "text".
        const size_t text = line.find_first_not_of(" *");
        j["statusText"] = o.succeeded() ? (o.status == 1 ? "Meta-Stable Convergence" : "Stable Convergence")
                                        : (text == std::string::npos ? std::string() : line.substr(text));
    }
    j["messages"] = o.messages;
    // Failed runs end here with the output box in LF form; everything below is only for successes.
    if (!o.succeeded()) {
        if (!o.output.empty()) j["output"] = UnixLines(o.output);
        return j;
    }
    if (o.T) j["T"] = *o.T;
    if (o.P) j["P"] = *o.P;
    if (r.calc == Calc::HydrateP || r.calc == Calc::HydrateT) {
        j["structure"] = o.structure;
        j["structureBoxes"] = {{"sI", o.structureBoxes[0]}, {"sII", o.structureBoxes[1]}, {"sH", o.structureBoxes[2]}};
        if (!o.structureNote.empty()) j["structureNote"] = o.structureNote;
    }
    j["convergence"] = s.panels.convergenceResults;
    // Curves end with their points and critical index. A critical point ends after T, P and
    // convergence.
    if (IsCurve(r.calc)) {
        json points = json::array();
        for (const auto& p : o.curve) points.push_back({{"T", p.T}, {"P", p.P}});
        j["curve"] = points;
        j["criticalPointIndex"] = o.criticalPointIndex;
        return j;
    }
    if (r.calc == Calc::Critical) return j;

    const ReportData d = BuildReportData(s);
    j["phasesPresent"] = o.phasesPresent;
    j["basis"] = d.massBasis ? "mass" : "molar";
    json feed = json::object();
    // Components are keyed by trimmed name, in feed order from index 1.
    for (int i = 1; i <= s.nComp; ++i) feed[Trim(s.CompName[s.kC[i]])] = d.feed[static_cast<size_t>(i)];
    j["feed"] = feed;
    json phases = json::array();
    for (const ReportPhase& p : d.phases) {
        json phase;
        phase["name"] = Trim(s.PhaseName[p.kind]);
        phase["tag"] = s.PhaseShort[p.kind];
        phase["fraction"] = p.fraction;
        json comp = json::object();
        for (int i = 1; i <= s.nComp; ++i) comp[Trim(s.CompName[s.kC[i]])] = p.composition[static_cast<size_t>(i)];
        phase["composition"] = comp;
        phase["molecularWeight"] = p.MW;
        phase["volume"] = p.volume;
        phase["density"] = p.density;
        phase["enthalpy"] = p.enthalpy;
        phase["entropy"] = p.entropy;
        if (!p.occupancy.empty()) {
            static const char* cages[] = {"sI small", "sI large", "sII small", "sII large",
                                          "sH small", "sH medium", "sH large"};
            // Kind 5 starts at cage 0, kind 6 at cage 2 and any other kind at cage 4. Kind 7 takes
            // three cages and the others two, so kind 5 gets sI small and sI large.
            const int first = p.kind == 5 ? 0 : p.kind == 6 ? 2 : 4;
            const int count = p.kind == 7 ? 3 : 2;
            json occ = json::object();
            // Guests run from component 1 to nCompW - 1.
            for (int i = 1; i < s.nCompW; ++i) {
                json guest = json::object();
                for (int c = first; c < first + count; ++c)
                    guest[cages[c]] = p.occupancy[static_cast<size_t>(i)][static_cast<size_t>(c)];
                occ[Trim(s.CompName[s.kC[i]])] = guest;
            }
            phase["occupancy"] = occ;
        }
        phases.push_back(phase);
    }
    j["phases"] = phases;
    return j;
}

std::string HydratePanelText(const WorkbenchState& s, const Outcome& o) {
    std::string text = "Incipient Hydrate Structure : " + o.structure + "\n";
    text += "Phases Present              : " + o.phasesPresent + "\n";
    // The unit of the found value is pressure when P was sought at a given T, and temperature
    // otherwise.
    const std::string unit = s.hydratePGivenT ? s.UnitLabel[1] : s.UnitLabel[0];
    static const char* names[] = {"sI ", "sII", "sH "};
    for (size_t k = 0; k < 3; ++k) {
        const std::string& box = o.structureBoxes[k];
        // A box counts as a number unless it is empty, "NA", or holds < or >. Only then is the
        // unit appended, so "12.5" gets the unit and "<0" does not.
        const bool number = !box.empty() && box != "NA" && box.find('>') == std::string::npos &&
                            box.find('<') == std::string::npos;
        text += std::string(names[k]) + "                         : " + box + (number ? " " + unit : "") + "\n";
    }
    if (!o.structureNote.empty()) text += "Note                        : " + o.structureNote + "\n";
    return text;
}

std::string UnixLines(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t k = 0; k < text.size(); ++k)
        if (!(text[k] == '\r' && k + 1 < text.size() && text[k + 1] == '\n')) out += text[k];
    return out;
}

}  // namespace tavrel::cli
