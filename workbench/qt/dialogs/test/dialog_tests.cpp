// The Workbench's modal dialogs headless: widgets driven as a user would, the state checked
// behind them. Every message goes to the scripted host, so no test can block on a box.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include "aqueous_calculator_dialog.h"
#include "component_dialog.h"
#include "components.h"
#include "feed.h"
#include "inhibitor_requirement_dialog.h"
#include "property_table_dialogs.h"
#include "property_tables.h"
#include "runner_fixture.h"
#include "settings_dialogs.h"
#include "units.h"
#include "units_dialog.h"
#include "workbench_dialogs.h"
#include "qt_test_application.h"

namespace tavrel::workbench::qt {
namespace {

using namespace testkit;

QApplication& App() { return tavrel::testing::TestApplication(); }

// A picture of the dialog beside the test programs, for a person to look at.
void Picture(QWidget& dialog, const char* name) {
    dialog.show();
    QApplication::processEvents();
    dialog.grab().save(QString(TAVREL_BIN_DIR) + "/../tests/dialog_" + name + ".png");
}

// Shown and active, so that focus moves as it does for a user.
void ShowActive(QWidget& dialog) {
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
}

void Retype(QLineEdit* box, const QString& text) {
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, text);
}

class Dialogs : public RunnerFixture {
public:
    void SetUp() override {
        App();
        RunnerFixture::SetUp();
    }
    void TearDown() override {
        // A dialog left open would hang the next exec(): close it and say so.
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->isVisible() && w->isModal()) {
                ADD_FAILURE() << "modal window left open: " << w->windowTitle().toStdString();
                w->close();
            }
        }
        RunnerFixture::TearDown();
    }

    // Runs `run` (which calls exec) while `drive` works the dialog it opened.
    template <typename Run, typename Drive>
    auto WithModal(Run run, Drive drive) {
        bool driven = false;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dialog) return;
            driven = true;
            drive(dialog);
        });
        // A stuck dialog fails the test instead of hanging it.
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, [] {
            if (QWidget* w = QApplication::activeModalWidget()) {
                ADD_FAILURE() << "dialog did not close: " << w->windowTitle().toStdString();
                w->close();
            }
        });
        guard.start(10000);
        auto result = run();
        EXPECT_TRUE(driven) << "no modal dialog was shown";
        return result;
    }

    int Position(int id) const {
        for (int i = 1; i <= s.nComp; ++i)
            if (s.kC[i] == id) return i;
        return 0;
    }
    std::string FeedText(int id) const { return s.FeedGrid.Text(Position(id), kFeedAmountCol); }
};

// Fault caught: OK that lets more than 30 components through, a Cancel that keeps the
// clicks, or an OK that closes without rebuilding the list, the feed grid and the tables.
TEST_F(Dialogs, ComponentDialogRebuildsTheListOrRefusesTooMany) {
    Feed({{kMethane, 2.0}, {kPropane, 1.0}});
    {
        ComponentDialog dialog(s, host);
        EXPECT_FALSE(dialog.FractionCount()->isVisibleTo(&dialog)) << "count list only with fractions";
        for (int id = 1; id <= 25; ++id) dialog.Box(id)->setChecked(true);
        dialog.Box(kFirstPFId)->setChecked(true);
        EXPECT_TRUE(dialog.FractionCount()->isVisibleTo(&dialog));
        dialog.FractionCount()->setCurrentText("10");
        Picture(dialog, "components");
        dialog.OkButton()->click();
        EXPECT_EQ(host.messageTexts(), std::vector<std::string>{TooManyComponentsMessage()});
        EXPECT_TRUE(dialog.isVisible()) << "the dialog stays open";
        dialog.CancelButton()->click();
        EXPECT_FALSE(dialog.isVisible());
    }
    EXPECT_FALSE(s.selection.checked[kFirstPFId]) << "Cancel restores the check states";
    EXPECT_FALSE(s.selection.checked[2]);

    const bool ok = WithModal([&] { return RunComponentDialog(s, host, MakeRunnerHooks(), nullptr); },
                              [](QDialog* d) {
                                  auto* dialog = static_cast<ComponentDialog*>(d);
                                  dialog->Box(kPropane)->setChecked(false);
                                  dialog->Box(kWater)->setChecked(true);
                                  dialog->Box(kMethanol)->setChecked(true);
                                  dialog->OkButton()->click();
                              });
    EXPECT_TRUE(ok);
    ASSERT_EQ(s.nComp, 3);
    EXPECT_EQ(s.kC[1], kMethane);
    EXPECT_EQ(s.kC[2], kWater);
    EXPECT_EQ(s.kC[3], kMethanol);
    EXPECT_EQ(FeedText(kMethane), "2") << "a component that stays keeps its amount";
    EXPECT_EQ(FeedText(kWater), "0");
    EXPECT_EQ(s.PropGrid.Rows(), 4);
    EXPECT_TRUE(s.aqueousCalculatorEnabled);

    ComponentDialog cleared(s, host);
    cleared.ClearAllButton()->click();
    EXPECT_FALSE(cleared.Box(kMethane)->isChecked());
    cleared.OkButton()->click();
    EXPECT_EQ(host.messages.back().text, kEmptyFeedMessage);
    cleared.reject();
}

