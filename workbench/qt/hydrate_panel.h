#pragma once
// The incipient-hydrate panel: the P-given-T / T-given-P mode, the condition boxes, the
// "Advanced..." frame of structures with their include, initial-guess and guess boxes, and
// the result boxes.

#include <QWidget>
#include <array>

#include "panel_common.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace tavrel::workbench::qt {

// Switching the mode: each guess box that holds a number keeps it in the slot of the mode
// being left (from the user unit), then shows the new mode's slot (empty for 0).
void SwitchHydrateMode(WorkbenchState& state, bool pGivenT);

class HydratePanel : public QWidget {
    Q_OBJECT
public:
    explicit HydratePanel(const PanelContext& ctx, QWidget* parent = nullptr);

    void Refresh();
    // Selects the mode as a click on its option would.
    void SelectMode(bool pGivenT);
    void ApplyStructureRule();

    QPushButton* calculate = nullptr;
    QRadioButton* pGivenT = nullptr;
    QRadioButton* tGivenP = nullptr;
    QLineEdit* tBox = nullptr;
    QLineEdit* pBox = nullptr;
    QCheckBox* advanced = nullptr;
    QGroupBox* guessFrame = nullptr;
    std::array<QCheckBox*, 3> include{};
    std::array<QCheckBox*, 3> guessCheck{};
    std::array<QLabel*, 3> guessLabel{};
    std::array<QLineEdit*, 3> guessBox{};
    std::array<QLabel*, 3> guessUnit{};
    QLabel* tUnit = nullptr;
    QLabel* pUnit = nullptr;
    QLineEdit* structure = nullptr;
    QLineEdit* phases = nullptr;
    // Shown only beside an answer while another structure's calculation failed.
    QLabel* structureNote = nullptr;

private:
    void OnIncludeClicked(int k);
    void OnGuessClicked(int k);
    const PanelContext& ctx_;   // the window's, which outlives the panel
};

}  // namespace tavrel::workbench::qt
