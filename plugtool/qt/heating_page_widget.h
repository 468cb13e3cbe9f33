#pragma once
// The "Electrical Heating" tab: the frame "Heating" with the five input boxes, the structure
// choice sI / sII, the read-only dissociation time and the "Default Values" and "Calculate"
// buttons. A view of the core's HeatingPage: texts go into it before a command and back after.

#include <QWidget>
#include <array>

#include "heating_page.h"

class QLineEdit;
class QPushButton;
class QRadioButton;

namespace tavrel::plugtool::qt {

class HeatingPageWidget : public QWidget {
    Q_OBJECT
public:
    explicit HeatingPageWidget(HeatingPage& page, QWidget* parent = nullptr);

    void PullTexts();
    void PushTexts();

    // The box of that control name (inputs and heatcomp), or nullptr.
    QLineEdit* Box(std::string_view control) const;

    std::array<QLineEdit*, 5> inputs{};
    QLineEdit* heatcomp = nullptr;
    QRadioButton* heats1 = nullptr;
    QRadioButton* heats2 = nullptr;
    QPushButton* defaultsButton = nullptr;   // Defaultheating
    QPushButton* calcButton = nullptr;       // heatcalc

signals:
    void DefaultsClicked();
    void CalculateClicked();

private:
    HeatingPage& page_;
};

}  // namespace tavrel::plugtool::qt
