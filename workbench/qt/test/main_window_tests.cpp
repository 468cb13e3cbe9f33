// The main window, headless, over the real libraries of the build: panel switching and the
// enabling rules, the output box's undo, the edit commands, printing, resizing, closing, and
// calculations run from the panels. Nothing modal may open: the host runs in test mode and a
// guard fails the test on any stray modal window.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QAbstractButton>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QtCharts/QChart>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <memory>

#include "components.h"
#include "expansion_panel.h"
#include "feed.h"
#include "feed_panel.h"
#include "flash_panel.h"
#include "hydrate_panel.h"
#include "inhibitor_requirement_dialog.h"
#include "lifecycle.h"
#include "number_text.h"
#include "property_table_dialogs.h"
#include "main_window.h"
#include "output_box.h"
#include "plot_output.h"
#include "plot_panel.h"
#include "plot_window.h"
#include "qt_ui_host.h"
#include "runner.h"
#include "units.h"
#include "qt_test_application.h"

namespace tavrel::workbench::qt {
namespace {

QApplication& App() { return tavrel::testing::TestApplication(); }

// A box the user can type into; a box showing a result is read-only but stays enabled.
bool Editable(const QLineEdit* box) { return box->isEnabled() && !box->isReadOnly(); }

const QString kTestsFolder = QString(TAVREL_BIN_DIR) + "/../tests/";

// A Workbench started over the build's libraries with a data folder of its own (no setup
// file: the default units, Kelvin and bar).
class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        App();
        data_ = std::filesystem::temp_directory_path() /
                ("tavrel-mw-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(data_);
        state_.InstallFolder = std::string(TAVREL_BIN_DIR) + "/";
        state_.DataFolder = data_.string() + "/";
        host_.SetTestMode(true);
        window_ = std::make_unique<MainWindow>(state_, host_);
        window_->SetPrintFile(QString::fromStdString((data_ / "print.pdf").string()));
        ASSERT_TRUE(StartWorkbench(state_, host_, dravicel_));
        std::string error;
        auto opened = engineclient::EngineClient::OpenEngine(state_.InstallFolder, error);
        ASSERT_TRUE(opened) << error;
        engine_.emplace(std::move(*opened));
        window_->SetEngine(&*engine_);
        window_->Start();
        window_->resize(1100, 700);
        window_->show();
        // Any modal window is a stray box nobody answers: close it and fail.
        guard_.setInterval(200);
        QObject::connect(&guard_, &QTimer::timeout, [] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                ADD_FAILURE() << "stray modal window: " << modal->windowTitle().toStdString();
                modal->close();
            }
        });
        guard_.start();
    }
    void TearDown() override {
        guard_.stop();
        if (window_) window_->CloseWithoutExitSequence();
        window_.reset();
        std::error_code ec;
        std::filesystem::remove_all(data_, ec);
    }

    // Methane and water, as the component dialog's OK leaves them, amounts typed into the grid.
    void MethaneAndWater(const QString& methane, const QString& water) {
        window_->Run([&] {
            state_.selection = ComponentSelection{};
            state_.selection.checked[1] = true;
            state_.selection.checked[kWaterId] = true;
            ASSERT_TRUE(ApplyComponentSelection(state_, host_, MakeRunnerHooks()));
        });
        ASSERT_EQ(window_->Shown(), ShownPanel::Feed);
        QTableWidget* grid = window_->Feed()->grid;
        ASSERT_EQ(grid->rowCount(), 2);
        grid->item(0, 1)->setText(methane);
        grid->item(1, 1)->setText(water);
    }

    // The sI phase boundary of methane and water from 30 to 100 bar, ready to plot.
    PlotPanel* PhaseBoundaryFilledIn() {
        MethaneAndWater("0.1", "0.9");
        window_->Action("plotBoundary")->trigger();
        PlotPanel* p = window_->PlotView();
        const int sI = p->phase->findText(QString::fromStdString(state_.PhaseName[5]));
        EXPECT_GE(sI, 0);
        p->phase->setCurrentIndex(sI);
        QTest::keyClicks(p->lowP, "30");
        QTest::keyClicks(p->highP, "100");
        QTest::keyClicks(p->intervals, "4");
        return p;
    }

    void Snapshot(const char* name) { window_->grab().save(kTestsFolder + name); }

    std::filesystem::path data_;
    WorkbenchState state_;
    QtUiHost host_;
    DravicelLibrary dravicel_;
    std::optional<engineclient::EngineClient> engine_;
    std::unique_ptr<MainWindow> window_;
    QTimer guard_;
};

