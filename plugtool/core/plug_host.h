#pragma once
// Everything a Plug tool command shows goes through this interface: the Qt program answers
// with real windows, the tests with a recording double. The Plug tool only ever shows plain
// OK message boxes (no title, no icon), so that is all the interface offers for messages.

#include <string>
#include <string_view>

namespace tavrel::plugtool {

class PlugHost {
public:
    virtual ~PlugHost() = default;

    // A plain OK message box; returns when the user has closed it.
    virtual void Message(const std::string& text) = 0;
    // After an input message the focus goes back to the offending box (its control name;
    // "Form1.Text5" names a box of another window).
    virtual void FocusBox(std::string_view control) { (void)control; }
    // The hourglass pointer while a Calculate handler runs; every exit restores it.
    virtual void SetBusy(bool busy) { (void)busy; }
    // Lets pending window events run (a stop button press among them).
    virtual void ProcessEvents() {}
    // The progress window: shown modeless by a long calculation, its two bars set to
    // fractions 0..1 after each step.
    virtual void ShowProgress() {}
    virtual void SetProgress(double hydrate_fraction, double plug_fraction) {
        (void)hydrate_fraction;
        (void)plug_fraction;
    }
    // A line under the bars (a run's simulated time, say); an empty text hides it.
    virtual void SetProgressNote(const std::string& note) { (void)note; }
    // Closes the progress window once the calculation that showed it has ended.
    virtual void HideProgress() {}
};

// Shows the hourglass for the life of a handler, so no early return can leave it on.
class BusyPointer {
public:
    explicit BusyPointer(PlugHost& host) : host_(host) { host_.SetBusy(true); }
    ~BusyPointer() { host_.SetBusy(false); }
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;

private:
    PlugHost& host_;
};

}  // namespace tavrel::plugtool
