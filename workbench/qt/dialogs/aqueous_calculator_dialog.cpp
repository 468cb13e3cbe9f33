/*
 * Presents the AqueousCalculatorDialog state that OpenAqueousCalculator produced. Each box's edit
 * signal and each combo's text signal write straight into dialog_.entries. A FieldGuard checks
 * each text box when it is left. ShowEntries pushes the entries back into the widgets after
 * construction, after a normalize and after a refused OK. OK and Cancel hand the state to
 * AqueousCalculatorOk and AqueousCalculatorCancel, and OK's result decides whether the window
 * closes accepted, closes rejected or stays open.
 */
#include "aqueous_calculator_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "field_guard.h"
#include "window_fit.h"
#include "workbench_dialogs.h"

namespace tavrel::workbench::qt {

namespace {

// Items are added in array order; the first becomes current and stays so until Select picks
// another.
template <size_t N>
QComboBox* UnitList(const std::array<const char*, N>& entries) {
    auto* box = new QComboBox;
    for (const char* entry : entries) box->addItem(entry);
    return box;
}

// findText matches exactly and case-sensitively; text not in the list leaves the current item as
// it was.
void Select(QComboBox* box, const std::string& text) {
    const int index = box->findText(QString::fromStdString(text));
    if (index >= 0) box->setCurrentIndex(index);
}

}  // namespace

AqueousCalculatorWindow::AqueousCalculatorWindow(WorkbenchState& state, UiHost& host,
                                                 const engineclient::EngineClient& engine,
                                                 AqueousCalculatorDialog opened, QWidget* parent)
    : QDialog(parent), state_(state), host_(host), engine_(engine), dialog_(std::move(opened)) {
    setWindowTitle("Aqueous Phase Calculator");
    guard_ = new FieldGuard(this);
    // `e` refers into dialog_, which lives as long as the window; ShowEntries assigns into
    // dialog_.entries rather than replacing dialog_, so the references captured below stay valid.
    AqueousCalculatorEntries& e = dialog_.entries;

    // Water.
    waterAmount_ = new QLineEdit;
    waterUnit_ = UnitList(kWaterAmountUnits);
    // textEdited fires only for typing, not for setText, so ShowEntries filling the box does not
    // write back.
    connect(waterAmount_, &QLineEdit::textEdited, this, [&e](const QString& t) { e.waterAmount = t.toStdString(); });
    connect(waterUnit_, &QComboBox::currentTextChanged, this, [&e](const QString& t) { e.waterUnit = t.toStdString(); });
    // After the check the box is refilled from the entry, so it shows the string exactly as the
    // check left it.
    guard_->Watch(waterAmount_, [this, &e] {
        const bool ok = CheckWaterAmount(host_, e.waterAmount);
        waterAmount_->setText(QString::fromStdString(e.waterAmount));
        return ok;
    });
    auto* water = new QGroupBox("Water");
    auto* waterGrid = new QGridLayout(water);
    auto* waterLabel = new QLabel("&Amount");
    waterLabel->setBuddy(waterAmount_);
    waterGrid->addWidget(waterLabel, 0, 0);
    waterGrid->addWidget(waterAmount_, 0, 1);
    waterGrid->addWidget(waterUnit_, 0, 2);
    waterGrid->setColumnStretch(2, 1);

    // One group per additive: amount and unit, then the members' percentages and the basis.
    auto additive_group = [this](Additive additive, const QString& title, const std::array<const char*, 3>& members,
                                 QComboBox* unit, const QString& amountCaption, const QString& normalizeCaption) {
        // `b` and `a` are references to members, which is why the lambdas below may capture them
        // by reference.
        AdditiveBoxes& b = additive == Additive::Alcohol ? alcohol_ : salt_;
        AqueousAdditiveEntries& a = EntriesOf(additive);
        b.amount = new QLineEdit;
        b.unit = unit;
        b.basis = new QComboBox;
        b.basis->addItems({kMolePercentBasis, kWeightPercentBasis});
        b.normalize = new QPushButton(normalizeCaption);
        // Without focus the button never takes it from a box, so clicking it does not trigger the
        // guard's leave check.
        b.normalize->setFocusPolicy(Qt::NoFocus);
        connect(b.amount, &QLineEdit::textEdited, this, [&a](const QString& t) { a.amount = t.toStdString(); });
        connect(b.unit, &QComboBox::currentTextChanged, this, [&a](const QString& t) { a.unit = t.toStdString(); });
        connect(b.basis, &QComboBox::currentTextChanged, this, [&a](const QString& t) { a.basis = t.toStdString(); });
        // NormalizeAdditive works on dialog_, and ShowEntries then puts the recomputed percentages
        // into the boxes.
        connect(b.normalize, &QPushButton::clicked, this, [this, additive] {
            NormalizeAdditive(state_, host_, dialog_, additive);
            ShowEntries();
        });
        guard_->Watch(b.amount, [this, additive, &a, &b] {
            const bool ok = CheckAdditiveAmount(host_, additive, a.amount);
            b.amount->setText(QString::fromStdString(a.amount));
            return ok;
        });

        auto* group = new QGroupBox(title);
        auto* grid = new QGridLayout(group);
        auto* amountLabel = new QLabel(amountCaption);
        amountLabel->setBuddy(b.amount);
        grid->addWidget(amountLabel, 0, 0);
        grid->addWidget(b.amount, 0, 1);
        grid->addWidget(b.unit, 0, 2, 1, 2);
        // k indexes both the member names and the percent slots, with member k on grid row 1 + k.
        for (int k = 0; k < 3; ++k) {
            auto* box = new QLineEdit;
            b.percent[static_cast<size_t>(k)] = box;
            connect(box, &QLineEdit::textEdited, this,
                    [&a, k](const QString& t) { a.percent[static_cast<size_t>(k)] = t.toStdString(); });
            // This check reads the box's text, not the entry, and does not refill the box.
            guard_->Watch(box, [this, additive, box] {
                return CheckAdditiveComposition(host_, additive, box->text().toStdString());
            });
            grid->addWidget(new QLabel(members[static_cast<size_t>(k)]), 1 + k, 0);
            grid->addWidget(box, 1 + k, 1);
        }
        auto* basisLabel = new QLabel("Composition in");
        basisLabel->setBuddy(b.basis);
        grid->addWidget(basisLabel, 1, 2);
        grid->addWidget(b.basis, 1, 3);
        // The Normalize button sits in the last column on the third member's row, below the basis
        // selector.
        grid->addWidget(b.normalize, 3, 3);
        grid->setColumnStretch(2, 1);
        return group;
    };
    // The order of the member names fixes which percent slot each member uses: MeOH is slot 0 and
    // MEG is slot 2.
    QGroupBox* alcohols = additive_group(Additive::Alcohol, "Alcohols and Glycol", {"MeOH", "EtOH", "MEG"},
                                         UnitList(kAlcoholAmountUnits), "A&lcohol Amount", "&Normalize");
    QGroupBox* salts = additive_group(Additive::Salt, "Salts", {"NaCl", "KCl", "CaCl2"},
                                      UnitList(kSaltAmountUnits), "&Salt Amount", "N&ormalize");

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    // OK and Cancel take no focus, so pressing them never counts as leaving a box.
    KeepFocusOff({buttons->button(QDialogButtonBox::Ok), buttons->button(QDialogButtonBox::Cancel)});
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(water);
    layout->addWidget(alcohols);
    layout->addWidget(salts);
    layout->addWidget(buttons);
    qtlook::KeepBoxesReadable(this);

    // The boxes start empty, so this first fill brings in the entries that OpenAqueousCalculator
    // supplied.
    ShowEntries();
}

AqueousAdditiveEntries& AqueousCalculatorWindow::EntriesOf(Additive additive) {
    return additive == Additive::Alcohol ? dialog_.entries.alcohol : dialog_.entries.salt;
}

void AqueousCalculatorWindow::ShowEntries() {
    // Selecting a combo item fires currentTextChanged, which writes into dialog_.entries; reading
    // from the copy and restoring it at the end leaves the entries as they were before the
    // refresh.
    const AqueousCalculatorEntries e = dialog_.entries;   // the widgets' signals write back into it
    waterAmount_->setText(QString::fromStdString(e.waterAmount));
    Select(waterUnit_, e.waterUnit);
    for (Additive additive : {Additive::Alcohol, Additive::Salt}) {
        AdditiveBoxes& b = additive == Additive::Alcohol ? alcohol_ : salt_;
        const AqueousAdditiveEntries& a = additive == Additive::Alcohol ? e.alcohol : e.salt;
        // The additive's enabled flag governs the amount, unit, basis and Normalize widgets, while
        // each percent box follows its own listed flag; FieldGuard::CheckAll skips the disabled
        // boxes.
        const bool enabled = additive == Additive::Alcohol ? dialog_.alcoholEnabled : dialog_.saltEnabled;
        const auto& listed = additive == Additive::Alcohol ? dialog_.alcoholListed : dialog_.saltListed;
        b.amount->setText(QString::fromStdString(a.amount));
        Select(b.unit, a.unit);
        Select(b.basis, a.basis);
        for (QWidget* w : {static_cast<QWidget*>(b.amount), static_cast<QWidget*>(b.unit),
                           static_cast<QWidget*>(b.basis), static_cast<QWidget*>(b.normalize)})
            w->setEnabled(enabled);
        for (size_t k = 0; k < 3; ++k) {
            b.percent[k]->setText(QString::fromStdString(a.percent[k]));
            b.percent[k]->setEnabled(listed[k]);
        }
    }
    dialog_.entries = e;
}

void AqueousCalculatorWindow::accept() {
    switch (AqueousCalculatorOk(state_, host_, engine_, dialog_)) {
        case AqueousCalculatorResult::Applied: QDialog::accept(); return;
        case AqueousCalculatorResult::Closed: QDialog::reject(); return;
        // OK may have changed the entries before refusing, so the widgets are refilled.
        case AqueousCalculatorResult::StayOpen: ShowEntries(); return;
    }
}

void AqueousCalculatorWindow::reject() {
    // Escape and the window's close button also go through this override, so they save the entries
    // too.
    AqueousCalculatorCancel(state_, dialog_);
    QDialog::reject();
}

bool RunAqueousCalculatorDialog(WorkbenchState& state, UiHost& host, const engineclient::EngineClient& engine,
                                QWidget* parent) {
    // An empty result means the calculator could not be opened; no window is shown and the call
    // reports false.
    auto opened = OpenAqueousCalculator(state, host);
    if (!opened) return false;
    AqueousCalculatorWindow dialog(state, host, engine, std::move(*opened), parent);
    // Only the Applied result calls QDialog::accept, so true means the amounts went into the feed
    // grid.
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace tavrel::workbench::qt
