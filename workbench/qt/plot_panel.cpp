/*
 * Builds the plot panel's widgets and keeps them in step with the plot settings in WorkbenchState.
 * Clicking an option or device button writes the choice into the state and calls Refresh. Refresh
 * then derives every group's visibility, enabled state and grey shading from that option. Typing
 * goes straight into state fields or NumberBox slots without a refresh. RefillChooser rebuilds the
 * phase list from the candidate phases and keeps the user's pick where it still exists.
 */
#include "plot_panel.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "expansion_panel.h"
#include "plot_output.h"
#include "settings.h"
#include "units.h"

namespace tavrel::workbench::qt {

PlotPanel::PlotPanel(const PanelContext& ctx, QWidget* parent) : QWidget(parent), ctx_(ctx) {
    WorkbenchState& s = *ctx_.state;
    auto* layout = new QVBoxLayout(this);
    AddPanelTitle(layout, tr("Plot"), this);

    const auto options =
        AddOptionGroup(layout, {tr("2-Phase VLE"), tr("Specify Phase Boundary"), tr("Expansion Curves")}, this);
    vle = options[0];
    boundary = options[1];
    curves = options[2];

    // Every unit label is collected in tUnits_ or pUnits_ so Refresh can rewrite all their
    // captions at once.
    auto unitLabel = [this](bool temperature) {
        auto* label = new QLabel(this);
        (temperature ? tUnits_ : pUnits_).push_back(label);
        return label;
    };
    // One grid row: the caption in column 0, the edit in the stretching column 1, and the unit
    // label in column 2.
    auto addRow = [&](QGridLayout* g, int row, const QString& caption, QLineEdit* edit, bool temperature) {
        g->addWidget(new QLabel(caption, g->parentWidget()), row, 0);
        g->addWidget(edit, row, 1);
        g->addWidget(unitLabel(temperature), row, 2);
    };

    phaseGroup = new QGroupBox(tr("Specified Phase"), this);
    auto* phaseLayout = new QGridLayout(phaseGroup);
    phase = new QComboBox(phaseGroup);
    phase->setMinimumContentsLength(14);
    fraction = new QLineEdit(phaseGroup);
    fraction->setMaxLength(8);
    phaseLayout->addWidget(phase, 0, 0, 1, 2);
    phaseLayout->addWidget(new QLabel(tr("Phase Fraction"), phaseGroup), 1, 0);
    phaseLayout->addWidget(fraction, 1, 1);
    layout->addWidget(phaseGroup);

    boundsGroup = new QGroupBox(tr("Bounds"), this);
    auto* bounds = new QGridLayout(boundsGroup);
    // Slots 4 and 5 of TBox and PBox hold the lower and upper bounds. The edits write into them as
    // the user types, and Refresh reads them back through ShowBox.
    lowT = NumberEdit(&s.TBox[4], 7, boundsGroup);
    highT = NumberEdit(&s.TBox[5], 7, boundsGroup);
    lowP = NumberEdit(&s.PBox[4], 7, boundsGroup);
    highP = NumberEdit(&s.PBox[5], 7, boundsGroup);
    addRow(bounds, 0, tr("Lower T"), lowT, true);
    addRow(bounds, 1, tr("Upper T"), highT, true);
    addRow(bounds, 2, tr("Lower P"), lowP, false);
    addRow(bounds, 3, tr("Upper P"), highP, false);
    bounds->setColumnStretch(1, 1);
    layout->addWidget(boundsGroup);

    criticalGroup = new QGroupBox(tr("Critical Point"), this);
    auto* critical = new QGridLayout(criticalGroup);
    criticalT = new QLineEdit(criticalGroup);
    criticalP = new QLineEdit(criticalGroup);
    // Never typed into: Refresh fills them from slot 3 of TBox and PBox.
    SetEditable(criticalT, false);
    SetEditable(criticalP, false);
    addRow(critical, 0, tr("T = "), criticalT, true);
    addRow(critical, 1, tr("P = "), criticalP, false);
    critical->setColumnStretch(1, 1);
    layout->addWidget(criticalGroup);

    expansionGroup = new QGroupBox(tr("Expansion"), this);
    auto* expansion = new QGridLayout(expansionGroup);
    valve = new QRadioButton(tr("Valve"), expansionGroup);
    turbo = new QRadioButton(tr("Turboexpander"), expansionGroup);
    valvePicture = new DevicePicture(false, expansionGroup);
    turboPicture = new DevicePicture(true, expansionGroup);
    auto* typeRow = new QHBoxLayout;
    auto* typeRadios = new QVBoxLayout;
    typeRadios->addWidget(valve);
    typeRadios->addWidget(turbo);
    typeRow->addLayout(typeRadios);
    typeRow->addWidget(valvePicture);
    typeRow->addWidget(turboPicture);
    // The radios and both pictures share row 0 across all three columns, and Refresh shows only
    // the chosen device's picture.
    expansion->addLayout(typeRow, 0, 0, 1, 3);
    // As long as the expansion panel's inlet boxes: a converted value ("1450.38" psia) or a
    // typed one is never cut.
    inletT = NumberEdit(&s.TBox[6], 15, expansionGroup);
    inletP = NumberEdit(&s.PBox[6], 15, expansionGroup);
    addRow(expansion, 1, tr("Inlet T"), inletT, true);
    addRow(expansion, 2, tr("Inlet P"), inletP, false);
    expansion->setColumnStretch(1, 1);
    layout->addWidget(expansionGroup);

    auto* intervalRow = new QHBoxLayout;
    intervalRow->addWidget(new QLabel(tr("Number of Intervals"), this));
    intervals = new QLineEdit(this);
    intervals->setMaxLength(3);
    intervalRow->addWidget(intervals, 1);
    layout->addLayout(intervalRow);

    plot = new QPushButton(tr("Plot"), this);
    layout->addWidget(plot, 0, Qt::AlignLeft);
    layout->addStretch(1);

    // Range checks on leaving a box: pressure for the P boxes, temperature for the T boxes. The
    // fraction and intervals boxes get their own checks below.
    CheckOnLeave(lowP, ctx_, false);
    CheckOnLeave(highP, ctx_, false);
    CheckOnLeave(lowT, ctx_, true);
    CheckOnLeave(highT, ctx_, true);
    CheckOnLeave(inletT, ctx_, true);
    CheckOnLeave(inletP, ctx_, false);
    RefillOnEmptyFocus(phase, ctx_);

    // Clicks go through SelectOption and SelectType, which store and refresh. The text signals
    // below only store, so a box is never rewritten under the cursor.
    connect(vle, &QRadioButton::clicked, this, [this] { SelectOption(PlotOption::VleEnvelope); });
    connect(boundary, &QRadioButton::clicked, this, [this] { SelectOption(PlotOption::SpecifiedPhaseBoundary); });
    connect(curves, &QRadioButton::clicked, this, [this] { SelectOption(PlotOption::ExpansionCurves); });
    connect(valve, &QRadioButton::clicked, this, [this] { SelectType(ExpansionType::Valve); });
    connect(turbo, &QRadioButton::clicked, this, [this] { SelectType(ExpansionType::Turboexpander); });
    // Also fires when Refresh moves the current item; RefillChooser blocks it while rebuilding.
    connect(phase, &QComboBox::currentTextChanged, this,
            [this](const QString& text) { ctx_.state->panels.plot.phaseChoice = text.toStdString(); });
    connect(fraction, &QLineEdit::textEdited, this,
            [this](const QString& text) { ctx_.state->panels.plot.fractionText = text.toStdString(); });
    connect(intervals, &QLineEdit::textEdited, this,
            [this](const QString& text) { ctx_.state->panels.plot.intervalsText = text.toStdString(); });
    connect(fraction, &QLineEdit::editingFinished, this, [this] {
        // The flag stops a second check while the first one's message box has taken the focus and
        // finished the editing again.
        static bool checking = false;
        if (checking) return;
        checking = true;
        if (!CheckPhaseFractionField(*ctx_.host, fraction->text().toStdString())) fraction->setFocus();
        checking = false;
    });
    connect(intervals, &QLineEdit::editingFinished, this, [this] {
        static bool checking = false;
        // Skipped while the box is disabled, which Refresh does for the VLE envelope.
        if (checking || !intervals->isEnabled()) return;
        checking = true;
        if (!CheckIntervalsField(*ctx_.host, intervals->text().toStdString())) intervals->setFocus();
        checking = false;
    });
    // Return in any of these boxes clicks Plot, the same as pressing the button.
    for (QLineEdit* e : {fraction, lowT, highT, lowP, highP, intervals, inletT, inletP})
        connect(e, &QLineEdit::returnPressed, plot, &QPushButton::click);
}

void PlotPanel::SelectOption(PlotOption option) {
    // The state changes first; Refresh then derives every checked button and visible group from
    // it.
    ctx_.state->panels.plot.option = option;
    Refresh();
}

void PlotPanel::SelectType(ExpansionType type) {
    ctx_.state->panels.plot.type = type;
    Refresh();
}

void PlotPanel::RefillChooser() {
    // The pick is remembered before clear() empties the list. The signal blocker keeps the
    // clearing and adding from writing passing texts into phaseChoice.
    const std::string keep = ctx_.state->panels.plot.phaseChoice;
    QSignalBlocker block(phase);
    phase->clear();
    for (const std::string& item : ctx_.state->panels.phaseChoices) phase->addItem(Q(item));
    int at = phase->findText(Q(keep));
    // A pick no longer offered falls back to the first item: with choices A and B and a kept C,
    // index 0 selects A. With no items the index stays -1 and phaseChoice becomes empty.
    if (at < 0 && phase->count() > 0) at = 0;
    phase->setCurrentIndex(at);
    // Written back so the state names exactly what the chooser shows.
    ctx_.state->panels.plot.phaseChoice = phase->currentText().toStdString();
}

void PlotPanel::Refresh() {
    WorkbenchState& s = *ctx_.state;
    const auto& p = s.panels.plot;
    vle->setChecked(p.option == PlotOption::VleEnvelope);
    boundary->setChecked(p.option == PlotOption::SpecifiedPhaseBoundary);
    curves->setChecked(p.option == PlotOption::ExpansionCurves);
    const bool isVle = p.option == PlotOption::VleEnvelope;
    const bool isBoundary = p.option == PlotOption::SpecifiedPhaseBoundary;
    const bool isCurves = p.option == PlotOption::ExpansionCurves;
    // VLE hides the phase frame, shows the bounds disabled and grey, disables intervals and shows
    // the critical point. Specified boundary shows the phase frame with bounds and intervals
    // enabled and white. Expansion curves hides the bounds and shows the expansion frame with
    // intervals enabled.
    phaseGroup->setVisible(isBoundary);
    boundsGroup->setVisible(!isCurves);
    boundsGroup->setEnabled(isBoundary);
    for (QLineEdit* e : {lowT, highT, lowP, highP}) SetGreyed(e, isVle);
    intervals->setEnabled(!isVle);
    SetGreyed(intervals, isVle);
    criticalGroup->setVisible(isVle);
    expansionGroup->setVisible(isCurves);
    valve->setChecked(p.type == ExpansionType::Valve);
    turbo->setChecked(p.type == ExpansionType::Turboexpander);
    valvePicture->setVisible(p.type == ExpansionType::Valve);
    turboPicture->setVisible(p.type == ExpansionType::Turboexpander);
    // The tooltip follows the plotting tool held in the state.
    plot->setToolTip(Q(PlotButtonTooltip(s.plottingTool)));
    ShowText(fraction, p.fractionText);
    ShowText(intervals, p.intervalsText);
    // Slot numbers are 3 for the critical point, 4 and 5 for the bounds and 6 for the expansion
    // inlet, the same slots the edits were bound to.
    ShowBox(lowT, s.TBox[4]);
    ShowBox(highT, s.TBox[5]);
    ShowBox(lowP, s.PBox[4]);
    ShowBox(highP, s.PBox[5]);
    ShowBox(criticalT, s.TBox[3]);
    ShowBox(criticalP, s.PBox[3]);
    ShowBox(inletT, s.TBox[6]);
    ShowBox(inletP, s.PBox[6]);
    // Unit captions are rewritten on every refresh, so a unit change shows in every row together.
    const UnitCaptions c = Captions(s);
    for (QLabel* l : tUnits_) l->setText(Q(c.temperature));
    for (QLabel* l : pUnits_) l->setText(Q(c.pressure));
    // The chooser moves only when the stored pick differs and is in the list. This change is not
    // blocked, so currentTextChanged stores the same text back.
    if (phase->currentText() != Q(p.phaseChoice)) {
        const int at = phase->findText(Q(p.phaseChoice));
        if (at >= 0) phase->setCurrentIndex(at);
    }
}

}  // namespace tavrel::workbench::qt
