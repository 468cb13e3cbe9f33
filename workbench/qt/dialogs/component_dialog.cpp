/*
 * Builds one check box per component id, each toggle writing state_.selection.checked directly,
 * plus a fraction-count combo that writes selection.pfCount. remembered_ holds the selection as
 * OpenComponentDialog returned it, and Cancel hands it back to CancelComponentDialog.
 * ComponentDialogOk can veto OK, and only an accepted dialog leads RunComponentDialog to apply the
 * selection through ApplyComponentSelection.
 */
#include "component_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "components.h"
#include "workbench_dialogs.h"

namespace tavrel::workbench::qt {

namespace {

// Id 14, for example, goes to row (14 - 1) % 10 = 3 and column (14 - 1) / 10 = 1.
constexpr int kHydrocarbonRows = 10;   // the thirty hydrocarbons in three columns

}  // namespace

ComponentDialog::ComponentDialog(WorkbenchState& state, UiHost& host, QWidget* parent)
    : QDialog(parent), state_(state), host_(host), remembered_(OpenComponentDialog(state)) {
    setWindowTitle("Feed Components");

    auto add_box = [this](int id, const QString& caption) {
        auto* box = new QCheckBox(caption);
        boxes_[id] = box;
        connect(box, &QCheckBox::toggled, this, [this, id](bool on) {
            state_.selection.checked[id] = on;
            // Only the first petroleum-fraction box shows or hides the count combo.
            if (id == kFirstPFId) {
                pfCount_->setVisible(on);
                pfCount_->setEnabled(on);
            }
        });
        return box;
    };

    auto* hydrocarbons = new QGroupBox("Hydrocarbons");
    auto* hcGrid = new QGridLayout(hydrocarbons);
    for (int id = 1; id <= 30; ++id)
        hcGrid->addWidget(add_box(id, QString::fromStdString(state.CompName[id]).trimmed()),
                          (id - 1) % kHydrocarbonRows, (id - 1) / kHydrocarbonRows);

    auto* fractions = new QGroupBox("Petroleum Fractions");
    auto* pfRow = new QHBoxLayout(fractions);
    pfCount_ = new QComboBox;
    // Item k - 1 holds the count k, so index 0 stands for one fraction.
    for (int k = 1; k <= kMaxPF; ++k) pfCount_->addItem(QString::number(k));
    connect(pfCount_, &QComboBox::currentIndexChanged, this,
            [this](int index) { state_.selection.pfCount = index + 1; });
    pfRow->addWidget(add_box(kFirstPFId, "&Petroleum Fraction"));
    pfRow->addWidget(pfCount_);
    pfRow->addStretch();

    auto* gases = new QGroupBox("Non-Combustibles");
    auto* gasColumn = new QVBoxLayout(gases);
    const char* gasNames[] = {"&Nitrogen", "&Hydrogen Sulfide", "Carbon &Dioxide", "&Xenon"};
    // The non-combustibles are ids 51 to 54, in the order of the captions.
    for (int k = 0; k < 4; ++k) gasColumn->addWidget(add_box(51 + k, gasNames[k]));

    auto* water = new QGroupBox("Water");
    auto* waterColumn = new QVBoxLayout(water);
    waterColumn->addWidget(add_box(kWaterId, "&Water"));

    auto* inhibitors = new QGroupBox("Thermodynamic Inhibitors");
    auto* inhibitorGrid = new QGridLayout(inhibitors);
    const char* inhibitorNames[] = {"&MeOH", "&EtOH", "ME&G", "Na&Cl", "&KCl", "CaC&l2"};
    // Six ids from kFirstAlcoholId fill three rows by two columns: k 0 to 2 in the first column
    // and k 3 to 5 in the second.
    for (int k = 0; k < 6; ++k) inhibitorGrid->addWidget(add_box(kFirstAlcoholId + k, inhibitorNames[k]), k % 3, k / 3);

    auto* buttons = new QDialogButtonBox(Qt::Vertical);
    ok_ = buttons->addButton(QDialogButtonBox::Ok);
    cancel_ = buttons->addButton(QDialogButtonBox::Cancel);
    // ResetRole keeps Clear All from emitting accepted or rejected, so it never closes the dialog.
    clearAll_ = buttons->addButton("Clear &All", QDialogButtonBox::ResetRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(clearAll_, &QPushButton::clicked, this, [this] {
        ClearAllComponents(state_);
        ShowSelection();
    });

    auto* right = new QVBoxLayout;
    right->addWidget(fractions);
    right->addWidget(gases);
    right->addWidget(water);
    right->addWidget(inhibitors);
    right->addStretch();
    auto* top = new QHBoxLayout(this);
    top->addWidget(hydrocarbons, 1);
    top->addLayout(right);
    top->addWidget(buttons);

    ShowSelection();
}

void ComponentDialog::ShowSelection() {
    // Setting boxes and the combo fires their signals, which write into state_.selection, so the
    // values are read from this copy taken before any of them change.
    const ComponentSelection selection = state_.selection;   // toggling writes into the state
    for (auto& [id, box] : boxes_) box->setChecked(selection.checked[id]);
    // An out-of-range count is clamped to 1..kMaxPF, with 0 showing as 1; if the index changes,
    // its signal stores the clamped count in the state.
    pfCount_->setCurrentIndex(std::clamp(selection.pfCount, 1, kMaxPF) - 1);
    const bool fractions = selection.checked[kFirstPFId];
    pfCount_->setVisible(fractions);
    pfCount_->setEnabled(fractions);
}

void ComponentDialog::accept() {
    // A false result returns before QDialog::accept, so the dialog stays open with the user's
    // choices.
    if (!ComponentDialogOk(state_, host_)) return;
    QDialog::accept();
}

void ComponentDialog::reject() {
    CancelComponentDialog(state_, remembered_);
    QDialog::reject();
}

bool RunComponentDialog(WorkbenchState& state, UiHost& host, const RunnerHooks& hooks, QWidget* parent) {
    ComponentDialog dialog(state, host, parent);
    if (dialog.exec() != QDialog::Accepted) return false;
    // The selection is applied only after the dialog has closed, and only when it was accepted.
    ApplyComponentSelection(state, host, hooks);
    return true;
}

}  // namespace tavrel::workbench::qt
