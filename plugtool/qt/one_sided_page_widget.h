#pragma once
// The "One-Sided Dissociation" tab: the frame "One-sided Dissociation" with the eleven input
// boxes, the structure choice sI / sII, the read-only restart time and phases, and the
// "Default Values" and "Calculate" buttons. A view of the core's OneSidedPage: texts go into
// it before a command and back after.

#include <QWidget>
#include <array>

#include "one_sided_page.h"

class QLineEdit;
class QPushButton;
class QRadioButton;

namespace tavrel::plugtool::qt {

class OneSidedPageWidget : public QWidget {
    Q_OBJECT
public:
    explicit OneSidedPageWidget(OneSidedPage& page, QWidget* parent = nullptr);

    void PullTexts();
    void PushTexts();

    // The box of that control name (inputs and outputs), or nullptr.
    QLineEdit* Box(std::string_view control) const;

    std::array<QLineEdit*, kOneSidedBoxTexts.size()> inputs{};
    QLineEdit* Flowrestarttimeoutput = nullptr;
    QLineEdit* phases1sdoutput = nullptr;
    QRadioButton* sIOption = nullptr;
    QRadioButton* sIIOption = nullptr;
    QPushButton* defaultsButton = nullptr;   // Default1sd
    QPushButton* calcButton = nullptr;       // onesidedcalCommand

signals:
    void DefaultsClicked();
    void CalculateClicked();

private:
    OneSidedPage& page_;
};

}  // namespace tavrel::plugtool::qt
