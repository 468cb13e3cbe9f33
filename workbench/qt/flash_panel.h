#pragma once
// The flash panel: the three flash options with their enabling rules, the condition boxes,
// the specified phase and its fraction, and the phases-present box.

#include <QWidget>

#include "panel_common.h"

class QCheckBox;
class QComboBox;
class QPushButton;
class QRadioButton;
class QLabel;

namespace tavrel::workbench::qt {

class FlashPanel : public QWidget {
    Q_OBJECT
public:
    explicit FlashPanel(const PanelContext& ctx, QWidget* parent = nullptr);

    void Refresh();
    // Selects an option as a click on it would: "Use Initial Guess" unchecked.
    void SelectOption(FlashOption option);
    // The chooser's items from the candidate phases.
    void RefillChooser();

    QPushButton* calculate = nullptr;
    QRadioButton* tp = nullptr;
    QRadioButton* tAlpha = nullptr;
    QRadioButton* pAlpha = nullptr;
    QLineEdit* tBox = nullptr;
    QLineEdit* pBox = nullptr;
    QComboBox* phase = nullptr;
    QLineEdit* fraction = nullptr;
    QCheckBox* useGuess = nullptr;
    QLineEdit* phases = nullptr;
    QLabel* tUnit = nullptr;
    QLabel* pUnit = nullptr;

private:
    const PanelContext& ctx_;   // the window's, which outlives the panel
};

}  // namespace tavrel::workbench::qt
