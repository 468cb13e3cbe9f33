#pragma once
// The Plug tool's main window `Sorvek`: the tab strip with its five pages, the menus File,
// Calculations, Defaults and Help, and the windows made on first use (the safety plot, the
// core recovery page's two windows, the plug plot, the About window and the user's manual).
// Every tab title shows in full whatever the window's width: the tab strip never elides or
// scrolls, so it sets the window's narrowest width.

#include <QMainWindow>
#include <QCloseEvent>
#include <QPointer>
#include <QTextBrowser>
#include <string>

#include "core_recovery_page.h"
#include "heating_page.h"
#include "one_sided_page.h"
#include "plug_plot_window.h"
#include "plug_shell.h"
#include "profile_window.h"
#include "safety_plot_window.h"
#include "thermal_conductivity_window.h"
#include "two_sided_page.h"

class QAction;
class QTabWidget;

namespace tavrel::plugtool::qt {

class CoreRecoveryPageWidget;
class HeatingPageWidget;
class OneSidedPageWidget;
class QtPlugHost;
class SafetyPageWidget;
class TwoSidedPageWidget;

inline constexpr const char* kManualFileName = "sorvek-manual.html";
inline constexpr const char* kProductText = "Sorvek Version 2.1";

class SorvekWindow : public QMainWindow {
    Q_OBJECT
public:
    // installFolder: where the manual and the model libraries live; dataFolder: where
    // "safe.dat", "two.dat" and "CORE.dat" go (created when missing). Both with or without a trailing '/'.
    SorvekWindow(PlugToolState& state, QtPlugHost& host, std::string installFolder,
                 std::string dataFolder, QWidget* parent = nullptr);

    // A menu item by its control name ("safetysimulatordefaultmenu", ...), or nullptr.
    QAction* Action(const char* name) const;
    // Shows the tab of that page (tab indexes 1..5) and tells the page state.
    void SelectTab(PlugPage page);
    PlugPage ShownPage() const { return state_.shownPage; }

    QTabWidget* Tabs() const { return tabs_; }
    SafetyPageWidget* Safety() const { return safety_; }
    // Created by the first successful safety run; nullptr before.
    SafetyPlotWindow* SafetyPlot() const { return plot_; }
    CoreRecoveryPageWidget* Core() const { return core_; }
    HeatingPageWidget* Heating() const { return heating_; }
    OneSidedPageWidget* OneSided() const { return oneSided_; }
    TwoSidedPageWidget* TwoSided() const { return twoSided_; }
    // True while the two-sided stepping loop runs.
    bool Stepping() const { return stepping_; }
    // "Plug Plot", created by the first heating or two-sided run that gave a picture; nullptr before.
    PlugPlotWindow* PlugPlot() const { return plugPlot_; }
    // Made on first use (or by the core page's defaults); nullptr before.
    ThermalConductivityWindow* Conductivity() const { return form1_; }
    ProfileWindow* Profiles() const { return form2_; }
    QWidget* About() const { return about_; }
    QTextBrowser* Manual() const { return manual_; }

    // The commands of the Safety Simulator page.
    void SafetyDefaults();
    void SafetyCalculate();
    // The commands of the Electrical Heating page.
    void HeatingDefaults();
    void HeatingCalculate();
    // The commands of the two depressurization pages.
    void OneSidedDefaults();
    void OneSidedCalculate();
    void TwoSidedDefaults();
    void TwoSidedCalculate();
    // The commands of the Core Recovery page and its windows.
    void CoreDefaults();
    void CoreCalculate();
    void ShowProfiles();
    void ShowConductivity();
    void ShowManual();
    void ShowAbout();

protected:
    // Closing the window while the two-sided loop or a core run goes on stops the run first;
    // the window closes once it has ended.
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildMenus();
    void ShowPlugPlot(const PlugPlotPicture& picture);

    PlugToolState& state_;
    QtPlugHost& host_;
    std::string installFolder_, dataFolder_;
    QTabWidget* tabs_ = nullptr;
    SafetyPageWidget* safety_ = nullptr;
    CoreRecoveryPageWidget* core_ = nullptr;
    QPointer<ThermalConductivityWindow> form1_;
    QPointer<ProfileWindow> form2_;
    CoreLibraryBinding coreLibrary_;
    HeatingPageWidget* heating_ = nullptr;
    HeatingLibraryBinding heatingLibrary_;
    OneSidedPageWidget* oneSided_ = nullptr;
    OneSidedLibraryBinding oneSidedLibrary_;
    TwoSidedPageWidget* twoSided_ = nullptr;
    TwoSidedLibraryBinding twoSidedLibrary_;
    bool stepping_ = false;
    QPointer<PlugPlotWindow> plugPlot_;
    QPointer<SafetyPlotWindow> plot_;
    QPointer<QWidget> about_;
    QPointer<QTextBrowser> manual_;
    bool calculating_ = false;
    bool closeAfterRun_ = false;   // closed while a run went on: close once it ends
};

}  // namespace tavrel::plugtool::qt