// Fault caught: a Calculations entry that runs a calculation, or an option whose boxes,
// guess box and tooltip do not follow the option's rule.
TEST_F(MainWindowTest, FlashEntriesShowThePanelWithTheOptionsRules) {
    struct Case {
        const char* action;
        bool tEnabled, pEnabled, chooserEnabled, guessVisible;
        const char* tooltip;
    };
    const Case cases[] = {
        {"flashP", false, true, true, true, "Perform P-alpha Flash"},
        {"flashT", true, false, true, true, "Perform T-alpha Flash"},
        {"flashTP", true, true, false, false, "Perform T-P Flash"},
    };
    const std::string before = host_.OutputText();
    FlashPanel* f = window_->FlashView();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        f->useGuess->setChecked(true);
        window_->Action(c.action)->trigger();
        EXPECT_EQ(window_->Shown(), ShownPanel::Flash);
        EXPECT_EQ(Editable(f->tBox), c.tEnabled);
        EXPECT_EQ(Editable(f->pBox), c.pEnabled);
        EXPECT_EQ(f->phase->isEnabled(), c.chooserEnabled);
        EXPECT_EQ(f->useGuess->isVisibleTo(window_.get()), c.guessVisible);
        EXPECT_FALSE(f->useGuess->isChecked());
        EXPECT_EQ(f->calculate->toolTip().toStdString(), c.tooltip);
        EXPECT_TRUE(f->calculate->isDefault());
    }
    // Under the P option the guess check enables the T box for its guess.
    window_->Action("flashP")->trigger();
    f->useGuess->click();
    EXPECT_TRUE(Editable(f->tBox));
    f->useGuess->click();
    EXPECT_FALSE(Editable(f->tBox));
    EXPECT_EQ(host_.OutputText(), before);
    EXPECT_TRUE(host_.messages.empty() || host_.messages.back().find("setup") != std::string::npos);
}

// Fault caught: Undo that clears the box or stays enabled, Redo that does not bring the
// text back, the menu entry and the toolbar button out of step.
TEST_F(MainWindowTest, OutputBoxUndoesOnceAndRedoReversesIt) {
    OutputBox* out = window_->Output();
    EXPECT_FALSE(window_->Action("undo")->isEnabled());
    EXPECT_FALSE(window_->Action("redo")->isEnabled());
    const std::string banner = host_.OutputText();
    host_.AppendOutput("first line\r\n");
    const std::string after = host_.OutputText();
    EXPECT_TRUE(window_->Action("undo")->isEnabled());
    EXPECT_TRUE(window_->Action("tbUndo")->isEnabled());

    window_->Action("undo")->trigger();
    EXPECT_EQ(host_.OutputText(), banner);
    EXPECT_FALSE(window_->Action("undo")->isEnabled());
    EXPECT_FALSE(window_->Action("tbUndo")->isEnabled());
    EXPECT_TRUE(window_->Action("redo")->isEnabled());

    window_->Action("redo")->trigger();
    EXPECT_EQ(host_.OutputText(), after);
    EXPECT_TRUE(window_->Action("undo")->isEnabled());
    EXPECT_FALSE(window_->Action("redo")->isEnabled());

    // A typed change enables Undo again and drops the Redo.
    window_->Action("undo")->trigger();
    out->setFocus();
    QTest::keyClicks(out, "x");
    EXPECT_TRUE(window_->Action("undo")->isEnabled());
    EXPECT_FALSE(window_->Action("redo")->isEnabled());
}

