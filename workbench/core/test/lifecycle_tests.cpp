// Start-up with its library checks, the setup search, exit and new project.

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
    Installation(bool engine = true, bool propdata = true) {
        if (engine) install.write(kTavrelLibraryFile, "");
        if (propdata)
            std::filesystem::create_symlink(std::string(TAVREL_BIN_DIR) + "/" + kDravicelLibraryFile,
                                            install.file(kDravicelLibraryFile));
    }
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
    const Case cases[] = {
        {"nothing installed", false, false, false, "Cannot find Tavrel.dll file."},
        {"no property library", true, false, false, "Cannot find Dravicel.dll file."},
        {"property library not loadable", true, false, true, "Cannot find Dravicel.dll file."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Installation inst(c.engine, c.propdata);
        if (c.junk_propdata) inst.install.write(kDravicelLibraryFile, "not a library");
        WorkbenchState s = inst.state();
        ScriptedUiHost host;
        DravicelLibrary lib;
        EXPECT_FALSE(StartWorkbench(s, host, lib));
        ASSERT_EQ(host.messages.size(), 1u);
        EXPECT_EQ(host.messages[0].text, c.message);
        EXPECT_EQ(host.messages[0].title, "Tavrel Driver");
        EXPECT_EQ(host.messages[0].icon, MessageIcon::Error);
        EXPECT_TRUE(host.questions.empty());
    }
}

TEST(StartUp, WithoutASetupFileAsksAndNoGivesDefaultUnits) {
    Installation inst;
    WorkbenchState s = inst.state();
    s.UnitChoice[0] = "Rankine";
    ScriptedUiHost host;
    host.yesNo = {false};
    DravicelLibrary lib;
    ASSERT_TRUE(StartWorkbench(s, host, lib));
    ASSERT_EQ(host.questions.size(), 1u);
    EXPECT_EQ(host.questions[0].text,
              "Cannot find the file Tavrel_SD.dat for setup.  Would you like to search for it?");
    EXPECT_EQ(host.questions[0].title, "Setup Error");
    EXPECT_EQ(s.UnitLabel[0], "K");
    EXPECT_EQ(s.FeedT, kMoles);
    EXPECT_EQ(host.outputResets, 1);
    EXPECT_TRUE(s.dravicel.complete());
    EXPECT_TRUE(std::filesystem::is_directory(inst.data.path() + kProjectFolderName));
    EXPECT_EQ(s.ProjectFolder, inst.data.path() + kProjectFolderName);
}

TEST(StartUp, SearchDialogLoadsTheChosenFileAndCancelStopsFormLoad) {
    Installation inst;
    TempFolder elsewhere;
    elsewhere.write("mine.dat", "1 5 4 5 0 0 0\r\n\r\n/f/\r\n\r\n\r\n");
    {
        WorkbenchState s = inst.state();
        ScriptedUiHost host;
        host.yesNo = {true};
        host.openFiles = {elsewhere.file("mine.dat")};
        DravicelLibrary lib;
        ASSERT_TRUE(StartWorkbench(s, host, lib));
        ASSERT_EQ(host.openRequests.size(), 1u);
        EXPECT_EQ(host.openRequests[0].initialFolder, inst.data.path());
        EXPECT_EQ(host.openRequests[0].filter, "Tavrel Setup File (*.dat)|*.dat");
        EXPECT_EQ(host.openRequests[0].proposedName, "Tavrel_SD.dat");
        EXPECT_EQ(s.UnitLabel[0], "F");
        EXPECT_EQ(s.threadMode, ThreadMode::Single);

        // Exit writes to the data folder, not back to the file that was loaded.
        host.yesNoCancel = {Answer::No};
        ASSERT_TRUE(ExitWorkbench(s, host, nullptr));
        EXPECT_EQ(inst.data.read(kSetupFileName).substr(0, 13), "1 5 4 5 0 0 0");
        EXPECT_EQ(elsewhere.read("mine.dat").substr(0, 13), "1 5 4 5 0 0 0");
    }
    {
        WorkbenchState s = inst.state();
        std::filesystem::remove(inst.data.file(kSetupFileName));
        ScriptedUiHost host;
        host.yesNo = {true};
        host.openFiles = {std::nullopt};
        DravicelLibrary lib;
        ASSERT_TRUE(StartWorkbench(s, host, lib));
        EXPECT_EQ(host.outputResets, 0);   // the rest of FormLoad was skipped
        EXPECT_EQ(s.GUnit[1], 1.0);        // units are still defined
    }
}

