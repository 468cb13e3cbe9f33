#pragma once
// The "Safety Simulator" tab: the frame "Safety-Simulator" with the nine input boxes, the
// three read-only results and the "Default Values" and "Calculate" buttons. A view of the
// core's SafetyPage: the boxes' texts go into it before a command and come back after.

#include <QWidget>
#include <array>
#include <functional>
#include <optional>

#include "safety_page.h"

class QLineEdit;
class QPushButton;

namespace tavrel::plugtool::qt {

class SafetyPageWidget : public QWidget {
    Q_OBJECT
public:
    explicit SafetyPageWidget(SafetyPage& page, QWidget* parent = nullptr);

    // The boxes' texts into the page state, and back.
    void PullTexts();
    void PushTexts();

    // The box of that control name (inputs and outputs), or nullptr.
    QLineEdit* Box(std::string_view control) const;

    // Inputs in the page's check order, then the three outputs.
    std::array<QLineEdit*, 9> inputs{};
    QLineEdit* Maxpssoutput = nullptr;
    QLineEdit* Maxvelssoutput = nullptr;
    QLineEdit* finalposssOutput = nullptr;
    QPushButton* defaultsButton = nullptr;   // DeafultvlauesssCommand
    QPushButton* calcButton = nullptr;       // SSCalcButton

signals:
    void DefaultsClicked();
    void CalculateClicked();

private:
    SafetyPage& page_;
};

}  // namespace tavrel::plugtool::qt
