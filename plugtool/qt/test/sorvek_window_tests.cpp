// The Plug tool's main window, headless: menus and tabs, the Safety Simulator page over the
// page logic, its plot window, the progress window's stop button and the plain message box.
// Nothing modal may open: the host runs in test mode and a guard fails the test on any stray
// modal window.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QImage>
#include <QPrinter>
#include <QElapsedTimer>
#include <QComboBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <memory>

#include "core_recovery_page_widget.h"
#include "picture_export.h"
#include "heating_page_widget.h"
#include "plug_plot_window.h"
#include "plug_shell.h"
#include "profile_window.h"
#include "progress_window.h"
#include "qt_plug_host.h"
#include "safety_page_widget.h"
#include "safety_plot_window.h"
#include "sorvek_window.h"
#include "temp_folder.h"
#include "thermal_conductivity_window.h"
#include "qt_test_application.h"

namespace tavrel::plugtool::qt {
namespace {

QApplication& App() { return tavrel::testing::TestApplication(); }

const QString kTestsFolder = QString(TAVREL_BIN_DIR) + "/../tests/";

class SorvekWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        App();
        host_.SetTestMode(true);
        // A data folder that does not exist yet: the first run makes it.
        data_ = temp_.path() + "/data/tavrel";
        window_ = std::make_unique<SorvekWindow>(state_, host_, TAVREL_BIN_DIR, data_);
        window_->resize(620, 560);
        window_->show();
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
        window_.reset();
    }

    SafetyPageWidget& Page() { return *window_->Safety(); }
    void Type(const char* control, const QString& text) { Page().Box(control)->setText(text); }
    QString Text(const char* control) { return Page().Box(control)->text(); }

    testing::TempFolder temp_;
    std::string data_;
    PlugToolState state_;
    QtPlugHost host_;
    std::unique_ptr<SorvekWindow> window_;
    QTimer guard_;
};

// Fault caught: a menu item showing the wrong tab, a Defaults item that fills the boxes but
// leaves another tab in front, stale results kept, or the other pages' items touching the
// safety boxes.
TEST_F(SorvekWindowTest, MenusSelectTheirTabAndSafetyDefaultsSwitchFirst) {
    QStringList titles;
    for (int k = 0; k < window_->Tabs()->count(); ++k) titles << window_->Tabs()->tabText(k);
    EXPECT_EQ(titles, (QStringList{"One-Sided Dissociation", "Two-Sided Dissociation", "Safety Simulator",
                                   "Electrical Heating", "Core Recovery"}));

    const struct {
        const char* action;
        PlugPage page;
    } selects[] = {
        {"onesideddepressurizationmenu", PlugPage::OneSided}, {"twosideddepressurizationmenu", PlugPage::TwoSided},
        {"safetysimulatormenu", PlugPage::Safety},            {"Electricalheatingmenu", PlugPage::Heating},
        {"corerecoverymenu", PlugPage::CoreRecovery},
        {"onesideddefaultmenu", PlugPage::OneSided},          {"twosideddefaultmenu", PlugPage::TwoSided},
        {"Electricalheatingdefaultmenu", PlugPage::Heating},
    };
    Type("SSPup", "123");
    for (const auto& c : selects) {
        SCOPED_TRACE(c.action);
        window_->Action("safetysimulatormenu")->trigger();
        window_->Action(c.action)->trigger();
        EXPECT_EQ(window_->Tabs()->currentIndex(), static_cast<int>(c.page) - 1);
        EXPECT_EQ(window_->ShownPage(), c.page);
    }
    EXPECT_EQ(Text("SSPup"), "123");

    const std::pair<const char*, QString> expected[] = {
        {"SSPup", "550"}, {"SSPdown", "50"},  {"SSPburst", "5000"}, {"SSRad", "8"},  {"SSVup", "5660"},
        {"SSVdown", "9750"}, {"SSLen", "30"}, {"SSPor", "0"},       {"SSTime", ""},
        {"Maxpssoutput", ""}, {"Maxvelssoutput", ""}, {"finalposssOutput", ""},
    };
    // From another tab by the menu, then by the page's own button.
    for (const bool byButton : {false, true}) {
        SCOPED_TRACE(byButton ? "Default Values button" : "Defaults menu");
        window_->SelectTab(PlugPage::Heating);
        for (const auto& [box, value] : expected) Type(box, "7x");
        if (byButton)
            QTest::mouseClick(Page().defaultsButton, Qt::LeftButton);
        else
            window_->Action("safetysimulatordefaultmenu")->trigger();
        if (!byButton) {
            EXPECT_EQ(window_->Tabs()->currentIndex(), 2);
            EXPECT_EQ(window_->ShownPage(), PlugPage::Safety);
        }
        for (const auto& [box, value] : expected) EXPECT_EQ(Text(box), value) << box;
    }
    EXPECT_TRUE(host_.messages.empty());
}

