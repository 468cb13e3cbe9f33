#pragma once
// "Thermal Conductivity" (Form1) of the core recovery page: heat capacity, density and
// conductivity of sand, water, methane and hydrate, the mixing model, the two modes and the
// two conductivities. Modeless, made on first use; its close box runs Enter, and only a
// successful Enter hides it.

#include <QWidget>
#include <string_view>

#include "core_recovery_page.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace tavrel::plugtool::qt {

class QtPlugHost;

class ThermalConductivityWindow : public QWidget {
    Q_OBJECT
public:
    ThermalConductivityWindow(CoreRecoveryState& state, QtPlugHost& host, QWidget* parent);

    void PullTexts();
    void PushTexts();   // texts, ticks, locks and the buttons' states
    QLineEdit* Box(std::string_view control) const;

    QComboBox* Menu1 = nullptr;
    QCheckBox* Check2 = nullptr;   // "Use Model"
    QCheckBox* Check3 = nullptr;   // "Specify Values"
    QPushButton* Command3 = nullptr;   // "Run Model"
    QPushButton* Command1 = nullptr;   // "Enter"

signals:
    // The page's conductivity boxes were written.
    void PageChanged();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Enter();

    CoreRecoveryState& state_;
    QtPlugHost& host_;
};

}  // namespace tavrel::plugtool::qt
