/*
 * Reads the dose conditions as display-unit numbers, converts them to the engine's units, checks
 * the inhibitor make-up, runs InhibitorDoseCommand with the host collecting the report, and
 * returns the report text, a JSON summary and an exit code. dose_json builds the full result;
 * bad_input builds the short failed form for input rejected before the command runs.
 */
#include "cli_inhibitor_dose.h"

#include "feed.h"
#include "inhibitor_dose.h"
#include "number_text.h"
#include "units.h"

namespace tavrel::cli {

using namespace workbench;

namespace {

// Any outcome other than the three named ones is written as "failed".
const char* outcome_name(DoseOutcome o) {
    switch (o) {
        case DoseOutcome::Dose: return "dose";
        case DoseOutcome::NoneNeeded: return "none-needed";
        case DoseOutcome::NotEnough: return "not-enough";
        default: return "failed";
    }
}

// Trailing blanks of CompName are dropped so the keys of "add" are bare component names.
std::string trimmed_name(const WorkbenchState& s, int id) {
    std::string name = s.CompName[id];
    while (!name.empty() && name.back() == ' ') name.pop_back();
    return name;
}

// Temperatures go back to the display unit. uninhibitedT is written only when positive. The
// amounts, structure and ratios are written only for Dose or NoneNeeded, and the phase split only
// when the dosed feed was flashed. "add" is always present and may be an empty object.
nlohmann::json dose_json(const WorkbenchState& s, const InhibitorDose& d) {
    auto shown = [&](double kelvin) { return TemperatureToUser(s, kelvin); };
    nlohmann::json j;
    j["calculation"] = "inhibitor-dose";
    j["outcome"] = outcome_name(d.outcome);
    j["message"] = d.message;
    j["failures"] = d.failures;
    j["evaluations"] = d.evaluations;
    j["targetT"] = shown(d.targetT);
    if (d.uninhibitedT > 0.0) j["uninhibitedT"] = shown(d.uninhibitedT);
    j["feedUnit"] = kFeedUnitNames[s.FeedT];
    nlohmann::json add = nlohmann::json::object();
    if (d.outcome == DoseOutcome::Dose || d.outcome == DoseOutcome::NoneNeeded) {
        for (int k = 0; k < 3; ++k)
            if (d.add[k] > 0.0) add[trimmed_name(s, kFirstAlcoholId + k)] = d.add[k];
        j["dosedT"] = shown(d.dosedT);
        j["structure"] = d.structure;
        j["total"] = d.total;
        j["weightPercentFeedWater"] = d.feedWeightPercent;
        j["gramsPerGramWater"] = d.gramsPerGramWater;
        j["molesPerMoleWater"] = d.molesPerMoleWater;
        if (d.flashed) {
            j["weightPercentAqueous"] = d.aqueousWeightPercent;
            j["toVapor"] = d.toVapour;
            j["toLhc"] = d.toLhc;
            j["toAqueous"] = d.toAqueous;
        }
    }
    j["add"] = add;
    return j;
}

// exitCode keeps its default of 2, bad input.
DoseRun bad_input(const std::string& message) {
    DoseRun run;
    run.text = message;
    run.json = {{"calculation", "inhibitor-dose"}, {"outcome", "failed"}, {"message", message}};
    return run;
}

}  // namespace

DoseRun RunInhibitorDose(WorkbenchState& s, const engineclient::EngineClient& engine, CliHost& host,
                         const AqueousOptions& aqueous, const DoseOptions& o) {
    const auto P = ParseNumber(o.P), T = ParseNumber(o.TMin), margin = ParseNumber(o.margin);
    if (!P || !T || !margin) return bad_input("inhibitor-dose needs numbers for -P, --T-min and --margin.");
    InhibitorDoseInputs in;
    in.pressure = PressureFromUser(s, *P);
    in.lowestT = TemperatureFromUser(s, *T);
    // The margin is a difference in the display unit's degrees.
    in.margin = in.lowestT - TemperatureFromUser(s, *T - *margin);
    std::string error;
    if (aqueous.alcoholComposition.empty())
        return bad_input("inhibitor-dose needs the inhibitor: --alcohol-composition, e.g. MeOH=100.");
    if (!AlcoholWeightShares(s, aqueous, in.share, error)) return bad_input(error);

    // The output is cleared so run.text holds only this command's report. The message count taken
    // here lets only messages raised by this command decide the exit code.
    host.output.clear();
    const std::size_t messagesBefore = host.messages.size();
    const InhibitorDose d = InhibitorDoseCommand(s, host, engine, in);
    DoseRun run;
    run.json = dose_json(s, d);
    run.text = host.output;
    if (d.outcome == DoseOutcome::Dose || d.outcome == DoseOutcome::NoneNeeded) {
        run.exitCode = 0;
    } else if (host.messages.size() > messagesBefore && d.evaluations == 0) {
        run.exitCode = 2;   // the Workbench's message has been shown
        run.json["message"] = host.messages.back();
    } else {
        run.exitCode = 1;
    }
    return run;
}

}  // namespace tavrel::cli