// Fault caught: results not those of the page logic, the boxes' texts not reaching it, the
// plot window not made or not fed, "safe.dat" not written where the manual says.
TEST_F(SorvekWindowTest, CalculateShowsTheRunsResultsAndItsPlot) {
    window_->Action("safetysimulatordefaultmenu")->trigger();
    Type("SSTime", "100");
    EXPECT_EQ(window_->SafetyPlot(), nullptr);
    QTest::mouseClick(Page().calcButton, Qt::LeftButton);

    // The same page logic over the same texts, without windows.
    SafetyPage page;
    SafetySimulatorDefaults(page);
    page.SSTime = "100";
    QtPlugHost quiet;
    quiet.SetTestMode(true);
    const auto expected = SSCalcButton(page, quiet, temp_.path());
    ASSERT_TRUE(expected);
    EXPECT_EQ(Text("Maxpssoutput").toStdString(), page.Maxpssoutput);
    EXPECT_EQ(Text("Maxvelssoutput").toStdString(), page.Maxvelssoutput);
    EXPECT_EQ(Text("finalposssOutput").toStdString(), page.finalposssOutput);
    EXPECT_FALSE(page.Maxvelssoutput.empty());
    EXPECT_EQ(host_.messages, quiet.messages);
    EXPECT_TRUE(std::filesystem::is_regular_file(data_ + "/safe.dat"));

    SafetyPlotWindow* plot = window_->SafetyPlot();
    ASSERT_NE(plot, nullptr);
    EXPECT_TRUE(plot->isVisible());
    EXPECT_FALSE(plot->isModal());
    EXPECT_EQ(plot->windowTitle(), "Safety Simulator");
    ASSERT_TRUE(plot->Picture2->Plot());
    EXPECT_EQ(plot->Picture2->Plot()->upstream, expected->plot.upstream);
    EXPECT_EQ(plot->Picture2->Plot()->velocityTicks, expected->plot.velocityTicks);

    window_->grab().save(kTestsFolder + "sorvek_safety_page.png");
    plot->grab().save(kTestsFolder + "sorvek_safety_plot.png");

    // A second run redraws the same window.
    Type("SSTime", "20");
    QTest::mouseClick(Page().calcButton, Qt::LeftButton);
    EXPECT_EQ(window_->SafetyPlot(), plot);
    EXPECT_DOUBLE_EQ(plot->Picture2->Plot()->T_s, 20.0);

    // Return in a box runs Calculate over the text just typed, as a default button would.
    QLineEdit* time = Page().Box("SSTime");
    time->setFocus();
    time->selectAll();
    QTest::keyClicks(time, "35");
    QTest::keyClick(time, Qt::Key_Return);
    EXPECT_DOUBLE_EQ(plot->Picture2->Plot()->T_s, 35.0);
    EXPECT_EQ(Text("Maxvelssoutput").toStdString().empty(), false);
}

