// SetVariables and the checks every calculation command applies before it calls the engine.

#include <cmath>

#include "components.h"
#include "feed.h"
#include "format_sig.h"
#include "number_text.h"
#include "property_tables.h"
#include "report.h"
#include "runner.h"
#include "settings.h"
#include "ui_host.h"
#include "units.h"

namespace tavrel::workbench {

namespace {

bool fail(UiHost& host, const char* message) {
    host.Message(message);
    return false;
}

// The feed column in the current unit, as SetFeed read it.
double column_amount(const WorkbenchState& s, int i) {
    switch (s.FeedT) {
        case kWeightFraction:
        case kGrams: return s.Grams[i];
        case kLbs: return s.Lbs[i];
        default: return s.Moles[i];
    }
}

}  // namespace

bool CheckTemperature(UiHost& host, double kelvin) {
    if (kelvin == 0.0) return fail(host, kTemperatureNotNumber);
    if (!(kelvin >= 100.0 && kelvin <= 1000.0)) return fail(host, kTemperatureRange);
    return true;
}

bool CheckPressure(UiHost& host, double bar) {
    if (bar == 0.0) return fail(host, kPressureNotNumber);
    if (!(bar > 0.0 && bar <= kHighestPressure_bar)) return fail(host, kPressureRange);
    return true;
}

bool CheckFeed(const WorkbenchState& s, UiHost& host) {
    double sum = 0.0;
    for (int i = 1; i <= s.nComp; ++i) {
        const double amount = column_amount(s, i);
        // A negative amount would be left out of the engine's feed while still counting in
        // the fractions of the others, so the engine would see a feed that does not add up.
        if (amount < 0.0) return fail(host, kNegativeFeed);
        sum += amount;
    }
    if (!(sum > 0.0)) return fail(host, kNoFeed);
    // Amounts whose total (or its moles) is no number would give every fraction 0 or NaN.
    double moles = 0.0;
    for (int i = 1; i <= s.nComp; ++i) moles += s.Moles[i];
    if (!std::isfinite(sum) || !std::isfinite(moles)) return fail(host, kFeedTooLarge);
    return true;
}

bool CheckFraction(UiHost& host, const std::string& text, double& fraction) {
    fraction = 0.0;
    if (text.empty()) return true;
    const auto v = ParseNumber(text);
    if (!v) return fail(host, kFractionNotNumber);
    if (*v < 0.0 || *v > 1.0) return fail(host, kFractionRange);
    fraction = *v;
    return true;
}

bool WaterForSpecifiedPhase(const WorkbenchState& s, UiHost& host, int kind) {
    const bool holdsWater = kind == 1 || (kind >= 4 && kind <= 7);
    const bool water = s.nCompW >= 1 && s.nCompW <= s.nComp && s.Moles[s.nCompW] > 0.0;
    if (!holdsWater || water) return true;
    std::string name = s.PhaseName[kind];
    while (!name.empty() && name.back() == ' ') name.pop_back();
    AppendReport(host, " The " + name + " phase cannot form with water present in the feed.\r\n" +
                      " Please specify the amount of water in the feed.\r\n\r\n");
    return false;
}

bool ChooseSpecifiedPhase(WorkbenchState& s, UiHost& host, const std::string& choice, int& kind) {
    kind = ChosenKind(s, choice);
    if (kind == 0) return fail(host, kNoPhaseChosen);
    if (!WaterForSpecifiedPhase(s, host, kind)) return false;
    if (s.PhasePos[kind] >= kAbsentPhase) return fail(host, kTenthPhase);
    s.SpecPhase = s.PhasePos[kind];
    return true;
}

bool SetVariables(WorkbenchState& s, UiHost& host, int initial) {
    if (initial != 1 && s.nComp <= 0) return fail(host, kNoComponents);
    s.engine.Settings.fill(0.0);
    s.SpecPhase = kAbsentPhase;
    s.SpecFraction = 0.0;
    FillConvergenceSettings(s, s.engine.Settings);
    if (!SetnComp(s, host)) return false;
    // A change the tables have not taken yet (the fraction dialog's OK on a panel already
    // shown): the refresh showing a panel would run, so no call sends a new fraction's MW
    // beside its old Tc, Pc and acentric factor.
    if (s.componentChanged) FillPropertyMenu(s);
    if (s.nPF > 0) ReadPFTable(s);
    SetTPO(s);
    SetFeed(s);
    if (s.dravicel.HydParm && s.nComp > 0) {
        const int32_t n = s.nComp;
        int32_t ids[kMaxComp] = {};
        int32_t types[kMaxComp] = {};
        for (int i = 1; i <= s.nComp; ++i) ids[i - 1] = s.kC[i];
        s.dravicel.HydParm(&n, ids, types);
        for (int i = 1; i <= kMaxComp; ++i) s.HydType[i] = i <= s.nComp ? types[i - 1] : 0;
    }
    DetPha(s);
    UpdatePositiveFeed(s);
    return true;
}

RunnerHooks MakeRunnerHooks() {
    RunnerHooks hooks;
    hooks.SetVariables = [](WorkbenchState& s, UiHost& host, int initial) {
        return SetVariables(s, host, initial);
    };
    hooks.DetPha = [](WorkbenchState& s) { DetPha(s); };
    return hooks;
}

void ShowTemperature(const WorkbenchState& s, NumberBox& box, double kelvin) {
    if (kelvin != 0.0) box.Show(FormatSig(kSigTemperature, TemperatureToUser(s, kelvin)), kelvin);
}

void ShowPressure(const WorkbenchState& s, NumberBox& box, double bar) {
    if (bar != 0.0) box.Show(FormatSig(kSigPressure, PressureToUser(s, bar)), bar);
}

}  // namespace tavrel::workbench
