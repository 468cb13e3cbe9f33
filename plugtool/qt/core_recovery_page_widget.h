#pragma once
// The "Core Recovery" tab: the frame "CoreRecovery" with the core's size, porosity and the
// three saturations with their total, depth and time of the recovery, the hydrate structure,
// the two conductivities filled by the "Thermal Conductivity" window, the result and the
// buttons. A view of the core's CoreRecoveryState: texts go in before a command, back after.

#include <QWidget>
#include <string_view>

#include "core_recovery_page.h"

class QLineEdit;
class QPushButton;
class QRadioButton;

namespace tavrel::plugtool::qt {

class QtPlugHost;

// A box the user cannot edit shows the button-face colour, an editable one the window
// background.
void SetLocked(QLineEdit* box, bool locked);

class CoreRecoveryPageWidget : public QWidget {
    Q_OBJECT
public:
    CoreRecoveryPageWidget(CoreRecoveryState& state, QtPlugHost& host, QWidget* parent = nullptr);

    void PullTexts();
    void PushTexts();
    QLineEdit* Box(std::string_view control) const;

    QRadioButton* Option1 = nullptr;   // "I"
    QRadioButton* Option2 = nullptr;   // "II"
    QPushButton* Command1 = nullptr;   // "Calculate"
    QPushButton* Command2 = nullptr;   // "Normalise"
    QPushButton* Command3 = nullptr;   // "Set Pressure and Temperature Profiles"
    QPushButton* Command4 = nullptr;   // "Thermal Conductivity Models"
    QPushButton* defaultsButton = nullptr;

signals:
    void CalculateClicked();
    void DefaultsClicked();
    void ProfilesClicked();
    void ConductivityClicked();

private:
    CoreRecoveryState& state_;
    QtPlugHost& host_;
};

}  // namespace tavrel::plugtool::qt
