#include "qt_plug_host.h"

#include <QApplication>
#include <QMessageBox>
#include <QWidget>

#include "plug_shell.h"
#include "progress_window.h"
#include "window_fit.h"

namespace tavrel::plugtool::qt {

QtPlugHost::~QtPlugHost() {
    // A handler that never got to restore the pointer must not leave the hourglass behind.
    while (busyDepth_ > 0) SetBusy(false);
}

void QtPlugHost::Message(const std::string& text) {
    messages.push_back(text);
    if (testMode_) return;
    // The hourglass would otherwise stay over the box while the user reads it.
    const bool busy = busyDepth_ > 0;
    if (busy) QApplication::setOverrideCursor(Qt::ArrowCursor);
    QMessageBox box(QMessageBox::NoIcon, QString(), QString::fromStdString(text), QMessageBox::Ok,
                    qtlook::MessageParent(parent_));
    box.exec();
    if (busy) QApplication::restoreOverrideCursor();
}

void QtPlugHost::FocusBox(std::string_view control) {
    if (!parent_) return;
    const QString name = QString::fromUtf8(control.data(), static_cast<qsizetype>(control.size()));
    // "Form1.Text5": a box of another window, whose names repeat the main window's.
    QWidget* window = parent_;
    QString box = name;
    if (const qsizetype dot = name.indexOf(QLatin1Char('.')); dot > 0) {
        window = parent_->findChild<QWidget*>(name.left(dot));
        box = name.mid(dot + 1);
    }
    if (!window) return;
    if (QWidget* found = window->findChild<QWidget*>(box)) found->setFocus(Qt::OtherFocusReason);
}

void QtPlugHost::SetBusy(bool busy) {
    if (busy) {
        if (busyDepth_++ == 0) QApplication::setOverrideCursor(Qt::WaitCursor);
    } else if (busyDepth_ > 0 && --busyDepth_ == 0) {
        QApplication::restoreOverrideCursor();
    }
}

void QtPlugHost::ProcessEvents() { QCoreApplication::processEvents(); }

void QtPlugHost::ShowProgress() {
    if (!progress_) progress_ = new ProgressWindow(stop_, parent_);
    qtlook::BringToFront(progress_);
}

void QtPlugHost::SetProgress(double hydrate_fraction, double plug_fraction) {
    if (progress_) progress_->SetFractions(hydrate_fraction, plug_fraction);
}

void QtPlugHost::SetProgressNote(const std::string& note) {
    if (progress_) progress_->SetNote(QString::fromStdString(note));
}

void QtPlugHost::HideProgress() {
    if (progress_) progress_->hide();
}

}  // namespace tavrel::plugtool::qt