// Fault caught: Ctrl+Z / Ctrl+Y in the output box doing nothing, undoing the whole report or
// a line the program wrote, instead of the editor's undo of the typing.
TEST_F(MainWindowTest, UndoKeysInTheOutputBoxUndoTheTyping) {
    OutputBox* out = window_->Output();
    host_.AppendOutput("first line\r\n");
    const std::string report = host_.OutputText();
    window_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    out->setFocus();
    out->moveCursor(QTextCursor::End);
    QTest::keyClicks(out, "x");
    ASSERT_EQ(host_.OutputText(), report + "x");

    QTest::keyClick(out, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(host_.OutputText(), report);
    QTest::keyClick(out, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(host_.OutputText(), report) << "undid the program's own line";
    QTest::keyClick(out, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(host_.OutputText(), report + "x");

    // With the focus elsewhere Ctrl+Z is the Edit menu's whole-report undo.
    host_.AppendOutput("second line\r\n");
    window_->Hydrate()->setFocus();
    QTest::keyClick(window_->Hydrate(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(host_.OutputText(), report + "x");
}

// Fault caught: two access keys on screen at once (a panel button, a panel's own button or a
// menu title), so Alt+key neither opens the menu nor presses the button.
TEST_F(MainWindowTest, AccessKeysOnScreenAreUnique) {
    MethaneAndWater("0.1", "0.9");
    for (ShownPanel panel : {ShownPanel::Feed, ShownPanel::IncipientHydrate, ShownPanel::Flash,
                             ShownPanel::Expansion, ShownPanel::Plot}) {
        window_->ShowPanel(panel);
        SCOPED_TRACE(static_cast<int>(panel));
        std::map<QString, QString> owner;
        auto claim = [&](const QString& text) {
            const QKeySequence key = QKeySequence::mnemonic(text);
            if (key.isEmpty()) return;
            const auto [it, fresh] = owner.emplace(key.toString(), text);
            EXPECT_TRUE(fresh) << text.toStdString() << " and " << it->second.toStdString();
        };
        for (QAction* title : window_->menuBar()->actions()) claim(title->text());
        for (QAbstractButton* b : window_->findChildren<QAbstractButton*>())
            if (b->isVisibleTo(window_.get())) claim(b->text());
        for (QGroupBox* g : window_->findChildren<QGroupBox*>())
            if (g->isVisibleTo(window_.get())) claim(g->title());
        EXPECT_GE(owner.size(), 14u);
    }
    // Alt+L presses the Flash button rather than opening a menu.
    window_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    QTest::keyClick(window_.get(), Qt::Key_L, Qt::AltModifier);
    // The button animates its click.
    EXPECT_TRUE(QTest::qWaitFor([&] { return window_->Shown() == ShownPanel::Flash; }, 2000));
}

// Fault caught: Copy on the feed panel taking the focused text instead of the grid's block;
// Copy elsewhere ignoring the focused box's selection.
TEST_F(MainWindowTest, CopyOnTheFeedPanelCopiesGridCells) {
    MethaneAndWater("0.3", "0.7");
    QTableWidget* grid = window_->Feed()->grid;
    grid->setCurrentCell(0, 1);
    grid->setRangeSelected(QTableWidgetSelectionRange(0, 1, 1, 1), true);
    // The output box holds a selection, but the feed panel is shown.
    QTextCursor cursor = window_->Output()->textCursor();
    cursor.select(QTextCursor::Document);
    window_->Output()->setTextCursor(cursor);
    window_->Action("copy")->trigger();
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), "0.3\r\n0.7\r\n");

    window_->Action("hydratePGivenT")->trigger();
    HydratePanel* h = window_->Hydrate();
    h->tBox->setText("280");
    h->tBox->selectAll();
    h->tBox->setFocus();
    QApplication::processEvents();
    window_->Action("copy")->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), "280");

    // Paste onto the feed panel writes the block into the grid through the commit rule.
    window_->Feed()->grid->setFocus();
    window_->ShowFeedPanel();
    grid->setCurrentCell(0, 1);
    QApplication::clipboard()->setText("0.25\r\n2\r\n");
    window_->Action("paste")->trigger();
    EXPECT_EQ(grid->item(0, 1)->text(), "0.25");
    // The grid keeps the committed "2." and shows it as the number it is.
    EXPECT_EQ(state_.FeedGrid.Text(2, kFeedAmountCol), "2.");
    EXPECT_EQ(grid->item(1, 1)->text(), "2");
}

// Fault caught: the guess boxes keeping the old mode's text, a temperature stored into the
// pressure slot, or the value lost on the way back.
TEST_F(MainWindowTest, HydrateModeSwitchSwapsTheGuessBoxes) {
    MethaneAndWater("0.1", "0.9");
    window_->Action("hydrateTGivenP")->trigger();
    HydratePanel* h = window_->Hydrate();
    EXPECT_FALSE(Editable(h->tBox));
    EXPECT_TRUE(Editable(h->pBox));
    EXPECT_EQ(h->guessLabel[0]->text(), "T = ");
    EXPECT_EQ(h->calculate->toolTip(), "Determine Hydrate Formation T at P");
    h->advanced->click();
    h->guessCheck[0]->click();
    ASSERT_TRUE(Editable(h->guessBox[0]));
    QTest::keyClicks(h->guessBox[0], "290");

    window_->Action("hydratePGivenT")->trigger();
    EXPECT_DOUBLE_EQ(state_.TSlot[8], 290.0);
    EXPECT_EQ(state_.PSlot[8], 0.0);
    EXPECT_EQ(h->guessBox[0]->text(), "");
    EXPECT_EQ(h->guessLabel[0]->text(), "P = ");
    EXPECT_EQ(h->guessUnit[0]->text(), "bar");

    window_->Action("hydrateTGivenP")->trigger();
    EXPECT_EQ(h->guessBox[0]->text().toDouble(), 290.0) << h->guessBox[0]->text().toStdString();
    EXPECT_EQ(h->guessUnit[0]->text(), "K");
}

// Fault caught: a window that can be made narrower than the output box's minimum, or a
// minimum that ignores where the output box starts.
TEST_F(MainWindowTest, NarrowWindowSnapsToTheMinimum) {
    window_->resize(200, 150);
    QApplication::processEvents();
    const int outputLeft = window_->Output()->mapTo(window_.get(), QPoint(0, 0)).x();
    EXPECT_EQ(window_->minimumWidth(), outputLeft + Twips(8300));
    EXPECT_EQ(window_->width(), window_->minimumWidth());
    EXPECT_GE(window_->height(), window_->Hydrate()->sizeHint().height() + Twips(1200));
    EXPECT_GE(window_->Output()->width(), Twips(8300) - 20);
}

// Fault caught: an empty box sending a blank page, or a box with text printing nothing.
TEST_F(MainWindowTest, PrintingAnEmptyBoxPrintsNothing) {
    const QString pdf = QString::fromStdString((data_ / "print.pdf").string());
    window_->Output()->clear();
    EXPECT_FALSE(window_->PrintOutput(true));
    EXPECT_FALSE(QFile::exists(pdf));
    const size_t messages = host_.messages.size();
    host_.AppendOutput("Hydrate report\r\n");
    EXPECT_TRUE(window_->PrintOutput(false));
    EXPECT_GT(QFile(pdf).size(), 0);
    EXPECT_EQ(host_.messages.size(), messages);
}

// Fault caught: a close that skips the save question, or Cancel that closes anyway.
TEST_F(MainWindowTest, ClosingRunsTheExitSequence) {
    host_.script.yesNoCancel = {Answer::Cancel};
    EXPECT_FALSE(window_->close());
    EXPECT_TRUE(window_->isVisible());
    EXPECT_EQ(host_.messages.back(), kSaveBeforeExitQuestion);
    host_.script.yesNoCancel = {Answer::No};
    EXPECT_TRUE(window_->close());
    EXPECT_TRUE(std::filesystem::exists(data_ / kSetupFileName));
}

// End to end: methane and water typed into the grid, the formation pressure at 280 K from
// the hydrate panel's button, the result in the output box and the panel's boxes.
TEST_F(MainWindowTest, HydratePressureFromThePanel) {
    MethaneAndWater("0.1", "0.9");
    Snapshot("main_window_feed.png");
    window_->PanelButton(3)->click();
    ASSERT_EQ(window_->Shown(), ShownPanel::IncipientHydrate);
    HydratePanel* h = window_->Hydrate();
    h->tBox->setFocus();
    QTest::keyClicks(h->tBox, "280");
    QTest::keyClick(h->tBox, Qt::Key_Return);   // the default button
    EXPECT_NE(host_.OutputText().find("51.878"), std::string::npos) << host_.OutputText();
    EXPECT_EQ(h->structure->text().trimmed(), "sI Hydrate");
    EXPECT_FALSE(h->phases->text().isEmpty());
    EXPECT_FALSE(h->structureNote->isVisible());   // every structure converged
    EXPECT_NE(window_->Action("convergence1")->text(), "Gibbs Energy Tolerance :");
    h->advanced->click();
    EXPECT_TRUE(h->guessFrame->isVisible());
    EXPECT_TRUE(h->include[0]->isEnabled());    // sI is a candidate
    EXPECT_FALSE(h->include[2]->isEnabled());   // sH has no former
    Snapshot("main_window_hydrate.png");

    // An answer beside a failed structure: the panel shows the command's note under the structure.
    state_.panels.hydrate.structureNote = "sII failed and would form here: may not be the incipient structure";
    h->Refresh();
    EXPECT_TRUE(h->structureNote->isVisible());
    EXPECT_EQ(h->structureNote->text().toStdString(), state_.panels.hydrate.structureNote);
    Snapshot("main_window_hydrate_note.png");
}

// Fault caught: a paste on a name cell renaming the component, two spreadsheet columns
// turning names into "0", Ctrl+V in an open cell editor putting the whole column into one
// cell, a paste written at the corner of a block the user has clicked away from, and a typo
// taken as 0 without a word.
TEST_F(MainWindowTest, FeedPasteFillsAmountsWhereTheUserSeesTheCurrentCell) {
    MethaneAndWater("0.3", "0.7");
    QTableWidget* grid = window_->Feed()->grid;
    auto cell = [&](int row) { return grid->item(row, 1)->text().toStdString(); };
    auto click = [&](int row, int col, Qt::KeyboardModifiers modifiers = {}) {
        const QPoint at = grid->visualItemRect(grid->item(row, col)).center();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, modifiers, at);
    };
    auto paste = [&](const QString& text) {
        QApplication::clipboard()->setText(text);
        window_->Action("paste")->trigger();
    };

    host_.messages.clear();
    // Ctrl+V in an open editor of row 1 pastes the column into the grid.
    grid->setCurrentCell(0, 1);
    grid->editItem(grid->item(0, 1));
    QLineEdit* editor = grid->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    QApplication::clipboard()->setText("0.6\r\n0.4\r\n");
    QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(cell(0), "0.6");
    EXPECT_EQ(cell(1), "0.4");
    EXPECT_TRUE(host_.messages.empty()) << ::testing::PrintToString(host_.messages);

    click(0, 0);
    paste("0.5");
    EXPECT_EQ(grid->item(0, 0)->text().trimmed(), "Methane");
    EXPECT_EQ(cell(0), "0.5");

    paste("Water\t0.1\nMethane\t0.9\n");
    EXPECT_EQ(grid->item(1, 0)->text().trimmed(), "Water");
    EXPECT_EQ(cell(0), "0.9");
    EXPECT_EQ(cell(1), "0.1");

    // A block from row 1 to row 2, then a click on row 2 alone: the paste starts there.
    click(0, 1);
    click(1, 1, Qt::ShiftModifier);
    click(1, 1);
    paste("0.25\r\n");
    EXPECT_EQ(cell(0), "0.9");
    EXPECT_EQ(cell(1), "0.25");

    // Typos, typed or pasted at the current row, are refused with the row's name.
    grid->item(1, 1)->setText("1,5");
    paste("abc\r\n");
    const std::string refused = "The amount of Water must be a number of 0 or more.";
    EXPECT_EQ(host_.messages, (std::vector<std::string>{refused, refused}));
    EXPECT_EQ(cell(0), "0.9");
    EXPECT_EQ(cell(1), "0.25");
    EXPECT_EQ(window_->Feed()->total->text(), "1.15");
    Snapshot("main_window_feed_pasted.png");
}

