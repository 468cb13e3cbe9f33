/*
 * Keeps the default-value sets of four pages as constant tables and serves them through
 * DefaultValues. Each Defaults menu handler first selects its page and then applies that page's
 * set. RunPolledSteps drives stepwise calculations, running window events before each step and
 * taking the shared stop flag after it.
 */
#include "plug_shell.h"

#include <array>

namespace tavrel::plugtool {

namespace {

constexpr std::array kOneSidedDefaults{
    DefaultText{"Tupstream1sdText", "40"},       DefaultText{"Tdownstream1sdText", "37.2"},
    DefaultText{"Porosity1sdText", "0.5"},       DefaultText{"heattransfercoeff1sdText", "-"},
    DefaultText{"Pequilibrium1sdText", "200"},   DefaultText{"Permeability1sdText", "0.01"},
    DefaultText{"annulusspacing1sdText", "0.08"}, DefaultText{"radius1sdText", ""},
    DefaultText{"Pupstream1sdText", ""},         DefaultText{"Pdownstream1sdText", ""},
    DefaultText{"Pluglength1sdText", ""},
};

constexpr std::array kTwoSidedDefaults{
    DefaultText{"tambient2sdtext", "40"},  DefaultText{"Tdiss2sdText", "30.2"},
    DefaultText{"Porosity2sdText", "0.5"}, DefaultText{"radius2sdText", ""},
    DefaultText{"Heattransfercoeff2sdText", "-"},
};

// "Defaults Are Set for a Random Plugging Scenario"; the simulation time is left to the user.
constexpr std::array kSafetyDefaults{
    DefaultText{"SSPup", "550"},  DefaultText{"SSPdown", "50"}, DefaultText{"SSPburst", "5000"},
    DefaultText{"SSRad", "8"},    DefaultText{"SSVup", "5660"}, DefaultText{"SSVdown", "9750"},
    DefaultText{"SSLen", "30"},   DefaultText{"SSPor", "0"},    DefaultText{"SSTime", ""},
};

constexpr std::array kHeatingDefaults{
    DefaultText{"heatdis", "54"}, DefaultText{"heatambi", "39"}, DefaultText{"heatporo", "0.5"},
    DefaultText{"heat", ""},      DefaultText{"heatdi", ""},
};

}  // namespace

// CoreRecovery leaves the switch and gets an empty span, so applying its set here changes no box.
std::span<const DefaultText> DefaultValues(PlugPage page) {
    switch (page) {
        case PlugPage::OneSided: return kOneSidedDefaults;
        case PlugPage::TwoSided: return kTwoSidedDefaults;
        case PlugPage::Safety: return kSafetyDefaults;
        case PlugPage::Heating: return kHeatingDefaults;
        case PlugPage::CoreRecovery: break;
    }
    return {};
}

void SelectPage(PlugToolState& state, PlugPage page) { state.shownPage = page; }

void SafetySimulatorDefaults(SafetyPage& page) {
    // Box must know every name in the set, because its result is dereferenced without a check.
    for (const DefaultText& d : DefaultValues(PlugPage::Safety)) *page.Box(d.box) = std::string(d.text);
    // The outputs are cleared after the inputs are set, so no earlier result stays beside the new
    // defaults.
    page.ClearOutputs();
}

void SafetySimulatorDefaultMenu(PlugToolState& state) {
    SelectPage(state, PlugPage::Safety);
    SafetySimulatorDefaults(state.safety);
}

void HeatingDefaultMenu(PlugToolState& state) {
    SelectPage(state, PlugPage::Heating);
    HeatingDefaults(state.heating);
}

void OneSidedDefaultMenu(PlugToolState& state) {
    SelectPage(state, PlugPage::OneSided);
    OneSidedDefaults(state.oneSided);
}

void TwoSidedDefaultMenu(PlugToolState& state) {
    SelectPage(state, PlugPage::TwoSided);
    TwoSidedDefaults(state.twoSided);
}

LoopEnd RunPolledSteps(StopFlag& stop, PlugHost& host, int first, int last,
                       const std::function<bool(int)>& step) {
    for (int i = first; i <= last; ++i) {
        // Events run before each step and the flag is taken after it, so a stop pressed during
        // those events still lets that step finish; a press before step 3 of 1..5 runs step 3 and
        // then returns Stopped.
        host.ProcessEvents();
        // A step's own false return wins over a pending request, and the flag then stays set for
        // the next polling loop.
        if (!step(i)) return LoopEnd::Ended;
        if (stop.TakeRequest()) return LoopEnd::Stopped;
    }
    // When first is greater than last, no step or event processing runs and the loop reports
    // Completed.
    return LoopEnd::Completed;
}

}  // namespace tavrel::plugtool