// Fault caught: a refused input that still computes, keeps the last results, or leaves the
// focus elsewhere.
TEST_F(SorvekWindowTest, RefusedInputShowsItsMessageAndEmptiesTheResults) {
    const struct {
        const char* box;
        const char* text;
        const char* focus;
        const char* message;
    } cases[] = {
        {"SSPup", "12abc", "SSPup", "Please Enter a Value for the Upstream Pressure"},
        {"SSRad", "", "SSRad", "Please Enter a Value for the Pipe Diameter"},
        {"SSPor", "1.5", "SSPor", "Please Enter a Porosity Between 0 and 1"},
        {"SSTime", "320", "SSTime", "Please Enter a Value for the Simulation Time Less Than 320s"},
        {"SSPdown", "600", "SSPup", "Upstream Pressure Must be Greater than Downstream Pressure"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        window_->SafetyDefaults();
        Type("SSTime", "10");
        Type(c.box, c.text);
        for (const char* out : {"Maxpssoutput", "Maxvelssoutput", "finalposssOutput"}) Type(out, "1");
        host_.messages.clear();
        QTest::mouseClick(Page().calcButton, Qt::LeftButton);
        EXPECT_EQ(host_.messages, std::vector<std::string>{c.message});
        for (const char* out : {"Maxpssoutput", "Maxvelssoutput", "finalposssOutput"}) EXPECT_EQ(Text(out), "") << out;
        EXPECT_EQ(window_->focusWidget(), Page().Box(c.focus));
        EXPECT_EQ(Text(c.box), c.text);   // the typed text stays
    }
    EXPECT_EQ(window_->SafetyPlot(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// Fault caught: a stop button that sets no flag, or a host whose pending events never run, so
// a press during a polled loop would not end it.
TEST_F(SorvekWindowTest, ProgressWindowsStopButtonEndsThePolledLoop) {
    host_.ShowProgress();
    ProgressWindow* progress = host_.Progress();
    ASSERT_NE(progress, nullptr);
    EXPECT_TRUE(progress->isVisible());
    EXPECT_EQ(progress->windowTitle(), "Progress Indicator");
    EXPECT_EQ(progress->ProgText1->text(), "Calculation Progress for Hydrate Dissociation");
    EXPECT_EQ(progress->ProgText2->text(), "Calculation Progress for Plug Dissociation");
    EXPECT_EQ(progress->exitButton->text(), "Exit This Calculation");

    int last = 0;
    const LoopEnd end = RunPolledSteps(state_.stop, host_, 1, 100, [&](int i) {
        last = i;
        host_.SetProgress(i / 4.0, 2.0);
        // Pressed while step 2 runs; the press is handled when the loop lets events run.
        if (i == 2) QTimer::singleShot(0, progress->exitButton, &QPushButton::click);
        return true;
    });
    EXPECT_EQ(end, LoopEnd::Stopped);
    EXPECT_EQ(last, 3);
    EXPECT_FALSE(state_.stop.IsSet());   // the loop that acted on it cleared it
    EXPECT_EQ(progress->ProgressBar1->value(), 750);
    EXPECT_EQ(progress->ProgressBar2->value(), ProgressWindow::kBarSteps);
    progress->grab().save(kTestsFolder + "sorvek_progress.png");
}

// Fault caught: a message box with a title or an icon, or the hourglass left over it.
TEST_F(SorvekWindowTest, MessagesArePlainOkBoxes) {
    QtPlugHost real;
    real.SetParent(window_.get());
    QString title = "unset", text;
    QMessageBox::Icon icon = QMessageBox::Critical;
    QCursor* cursor = nullptr;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        title = box->windowTitle();
        text = box->text();
        icon = box->icon();
        cursor = QApplication::overrideCursor();
        box->accept();
    });
    real.SetBusy(true);
    real.Message("Please Enter a Value for the Plug Length");
    EXPECT_EQ(title, "");
    EXPECT_EQ(text, "Please Enter a Value for the Plug Length");
    EXPECT_EQ(icon, QMessageBox::NoIcon);
    ASSERT_NE(cursor, nullptr);
    EXPECT_EQ(cursor->shape(), Qt::ArrowCursor);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    real.SetBusy(false);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// Fault caught: a manual not found in the installation folder, an About window that blocks.
TEST_F(SorvekWindowTest, HelpMenuShowsTheManualAndAModelessAbout) {
    window_->Action("usersmanualmenu")->trigger();
    ASSERT_NE(window_->Manual(), nullptr);
    EXPECT_TRUE(window_->Manual()->isVisible());
    EXPECT_TRUE(window_->Manual()->toPlainText().contains("safe.dat"));
    EXPECT_FALSE(window_->Manual()->toPlainText().contains("missing from the installation folder"));

    window_->Action("aboutsorvekmenu")->trigger();
    QWidget* about = window_->About();
    ASSERT_NE(about, nullptr);
    EXPECT_TRUE(about->isVisible());
    EXPECT_FALSE(about->isModal());
    EXPECT_EQ(about->windowTitle(), "About Sorvek");
    EXPECT_EQ(about->findChild<QLabel*>("productText")->text(), "Sorvek Version 2.1");
    window_->Manual()->grab().save(kTestsFolder + "sorvek_manual.png");
    about->grab().save(kTestsFolder + "sorvek_about.png");
    window_->SelectTab(PlugPage::TwoSided);
    window_->grab().save(kTestsFolder + "sorvek_later_page.png");
}


// Fault caught: the heating tab still a placeholder, its Defaults item not applying the set,
// the texts or the structure not reaching the library, the result or "Plug Plot" not shown, a
// refused input leaving an old result or redrawing the plot.
TEST_F(SorvekWindowTest, HeatingTabCalculatesAndOpensThePlugPlot) {
    HeatingPageWidget* heating = window_->Heating();
    ASSERT_NE(heating, nullptr);
    EXPECT_EQ(heating->objectName(), "Picture6");
    EXPECT_EQ(heating->findChild<QGroupBox*>("heatframe")->title(), "Heating");
    EXPECT_TRUE(heating->heats2->isChecked());
    EXPECT_TRUE(heating->heatcomp->isReadOnly());

    for (QLineEdit* box : heating->inputs) box->setText("7x");
    heating->heats1->setChecked(true);
    window_->SelectTab(PlugPage::Safety);
    window_->Action("Electricalheatingdefaultmenu")->trigger();
    EXPECT_EQ(window_->Tabs()->currentIndex(), 3);
    const std::pair<const char*, QString> defaults[] = {
        {"heatdis", "54"}, {"heatambi", "39"}, {"heatporo", "0.5"}, {"heat", ""}, {"heatdi", ""}, {"heatcomp", ""}};
    for (const auto& [box, value] : defaults) EXPECT_EQ(heating->Box(box)->text(), value) << box;
    heating->heats2->setChecked(true);

    EXPECT_EQ(window_->PlugPlot(), nullptr);
    heating->Box("heat")->setText("100");
    heating->Box("heatdi")->setText("8");
    QTest::mouseClick(heating->calcButton, Qt::LeftButton);
    EXPECT_TRUE(host_.messages.empty()) << host_.messages.front();
    bool number = false;
    const double hours = heating->heatcomp->text().toDouble(&number);
    EXPECT_TRUE(number);
    EXPECT_GT(hours, 20.0);
    EXPECT_LT(hours, 60.0);
    PlugPlotWindow* plot = window_->PlugPlot();
    ASSERT_NE(plot, nullptr);
    EXPECT_TRUE(plot->isVisible());
    EXPECT_FALSE(plot->isModal());
    EXPECT_EQ(plot->windowTitle(), "Plug Plot");
    ASSERT_TRUE(plot->Picture1->Picture());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    window_->grab().save(kTestsFolder + "sorvek_heating_page.png");
    plot->grab().save(kTestsFolder + "sorvek_plug_plot.png");

    // Structure I needs less heat; a refused input empties the result and keeps the plot.
    heating->heats1->setChecked(true);
    QTest::mouseClick(heating->calcButton, Qt::LeftButton);
    EXPECT_LT(heating->heatcomp->text().toDouble(), hours);
    // A result stays only beside the inputs it was computed from.
    QTest::keyClicks(heating->Box("heatdi"), "0");
    EXPECT_EQ(heating->heatcomp->text(), "");
    QTest::mouseClick(heating->calcButton, Qt::LeftButton);
    EXPECT_NE(heating->heatcomp->text(), "");
    QTest::mouseClick(heating->heats2, Qt::LeftButton);
    EXPECT_EQ(heating->heatcomp->text(), "");
    const auto kept = plot->Picture1->Picture()->segments;
    heating->Box("heatdi")->setText("0.5");
    QTest::mouseClick(heating->calcButton, Qt::LeftButton);
    EXPECT_EQ(host_.messages, std::vector<std::string>{"Please Enter a Valid Pipe Diameter"});
    EXPECT_EQ(heating->heatcomp->text(), "");
    EXPECT_EQ(window_->PlugPlot(), plot);
    EXPECT_EQ(plot->Picture1->Picture()->segments.size(), kept.size());
    EXPECT_EQ(plot->Picture1->Picture()->segments.back().y1, kept.back().y1);
}

// Fault caught: the fifth tab missing or not reached by its menu items, the page's texts not
// reaching the model, the result not shown, CORE.dat written anywhere but the data folder.
TEST_F(SorvekWindowTest, CoreRecoveryTabCalculatesWithDefaults) {
    CoreRecoveryPageWidget* core = window_->Core();
    ASSERT_NE(core, nullptr);
    EXPECT_EQ(core->objectName(), "Picture1");
    EXPECT_EQ(core->findChild<QGroupBox*>("Corerecoveryframe")->title(), "CoreRecovery");
    EXPECT_EQ(core->Box("Text19")->text(), "1");   // start values before any default set

    window_->SelectTab(PlugPage::Safety);
    window_->Action("corerecoverydefaultmenu")->trigger();
    EXPECT_EQ(window_->Tabs()->currentIndex(), 4);
    EXPECT_EQ(window_->ShownPage(), PlugPage::CoreRecovery);
    EXPECT_EQ(core->Box("Text8")->text(), "");
    EXPECT_TRUE(core->Option1->isChecked());
    EXPECT_TRUE(core->Box("Hydrateconduct")->isReadOnly());

    // A short recovery: the default case of one hour takes about a second.
    core->Box("runtimecore")->setText("1");
    QTest::mouseClick(core->Command1, Qt::LeftButton);
    EXPECT_TRUE(host_.messages.empty()) << host_.messages.front();
    bool number = false;
    const double pct = core->Box("Text8")->text().toDouble(&number);
    EXPECT_TRUE(number);
    EXPECT_GT(pct, 0.0);
    EXPECT_LT(pct, 100.0);
    EXPECT_TRUE(std::filesystem::is_regular_file(data_ + "/CORE.dat"));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    window_->grab().save(kTestsFolder + "sorvek_core_page.png");

    // A typed saturation keeps the total and empties the result; the keystrokes on the way to
    // a number say nothing, leaving a refused box says why.
    core->Box("Text18")->selectAll();
    QTest::keyClicks(core->Box("Text18"), "0.2");
    EXPECT_EQ(core->Box("Text19")->text(), "1.1");
    EXPECT_EQ(core->Box("Text8")->text(), "");
    QTest::mouseClick(core->Command2, Qt::LeftButton);
    EXPECT_EQ(core->Box("Text18")->text(), "0.181818181818182");
    EXPECT_EQ(core->Box("Text19")->text(), "1");
    core->Box("Text7")->selectAll();
    QTest::keyClick(core->Box("Text7"), Qt::Key_Backspace);
    QTest::keyClicks(core->Box("Text7"), "-.x");
    EXPECT_TRUE(host_.messages.empty()) << host_.messages.front();
    QTest::keyClick(core->Box("Text7"), Qt::Key_Return);
    EXPECT_EQ(host_.messages, std::vector<std::string>{"Please Enter a Valid Water Saturation"});
    EXPECT_EQ(core->Box("Text19")->text(), "1");

    // Normalise's own thirds are a sum of 1; a gas saturation that is no number is refused
    // at Calculate, whatever the total box still shows.
    host_.messages.clear();
    for (const char* box : {"Text7", "Text17", "Text18"}) {
        core->Box(box)->selectAll();
        QTest::keyClicks(core->Box(box), "1");
    }
    QTest::mouseClick(core->Command2, Qt::LeftButton);
    EXPECT_EQ(core->Box("Text18")->text(), "0.333333333333333");
    QTest::mouseClick(core->Command1, Qt::LeftButton);
    EXPECT_TRUE(host_.messages.empty()) << host_.messages.front();
    EXPECT_NE(core->Box("Text8")->text(), "");
    core->Box("Text18")->setText("0.5abc");
    QTest::mouseClick(core->Command1, Qt::LeftButton);
    EXPECT_EQ(host_.messages, std::vector<std::string>{"Please Enter a Valid Gas Fraction"});
    EXPECT_EQ(core->Box("Text8")->text(), "");
}

// Fault caught: a long run that holds the window (no events, a frozen progress window), a
// stop button that does not reach the library's run, the page left disabled, a result shown
// for a stopped run.
TEST_F(SorvekWindowTest, LongCoreRunShowsItsSimulatedTimeAndStops) {
    window_->Action("corerecoverydefaultmenu")->trigger();
    CoreRecoveryPageWidget* core = window_->Core();
    core->Box("runtimecore")->setText("6000");   // about two minutes of computing
    QString note;
    bool tabsHeld = false;
    QTimer poll;
    poll.setInterval(50);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        ProgressWindow* progress = host_.Progress();
        if (!progress || !progress->isVisible() || progress->note->text().isEmpty()) return;
        note = progress->note->text();
        if (!note.startsWith("Simulated 0 ")) {
            tabsHeld = !window_->Tabs()->isEnabled();
            progress->grab().save(kTestsFolder + "sorvek_core_progress.png");
            poll.stop();
            QTest::mouseClick(progress->exitButton, Qt::LeftButton);
        }
    });
    poll.start();
    QElapsedTimer clock;
    clock.start();
    QTest::mouseClick(core->Command1, Qt::LeftButton);
    EXPECT_LT(clock.elapsed(), 60000);
    EXPECT_TRUE(note.endsWith(" of 6000 min of Recovery")) << note.toStdString();
    EXPECT_TRUE(tabsHeld);
    EXPECT_TRUE(window_->Tabs()->isEnabled());
    EXPECT_FALSE(host_.Progress()->isVisible());
    EXPECT_TRUE(host_.messages.empty()) << host_.messages.front();
    EXPECT_EQ(core->Box("Text8")->text(), "");
    EXPECT_FALSE(state_.stop.IsSet());

    // A time the model cannot take is refused at once, naming the time.
    core->Box("runtimecore")->setText("60000");
    QTest::mouseClick(core->Command1, Qt::LeftButton);
    ASSERT_EQ(host_.messages.size(), 1u);
    EXPECT_TRUE(host_.messages[0].starts_with("The Recovery Time Is Too Long for the Model")) << host_.messages[0];
}

// Fault caught: a window's values not reaching the page or the hidden boxes, the modes not
// locking their boxes, a close box that throws the window away with unchecked values.
TEST_F(SorvekWindowTest, CoreWindowsRoundTripToTheHiddenBoxes) {
    window_->SelectTab(PlugPage::CoreRecovery);
    CoreRecoveryPageWidget* core = window_->Core();
    QTest::mouseClick(core->Command4, Qt::LeftButton);
    ThermalConductivityWindow* form1 = window_->Conductivity();
    ASSERT_NE(form1, nullptr);
    EXPECT_TRUE(form1->isVisible());
    EXPECT_FALSE(form1->isModal());
    EXPECT_EQ(form1->windowTitle(), "Thermal Conductivity");
    EXPECT_EQ(form1->Box("Text5")->text(), "2650");
    form1->Menu1->setEditText("Arithmetic");
    form1->Box("Text12")->setText("930");
    QTest::mouseClick(form1->Command3, Qt::LeftButton);
    EXPECT_TRUE(host_.messages.empty());
    EXPECT_TRUE(form1->Check2->isChecked());
    EXPECT_FALSE(form1->Command1->isEnabled());
    EXPECT_EQ(core->Box("Hydrateconduct")->text(), "4.12216");
    EXPECT_EQ(core->Box("Sedimentconduct")->text(), "4.19056");
    EXPECT_EQ(state_.core.hidden.T, "4.84936");
    EXPECT_EQ(state_.core.hidden.Text11, "930");
    form1->grab().save(kTestsFolder + "sorvek_core_conductivity.png");

    QTest::mouseClick(form1->Check3, Qt::LeftButton);
    EXPECT_FALSE(form1->Check2->isChecked());
    EXPECT_TRUE(form1->Box("Text1")->isReadOnly());
    EXPECT_FALSE(form1->Box("Sedimentconduct")->isReadOnly());
    EXPECT_EQ(form1->Box("Sedimentconduct")->text(), "");
    form1->close();   // Enter with empty conductivities: refused, the window stays
    EXPECT_TRUE(form1->isVisible());
    EXPECT_EQ(host_.messages, std::vector<std::string>{"Please enter a Value for the Sediment Thermal Conductivity"});
    form1->Box("Sedimentconduct")->setText("1.5");
    form1->Box("Hydrateconduct")->setText("0.8");
    QTest::mouseClick(form1->Command1, Qt::LeftButton);
    EXPECT_FALSE(form1->isVisible());
    EXPECT_EQ(core->Box("Sedimentconduct")->text(), "1.5");
    EXPECT_EQ(core->Box("Hydrateconduct")->text(), "0.8");

    host_.messages.clear();
    QTest::mouseClick(core->Command3, Qt::LeftButton);
    ProfileWindow* form2 = window_->Profiles();
    ASSERT_NE(form2, nullptr);
    EXPECT_TRUE(form2->isVisible());
    EXPECT_EQ(form2->windowTitle(), "Temperature and Pressure");
    EXPECT_EQ(form2->Box("D")->text(), "-0.02");
    QTest::mouseClick(form2->Check4, Qt::LeftButton);
    EXPECT_TRUE(form2->Check4->isChecked());
    EXPECT_EQ(form2->Box("Text9")->text(), "");
    EXPECT_TRUE(form2->Box("Text9")->isReadOnly());
    form2->grab().save(kTestsFolder + "sorvek_core_profiles.png");
    form2->Box("E")->setText("9.5");
    QTest::mouseClick(form2->Command1, Qt::LeftButton);
    EXPECT_FALSE(form2->isVisible());
    EXPECT_EQ(state_.core.hidden.PRESSTYPE, "2");
    EXPECT_EQ(state_.core.hidden.E, "9.5");

    // Typing a pressure clears the mode again.
    QTest::mouseClick(core->Command3, Qt::LeftButton);
    QTest::mouseClick(form2->Check4, Qt::LeftButton);   // clear: the box is editable again
    QTest::keyClicks(form2->Box("Text9"), "4.2");
    EXPECT_FALSE(form2->Check4->isChecked());
    form2->close();
    EXPECT_FALSE(form2->isVisible());
    EXPECT_EQ(state_.core.hidden.PRESSTYPE, "3");
    EXPECT_EQ(state_.core.hidden.PRESSURE, "4.2");
    EXPECT_TRUE(host_.messages.empty());
}

// Fault caught: a Plug tool plot window without the Workbench plot window's Save as PNG and
// SVG, Copy and Print, or any of them writing nothing or the wrong picture.
TEST(PlugToolPlotWindows, SaveCopyAndPrintTheirPicture) {
    App();
    testing::TempFolder folder;
    PlugPlotWindow plug;
    PlugPlotPicture picture;
    AddPlugPlotFrame(picture, {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}, 8.0);
    plug.SetPicture(picture);
    SafetyPlotWindow safety;
    SafetyPlot run;
    run.T_s = 10.0;
    run.Vs_ft_s = 11.0;
    run.Pm_psia = 1000.0;
    run.time = {0.0, 0.0, 5.0, 10.0};
    run.velocity = {0.0, 0.0, 10.0, 5.0};
    run.upstream = {0.0, 1000.0, 800.0, 700.0};
    run.downstream = {0.0, 100.0, 300.0, 400.0};
    safety.SetPlot(run);
    const std::pair<QWidget*, QWidget*> windows[] = {{&plug, plug.Picture1}, {&safety, safety.Picture2}};
    for (const auto& [window, picture] : windows) {
        SCOPED_TRACE(window->windowTitle().toStdString());
        window->show();
        for (const char* name : {"savePng", "saveSvg", "printPicture", "copyPicture"})
            EXPECT_NE(window->findChild<QAction*>(name), nullptr) << name;
        const QString png = QString::fromStdString(folder.path() + "/plot.png");
        ASSERT_TRUE(qtcommon::SavePicturePng(picture, png));
        EXPECT_EQ(QImage(png).size(), picture->size() * picture->devicePixelRatio());
        const QString svg = QString::fromStdString(folder.path() + "/plot.svg");
        ASSERT_TRUE(qtcommon::SavePictureSvg(picture, svg, window->windowTitle()));
        std::stringstream drawing;
        drawing << std::ifstream(svg.toStdString()).rdbuf();
        EXPECT_NE(drawing.str().find("<svg"), std::string::npos);
        EXPECT_NE(drawing.str().find(window == &plug ? "Diameter" : "Velocity"), std::string::npos);

        QApplication::clipboard()->clear();
        window->findChild<QAction*>("copyPicture")->trigger();
        EXPECT_EQ(QApplication::clipboard()->image().size(), picture->size() * picture->devicePixelRatio());

        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(folder.path() + "/plot.pdf"));
        EXPECT_TRUE(qtcommon::PrintPicture(picture, &printer));
        EXPECT_GT(std::filesystem::file_size(folder.path() + "/plot.pdf"), 1000u);
        window->grab().save(kTestsFolder + (window == &plug ? "sorvek_plug_plot_menus.png" : "sorvek_safety_plot_menus.png"));
    }
}

}  // namespace
}  // namespace tavrel::plugtool::qt
