/*
 * Builds the main window's five tabs and menus and routes each page button and menu item to a
 * command. Each calculate command follows the same order: pull the page's texts into the shared
 * state, clear old results and push them back, run the model with the host, then push the new
 * results. Side windows are created on first use and held through QPointer, so a destroyed one
 * reads as null and is made again. The calculating_, stepping_ and closeAfterRun_ flags are shared
 * by the run commands and closeEvent, so a close requested during a run waits until that run ends.
 */
#include "sorvek_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "core_recovery_page_widget.h"
#include "heating_page_widget.h"
#include "one_sided_page_widget.h"
#include "plug_plot_window.h"
#include "profile_window.h"
#include "qt_plug_host.h"
#include "safety_page_widget.h"
#include "safety_plot_window.h"
#include "thermal_conductivity_window.h"
#include "two_sided_page_widget.h"
#include "user_folders.h"
#include "window_fit.h"

namespace tavrel::plugtool::qt {

namespace {

// Appends '/' only to a non-empty folder that lacks one: "/opt/x" becomes "/opt/x/" and "/opt/x/"
// stays as it is. An empty folder stays empty, so the paths built from it are bare file names.
std::string WithSlash(std::string folder) {
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder;
}

// Tab strip order: the tab at position k (0-based) shows page k + 1.
PlugPage PageOfTab(int index) { return static_cast<PlugPage>(index + 1); }
// The inverse of PageOfTab. Both casts hold only while the constructor adds the tabs in the enum's
// order and the enum's numbering starts at 1; for example, tab 2 (Safety Simulator) maps to page
// value 3.
int TabOfPage(PlugPage page) { return static_cast<int>(page) - 1; }

}  // namespace

// installFolder_ is declared before the four library members, so it already has its slash when
// their paths are joined here; reordering the members in the header would break this.
SorvekWindow::SorvekWindow(PlugToolState& state, QtPlugHost& host, std::string installFolder,
                           std::string dataFolder, QWidget* parent)
    : QMainWindow(parent),
      state_(state),
      host_(host),
      installFolder_(WithSlash(std::move(installFolder))),
      dataFolder_(WithSlash(std::move(dataFolder))),
      coreLibrary_(installFolder_ + kCoreLibraryFileName),
      heatingLibrary_(installFolder_ + kHeatingLibraryFileName),
      oneSidedLibrary_(installFolder_ + kOneSidedLibraryFileName),
      twoSidedLibrary_(installFolder_ + kTwoSidedLibraryFileName) {
    setObjectName(QStringLiteral("Sorvek"));
    setWindowTitle(tr("Sorvek"));
    // The host gets this window as its parent and a pointer to the shared stop flag, which
    // closeEvent raises to end a run.
    host_.SetParent(this);
    host_.SetStopFlag(&state_.stop);

    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("TabStrip1"));
    // Without eliding or scroll buttons, the tab bar's size hint holds every full title, and that
    // hint sets the window's narrowest width.
    tabs_->tabBar()->setElideMode(Qt::ElideNone);
    tabs_->tabBar()->setUsesScrollButtons(false);
    oneSided_ = new OneSidedPageWidget(state_.oneSided, tabs_);
    tabs_->addTab(oneSided_, tr("One-Sided Dissociation"));
    twoSided_ = new TwoSidedPageWidget(state_.twoSided, tabs_);
    tabs_->addTab(twoSided_, tr("Two-Sided Dissociation"));
    safety_ = new SafetyPageWidget(state_.safety, tabs_);
    tabs_->addTab(safety_, tr("Safety Simulator"));
    heating_ = new HeatingPageWidget(state_.heating, tabs_);
    tabs_->addTab(heating_, tr("Electrical Heating"));
    core_ = new CoreRecoveryPageWidget(state_.core, host_, tabs_);
    tabs_->addTab(core_, tr("Core Recovery"));
    setCentralWidget(tabs_);
    // The tab is set before currentChanged is connected, so the opening selection comes from
    // state_.shownPage and does not call SelectPage.
    tabs_->setCurrentIndex(TabOfPage(state_.shownPage));
    connect(tabs_, &QTabWidget::currentChanged, this, [this](int index) {
        // The guard skips index -1, which a tab widget reports when it has no current tab.
        if (index >= 0) SelectPage(state_, PageOfTab(index));
    });
    connect(oneSided_, &OneSidedPageWidget::DefaultsClicked, this, &SorvekWindow::OneSidedDefaults);
    connect(oneSided_, &OneSidedPageWidget::CalculateClicked, this, &SorvekWindow::OneSidedCalculate);
    connect(twoSided_, &TwoSidedPageWidget::DefaultsClicked, this, &SorvekWindow::TwoSidedDefaults);
    connect(twoSided_, &TwoSidedPageWidget::CalculateClicked, this, &SorvekWindow::TwoSidedCalculate);
    connect(safety_, &SafetyPageWidget::DefaultsClicked, this, &SorvekWindow::SafetyDefaults);
    connect(safety_, &SafetyPageWidget::CalculateClicked, this, &SorvekWindow::SafetyCalculate);
    connect(heating_, &HeatingPageWidget::DefaultsClicked, this, &SorvekWindow::HeatingDefaults);
    connect(heating_, &HeatingPageWidget::CalculateClicked, this, &SorvekWindow::HeatingCalculate);
    connect(core_, &CoreRecoveryPageWidget::DefaultsClicked, this, &SorvekWindow::CoreDefaults);
    connect(core_, &CoreRecoveryPageWidget::CalculateClicked, this, &SorvekWindow::CoreCalculate);
    connect(core_, &CoreRecoveryPageWidget::ProfilesClicked, this, &SorvekWindow::ShowProfiles);
    connect(core_, &CoreRecoveryPageWidget::ConductivityClicked, this, &SorvekWindow::ShowConductivity);

