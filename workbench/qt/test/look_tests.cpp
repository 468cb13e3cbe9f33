// How the Workbench meets a new user, headless: the first start in an empty home, result boxes
// that read well and can be copied, toolbar pictures from the icon theme, and every window
// and dialog on a 1600 x 1000 screen at 150 % (the same tests run at QT_SCALE_FACTOR=1.5).
// Snapshots of the main window and the dialogs go to the tests folder as look-*.png.

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "components.h"
#include "expansion_panel.h"
#include "feed_panel.h"
#include "flash_panel.h"
#include "hydrate_panel.h"
#include "lifecycle.h"
#include "main_window.h"
#include "number_text.h"
#include "plot_panel.h"
#include "property_table_dialogs.h"
#include "qt_test_application.h"
#include "qt_ui_host.h"
#include "result_box.h"
#include "runner.h"
#include "setup_file.h"
#include "theme_icon.h"
#include "window_fit.h"
#include "window_fit_checks.h"

namespace tavrel::workbench::qt {
namespace {

using tavrel::testing::FitsSmallScreen;
using tavrel::testing::OuterSize;
using tavrel::testing::SaveLook;
using tavrel::testing::ShrinkToMinimum;
using tavrel::testing::SquashedBoxes;

const QString kTestsFolder = QString(TAVREL_BIN_DIR) + "/../tests/";

// A Workbench as a new user starts it: a home of its own with no data folder yet, the window
// at its first size.
class LookTest : public ::testing::Test {
protected:
    void SetUp() override {
        tavrel::testing::TestApplication();
        home_ = std::filesystem::temp_directory_path() /
                ("tavrel-look-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(home_);
        std::filesystem::create_directories(home_);
        const char* old = std::getenv("XDG_DATA_HOME");
        if (old) oldDataHome_ = old;
        ::setenv("XDG_DATA_HOME", home_.c_str(), 1);
        state_.InstallFolder = std::string(TAVREL_BIN_DIR) + "/";
        host_.SetTestMode(true);
        window_ = std::make_unique<MainWindow>(state_, host_);
        ASSERT_TRUE(StartWorkbench(state_, host_, dravicel_));
        std::string error;
        auto opened = engineclient::EngineClient::OpenEngine(state_.InstallFolder, error);
        ASSERT_TRUE(opened) << error;
        engine_.emplace(std::move(*opened));
        window_->SetEngine(&*engine_);
        window_->Start();
        window_->ShowAtDefaultSize();
        QApplication::processEvents();
    }
    void TearDown() override {
        if (window_) window_->CloseWithoutExitSequence();
        window_.reset();
        if (oldDataHome_) ::setenv("XDG_DATA_HOME", oldDataHome_->c_str(), 1);
        else ::unsetenv("XDG_DATA_HOME");
        std::error_code ec;
        std::filesystem::remove_all(home_, ec);
    }

    void MethaneAndWater() {
        window_->Run([&] {
            state_.selection = ComponentSelection{};
            state_.selection.checked[1] = true;
            state_.selection.checked[kWaterId] = true;
            ASSERT_TRUE(ApplyComponentSelection(state_, host_, MakeRunnerHooks()));
        });
        QTableWidget* grid = window_->Feed()->grid;
        grid->item(0, 1)->setText("0.1");
        grid->item(1, 1)->setText("0.9");
    }

    // Runs `open` and looks at the modal dialog it brings up: its size at first, its boxes at
    // its smallest size, a snapshot. False when no dialog came up.
    // `inside` runs on the dialog before it closes.
    bool InspectDialog(const char* name, const std::function<void()>& open,
                       const std::function<void(QWidget*)>& inside = {}) {
        bool seen = false;
        QTimer::singleShot(0, [&] {
            QWidget* dialog = QApplication::activeModalWidget();
            if (!dialog) return;
            seen = true;
            QApplication::processEvents();
            // A message raised now belongs over the dialog, not behind it over the main window.
            EXPECT_EQ(qtlook::MessageParent(window_.get()), dialog) << name;
            EXPECT_TRUE(FitsSmallScreen(dialog)) << name << ": " << OuterSize(dialog).width() << "x"
                                                 << OuterSize(dialog).height();
            SaveLook(dialog, kTestsFolder, QString("workbench-dialog-") + name);
            ShrinkToMinimum(dialog);
            EXPECT_EQ(SquashedBoxes(dialog), std::vector<std::string>{}) << name;
            if (inside) inside(dialog);
            dialog->close();
        });
        open();
        return seen;
    }

    std::filesystem::path home_;
    std::optional<std::string> oldDataHome_;
    WorkbenchState state_;
    QtUiHost host_;
    DravicelLibrary dravicel_;
    std::optional<engineclient::EngineClient> engine_;
    std::unique_ptr<MainWindow> window_;
};

// Fault caught: a "Setup Error" question about a file a new user cannot have yet.
TEST_F(LookTest, FirstStartWritesTheSetupFileAndAsksNothing) {
    EXPECT_EQ(host_.messages, std::vector<std::string>{});
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    const std::filesystem::path setup = home_ / "tavrel" / kSetupFileName;
    ASSERT_TRUE(std::filesystem::exists(setup));
    EXPECT_EQ(state_.UnitLabel[0], "K");
    EXPECT_EQ(state_.UnitLabel[1], "bar");
}

// Fault caught: results in disabled grey-on-grey boxes that cannot be selected or copied,
// and numbers shown as "51.878." or "0.0E+0".
TEST_F(LookTest, ResultBoxesAreReadOnlyEnabledAndReadable) {
    MethaneAndWater();
    window_->Action("hydratePGivenT")->trigger();
    HydratePanel* h = window_->Hydrate();
    h->tBox->setText("280");
    state_.TBox[7].text = "280";
    h->calculate->click();
    ASSERT_FALSE(h->pBox->text().isEmpty());
    SaveLook(window_.get(), kTestsFolder, "workbench-hydrate-result");

    QLineEdit* results[] = {h->pBox, h->structure, h->phases, window_->FlashView()->phases,
                            window_->ExpansionView()->outletT, window_->ExpansionView()->phases,
                            window_->PlotView()->criticalT, window_->PlotView()->criticalP, window_->Feed()->total};
    for (QLineEdit* box : results) {
        SCOPED_TRACE(box->objectName().toStdString() + " " + box->text().toStdString());
        EXPECT_TRUE(box->isEnabled());
        EXPECT_TRUE(box->isReadOnly());
        EXPECT_TRUE(qtlook::IsResultBox(box));
        // Told apart from an input box, and the text as dark as in one.
        EXPECT_NE(box->palette().color(QPalette::Base), h->tBox->palette().color(QPalette::Base));
        EXPECT_EQ(box->palette().color(QPalette::Text), h->tBox->palette().color(QPalette::Text));
    }
    // The found pressure reads as the value the report and a later calculation take.
    const QString shown = h->pBox->text();
    EXPECT_FALSE(shown.endsWith('.'));
    EXPECT_EQ(ParseNumber(shown.toStdString()), ParseNumber(state_.PBox[7].text));
    h->pBox->selectAll();
    EXPECT_EQ(h->pBox->selectedText(), shown);
    // The total of 0.1 and 0.9 moles.
    window_->ShowFeedPanel();
    EXPECT_EQ(window_->Feed()->total->text(), "1");
}

// Fault caught: Cut shown as a bin, Copy as a magnifier, Paste as a tick.
TEST_F(LookTest, ToolbarPicturesComeFromTheIconTheme) {
    struct Button {
        const char* action;
        const char* icon;
        bool styleHasOne;   // the style has a fitting picture where the theme has none
    };
    const Button buttons[] = {
        {"tbNew", "document-new", true},   {"tbOpen", "document-open", true}, {"tbSave", "document-save", true},
        {"tbPrint", "document-print", true}, {"tbCut", "edit-cut", false},  {"tbCopy", "edit-copy", false},
        {"tbPaste", "edit-paste", false},  {"tbUndo", "edit-undo", true},   {"tbRedo", "edit-redo", true},
    };
    for (const Button& b : buttons) {
        SCOPED_TRACE(b.action);
        const QIcon shown = window_->Action(b.action)->icon();
        if (QIcon::hasThemeIcon(b.icon)) EXPECT_EQ(shown.name().toStdString(), b.icon);
        else EXPECT_EQ(shown.isNull(), !b.styleHasOne) << "without a theme picture the button shows its text";
    }
    // A name no theme has: the style's picture, or none at all.
    const auto image = [](const QIcon& icon) { return icon.pixmap(16).toImage(); };
    EXPECT_TRUE(qtlook::ThemeIcon("tavrel-no-such-icon").isNull());
    EXPECT_EQ(image(qtlook::ThemeIcon("tavrel-no-such-icon", QStyle::SP_ArrowBack)),
              image(QApplication::style()->standardIcon(QStyle::SP_ArrowBack)));
}

// Fault caught: a window taller or wider than a 1600 x 1000 screen at 150 %, or boxes
// squashed to slivers when the window is made as small as it goes.
TEST_F(LookTest, MainWindowFitsASmallScreenOnEveryPanel) {
    MethaneAndWater();
    EXPECT_TRUE(FitsSmallScreen(window_.get())) << OuterSize(window_.get()).width() << "x"
                                                << OuterSize(window_.get()).height();
    const std::pair<const char*, std::function<void()>> panels[] = {
        {"feed", [&] { window_->ShowFeedPanel(); }},
        {"hydrate", [&] {
             window_->ShowPanel(ShownPanel::IncipientHydrate);
             if (!window_->Hydrate()->advanced->isChecked()) window_->Hydrate()->advanced->click();
         }},
        {"flash", [&] { window_->Action("flashT")->trigger(); }},
        {"expansion", [&] { window_->Action("expansionValve")->trigger(); }},
        {"plot-boundary", [&] { window_->Action("plotBoundary")->trigger(); }},
        {"plot-vle", [&] { window_->Action("plotVle")->trigger(); }},
        {"plot-curves", [&] { window_->Action("plotValve")->trigger(); }},
    };
    const QSize first = window_->size();
    for (const auto& [name, show] : panels) {
        SCOPED_TRACE(name);
        window_->resize(first);
        show();
        QApplication::processEvents();
        SaveLook(window_.get(), kTestsFolder, QString("workbench-") + name);
        EXPECT_TRUE(FitsSmallScreen(window_.get()));
        ShrinkToMinimum(window_.get());
        SaveLook(window_.get(), kTestsFolder, QString("workbench-smallest-") + name);
        EXPECT_TRUE(FitsSmallScreen(window_.get())) << "smallest " << OuterSize(window_.get()).width() << "x"
                                                    << OuterSize(window_.get()).height();
        EXPECT_EQ(SquashedBoxes(window_.get()), std::vector<std::string>{});
    }
}

TEST_F(LookTest, DialogsFitASmallScreen) {
    window_->Run([&] {
        state_.selection = ComponentSelection{};
        for (int id : {1, kFirstPFId, kWaterId, kFirstAlcoholId}) state_.selection.checked[id] = true;
        ASSERT_TRUE(ApplyComponentSelection(state_, host_, MakeRunnerHooks()));
    });
    const char* actions[][2] = {
        {"units", "units"},
        {"phases", "phases"},
        {"outputOptions", "output-options"},
        {"convergenceCriterion", "convergence"},
        {"feedComponents", "components"},
        {"componentProperties", "component-properties"},
        {"pfProperties", "pf-properties"},
        {"pfNames", "pf-names"},
        {"about", "about"},
    };
    for (const auto& a : actions) {
        SCOPED_TRACE(a[0]);
        EXPECT_TRUE(InspectDialog(a[1], [&] { window_->Action(a[0])->trigger(); }));
    }
    EXPECT_TRUE(InspectDialog("inhibitor-requirement", [&] { window_->Feed()->inhibitor->click(); }));
    state_.aqueousCalculatorEnabled = true;
    window_->Feed()->Refresh();
    EXPECT_TRUE(InspectDialog("aqueous-calculator", [&] { window_->Feed()->aqueous->click(); }));
}

// Fault caught: property tables of a long component list taller or wider than the screen.
TEST_F(LookTest, PropertyTablesOfAFullListFitASmallScreen) {
    window_->Run([&] {
        state_.selection = ComponentSelection{};
        for (int id = 1; id <= 22; ++id) state_.selection.checked[id] = true;
        state_.selection.checked[kFirstPFId] = true;
        state_.selection.pfCount = 5;
        for (int id : {kWaterId, kFirstAlcoholId}) state_.selection.checked[id] = true;
        ASSERT_TRUE(ApplyComponentSelection(state_, host_, MakeRunnerHooks()));
    });
    ASSERT_EQ(state_.nComp, 29);
    EXPECT_TRUE(InspectDialog("component-properties-29", [&] { window_->Action("componentProperties")->trigger(); },
                              [&](QWidget* dialog) {
                                  auto* table = qobject_cast<ComponentPropertyDialog*>(dialog);
                                  ASSERT_NE(table, nullptr);
                                  EXPECT_TRUE(InspectDialog("bip-29", [&] { table->BIPButton()->click(); }));
                              }));
    EXPECT_TRUE(InspectDialog("pf-properties-5", [&] { window_->Action("pfProperties")->trigger(); }));
    EXPECT_TRUE(InspectDialog("pf-names-5", [&] { window_->Action("pfNames")->trigger(); }));
}

}  // namespace
}  // namespace tavrel::workbench::qt