// Fault caught: leaving after a cancelled or failed save, which loses the project.
TEST(Exit, OnlyGoesOnWhenNothingIsLost) {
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
        host.yesNoCancel = {c.answer};
        int saves = 0;
        const bool exits = ExitWorkbench(s, host, [&] {
            ++saves;
            return c.save_result;
        });
        EXPECT_EQ(exits, c.exits);
        EXPECT_EQ(saves, c.answer == Answer::Yes ? 1 : 0);
        EXPECT_EQ(host.questions.at(0).text, "Would you like to save your project before exiting?");
        EXPECT_EQ(host.questions.at(0).title, "Exit Tavrel");
        EXPECT_EQ(std::filesystem::exists(data.file(kSetupFileName)), c.exits);
    }
}

TEST(NewProject, ClearsTheListRestoresNamesAndReappliesUnitsFromDisk) {
    TempFolder data;
    data.write(kSetupFileName, "1 5 4 5 0 0 1\r\n\r\n/f/\r\n\r\n\r\n");
    WorkbenchState s;
    s.DataFolder = data.path();
    ScriptedUiHost host;
    testkit::Select(s, {1, 55}, 2);
    ASSERT_TRUE(SetnComp(s, host));
    s.CompName[31] = PaddedName("Heavy end");
    s.TSlot[0] = 273.15;
    s.TBox[0].Show("273.150", 273.15);
    s.ProjectFile = "Feed.tvp";
    s.aqueousCalculatorEnabled = true;
    s.TempFeed[55] = 3.0;

    host.yesNoCancel = {Answer::Cancel, Answer::Yes, Answer::No};
    EXPECT_FALSE(NewProject(s, host, [] { return true; }));
    EXPECT_EQ(s.nComp, 4);
    EXPECT_FALSE(NewProject(s, host, [] { return false; }));
    EXPECT_EQ(s.nComp, 4);

    ASSERT_TRUE(NewProject(s, host, nullptr));
    EXPECT_EQ(s.nComp, 0);
    EXPECT_EQ(s.nPF, 0);
    EXPECT_FALSE(s.selection.checked[55]);
    EXPECT_EQ(s.CompName[31], PaddedName("PF #1"));
    EXPECT_EQ(s.UnitLabel[0], "F");
    EXPECT_DOUBLE_EQ(s.GUnit[2], 14.503824327658524);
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
    const char* old_xdg = std::getenv("XDG_DATA_HOME");
    const char* old_home = std::getenv("HOME");
    const std::string saved_xdg = old_xdg ? old_xdg : "";
    const std::string saved_home = old_home ? old_home : "";
    setenv("HOME", "/home/someone", 1);
    setenv("XDG_DATA_HOME", "/srv/data", 1);
    EXPECT_EQ(DefaultDataFolder(), "/srv/data/tavrel/");
    setenv("XDG_DATA_HOME", "relative/data", 1);
    EXPECT_EQ(DefaultDataFolder(), "/home/someone/.local/share/tavrel/");
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(DefaultDataFolder(), "/home/someone/.local/share/tavrel/");
    if (old_xdg) setenv("XDG_DATA_HOME", saved_xdg.c_str(), 1);
    if (old_home) setenv("HOME", saved_home.c_str(), 1);
    else unsetenv("HOME");
}

}  // namespace
}  // namespace tavrel::workbench
