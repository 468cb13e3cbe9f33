// The help the Help menu shows, as shipped beside the program: its contents land on anchors
// the help window scrolls to; it names every menu entry, panel button (with its access key),
// panel caption and dialog field (read from the windows themselves, so a renamed entry fails
// here); every message it quotes is one the program's sources print; and its command-line
// examples print what the help says they print.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDirIterator>
#include <QFile>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSet>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTest>
#include <filesystem>
#include <memory>
#include <unistd.h>

#include "about_box.h"
#include "aqueous_calculator.h"
#include "aqueous_calculator_dialog.h"
#include "component_dialog.h"
#include "components.h"
#include "expansion_panel.h"
#include "feed_panel.h"
#include "flash_panel.h"
#include "hydrate_panel.h"
#include "inhibitor_requirement_dialog.h"
#include "lifecycle.h"
#include "main_window.h"
#include "plot_output.h"
#include "plot_panel.h"
#include "property_table_dialogs.h"
#include "qt_test_application.h"
#include "qt_ui_host.h"
#include "report.h"
#include "runner.h"
#include "settings_dialogs.h"
#include "units_dialog.h"

namespace tavrel::workbench::qt {
namespace {

const QString kBin = QString(TAVREL_BIN_DIR) + "/";

QString ReadText(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll());
}

QString HelpHtml() { return ReadText(kBin + kHelpFileName); }

QString Unescaped(QString text) {
    text.replace("&lt;", "<").replace("&gt;", ">").replace("&quot;", "\"").replace("&#39;", "'");
    text.replace("&nbsp;", " ").replace("&deg;", "\u00b0");
    return text.replace("&amp;", "&");
}

// The help as the window shows it, one line per paragraph.
QString HelpPlainText() {
    QTextDocument doc;
    doc.setHtml(HelpHtml());
    return doc.toPlainText().replace(QChar::Nbsp, ' ');
}

QStringList Captures(const QString& text, const QString& pattern) {
    QStringList found;
    auto it = QRegularExpression(pattern, QRegularExpression::DotMatchesEverythingOption).globalMatch(text);
    while (it.hasNext()) found << it.next().captured(1);
    return found;
}

TEST(Help, EveryLinkLandsOnAnAnchorOfTheHelpWindowAndNothingIsFetched) {
    tavrel::testing::TestApplication();
    const QString html = HelpHtml();
    ASSERT_FALSE(html.isEmpty()) << "no " << kHelpFileName << " in " << kBin.toStdString();
    const QStringList links = Captures(html, R"re(href="([^"]*)")re");
    ASSERT_GE(links.size(), 15);
    // Read offline from the installation folder: no address outside the file, no pictures,
    // scripts or style sheets from elsewhere.
    for (const QString& link : links) EXPECT_TRUE(link.startsWith('#')) << link.toStdString();
    EXPECT_TRUE(Captures(html, R"(\b(src|@import)\b)").isEmpty());

    // The anchors as the help window finds them when it scrolls.
    QTextDocument doc;
    doc.setHtml(html);
    QSet<QString> anchors;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        for (auto f = b.begin(); !f.atEnd(); ++f)
            for (const QString& name : f.fragment().charFormat().anchorNames()) anchors.insert(name);
    for (const QString& link : links) EXPECT_TRUE(anchors.contains(link.mid(1))) << link.toStdString();
}

TEST(Help, TheHelpWindowOpensAtItsTopicAndFollowsTheContents) {
    tavrel::testing::TestApplication();
    QWidget parent;
    QTextBrowser* browser = ShowHelp(&parent, kBin, "messages");
    browser->resize(640, 560);
    QApplication::processEvents();
    const int messages = browser->verticalScrollBar()->value();
    EXPECT_GT(messages, 0) << "the window did not scroll to its topic";

    ShowHelp(&parent, kBin, {});
    QApplication::processEvents();
    EXPECT_EQ(browser->verticalScrollBar()->value(), 0);
    EXPECT_EQ(browser->source().fileName(), QString(kHelpFileName));

    // A click on a contents entry: the link resolved against the page, as the window does.
    browser->setSource(browser->source().resolved(QUrl("#example")));
    QApplication::processEvents();
    EXPECT_GT(browser->verticalScrollBar()->value(), 0);
    EXPECT_NE(browser->verticalScrollBar()->value(), messages);
    // Alt+Left goes back to where the link was followed: the top.
    QTest::keyClick(browser, Qt::Key_Left, Qt::AltModifier);
    QApplication::processEvents();
    EXPECT_EQ(browser->verticalScrollBar()->value(), 0);
}

// The texts a user reads: menu entries (submenus included), window titles, and the captions
// of buttons, option and check boxes, labels, groups and list entries. A unit in brackets
// after a caption ("Design Pressure (bar)") is left off.
class Captions {
public:
    void Add(QString text) {
        text = text.remove('&').trimmed();
        text.remove(QRegularExpression(R"(\s*\([^()]*\)$)"));
        // Unit letters and short tags ("K", "bar", "sI", "OK") are not captions to look up.
        if (text.size() >= 4 && !list_.contains(text)) list_ << text;
    }
    void AddMenus(const QList<QAction*>& actions) {
        for (QAction* a : actions) {
            if (a->isSeparator() || !a->isVisible()) continue;
            Add(a->text());
            if (a->menu()) AddMenus(a->menu()->actions());
        }
    }
    void AddWidgets(QWidget* w) {
        if (w->isWindow()) Add(w->windowTitle());
        for (QLabel* l : w->findChildren<QLabel*>()) Add(l->text());
        for (QAbstractButton* b : w->findChildren<QAbstractButton*>()) Add(b->text());
        for (QGroupBox* g : w->findChildren<QGroupBox*>()) Add(g->title());
        for (QComboBox* c : w->findChildren<QComboBox*>())
            for (int i = 0; i < c->count(); ++i) Add(c->itemText(i));
    }
    const QStringList& List() const { return list_; }

private:
    QStringList list_;
};

// Each caption as a caption, not as part of a longer word.
void ExpectNamed(const QStringList& captions, const QString& help) {
    for (const QString& caption : captions) {
        const QRegularExpression word("(^|\\W)" + QRegularExpression::escape(caption) + "(\\W|$)");
        EXPECT_TRUE(help.contains(word)) << "the help does not name \"" << caption.toStdString() << "\"";
    }
}

TEST(Help, NamesEveryMenuEntryAndEveryPanelCaption) {
    tavrel::testing::TestApplication();
    WorkbenchState state;
    state.InstallFolder = kBin.toStdString();
    QtUiHost host;
    host.SetTestMode(true);
    MainWindow window(state, host);
    Captions captions;
    captions.AddMenus(window.menuBar()->actions());
    const QString html = HelpHtml();
    for (int k = 0; k < 7; ++k) {
        const QString text = window.PanelButton(k)->text();
        captions.Add(text);
        // The button's row of the help names its access key.
        const QString row = "<td>" + QString(text).remove('&') + "</td><td>" +
                            QKeySequence::mnemonic(text).toString(QKeySequence::PortableText) + "</td>";
        EXPECT_TRUE(html.contains(row)) << "no row " << row.toStdString();
    }
    for (QWidget* panel : std::initializer_list<QWidget*>{window.Feed(), window.Hydrate(), window.FlashView(),
                                                          window.ExpansionView(), window.PlotView()})
        captions.AddWidgets(panel);
    ASSERT_GE(captions.List().size(), 80);
    ExpectNamed(captions.List(), HelpPlainText());
}

TEST(Help, NamesEveryDialogAndItsFields) {
    tavrel::testing::TestApplication();
    // A started Workbench with a component of every group, so that every box is built.
    WorkbenchState state;
    state.InstallFolder = kBin.toStdString();
    state.DataFolder = std::filesystem::temp_directory_path().string() + "/tavrel-help-" +
                       std::to_string(::getpid()) + "/";
    QtUiHost host;
    host.SetTestMode(true);
    DravicelLibrary dravicel;
    ASSERT_TRUE(StartWorkbench(state, host, dravicel));
    std::string error;
    auto engine = engineclient::EngineClient::OpenEngine(state.InstallFolder, error);
    ASSERT_TRUE(engine) << error;
    state.selection.checked[1] = true;
    state.selection.checked[kFirstPFId] = true;
    state.selection.pfCount = 1;
    for (int id : {kWaterId, kFirstAlcoholId, kFirstSaltId}) state.selection.checked[id] = true;
    ASSERT_TRUE(ApplyComponentSelection(state, host, MakeRunnerHooks()));
    auto aqueous = OpenAqueousCalculator(state, host);
    ASSERT_TRUE(aqueous);

    Captions captions;
    std::vector<std::unique_ptr<QDialog>> dialogs;
    dialogs.emplace_back(new ComponentDialog(state, host));
    dialogs.emplace_back(new UnitsDialog(state, host));
    dialogs.emplace_back(new ConvergenceDialog(state, host));
    dialogs.emplace_back(new OutputOptionsDialog(state));
    dialogs.emplace_back(new PhasesDialog(state, host, MakeRunnerHooks()));
    dialogs.emplace_back(new ComponentPropertyDialog(state, host));
    dialogs.emplace_back(new BIPDialog(state, host));
    dialogs.emplace_back(new PFPropertyDialog(state, host));
    dialogs.emplace_back(new PFNamesDialog(state, host));
    dialogs.emplace_back(new AqueousCalculatorWindow(state, host, *engine, std::move(*aqueous)));
    dialogs.emplace_back(new InhibitorRequirementWindow(state, host, *engine));
    for (const auto& dialog : dialogs) captions.AddWidgets(dialog.get());
    ASSERT_GE(captions.List().size(), 120);
    ExpectNamed(captions.List(), HelpPlainText());
    dialogs.clear();
    std::filesystem::remove_all(state.DataFolder);
}

// The program's sources (tests left out), with string literals that continue one another
// ("a" "b", "a" + "b") joined, so a message split over lines reads whole.
QString SourceTexts() {
    QString all;
    QDirIterator it(QString(TAVREL_SOURCE_DIR) + "/workbench", {"*.cpp", "*.h"}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (path.contains("/test/")) continue;
        all += ReadText(path).replace(QRegularExpression(R"("\s*\+?\s*")"), QString()) + "\n";
    }
    return all;
}

TEST(Help, EveryQuotedMessageIsOneTheProgramPrints) {
    // A message is quoted as <code class="msg">; the parts it is put together from (a name, a
    // value, one of two endings) are separated by tags, and each part must be in the sources.
    const QStringList messages = Captures(HelpHtml(), R"(<code class="msg">(.*?)</code>)");
    ASSERT_GE(messages.size(), 60);
    const QString sources = SourceTexts();
    ASSERT_FALSE(sources.isEmpty());
    for (const QString& message : messages) {
        // Variable parts (<var>) are examples; the literal parts between tags are the program's.
        QString literal = message;
        literal.replace(QRegularExpression("<var>.*?</var>"), "<>");
        for (const QString& part : literal.split(QRegularExpression("<[^>]*>"))) {
            const QString text = Unescaped(part);
            if (text.trimmed().isEmpty()) continue;
            EXPECT_TRUE(sources.contains(text)) << "\"" << text.toStdString() << "\" of the message \""
                                                << Unescaped(message).toStdString() << "\" is printed nowhere";
        }
    }
}

TEST(Help, ExplainsEveryErrorLineTheReportCanPrint) {
    // The messages as the help shows them, tags left out.
    QSet<QString> quoted;
    for (const QString& message : Captures(HelpHtml(), R"(<code class="msg">(.*?)</code>)"))
        quoted.insert(Unescaped(QString(message).remove(QRegularExpression("<[^>]*>"))));
    const std::vector<std::pair<CommandKind, std::vector<int>>> commands = {
        {CommandKind::Flash, {1, 2, 3}},     {CommandKind::IncipientHydrate, {2, 3}},
        {CommandKind::Expansion, {4, 5}},    {CommandKind::CriticalPoint, {6}},
        {CommandKind::Plot, {7, 8, 9, 10}}};
    QStringList lines = {kWaterLeftOutOfExpansion, QString(kCurveHasNoPoints).trimmed().prepend("  ")};
    for (const auto& [command, codes] : commands)
        for (int code : codes)
            for (int status = -1; status <= 9; ++status)
                for (double routine : {1.0, 2.0})
                    lines << QString::fromStdString(ErrorLines(command, code, status, routine)).split("\r\n");
    for (const QString& line : lines)
        if (!line.isEmpty()) EXPECT_TRUE(quoted.contains(line)) << "the help does not explain \"" << line.toStdString() << "\"";
}

// Lines without their trailing blanks (the report pads its columns).
QString RightTrimmedLines(const QString& text) {
    QStringList lines = text.trimmed().split('\n');
    for (QString& line : lines) line.remove(QRegularExpression("\\s+$"));
    return lines.join('\n');
}

// The quoted words of a command line, as a shell splits it (double quotes only).
QStringList ShellWords(const QString& line) {
    QStringList words;
    QString word;
    bool quoted = false, any = false;
    for (QChar c : line) {
        if (c == '"') {
            quoted = !quoted;
            any = true;
        } else if (c == ' ' && !quoted) {
            if (any) words << word;
            word.clear();
            any = false;
        } else {
            word += c;
            any = true;
        }
    }
    if (any) words << word;
    return words;
}

TEST(Help, CommandLineExamplesPrintWhatTheHelpShows) {
    // <pre class="cli">: the command after "$ " (continued over lines ending in a backslash), then
    // its output as printed.
    const QStringList blocks = Captures(HelpHtml(), R"(<pre class="cli">(.*?)</pre>)");
    ASSERT_GE(blocks.size(), 3);
    for (const QString& block : blocks) {
        const QString text = Unescaped(block);
        ASSERT_TRUE(text.startsWith("$ tavrel-cli ")) << text.toStdString();
        qsizetype end = text.indexOf('\n');
        while (end > 0 && text.mid(0, end).endsWith(" \\")) end = text.indexOf('\n', end + 1);
        ASSERT_GT(end, 0) << text.toStdString();
        QString command = text.mid(13, end - 13);
        command.replace(QRegularExpression(R"( \\\n\s*)"), " ");
        const QStringList args = ShellWords(command);
        QProcess cli;
        cli.start(kBin + "tavrel-cli", args);
        ASSERT_TRUE(cli.waitForFinished(120000));
        EXPECT_EQ(RightTrimmedLines(QString::fromUtf8(cli.readAllStandardOutput())), RightTrimmedLines(text.mid(end + 1)))
            << text.left(end).toStdString();
    }
}

}  // namespace
}  // namespace tavrel::workbench::qt
