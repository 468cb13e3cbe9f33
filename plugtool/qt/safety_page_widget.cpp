#include "safety_page_widget.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavrel::plugtool::qt {

namespace {

QString Q(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

}  // namespace

SafetyPageWidget::SafetyPageWidget(SafetyPage& page, QWidget* parent) : QWidget(parent), page_(page) {
    setObjectName(QStringLiteral("Picture4"));
    auto* outer = new QVBoxLayout(this);
    auto* frame = new QGroupBox(tr("Safety-Simulator"), this);
    frame->setObjectName(QStringLiteral("SafetysimulatorFrame"));
    outer->addWidget(frame);
    outer->addStretch(1);

    auto* layout = new QVBoxLayout(frame);
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(10);
    int row = 0;
    for (size_t k = 0; k < kSafetyBoxTexts.size(); ++k) {
        const SafetyBoxText& t = kSafetyBoxTexts[k];
        auto* box = new QLineEdit(frame);
        box->setObjectName(Q(t.control));
        box->setToolTip(Q(t.toolTip));
        box->setMaximumWidth(120);
        auto* label = new QLabel(Q(t.label), frame);
        label->setBuddy(box);
        grid->addWidget(label, row, 0);
        grid->addWidget(box, row, 1);
        grid->addWidget(new QLabel(Q(t.unit), frame), row, 2);
        inputs[k] = box;
        ++row;
    }
    layout->addLayout(grid);

    auto* results = new QGroupBox(tr("Results"), frame);
    auto* resultGrid = new QGridLayout(results);
    QLineEdit** outputs[] = {&Maxpssoutput, &Maxvelssoutput, &finalposssOutput};
    const char* outputNames[] = {"Maxpssoutput", "Maxvelssoutput", "finalposssOutput"};
    for (size_t k = 0; k < 3; ++k) {
        auto* box = new QLineEdit(results);
        box->setObjectName(QString::fromLatin1(outputNames[k]));
        box->setReadOnly(true);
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
    PushTexts();
}

QLineEdit* SafetyPageWidget::Box(std::string_view control) const {
    return findChild<QLineEdit*>(Q(control));
}

void SafetyPageWidget::PullTexts() {
    for (QLineEdit* box : inputs) *page_.Box(box->objectName().toStdString()) = box->text().toStdString();
    for (QLineEdit* box : {Maxpssoutput, Maxvelssoutput, finalposssOutput})
        *page_.Box(box->objectName().toStdString()) = box->text().toStdString();
}

void SafetyPageWidget::PushTexts() {
    for (QLineEdit* box : inputs) box->setText(QString::fromStdString(*page_.Box(box->objectName().toStdString())));
    for (QLineEdit* box : {Maxpssoutput, Maxvelssoutput, finalposssOutput})
        box->setText(QString::fromStdString(*page_.Box(box->objectName().toStdString())));
}

}  // namespace tavrel::plugtool::qt