// Fault caught: the expansion-curve inlet boxes cutting a converted or typed value.
TEST_F(MainWindowTest, PlotInletBoxesKeepTheWholeValue) {
    MethaneAndWater("0.1", "0.9");
    window_->Action("plotValve")->trigger();
    PlotPanel* p = window_->PlotView();
    QTest::keyClicks(p->inletP, "100");
    QTest::keyClick(p->inletP, Qt::Key_Tab);
    window_->Run([&] {
        state_.UnitChoice[1] = "psia";
        SetUnits(state_);
        ASSERT_TRUE(ChangeUnits(state_, host_));
        state_.changes |= kChangeUnits;
    });
    EXPECT_EQ(p->inletP->text(), "1450.4");
    p->inletP->clear();
    QTest::keyClicks(p->inletP, "1450.38");
    EXPECT_EQ(p->inletP->text(), "1450.38");
    EXPECT_EQ(state_.PBox[6].text, "1450.38");
    QApplication::processEvents();
    Snapshot("main_window_plot_expansion.png");
}

// The component line of `id` in the set-up file the engine read last: Tc, Pc and the
// acentric factor as written.
struct SentProperties {
    double Tc = 0, Pc = 0, omega = 0, MW = 0;
};
std::optional<SentProperties> SentLine(const std::string& folder, int id) {
    std::ifstream in(folder + "EoSProp.txt", std::ios::binary);
    std::string line;
    const std::string tag = (id < 10 ? "0" : "") + std::to_string(id) + "     ";
    while (std::getline(in, line)) {
        if (line.compare(0, tag.size(), tag) != 0 || line.size() < 82) continue;
        auto number = [&](std::size_t first, std::size_t last) {
            return NumberOr(line.substr(first - 1, last - first + 1), -1.0);
        };
        return SentProperties{number(21, 30), number(34, 43), number(63, 68), number(72, 82)};
    }
    return std::nullopt;
}

