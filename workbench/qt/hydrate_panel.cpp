/*
 * Builds the incipient hydrate panel and switches it between two modes, P given T and T given P,
 * over slot 7 of the state's T and P boxes. In each mode one box is given and the other shows the
 * result, and three guess boxes, one per structure, hold a pressure or a temperature to match the
 * mode. SwitchHydrateMode saves each guess in the slot of the old quantity and shows the saved
 * value of the new one, so guesses survive switching back and forth. Checking Advanced shows the
 * guess frame, where ApplyStructureRule chains the enabling from listed structure to included
 * structure to checked guess. Refresh sets every widget from the state and ends with that rule.
 */
#include "hydrate_panel.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "number_text.h"
#include "runner.h"
#include "settings.h"
#include "units.h"

namespace tavrel::workbench::qt {

namespace {
constexpr std::array<const char*, 3> kStructureNames = {"sI", "sII", "sH"};
}  // namespace

void SwitchHydrateMode(WorkbenchState& s, bool pGivenT) {
    // Choosing the mode already in use does nothing, so typed guesses are not converted and
    // redrawn.
    if (s.hydratePGivenT == pGivenT) return;
    // Guesses are saved before the flag changes, because hydratePGivenT still tells which quantity
    // the boxes hold; slots 8, 9 and 10 keep them for sI, sII and sH.
    for (size_t k = 0; k < 3; ++k) {
        NumberBox& box = s.HydGuessBox[k];
        // Empty or non-numeric text leaves that structure's saved slot as it was.
        if (!IsNumber(box.text)) continue;
        if (s.hydratePGivenT) {
            // The box's ShownValue is kept when it gives one, otherwise the typed text converted
            // from the user's unit; the IsNumber test above makes the dereference valid, which
            // matters because value_or evaluates its argument even when unused.
            s.PSlot[8 + k] = box.ShownValue().value_or(PressureFromUser(s, *ParseNumber(box.text)));
        } else {
            s.TSlot[8 + k] = box.ShownValue().value_or(TemperatureFromUser(s, *ParseNumber(box.text)));
        }
    }
    s.hydratePGivenT = pGivenT;
    // After the flip each box is cleared and shows the other quantity's saved slot: switching to T
    // given P, box 1 shows TSlot[9] while the pressure just saved stays in PSlot[9] for the way
    // back.
    for (size_t k = 0; k < 3; ++k) {
        NumberBox& box = s.HydGuessBox[k];
        box.Clear();
        if (pGivenT) ShowPressure(s, box, s.PSlot[8 + k]);
        else ShowTemperature(s, box, s.TSlot[8 + k]);
    }
    // Marks the conditions as changed in the state's change mask.
    s.changes |= kChangeConditions;
}

HydratePanel::HydratePanel(const PanelContext& ctx, QWidget* parent) : QWidget(parent), ctx_(ctx) {
    WorkbenchState& s = *ctx_.state;
    auto* layout = new QVBoxLayout(this);
    AddPanelTitle(layout, tr("Incipient Hydrate Formation"), this);

    const auto modes =
        AddOptionGroup(layout, {tr("Hydrate Formation P given T"), tr("Hydrate Formation T given P")}, this);
    pGivenT = modes[0];
    tGivenP = modes[1];
    // This sets only the first look; Refresh sets both buttons from hydratePGivenT.
    pGivenT->setChecked(true);

    auto* conditions = new QGridLayout;
    tBox = NumberEdit(&s.TBox[7], 12, this);
    pBox = NumberEdit(&s.PBox[7], 12, this);
    tUnit = new QLabel(this);
    pUnit = new QLabel(this);
    conditions->addWidget(new QLabel(tr("T = "), this), 0, 0);
    conditions->addWidget(tBox, 0, 1);
    conditions->addWidget(tUnit, 0, 2);
    conditions->addWidget(new QLabel(tr("P = "), this), 1, 0);
    conditions->addWidget(pBox, 1, 1);
    conditions->addWidget(pUnit, 1, 2);
    conditions->setColumnStretch(1, 1);
    layout->addLayout(conditions);
    CheckOnLeave(tBox, ctx_, true);
    CheckOnLeave(pBox, ctx_, false);

    advanced = new QCheckBox(tr("Advanced..."), this);
    advanced->setToolTip(tr("Calculation Details"));
    layout->addWidget(advanced);

    guessFrame = new QGroupBox(tr("Initial Guess"), this);
    auto* grid = new QGridLayout(guessFrame);
    for (int k = 0; k < 3; ++k) {
        // k indexes the structure (0 sI, 1 sII, 2 sH), matching HydGuessBox and the include and
        // guessChecked arrays.
        const QString name = kStructureNames[static_cast<size_t>(k)];
        include[k] = new QCheckBox(name + tr(" Hydrate"), guessFrame);
        include[k]->setToolTip(tr("Account for ") + name + tr(" Hydrate in Calculation"));
        guessCheck[k] = new QCheckBox(name, guessFrame);
        // The label starts as P for the default mode, and Refresh rewrites it for the current
        // mode.
        guessLabel[k] = new QLabel(tr("P = "), guessFrame);
        guessBox[k] = NumberEdit(&s.HydGuessBox[static_cast<size_t>(k)], 12, guessFrame);
        guessUnit[k] = new QLabel(guessFrame);
        grid->addWidget(include[k], k, 0);
        grid->addWidget(guessCheck[k], k, 1);
        grid->addWidget(guessLabel[k], k, 2);
        grid->addWidget(guessBox[k], k, 3);
        grid->addWidget(guessUnit[k], k, 4);
        connect(include[k], &QCheckBox::clicked, this, [this, k] { OnIncludeClicked(k); });
        connect(guessCheck[k], &QCheckBox::clicked, this, [this, k] { OnGuessClicked(k); });
        connect(guessBox[k], &QLineEdit::editingFinished, this, [this, k] {
            static bool checking = false;
            // Only a box the user may edit is checked: read-only boxes show results and unchecked
            // guesses are not used; the static flag makes a nested editingFinished, raised by
            // setFocus while checking, return at once.
            if (checking || guessBox[k]->isReadOnly() || !guessCheck[k]->isChecked()) return;
            checking = true;
            const std::string text = guessBox[k]->text().toStdString();
            // The check follows the mode: pressures in P given T, temperatures in T given P.
            const bool ok = ctx_.state->hydratePGivenT ? CheckPressureField(*ctx_.state, *ctx_.host, text)
                                                       : CheckTemperatureField(*ctx_.state, *ctx_.host, text);
            if (!ok) guessBox[k]->setFocus();
            checking = false;
        });
    }
    grid->setColumnStretch(3, 1);
    layout->addWidget(guessFrame);
    // The frame stays hidden until Advanced is checked; Refresh then shows it from the state.
    guessFrame->hide();

    auto* results = new QGridLayout;
    structure = new QLineEdit(this);
    SetEditable(structure, false);
    phases = new QLineEdit(this);
    SetEditable(phases, false);
    structureNote = new QLabel(this);
    structureNote->setWordWrap(true);
    structureNote->setStyleSheet("color: #b00000;");
    // The note is shown only while the state holds note text.
    structureNote->hide();
    results->addWidget(new QLabel(tr("Incipient Hydrate Structure"), this), 0, 0);
    results->addWidget(structure, 1, 0);
    results->addWidget(structureNote, 2, 0);
    results->addWidget(new QLabel(tr("Phases Present"), this), 3, 0);
    results->addWidget(phases, 4, 0);
    layout->addLayout(results);

    calculate = new QPushButton(tr("Calculate"), this);
    layout->addWidget(calculate, 0, Qt::AlignLeft);
    layout->addStretch(1);

    connect(pGivenT, &QRadioButton::clicked, this, [this] { SelectMode(true); });
    connect(tGivenP, &QRadioButton::clicked, this, [this] { SelectMode(false); });
    connect(advanced, &QCheckBox::clicked, this, [this](bool on) {
        ctx_.state->panels.hydrate.advanced = on;
        if (on) {
            DetPha(*ctx_.state);
        } else {
            // Leaving Advanced includes all three structures again, so no structure stays excluded
            // while the frame is hidden.
            ctx_.state->panels.hydrate.include = {true, true, true};
        }
        Refresh();
    });
    // Return in the T or P box runs the calculation; the guess boxes are not wired to it.
    for (QLineEdit* e : {tBox, pBox}) connect(e, &QLineEdit::returnPressed, calculate, &QPushButton::click);
}

void HydratePanel::SelectMode(bool toPGivenT) {
    // SwitchHydrateMode changes the state, and Refresh then redraws every box and caption for the
    // new mode.
    SwitchHydrateMode(*ctx_.state, toPGivenT);
    Refresh();
}

void HydratePanel::OnIncludeClicked(int k) {
    WorkbenchState& s = *ctx_.state;
    s.panels.hydrate.include[static_cast<size_t>(k)] = include[k]->isChecked();
    // A kind not yet listed is added first; structure numbers start at 1, so k = 0 (sI) passes 1.
    // Unchecking removes nothing from the list.
    if (include[k]->isChecked() && !Listed(s, kFirstHydrateKind + k))
        IncludeHydrateStructure(s, k + 1, MakeRunnerHooks());
    // Only the frame's enabling is redone here, not the whole panel.
    ApplyStructureRule();
}

void HydratePanel::OnGuessClicked(int k) {
    WorkbenchState& s = *ctx_.state;
    s.panels.hydrate.guessChecked[static_cast<size_t>(k)] = guessCheck[k]->isChecked();
    NumberBox& box = s.HydGuessBox[static_cast<size_t>(k)];
    // Text that is no number is cleared, so the box starts empty instead of showing leftover text.
    if (!IsNumber(box.text)) box.Clear();
    Refresh();
}

void HydratePanel::ApplyStructureRule() {
    const WorkbenchState& s = *ctx_.state;
    const auto& h = s.panels.hydrate;
    for (int k = 0; k < 3; ++k) {
        const size_t i = static_cast<size_t>(k);
        // Enabling goes in three steps: the include box needs the kind listed, the guess check and
        // its captions also need it included, and the box also needs the guess checked. For
        // example, sII listed and included but not checked has a working guess check and a
        // read-only box.
        const bool candidate = Listed(s, kFirstHydrateKind + k);
        include[k]->setEnabled(candidate);
        // The checked states come from the state even while disabled, so a choice comes back when
        // the structure is listed again.
        include[k]->setChecked(h.include[i]);
        const bool active = candidate && h.include[i];
        guessCheck[k]->setEnabled(active);
        guessCheck[k]->setChecked(h.guessChecked[i]);
        guessLabel[k]->setEnabled(active);
        guessUnit[k]->setEnabled(active);
        const bool editable = active && h.guessChecked[i];
        // A structure's box shows its result when it takes no guess.
        SetEditable(guessBox[k], editable);
    }
}

void HydratePanel::Refresh() {
    WorkbenchState& s = *ctx_.state;
    const bool pt = s.hydratePGivenT;
    pGivenT->setChecked(pt);
    tGivenP->setChecked(!pt);
    // The box that is not given shows the result.
    SetEditable(tBox, pt);
    SetEditable(pBox, !pt);
    ShowBox(tBox, s.TBox[7]);
    ShowBox(pBox, s.PBox[7]);
    const UnitCaptions c = Captions(s);
    tUnit->setText(Q(c.temperature));
    pUnit->setText(Q(c.pressure));
    for (size_t k = 0; k < 3; ++k) {
        // The guess captions follow the mode, and their unit comes from c.hydrateGuess.
        guessLabel[k]->setText(pt ? tr("P = ") : tr("T = "));
        guessUnit[k]->setText(Q(c.hydrateGuess));
        ShowBox(guessBox[k], s.HydGuessBox[k]);
    }
    calculate->setToolTip(pt ? tr("Determine Hydrate Formation P at T") : tr("Determine Hydrate Formation T at P"));
    advanced->setChecked(s.panels.hydrate.advanced);
    guessFrame->setVisible(s.panels.hydrate.advanced);
    // The rule runs after the guess texts are shown, so each box's editability matches the current
    // checks.
    ApplyStructureRule();
    ShowText(structure, s.panels.hydrate.structure);
    structureNote->setText(Q(s.panels.hydrate.structureNote));
    structureNote->setVisible(!s.panels.hydrate.structureNote.empty());
    ShowText(phases, s.panels.hydrate.phasesPresent);
}

}  // namespace tavrel::workbench::qt
