#pragma once
// The Plug tool's main window `Sorvek`: the tab strip with its four pages, the menus File,
// Calculations, Defaults and Help, and the windows made on first use (the safety plot, the
// About window and the user's manual). Only the Safety Simulator page is built so far; the
// other tabs say that their page comes in a later version.

#include <QMainWindow>
#include <QPointer>
#include <QTextBrowser>
#include <string>

#include "plug_shell.h"
#include "safety_plot_window.h"

class QAction;
class QTabWidget;

namespace tavrel::plugtool::qt {

class QtPlugHost;
class SafetyPageWidget;

inline constexpr const char* kManualFileName = "sorvek-manual.html";
inline constexpr const char* kProductText = "Sorvek Version 2.1";

class SorvekWindow : public QMainWindow {
    Q_OBJECT
public:
    // installFolder: where the manual lives; dataFolder: where "safe.dat" goes (created when
    // missing). Both with or without a trailing '/'.
    SorvekWindow(PlugToolState& state, QtPlugHost& host, std::string installFolder,
                 std::string dataFolder, QWidget* parent = nullptr);

    // A menu item by its control name ("safetysimulatordefaultmenu", ...), or nullptr.
    QAction* Action(const char* name) const;
    // Shows the tab of that page (tab indexes 1..4) and tells the page state.
    void SelectTab(PlugPage page);
    PlugPage ShownPage() const { return state_.shownPage; }

    QTabWidget* Tabs() const { return tabs_; }
    SafetyPageWidget* Safety() const { return safety_; }
    // Created by the first successful safety run; nullptr before.
    SafetyPlotWindow* SafetyPlot() const { return plot_; }
    QWidget* About() const { return about_; }
    QTextBrowser* Manual() const { return manual_; }

    // The commands of the Safety Simulator page.
    void SafetyDefaults();
    void SafetyCalculate();
    void ShowManual();
    void ShowAbout();

private:
    void BuildMenus();

    PlugToolState& state_;
    QtPlugHost& host_;
    std::string installFolder_, dataFolder_;
    QTabWidget* tabs_ = nullptr;
    SafetyPageWidget* safety_ = nullptr;
    QPointer<SafetyPlotWindow> plot_;
    QPointer<QWidget> about_;
    QPointer<QTextBrowser> manual_;
    bool calculating_ = false;
};

}  // namespace tavrel::plugtool::qt
