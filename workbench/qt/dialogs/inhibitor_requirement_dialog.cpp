/*
 * Builds and runs the inhibitor requirement dialog: three line inputs, one weight-share box per
 * alcohol, an answer label and Calculate, Curves and Add to Feed buttons. ReadInputs parses the
 * boxes and converts them from the user's units, and both Calculate and ShowCurves go through it
 * before doing anything else. Calculate keeps its result in dose_, which decides whether Add to
 * Feed is enabled and whether ShowCurves adds a dose curve. AddToFeed accepts the dialog only when
 * AddDoseToFeed succeeds, so RunInhibitorRequirementDialog returns true only in that case.
 */
#include "inhibitor_requirement_dialog.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cstdio>
#include <optional>

#include "feed.h"
#include "field_guard.h"
#include "hydrate_curve_family.h"
#include "inhibitor_concentration.h"
#include "number_text.h"
#include "runner.h"
#include "units.h"
#include "workbench_dialogs.h"

namespace tavrel::workbench::qt {

namespace {

// Labels in the same order as percent_ and in.share; index k also pairs with the component id
// kFirstAlcoholId + k.
constexpr std::array<const char*, 3> kMembers = {"MeOH", "EtOH", "MEG"};

std::string dose_summary(const WorkbenchState& s, const InhibitorDose& d) {
    // Any outcome other than a dose shows the outcome's own message unchanged.
    if (d.outcome != DoseOutcome::Dose) return d.message;
    char text[200];
    // A flashed dose reports the aqueous-phase percent, otherwise the feed percent; %% prints a
    // literal percent sign, and snprintf cuts the text at 199 characters.
    std::snprintf(text, sizeof text, "%.4g wt%% in the water + inhibitor of the aqueous phase; %.5g %s to inject.",
                  d.flashed ? d.aqueousWeightPercent : d.feedWeightPercent, d.total, kFeedUnitNames[s.FeedT]);
    return text;
}

}  // namespace

InhibitorRequirementWindow::InhibitorRequirementWindow(WorkbenchState& state, UiHost& host,
                                                       const engineclient::EngineClient& engine, QWidget* parent,
                                                       CurvesView curvesView)
    : QDialog(parent), state_(state), host_(host), engine_(engine), curvesView_(std::move(curvesView)) {
    setWindowTitle(kInhibitorDoseTitle);
    const QString tUnit = QString::fromStdString(state.UnitLabel[0]);
    const QString pUnit = QString::fromStdString(state.UnitLabel[1]);

    auto* line = new QGroupBox("Line");
    auto* lineGrid = new QGridLayout(line);
    pressure_ = new QLineEdit;
    lowestT_ = new QLineEdit;
    // Only the margin starts filled; pressure and lowest temperature start empty, so ReadInputs
    // reports them until they are typed.
    margin_ = new QLineEdit(QString::number(kDefaultSubcoolingMargin));
    const std::array<std::pair<QString, QLineEdit*>, 3> rows = {
        std::pair{QString("Design &Pressure (%1)").arg(pUnit), pressure_},
        std::pair{QString("&Lowest Temperature (%1)").arg(tUnit), lowestT_},
        std::pair{QString("Subcooling &Margin (%1)").arg(tUnit), margin_}};
    // Each label is the buddy of its box, so the & mnemonic in the label moves focus to that box.
    for (int r = 0; r < 3; ++r) {
        auto* label = new QLabel(rows[static_cast<size_t>(r)].first);
        label->setBuddy(rows[static_cast<size_t>(r)].second);
        lineGrid->addWidget(label, r, 0);
        lineGrid->addWidget(rows[static_cast<size_t>(r)].second, r, 1);
    }

    auto* inhibitor = new QGroupBox("Inhibitor (weight%)");
    auto* inhibitorGrid = new QGridLayout(inhibitor);
    int shown = 0;
    for (int k = 0; k < 3; ++k) {
        auto* box = new QLineEdit;
        percent_[static_cast<size_t>(k)] = box;
        // A member's box is usable only when ListPositionOf gives a nonzero position for its id.
        box->setEnabled(ListPositionOf(state, kFirstAlcoholId + k) != 0);
        // shown++ == 0 holds only for the first enabled box, which gets 100; for example with MeOH
        // disabled and EtOH and MEG enabled, EtOH gets 100 and MEG stays empty.
        if (box->isEnabled() && shown++ == 0) box->setText("100");
        inhibitorGrid->addWidget(new QLabel(kMembers[static_cast<size_t>(k)]), k, 0);
        inhibitorGrid->addWidget(box, k, 1);
    }

    answer_ = new QLabel;
    answer_->setWordWrap(true);
    answer_->setMinimumWidth(320);
    calculate_ = new QPushButton("&Calculate");
    add_ = new QPushButton("&Add to Feed");
    // Stays disabled until a Calculate yields a dose.
    add_->setEnabled(false);
    curves_ = new QPushButton("C&urves");
    curves_->setEnabled(static_cast<bool>(curvesView_));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
    buttons->addButton(calculate_, QDialogButtonBox::ActionRole);
    buttons->addButton(curves_, QDialogButtonBox::ActionRole);
    // Only rejected is connected, so this AcceptRole button does not close the dialog by itself;
    // AddToFeed decides.
    buttons->addButton(add_, QDialogButtonBox::AcceptRole);
    KeepFocusOff({calculate_, curves_, add_, buttons->button(QDialogButtonBox::Close)});
    connect(curves_, &QPushButton::clicked, this, &InhibitorRequirementWindow::ShowCurves);
    connect(calculate_, &QPushButton::clicked, this, &InhibitorRequirementWindow::Calculate);
    connect(add_, &QPushButton::clicked, this, &InhibitorRequirementWindow::AddToFeed);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(line);
    layout->addWidget(inhibitor);
    layout->addWidget(answer_);
    layout->addWidget(buttons);
}

// Problems are checked in a fixed order (pressure, temperature, margin, then the shares), and only
// the first is shown.
bool InhibitorRequirementWindow::ReadInputs(InhibitorDoseInputs& in) {
    const auto P = ParseNumber(pressure_->text().toStdString());
    const auto T = ParseNumber(lowestT_->text().toStdString());
    const auto margin = ParseNumber(margin_->text().toStdString());
    const char* problem = !P ? kPressureNotNumber : !T ? kTemperatureNotNumber : !margin ? "Subcooling margin must be a number." : nullptr;
    for (int k = 0; k < 3 && !problem; ++k) {
        const QLineEdit* box = percent_[static_cast<size_t>(k)];
        // Disabled boxes count as 0, and an enabled box that is empty also ends as 0 without a
        // message; only non-empty text that does not parse is an error.
        const auto v = box->isEnabled() ? ParseNumber(box->text().toStdString()) : std::optional<double>(0.0);
        if (!v && !box->text().isEmpty()) problem = "Alcohol amount must be a number.";
        in.share[static_cast<size_t>(k)] = v.value_or(0.0);
    }
    if (problem) {
        host_.Message(problem);
        return false;
    }
    in.pressure = PressureFromUser(state_, *P);
    in.lowestT = TemperatureFromUser(state_, *T);
    // The margin is converted as a difference of two temperatures, so for a conversion a*x + b the
    // result is a*margin with no offset b.
    in.margin = in.lowestT - TemperatureFromUser(state_, *T - *margin);
    return true;
}

void InhibitorRequirementWindow::Calculate() {
    InhibitorDoseInputs in;
    if (!ReadInputs(in)) return;
    host_.SetBusy(true);
    // The result is kept whatever its outcome, so a failed search also disables Add to Feed and
    // drops the dose curve.
    dose_ = InhibitorDoseCommand(state_, host_, engine_, in);
    host_.SetBusy(false);
    answer_->setText(QString::fromStdString(dose_summary(state_, dose_)));
    add_->setEnabled(dose_.outcome == DoseOutcome::Dose);
}

void InhibitorRequirementWindow::ShowCurves() {
    InhibitorDoseInputs in;
    // Needs a curves callback and valid inputs; an out-of-range pressure from CheckPressure also
    // stops here.
    if (!curvesView_ || !ReadInputs(in)) return;
    if (!CheckPressure(host_, in.pressure)) return;
    std::vector<double> concentrations(kCurveConcentrations.begin(), kCurveConcentrations.end());
    // The dose is the one from the last Calculate, not one recomputed from the current boxes.
    if (dose_.outcome == DoseOutcome::Dose) concentrations.push_back(dose_.feedWeightPercent);
    host_.SetBusy(true);
    CurveFamily family =
        HydrateCurveFamily(state_, host_, engine_, in.share, concentrations, in.pressure / 10.0, in.pressure, kCurvePoints);
    // The list is longer only when the dose was appended, so the last curve is the dose curve; for
    // example 23.456 gives "23.5 wt% dose".
    if (concentrations.size() > kCurveConcentrations.size()) {
        char name[40];
        std::snprintf(name, sizeof name, "%.3g wt%% dose", concentrations.back());
        family.curves.back().name = name;
    }
    host_.SetBusy(false);
    // Failures are listed one per line after the busy state is cleared.
    if (!family.failures.empty()) {
        std::string text = "These points were not computed:";
        for (const std::string& f : family.failures) text += "\n" + f;
        host_.Message(text);
    }
    curvesView_(this, {"Hydrate Formation Curves", "Temperature (" + state_.UnitLabel[0] + ")",
                       "Pressure (" + state_.UnitLabel[1] + ")"},
                family.curves);
}

void InhibitorRequirementWindow::AddToFeed() {
    // The dialog stays open when AddDoseToFeed fails.
    if (AddDoseToFeed(state_, dose_)) QDialog::accept();
}

bool RunInhibitorRequirementDialog(WorkbenchState& state, UiHost& host, const engineclient::EngineClient& engine,
                                   QWidget* parent, const CurvesView& curvesView) {
    InhibitorRequirementWindow dialog(state, host, engine, parent, curvesView);
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace tavrel::workbench::qt
