#pragma once
// The expansion panel: valve or turboexpander with a picture of the device, inlet and outlet
// conditions, the outlet T as result or guess, and the phases present at the outlet.

#include <QWidget>
#include <array>

#include "panel_common.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace tavrel::workbench::qt {

// A drawing of a valve or a turboexpander between an inlet and an outlet line.
class DevicePicture : public QWidget {
public:
    DevicePicture(bool turbo, QWidget* parent);
    QSize sizeHint() const override { return {160, 70}; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    bool turbo_;
};

class ExpansionPanel : public QWidget {
    Q_OBJECT
public:
    explicit ExpansionPanel(const PanelContext& ctx, QWidget* parent = nullptr);

    void Refresh();
    void SelectType(ExpansionType type);

    QPushButton* calculate = nullptr;
    QRadioButton* valve = nullptr;
    QRadioButton* turbo = nullptr;
    DevicePicture* valvePicture = nullptr;
    DevicePicture* turboPicture = nullptr;
    QLineEdit* inletT = nullptr;
    QLineEdit* inletP = nullptr;
    QLineEdit* outletP = nullptr;
    QLineEdit* outletT = nullptr;
    QCheckBox* useGuess = nullptr;
    QLineEdit* phases = nullptr;

private:
    const PanelContext& ctx_;   // the window's, which outlives the panel
    std::array<QLabel*, 4> units_{};
};

}  // namespace tavrel::workbench::qt
