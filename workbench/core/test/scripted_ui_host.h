/*
 * Implements every UiHost call by appending to public record vectors or taking the front of public
 * script deques, so a test fills the deques before it runs the code under test and reads the
 * vectors afterwards. Both kinds of question go into the same questions list with the Question
 * icon, while plain messages go into messages. Open and save dialogs store their request first and
 * then share one helper that takes the next scripted path. Output is one string whose size and a
 * settable capacity are reported back, and counters for busy calls and wait ticks let a test check
 * balance or stop an engine wait at a chosen tick.
 */
#pragma once
// A UiHost for tests: records every text shown and answers questions and file dialogs from
// scripts. A question or dialog nobody scripted fails the test and gets the cautious answer
// (No, Cancel, no file), so a stray dialog can never pass unnoticed.

#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "ui_host.h"

namespace tavrel::workbench::testkit {

class ScriptedUiHost : public UiHost {
public:
    struct Shown {
        std::string text;
        std::string title;
        MessageIcon icon = MessageIcon::None;
    };

    // Scripts, consumed in order.
    std::deque<bool> yesNo;
    std::deque<Answer> yesNoCancel;
    // A nullopt entry scripts a cancelled dialog; this differs from an empty deque, which also
    // returns nullopt but fails the test.
    std::deque<std::optional<std::string>> openFiles;
    std::deque<std::optional<std::string>> saveFiles;

    // Records.
    std::vector<Shown> messages;
    std::vector<Shown> questions;
    std::vector<FileDialogRequest> openRequests;
    std::vector<FileDialogRequest> saveRequests;
    std::string output;
    int outputResets = 0;
    // Each SetBusy(true) adds one and each SetBusy(false) takes one away, so a run whose busy
    // calls pair up ends at 0 and a negative value means more releases than grabs.
    int busyDepth = 0;
    // The maximum means no output limit; a test lowers it to drive code that checks OutputLength
    // against OutputCapacity.
    std::size_t outputCapacity = std::numeric_limits<std::size_t>::max();
    int waitTicks = 0;
    int breakAfterTicks = -1;   // EngineWaitTick answers false from this tick on (-1: never)

    std::vector<std::string> messageTexts() const {
        std::vector<std::string> texts;
        for (const auto& m : messages) texts.push_back(m.text);
        return texts;
    }

    void Message(const std::string& text, const std::string& title, MessageIcon icon) override {
        messages.push_back({text, title, icon});
    }
    bool AskYesNo(const std::string& text, const std::string& title) override {
        questions.push_back({text, title, MessageIcon::Question});
        if (yesNo.empty()) {
            ADD_FAILURE() << "unscripted yes/no question: " << text;
            return false;
        }
        const bool answer = yesNo.front();
        yesNo.pop_front();
        return answer;
    }
    Answer AskYesNoCancel(const std::string& text, const std::string& title) override {
        questions.push_back({text, title, MessageIcon::Question});
        if (yesNoCancel.empty()) {
            ADD_FAILURE() << "unscripted yes/no/cancel question: " << text;
            return Answer::Cancel;
        }
        const Answer answer = yesNoCancel.front();
        yesNoCancel.pop_front();
        return answer;
    }
    std::optional<std::string> OpenFile(const FileDialogRequest& request) override {
        openRequests.push_back(request);
        return next(openFiles, "open-file");
    }
    std::optional<std::string> SaveFile(const FileDialogRequest& request) override {
        saveRequests.push_back(request);
        return next(saveFiles, "save-file");
    }
    void SetBusy(bool busy) override { busyDepth += busy ? 1 : -1; }
    void AppendOutput(const std::string& text) override { output += text; }
    // Counting resets lets a test tell output that was cleared from output that was never written.
    void ResetOutput() override {
        output.clear();
        ++outputResets;
    }
    std::string OutputText() const override { return output; }
    std::size_t OutputLength() const override { return output.size(); }
    std::size_t OutputCapacity() const override { return outputCapacity; }
    // waitTicks is raised before the comparison, so with breakAfterTicks 3 ticks 1 and 2 answer
    // true and tick 3 and later answer false.
    bool EngineWaitTick() override {
        ++waitTicks;
        return breakAfterTicks < 0 || waitTicks < breakAfterTicks;
    }

private:
    // The answer is copied out before pop_front, since front() refers to the element being
    // removed.
    static std::optional<std::string> next(std::deque<std::optional<std::string>>& script,
                                           const char* what) {
        if (script.empty()) {
            ADD_FAILURE() << "unscripted " << what << " dialog";
            return std::nullopt;
        }
        auto answer = script.front();
        script.pop_front();
        return answer;
    }
};

}  // namespace tavrel::workbench::testkit
