#pragma once
// PlugHost for the Qt program: plain OK message boxes (no title, no icon), the hourglass as
// an override cursor, pending events, the focus back to a box, and the progress window. In
// test mode nothing modal is shown: messages are only recorded, so a test never hangs.

#include <QPointer>
#include <string>
#include <vector>

#include "plug_host.h"
#include "progress_window.h"

class QWidget;

namespace tavrel::plugtool::qt {

class QtPlugHost : public PlugHost {
public:
    QtPlugHost() = default;
    ~QtPlugHost() override;
    QtPlugHost(const QtPlugHost&) = delete;
    QtPlugHost& operator=(const QtPlugHost&) = delete;

    // The main window: parent of the boxes and the progress window, and where the boxes
    // named by FocusBox are looked up (by object name).
    void SetParent(QWidget* parent) { parent_ = parent; }
    // The program-wide stop flag the progress window's button sets.
    void SetStopFlag(StopFlag* stop) { stop_ = stop; }

    void Message(const std::string& text) override;
    void FocusBox(std::string_view control) override;
    void SetBusy(bool busy) override;
    void ProcessEvents() override;
    void ShowProgress() override;
    void SetProgress(double hydrate_fraction, double plug_fraction) override;
    void SetProgressNote(const std::string& note) override;
    void HideProgress() override;

    // The progress window once shown, else nullptr.
    ProgressWindow* Progress() const { return progress_; }

    void SetTestMode(bool on) { testMode_ = on; }
    std::vector<std::string> messages;   // every message shown, in order

private:
    QWidget* parent_ = nullptr;
    StopFlag* stop_ = nullptr;
    QPointer<ProgressWindow> progress_;
    bool testMode_ = false;
    int busyDepth_ = 0;
};

}  // namespace tavrel::plugtool::qt
