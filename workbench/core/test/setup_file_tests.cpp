// The setup file: round trip, the layout, and every way a bad file can fail.

#include <gtest/gtest.h>

#include <filesystem>

#include "lifecycle.h"
#include "scripted_ui_host.h"
#include "setup_file.h"
#include "test_fixtures.h"
#include "units.h"

namespace tavrel::workbench {
namespace {

using testkit::ScriptedUiHost;
using testkit::TempFolder;

// These are the unit names a state must hold after a failed load or after reading the default
// digits.
const std::array<std::string, 6> kDefaultUnits = {"Kelvin", "bar", "L/mol", "mol/L", "kJ/mol", "J/mol-K"};

// Every unit, the thread mode, the plotting tool and the project folder differ from the defaults,
// so a round trip or a failed load shows any field that moved.
WorkbenchState state_with_other_units() {
    WorkbenchState s;
    s.UnitChoice = {"Fahrenheit", "psia", "cm3/g", "kg/m3", "kcal/mol", "cal/mol-K"};
    s.threadMode = ThreadMode::Single;
    s.plottingTool = PlottingTool::PrintOnly;
    s.ProjectFolder = "/home/user/projects/";
    return s;
}

TEST(SetupFile, DefaultsGiveTheDocumentedFirstLine) {
    const std::string text = SetupFileText(WorkbenchState{});
    // The first line holds six unit digits, a thread digit (1 reads as Multiple) and a
    // plotting-tool digit (0 reads as Spreadsheet).
    EXPECT_EQ(text.substr(0, text.find("\r\n")), "2 1 4 5 0 0 1 0");
}

// Fault caught: recent files reversed on the way out or in, LF line ends, a field lost.
TEST(SetupFile, RoundTripKeepsUnitsThreadModeFolderAndRecentOrder) {
    TempFolder folder;
    WorkbenchState s = state_with_other_units();
    for (const char* path : {"/p/a.tvp", "/p/b.tvp", "/p/c.tvp", "/p/d.tvp"}) AddFileList(s, path);
    // The most recent path sits in slot 1, yet the file below lists the paths in the order they
    // were added, so saving and loading must each reverse the order for the round trip to match.
    ASSERT_EQ(s.RecentFile[1], "/p/d.tvp");
    ASSERT_TRUE(SaveSetup(s, folder.file(kSetupFileName)));
    EXPECT_EQ(folder.read(kSetupFileName),
              "1 5 2 3 1 2 0 2\r\n\r\n/home/user/projects/\r\n\r\n"
              "/p/a.tvp\r\n/p/b.tvp\r\n/p/c.tvp\r\n/p/d.tvp\r\n\r\n\r\n\r\n\r\n\r\n");

    WorkbenchState loaded;
    ASSERT_TRUE(LoadSetup(loaded, folder.file(kSetupFileName)));
    EXPECT_EQ(loaded.UnitChoice, s.UnitChoice);
    EXPECT_EQ(loaded.threadMode, ThreadMode::Single);
    EXPECT_EQ(loaded.plottingTool, PlottingTool::PrintOnly);
    EXPECT_EQ(loaded.ProjectFolder, s.ProjectFolder);
    EXPECT_EQ(loaded.RecentFile, s.RecentFile);
    EXPECT_EQ(SetupFileText(loaded), SetupFileText(s));
}

TEST(SetupFile, ReadsLfLineEndsAndWritesUnknownUnitsAsZero) {
    TempFolder folder;
    // LF line ends are accepted, and so is a first line without the tool digit.
    folder.write("lf.dat", "0 4 0 0 0 0 1\n\n/f/\n\n/x.tvp\n\n");
    WorkbenchState s;
    ASSERT_TRUE(LoadSetup(s, folder.file("lf.dat")));
    EXPECT_EQ(s.UnitChoice[0], "Celsius");
    EXPECT_EQ(s.UnitChoice[1], "MPa");
    EXPECT_EQ(s.threadMode, ThreadMode::Multiple);
    EXPECT_EQ(s.RecentFile[1], "/x.tvp");
    s.UnitChoice[0] = "Reaumur";
    // "Reaumur" has no digit and is written as 0, which is also the digit Celsius had, so the line
    // is unchanged.
    EXPECT_EQ(SetupFileText(s).substr(0, 13), "0 4 0 0 0 0 1");
}

// Fault caught: a file of an older version (no tool digit) refused or read as another tool,
// a digit no tool has taken as one, a written digit an older reader would trip over, or
// New Project putting back the tool of the last exit over the one just chosen.
TEST(SetupFile, PlottingToolIsRememberedAndOlderFilesStillRead) {
    const std::string tail = "\r\n\r\n/f/\r\n\r\n\r\n";
    const std::tuple<const char*, std::string, PlottingTool> cases[] = {
        {"older file without the digit", "2 1 4 5 0 0 1", PlottingTool::Spreadsheet},
        {"spreadsheet", "2 1 4 5 0 0 1 0", PlottingTool::Spreadsheet},
        {"built-in window", "2 1 4 5 0 0 1 1", PlottingTool::BuiltIn},
        {"results only", "2 1 4 5 0 0 1 2", PlottingTool::PrintOnly},
        {"digit no tool has", "2 1 4 5 0 0 1 7", PlottingTool::Spreadsheet},
        {"letter for the digit", "2 1 4 5 0 0 1 x", PlottingTool::Spreadsheet},
    };
    for (const auto& [name, line1, expected] : cases) {
        SCOPED_TRACE(name);
        TempFolder folder;
        folder.write(kSetupFileName, line1 + tail);
        WorkbenchState s;
        // The state starts with a tool other than the expected one, so a load that leaves the
        // field untouched cannot pass.
        s.plottingTool = expected == PlottingTool::BuiltIn ? PlottingTool::PrintOnly : PlottingTool::BuiltIn;
        ASSERT_TRUE(LoadSetup(s, folder.file(kSetupFileName)));
        EXPECT_EQ(s.plottingTool, expected);
        EXPECT_EQ(s.UnitChoice, kDefaultUnits);
        EXPECT_EQ(s.threadMode, ThreadMode::Multiple);
    }
    // The first thirteen characters are the older layout, whatever the tool.
    WorkbenchState s;
    s.plottingTool = PlottingTool::BuiltIn;
    // The tool digit comes after the thirteen characters of the older layout.
    EXPECT_EQ(SetupFileText(s).substr(0, 15), "2 1 4 5 0 0 1 1");

    TempFolder data;
    data.write(kSetupFileName, "2 1 4 5 0 0 1 2" + tail);
    WorkbenchState session;
    session.DataFolder = data.path();
    ScriptedUiHost host;
    FormLoad(session, host);
    EXPECT_EQ(session.plottingTool, PlottingTool::PrintOnly);
    session.plottingTool = PlottingTool::BuiltIn;
    host.yesNoCancel = {Answer::No};
    // Answering No lets NewProject go ahead; it must keep the tool the session just chose rather
    // than the one read from the file at start-up.
    ASSERT_TRUE(NewProject(session, host, nullptr));
    EXPECT_EQ(session.plottingTool, PlottingTool::BuiltIn);
}

// Fault caught: a unit digit used as an index without a check, a crash or a hang on junk,
// or a half-read file leaving some of its values behind.
TEST(SetupFile, BadFilesFailWithDefaultUnitsAndNothingTaken) {
    const std::string good_tail = "\r\n\r\n/f/\r\n\r\n/r.tvp\r\n\r\n";
    // The byte string includes NULs; the sizeof − 1 length below drops only the terminator, so the
    // embedded NULs stay in the content.
    static const char junk[] = "\x7f" "ELF\x00\x01\xff\xfe\x02\x00\x00\n\x00\x00";
    const std::pair<const char*, std::string> cases[] = {
        {"temperature position 5", "5 1 4 5 0 0 1" + good_tail},
        {"pressure position 6", "2 6 4 5 0 0 1" + good_tail},
        {"volume position 7", "2 1 7 5 0 0 1" + good_tail},
        {"enthalpy position 2", "2 1 4 5 2 0 1" + good_tail},
        {"letter for a digit", "2 x 4 5 0 0 1" + good_tail},
        {"missing thread digit", "2 1 4 5 0 0" + good_tail},
        {"empty file", ""},
        {"only line 1", "2 1 4 5 0 0 1\r\n"},
        {"missing line 4", "2 1 4 5 0 0 1\r\n\r\n/f/\r\n"},
        {"binary junk", std::string(junk, sizeof junk - 1)},
        {"overlong first line", std::string(100000, '2')},
        {"overlong project folder", "2 1 4 5 0 0 1\r\n\r\n" + std::string(100000, 'a') + "\r\n\r\n"},
        {"control character in a path", "2 1 4 5 0 0 1\r\n\r\n/f/\r\n\r\n/r\x01.tvp\r\n\r\n"},
    };
    for (const auto& [name, content] : cases) {
        SCOPED_TRACE(name);
        TempFolder folder;
        folder.write(kSetupFileName, content);
        WorkbenchState s = state_with_other_units();
        AddFileList(s, "/kept.tvp");
        // Each bad file must fail, reset the units to the defaults, and leave the project folder
        // and recent list as they were; an empty slot 2 shows no path from the file was taken.
        EXPECT_FALSE(LoadSetup(s, folder.file(kSetupFileName)));
        EXPECT_EQ(s.UnitChoice, kDefaultUnits);
        EXPECT_EQ(s.ProjectFolder, "/home/user/projects/");
        EXPECT_EQ(s.RecentFile[1], "/kept.tvp");
        EXPECT_EQ(s.RecentFile[2], "");
    }
}

TEST(SetupFile, UnreadablePathsFail) {
    TempFolder folder;
    WorkbenchState s;
    // Both a missing file and a path that names a folder must fail.
    EXPECT_FALSE(LoadSetup(s, folder.file("missing.dat")));
    EXPECT_FALSE(LoadSetup(s, folder.path()));
}

TEST(SetupFile, StartUpWithABadFileShowsTheMessageAndAppliesDefaultUnits) {
    TempFolder folder;
    folder.write(kSetupFileName, "5 1 4 5 0 0 1\r\n\r\n/f/\r\n\r\n\r\n");
    WorkbenchState s = state_with_other_units();
    ApplyUnits(s);
    s.DataFolder = folder.path();
    ScriptedUiHost host;
    // The bad unit digit must produce exactly one message, and once SetUnits has run the labels
    // and conversion factors must be back at the defaults (K, factors 1.0).
    FormLoad(s, host);
    SetUnits(s);
    EXPECT_EQ(host.messageTexts(), std::vector<std::string>{"Error loading setup file."});
    EXPECT_EQ(s.UnitLabel[0], "K");
    EXPECT_EQ(s.GUnit[1], 1.0);
    EXPECT_EQ(s.GUnit[2], 1.0);
}

TEST(SetupFile, SaveIsAtomicAndReportsFailure) {
    TempFolder folder;
    WorkbenchState s;
    // Missing folders on the path are created, and only the setup file may remain there
    // afterwards, with no temporary file left.
    ASSERT_TRUE(SaveSetup(s, folder.file("sub/dir/" + std::string(kSetupFileName))));
    size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path() + "sub/dir")) {
        ++files;
        EXPECT_EQ(entry.path().filename(), kSetupFileName);
    }
    EXPECT_EQ(files, 1u);
    folder.write("plain-file", "x");
    // A path whose parent is a plain file cannot be written, so the save must report failure.
    EXPECT_FALSE(SaveSetup(s, folder.file("plain-file/" + std::string(kSetupFileName))));
}

}  // namespace
}  // namespace tavrel::workbench
