#pragma once
// Everything a Workbench command shows or asks goes through this interface: the Qt program
// answers with real dialogs, the tests with a scripted double.

#include <cstddef>
#include <limits>
#include <optional>
#include <string>

namespace tavrel::workbench {

enum class MessageIcon { None, Information, Warning, Error, Question };
enum class Answer { Yes, No, Cancel };

struct FileDialogRequest {
    std::string title;
    std::string initialFolder;
    std::string filter;        // "Description (*.ext)|*.ext"
    std::string proposedName;
};

class UiHost {
public:
    virtual ~UiHost() = default;

    // A modal box with an OK button. An empty title means the program's own name.
    virtual void Message(const std::string& text, const std::string& title = {},
                         MessageIcon icon = MessageIcon::None) = 0;
    virtual bool AskYesNo(const std::string& text, const std::string& title) = 0;
    virtual Answer AskYesNoCancel(const std::string& text, const std::string& title) = 0;
    // The chosen path, or nothing when the dialog was cancelled.
    virtual std::optional<std::string> OpenFile(const FileDialogRequest& request) = 0;
    virtual std::optional<std::string> SaveFile(const FileDialogRequest& request) = 0;
    virtual void SetBusy(bool busy) = 0;
    virtual void AppendOutput(const std::string& text) = 0;
    // The output box back to its banner (OutputBanner() of report.h).
    virtual void ResetOutput() = 0;
    // The output box's whole text replaced by `text` (an opened project's output). The
    // default suits hosts whose reset leaves an empty box; a host that writes the banner on
    // reset overrides it.
    virtual void ReplaceOutput(const std::string& text) {
        ResetOutput();
        AppendOutput(text);
    }

    // The output box as it stands (the user may have edited it) and the most characters it
    // takes; an append that would pass the capacity is refused (report.h, AppendReport).
    virtual std::string OutputText() const { return {}; }
    virtual std::size_t OutputLength() const { return 0; }
    virtual std::size_t OutputCapacity() const { return std::numeric_limits<std::size_t>::max(); }

    // Called about every 10 ms while an engine call runs in its own process, so that a
    // window can keep itself painted. False breaks the calculation off (Status -1).
    virtual bool EngineWaitTick() { return true; }
};

}  // namespace tavrel::workbench