// Fault caught: the fraction dialog's OK changed MW but the calculation on the panel already
// shown sent the old fraction's Tc, Pc and acentric factor.
TEST_F(MainWindowTest, PetroleumFractionOkThenCalculateSendsTheNewFractionsProperties) {
    window_->Run([&] {
        state_.selection = ComponentSelection{};
        state_.selection.checked[1] = true;
        state_.selection.checked[kFirstPFId] = true;
        state_.selection.pfCount = 1;
        state_.selection.checked[kWaterId] = true;
        ASSERT_TRUE(ApplyComponentSelection(state_, host_, MakeRunnerHooks()));
    });
    QTableWidget* grid = window_->Feed()->grid;
    ASSERT_EQ(grid->rowCount(), 3);
    for (int row = 0; row < 3; ++row) grid->item(row, 1)->setText(row == 0 ? "0.8" : "0.1");
    window_->PanelButton(3)->click();
    ASSERT_EQ(window_->Shown(), ShownPanel::IncipientHydrate);

    bool accepted = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<PFPropertyDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->Defined(1)->setCurrentText("C20");
        emit dialog->Defined(1)->textActivated("C20");
        dialog->accept();
        accepted = dialog->result() == QDialog::Accepted;
    });
    window_->Action("pfProperties")->trigger();
    ASSERT_TRUE(accepted) << ::testing::PrintToString(host_.messages);

    HydratePanel* h = window_->Hydrate();
    h->tBox->setFocus();
    QTest::keyClicks(h->tBox, "280");
    QTest::keyClick(h->tBox, Qt::Key_Return);   // the default button: Calculate
    const auto sent = SentLine(engine_->workingFolder(), kFirstPFId);
    ASSERT_TRUE(sent) << ::testing::PrintToString(host_.messages);
    EXPECT_NEAR(sent->MW, 275.0, 1e-3);
    EXPECT_NEAR(sent->Tc, 794.6, 0.5);
    EXPECT_NEAR(sent->Pc, 14.25, 0.05);
    EXPECT_NEAR(sent->omega, 0.702, 0.002);
    Snapshot("main_window_fraction_hydrate.png");
}

