/*
 * Builds three modal settings dialogs over a shared WorkbenchState. The convergence dialog writes
 * each edit straight into state_.convergence, checks boxes through a FieldGuard, and on Cancel
 * puts back the snapshot taken at opening. The output options dialog writes each checkbox into the
 * state as it toggles, with no undo. The phases dialog edits a working copy taken from
 * OpenPhasesDialog and hands it to PhasesDialogOk or PhasesDialogCancel. Each Run function
 * constructs its dialog on the stack and runs exec().
 */
#include "settings_dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "field_guard.h"
#include "workbench_dialogs.h"

namespace tavrel::workbench::qt {

namespace {

// Maps a Box index to the criterion string it edits; any index past kCompositionIterations,
// including kTimeOut, falls to the time-out field.
std::string& ConvergenceText(ConvergenceCriterion& c, int box) {
    switch (box) {
        case ConvergenceDialog::kGibbsTolerance: return c.gibbsToleranceExponent;
        case ConvergenceDialog::kCompositionTolerance: return c.compositionToleranceExponent;
        case ConvergenceDialog::kGibbsIterations: return c.gibbsMaxIterations;
        case ConvergenceDialog::kCompositionIterations: return c.compositionMaxIterations;
        default: return c.timeOut;
    }
}

// Only Ok and Cancel are wired here; the caller must connect the returned Default button itself.
QDialogButtonBox* OkCancelDefault(QDialog* dialog, QPushButton*& defaultButton) {
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    defaultButton = buttons->addButton("&Default", QDialogButtonBox::ResetRole);
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return buttons;
}

}  // namespace

// ---- Convergence Criterion ----

ConvergenceDialog::ConvergenceDialog(WorkbenchState& state, UiHost& host, QWidget* parent)
    : QDialog(parent), state_(state), host_(host), remembered_(OpenConvergenceDialog(state)) {
    setWindowTitle("Convergence Criterion");
    guard_ = new FieldGuard(this);

    // The lambda captures b by value, so each box writes its own field. Qt emits textEdited only
    // for user typing, not for setText, so ShowValues refreshing the boxes does not write back
    // into the state.
    for (int b = 0; b < 5; ++b) {
        auto* box = new QLineEdit;
        box->setMaximumWidth(90);
        boxes_[static_cast<size_t>(b)] = box;
        connect(box, &QLineEdit::textEdited, this,
                [this, b](const QString& text) { ConvergenceText(state_.convergence, b) = text.toStdString(); });
        // The time-out box is left out, so Up and Down only cycle among the four tolerance and
        // iteration boxes.
        if (b <= kCompositionIterations) box->installEventFilter(this);
    }
    for (Box b : {kGibbsTolerance, kCompositionTolerance})
        guard_->Watch(boxes_[b], [this, b] { return CheckToleranceField(host_, boxes_[b]->text().toStdString()); });
    for (Box b : {kGibbsIterations, kCompositionIterations})
        guard_->Watch(boxes_[b], [this, b] { return CheckIterationsField(host_, boxes_[b]->text().toStdString()); });
    guard_->Watch(boxes_[kTimeOut], [this] { return CheckTimeOutField(host_, boxes_[kTimeOut]->text().toStdString()); });

    auto* tolerance = new QGroupBox("Tolerance");
    auto* tolGrid = new QGridLayout(tolerance);
    auto* iterations = new QGroupBox("Maximum Iterations");
    auto* iterGrid = new QGridLayout(iterations);
    // The captions repeat, so the second pair uses different mnemonic letters to keep Alt
    // shortcuts distinct.
    const char* names[] = {"&Gibbs Energy", "&Composition", "G&ibbs Energy", "C&omposition"};
    for (int b = 0; b < 4; ++b) {
        auto* label = new QLabel(names[b]);
        label->setBuddy(boxes_[static_cast<size_t>(b)]);
        // b 0 and 1 go to the tolerance grid and b 2 and 3 to the iterations grid, each at row b %
        // 2. For example, b = 3 lands at row 1 of iterGrid. Only tolerance rows get the "1E- "
        // prefix column, since those boxes hold an exponent.
        QGridLayout* grid = b < 2 ? tolGrid : iterGrid;
        grid->addWidget(label, b % 2, 0);
        if (b < 2) grid->addWidget(new QLabel("1E- "), b % 2, 1, Qt::AlignRight);
        grid->addWidget(boxes_[static_cast<size_t>(b)], b % 2, 2);
    }
    for (QGridLayout* grid : {tolGrid, iterGrid}) grid->setColumnStretch(0, 1);

    initialGuess_ = new QComboBox;
    // Items are added before the signal is connected, so filling the list does not write into the
    // state.
    initialGuess_->addItems({kIdealKValues, kIncipientKValues});
    connect(initialGuess_, &QComboBox::currentTextChanged, this,
            [this](const QString& text) { state_.convergence.initialGuess = text.toStdString(); });
    auto* other = new QGridLayout;
    auto* guessLabel = new QLabel("Initial &Guess Routine");
    guessLabel->setBuddy(initialGuess_);
    auto* timeLabel = new QLabel("&Time Out");
    timeLabel->setBuddy(boxes_[kTimeOut]);
    other->addWidget(guessLabel, 0, 0);
    other->addWidget(initialGuess_, 0, 1, 1, 2);
    other->addWidget(timeLabel, 1, 0);
    other->addWidget(boxes_[kTimeOut], 1, 1);
    other->addWidget(new QLabel("seconds"), 1, 2);
    other->setColumnStretch(0, 1);

    auto* buttons = OkCancelDefault(this, default_);
    KeepFocusOff({buttons->button(QDialogButtonBox::Ok), buttons->button(QDialogButtonBox::Cancel), default_});
    // ShowValues must follow DefaultConvergence, because the boxes are not bound to the state and
    // would otherwise keep showing the old texts.
    connect(default_, &QPushButton::clicked, this, [this] {
        DefaultConvergence(state_);
        ShowValues();
    });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tolerance);
    layout->addWidget(iterations);
    layout->addLayout(other);
    layout->addWidget(buttons);
    ShowValues();
}

