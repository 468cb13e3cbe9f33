#pragma once
// The "Inhibitor Requirement" dialog: design pressure, lowest line temperature, subcooling
// margin and the inhibitor's make-up by weight; Calculate runs the dose search (its report goes
// to the output box) and "Add to Feed" writes the dose into the feed grid.

#include <QDialog>
#include <array>
#include <functional>
#include <vector>

#include "curve_family_workbook.h"
#include "engine_client.h"
#include "inhibitor_dose.h"
#include "ui_host.h"
#include "workbench_state.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace tavrel::workbench::qt {

// Shows hydrate curves at several concentrations over the dialog (a plot window).
using CurvesView = std::function<void(QWidget* over, const CurveFamilyLabels&, const std::vector<CurveSeries>&)>;

// The concentrations of the "Curves" button, wt% of water + inhibitor; the dose is added.
inline constexpr std::array<double, 4> kCurveConcentrations = {0.0, 10.0, 20.0, 30.0};
inline constexpr int kCurvePoints = 12;

class InhibitorRequirementWindow : public QDialog {
    Q_OBJECT
public:
    InhibitorRequirementWindow(WorkbenchState& state, UiHost& host, const engineclient::EngineClient& engine,
                               QWidget* parent = nullptr, CurvesView curvesView = {});

    QLineEdit* Pressure() const { return pressure_; }
    QLineEdit* LowestT() const { return lowestT_; }
    QLineEdit* Margin() const { return margin_; }
    QLineEdit* Percent(int member) const { return percent_[static_cast<size_t>(member)]; }
    QPushButton* CalculateButton() const { return calculate_; }
    QPushButton* AddButton() const { return add_; }
    QPushButton* CurvesButton() const { return curves_; }
    QLabel* Answer() const { return answer_; }
    const InhibitorDose& Dose() const { return dose_; }

    // Reads the boxes and runs the search; a message for a box that is not a number.
    void Calculate();
    // Writes the dose into the feed grid and closes.
    void AddToFeed();
    // Hydrate curves from a tenth of the design pressure up to it, at the standard
    // concentrations and the dose; points that failed are named in a message.
    void ShowCurves();

private:
    // The boxes as inputs; false after the message for one that is not a number.
    bool ReadInputs(InhibitorDoseInputs& inputs);

    WorkbenchState& state_;
    UiHost& host_;
    const engineclient::EngineClient& engine_;
    QLineEdit* pressure_ = nullptr;
    QLineEdit* lowestT_ = nullptr;
    QLineEdit* margin_ = nullptr;
    std::array<QLineEdit*, 3> percent_{};
    QPushButton* calculate_ = nullptr;
    QPushButton* add_ = nullptr;
    QPushButton* curves_ = nullptr;
    CurvesView curvesView_;
    QLabel* answer_ = nullptr;
    InhibitorDose dose_;
};

}  // namespace tavrel::workbench::qt
