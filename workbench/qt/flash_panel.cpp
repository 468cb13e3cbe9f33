/*
 * Builds the flash panel over slot 0 of the state's T and P boxes and the state's flash settings.
 * Clicks on the three option buttons go through SelectOption, which stores the option, drops the
 * initial guess and calls Refresh. Refresh works out from the state which condition boxes are
 * editable, whether the phase and fraction controls work, and the button's tooltip. The phase list
 * and the fraction box write their text straight into the state, and RefillChooser rebuilds the
 * list from the candidate phases, keeping the stored choice where it can.
 */
#include "flash_panel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "runner.h"
#include "settings.h"
#include "units.h"

namespace tavrel::workbench::qt {

FlashPanel::FlashPanel(const PanelContext& ctx, QWidget* parent) : QWidget(parent), ctx_(ctx) {
    WorkbenchState& s = *ctx_.state;
    auto* layout = new QVBoxLayout(this);
    AddPanelTitle(layout, tr("Flash"), this);

    // The buttons come back in the order of the labels, so indices 0, 1 and 2 are T-P, T-alpha and
    // P-alpha.
    const auto options = AddOptionGroup(
        layout, {tr("Temperature and Pressure"), tr("T and Specified Phase Fraction"), tr("P and Specified Phase Fraction")},
        this);
    tp = options[0];
    tAlpha = options[1];
    pAlpha = options[2];

    auto* grid = new QGridLayout;
    tBox = NumberEdit(&s.TBox[0], 12, this);
    pBox = NumberEdit(&s.PBox[0], 12, this);
    tUnit = new QLabel(this);
    pUnit = new QLabel(this);
    grid->addWidget(new QLabel(tr("T = "), this), 0, 0);
    grid->addWidget(tBox, 0, 1);
    grid->addWidget(tUnit, 0, 2);
    grid->addWidget(new QLabel(tr("P = "), this), 1, 0);
    grid->addWidget(pBox, 1, 1);
    grid->addWidget(pUnit, 1, 2);
    grid->setColumnStretch(1, 1);
    layout->addLayout(grid);
    CheckOnLeave(tBox, ctx_, true);
    CheckOnLeave(pBox, ctx_, false);

    auto* specified = new QGridLayout;
    phase = new QComboBox(this);
    phase->setMinimumContentsLength(14);
    fraction = new QLineEdit(this);
    // At most six characters can be typed, for example 0.2500.
    fraction->setMaxLength(6);
    specified->addWidget(new QLabel(tr("Specified Phase"), this), 0, 0);
    specified->addWidget(new QLabel(tr("Phase Fraction"), this), 0, 1);
    specified->addWidget(phase, 1, 0);
    specified->addWidget(fraction, 1, 1);
    layout->addLayout(specified);
    useGuess = new QCheckBox(tr("Use Initial Guess"), this);
    layout->addWidget(useGuess);

    layout->addWidget(new QLabel(tr("Phases Present"), this));
    phases = new QLineEdit(this);
    SetEditable(phases, false);
    layout->addWidget(phases);
    calculate = new QPushButton(tr("Calculate"), this);
    layout->addWidget(calculate, 0, Qt::AlignLeft);
    layout->addStretch(1);

    connect(tp, &QRadioButton::clicked, this, [this] { SelectOption(FlashOption::TemperatureAndPressure); });
    connect(tAlpha, &QRadioButton::clicked, this, [this] { SelectOption(FlashOption::TAndSpecifiedFraction); });
    connect(pAlpha, &QRadioButton::clicked, this, [this] { SelectOption(FlashOption::PAndSpecifiedFraction); });
    connect(useGuess, &QCheckBox::clicked, this, [this](bool on) {
        ctx_.state->panels.flash.useInitialGuess = on;
        Refresh();
    });
    // This fires on programmatic changes too; RefillChooser blocks it and writes the choice
    // itself.
    connect(phase, &QComboBox::currentTextChanged, this,
            [this](const QString& text) { ctx_.state->panels.flash.phaseChoice = text.toStdString(); });
    // textEdited fires only for the user's typing, so the ShowText call in Refresh does not write
    // back into the state.
    connect(fraction, &QLineEdit::textEdited, this,
            [this](const QString& text) { ctx_.state->panels.flash.fractionText = text.toStdString(); });
    connect(fraction, &QLineEdit::editingFinished, this, [this] {
        // The static flag makes an editingFinished raised while the check or setFocus runs return
        // at once instead of checking again.
        static bool checking = false;
        // In the T-P option the box is read-only, so it is not checked.
        if (checking || fraction->isReadOnly()) return;
        checking = true;
        // A refused fraction takes the focus back, so the user stays in the box.
        if (!CheckPhaseFractionField(*ctx_.host, fraction->text().toStdString())) fraction->setFocus();
        checking = false;
    });
    RefillOnEmptyFocus(phase, ctx_);
    // Return in the T, P or fraction box clicks Calculate.
    for (QLineEdit* e : {tBox, pBox, fraction}) connect(e, &QLineEdit::returnPressed, calculate, &QPushButton::click);
}

void FlashPanel::SelectOption(FlashOption option) {
    ctx_.state->panels.flash.option = option;
    // Switching option always starts with the found condition read-only, so a guess typed for one
    // option does not carry over.
    ctx_.state->panels.flash.useInitialGuess = false;
    Refresh();
}

void FlashPanel::RefillChooser() {
    const auto& items = ctx_.state->panels.phaseChoices;
    const std::string keep = ctx_.state->panels.flash.phaseChoice;
    // Blocking signals stops clear() and addItem() from writing a passing choice into the state
    // through currentTextChanged.
    QSignalBlocker block(phase);
    phase->clear();
    for (const std::string& item : items) phase->addItem(Q(item));
    // With items A and B, a kept choice of B gives index 1; a choice not listed falls back to 0,
    // that is A; an empty list leaves -1, and the stored choice becomes empty.
    int at = phase->findText(Q(keep));
    if (at < 0 && phase->count() > 0) at = 0;
    phase->setCurrentIndex(at);
    // Rewriting the state from the combo keeps the stored choice either a listed item or empty.
    ctx_.state->panels.flash.phaseChoice = phase->currentText().toStdString();
}

void FlashPanel::Refresh() {
    WorkbenchState& s = *ctx_.state;
    const auto& f = s.panels.flash;
    tp->setChecked(f.option == FlashOption::TemperatureAndPressure);
    tAlpha->setChecked(f.option == FlashOption::TAndSpecifiedFraction);
    pAlpha->setChecked(f.option == FlashOption::PAndSpecifiedFraction);
    const bool alpha = f.option != FlashOption::TemperatureAndPressure;
    // The option decides which condition is found: T-alpha finds P, P-alpha finds T, and T-P finds
    // neither, so both boxes stay editable there.
    bool tOn = true, pOn = true;
    if (f.option == FlashOption::TAndSpecifiedFraction) pOn = f.useInitialGuess;
    if (f.option == FlashOption::PAndSpecifiedFraction) tOn = f.useInitialGuess;
    // The condition the flash finds shows its result until it takes a guess.
    SetEditable(tBox, tOn);
    SetEditable(pBox, pOn);
    phase->setEnabled(alpha);
    fraction->setEnabled(alpha);
    // Read-only also keeps the fraction's editingFinished check from running.
    fraction->setReadOnly(!alpha);
    // The guess only applies when one condition is found, so the check box is hidden for T-P.
    useGuess->setVisible(alpha);
    useGuess->setChecked(f.useInitialGuess);
    calculate->setToolTip(f.option == FlashOption::TemperatureAndPressure ? tr("Perform T-P Flash")
                          : f.option == FlashOption::TAndSpecifiedFraction ? tr("Perform T-alpha Flash")
                                                                          : tr("Perform P-alpha Flash"));
    ShowBox(tBox, s.TBox[0]);
    ShowBox(pBox, s.PBox[0]);
    ShowText(fraction, f.fractionText);
    ShowText(phases, f.phasesPresent);
    const UnitCaptions c = Captions(s);
    tUnit->setText(Q(c.temperature));
    pUnit->setText(Q(c.pressure));
    // A stored choice that is not listed leaves the combo where it is; only RefillChooser replaces
    // the items.
    if (phase->currentText() != Q(f.phaseChoice)) {
        const int at = phase->findText(Q(f.phaseChoice));
        if (at >= 0) phase->setCurrentIndex(at);
    }
}

}  // namespace tavrel::workbench::qt
