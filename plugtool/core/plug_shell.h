#pragma once
// The Plug tool's shell without windows: which page is shown, the default-value sets of the
// pages, the program-wide stop flag and the stepping loop that polls it.

#include <cstdint>
#include <functional>
#include <span>
#include <string_view>

#include "core_recovery_page.h"
#include "heating_page.h"
#include "one_sided_page.h"
#include "plug_host.h"
#include "safety_page.h"
#include "two_sided_page.h"

namespace tavrel::plugtool {

// Tab indexes of the main window's pages; the core recovery page is the fifth tab.
enum class PlugPage : int { OneSided = 1, TwoSided = 2, Safety = 3, Heating = 4, CoreRecovery = 5 };

// The program-wide stop flag: the progress window's button requests a stop, and the loop
// that acts on a request is the one that clears it, so a request made after a calculation
// has ended stops the next polling loop after its first step.
class StopFlag {
public:
    void Request() { value_ = 1; }
    bool IsSet() const { return value_ != 0; }
    // True, and the flag cleared, when a stop was requested.
    bool TakeRequest() {
        if (value_ == 0) return false;
        value_ = 0;
        return true;
    }

private:
    std::int16_t value_ = 0;
};

struct PlugToolState {
    PlugPage shownPage = PlugPage::OneSided;
    StopFlag stop;
    SafetyPage safety;
    CoreRecoveryState core;
    HeatingPage heating;
    OneSidedPage oneSided;
    TwoSidedPage twoSided;
};

// One box of a page's default-value set; an empty text clears the box.
struct DefaultText {
    std::string_view box;
    std::string_view text;
};

// The texts the "Default Values" button and the Defaults menu item put into a page's input
// boxes (the page's output boxes are emptied as well). The core recovery page keeps its own
// set beside its page logic; this returns an empty set for it.
std::span<const DefaultText> DefaultValues(PlugPage page);

// A tab click or a Calculations menu item.
void SelectPage(PlugToolState& state, PlugPage page);

// "Default Values" on the Safety Simulator page, and the Defaults menu item that first
// switches to that page.
void SafetySimulatorDefaults(SafetyPage& page);
void SafetySimulatorDefaultMenu(PlugToolState& state);

// The Defaults menu item of the Electrical Heating page: switches to it, then applies its set.
void HeatingDefaultMenu(PlugToolState& state);

// The Defaults menu items of the two depressurization pages: switch to the page, then apply its set.
void OneSidedDefaultMenu(PlugToolState& state);
void TwoSidedDefaultMenu(PlugToolState& state);

enum class LoopEnd { Completed, Stopped, Ended };

// Runs step(i) for i = first..last. Pending window events run before each step (that is how
// the stop button is pressed); the stop flag is polled after it. A step returns false to end
// the loop itself (Ended).
LoopEnd RunPolledSteps(StopFlag& stop, PlugHost& host, int first, int last,
                       const std::function<bool(int)>& step);

}  // namespace tavrel::plugtool
