/*
 * Builds the electrical heating tab from kHeatingBoxTexts: one input row per entry, then the
 * structure pair, then a read-only result row, then the button row. PullTexts and PushTexts copy
 * texts between these widgets and the HeatingPage, matching each input to its page field by object
 * name. Any typed input or structure click empties the result both in the page and on screen.
 * Default Values and Calculate are only re-emitted as signals.
 */
#include "heating_page_widget.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "page_widgets.h"
#include "result_box.h"

namespace tavrel::plugtool::qt {

HeatingPageWidget::HeatingPageWidget(HeatingPage& page, QWidget* parent) : QWidget(parent), page_(page) {
    QVBoxLayout* layout = AddPageFrame(this, QStringLiteral("Picture6"), tr("Heating"), QStringLiteral("heatframe"));
    QWidget* frame = layout->parentWidget();
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(10);
    int row = 0;
    // inputs[k] is written for each entry, so the table must not hold more entries than the five
    // slots of inputs.
    for (size_t k = 0; k < kHeatingBoxTexts.size(); ++k) {
        const HeatingBoxText& t = kHeatingBoxTexts[k];
        inputs[k] = AddInputRow(grid, frame, row, 0, t.control, Q(t.caption), {}, t.toolTip, 120);
        ++row;
    }
    // The post-increment leaves the result on the row after the structure pair.
    const StructureChoice s = AddStructureChoice(grid, frame, row++, 0, "heats1", "heats2");
    heats1 = s.sI;
    heats2 = s.sII;
    heatcomp = AddOutputRow(grid, frame, row, 0, "heatcomp", Q(kHeatingResultCaption), kHeatingResultToolTip, 120);
    layout->addLayout(grid);

    const PageButtons buttons = AddPageButtons(layout, frame, "Defaultheating", "heatcalc");
    defaultsButton = buttons.defaults;
    calcButton = buttons.calculate;

    // A changed input empties the result, which belonged to the inputs before.
    auto inputsChanged = [this] {
        // The page's result is cleared as well as the box, so a later PullTexts cannot bring the
        // old value back.
        page_.heatcomp.clear();
        heatcomp->clear();
    };
    for (QLineEdit* box : inputs) connect(box, &QLineEdit::textEdited, this, inputsChanged);
    for (QRadioButton* button : {heats1, heats2}) connect(button, &QRadioButton::clicked, this, inputsChanged);
    connect(defaultsButton, &QPushButton::clicked, this, &HeatingPageWidget::DefaultsClicked);
    connect(calcButton, &QPushButton::clicked, this, &HeatingPageWidget::CalculateClicked);
    PressCalculateOnEnter(this, calcButton);
    PushTexts();
}

QLineEdit* HeatingPageWidget::Box(std::string_view control) const { return findChild<QLineEdit*>(Q(control)); }

void HeatingPageWidget::PullTexts() {
    // Each box's object name is the table's control name, and the page's Box is dereferenced
    // without a check, so it must know every one of them.
    for (QLineEdit* box : inputs) *page_.Box(box->objectName().toStdString()) = box->text().toStdString();
    page_.heatcomp = qtlook::FullText(heatcomp);
    page_.structureII = heats2->isChecked();
}

void HeatingPageWidget::PushTexts() {
    for (QLineEdit* box : inputs) box->setText(QString::fromStdString(*page_.Box(box->objectName().toStdString())));
    qtlook::ShowResult(heatcomp, page_.heatcomp);
    (page_.structureII ? heats2 : heats1)->setChecked(true);
}

}  // namespace tavrel::plugtool::qt