// End to end: a phase boundary plotted into the built-in window, one window for two plots.
TEST_F(MainWindowTest, PlotGoesToTheBuiltInWindow) {
    window_->Action("toolBuiltIn")->trigger();
    PlotPanel* p = PhaseBoundaryFilledIn();
    EXPECT_EQ(p->plot->toolTip(), "Plot using Tavrel Tool");
    p->plot->click();
    ASSERT_NE(window_->PlotWindowShown(), nullptr) << host_.OutputText();
    PlotWindow* plot = window_->PlotWindowShown();
    EXPECT_TRUE(plot->isVisible());
    EXPECT_FALSE(plot->chart()->series().isEmpty());
    EXPECT_NE(host_.OutputText().find("   T (K)     P (bar)"), std::string::npos);
    Snapshot("main_window_plot.png");
    plot->grab().save(kTestsFolder + "main_window_plot_window.png");
    p->plot->click();
    EXPECT_EQ(window_->PlotWindowShown(), plot);
}

// Fault caught: a workbook no desktop program opens leaving the user with no plot at all.
TEST_F(MainWindowTest, UnopenedWorkbookFallsBackToTheBuiltInWindow) {
    window_->Action("toolSpreadsheet")->trigger();
    QString asked;
    window_->SetWorkbookOpener([&](const QString& path) {
        asked = path;
        return false;
    });
    PhaseBoundaryFilledIn()->plot->click();
    const std::string workbook = (data_ / kPlotWorkbookName).string();
    EXPECT_EQ(asked.toStdString(), workbook);
    EXPECT_TRUE(std::filesystem::exists(workbook));
    ASSERT_NE(window_->PlotWindowShown(), nullptr);
    EXPECT_TRUE(window_->PlotWindowShown()->isVisible());
    EXPECT_FALSE(window_->PlotWindowShown()->chart()->series().isEmpty());
    EXPECT_NE(host_.OutputText().find("it was written to " + workbook), std::string::npos);
    EXPECT_EQ(host_.OutputText().find("should load immediately"), std::string::npos);
    EXPECT_NE(host_.OutputText().find("Preparing plot."), std::string::npos);

    // Only a workbook a program opened is said to load.
    window_->PlotWindowShown()->close();
    window_->SetWorkbookOpener([](const QString&) { return true; });
    window_->PlotView()->plot->click();
    EXPECT_NE(host_.OutputText().find("The workbook " + workbook + " was opened: the plot should load immediately."),
              std::string::npos);
    EXPECT_FALSE(window_->PlotWindowShown()->isVisible());
}