    BuildMenus();
}

void SorvekWindow::BuildMenus() {
    // Each action gets an object name so that Action() can find it later. The handler can be a
    // member function or a lambda, because connect accepts either.
    auto add = [this](QMenu* menu, const char* name, const QString& caption, auto handler) {
        QAction* action = menu->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        connect(action, &QAction::triggered, this, handler);
    };
    QMenuBar* bar = menuBar();
    QMenu* file = bar->addMenu(tr("&File"));
    file->setObjectName(QStringLiteral("mnuFile"));
    add(file, "exitproject", tr("E&xit Project"), [this] {
        // close() goes through closeEvent, which may ignore it while a run is in progress; quit()
        // is still called afterwards.
        close();
        QCoreApplication::quit();
    });

    QMenu* calc = bar->addMenu(tr("&Calculations"));
    calc->setObjectName(QStringLiteral("calculationsmenu"));
    add(calc, "onesideddepressurizationmenu", tr("&One-sided Depressurization"),
        [this] { SelectTab(PlugPage::OneSided); });
    add(calc, "twosideddepressurizationmenu", tr("&Two-sided Depressurization"),
        [this] { SelectTab(PlugPage::TwoSided); });
    add(calc, "safetysimulatormenu", tr("&Safety Simulator"), [this] { SelectTab(PlugPage::Safety); });
    add(calc, "Electricalheatingmenu", tr("&Electrical Heating"), [this] { SelectTab(PlugPage::Heating); });
    add(calc, "corerecoverymenu", tr("&Core Recovery"), [this] { SelectTab(PlugPage::CoreRecovery); });

    QMenu* defaults = bar->addMenu(tr("&Defaults"));
    defaults->setObjectName(QStringLiteral("Defaultmenu"));
    add(defaults, "onesideddefaultmenu", tr("&One-sided Depressurization"), [this] {
        SelectTab(PlugPage::OneSided);
        OneSidedDefaults();
    });
    add(defaults, "twosideddefaultmenu", tr("&Two-sided Depressurization"), [this] {
        SelectTab(PlugPage::TwoSided);
        TwoSidedDefaults();
    });
    add(defaults, "safetysimulatordefaultmenu", tr("&Safety Simulator"), [this] {
        SelectTab(PlugPage::Safety);
        // Unlike the page's Defaults button, which uses SafetyDefaults on state_.safety alone,
        // this item passes the whole tool state to SafetySimulatorDefaultMenu before refreshing
        // the page.
        SafetySimulatorDefaultMenu(state_);
        safety_->PushTexts();
    });
    add(defaults, "Electricalheatingdefaultmenu", tr("&Electrical Heating"), [this] {
        SelectTab(PlugPage::Heating);
        HeatingDefaults();
    });
    add(defaults, "corerecoverydefaultmenu", tr("&Core Recovery"), [this] {
        SelectTab(PlugPage::CoreRecovery);
        CoreDefaults();
    });

    QMenu* help = bar->addMenu(tr("&Help"));
    help->setObjectName(QStringLiteral("helpmenu"));
    add(help, "usersmanualmenu", tr("&User's Manual"), [this] { ShowManual(); });
    add(help, "aboutsorvekmenu", tr("&About Sorvek"), [this] { ShowAbout(); });
}

QAction* SorvekWindow::Action(const char* name) const {
    // Returns the first QAction child with that name, or nullptr when there is none.
    return findChild<QAction*>(QString::fromLatin1(name));
}

void SorvekWindow::SelectTab(PlugPage page) {
    tabs_->setCurrentIndex(TabOfPage(page));
    // Changing the index already calls SelectPage through currentChanged. This direct call covers
    // the case where the tab is already current and no signal fires.
    SelectPage(state_, page);
}

