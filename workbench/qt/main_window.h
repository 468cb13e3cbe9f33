#pragma once
// The Workbench's main window: menus, toolbar, panel buttons, the five panels and the output
// box, as views over WorkbenchState. Every command is a core function; after each one the
// views refresh from the state's change bits.

#include <QMainWindow>
#include <QPointer>
#include <array>
#include <functional>
#include <map>

#include "panel_common.h"
#include "plot_window.h"

class QAction;
class QMenu;
class QPushButton;
class QStackedWidget;

namespace tavrel::workbench::qt {

class ExpansionPanel;
class FeedPanel;
class FlashPanel;
class HydratePanel;
class OutputBox;
class PlotPanel;

// Window lengths are given in twips; the screen has 15 twips to a pixel.
constexpr int Twips(int twips) { return twips / 15; }

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    MainWindow(WorkbenchState& state, QtUiHost& host, QWidget* parent = nullptr);
    ~MainWindow() override;

    // The engine the calculation commands call (bound after start-up).
    void SetEngine(const engineclient::EngineClient* engine);
    // After start-up: every view from the state, the incipient-hydrate panel shown.
    void Start();
    // Shows the window at its first size, made smaller where the screen is smaller.
    void ShowAtDefaultSize();

    // Runs a command and refreshes the views it changed.
    void Run(const std::function<void()>& command);
    void RefreshViews(uint32_t changes);

    void ShowPanel(ShownPanel panel);
    void ShowFeedPanel();
    ShownPanel Shown() const { return state_.panels.shown; }

    void Cut();
    void Copy();
    void Paste();
    void Undo();
    void Redo();
    // False when nothing was printed (dialog cancelled, empty box, printing failed).
    bool PrintOutput(bool withDialog);
    void Plot();

    // Menu entries and toolbar buttons by object name (for tests and the views).
    QAction* Action(const QString& name) const;
    OutputBox* Output() const { return output_; }
    FeedPanel* Feed() const { return feed_; }
    HydratePanel* Hydrate() const { return hydrate_; }
    FlashPanel* FlashView() const { return flash_; }
    ExpansionPanel* ExpansionView() const { return expansion_; }
    PlotPanel* PlotView() const { return plot_; }
    PlotWindow* PlotWindowShown() const { return plotWindow_; }
    QPushButton* PanelButton(int k) const { return panelButtons_[static_cast<size_t>(k)]; }
    // Test mode: printing goes into this PDF file, without a dialog and without a printer.
    void SetPrintFile(const QString& path) { printFile_ = path; }
    // Opens a written workbook with the desktop's program for it; false when none opened it.
    // Tests replace it (in test mode nothing is launched and the opening counts as done).
    void SetWorkbookOpener(std::function<bool(const QString&)> opener) { workbookOpener_ = std::move(opener); }
    // The program's own unloading closes without the exit sequence.
    void CloseWithoutExitSequence();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QAction* AddAction(QMenu* menu, const QString& name, const QString& text, const QKeySequence& key,
                       const std::function<void()>& slot);
    void BuildMenus();
    void BuildToolbar();
    QWidget* BuildPanelButtons();
    void RefreshMenus();
    void RefillChoosers();
    void UpdateMinimumSize();
    void UpdateUndoRedo();
    void Calculate(const std::function<void(WorkbenchState&, UiHost&, const engineclient::EngineClient&)>& command);

    WorkbenchState& state_;
    QtUiHost& host_;
    const engineclient::EngineClient* engine_ = nullptr;
    PanelContext ctx_;
    std::map<QString, QAction*> actions_;
    std::array<QAction*, 4> recent_{};
    QAction* recentSeparator_ = nullptr;
    std::array<QAction*, 5> convergence_{};
    std::array<QPushButton*, 7> panelButtons_{};
    QStackedWidget* stack_ = nullptr;
    FeedPanel* feed_ = nullptr;
    HydratePanel* hydrate_ = nullptr;
    FlashPanel* flash_ = nullptr;
    ExpansionPanel* expansion_ = nullptr;
    PlotPanel* plot_ = nullptr;
    OutputBox* output_ = nullptr;
    QWidget* leftColumn_ = nullptr;
    QPointer<PlotWindow> plotWindow_;
    QString printFile_;
    std::function<bool(const QString&)> workbookOpener_;
    bool closingWithoutExit_ = false;
    bool running_ = false;
};

}  // namespace tavrel::workbench::qt
