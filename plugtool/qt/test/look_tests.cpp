// How the Plug tool looks, headless: result boxes that read well and keep the full result for
// the page, and the main window with each page and the side windows on a 1600 x 1000 screen at
// 150 % (the same tests run at QT_SCALE_FACTOR=1.5). Snapshots go to the tests folder as
// look-sorvek-*.png.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <memory>
#include <string>

#include "core_recovery_page_widget.h"
#include "heating_page_widget.h"
#include "one_sided_page_widget.h"
#include "plug_shell.h"
#include "qt_plug_host.h"
#include "qt_test_application.h"
#include "result_box.h"
#include "safety_page_widget.h"
#include "sorvek_window.h"
#include "temp_folder.h"
#include "two_sided_page_widget.h"
#include "window_fit_checks.h"

namespace tavrel::plugtool::qt {
namespace {

using tavrel::testing::FitsSmallScreen;
using tavrel::testing::OuterSize;
using tavrel::testing::SaveLook;
using tavrel::testing::ShrinkToMinimum;
using tavrel::testing::SquashedBoxes;

const QString kTestsFolder = QString(TAVREL_BIN_DIR) + "/../tests/";

class PlugLookTest : public ::testing::Test {
protected:
    void SetUp() override {
        tavrel::testing::TestApplication();
        host_.SetTestMode(true);
        window_ = std::make_unique<SorvekWindow>(state_, host_, TAVREL_BIN_DIR, temp_.path() + "/data");
        window_->show();
        QApplication::processEvents();
    }
    void TearDown() override { window_.reset(); }

    testing::TempFolder temp_;
    PlugToolState state_;
    QtPlugHost host_;
    std::unique_ptr<SorvekWindow> window_;
};

// Fault caught: "35.9374670898577" in a result box, or the page reading back the shortened
// text instead of the result it computed.
TEST_F(PlugLookTest, ResultBoxesShowReadableNumbersAndKeepTheFullResult) {
    CoreRecoveryPageWidget* core = window_->Core();
    window_->SelectTab(PlugPage::CoreRecovery);
    window_->CoreDefaults();
    core->Box("runtimecore")->setText("1");
    QTest::mouseClick(core->Command1, Qt::LeftButton);
    ASSERT_TRUE(host_.messages.empty()) << host_.messages.front();
    const std::string full = state_.core.page.Text8;
    ASSERT_FALSE(full.empty());
    QLineEdit* result = core->Box("Text8");
    // At most six significant digits of the same value.
    const double value = std::stod(full);
    EXPECT_NEAR(result->text().toDouble(), value, 5e-6 * value) << result->text().toStdString() << " for " << full;
    EXPECT_LE(result->text().size(), 8) << result->text().toStdString();
    EXPECT_EQ(qtlook::FullText(result), full);
    core->PullTexts();
    EXPECT_EQ(state_.core.page.Text8, full);
    SaveLook(window_.get(), kTestsFolder, "sorvek-core-result");

    QLineEdit* results[] = {result, core->Box("Text19"), core->Box("Hydrateconduct"), window_->Heating()->heatcomp,
                            window_->Safety()->Maxpssoutput, window_->OneSided()->Flowrestarttimeoutput};
    for (QLineEdit* box : results) {
        SCOPED_TRACE(box->objectName().toStdString());
        EXPECT_TRUE(box->isEnabled());
        EXPECT_TRUE(box->isReadOnly());
        EXPECT_NE(box->palette().color(QPalette::Base), core->Box("Depth")->palette().color(QPalette::Base));
    }
}

// Fault caught: a window beyond a 1600 x 1000 screen at 150 %, or boxes squashed to slivers
// on a page at the window's smallest size.
TEST_F(PlugLookTest, EveryPageAndSideWindowFitsASmallScreen) {
    const char* pages[] = {"one-sided", "two-sided", "safety", "heating", "core"};
    window_->SafetyDefaults();
    window_->HeatingDefaults();
    window_->OneSidedDefaults();
    window_->TwoSidedDefaults();
    window_->CoreDefaults();
    for (int k = 0; k < window_->Tabs()->count(); ++k) {
        SCOPED_TRACE(pages[k]);
        window_->SelectTab(static_cast<PlugPage>(k + 1));
        QApplication::processEvents();
        EXPECT_TRUE(FitsSmallScreen(window_.get()))
            << OuterSize(window_.get()).width() << "x" << OuterSize(window_.get()).height();
        SaveLook(window_.get(), kTestsFolder, QString("sorvek-") + pages[k]);
        const QSize first = window_->size();
        ShrinkToMinimum(window_.get());
        EXPECT_EQ(SquashedBoxes(window_.get()), std::vector<std::string>{});
        window_->resize(first);
    }
    window_->ShowProfiles();
    window_->ShowConductivity();
    window_->ShowAbout();
    window_->ShowManual();
    window_->Safety()->Box("SSTime")->setText("100");
    window_->SafetyCalculate();
    QWidget* sideWindows[] = {window_->Profiles(), window_->Conductivity(), window_->About(), window_->Manual(),
                              window_->SafetyPlot()};
    const char* names[] = {"profiles", "conductivity", "about", "manual", "safety-plot"};
    for (size_t k = 0; k < std::size(sideWindows); ++k) {
        SCOPED_TRACE(names[k]);
        ASSERT_NE(sideWindows[k], nullptr);
        EXPECT_TRUE(sideWindows[k]->isVisible());
        EXPECT_TRUE(FitsSmallScreen(sideWindows[k]))
            << OuterSize(sideWindows[k]).width() << "x" << OuterSize(sideWindows[k]).height();
        SaveLook(sideWindows[k], kTestsFolder, QString("sorvek-") + names[k]);
        ShrinkToMinimum(sideWindows[k]);
        EXPECT_EQ(SquashedBoxes(sideWindows[k]), std::vector<std::string>{});
    }
}

}  // namespace
}  // namespace tavrel::plugtool::qt
