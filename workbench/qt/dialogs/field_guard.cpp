/*
 * Installs itself as the event filter of each watched box. It selects a box's text on focus-in and
 * runs the box's check on focus-out, unless the focus went to another window or a popup. Run's
 * checking_ flag keeps a check from starting again while its own message box moves the focus.
 */
#include "field_guard.h"

#include <QFocusEvent>
#include <QLineEdit>
#include <QTimer>

namespace tavrel::workbench::qt {

void FieldGuard::Watch(QLineEdit* box, Check check) {
    fields_.push_back({box, std::move(check)});
    box->installEventFilter(this);
}

bool FieldGuard::Run(const Field& field) {
    // A leave that happens during another check counts as passing, so no second message appears.
    if (checking_) return true;
    checking_ = true;
    const bool ok = field.check();
    checking_ = false;
    if (!ok) {
        // A failing box takes the focus back with its text selected, ready to be retyped.
        field.box->setFocus(Qt::OtherFocusReason);
        field.box->selectAll();
    }
    return ok;
}

bool FieldGuard::CheckAll() {
    for (const Field& field : fields_)
        if (field.box->isEnabled() && !Run(field)) return false;
    return true;
}

bool FieldGuard::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        auto* box = static_cast<QLineEdit*>(watched);
        // After the mouse press has placed the cursor, or the selection would be undone.
        QTimer::singleShot(0, box, [box] { box->selectAll(); });
    } else if (event->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // Message boxes and combo popups take the focus with these reasons; neither counts as
        // leaving the box.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            for (const Field& field : fields_)
                if (field.box == watched) {
                    Run(field);
                    break;
                }
        }
    }
    // Events are never consumed; the box still handles its focus events normally.
    return QObject::eventFilter(watched, event);
}

void KeepFocusOff(const std::vector<QWidget*>& buttons) {
    for (QWidget* button : buttons) button->setFocusPolicy(Qt::NoFocus);
}

}  // namespace tavrel::workbench::qt
