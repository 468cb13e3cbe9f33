#pragma once
// The "Two-Sided Dissociation" tab: the frame with the five input boxes, the structure choice
// sI / sII, the three read-only results and the "Default Values" and "Calculate" buttons. A
// view of the core's TwoSidedPage: texts go into it before a command and back after.

#include <QWidget>
#include <array>

#include "two_sided_page.h"

class QLineEdit;
class QPushButton;
class QRadioButton;

namespace tavrel::plugtool::qt {

class TwoSidedPageWidget : public QWidget {
    Q_OBJECT
public:
    explicit TwoSidedPageWidget(TwoSidedPage& page, QWidget* parent = nullptr);

    void PullTexts();
    void PushTexts();

    // The box of that control name (inputs and outputs), or nullptr.
    QLineEdit* Box(std::string_view control) const;

    std::array<QLineEdit*, kTwoSidedBoxTexts.size()> inputs{};
    std::array<QLineEdit*, 3> outputs{};   // hyddissoutput2sd, icedissoutput2sd, phasesoutput2sd
    QRadioButton* sIOption2sd = nullptr;
    QRadioButton* sIIOption2sd = nullptr;
    QPushButton* defaultsButton = nullptr;   // Defaultvalues2sdCommand
    QPushButton* calcButton = nullptr;       // Calculate2sdCommand

signals:
    void DefaultsClicked();
    void CalculateClicked();

private:
    TwoSidedPage& page_;
};

}  // namespace tavrel::plugtool::qt