void SorvekWindow::SafetyDefaults() {
    SafetySimulatorDefaults(state_.safety);
    safety_->PushTexts();
}

void SorvekWindow::SafetyCalculate() {
    // Pending events run inside the handler; a second press arriving then is not a new run.
    if (calculating_) return;
    calculating_ = true;
    // The page's texts go into state before the outputs are cleared. Pushing again at once blanks
    // the old results on screen while the run is in progress.
    safety_->PullTexts();
    state_.safety.ClearOutputs();
    safety_->PushTexts();
    // A folder that cannot be made shows up as the history's write message.
    EnsureFolder(dataFolder_);
    const std::optional<SafetyRun> run = SSCalcButton(state_.safety, host_, dataFolder_);
    safety_->PushTexts();
    if (run) {
        // The plot window is made only after a run that returns a plot, so SafetyPlot() stays
        // nullptr until then.
        if (!plot_) plot_ = new SafetyPlotWindow(this);
        plot_->SetPlot(run->plot);
        qtlook::BringToFront(plot_);
    }
    calculating_ = false;
}

void SorvekWindow::HeatingDefaults() {
    tavrel::plugtool::HeatingDefaults(state_.heating);
    heating_->PushTexts();
}

void SorvekWindow::HeatingCalculate() {
    // Pending events run inside the handler; a second press arriving then is not a new run.
    if (calculating_) return;
    calculating_ = true;
    heating_->PullTexts();
    // Emptying heatcomp before the run means a failed run leaves a blank result instead of the
    // previous one.
    state_.heating.heatcomp.clear();
    heating_->PushTexts();
    const std::optional<PlugPlotPicture> picture = tavrel::plugtool::HeatingCalculate(state_.heating, heatingLibrary_, host_);
    heating_->PushTexts();
    if (picture) ShowPlugPlot(*picture);
    calculating_ = false;
}

void SorvekWindow::ShowPlugPlot(const PlugPlotPicture& picture) {
    if (!plugPlot_) plugPlot_ = new PlugPlotWindow(this);
    plugPlot_->SetPicture(picture);
    qtlook::BringToFront(plugPlot_);
}

void SorvekWindow::OneSidedDefaults() {
    tavrel::plugtool::OneSidedDefaults(state_.oneSided);
    oneSided_->PushTexts();
}

void SorvekWindow::OneSidedCalculate() {
    if (calculating_) return;
    calculating_ = true;
    // Unlike the other calculate commands, this one does not clear the outputs before the run; the
    // model call alone decides what the page shows afterwards.
    oneSided_->PullTexts();
    tavrel::plugtool::OneSidedCalculate(state_.oneSided, oneSidedLibrary_, host_);
    oneSided_->PushTexts();
    calculating_ = false;
}

void SorvekWindow::TwoSidedDefaults() {
    tavrel::plugtool::TwoSidedDefaults(state_.twoSided);
    twoSided_->PushTexts();
}

void SorvekWindow::TwoSidedCalculate() {
    if (calculating_) return;
    calculating_ = true;
    twoSided_->PullTexts();
    state_.twoSided.ClearOutputs();
    twoSided_->PushTexts();
    EnsureFolder(dataFolder_);
    // The loop lets window events run between its steps: nothing but the progress window's
    // stop button may act on them until it ends.
    stepping_ = true;
    // Disabling the tabs and the menu bar stops Calculate, Defaults and Exit from acting on events
    // the loop lets through; the progress window is not a child of either, so its stop button
    // still works.
    tabs_->setEnabled(false);
    menuBar()->setEnabled(false);
    const std::optional<TwoSidedRun> run =
        tavrel::plugtool::TwoSidedCalculate(state_.twoSided, twoSidedLibrary_, state_.stop, host_, dataFolder_);
    stepping_ = false;
    tabs_->setEnabled(true);
    menuBar()->setEnabled(true);
    // The progress window exists only once a run has created it, so it is hidden only when
    // present.
    if (host_.Progress()) host_.Progress()->hide();
    twoSided_->PushTexts();
    if (run && run->picture) ShowPlugPlot(*run->picture);
    calculating_ = false;
    // Both flags are now false, so this close passes through closeEvent and completes the close
    // that was deferred during the run.
    if (closeAfterRun_) close();
}

void SorvekWindow::CoreDefaults() {
    CoreRecoveryDefaults(state_.core);
    core_->PushTexts();
    // The default set writes into both windows, so they exist from now on.
    if (!form1_) form1_ = new ThermalConductivityWindow(state_.core, host_, this);
    if (!form2_) form2_ = new ProfileWindow(state_.core, host_, this);
    form1_->PushTexts();
    form2_->PushTexts();
    // Qt::UniqueConnection keeps repeated default sets, and ShowProfiles or ShowConductivity, from
    // adding a second identical connection.
    connect(form2_, &ProfileWindow::PageChanged, core_, &CoreRecoveryPageWidget::PushTexts, Qt::UniqueConnection);
    connect(form1_, &ThermalConductivityWindow::PageChanged, core_, &CoreRecoveryPageWidget::PushTexts,
            Qt::UniqueConnection);
}