// Fault caught: the Tools > Plotting Tool choice forgotten at exit, or not shown in the menu
// and on the plot button after the next start.
TEST_F(MainWindowTest, PlottingToolChoiceSurvivesARestart) {
    window_->Action("toolBuiltIn")->trigger();
    host_.script.yesNoCancel = {Answer::No};
    ASSERT_TRUE(window_->close());

    WorkbenchState state;
    state.InstallFolder = state_.InstallFolder;
    state.DataFolder = state_.DataFolder;
    QtUiHost host;
    host.SetTestMode(true);
    DravicelLibrary dravicel;
    MainWindow again(state, host);
    ASSERT_TRUE(StartWorkbench(state, host, dravicel));
    again.Start();
    EXPECT_TRUE(again.Action("toolBuiltIn")->isChecked());
    EXPECT_FALSE(again.Action("toolSpreadsheet")->isChecked());
    EXPECT_EQ(again.PlotView()->plot->toolTip(), "Plot using Tavrel Tool");
    EXPECT_TRUE(host.messages.empty()) << host.messages.front();
    again.CloseWithoutExitSequence();
}

// The other panels as the user first sees them, for a look at their layout.
TEST_F(MainWindowTest, PanelsRender) {
    MethaneAndWater("0.1", "0.9");
    window_->Action("flashT")->trigger();
    Snapshot("main_window_flash.png");
    window_->Action("expansionTurbo")->trigger();
    ExpansionPanel* e = window_->ExpansionView();
    EXPECT_EQ(e->calculate->toolTip(), "Perform Turboexpansion");
    EXPECT_TRUE(e->turboPicture->isVisible());
    EXPECT_FALSE(e->valvePicture->isVisible());
    EXPECT_FALSE(Editable(e->outletT));
    e->useGuess->click();
    EXPECT_TRUE(Editable(e->outletT));
    EXPECT_EQ(e->outletT->text(), "1");
    Snapshot("main_window_expansion.png");
    window_->Action("plotVle")->trigger();
    EXPECT_FALSE(window_->PlotView()->intervals->isEnabled());
    EXPECT_TRUE(window_->PlotView()->criticalGroup->isVisible());
    Snapshot("main_window_plot_vle.png");
}

