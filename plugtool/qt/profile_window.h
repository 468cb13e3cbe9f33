#pragma once
// "Temperature and Pressure" (Form2) of the core recovery page: the pressure mode and the
// ambient temperature profile. Modeless, made on first use; its close box runs Enter, and
// only a successful Enter hides it.

#include <QWidget>
#include <string_view>

#include "core_recovery_page.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace tavrel::plugtool::qt {

class QtPlugHost;

class ProfileWindow : public QWidget {
    Q_OBJECT
public:
    ProfileWindow(CoreRecoveryState& state, QtPlugHost& host, QWidget* parent);

    void PullTexts();
    void PushTexts();
    QLineEdit* Box(std::string_view control) const;

    QCheckBox* Check1 = nullptr;   // "Closed System"
    QCheckBox* Check4 = nullptr;   // "Open System"
    QPushButton* Command1 = nullptr;   // "Enter"

signals:
    // Enter took the window's values: the page's result no longer belongs to its inputs.
    void PageChanged();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Enter();

    CoreRecoveryState& state_;
    QtPlugHost& host_;
};

}  // namespace tavrel::plugtool::qt