// Fault caught: Apply/OK that skip reading the boxes with the old factors, or that leave
// the condition boxes and table headers in the old unit.
TEST_F(Dialogs, UnitsDialogConvertsTheConditionBoxes) {
    Feed({{kMethane, 1.0}});
    s.TSlot[0] = 273.15;
    s.TBox[0].Show("273.150", 273.15);
    s.PSlot[0] = 1.0;
    s.PBox[0].Show("1.0000", 1.0);
    UnitsDialog dialog(s, host);
    Picture(dialog, "units");
    dialog.List(0)->setCurrentText("Fahrenheit");
    dialog.List(1)->setCurrentText("psia");
    dialog.ApplyButton()->click();
    EXPECT_TRUE(dialog.Applied());
    EXPECT_EQ(s.TBox[0].text, "32.000");
    EXPECT_EQ(s.PBox[0].text, "14.504");
    EXPECT_EQ(s.PropGrid.Text(0, kPropTc), "Tc (F)");
    dialog.List(0)->setCurrentText("Kelvin");
    dialog.accept();
    EXPECT_EQ(s.TBox[0].text, "273.150");
    EXPECT_DOUBLE_EQ(s.TSlot[0], 273.15) << "no drift through the rounded texts";
    EXPECT_EQ(s.UnitChoice[0], "Kelvin");
    EXPECT_TRUE(host.messages.empty());
}

// Fault caught: the typed amounts not reaching the calculation (edit signals not wired), the
// grams/moles confusion of the methanol row, or a box check that lets a negative through.
TEST_F(Dialogs, AqueousCalculatorWritesWaterAndMethanolRows) {
    Feed({{kMethane, 1.0}, {kWater, 0.0}, {kMethanol, 0.0}});
    auto opened = OpenAqueousCalculator(s, host);
    ASSERT_TRUE(opened);
    AqueousCalculatorWindow dialog(s, host, *engine, *opened);
    ShowActive(dialog);
    const auto& alcohol = dialog.Boxes(Additive::Alcohol);
    EXPECT_EQ(alcohol.unit->currentText(), "weight% mixture + water");
    EXPECT_EQ(alcohol.percent[0]->text(), "100");
    EXPECT_FALSE(alcohol.percent[1]->isEnabled()) << "ethanol is not listed";
    EXPECT_FALSE(dialog.Boxes(Additive::Salt).amount->isEnabled()) << "no salt listed";

    Retype(dialog.WaterAmount(), "-1");
    alcohol.amount->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(host.messageTexts(),
              std::vector<std::string>{"Water amount must be greater than than or equal to 0."});
    EXPECT_TRUE(dialog.WaterAmount()->hasFocus()) << "the focus goes back to the box";
    host.messages.clear();

    Retype(dialog.WaterAmount(), "1");
    Retype(alcohol.amount, "30");
    Picture(dialog, "aqueous_calculator");
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted) << ::testing::PrintToString(host.messageTexts());
    const double MWw = s.MW[Position(kWater)];
    const double MWm = s.MW[Position(kMethanol)];
    EXPECT_NEAR(std::stod(FeedText(kWater)), 1.0, 1e-12);
    const double grams = MWw * 30.0 / 70.0;   // 18.015 g of water give 7.7207 g of methanol
    EXPECT_NEAR(grams, 7.7207, 2e-3);
    EXPECT_NEAR(*s.FeedGrid.ShownValue(Position(kMethanol), kFeedAmountCol), grams / MWm, 1e-12);
    EXPECT_EQ(s.aqueousCalculator.alcohol.amount, "30") << "entries kept for the next opening";
}

