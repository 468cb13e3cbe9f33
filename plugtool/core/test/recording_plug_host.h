#pragma once
// A PlugHost for tests: records the messages, the focus and the hourglass, and can run a
// script of its own when window events are let through (a stop button press, say).

#include <functional>
#include <string>
#include <vector>

#include "plug_host.h"

namespace tavrel::plugtool::testkit {

class RecordingPlugHost : public PlugHost {
public:
    std::vector<std::string> messages;
    std::vector<std::string> focused;
    int busyDepth = 0;
    int busyCalls = 0;
    int eventPumps = 0;
    std::function<void(int)> onEvents;   // called with the number of the pump (1, 2, ...)

    void Message(const std::string& text) override { messages.push_back(text); }
    void FocusBox(std::string_view control) override { focused.emplace_back(control); }
    void SetBusy(bool busy) override {
        busyDepth += busy ? 1 : -1;
        ++busyCalls;
    }
    void ProcessEvents() override {
        ++eventPumps;
        if (onEvents) onEvents(eventPumps);
    }

    // The progress window: how often shown and hidden, the last bars and the notes.
    int progressShown = 0;
    int progressHidden = 0;
    double bar1 = 0, bar2 = 0;
    std::vector<std::string> notes;
    void ShowProgress() override { ++progressShown; }
    void HideProgress() override { ++progressHidden; }
    void SetProgress(double hydrate_fraction, double plug_fraction) override {
        bar1 = hydrate_fraction;
        bar2 = plug_fraction;
    }
    void SetProgressNote(const std::string& note) override { notes.push_back(note); }
};

}  // namespace tavrel::plugtool::testkit
