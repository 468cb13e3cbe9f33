#pragma once
// The command line's UiHost. Messages go to standard error (and are kept, so that a batch can
// report them on their row); the output box is a text kept in memory. Nothing is asked: a
// yes/no question gets No, a yes/no/cancel question Cancel, and a file dialog is cancelled,
// each noted on standard error. The box has no capacity limit, so the full-box question of the
// report never comes.

#include <atomic>
#include <cstdio>
#include <string>
#include <vector>

#include "ui_host.h"

namespace tavrel::cli {

// Set by SIGINT: the running engine call is broken off (Status -1).
extern std::atomic<bool> g_interrupted;

class CliHost : public workbench::UiHost {
public:
    explicit CliHost(bool echo = true) : echo_(echo) {}

    std::vector<std::string> messages;
    std::string output;

    void Message(const std::string& text, const std::string&, workbench::MessageIcon) override {
        messages.push_back(text);
        if (echo_) std::fprintf(stderr, "%s\n", text.c_str());
    }
    bool AskYesNo(const std::string& text, const std::string&) override {
        note(text, "No");
        return false;
    }
    workbench::Answer AskYesNoCancel(const std::string& text, const std::string&) override {
        note(text, "Cancel");
        return workbench::Answer::Cancel;
    }
    std::optional<std::string> OpenFile(const workbench::FileDialogRequest& request) override {
        note("open file: " + request.title, "cancelled");
        return std::nullopt;
    }
    std::optional<std::string> SaveFile(const workbench::FileDialogRequest& request) override {
        note("save file: " + request.title, "cancelled");
        return std::nullopt;
    }
    void SetBusy(bool) override {}
    void AppendOutput(const std::string& text) override { output += text; }
    void ResetOutput() override { output.clear(); }
    std::string OutputText() const override { return output; }
    std::size_t OutputLength() const override { return output.size(); }
    bool EngineWaitTick() override { return !g_interrupted.load(); }

private:
    void note(const std::string& question, const char* answer) {
        if (echo_) std::fprintf(stderr, "%s -> %s\n", question.c_str(), answer);
    }
    bool echo_;
};

}  // namespace tavrel::cli
