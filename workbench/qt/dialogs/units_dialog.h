#pragma once
// The Units dialog: six lists; OK and Apply read every box with the old factors, apply the
// new choices and show every value again in the new units.

#include <QDialog>
#include <array>

#include "ui_host.h"
#include "workbench_state.h"

class QComboBox;
class QPushButton;

namespace tavrel::workbench::qt {

class UnitsDialog : public QDialog {
    Q_OBJECT
public:
    UnitsDialog(WorkbenchState& state, UiHost& host, QWidget* parent = nullptr);

    QComboBox* List(int list) const { return lists_[static_cast<size_t>(list)]; }
    QPushButton* ApplyButton() const { return apply_; }
    // Apply pressed (or OK): the state holds the new units.
    bool Applied() const { return applied_; }
    void Apply();
    void accept() override;

private:
    WorkbenchState& state_;
    UiHost& host_;
    std::array<QComboBox*, 6> lists_{};
    QPushButton* apply_ = nullptr;
    bool applied_ = false;
};

}  // namespace tavrel::workbench::qt