// Fault caught: the boxes not reaching the search, a dose not offered to the feed, or "Add to
// Feed" writing something else than the dose.
TEST_F(Dialogs, InhibitorRequirementAddsTheDoseToTheFeed) {
    Feed({{kMethane, 1.0}, {kWater, 1.0}, {kMethanol, 0.0}});
    InhibitorRequirementWindow dialog(s, host, *engine);
    ShowActive(dialog);
    EXPECT_EQ(dialog.Percent(0)->text(), "100");
    EXPECT_FALSE(dialog.Percent(2)->isEnabled()) << "MEG is not listed";
    EXPECT_EQ(dialog.Margin()->text(), "3");
    EXPECT_FALSE(dialog.AddButton()->isEnabled());
    Retype(dialog.Pressure(), "100");
    Retype(dialog.LowestT(), "285");

    EngineReply uninhibited;
    uninhibited.T = 290.0;
    uninhibited.structureAnswer = 0;   // sII and sH would not form
    uninhibited.fractions = {0.5, 0.5, 0.0, 0.0, 0.0};
    EngineReply dosed = uninhibited;
    dosed.T = 282.004;
    EngineReply flash;
    flash.fractions = {0.5, 0.5, 0.0, 0.0, 0.0};
    for (const EngineReply& r : {uninhibited, dosed, flash}) Reply(r);
    QTest::mouseClick(dialog.CalculateButton(), Qt::LeftButton);
    ASSERT_EQ(dialog.Dose().outcome, DoseOutcome::Dose) << dialog.Dose().message;
    ASSERT_FALSE(Calls().empty());
    EXPECT_EQ(Calls()[0].code, 3);
    EXPECT_DOUBLE_EQ(Calls()[0].P, 100.0);
    EXPECT_TRUE(dialog.AddButton()->isEnabled());
    EXPECT_NE(host.output.find(" Target Formation Temperature           : 282.000 K"), std::string::npos)
        << host.output;
    Picture(dialog, "inhibitor_requirement");

    QTest::mouseClick(dialog.AddButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_GT(dialog.Dose().add[0], 0.0);
    EXPECT_DOUBLE_EQ(*s.FeedGrid.ShownValue(Position(kMethanol), kFeedAmountCol), dialog.Dose().add[0]);
}

// Fault caught: the Curves button not reaching the view, a pressure range other than a tenth
// of the design pressure up to it, or a curve missing from the chart.
TEST_F(Dialogs, InhibitorRequirementCurvesGoToTheView) {
    Feed({{kMethane, 1.0}, {kWater, 1.0}, {kMethanol, 0.0}});
    std::vector<CurveSeries> shown;
    InhibitorRequirementWindow dialog(s, host, *engine, nullptr,
                                      [&](QWidget*, const CurveFamilyLabels& labels, const std::vector<CurveSeries>& c) {
                                          EXPECT_EQ(labels.yTitle, "Pressure (bar)");
                                          shown = c;
                                      });
    ShowActive(dialog);
    Retype(dialog.Pressure(), "100");
    Retype(dialog.LowestT(), "285");
    QTest::mouseClick(dialog.CurvesButton(), Qt::LeftButton);
    ASSERT_EQ(shown.size(), kCurveConcentrations.size());
    EXPECT_EQ(shown[1].name, "10 wt%");
    ASSERT_FALSE(Calls().empty());
    EXPECT_DOUBLE_EQ(Calls().front().P, 10.0);
    EXPECT_DOUBLE_EQ(Calls().back().P, 100.0);
}

// Fault caught: an overlay edit that never reaches Tc, a Cancel that keeps it, a non-number
// committed silently, or arrow keys that leave the data cells.
TEST_F(Dialogs, ComponentPropertyTableEditOkAndCancel) {
    Feed({{kMethane, 1.0}, {kPropane, 1.0}});
    const double TcMethane = s.Tc[1];
    const std::string shown = s.PropGrid.Text(1, kPropTc);
    {
        ComponentPropertyDialog dialog(s, host);
        ShowActive(dialog);
        GridEditor* grid = dialog.Grid();
        grid->SetCurrent(1, kPropTc);
        QTest::keyClicks(grid, "2");
        ASSERT_TRUE(grid->Editing());
        QTest::keyClicks(grid->Overlay(), "x0");
        QTest::keyClick(grid->Overlay(), Qt::Key_Return);
        EXPECT_EQ(host.messageTexts(), std::vector<std::string>{"Critical temperature must be a number."});
        EXPECT_TRUE(grid->Editing()) << "the overlay stays for a correction";
        grid->Overlay()->setText("200");
        QTest::keyClick(grid->Overlay(), Qt::Key_Return);
        EXPECT_FALSE(grid->Editing());
        EXPECT_EQ(s.PropGrid.Text(1, kPropTc), "200.000");
        dialog.reject();
    }
    EXPECT_EQ(s.PropGrid.Text(1, kPropTc), shown);
    SetTPO(s);
    EXPECT_DOUBLE_EQ(s.Tc[1], TcMethane) << "Cancel restores the cell and the value behind it";

    ComponentPropertyDialog dialog(s, host);
    ShowActive(dialog);
    GridEditor* grid = dialog.Grid();
    grid->SetCurrent(1, kPropTc);
    QTest::keyClick(grid, Qt::Key_F2);
    QTest::keyClick(grid->Overlay(), Qt::Key_Up);   // already on the first data row
    QTest::keyClick(grid->Overlay(), Qt::Key_Left);
    QTest::keyClick(grid->Overlay(), Qt::Key_Left);   // not onto the name column
    EXPECT_EQ(grid->Model().Row(), 1);
    EXPECT_EQ(grid->Model().Col(), 1);
    QTest::keyClick(grid->Overlay(), Qt::Key_Down);
    QTest::keyClick(grid->Overlay(), Qt::Key_Down);   // not past the last row
    EXPECT_EQ(grid->Model().Row(), 2);
    grid->Overlay()->setText("400");
    QTest::keyClick(grid->Overlay(), Qt::Key_Return);
    Picture(dialog, "component_properties");
    dialog.accept();
    EXPECT_DOUBLE_EQ(s.Tc[2], 400.0) << "OK reads the table into the properties";
    EXPECT_DOUBLE_EQ(s.Tc[1], TcMethane);
}

// Fault caught: a paste on the grid that starts at the selected cell instead of the first
// data cell, reformats pasted values, or a copy that drops the CR LF after the last row.
TEST_F(Dialogs, GridCopyAndPasteBlocks) {
    Feed({{kMethane, 1.0}, {kPropane, 1.0}, {kNitrogen, 1.0}});
    BIPDialog dialog(s, host);
    ShowActive(dialog);
    GridEditor* grid = dialog.Grid();
    grid->SetCurrent(3, 3);
    QApplication::clipboard()->setText("0.5\t0.25\r\n1e-3\t7\r\nleft out");
    QTest::keyClick(grid, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(s.BIPGrid.Text(1, 1), "0.5");
    EXPECT_EQ(s.BIPGrid.Text(1, 2), "0.25");
    EXPECT_EQ(s.BIPGrid.Text(2, 1), "1e-3") << "pasted as it stands";
    EXPECT_EQ(s.BIPGrid.Text(2, 2), "7");
    EXPECT_EQ(grid->item(1, 0)->text(), "1e-3") << "the view shows the model";
    EXPECT_NE(s.BIPGrid.Text(3, 1), "left out") << "a last line without CR LF is dropped";

    grid->setRangeSelected(QTableWidgetSelectionRange(0, 0, 1, 1), true);
    QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), "0.5\t0.25\r\n1e-3\t7\r\n");

    // In the overlay the paste starts at the edited cell.
    grid->SetCurrent(2, 3);
    QTest::keyClick(grid, Qt::Key_F2);
    QApplication::clipboard()->setText("9\r\n8\r\n");
    QTest::keyClick(grid->Overlay(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(s.BIPGrid.Text(2, 3), "9");
    EXPECT_EQ(s.BIPGrid.Text(3, 3), "8");
    EXPECT_EQ(grid->Overlay()->text(), "9");
    Picture(dialog, "bip");
    dialog.accept();
}

// Fault caught: a defined row that fills the wrong cells or the wrong unit, or a known-pair
// option that does not reach the state.
TEST_F(Dialogs, PetroleumFractionTableDefinedRows) {
    Feed({{kMethane, 1.0}, {32, 1.0}});   // fractions 1 and 2
    s.UnitChoice[0] = "Fahrenheit";
    SetUnits(s);
    FillPFPropertyMenu(s);
    PFPropertyDialog dialog(s, host);
    ShowActive(dialog);
    QComboBox* defined = dialog.Defined(1);
    defined->setCurrentText("C10");
    emit defined->textActivated("C10");
    EXPECT_EQ(s.PFGrid.Text(1, kPFMW), "134.000");
    EXPECT_EQ(s.PFGrid.Text(1, kPFSG), "0.81699");
    EXPECT_EQ(s.PFGrid.Text(1, kPFTb), "330.530");
    EXPECT_EQ(dialog.Grid()->item(0, kPFTb - 1)->text(), "330.530");
    dialog.KnownPair(PFKnownPair::BoilingPointAndMW)->click();
    EXPECT_EQ(s.pfKnown, PFKnownPair::BoilingPointAndMW);
    Picture(dialog, "pf_properties");
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted) << ::testing::PrintToString(host.messageTexts());

    PFNamesDialog names(s, host);
    names.Grid()->SetCurrent(1, 1);
    QTest::keyClick(names.Grid(), Qt::Key_F2);
    names.Grid()->Overlay()->setText("Heavy end");
    QTest::keyClick(names.Grid()->Overlay(), Qt::Key_Return);
    EXPECT_FALSE(names.Grid()->Editing());
    EXPECT_EQ(names.Grid()->item(0, 0)->text(), "Heavy end");
    Picture(names, "pf_names");
    names.accept();
    EXPECT_EQ(QString::fromStdString(s.CompName[31]).trimmed(), "Heavy end");
}

// Fault caught: a box check not run on leaving the box, the wrong message, an OK that takes
// an out-of-range value, or a Cancel that keeps the typed values.
TEST_F(Dialogs, ConvergenceCriterionFieldChecks) {
    struct Case {
        ConvergenceDialog::Box box;
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {ConvergenceDialog::kGibbsTolerance, "13", "Tolerance must be between 1E-2 and 1E-12."},
        {ConvergenceDialog::kCompositionTolerance, "abc", "Tolerance must be a number."},
        {ConvergenceDialog::kGibbsIterations, "0", "Maximum iterations must be between 1 and 10000."},
        {ConvergenceDialog::kTimeOut, "0", "Time out setting must be greater than 0 seconds."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        host.messages.clear();
        ConvergenceDialog dialog(s, host);
        ShowActive(dialog);
        QLineEdit* box = dialog.Field(c.box);
        Retype(box, c.text);
        QTest::keyClick(box, Qt::Key_Tab);
        EXPECT_EQ(host.messageTexts(), std::vector<std::string>{c.message});
        EXPECT_TRUE(box->hasFocus());
        dialog.accept();
        EXPECT_TRUE(dialog.isVisible()) << "OK refuses the value";
        EXPECT_EQ(host.messages.size(), 2u);
        dialog.reject();
        EXPECT_EQ(s.convergence.gibbsToleranceExponent, "6") << "Cancel restores";
        EXPECT_EQ(s.convergence.timeOut, "10");
    }

    ConvergenceDialog dialog(s, host);
    ShowActive(dialog);
    Retype(dialog.Field(ConvergenceDialog::kGibbsTolerance), "8");
    QTest::keyClick(dialog.Field(ConvergenceDialog::kGibbsTolerance), Qt::Key_Down);
    EXPECT_TRUE(dialog.Field(ConvergenceDialog::kCompositionTolerance)->hasFocus());
    QTest::keyClick(dialog.Field(ConvergenceDialog::kCompositionTolerance), Qt::Key_Down);
    EXPECT_TRUE(dialog.Field(ConvergenceDialog::kGibbsIterations)->hasFocus());
    dialog.InitialGuess()->setCurrentText(kIncipientKValues);
    Picture(dialog, "convergence");
    dialog.accept();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(s.convergence.gibbsToleranceExponent, "8");
    EXPECT_EQ(s.convergence.initialGuess, kIncipientKValues);
}

// Fault caught: OK with no phase closing the dialog, or Default not checking all ten.
TEST_F(Dialogs, PhasesAndOutputOptions) {
    Feed({{kMethane, 1.0}, {kWater, 1.0}});
    PhasesDialog phases(s, host, MakeRunnerHooks());
    for (int kind = 1; kind <= kPhaseKinds; ++kind) phases.Phase(kind)->setChecked(false);
    phases.show();
    phases.accept();
    EXPECT_EQ(host.messageTexts(), std::vector<std::string>{"You must select at least one phase for calculations."});
    EXPECT_TRUE(phases.isVisible());
    phases.DefaultButton()->click();
    phases.Phase(4)->setChecked(false);
    Picture(phases, "phases");
    phases.accept();
    EXPECT_FALSE(phases.isVisible());
    EXPECT_FALSE(s.PhaseSelected[4]);
    EXPECT_TRUE(s.PhaseSelected[10]);

    OutputOptionsDialog options(s);
    options.Option(7)->setChecked(true);
    Picture(options, "output_options");
    options.accept();
    EXPECT_TRUE(s.OutputOption[7]);
    EXPECT_FALSE(s.OutputOption[1]);
}

}  // namespace
}  // namespace tavrel::workbench::qt
