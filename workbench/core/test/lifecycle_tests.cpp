// Start-up with its library checks, the setup file at first start, exit and new project.

#include <gtest/gtest.h>

#include <filesystem>

#include "components.h"
#include "lifecycle.h"
#include "scripted_ui_host.h"
#include "setup_file.h"
#include "test_fixtures.h"
#include "units.h"
#include "user_folders.h"

namespace tavrel::workbench {
namespace {

using testkit::ScriptedUiHost;
using testkit::TempFolder;

// An installation folder with the real Property data library and a stand-in engine file
// (only its presence is checked here).
struct Installation {
    TempFolder install;
    TempFolder data;
    // The engine file only has to be present, so an empty file is enough. The property library is
    // a symlink to the built one, so binding it at start-up can actually load it.
    Installation(bool engine = true, bool propdata = true) {
        if (engine) install.write(kTavrelLibraryFile, "");
        if (propdata)
            std::filesystem::create_symlink(std::string(TAVREL_BIN_DIR) + "/" + kDravicelLibraryFile,
                                            install.file(kDravicelLibraryFile));
    }
    // Each call gives a fresh state that points at the same two folders. A second start from it
    // therefore sees what the first start wrote there.
    WorkbenchState state() const {
        WorkbenchState s;
        s.InstallFolder = install.path();
        s.DataFolder = data.path();
        return s;
    }
};

TEST(StartUp, MissingOrUnloadableLibrariesEndTheProgramWithTheirMessage) {
    struct Case {
        const char* name;
        bool engine;
        bool propdata;
        bool junk_propdata;
        const char* message;
    };
    // In the third case a file that is not a library sits under the property library's name. It
    // still expects the "Cannot find" message, so a library that is present but unloadable is
    // reported the same way as a missing one.
    const Case cases[] = {
        {"nothing installed", false, false, false, "Cannot find Tavrel.dll file."},
        {"no property library", true, false, false, "Cannot find Dravicel.dll file."},
        {"property library not loadable", true, false, true, "Cannot find Dravicel.dll file."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Installation inst(c.engine, c.propdata);
        // The constructor ran with propdata false, so no symlink exists yet and this write creates
        // a plain file.
        if (c.junk_propdata) inst.install.write(kDravicelLibraryFile, "not a library");
        WorkbenchState s = inst.state();
        ScriptedUiHost host;
        DravicelLibrary lib;
        // Every failing case shows exactly one error message with this title and asks no question.
        EXPECT_FALSE(StartWorkbench(s, host, lib));
        ASSERT_EQ(host.messages.size(), 1u);
        EXPECT_EQ(host.messages[0].text, c.message);
        EXPECT_EQ(host.messages[0].title, "Tavrel Driver");
        EXPECT_EQ(host.messages[0].icon, MessageIcon::Error);
        EXPECT_TRUE(host.questions.empty());
    }
}

// Fault caught: a new user's first start greeted by a "Setup Error" question about a file
// that cannot exist yet.
TEST(StartUp, FirstStartWritesTheSetupFileQuietlyWithDefaultUnits) {
    Installation inst;
    WorkbenchState s = inst.state();
    // A non-default unit is set before start. The "K" check below shows that a first start
    // replaces it with the defaults.
    s.UnitChoice[0] = "Rankine";
    ScriptedUiHost host;
    DravicelLibrary lib;
    ASSERT_TRUE(StartWorkbench(s, host, lib));
    EXPECT_TRUE(host.questions.empty());
    EXPECT_TRUE(host.messages.empty());
    EXPECT_TRUE(host.openRequests.empty());
    EXPECT_EQ(s.UnitLabel[0], "K");
    EXPECT_EQ(s.FeedT, kMoles);
    EXPECT_EQ(host.outputResets, 1);
    EXPECT_TRUE(s.dravicel.complete());
    EXPECT_TRUE(std::filesystem::is_directory(inst.data.path() + kProjectFolderName));
    EXPECT_EQ(s.ProjectFolder, inst.data.path() + kProjectFolderName);
    // The 17 characters are the fifteen of the first line plus its CR LF, so this compares the
    // whole first line that was written.
    EXPECT_EQ(inst.data.read(kSetupFileName).substr(0, 17), "2 1 4 5 0 0 1 0\r\n");

    // The second start reads what the first one wrote, again without a word.
    WorkbenchState again = inst.state();
    ScriptedUiHost host2;
    DravicelLibrary lib2;
    ASSERT_TRUE(StartWorkbench(again, host2, lib2));
    EXPECT_TRUE(host2.questions.empty());
    EXPECT_TRUE(host2.messages.empty());
    EXPECT_EQ(again.ProjectFolder, s.ProjectFolder);
}

TEST(StartUp, ADamagedSetupFileIsReportedAndExitWritesASoundOne) {
    Installation inst;
    // This setup file does not match the layout a first start writes. Start-up still succeeds,
    // reports one message and keeps Kelvin.
    inst.data.write(kSetupFileName, "5 1 4 5 0 0 1\r\n\r\n/f/\r\n\r\n\r\n");
    WorkbenchState s = inst.state();
    ScriptedUiHost host;
    DravicelLibrary lib;
    ASSERT_TRUE(StartWorkbench(s, host, lib));
    EXPECT_EQ(host.messageTexts(), std::vector<std::string>{"Error loading setup file."});
    EXPECT_EQ(s.UnitLabel[0], "K");
    // Answering No means no save callback is needed. Exit then writes a new setup file, and its
    // first 13 characters match the freshly written default.
    host.yesNoCancel = {Answer::No};
    ASSERT_TRUE(ExitWorkbench(s, host, nullptr));
    EXPECT_EQ(inst.data.read(kSetupFileName).substr(0, 13), "2 1 4 5 0 0 1");
}

// Fault caught: leaving after a cancelled or failed save, which loses the project.
TEST(Exit, OnlyGoesOnWhenNothingIsLost) {
    // exits is true only when nothing can be lost: after No, or after Yes with a save that
    // returned true.
    struct Case {
        const char* name;
        Answer answer;
        bool save_result;
        bool exits;
    };
    const Case cases[] = {
        {"cancel", Answer::Cancel, true, false},
        {"yes, save cancelled or failed", Answer::Yes, false, false},
        {"yes, saved", Answer::Yes, true, true},
        {"no", Answer::No, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder data;
        WorkbenchState s;
        s.DataFolder = data.path();
        ScriptedUiHost host;
        // One queued answer per case, consumed by the single exit question.
        host.yesNoCancel = {c.answer};
        int saves = 0;
        const bool exits = ExitWorkbench(s, host, [&] {
            ++saves;
            return c.save_result;
        });
        EXPECT_EQ(exits, c.exits);
        // The save callback runs only after Yes. Cancel and No never call it.
        EXPECT_EQ(saves, c.answer == Answer::Yes ? 1 : 0);
        EXPECT_EQ(host.questions.at(0).text, "Would you like to save your project before exiting?");
        EXPECT_EQ(host.questions.at(0).title, "Exit Tavrel");
        // The setup file appears on disk exactly when the program goes on to exit. A cancelled
        // exit, or one stopped by a failed save, writes nothing.
        EXPECT_EQ(std::filesystem::exists(data.file(kSetupFileName)), c.exits);
    }
}

TEST(NewProject, ClearsTheListRestoresNamesAndReappliesUnitsFromDisk) {
    TempFolder data;
    // NewProject rereads this file. The checks below show that it brings back Fahrenheit rather
    // than the units held in memory.
    data.write(kSetupFileName, "1 5 4 5 0 0 1\r\n\r\n/f/\r\n\r\n\r\n");
    WorkbenchState s;
    s.DataFolder = data.path();
    ScriptedUiHost host;
    testkit::Select(s, {1, 55}, 2);
    // With the selection applied the list has four entries, the count that the refused calls below
    // must leave unchanged.
    ASSERT_TRUE(SetnComp(s, host));
    s.CompName[31] = PaddedName("Heavy end");
    s.TSlot[0] = 273.15;
    s.TBox[0].Show("273.150", 273.15);
    s.ProjectFile = "Feed.tvp";
    s.aqueousCalculatorEnabled = true;
    s.TempFeed[55] = 3.0;

    // There is one answer per NewProject call below. Cancel refuses even though the save callback
    // would succeed. Yes runs a save that fails and so refuses. No clears without needing any
    // callback.
    host.yesNoCancel = {Answer::Cancel, Answer::Yes, Answer::No};
    EXPECT_FALSE(NewProject(s, host, [] { return true; }));
    EXPECT_EQ(s.nComp, 4);
    EXPECT_FALSE(NewProject(s, host, [] { return false; }));
    EXPECT_EQ(s.nComp, 4);

    // A null save callback is enough here because the queued answer is No.
    ASSERT_TRUE(NewProject(s, host, nullptr));
    EXPECT_EQ(s.nComp, 0);
    EXPECT_EQ(s.nPF, 0);
    EXPECT_FALSE(s.selection.checked[55]);
    // Row 31 gets its default name back, even though it was renamed above.
    EXPECT_EQ(s.CompName[31], PaddedName("PF #1"));
    EXPECT_EQ(s.UnitLabel[0], "F");
    EXPECT_DOUBLE_EQ(s.GUnit[2], 14.503824327658524);
    // The slot still holds 273.15 K, which in Fahrenheit is (273.15 × 1.8) − 459.67 = 32. The box
    // is rewritten from its slot in the reloaded units.
    EXPECT_EQ(s.TBox[0].text, "32.000");   // shown in the units that came back
    EXPECT_EQ(s.ProjectFile, "");
    EXPECT_EQ(s.WindowTitle, "Tavrel");
    EXPECT_FALSE(s.aqueousCalculatorEnabled);
    EXPECT_EQ(s.TempFeed[55], 0.0);
    EXPECT_TRUE(host.messages.empty());
}

// Fault caught: the setup file written beside the programs, or under a relative folder that
// moves with the current directory.
TEST(UserFolders, DataFolderFollowsTheBaseDirectoryConvention) {
    // Both variables are saved as strings first, because the pointers getenv returns may not
    // survive the setenv calls below.
    const char* old_xdg = std::getenv("XDG_DATA_HOME");
    const char* old_home = std::getenv("HOME");
    const std::string saved_xdg = old_xdg ? old_xdg : "";
    const std::string saved_home = old_home ? old_home : "";
    setenv("HOME", "/home/someone", 1);
    setenv("XDG_DATA_HOME", "/srv/data", 1);
    EXPECT_EQ(DefaultDataFolder(), "/srv/data/tavrel/");
    // A relative XDG_DATA_HOME is ignored, and the folder falls back to HOME/.local/share, the
    // same as when the variable is unset.
    setenv("XDG_DATA_HOME", "relative/data", 1);
    EXPECT_EQ(DefaultDataFolder(), "/home/someone/.local/share/tavrel/");
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(DefaultDataFolder(), "/home/someone/.local/share/tavrel/");
    // Restores each variable to its value before the test, or leaves it unset if it was unset.
    if (old_xdg) setenv("XDG_DATA_HOME", saved_xdg.c_str(), 1);
    if (old_home) setenv("HOME", saved_home.c_str(), 1);
    else unsetenv("HOME");
}

}  // namespace
}  // namespace tavrel::workbench
