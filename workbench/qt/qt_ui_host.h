#pragma once
// UiHost for the Qt program: message boxes, questions and file dialogs as Qt dialogs, the
// busy pointer, and the output box. In test mode nothing modal is shown: messages are
// recorded and questions take scripted answers, so a test can never hang on a box.

#include <QString>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "ui_host.h"

class QWidget;

namespace tavrel::workbench::qt {

class OutputBox;

// "Desc (*.ext)|*.ext" as a Qt name filter: "Desc (*.ext)".
QString QtFileFilter(const std::string& filter);

class QtUiHost : public UiHost {
public:
    QtUiHost() = default;

    void SetParent(QWidget* parent) { parent_ = parent; }
    // Output written before the box existed goes into it.
    void SetOutputBox(OutputBox* box);

    void Message(const std::string& text, const std::string& title = {},
                 MessageIcon icon = MessageIcon::None) override;
    bool AskYesNo(const std::string& text, const std::string& title) override;
    Answer AskYesNoCancel(const std::string& text, const std::string& title) override;
    std::optional<std::string> OpenFile(const FileDialogRequest& request) override;
    std::optional<std::string> SaveFile(const FileDialogRequest& request) override;
    void SetBusy(bool busy) override;
    void AppendOutput(const std::string& text) override;
    void ResetOutput() override;
    void ReplaceOutput(const std::string& text) override;
    std::string OutputText() const override;
    std::size_t OutputLength() const override;
    std::size_t OutputCapacity() const override;
    bool EngineWaitTick() override;

    // ---- Test mode ----
    struct Script {
        std::deque<bool> yesNo;                 // empty: No
        std::deque<Answer> yesNoCancel;         // empty: No
        std::deque<std::optional<std::string>> files;   // empty: cancelled
    };
    void SetTestMode(bool on) { testMode_ = on; }
    bool TestMode() const { return testMode_; }
    Script script;
    std::vector<std::string> messages;   // every message and question shown

private:
    QWidget* parent_ = nullptr;
    OutputBox* output_ = nullptr;
    std::string pending_;   // output written before the box exists
    bool testMode_ = false;
    int busyDepth_ = 0;
};

}  // namespace tavrel::workbench::qt
