/*
 * Lays out the Safety Simulator page from the core's text tables: an input row per kSafetyBoxTexts
 * entry, three read-only result boxes labelled from kSafetyOutputLabels, and the Default Values
 * and Calculate buttons. The buttons only re-emit their clicks as this widget's signals. PullTexts
 * and PushTexts copy texts between every box and the SafetyPage, matching each box to the page's
 * field by its object name, so those names are the link between the two.
 */
#include "safety_page_widget.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "page_widgets.h"
#include "result_box.h"

namespace tavrel::plugtool::qt {

SafetyPageWidget::SafetyPageWidget(SafetyPage& page, QWidget* parent) : QWidget(parent), page_(page) {
    QVBoxLayout* layout =
        AddPageFrame(this, QStringLiteral("Picture4"), tr("Safety-Simulator"), QStringLiteral("SafetysimulatorFrame"));
    QWidget* frame = layout->parentWidget();
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(10);
    int row = 0;
    // Row k holds table entry k and inputs[k] keeps its box, so inputs follows the table's order.
    for (size_t k = 0; k < kSafetyBoxTexts.size(); ++k) {
        const SafetyBoxText& t = kSafetyBoxTexts[k];
        inputs[k] = AddInputRow(grid, frame, row, 0, t.control, Q(t.label), t.unit, t.toolTip, 120);
        ++row;
    }
    layout->addLayout(grid);

    auto* results = new QGroupBox(tr("Results"), frame);
    auto* resultGrid = new QGridLayout(results);
    // These are pointers to the three member pointers, so one loop can create each box and store
    // it in its member.
    QLineEdit** outputs[] = {&Maxpssoutput, &Maxvelssoutput, &finalposssOutput};
    const char* outputNames[] = {"Maxpssoutput", "Maxvelssoutput", "finalposssOutput"};
    for (size_t k = 0; k < 3; ++k) {
        auto* box = new QLineEdit(results);
        box->setObjectName(QString::fromLatin1(outputNames[k]));
        qtlook::SetResultBox(box);
        box->setMaximumWidth(120);
        resultGrid->addWidget(new QLabel(Q(kSafetyOutputLabels[k]), results), static_cast<int>(k), 0);
        resultGrid->addWidget(box, static_cast<int>(k), 1);
        *outputs[k] = box;
    }
    layout->addWidget(results);

    auto* buttons = new QHBoxLayout;
    defaultsButton = new QPushButton(tr("Default Values"), frame);
    defaultsButton->setObjectName(QStringLiteral("DeafultvlauesssCommand"));
    defaultsButton->setToolTip(Q(kSafetyDefaultsToolTip));
    calcButton = new QPushButton(tr("Calculate"), frame);
    calcButton->setObjectName(QStringLiteral("SSCalcButton"));
    buttons->addStretch(1);
    buttons->addWidget(defaultsButton);
    buttons->addWidget(calcButton);
    layout->addLayout(buttons);

    connect(defaultsButton, &QPushButton::clicked, this, &SafetyPageWidget::DefaultsClicked);
    connect(calcButton, &QPushButton::clicked, this, &SafetyPageWidget::CalculateClicked);
    // No message count is passed, so a commit that shows a message never stops the Return from
    // pressing Calculate.
    PressCalculateOnEnter(this, calcButton);
    // The boxes show the page's current texts as soon as the widget is built.
    PushTexts();
}

QLineEdit* SafetyPageWidget::Box(std::string_view control) const {
    return findChild<QLineEdit*>(Q(control));
}

void SafetyPageWidget::PullTexts() {
    for (QLineEdit* box : inputs) *page_.Box(box->objectName().toStdString()) = box->text().toStdString();
    // Results go through qtlook's FullText and ShowResult pair instead of text() and setText(), so
    // both directions handle a result the way that helper does.
    for (QLineEdit* box : {Maxpssoutput, Maxvelssoutput, finalposssOutput})
        *page_.Box(box->objectName().toStdString()) = qtlook::FullText(box);
}

void SafetyPageWidget::PushTexts() {
    for (QLineEdit* box : inputs) box->setText(QString::fromStdString(*page_.Box(box->objectName().toStdString())));
    for (QLineEdit* box : {Maxpssoutput, Maxvelssoutput, finalposssOutput})
        qtlook::ShowResult(box, *page_.Box(box->objectName().toStdString()));
}

}  // namespace tavrel::plugtool::qt