void SorvekWindow::CoreCalculate() {
    if (calculating_) return;
    calculating_ = true;
    core_->PullTexts();
    state_.core.page.Text8.clear();
    core_->PushTexts();
    // The model runs off this thread and the window keeps answering: nothing that feeds the
    // run or shows its result may change meanwhile. The progress window stays usable.
    const QList<QWidget*> held = {tabs_, menuBar(), form1_.data(), form2_.data()};
    for (QWidget* w : held)
        if (w) w->setEnabled(false);
    tavrel::plugtool::CoreCalculate(state_.core, coreLibrary_, host_, dataFolder_, &state_.stop);
    for (QWidget* w : held)
        if (w) w->setEnabled(true);
    core_->PushTexts();
    calculating_ = false;
    if (closeAfterRun_) close();
}

void SorvekWindow::closeEvent(QCloseEvent* event) {
    // A two-sided loop or a core run in progress is stopped first; the window closes once it
    // has ended.
    if (stepping_ || calculating_) {
        // Raises the stop flag that the host and the core run were given. The event is ignored,
        // and the command that is running closes the window when it returns.
        state_.stop.Request();
        closeAfterRun_ = true;
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}

void SorvekWindow::ShowProfiles() {
    // The page state is updated first, so PushTexts shows the form's current values.
    ShowProfileForm(state_.core);
    if (!form2_) {
        form2_ = new ProfileWindow(state_.core, host_, this);
        connect(form2_, &ProfileWindow::PageChanged, core_, &CoreRecoveryPageWidget::PushTexts,
                Qt::UniqueConnection);
    }
    form2_->PushTexts();
    qtlook::BringToFront(form2_);
}

void SorvekWindow::ShowConductivity() {
    // Pulling the page's texts first gives the conductivity form up-to-date values.
    core_->PullTexts();   // Run Model reads the page's porosity and saturations
    ShowConductivityForm(state_.core);
    if (!form1_) {
        form1_ = new ThermalConductivityWindow(state_.core, host_, this);
        connect(form1_, &ThermalConductivityWindow::PageChanged, core_, &CoreRecoveryPageWidget::PushTexts,
                Qt::UniqueConnection);
    }
    form1_->PushTexts();
    qtlook::BringToFront(form1_);
}

void SorvekWindow::ShowManual() {
    if (!manual_) {
        manual_ = new QTextBrowser(this);
        manual_->setObjectName(QStringLiteral("manualWindow"));
        // Qt::Window makes the browser a separate top-level window even though it has a parent, so
        // it is still destroyed along with the main window.
        manual_->setWindowFlag(Qt::Window);
        manual_->setWindowTitle(tr("Sorvek User's Manual"));
        manual_->setOpenExternalLinks(false);
        manual_->resize(680, 600);
    }
    const QString path = QString::fromStdString(installFolder_) + QString::fromLatin1(kManualFileName);
    // When the manual file is missing, the window shows a message instead; the path is escaped so
    // that characters in it are not read as HTML.
    if (QFile::exists(path)) {
        manual_->setSource(QUrl::fromLocalFile(path));
    } else {
        manual_->setHtml(tr("<p>The manual %1 is missing from the installation folder.</p>").arg(path.toHtmlEscaped()));
    }
    qtlook::BringToFront(manual_);
}

void SorvekWindow::ShowAbout() {
    if (!about_) {
        // Built once and reused: the OK button only closes the window, so later calls simply bring
        // the same window to the front.
        about_ = new QWidget(this, Qt::Window);
        about_->setObjectName(QStringLiteral("About"));
        about_->setWindowTitle(tr("About Sorvek"));
        auto* layout = new QVBoxLayout(about_);
        auto* product = new QLabel(QString::fromLatin1(kProductText), about_);
        product->setObjectName(QStringLiteral("productText"));
        QFont big = product->font();
        // Scales the label's font by half again, for example from 10 pt to 15 pt.
        big.setPointSizeF(big.pointSizeF() * 1.5);
        big.setBold(true);
        product->setFont(big);
        layout->addWidget(product);
        layout->addWidget(new QLabel(tr("Sorvek Program"), about_));
        layout->addWidget(new QLabel(tr("Hydrate plug calculations: dissociation, plug safety and heating."), about_));
        auto* ok = new QPushButton(tr("OK"), about_);
        layout->addWidget(ok, 0, Qt::AlignRight);
        connect(ok, &QPushButton::clicked, about_, &QWidget::close);
    }
    qtlook::BringToFront(about_);
}

}  // namespace tavrel::plugtool::qt
