/*
 * Builds the two-sided dissociation tab as one grid of input rows, a structure choice, a spacer
 * and output rows, then keeps those widgets in step with a TwoSidedPage. PullTexts copies box
 * texts and the sII tick into the page, and PushTexts copies them back, so a caller pulls before
 * running a command and pushes after it. Both key the page by each box's object name and
 * dereference what page_.Box returns, so every box must carry a control name the page knows. The
 * constructor ends with PushTexts, so the tab opens showing the page's current state.
 */
#include "two_sided_page_widget.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "page_widgets.h"
#include "result_box.h"

namespace tavrel::plugtool::qt {

namespace {
constexpr int kBoxWidth = 100;
// Index k names outputs[k] and pairs with kTwoSidedOutputCaptions[k], so the three must stay in
// the same order.
constexpr std::array<const char*, 3> kOutputControls{"hyddissoutput2sd", "icedissoutput2sd", "phasesoutput2sd"};
}  // namespace

TwoSidedPageWidget::TwoSidedPageWidget(TwoSidedPage& page, QWidget* parent) : QWidget(parent), page_(page) {
    QVBoxLayout* layout =
        AddPageFrame(this, QStringLiteral("Picture5"), tr("Two-sided Dissociation"), QStringLiteral("twosidedFrame"));
    QWidget* frame = layout->parentWidget();
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(10);
    int row = 0;
    for (std::size_t k = 0; k < kTwoSidedBoxTexts.size(); ++k) {
        const TwoSidedBoxText& t = kTwoSidedBoxTexts[k];
        inputs[k] = AddInputRow(grid, frame, row++, 0, t.control, Q(t.caption), t.unit, t.toolTip, kBoxWidth);
    }
    const StructureChoice s = AddStructureChoice(grid, frame, row++, 0, "sIOption2sd", "sIIOption2sd");
    sIOption2sd = s.sI;
    sIIOption2sd = s.sII;
    // An empty 10-pixel row separates the structure choice from the results.
    grid->setRowMinimumHeight(row++, 10);
    for (std::size_t k = 0; k < outputs.size(); ++k)
        outputs[k] = AddOutputRow(grid, frame, row++, 0, kOutputControls[k], Q(kTwoSidedOutputCaptions[k]), {}, kBoxWidth);
    // Column 3 takes all extra width, so the boxes keep their fixed width when the tab grows.
    grid->setColumnStretch(3, 1);
    layout->addLayout(grid);

    const PageButtons buttons = AddPageButtons(layout, frame, "Defaultvalues2sdCommand", "Calculate2sdCommand");
    defaultsButton = buttons.defaults;
    calcButton = buttons.calculate;
    connect(defaultsButton, &QPushButton::clicked, this, &TwoSidedPageWidget::DefaultsClicked);
    connect(calcButton, &QPushButton::clicked, this, &TwoSidedPageWidget::CalculateClicked);
    PressCalculateOnEnter(this, calcButton);
    PushTexts();
}

QLineEdit* TwoSidedPageWidget::Box(std::string_view control) const { return findChild<QLineEdit*>(Q(control)); }

void TwoSidedPageWidget::PullTexts() {
    for (QLineEdit* box : inputs) *page_.Box(box->objectName().toStdString()) = box->text().toStdString();
    // Results are read back with qtlook::FullText, the counterpart of the ShowResult call in
    // PushTexts, rather than the box's text().
    for (QLineEdit* box : outputs) *page_.Box(box->objectName().toStdString()) = qtlook::FullText(box);
    // Only the sII tick is stored; PushTexts checks sI whenever structureII is false.
    page_.structureII = sIIOption2sd->isChecked();
}

void TwoSidedPageWidget::PushTexts() {
    for (QLineEdit* box : inputs) box->setText(QString::fromStdString(*page_.Box(box->objectName().toStdString())));
    for (QLineEdit* box : outputs) qtlook::ShowResult(box, *page_.Box(box->objectName().toStdString()));
    (page_.structureII ? sIIOption2sd : sIOption2sd)->setChecked(true);
}

}  // namespace tavrel::plugtool::qt