TEST(QtFileFilter, TurnsTheCoreFilterIntoQtNameFilters) {
    EXPECT_EQ(QtFileFilter("Tavrel Project Files (*.tvp)|*.tvp"), "Tavrel Project Files (*.tvp)");
    EXPECT_EQ(QtFileFilter("Setup|*.dat|All|*.*"), "Setup (*.dat);;All (*.*)");
    EXPECT_EQ(QtFileFilter(""), "");
}

}  // namespace
// End to end on the real engine: the feed panel's Inhibitor Requirement, its dose, its curves
// over the dialog and Add to Feed.
TEST_F(MainWindowTest, InhibitorRequirementFromTheFeedPanel) {
    guard_.stop();   // the dialog below is driven, and its engine calls let events through
    state_.plottingTool = PlottingTool::BuiltIn;
    window_->Run([&] {
        state_.selection = ComponentSelection{};
        for (int id : {1, kWaterId, kFirstAlcoholId}) state_.selection.checked[id] = true;
        ASSERT_TRUE(ApplyComponentSelection(state_, host_, MakeRunnerHooks()));
    });
    QTableWidget* grid = window_->Feed()->grid;
    ASSERT_EQ(grid->rowCount(), 3);
    grid->item(0, 1)->setText("1");
    grid->item(1, 1)->setText("1");
    grid->item(2, 1)->setText("0");

    bool driven = false;
    int curves = 0;
    bool doseCurve = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<InhibitorRequirementWindow*>(QApplication::activeModalWidget());
        if (!dialog) return;
        driven = true;
        dialog->Pressure()->setText("100");
        dialog->LowestT()->setText("285");
        dialog->CalculateButton()->click();
        if (!dialog->AddButton()->isEnabled()) return dialog->reject();
        dialog->CurvesButton()->click();
        if (auto* plot = dialog->findChild<PlotWindow*>()) {
            curves = static_cast<int>(plot->chart()->series().size());
            doseCurve = plot->chart()->series().back()->name().endsWith(" wt% dose");
            plot->grab().save(kTestsFolder + "main_window_inhibitor_curves.png");
            dialog->grab().save(kTestsFolder + "main_window_inhibitor_requirement.png");
            plot->close();
        }
        dialog->AddButton()->click();
    });
    window_->Feed()->inhibitor->click();
    ASSERT_TRUE(driven);
    EXPECT_EQ(curves, 5) << "0, 10, 20, 30 wt% and the dose";
    EXPECT_TRUE(doseCurve);
    const double methanol = grid->item(2, 1)->text().toDouble();
    EXPECT_GT(methanol, 0.05);
    EXPECT_LT(methanol, 0.07);   // about 9 wt% methanol in the water + methanol
    EXPECT_NE(host_.OutputText().find("Inhibitor Requirement"), std::string::npos);

    // With the spreadsheet as the plotting tool the curves go to the workbook instead.
    state_.plottingTool = PlottingTool::Spreadsheet;
    const std::filesystem::path workbook = data_ / kPlotWorkbookName;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<InhibitorRequirementWindow*>(QApplication::activeModalWidget());
        if (!dialog) return;
        dialog->Pressure()->setText("100");
        dialog->LowestT()->setText("285");
        dialog->CurvesButton()->click();
        EXPECT_EQ(dialog->findChild<PlotWindow*>(), nullptr);
        dialog->reject();
    });
    window_->Feed()->inhibitor->click();
    EXPECT_TRUE(std::filesystem::exists(workbook));
}

}  // namespace tavrel::workbench::qt
