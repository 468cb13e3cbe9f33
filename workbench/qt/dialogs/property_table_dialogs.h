#pragma once
// The property editors: "Component Property Menu" with its "BIP Input" table, "Petroleum
// Fraction Property Menu" and "Change PF Names". Each is a grid editor over the state's table.

#include <QDialog>
#include <array>
#include <vector>

#include "grid_editor.h"
#include "ui_host.h"
#include "workbench_state.h"

class QComboBox;
class QPushButton;
class QRadioButton;

namespace tavrel::workbench::qt {

class ComponentPropertyDialog : public QDialog {
    Q_OBJECT
public:
    // Shows the table as it stands (the caller has refreshed it).
    ComponentPropertyDialog(WorkbenchState& state, UiHost& host, QWidget* parent = nullptr);
    GridEditor* Grid() const { return grid_; }
    QPushButton* ResetButton() const { return reset_; }
    QPushButton* BIPButton() const { return bips_; }

    void accept() override;   // the table into Tc, Pc, Vc, Omega and MW
    void reject() override;   // the cells of the opening come back

private:
    WorkbenchState& state_;
    UiHost& host_;
    GridModel remembered_;
    GridEditor* grid_ = nullptr;
    QPushButton* reset_ = nullptr;
    QPushButton* bips_ = nullptr;
};

class BIPDialog : public QDialog {
    Q_OBJECT
public:
    BIPDialog(WorkbenchState& state, UiHost& host, QWidget* parent = nullptr);
    GridEditor* Grid() const { return grid_; }
    QPushButton* ResetButton() const { return reset_; }

    // The grid is the store: OK and Cancel only close, edits stay either way.
    void accept() override;
    void reject() override;

private:
    void GreyDiagonal();

    WorkbenchState& state_;
    GridEditor* grid_ = nullptr;
    QPushButton* reset_ = nullptr;
};

class PFPropertyDialog : public QDialog {
    Q_OBJECT
public:
    // Opens the table (defaults at the first opening) over the refreshed state.
    PFPropertyDialog(WorkbenchState& state, UiHost& host, QWidget* parent = nullptr);
    GridEditor* Grid() const { return grid_; }
    QComboBox* Defined(int fraction) const { return defined_[static_cast<size_t>(fraction - 1)]; }
    QRadioButton* KnownPair(PFKnownPair pair) const { return known_[static_cast<size_t>(pair)]; }
    QPushButton* ApplyButton() const { return apply_; }

    bool Apply();
    void accept() override;
    void reject() override;

private:
    void ShowTable();
    void ColourColumns();

    WorkbenchState& state_;
    UiHost& host_;
    GridModel remembered_;
    GridEditor* grid_ = nullptr;
    std::vector<QComboBox*> defined_;
    std::array<QRadioButton*, 3> known_{};
    QPushButton* apply_ = nullptr;
};

class PFNamesDialog : public QDialog {
    Q_OBJECT
public:
    PFNamesDialog(WorkbenchState& state, UiHost& host, QWidget* parent = nullptr);
    GridEditor* Grid() const { return grid_; }
    QPushButton* ApplyButton() const { return apply_; }
    bool Applied() const { return applied_; }

    void Apply();
    void accept() override;

private:
    WorkbenchState& state_;
    GridModel names_;
    GridEditor* grid_ = nullptr;
    QPushButton* apply_ = nullptr;
    bool applied_ = false;
};

}  // namespace tavrel::workbench::qt