void ConvergenceDialog::ShowValues() {
    for (int b = 0; b < 5; ++b)
        boxes_[static_cast<size_t>(b)]->setText(QString::fromStdString(ConvergenceText(state_.convergence, b)));
    const int guess = initialGuess_->findText(QString::fromStdString(state_.convergence.initialGuess));
    // A stored guess that is not in the list shows the first entry.
    initialGuess_->setCurrentIndex(guess >= 0 ? guess : 0);
}

bool ConvergenceDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            // Finds the index of the watched box. Down adds 1 and Up subtracts 1. Past either end,
            // for example Down on kCompositionIterations giving 4, the focus stays put, yet the
            // key is still consumed.
            for (int b = 0; b <= kCompositionIterations; ++b) {
                if (boxes_[static_cast<size_t>(b)] != watched) continue;
                const int next = b + (key == Qt::Key_Down ? 1 : -1);
                if (next >= 0 && next <= kCompositionIterations)
                    boxes_[static_cast<size_t>(next)]->setFocus(Qt::TabFocusReason);
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void ConvergenceDialog::accept() {
    // A failed check returns without closing, so the dialog stays open for a correction and the
    // state keeps the typed values.
    if (!guard_->CheckAll()) return;
    state_.changes |= kChangeSettings;
    QDialog::accept();
}

void ConvergenceDialog::reject() {
    // The edits already reached the state as they were typed, so Cancel has to restore the
    // snapshot taken in the constructor.
    CancelConvergenceDialog(state_, remembered_);
    QDialog::reject();
}

bool RunConvergenceDialog(WorkbenchState& state, UiHost& host, QWidget* parent) {
    ConvergenceDialog dialog(state, host, parent);
    return dialog.exec() == QDialog::Accepted;
}

// ---- Output Options ----

OutputOptionsDialog::OutputOptionsDialog(WorkbenchState& state, QWidget* parent) : QDialog(parent) {
    setWindowTitle("Output Options");
    auto* group = new QGroupBox("Print in the report");
    auto* column = new QVBoxLayout(group);
    const char* captions[] = {"&Feed Composition", "&Molecular Weight", "&Volume", "&Density",
                              "&Enthalpy", "E&ntropy", "&Hydrate Cage Occupacy"};
    // OutputOption is indexed 1 to 7 and options_ 0 to 6, hence the k - 1 offsets.
    for (int k = 1; k <= 7; ++k) {
        auto* box = new QCheckBox(captions[k - 1]);
        // The box is set before the toggle handler is connected, so opening the dialog does not
        // raise kChangeSettings.
        box->setChecked(state.OutputOption[static_cast<size_t>(k)]);
        // The boxes are the settings: they act at the next report however the dialog closes.
        connect(box, &QCheckBox::toggled, this, [&state, k](bool on) {
            state.OutputOption[static_cast<size_t>(k)] = on;
            state.changes |= kChangeSettings;
        });
        column->addWidget(box);
        options_[static_cast<size_t>(k - 1)] = box;
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(buttons);
}

// Always true: the toggles have already changed the state whichever way the dialog closes.
bool RunOutputOptionsDialog(WorkbenchState& state, UiHost&, QWidget* parent) {
    OutputOptionsDialog dialog(state, parent);
    dialog.exec();
    return true;
}

// ---- Phases ----

PhasesDialog::PhasesDialog(WorkbenchState& state, UiHost& host, const RunnerHooks& hooks, QWidget* parent)
    : QDialog(parent), state_(state), host_(host), hooks_(hooks), dialog_(OpenPhasesDialog(state)) {
    setWindowTitle("Phases");
    auto* group = new QGroupBox("Phases that may form");
    auto* grid = new QGridLayout(group);
    for (int kind = 1; kind <= kPhaseKinds; ++kind) {
        auto* box = new QCheckBox(kPhaseCheckCaptions[static_cast<size_t>(kind - 1)]);
        connect(box, &QCheckBox::toggled, this,
                [this, kind](bool on) { dialog_.boxes[static_cast<size_t>(kind)] = on; });
        // Fills columns of five. For example, kind 7 goes to row 1, column 1.
        grid->addWidget(box, (kind - 1) % 5, (kind - 1) / 5);
        boxes_[static_cast<size_t>(kind - 1)] = box;
    }
    auto* buttons = OkCancelDefault(this, default_);
    connect(default_, &QPushButton::clicked, this, [this] {
        DefaultPhases(dialog_);
        ShowBoxes();
    });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(buttons);
    ShowBoxes();
}

void PhasesDialog::ShowBoxes() {
    // Reads a copy, because each setChecked below fires toggled, which writes into dialog_.boxes
    // while the loop runs.
    const auto boxes = dialog_.boxes;
    for (int kind = 1; kind <= kPhaseKinds; ++kind)
        boxes_[static_cast<size_t>(kind - 1)]->setChecked(boxes[static_cast<size_t>(kind)]);
}

void PhasesDialog::accept() {
    // PhasesDialogOk can refuse, for example when no phase is checked, and the dialog then stays
    // open.
    if (!PhasesDialogOk(state_, host_, dialog_, hooks_)) return;
    QDialog::accept();
}

void PhasesDialog::reject() {
    PhasesDialogCancel(state_, dialog_, hooks_);
    QDialog::reject();
}

bool RunPhasesDialog(WorkbenchState& state, UiHost& host, const RunnerHooks& hooks, QWidget* parent) {
    PhasesDialog dialog(state, host, hooks, parent);
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace tavrel::workbench::qt
