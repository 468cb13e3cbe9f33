#pragma once
// The settings dialogs: Convergence Criterion, Output Options and Phases.

#include <QDialog>
#include <array>

#include "runner_hooks.h"
#include "settings.h"
#include "ui_host.h"
#include "workbench_state.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace tavrel::workbench::qt {

class FieldGuard;

class ConvergenceDialog : public QDialog {
    Q_OBJECT
public:
    // Boxes in their vertical order (the Up and Down keys follow it).
    enum Box { kGibbsTolerance, kCompositionTolerance, kGibbsIterations, kCompositionIterations, kTimeOut };

    ConvergenceDialog(WorkbenchState& state, UiHost& host, QWidget* parent = nullptr);

    QLineEdit* Field(Box box) const { return boxes_[box]; }
    QComboBox* InitialGuess() const { return initialGuess_; }
    QPushButton* DefaultButton() const { return default_; }

    void accept() override;   // every box checked once more; a failure keeps the dialog open
    void reject() override;   // the values of the opening come back

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowValues();

    WorkbenchState& state_;
    UiHost& host_;
    ConvergenceCriterion remembered_;
    std::array<QLineEdit*, 5> boxes_{};
    QComboBox* initialGuess_ = nullptr;
    QPushButton* default_ = nullptr;
    FieldGuard* guard_ = nullptr;
};

class OutputOptionsDialog : public QDialog {
    Q_OBJECT
public:
    OutputOptionsDialog(WorkbenchState& state, QWidget* parent = nullptr);
    QCheckBox* Option(int k) const { return options_[static_cast<size_t>(k - 1)]; }   // 1..7

private:
    std::array<QCheckBox*, 7> options_{};
};

class PhasesDialog : public QDialog {
    Q_OBJECT
public:
    PhasesDialog(WorkbenchState& state, UiHost& host, const RunnerHooks& hooks, QWidget* parent = nullptr);
    QCheckBox* Phase(int kind) const { return boxes_[static_cast<size_t>(kind - 1)]; }   // 1..10
    QPushButton* DefaultButton() const { return default_; }

    void accept() override;
    void reject() override;

private:
    void ShowBoxes();

    WorkbenchState& state_;
    UiHost& host_;
    RunnerHooks hooks_;   // a copy: callers pass temporaries such as MakeRunnerHooks()
    workbench::PhasesDialog dialog_;
    std::array<QCheckBox*, kPhaseKinds> boxes_{};
    QPushButton* default_ = nullptr;
};

}  // namespace tavrel::workbench::qt
