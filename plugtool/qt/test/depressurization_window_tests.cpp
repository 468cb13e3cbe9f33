// The Plug tool's two depressurization tabs, headless, over the real model libraries: the
// window opening on the first of them with every tab title in full, their Defaults items and
// buttons, results, "two.dat", the progress window and "Plug Plot", and the window locked
// while the two-sided loop runs.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <memory>

#include "heating_page_widget.h"
#include "one_sided_page_widget.h"
#include "plug_plot_window.h"
#include "plug_shell.h"
#include "progress_window.h"
#include "qt_plug_host.h"
#include "qt_test_application.h"
#include "sorvek_window.h"
#include "temp_folder.h"
#include "two_sided_page_widget.h"

namespace tavrel::plugtool::qt {
namespace {

const QString kTestsFolder = QString(TAVREL_BIN_DIR) + "/../tests/";

class DepressurizationTabsTest : public ::testing::Test {
protected:
    void SetUp() override {
        tavrel::testing::TestApplication();
        host_.SetTestMode(true);
        data_ = temp_.path() + "/data/tavrel";
        window_ = std::make_unique<SorvekWindow>(state_, host_, TAVREL_BIN_DIR, data_);
        window_->show();
    }

    testing::TempFolder temp_;
    std::string data_;
    PlugToolState state_;
    QtPlugHost host_;
    std::unique_ptr<SorvekWindow> window_;
};

// Fault caught: the program opening on a page that is not built, or tab titles cut off or
// scrolled out of sight at the window's own width.
TEST_F(DepressurizationTabsTest, OpensOnTheFirstWorkingPageWithEveryTitleVisible) {
    QTabWidget* tabs = window_->Tabs();
    EXPECT_EQ(tabs->currentIndex(), 0);
    EXPECT_EQ(tabs->currentWidget(), window_->OneSided());
    EXPECT_EQ(window_->ShownPage(), PlugPage::OneSided);
    for (QLabel* label : window_->findChildren<QLabel*>()) EXPECT_FALSE(label->text().contains("later version"));

    for (const int width : {window_->width(), window_->minimumSizeHint().width(), 300}) {
        SCOPED_TRACE(width);
        window_->resize(width, window_->height());
        QApplication::processEvents();
        QTabBar* bar = tabs->tabBar();
        const QFontMetrics fm(bar->font());
        for (int k = 0; k < tabs->count(); ++k) {
            const QRect r = bar->tabRect(k);
            EXPECT_GE(r.left(), 0) << tabs->tabText(k).toStdString();
            EXPECT_LE(bar->mapTo(window_.get(), r.topRight()).x(), window_->width()) << tabs->tabText(k).toStdString();
            EXPECT_GE(r.width(), fm.horizontalAdvance(tabs->tabText(k))) << tabs->tabText(k).toStdString();
        }
    }
    window_->grab().save(kTestsFolder + "sorvek_opening.png");
}

// Fault caught: the tab still a placeholder, its Defaults item not applying the set, texts
// or the structure not reaching the model, the result not shown, a refused input keeping an
// old result or leaving the focus elsewhere.
TEST_F(DepressurizationTabsTest, OneSidedTabCalculatesTheRestartTime) {
    OneSidedPageWidget* page = window_->OneSided();
    EXPECT_EQ(page->objectName(), "Picture3");
    EXPECT_EQ(page->findChild<QGroupBox*>("onesidedframe")->title(), "One-sided Dissociation");
    EXPECT_TRUE(page->sIIOption->isChecked());
    EXPECT_EQ(page->Box("Pequilibrium1sdText")->text(), "200");
    EXPECT_EQ(page->Box("Permeability1sdText")->toolTip(), "Permeability Ranges from 0.1 mD To  0.01 mD");

    for (QLineEdit* box : page->inputs) box->setText("7x");
    window_->SelectTab(PlugPage::Safety);
    window_->Action("onesideddefaultmenu")->trigger();
    EXPECT_EQ(window_->Tabs()->currentIndex(), 0);
    const std::pair<const char*, QString> defaults[] = {
        {"Tupstream1sdText", "40"},    {"Tdownstream1sdText", "37.2"}, {"Porosity1sdText", "0.5"},
        {"heattransfercoeff1sdText", "-"}, {"Pequilibrium1sdText", "200"}, {"Permeability1sdText", "0.01"},
        {"annulusspacing1sdText", "0.08"}, {"radius1sdText", ""},      {"Pupstream1sdText", ""},
        {"Pdownstream1sdText", ""},    {"Pluglength1sdText", ""},      {"Flowrestarttimeoutput", ""}};
    for (const auto& [box, value] : defaults) EXPECT_EQ(page->Box(box)->text(), value) << box;

    page->Box("radius1sdText")->setText("8");
    page->Box("Pupstream1sdText")->setText("400");
    page->Box("Pdownstream1sdText")->setText("100");
    page->Box("Pluglength1sdText")->setText("10");
    QTest::mouseClick(page->calcButton, Qt::LeftButton);
    ASSERT_TRUE(host_.messages.empty()) << host_.messages.front();
    bool number = false;
    const double hours = page->Flowrestarttimeoutput->text().toDouble(&number);
    EXPECT_TRUE(number);
    EXPECT_GT(hours, 0.5);
    EXPECT_LT(hours, 48.0);
    EXPECT_EQ(page->phases1sdoutput->text(), "H - W");
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    window_->grab().save(kTestsFolder + "sorvek_one_sided_page.png");

    // Structure I needs less heat; a frozen downstream side shows ice among the phases.
    page->sIOption->setChecked(true);
    page->Box("Tdownstream1sdText")->setText("32");
    QTest::mouseClick(page->calcButton, Qt::LeftButton);
    EXPECT_EQ(page->phases1sdoutput->text(), "I-H-W");

    page->Box("Permeability1sdText")->setText("0");
    QTest::mouseClick(page->calcButton, Qt::LeftButton);
    EXPECT_EQ(host_.messages, std::vector<std::string>{"Please Enter a Non-Zero Permeability Value"});
    EXPECT_EQ(page->Flowrestarttimeoutput->text(), "");
    EXPECT_EQ(page->phases1sdoutput->text(), "");
    EXPECT_EQ(window_->focusWidget(), page->Box("Permeability1sdText"));
}

// Fault caught: the two-sided tab not running the stepping model, "two.dat" not in the data
// folder, the progress window left up, "Plug Plot" not fed with both fronts.
TEST_F(DepressurizationTabsTest, TwoSidedTabRunsTheStepsAndPlots) {
    TwoSidedPageWidget* page = window_->TwoSided();
    EXPECT_EQ(page->objectName(), "Picture5");
    EXPECT_NE(page->findChild<QGroupBox*>("twosidedFrame"), nullptr);
    page->Box("Tdiss2sdText")->setText("1");
    window_->SelectTab(PlugPage::Heating);
    window_->Action("twosideddefaultmenu")->trigger();
    EXPECT_EQ(window_->Tabs()->currentIndex(), 1);
    EXPECT_EQ(page->Box("Tdiss2sdText")->text(), "30.2");
    EXPECT_EQ(page->Box("Heattransfercoeff2sdText")->text(), "-");

    page->Box("radius2sdText")->setText("8");
    EXPECT_EQ(window_->PlugPlot(), nullptr);
    QTest::mouseClick(page->calcButton, Qt::LeftButton);
    ASSERT_TRUE(host_.messages.empty()) << host_.messages.front();
    const double hydrate = page->Box("hyddissoutput2sd")->text().toDouble();
    const double complete = page->Box("icedissoutput2sd")->text().toDouble();
    EXPECT_GT(hydrate, 5.0);
    EXPECT_GT(complete, hydrate);
    EXPECT_LT(complete, 24.0 * 7);
    EXPECT_EQ(page->Box("phasesoutput2sd")->text(), "I - H - W");
    EXPECT_TRUE(std::filesystem::is_regular_file(data_ + "/two.dat"));
    ASSERT_NE(host_.Progress(), nullptr);
    EXPECT_FALSE(host_.Progress()->isVisible());
    EXPECT_EQ(host_.Progress()->ProgressBar2->value(), host_.Progress()->ProgressBar2->maximum());
    EXPECT_TRUE(window_->Tabs()->isEnabled());
    EXPECT_TRUE(window_->menuBar()->isEnabled());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    PlugPlotWindow* plot = window_->PlugPlot();
    ASSERT_NE(plot, nullptr);
    EXPECT_TRUE(plot->isVisible());
    ASSERT_TRUE(plot->Picture1->Picture());
    int blue = 0, red = 0;
    for (const PlotSegment& s : plot->Picture1->Picture()->segments) {
        blue += s.colour == PlotColour::Blue;
        red += s.colour == PlotColour::Red;
    }
    EXPECT_GT(blue, 10);
    EXPECT_GT(red, blue);
    window_->grab().save(kTestsFolder + "sorvek_two_sided_page.png");
    plot->grab().save(kTestsFolder + "sorvek_two_sided_plot.png");
}

// Fault caught: Calculate, Default Values or Exit running inside the loop through the events
// it lets through, or a close that leaves the loop running behind a closed window.
TEST_F(DepressurizationTabsTest, WindowIsLockedWhileSteppingAndClosingStopsTheRun) {
    window_->SelectTab(PlugPage::TwoSided);
    TwoSidedPageWidget* page = window_->TwoSided();
    page->Box("radius2sdText")->setText("8");
    bool stepping = false, tabsLocked = false, menusLocked = false;
    QTimer::singleShot(0, [&] {
        stepping = window_->Stepping();
        tabsLocked = !window_->Tabs()->isEnabled() && !window_->Heating()->calcButton->isEnabled();
        menusLocked = !window_->menuBar()->isEnabled();
        window_->close();
    });
    QTest::mouseClick(page->calcButton, Qt::LeftButton);
    EXPECT_TRUE(stepping);
    EXPECT_TRUE(tabsLocked);
    EXPECT_TRUE(menusLocked);
    EXPECT_FALSE(window_->Stepping());
    EXPECT_FALSE(window_->isVisible());
    EXPECT_FALSE(state_.stop.IsSet());
    EXPECT_EQ(page->Box("icedissoutput2sd")->text(), "");
    EXPECT_EQ(window_->PlugPlot(), nullptr);
    EXPECT_TRUE(host_.messages.empty());
}

}  // namespace
}  // namespace tavrel::plugtool::qt
