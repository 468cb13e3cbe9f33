// An incipient-hydrate answer reported while another structure's calculation failed: the
// failed structure may form first, so the answer may be too high in pressure (too low in
// temperature). The engine's own hydrate-structure test at the reported point tells whether
// it would form there; the report and the panel say so instead of presenting the answer
// silently.

#include <cmath>

#include "failed_structure_check.h"

namespace tavrel::workbench {

namespace {

constexpr const char* kEol = "\r\n";

std::string name_of(const WorkbenchState& s, int structure) {
    std::string name = s.PhaseName[HydrateKind(structure)];
    while (!name.empty() && name.back() == ' ') name.pop_back();
    return name;
}

const char* short_name(int structure) { return structure == 1 ? "sI" : structure == 2 ? "sII" : "sH"; }

// The test's answer for each tested structure: the digits of the result line up with the
// digits of the code (the first structure is the tens digit of a two-structure code).
std::vector<StructureVerdict> read_answer(double answer, std::size_t tested) {
    std::vector<StructureVerdict> verdicts(tested, StructureVerdict::NotTested);
    const long r = std::lround(answer);
    if (answer != static_cast<double>(r) || (r != 0 && r != 1 && r != 10 && r != 11) || (tested == 1 && r > 1))
        return verdicts;
    for (std::size_t k = 0; k < tested; ++k) {
        const long digit = tested == 2 && k == 0 ? r / 10 : r % 10;
        verdicts[k] = digit == 1 ? StructureVerdict::WouldForm : StructureVerdict::WouldNotForm;
    }
    return verdicts;
}

}  // namespace

std::vector<FailedStructure> TestFailedStructures(WorkbenchState& s, UiHost& host, const EngineClient& engine,
                                                  int reported, double value, const std::vector<int>& failed) {
    std::vector<FailedStructure> result;
    for (int st : failed) result.push_back({st, StructureVerdict::NotTested});
    // The test takes at most two structures; with three structures at most two can fail.
    if (failed.empty() || failed.size() > 2 || !SetVariables(s, host, 0)) return result;
    int code = 0;
    for (int st : failed) code = code * 10 + st;

    // The reported structure's own calculation again, started from its answer, with the
    // failed structures as the ones to test at the point it finds.
    const bool pGivenT = s.hydratePGivenT;
    s.CalcCode = pGivenT ? 2 : 3;
    s.InitialGuess = 1;
    s.engine.Settings[6] = code;
    const std::vector<int> kinds = StructurePhaseKinds(s, reported);
    double T = pGivenT ? s.TSlot[7] : value;
    double P = pGivenT ? value : s.PSlot[7];
    if (!FlashSub(s, host, engine, PhaseListFile(kinds, HydrateKind(reported), 0.0), T, P) || s.Status != 0)
        return result;
    const std::vector<StructureVerdict> verdicts = read_answer(s.engine.Settings[6], failed.size());
    for (std::size_t k = 0; k < failed.size(); ++k) result[k].verdict = verdicts[k];
    return result;
}

std::string FailedStructureLines(const WorkbenchState& s, int reported, const std::vector<FailedStructure>& failed) {
    const bool pGivenT = s.hydratePGivenT;
    const std::string answer = name_of(s, reported);
    const std::string mayNotBe = std::string(" ** The incipient point may lie at ") +
                                 (pGivenT ? "a lower pressure: " : "a higher temperature: ") + answer +
                                 " may not be the incipient structure." + kEol;
    std::string text;
    for (const FailedStructure& f : failed) {
        const std::string name = name_of(s, f.structure);
        switch (f.verdict) {
            case StructureVerdict::WouldForm:
                text += " ** Warning: the " + name + " calculation failed, and " + name + " would form at this point too." +
                        kEol + mayNotBe;
                break;
            case StructureVerdict::NotTested:
                text += " ** Warning: the " + name + " calculation failed, and whether it would form at this point" +
                        " could not be tested." + kEol + mayNotBe;
                break;
            case StructureVerdict::WouldNotForm:
                text += " The " + name + " calculation failed; " + name + " would not form at this point, so " + answer +
                        " is the incipient structure." + kEol;
                break;
        }
    }
    return text.empty() ? text : text + kEol + kEol;
}

std::string FailedStructureNote(const std::vector<FailedStructure>& failed) {
    std::string forms, untested, notForming;
    auto add = [](std::string& list, int structure) { list += (list.empty() ? "" : ", ") + std::string(short_name(structure)); };
    for (const FailedStructure& f : failed)
        add(f.verdict == StructureVerdict::WouldForm   ? forms
            : f.verdict == StructureVerdict::NotTested ? untested
                                                       : notForming,
            f.structure);
    std::string note;
    auto part = [&note](const std::string& text) { note += (note.empty() ? "" : "; ") + text; };
    if (!forms.empty()) part(forms + " failed and would form here: may not be the incipient structure");
    if (!untested.empty()) part(untested + " failed, not tested: may not be the incipient structure");
    if (!notForming.empty()) part(notForming + " failed, would not form here");
    return note;
}

}  // namespace tavrel::workbench
