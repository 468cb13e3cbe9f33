#pragma once
// The component selection dialog: one check box per catalogue entry, grouped, with the
// petroleum-fraction count that is shown only while "Petroleum Fraction" is checked.

#include <QDialog>
#include <map>

#include "runner_hooks.h"
#include "ui_host.h"
#include "workbench_state.h"

class QCheckBox;
class QComboBox;
class QPushButton;

namespace tavrel::workbench::qt {

class ComponentDialog : public QDialog {
    Q_OBJECT
public:
    ComponentDialog(WorkbenchState& state, UiHost& host, QWidget* parent = nullptr);

    QCheckBox* Box(int id) const { return boxes_.at(id); }
    QComboBox* FractionCount() const { return pfCount_; }
    QPushButton* OkButton() const { return ok_; }
    QPushButton* CancelButton() const { return cancel_; }
    QPushButton* ClearAllButton() const { return clearAll_; }

    void accept() override;   // the limit checks; a refusal keeps the dialog open
    void reject() override;   // the remembered check states come back

private:
    void ShowSelection();

    WorkbenchState& state_;
    UiHost& host_;
    ComponentSelection remembered_;
    std::map<int, QCheckBox*> boxes_;
    QComboBox* pfCount_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QPushButton* clearAll_ = nullptr;
};

}  // namespace tavrel::workbench::qt
