/*
 * Lets the user pick one unit for each of six quantities from combo boxes built from the unit
 * lists. Each box opens on the state's current choice. Apply, and OK through it, copies the chosen
 * texts into UnitChoice, runs SetUnits and then ChangeUnits, and flags kChangeUnits. Cancel undoes
 * nothing that an earlier Apply already did.
 */
#include "units_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "units.h"
#include "workbench_dialogs.h"

namespace tavrel::workbench::qt {

UnitsDialog::UnitsDialog(WorkbenchState& state, UiHost& host, QWidget* parent)
    : QDialog(parent), state_(state), host_(host) {
    setWindowTitle("Units");
    auto* form = new QFormLayout;
    const char* captions[] = {"&Temperature", "&Pressure", "&Volume", "&Density", "&Enthalpy", "E&ntropy"};
    for (int list = 0; list < 6; ++list) {
        auto* box = new QComboBox;
        for (int k = 0; k < UnitListSize(list); ++k)
            box->addItem(QString::fromUtf8(UnitListEntry(list, k).data(),
                                           static_cast<int>(UnitListEntry(list, k).size())));
        const int current = UnitListPosition(list, state.UnitChoice[static_cast<size_t>(list)]);
        // A stored choice that is not in the list shows the first entry.
        box->setCurrentIndex(current >= 0 ? current : 0);
        auto* label = new QLabel(captions[list]);
        label->setBuddy(box);
        form->addRow(label, box);
        lists_[static_cast<size_t>(list)] = box;
    }

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    apply_ = buttons->addButton("&Apply", QDialogButtonBox::ApplyRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(apply_, &QPushButton::clicked, this, &UnitsDialog::Apply);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

void UnitsDialog::Apply() {
    // All six choices are stored before SetUnits runs, so the conversions see the new units
    // together.
    for (size_t list = 0; list < lists_.size(); ++list)
        state_.UnitChoice[list] = lists_[list]->currentText().toStdString();
    SetUnits(state_);
    ChangeUnits(state_, host_);
    state_.changes |= kChangeUnits;
    // Marks that the state's units changed. RunUnitsDialog returns this flag.
    applied_ = true;
}

void UnitsDialog::accept() {
    Apply();
    QDialog::accept();
}

// True also after Apply and Cancel: the state's units have changed all the same.
bool RunUnitsDialog(WorkbenchState& state, UiHost& host, QWidget* parent) {
    UnitsDialog dialog(state, host, parent);
    dialog.exec();
    return dialog.Applied();
}

}  // namespace tavrel::workbench::qt
