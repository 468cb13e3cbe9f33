#pragma once
// A host for commands run inside another command (the points of a search, of a curve family):
// their messages and report are kept rather than shown, nothing is asked, and the user's host,
// when there is one, still decides whether a running engine call goes on.

#include <optional>
#include <string>

#include "ui_host.h"

namespace tavrel::workbench {

class KeepingHost : public UiHost {
public:
    explicit KeepingHost(UiHost* user = nullptr) : user_(user) {}

    std::string kept;   // messages (each ending in a line end) and report text, in order

    void Message(const std::string& text, const std::string&, MessageIcon) override { kept += text + "\n"; }
    bool AskYesNo(const std::string&, const std::string&) override { return false; }
    Answer AskYesNoCancel(const std::string&, const std::string&) override { return Answer::Cancel; }
    std::optional<std::string> OpenFile(const FileDialogRequest&) override { return std::nullopt; }
    std::optional<std::string> SaveFile(const FileDialogRequest&) override { return std::nullopt; }
    void SetBusy(bool) override {}
    void AppendOutput(const std::string& text) override { kept += text; }
    void ResetOutput() override { kept.clear(); }
    bool EngineWaitTick() override { return user_ ? user_->EngineWaitTick() : true; }

    // What was kept since the last call, as one line of " / "-joined pieces (the heading's
    // rule and empty lines left out); the store is emptied.
    std::string TakeLine() {
        std::string line, piece;
        for (char c : kept + "\n") {
            if (c != '\n' && c != '\r') {
                piece += c;
                continue;
            }
            const bool rule = !piece.empty() && piece.find_first_not_of('-') == std::string::npos;
            const auto first = piece.find_first_not_of(" \t");
            if (!rule && first != std::string::npos) line += (line.empty() ? "" : " / ") + piece.substr(first);
            piece.clear();
        }
        kept.clear();
        return line;
    }

private:
    UiHost* user_;
};

}  // namespace tavrel::workbench
