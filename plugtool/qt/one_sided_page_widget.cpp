/*
 * Builds the one-sided dissociation tab as a two-column grid from kOneSidedBoxTexts. The first
 * five entries go on the left, with the structure pair inserted among them, and the rest go on the
 * right. Both output boxes sit below the taller column. PullTexts and PushTexts copy the texts
 * between the widgets and the OneSidedPage, matching each input by object name. Default Values and
 * Calculate are re-emitted as signals.
 */
#include "one_sided_page_widget.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "page_widgets.h"
#include "result_box.h"

namespace tavrel::plugtool::qt {

namespace {
// The temperatures, structure and pipe go in the left column, the pressures and the plug's
// own values in the right one.
constexpr std::size_t kLeftColumnBoxes = 5;
// Used as both the maximum and the minimum width, which fixes the width of every box.
constexpr int kBoxWidth = 100;
}  // namespace

OneSidedPageWidget::OneSidedPageWidget(OneSidedPage& page, QWidget* parent) : QWidget(parent), page_(page) {
    QVBoxLayout* layout =
        AddPageFrame(this, QStringLiteral("Picture3"), tr("One-sided Dissociation"), QStringLiteral("onesidedframe"));
    QWidget* frame = layout->parentWidget();
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(10);
    grid->setColumnMinimumWidth(3, 20);
    int left = 0, right = 0;
    for (std::size_t k = 0; k < kOneSidedBoxTexts.size(); ++k) {
        const OneSidedBoxText& t = kOneSidedBoxTexts[k];
        // Left rows use grid columns 0 to 2 (caption, box, unit). Right rows start at column 4,
        // with column 3 kept as a 20-pixel gap.
        if (k < kLeftColumnBoxes) {
            // The pair is added before the third box, so the left column needs one row more than
            // its box count.
            if (k == 2) {   // the structure choice follows the two temperatures
                const StructureChoice s = AddStructureChoice(grid, frame, left++, 0, "sIOption", "sIIOption");
                sIOption = s.sI;
                sIIOption = s.sII;
            }
            inputs[k] = AddInputRow(grid, frame, left++, 0, t.control, Q(t.caption), t.unit, t.toolTip, kBoxWidth);
        } else {
            inputs[k] = AddInputRow(grid, frame, right++, 4, t.control, Q(t.caption), t.unit, t.toolTip, kBoxWidth);
        }
    }
    for (QLineEdit* box : inputs) box->setMinimumWidth(kBoxWidth);
    // With eleven entries, the left column has 5 boxes plus the structure row, which makes 6 rows.
    // The right column also has 6, so both outputs go on row 6.
    int row = std::max(left, right);
    Flowrestarttimeoutput = AddOutputRow(grid, frame, row, 4, "Flowrestarttimeoutput", Q(kOneSidedRestartCaption),
                                         kOneSidedRestartToolTip, kBoxWidth);
    // The phases output shares that row in the left column, with the restart time on the right.
    phases1sdoutput = AddOutputRow(grid, frame, row, 0, "phases1sdoutput", Q(kPhasesCaption), {}, kBoxWidth);
    Flowrestarttimeoutput->setMinimumWidth(kBoxWidth);
    phases1sdoutput->setMinimumWidth(kBoxWidth);
    layout->addLayout(grid);

    const PageButtons buttons = AddPageButtons(layout, frame, "Default1sd", "onesidedcalCommand");
    defaultsButton = buttons.defaults;
    calcButton = buttons.calculate;
    connect(defaultsButton, &QPushButton::clicked, this, &OneSidedPageWidget::DefaultsClicked);
    connect(calcButton, &QPushButton::clicked, this, &OneSidedPageWidget::CalculateClicked);
    PressCalculateOnEnter(this, calcButton);
    PushTexts();
}

QLineEdit* OneSidedPageWidget::Box(std::string_view control) const { return findChild<QLineEdit*>(Q(control)); }

void OneSidedPageWidget::PullTexts() {
    for (QLineEdit* box : inputs) *page_.Box(box->objectName().toStdString()) = box->text().toStdString();
    page_.Flowrestarttimeoutput = qtlook::FullText(Flowrestarttimeoutput);
    // The phases text is words rather than a computed number, so its plain text is read instead of
    // FullText.
    page_.phases1sdoutput = phases1sdoutput->text().toStdString();
    page_.structureII = sIIOption->isChecked();
}

void OneSidedPageWidget::PushTexts() {
    for (QLineEdit* box : inputs) box->setText(QString::fromStdString(*page_.Box(box->objectName().toStdString())));
    qtlook::ShowResult(Flowrestarttimeoutput, page_.Flowrestarttimeoutput);
    phases1sdoutput->setText(QString::fromStdString(page_.phases1sdoutput));
    (page_.structureII ? sIIOption : sIOption)->setChecked(true);
}

}  // namespace tavrel::plugtool::qt
