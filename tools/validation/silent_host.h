#pragma once
// A Workbench host with nobody to ask: messages and report text are dropped (a calculation
// without a result says enough).

#include <optional>
#include <string>

#include "ui_host.h"

namespace tavrel::validation {

class SilentHost : public workbench::UiHost {
public:
    void Message(const std::string&, const std::string&, workbench::MessageIcon) override {}
    bool AskYesNo(const std::string&, const std::string&) override { return false; }
    workbench::Answer AskYesNoCancel(const std::string&, const std::string&) override {
        return workbench::Answer::Cancel;
    }
    std::optional<std::string> OpenFile(const workbench::FileDialogRequest&) override { return std::nullopt; }
    std::optional<std::string> SaveFile(const workbench::FileDialogRequest&) override { return std::nullopt; }
    void SetBusy(bool) override {}
    void AppendOutput(const std::string&) override {}
    void ResetOutput() override {}
};

}  // namespace tavrel::validation
