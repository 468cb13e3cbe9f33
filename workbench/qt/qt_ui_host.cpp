/*
 * Implements QtUiHost. Each message or question is first recorded in messages; in test mode the
 * next scripted answer is then taken from its queue, with a fixed default once the queue is empty,
 * and no box is shown. Otherwise a Qt dialog opens over qtlook::MessageParent(parent_). Output
 * goes to the output box once SetOutputBox has been called; before that it collects in pending_,
 * which SetOutputBox hands to the box. SetBusy counts nested calls so that only the outermost pair
 * sets and restores the wait cursor.
 */
#include "qt_ui_host.h"

#include <QApplication>
#include <QEventLoop>
#include <QFileDialog>
#include <QMessageBox>

#include "output_box.h"
#include "report.h"
#include "window_fit.h"

namespace tavrel::workbench::qt {

namespace {

// An empty title falls back to the program name, so no box shows a blank caption.
QString TitleOrName(const std::string& title) {
    return title.empty() ? QStringLiteral("Tavrel") : QString::fromStdString(title);
}

QMessageBox::Icon QtIcon(MessageIcon icon) {
    switch (icon) {
        case MessageIcon::Information: return QMessageBox::Information;
        case MessageIcon::Warning: return QMessageBox::Warning;
        case MessageIcon::Error: return QMessageBox::Critical;
        case MessageIcon::Question: return QMessageBox::Question;
        // None, and any value without a case, ends as NoIcon below.
        case MessageIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

// Joins folder and name with exactly one slash: "/data" and "x.csv" give "/data/x.csv", and
// "/data/" adds none. An empty name leaves the folder alone.
QString InitialPath(const FileDialogRequest& r) {
    QString path = QString::fromStdString(r.initialFolder);
    if (!r.proposedName.empty()) {
        if (!path.isEmpty() && !path.endsWith('/')) path += '/';
        path += QString::fromStdString(r.proposedName);
    }
    return path;
}

}  // namespace

QString QtFileFilter(const std::string& filter) {
    // The core's filters pair a description with its pattern; Qt wants the description,
    // which already names the pattern in brackets. Several pairs become several filters.
    const QStringList parts = QString::fromStdString(filter).split('|');
    QStringList filters;
    // Walks description/pattern pairs, so an unpaired last element is dropped. "Text|*.txt|All
    // (*)|*" gives "Text (*.txt);;All (*)".
    for (int k = 0; k + 1 < parts.size(); k += 2) {
        const QString& desc = parts[k];
        filters << (desc.contains('(') ? desc : desc + " (" + parts[k + 1] + ")");
    }
    // A filter without any '|' is passed through whole rather than lost.
    if (filters.isEmpty() && !filter.empty()) filters << QString::fromStdString(filter);
    return filters.join(";;");
}

void QtUiHost::Message(const std::string& text, const std::string& title, MessageIcon icon) {
    messages.push_back(text);
    // The text is recorded before the test-mode return, so tests see every message.
    if (testMode_) return;
    QMessageBox box(QtIcon(icon), TitleOrName(title), QString::fromStdString(text), QMessageBox::Ok,
                    qtlook::MessageParent(parent_));
    box.exec();
}

bool QtUiHost::AskYesNo(const std::string& text, const std::string& title) {
    messages.push_back(text);
    if (testMode_) {
        // An exhausted script answers No.
        if (script.yesNo.empty()) return false;
        const bool answer = script.yesNo.front();
        script.yesNo.pop_front();
        return answer;
    }
    return QMessageBox::question(qtlook::MessageParent(parent_), TitleOrName(title), QString::fromStdString(text),
                                 QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

Answer QtUiHost::AskYesNoCancel(const std::string& text, const std::string& title) {
    messages.push_back(text);
    if (testMode_) {
        if (script.yesNoCancel.empty()) return Answer::No;
        const Answer answer = script.yesNoCancel.front();
        script.yesNoCancel.pop_front();
        return answer;
    }
    switch (QMessageBox::question(qtlook::MessageParent(parent_), TitleOrName(title), QString::fromStdString(text),
                                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)) {
        case QMessageBox::Yes: return Answer::Yes;
        case QMessageBox::No: return Answer::No;
        // Cancel and every other button result, such as closing the box, count as Cancel.
        default: return Answer::Cancel;
    }
}

std::optional<std::string> QtUiHost::OpenFile(const FileDialogRequest& request) {
    if (testMode_) {
        if (script.files.empty()) return std::nullopt;
        auto file = script.files.front();
        script.files.pop_front();
        return file;
    }
    const QString path = QFileDialog::getOpenFileName(qtlook::MessageParent(parent_), QString::fromStdString(request.title),
                                                      InitialPath(request), QtFileFilter(request.filter));
    // A cancelled dialog returns an empty path, reported as no file.
    if (path.isEmpty()) return std::nullopt;
    return path.toStdString();
}

std::optional<std::string> QtUiHost::SaveFile(const FileDialogRequest& request) {
    // In test mode saving and opening draw from the same files queue.
    if (testMode_) return OpenFile(request);
    const QString path = QFileDialog::getSaveFileName(qtlook::MessageParent(parent_), QString::fromStdString(request.title),
                                                      InitialPath(request), QtFileFilter(request.filter));
    if (path.isEmpty()) return std::nullopt;
    return path.toStdString();
}

void QtUiHost::SetBusy(bool busy) {
    if (busy) {
        // Only the first of nested busy calls pushes the cursor. An unmatched SetBusy(false) at
        // depth zero does nothing, so restores never outnumber overrides.
        if (busyDepth_++ == 0) QApplication::setOverrideCursor(Qt::WaitCursor);
    } else if (busyDepth_ > 0 && --busyDepth_ == 0) {
        QApplication::restoreOverrideCursor();
    }
}

void QtUiHost::SetOutputBox(OutputBox* box) {
    output_ = box;
    // Text written before the box existed replaces whatever the box held.
    if (output_ && !pending_.empty()) output_->ReplaceText(pending_);
    pending_.clear();
}

void QtUiHost::AppendOutput(const std::string& text) {
    if (output_) output_->AppendText(text);
    else pending_ += text;
}

// Goes through ReplaceOutput so a reset before the box exists still lands in pending_.
void QtUiHost::ResetOutput() { ReplaceOutput(OutputBanner()); }

void QtUiHost::ReplaceOutput(const std::string& text) {
    if (output_) output_->ReplaceText(text);
    else pending_ = text;
}

// Reads from the box when one is set, otherwise from the pending text, matching where writes went.
std::string QtUiHost::OutputText() const { return output_ ? output_->Text() : pending_; }

std::size_t QtUiHost::OutputLength() const { return output_ ? output_->Length() : pending_.size(); }

std::size_t QtUiHost::OutputCapacity() const { return kOutputBoxCapacity; }

bool QtUiHost::EngineWaitTick() {
    // Keep the window painted, but take no commands until the engine call is over.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    return true;
}

}  // namespace tavrel::workbench::qt
