/*
 * Builds the Workbench's main window: a column of panel buttons, a stack of five panels that share
 * one PanelContext, and the output box, plus menus and a toolbar whose actions are all registered
 * by object name in actions_. Commands that read or change the state go through Run, which refuses
 * re-entry and afterwards refreshes the views from the change flags TakeChanges returns; Calculate
 * and Plot also need the engine given by SetEngine. Edit commands act on the focused line edit or
 * output box, except that copy and paste go to the feed grid while the feed panel is shown.
 * Closing runs the exit sequence unless CloseWithoutExitSequence asked for a plain close.
 */
#include "main_window.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyle>
#include <QTableWidget>
#include <QToolBar>
#include <QVBoxLayout>
#include <optional>

#include "about_box.h"
#include "expansion_panel.h"
#include "feed.h"
#include "feed_panel.h"
#include "flash_panel.h"
#include "hydrate_panel.h"
#include "lifecycle.h"
#include "output_box.h"
#include "plot_output.h"
#include "plot_panel.h"
#include "plot_window.h"
#include "project_files.h"
#include "property_tables.h"
#include "runner.h"
#include "theme_icon.h"
#include "window_fit.h"
#include "workbench_dialogs.h"
#include "workbook_opener.h"

namespace tavrel::workbench::qt {

namespace {

// Default captions of the five Convergence Results entries; RefreshMenus falls back to them
// wherever the state's caption is empty, and they go through tr, so they are also the translation
// keys.
constexpr std::array<const char*, 5> kConvergenceDefaults = {
    "Gibbs Energy Tolerance :", "Composition Tolerance :", "Gibbs Energy Iterations :",
    "Composition Iterations :", "CPU Time :"};

// The text-box part of a focused control: a line edit (also a grid's cell editor) or the
// output box; nothing for any other control.
struct TextTarget {
    // FocusedText sets at most one of these two; every method below dereferences plain whenever
    // line is null, so call them only when the target tests true.
    QLineEdit* line = nullptr;
    QPlainTextEdit* plain = nullptr;
    explicit operator bool() const { return line || plain; }
    QString selected() const {
        // A plain text edit's selection marks line breaks with U+2029 (paragraph separator);
        // turning them into '\n' puts ordinary lines on the clipboard.
        return line ? line->selectedText() : plain->textCursor().selectedText().replace(QChar(0x2029), '\n');
    }
    QString text() const { return line ? line->text() : plain->toPlainText(); }
    // Both calls replace the current selection, so an empty string deletes it; Cut relies on this.
    void replaceSelection(const QString& t) const {
        if (line) line->insert(t);
        else plain->insertPlainText(t);
    }
    bool readOnly() const { return line ? line->isReadOnly() : plain->isReadOnly(); }
};

// The line edit is tried first and the plain text edit only when that cast fails; with no focused
// widget, or another kind, both stay null and the target tests false.
TextTarget FocusedText() {
    QWidget* w = QApplication::focusWidget();
    TextTarget t;
    t.line = qobject_cast<QLineEdit*>(w);
    if (!t.line) t.plain = qobject_cast<QPlainTextEdit*>(w);
    return t;
}

}  // namespace

// ctx_ is filled before any panel is built because each panel keeps a reference to it; panel
// commands reach Run through ctx_.run, so they get the same re-entry guard and refresh as menu
// commands.
MainWindow::MainWindow(WorkbenchState& state, QtUiHost& host, QWidget* parent)
    : QMainWindow(parent), state_(state), host_(host) {
    ctx_.state = &state_;
    ctx_.host = &host_;
    ctx_.window = this;
    ctx_.run = [this](const std::function<void()>& command) { Run(command); };
    ctx_.refillChoosers = [this] { RefillChoosers(); };
    host_.SetParent(this);

    auto* central = new QWidget(this);
    auto* row = new QHBoxLayout(central);
    row->setContentsMargins(4, 4, 4, 4);
    leftColumn_ = new QWidget(central);
    auto* left = new QHBoxLayout(leftColumn_);
    left->setContentsMargins(0, 0, 0, 0);
    left->addWidget(BuildPanelButtons(), 0, Qt::AlignTop);

    // The stack order (feed, hydrate, flash, expansion, plot) matters: RefreshViews compares
    // stack_->currentIndex() with the ShownPanel value cast to int.
    stack_ = new QStackedWidget(leftColumn_);
    feed_ = new FeedPanel(ctx_, stack_);
    hydrate_ = new HydratePanel(ctx_, stack_);
    flash_ = new FlashPanel(ctx_, stack_);
    expansion_ = new ExpansionPanel(ctx_, stack_);
    plot_ = new PlotPanel(ctx_, stack_);
    for (QWidget* w : std::initializer_list<QWidget*>{feed_, hydrate_, flash_, expansion_, plot_}) stack_->addWidget(w);
    left->addWidget(stack_);
    row->addWidget(leftColumn_);

    output_ = new OutputBox(central);
    row->addWidget(output_, 1);
    setCentralWidget(central);
    // From here the host writes into this output box; the destructor clears the pointer again.
    host_.SetOutputBox(output_);

    // Menus and toolbar must exist before UpdateUndoRedo and RefreshViews run, because those look
    // actions up by name and dereference the results.
    BuildMenus();
    BuildToolbar();
    connect(output_, &OutputBox::undoRedoChanged, this, &MainWindow::UpdateUndoRedo);
    UpdateUndoRedo();

    connect(hydrate_->calculate, &QPushButton::clicked, this, [this] { Calculate(IncipientHydrateCommand); });
    connect(flash_->calculate, &QPushButton::clicked, this, [this] { Calculate(FlashCommand); });
    connect(expansion_->calculate, &QPushButton::clicked, this, [this] { Calculate(ExpansionCommand); });
    connect(plot_->plot, &QPushButton::clicked, this, &MainWindow::Plot);
    connect(feed_, &FeedPanel::propertyTableRequested, this,
            [this] { Run([this] { RunComponentPropertyTable(state_, host_, this); }); });


    setWindowTitle(QString::fromStdString(state_.WindowTitle));
    // ~0u sets every change bit, so each conditional step in RefreshViews runs once.
    RefreshViews(~0u);
    // One width for every panel (5700 twips, or what the widest panel needs at least, the
    // hydrate panel's "Initial Guess" frame included), so the output box never moves.
    hydrate_->guessFrame->setVisible(true);
    // Start from 5700 twips and widen to the largest panel's minimum hint: if one panel needs more
    // than Twips(5700), its width wins and is fixed for all.
    int panelWidth = Twips(5700);
    for (int k = 0; k < stack_->count(); ++k)
        panelWidth = std::max(panelWidth, stack_->widget(k)->minimumSizeHint().width());
    stack_->setFixedWidth(panelWidth);
    hydrate_->Refresh();
    stack_->setCurrentWidget(hydrate_);
}

// Clearing the host's pointer keeps later host output from reaching a destroyed box.
MainWindow::~MainWindow() { host_.SetOutputBox(nullptr); }

// Until this is called with a non-null engine, Calculate and Plot return at once.
void MainWindow::SetEngine(const engineclient::EngineClient* engine) {
    engine_ = engine;
    ctx_.engine = engine;
}

// Undo history is reset after start-up, so the banner written while starting cannot be undone;
// ShowPanel also makes the hydrate calculate button the default.
void MainWindow::Start() {
    output_->ResetUndo();
    RefreshViews(~0u);
    ShowPanel(ShownPanel::IncipientHydrate);
}

void MainWindow::ShowAtDefaultSize() {
    qtlook::ResizeToFit(this, QSize(1100, 720));
    show();
}

// Every action is stored under its object name; a repeated name replaces the map entry. A null
// menu adds the action to no menu (the toolbar uses this), and an empty key sets no shortcut.
QAction* MainWindow::AddAction(QMenu* menu, const QString& name, const QString& text, const QKeySequence& key,
                               const std::function<void()>& slot) {
    auto* action = new QAction(text, this);
    action->setObjectName(name);
    if (!key.isEmpty()) action->setShortcut(key);
    connect(action, &QAction::triggered, this, [slot] { slot(); });
    if (menu) menu->addAction(action);
    actions_[name] = action;
    return action;
}

// Returns null for an unknown name; callers here dereference the result, so each name they use
// must have been added.
QAction* MainWindow::Action(const QString& name) const {
    const auto it = actions_.find(name);
    return it == actions_.end() ? nullptr : it->second;
}

void MainWindow::BuildMenus() {
    QMenuBar* bar = menuBar();
    // Each call builds a fresh ProjectSaver over the current state.
    auto saver = [this] { return ProjectSaver(state_, host_); };

    QMenu* file = bar->addMenu(tr("&File"));
    AddAction(file, "newProject", tr("&New Project"), {}, [this, saver] {
        Run([this, saver] {
            // Undo history is cleared only when NewProject reports success.
            if (NewProject(state_, host_, saver())) output_->ResetUndo();
        });
    });
    AddAction(file, "openProject", tr("&Open Project"), {}, [this] { Run([this] { OpenProject(state_, host_); }); });
    AddAction(file, "saveProject", tr("Sa&ve Project"), {}, [this] { Run([this] { SaveProject(state_, host_); }); });
    AddAction(file, "saveProjectAs", tr("Sav&e Project As..."), {},
              [this] { Run([this] { SaveProjectAs(state_, host_); }); });
    file->addSeparator();
    AddAction(file, "clearOutput", tr("&Clear Output"), QKeySequence(Qt::CTRL | Qt::Key_N), [this] { host_.ResetOutput(); });
    AddAction(file, "printOutput", tr("&Print Output"), QKeySequence(Qt::CTRL | Qt::Key_P), [this] { PrintOutput(true); });
    file->addSeparator();
    // The four slots show RecentFile[1] to RecentFile[4]; k + 1 is the one-based number passed to
    // OpenRecentProject.
    for (int k = 0; k < 4; ++k) {
        recent_[static_cast<size_t>(k)] = AddAction(file, QString("recent%1").arg(k + 1), QString(), {},
                                                    [this, k] { Run([this, k] { OpenRecentProject(state_, host_, k + 1); }); });
    }
    // Kept so RefreshMenus can hide it together with the recent entries.
    recentSeparator_ = file->addSeparator();
    AddAction(file, "exit", tr("E&xit Tavrel"), QKeySequence(Qt::CTRL | Qt::Key_E), [this] { close(); });

    QMenu* edit = bar->addMenu(tr("&Edit"));
    AddAction(edit, "cut", tr("Cu&t"), QKeySequence(Qt::CTRL | Qt::Key_X), [this] { Cut(); });
    AddAction(edit, "copy", tr("&Copy"), QKeySequence(Qt::CTRL | Qt::Key_C), [this] { Copy(); });
    AddAction(edit, "paste", tr("&Paste"), QKeySequence(Qt::CTRL | Qt::Key_V), [this] { Paste(); });
    AddAction(edit, "undo", tr("&Undo"), QKeySequence(Qt::CTRL | Qt::Key_Z), [this] { Undo(); });
    AddAction(edit, "redo", tr("&Redo"), QKeySequence(Qt::CTRL | Qt::Key_Y), [this] { Redo(); });
    edit->addSeparator();
    AddAction(edit, "pfNames", tr("Change P&F Names"), {}, [this] { Run([this] { RunPFNamesTable(state_, host_, this); }); });

    QMenu* view = bar->addMenu(tr("&View"));
    AddAction(view, "componentProperties", tr("&Component Properties"), {},
              [this] { Run([this] { RunComponentPropertyTable(state_, host_, this); }); });
    AddAction(view, "pfProperties", tr("&Petroleum Fraction Properties"), {},
              [this] { Run([this] { RunPFPropertyTable(state_, host_, this); }); });
    view->addSeparator();
    QMenu* results = view->addMenu(tr("Convergence &Results"));
    // Separators go before the third and fifth entries. These actions are added without AddAction,
    // so no handler is connected, yet they are still registered in actions_ under "convergence1"
    // to "convergence5".
    for (size_t k = 0; k < 5; ++k) {
        if (k == 2 || k == 4) results->addSeparator();
        convergence_[k] = results->addAction(tr(kConvergenceDefaults[k]));
        convergence_[k]->setObjectName(QString("convergence%1").arg(k + 1));
        actions_[convergence_[k]->objectName()] = convergence_[k];
    }

    QMenu* select = bar->addMenu(tr("&Select"));
    // These entries click the panel buttons (1 components, 2 feed, 0 units), so they take exactly
    // the button's path, Run included.
    AddAction(select, "feedComponents", tr("Feed &Components"), {}, [this] { panelButtons_[1]->click(); });
    AddAction(select, "feedComposition", tr("&Feed Composition"), {}, [this] { panelButtons_[2]->click(); });
    AddAction(select, "units", tr("&Units"), {}, [this] { panelButtons_[0]->click(); });
    AddAction(select, "phases", tr("&Phases"), {},
              [this] { Run([this] { RunPhasesDialog(state_, host_, MakeRunnerHooks(), this); }); });

    QMenu* calc = bar->addMenu(tr("&Calculations"));
    QMenu* hyd = calc->addMenu(tr("Incipient &Hydrate Formation"));
    // The panel is shown first, then the mode is selected on it, as a click on the option would.
    AddAction(hyd, "hydratePGivenT", tr("P given T"), {}, [this] {
        ShowPanel(ShownPanel::IncipientHydrate);
        hydrate_->SelectMode(true);
    });
    AddAction(hyd, "hydrateTGivenP", tr("T given P"), {}, [this] {
        ShowPanel(ShownPanel::IncipientHydrate);
        hydrate_->SelectMode(false);
    });
    QMenu* flashes = calc->addMenu(tr("&Flashes"));
    const std::array<std::tuple<const char*, const char*, FlashOption>, 3> flashEntries = {{
        {"flashTP", "&T and P", FlashOption::TemperatureAndPressure},
        {"flashT", "T and &Specified Phase", FlashOption::TAndSpecifiedFraction},
        {"flashP", "&P and Specified Phase", FlashOption::PAndSpecifiedFraction}}};
    for (const auto& [name, text, option] : flashEntries) {
        // Copied out of the structured binding because a lambda cannot capture a structured
        // binding before C++20.
        const FlashOption o = option;
        AddAction(flashes, name, tr(text), {}, [this, o] {
            ShowPanel(ShownPanel::Flash);
            flash_->SelectOption(o);
        });
    }
    QMenu* expansions = calc->addMenu(tr("&Expansions"));
    AddAction(expansions, "expansionValve", tr("&Valve"), {}, [this] {
        ShowPanel(ShownPanel::Expansion);
        expansion_->SelectType(ExpansionType::Valve);
    });
    AddAction(expansions, "expansionTurbo", tr("&Turboexpander"), {}, [this] {
        ShowPanel(ShownPanel::Expansion);
        expansion_->SelectType(ExpansionType::Turboexpander);
    });
    QMenu* plots = calc->addMenu(tr("&Plots"));
    AddAction(plots, "plotVle", tr("&VLE Envelope"), {}, [this] {
        ShowPanel(ShownPanel::Plot);
        plot_->SelectOption(PlotOption::VleEnvelope);
    });
    AddAction(plots, "plotBoundary", tr("&Specified Phase Boundary"), {}, [this] {
        ShowPanel(ShownPanel::Plot);
        plot_->SelectOption(PlotOption::SpecifiedPhaseBoundary);
    });
    QMenu* curves = plots->addMenu(tr("&Expansion Curve"));
    AddAction(curves, "plotValve", tr("&Valve"), {}, [this] {
        ShowPanel(ShownPanel::Plot);
        plot_->SelectOption(PlotOption::ExpansionCurves);
        plot_->SelectType(ExpansionType::Valve);
    });
    AddAction(curves, "plotTurbo", tr("&Turboexpander"), {}, [this] {
        ShowPanel(ShownPanel::Plot);
        plot_->SelectOption(PlotOption::ExpansionCurves);
        plot_->SelectType(ExpansionType::Turboexpander);
    });

    QMenu* tools = bar->addMenu(tr("&Tools"));
    AddAction(tools, "outputOptions", tr("&Output Options"), {},
              [this] { Run([this] { RunOutputOptionsDialog(state_, host_, this); }); });
    AddAction(tools, "convergenceCriterion", tr("&Convergence Criterion"), {},
              [this] { Run([this] { RunConvergenceDialog(state_, host_, this); }); });
    QMenu* threads = tools->addMenu(tr("&Flash Thread Processing"));
    // Both thread entries are checkable; RefreshMenus sets their check marks from
    // state_.threadMode, so only the chosen one ends up checked.
    AddAction(threads, "threadSingle", tr("&Single"), {}, [this] {
        state_.threadMode = ThreadMode::Single;
        RefreshMenus();
    })->setCheckable(true);
    AddAction(threads, "threadMultiple", tr("&Multiple"), {}, [this] {
        state_.threadMode = ThreadMode::Multiple;
        RefreshMenus();
    })->setCheckable(true);
    QMenu* plotting = tools->addMenu(tr("&Plotting Tool"));
    const std::array<std::tuple<const char*, const char*, PlottingTool>, 3> toolEntries = {{
        {"toolSpreadsheet", "&Microsoft Excel", PlottingTool::Spreadsheet},
        {"toolBuiltIn", "&Tavrel Tool", PlottingTool::BuiltIn},
        {"toolPrintOnly", "&Print Results Only", PlottingTool::PrintOnly}}};
    for (const auto& [name, text, tool] : toolEntries) {
        const PlottingTool t = tool;
        // The plot panel is refreshed as well, because it is shown from the state that the
        // plotting tool is part of.
        AddAction(plotting, name, tr(text), {}, [this, t] {
            state_.plottingTool = t;
            RefreshMenus();
            plot_->Refresh();
        })->setCheckable(true);
    }

    QMenu* help = bar->addMenu(tr("&Help"));
    // An empty topic opens the help contents; F1 triggers this from anywhere in the window.
    AddAction(help, "helpContents", tr("&Contents..."), QKeySequence(Qt::Key_F1),
              [this] { ShowHelp(this, QString::fromStdString(state_.InstallFolder), {}); });
    AddAction(help, "usingHelp", tr("&Using Help"), {},
              [this] { ShowHelp(this, QString::fromStdString(state_.InstallFolder), "using-help"); });
    help->addSeparator();
    AddAction(help, "about", tr("&About Tavrel"), {}, [this] {
        AboutBox box(host_, this);
        box.exec();
    });
}

void MainWindow::BuildToolbar() {
    QToolBar* bar = addToolBar(tr("Standard"));
    bar->setObjectName("toolbar");
    bar->setMovable(false);
    // Pictures from the desktop's icon theme, the style's own where the theme has none.
    auto add = [&](const char* name, const QString& tip, const char* themeIcon, std::optional<QStyle::StandardPixmap> fallback,
                   const std::function<void()>& slot) {
        // Toolbar actions are registered with no menu; the tip serves as both the action's text
        // and its tooltip.
        QAction* a = AddAction(nullptr, name, tip, {}, slot);
        a->setIcon(fallback ? qtlook::ThemeIcon(themeIcon, *fallback) : qtlook::ThemeIcon(themeIcon));
        a->setToolTip(tip);
        bar->addAction(a);
        return a;
    };
    // The toolbar's New, Open and Save trigger the menu actions looked up by name at click time,
    // so they share the menu's Run wrapping and undo reset.
    auto menuAction = [this](const char* name) { return [this, name] { Action(name)->trigger(); }; };
    add("tbNew", tr("New Project"), "document-new", QStyle::SP_FileIcon, menuAction("newProject"));
    add("tbOpen", tr("Open Project"), "document-open", QStyle::SP_DialogOpenButton, menuAction("openProject"));
    add("tbSave", tr("Save Project"), "document-save", QStyle::SP_DialogSaveButton, menuAction("saveProject"));
    bar->addSeparator();
    // The toolbar prints at once, without the printer dialog.
    add("tbPrint", tr("Print Output"), "document-print", QStyle::SP_FileDialogDetailedView, [this] { PrintOutput(false); });
    bar->addSeparator();
    add("tbCut", tr("Cut"), "edit-cut", std::nullopt, [this] { Cut(); });
    add("tbCopy", tr("Copy"), "edit-copy", std::nullopt, [this] { Copy(); });
    add("tbPaste", tr("Paste"), "edit-paste", std::nullopt, [this] { Paste(); });
    bar->addSeparator();
    add("tbUndo", tr("Undo"), "edit-undo", QStyle::SP_ArrowBack, [this] { Undo(); });
    add("tbRedo", tr("Redo"), "edit-redo", QStyle::SP_ArrowForward, [this] { Redo(); });
}

QWidget* MainWindow::BuildPanelButtons() {
    auto* column = new QWidget(this);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    // Access keys stay clear of the menu titles (F, E, V, S, C, T, H) and of the expansion
    // panel's keys, or Alt+key would neither open the menu nor press the button.
    const std::array<std::pair<const char*, const char*>, 7> buttons = {{
        {"U&nits", "Select Units"},
        {"C&omponents", "Select Components"},
        {"Fee&d", "Select Feed"},
        {"&Incipient Hydrate", "Hydrate Formation Calculations"},
        {"F&lash", "Flash Calculations"},
        {"E&xpansions", "Expansion Calculations"},
        {"&Plot", "Plot Calculations"}}};
    for (size_t k = 0; k < buttons.size(); ++k) {
        auto* b = new QPushButton(tr(buttons[k].first), column);
        b->setToolTip(tr(buttons[k].second));
        b->setMinimumHeight(34);
        panelButtons_[k] = b;
        layout->addWidget(b);
        // Extra space after Components sets the two setup buttons apart from the rest.
        if (k == 1) layout->addSpacing(18);
    }
    layout->addStretch(1);
    // Units and Components open dialogs inside Run; Feed switches panels directly, and the other
    // four go through ShowPanel.
    connect(panelButtons_[0], &QPushButton::clicked, this, [this] {
        Run([this] { RunUnitsDialog(state_, host_, this); });
    });
    connect(panelButtons_[1], &QPushButton::clicked, this, [this] {
        Run([this] { RunComponentDialog(state_, host_, MakeRunnerHooks(), this); });
    });
    connect(panelButtons_[2], &QPushButton::clicked, this, &MainWindow::ShowFeedPanel);
    connect(panelButtons_[3], &QPushButton::clicked, this, [this] { ShowPanel(ShownPanel::IncipientHydrate); });
    connect(panelButtons_[4], &QPushButton::clicked, this, [this] { ShowPanel(ShownPanel::Flash); });
    connect(panelButtons_[5], &QPushButton::clicked, this, [this] { ShowPanel(ShownPanel::Expansion); });
    connect(panelButtons_[6], &QPushButton::clicked, this, [this] { ShowPanel(ShownPanel::Plot); });
    return column;
}

// The command runs synchronously; if it processes events while it waits, a second Run call returns
// at once. When it finishes, the flags it raised are taken from the state and drive RefreshViews.
void MainWindow::Run(const std::function<void()>& command) {
    // While an engine call waits, the window keeps painting but takes no second command.
    if (running_) return;
    running_ = true;
    command();
    running_ = false;
    RefreshViews(TakeChanges(state_));
}

// The reference capture holds because Run calls the lambda before returning.
void MainWindow::Calculate(
    const std::function<void(WorkbenchState&, UiHost&, const engineclient::EngineClient&)>& command) {
    if (!engine_) return;
    Run([&] { command(state_, host_, *engine_); });
}

// Only PlotAndHandOff runs inside Run; opening the workbook and the plot window happen afterwards.
// A set workbookOpener_ replaces the desktop opener, and in test mode the workbook counts as
// opened. Example: a non-empty workbook that fails to open sets showWindow, so the curve appears
// in the built-in window.
void MainWindow::Plot() {
    if (!engine_) return;
    PlotResult result;
    Run([&] { result = PlotAndHandOff(state_, host_, *engine_); });
    bool showWindow = result.showWindow;
    if (!result.workbook.empty()) {
        const QString workbook = QString::fromStdString(result.workbook);
        const bool opened = workbookOpener_ ? workbookOpener_(workbook)
                                            : host_.TestMode() || OpenWorkbookOnDesktop(workbook);
        // With no program for workbooks on this desktop the curve still has to be seen.
        host_.AppendOutput(WorkbookOpenedText(result.workbook, opened));
        showWindow = showWindow || !opened;
    }
    if (showWindow) {
        // The plot window is made once, owned by this window, and reused for later curves.
        if (!plotWindow_) plotWindow_ = new PlotWindow(this);
        plotWindow_->ShowCurve(CurveOfState(state_, result.points));
        qtlook::BringToFront(plotWindow_);
    }
}

// Example: changes equal to kChangeUnits rebuilds the feed grid but keeps the title and choosers;
// every panel and the menus are refreshed whatever the flags. kChangeShowFeedPanel wins over
// kChangeSettings, which switches the stack only to a non-feed panel it is not already showing.
void MainWindow::RefreshViews(uint32_t changes) {
    if (changes & (kChangeFeed | kChangeComponents | kChangeUnits)) feed_->RebuildGrid();
    if (changes & kChangeTitle) setWindowTitle(QString::fromStdString(state_.WindowTitle));
    if (changes & kChangePhases) RefillChoosers();
    feed_->Refresh();
    hydrate_->Refresh();
    flash_->Refresh();
    expansion_->Refresh();
    plot_->Refresh();
    RefreshMenus();
    if (changes & kChangeShowFeedPanel) ShowFeedPanel();
    else if (changes & kChangeSettings && state_.panels.shown != ShownPanel::Feed &&
             stack_->currentIndex() != static_cast<int>(state_.panels.shown))
        ShowPanel(state_.panels.shown);
}

// RecentFile is read at indices 1 to 4; an empty path hides its entry, and the separator follows
// only RecentFile[1].
void MainWindow::RefreshMenus() {
    for (size_t k = 0; k < 4; ++k) {
        const std::string& path = state_.RecentFile[k + 1];
        recent_[k]->setVisible(!path.empty());
        recent_[k]->setText(QString("&%1 %2").arg(k + 1).arg(QString::fromStdString(path)));
    }
    recentSeparator_->setVisible(!state_.RecentFile[1].empty());
    for (size_t k = 0; k < 5; ++k) {
        const std::string& caption = state_.panels.convergenceResults[k];
        convergence_[k]->setText(caption.empty() ? tr(kConvergenceDefaults[k]) : QString::fromStdString(caption));
    }
    Action("threadSingle")->setChecked(state_.threadMode == ThreadMode::Single);
    Action("threadMultiple")->setChecked(state_.threadMode == ThreadMode::Multiple);
    Action("toolSpreadsheet")->setChecked(state_.plottingTool == PlottingTool::Spreadsheet);
    Action("toolBuiltIn")->setChecked(state_.plottingTool == PlottingTool::BuiltIn);
    Action("toolPrintOnly")->setChecked(state_.plottingTool == PlottingTool::PrintOnly);
}

// Only the flash and plot panels have choosers to refill.
void MainWindow::RefillChoosers() {
    flash_->RefillChooser();
    plot_->RefillChooser();
}

// The feed, property menu and phases are set up from the state before any calculation panel is
// shown, and choosers are refilled except for the expansion panel. The flags raised by these steps
// are taken and dropped, and the panels are refreshed directly instead.
void MainWindow::ShowPanel(ShownPanel panel) {
    if (panel == ShownPanel::Feed) {
        ShowFeedPanel();
        return;
    }
    SetFeed(state_);
    FillPropertyMenu(state_);
    DetPha(state_);
    if (panel != ShownPanel::Expansion) RefillChoosers();
    state_.panels.shown = panel;
    QWidget* shown = panel == ShownPanel::IncipientHydrate ? static_cast<QWidget*>(hydrate_)
                     : panel == ShownPanel::Flash          ? static_cast<QWidget*>(flash_)
                     : panel == ShownPanel::Expansion      ? static_cast<QWidget*>(expansion_)
                                                           : static_cast<QWidget*>(plot_);
    stack_->setCurrentWidget(shown);
    TakeChanges(state_);
    hydrate_->Refresh();
    flash_->Refresh();
    expansion_->Refresh();
    plot_->Refresh();
    // The panel's command button is the default: Enter in its boxes runs it.
    for (QPushButton* b : {hydrate_->calculate, flash_->calculate, expansion_->calculate, plot_->plot})
        b->setDefault(false);
    // Any panel other than the first three falls to the plot button.
    QPushButton* command = panel == ShownPanel::IncipientHydrate ? hydrate_->calculate
                           : panel == ShownPanel::Flash          ? flash_->calculate
                           : panel == ShownPanel::Expansion      ? expansion_->calculate
                                                                 : plot_->plot;
    command->setDefault(true);
}

// With no components the grid is disabled and does not take focus; the default button is left as
// it was.
void MainWindow::ShowFeedPanel() {
    state_.panels.shown = ShownPanel::Feed;
    feed_->RebuildGrid();
    feed_->grid->setEnabled(state_.nComp > 0);
    stack_->setCurrentWidget(feed_);
    if (state_.nComp > 0) feed_->grid->setFocus();
}

// The clipboard is cleared first, then given the selection, possibly empty; a read-only target
// keeps its text, so Cut acts as Copy there.
void MainWindow::Cut() {
    const TextTarget t = FocusedText();
    if (!t) return;
    QClipboard* clip = QApplication::clipboard();
    clip->clear();
    clip->setText(t.selected());
    if (!t.readOnly()) t.replaceSelection(QString());
}

// While the feed panel is shown, copy goes to the grid's block copy whatever has focus; an empty
// text or selection leaves the clipboard untouched.
void MainWindow::Copy() {
    if (state_.panels.shown == ShownPanel::Feed) {
        feed_->CopyBlock();
        return;
    }
    const TextTarget t = FocusedText();
    if (!t || t.text().isEmpty() || t.selected().isEmpty()) return;
    QApplication::clipboard()->setText(t.selected());
}

// Read-only targets are ignored; the clipboard text replaces any selection or is inserted at the
// cursor.
void MainWindow::Paste() {
    if (state_.panels.shown == ShownPanel::Feed) {
        feed_->PasteBlock();
        return;
    }
    const TextTarget t = FocusedText();
    if (!t || t.readOnly()) return;
    t.replaceSelection(QApplication::clipboard()->text());
}

void MainWindow::Undo() { output_->UndoOnce(); }

void MainWindow::Redo() { output_->RedoOnce(); }

// Menu and toolbar copies are kept in step; state_.undoEnabled mirrors the undo availability.
void MainWindow::UpdateUndoRedo() {
    for (const char* name : {"undo", "tbUndo"}) Action(name)->setEnabled(output_->UndoAvailable());
    for (const char* name : {"redo", "tbRedo"}) Action(name)->setEnabled(output_->RedoAvailable());
    state_.undoEnabled = output_->UndoAvailable();
}

// With printFile_ set, output goes to that PDF file with no dialog even when withDialog is true.
// Returns false on a cancelled dialog, empty output or a painter that cannot start.
bool MainWindow::PrintOutput(bool withDialog) {
    QPrinter printer;
    if (!printFile_.isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(printFile_);
    } else if (withDialog) {
        QPrintDialog dialog(&printer, this);
        if (dialog.exec() != QDialog::Accepted) return false;
    }
    const QString text = output_->toPlainText();
    if (text.isEmpty()) return false;
    QPainter painter;
    if (!painter.begin(&printer)) {
        host_.Message("The output could not be printed.", {}, MessageIcon::Error);
        return false;
    }
    QFont font(QStringLiteral("Courier"));
    font.setStyleHint(QFont::TypeWriter);
    font.setPointSize(12);
    painter.setFont(font);
    const QFontMetrics metrics(font, &printer);
    const int pageHeight = painter.viewport().height();
    int y = metrics.ascent();
    // One document, the lines as they are: no header, no page numbers.
    for (const QString& line : text.split('\n')) {
        // Baselines start at the ascent and advance by line spacing; a page ends when a line's
        // descent would pass the viewport. Example: ascent 10, descent 3, spacing 15, height 100:
        // baselines 10, 25, ... 85, then 100 + 3 > 100 starts a new page.
        if (y + metrics.descent() > pageHeight) {
            printer.newPage();
            y = metrics.ascent();
        }
        painter.drawText(0, y, line);
        y += metrics.lineSpacing();
    }
    return painter.end();
}

// The flag makes closeEvent skip both the running check and the exit sequence.
void MainWindow::CloseWithoutExitSequence() {
    closingWithoutExit_ = true;
    close();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // A close that arrives while an engine call is waited for is refused: the command is
    // still using the state the exit sequence would save.
    if (running_ && !closingWithoutExit_) {
        event->ignore();
        return;
    }
    // A false result from the exit sequence keeps the window open; on accept, an open plot window
    // is closed too.
    if (closingWithoutExit_ || ExitWorkbench(state_, host_, ProjectSaver(state_, host_))) {
        if (plotWindow_) plotWindow_->close();
        event->accept();
    } else {
        event->ignore();
    }
}

void MainWindow::UpdateMinimumSize() {
    // The output box keeps at least 8300 twips; the window at least the hydrate panel's
    // height plus 1200 twips.
    const int outputLeft = output_->mapTo(this, QPoint(0, 0)).x();
    const int chrome = menuBar()->sizeHint().height() + (findChild<QToolBar*>() ? findChild<QToolBar*>()->sizeHint().height() : 0);
    setMinimumSize(outputLeft + Twips(8300), hydrate_->sizeHint().height() + Twips(1200) + chrome);
}

void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Recomputed on show and on each resize (not while minimized), since the output box's position
    // is only known once laid out.
    UpdateMinimumSize();
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    if (!isMinimized()) UpdateMinimumSize();
}

}  // namespace tavrel::workbench::qt
