#pragma once
// The plot panel: VLE envelope, specified phase boundary or expansion curves, with the
// boxes each option uses, the critical-point result boxes and the "Plot" button.

#include <QWidget>
#include <vector>

#include "panel_common.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace tavrel::workbench::qt {

class DevicePicture;

class PlotPanel : public QWidget {
    Q_OBJECT
public:
    explicit PlotPanel(const PanelContext& ctx, QWidget* parent = nullptr);

    void Refresh();
    void SelectOption(PlotOption option);
    void SelectType(ExpansionType type);
    void RefillChooser();

    QPushButton* plot = nullptr;
    QRadioButton* vle = nullptr;
    QRadioButton* boundary = nullptr;
    QRadioButton* curves = nullptr;
    QGroupBox* phaseGroup = nullptr;
    QComboBox* phase = nullptr;
    QLineEdit* fraction = nullptr;
    QGroupBox* boundsGroup = nullptr;
    QLineEdit* lowT = nullptr;
    QLineEdit* highT = nullptr;
    QLineEdit* lowP = nullptr;
    QLineEdit* highP = nullptr;
    QLineEdit* intervals = nullptr;
    QGroupBox* criticalGroup = nullptr;
    QLineEdit* criticalT = nullptr;
    QLineEdit* criticalP = nullptr;
    QGroupBox* expansionGroup = nullptr;
    QRadioButton* valve = nullptr;
    QRadioButton* turbo = nullptr;
    DevicePicture* valvePicture = nullptr;
    DevicePicture* turboPicture = nullptr;
    QLineEdit* inletT = nullptr;
    QLineEdit* inletP = nullptr;

private:
    const PanelContext& ctx_;   // the window's, which outlives the panel
    std::vector<QLabel*> tUnits_, pUnits_;
};

}  // namespace tavrel::workbench::qt
