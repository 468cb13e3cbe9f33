// Project files: a rich project survives save and open, the settings file's line layout,
// damaged projects leave the current one alone, failed writes keep the old files, namesakes
// in two folders, saves killed midway, the recent list and the file dialogs.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <set>

#include "feed.h"
#include "headless.h"
#include "library_binding.h"
#include "number_text.h"
#include "project_file_formats.h"
#include "project_files.h"
#include "project_save.h"
#include "property_tables.h"
#include "report.h"
#include "runner.h"
#include "scripted_ui_host.h"
#include "test_fixtures.h"
#include "units.h"

namespace tavrel::workbench {
namespace {

namespace fs = std::filesystem;
using testkit::ScriptedUiHost;
using testkit::TempFolder;

// Identifiers as the property library numbers them. The bare 31 and 32 used in feeds below are
// petroleum-fraction rows.
constexpr int kMethane = 1, kEthane = 3, kPropane = 5, kCO2 = 53, kWater = 55, kMethanol = 56,
              kNaCl = 59, kKCl = 60;

// Splits on CR LF only, so a lone LF stays inside its line. A final CR LF gives no empty last
// element. For example, "a\r\nb\r\n" and "a\r\nb" both give {"a", "b"}.
std::vector<std::string> split_crlf(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find("\r\n", start);
        if (end == std::string::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

// Every line, the last included, gets CR LF. join_crlf(split_crlf(t)) therefore returns t whenever
// t ends in CR LF, which every file written here does.
std::string join_crlf(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) text += line + "\r\n";
    return text;
}

// Line n (1-based) of a CR LF text changed by `edit`.
std::string with_line(const std::string& text, int n, const std::function<void(std::string&)>& edit) {
    auto lines = split_crlf(text);
    // at() throws when n lies beyond the text's last line, so a damage case cannot silently edit
    // nothing.
    edit(lines.at(static_cast<std::size_t>(n - 1)));
    return join_crlf(lines);
}

std::string first_lines(const std::string& text, int count) {
    auto lines = split_crlf(text);
    // resize both cuts and pads. Asking for more lines than the text has appends empty lines, each
    // ending in CR LF.
    lines.resize(static_cast<std::size_t>(count));
    return join_crlf(lines);
}

// A missing file reads as an empty string. The damage cases use this to tell missing files from
// present ones.
std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void write_file(const std::string& path, const std::string& text) {
    // Binary mode keeps CR LF bytes untranslated, so the damaged text reaches disk exactly as
    // built.
    std::ofstream(path, std::ios::binary) << text;
}

std::set<std::string> entries(const std::string& folder) {
    std::set<std::string> names;
    std::error_code ec;
    // The error_code overload makes a missing folder give an empty set instead of throwing. This
    // lets the tests check that the default project folder was never created.
    for (const auto& e : fs::directory_iterator(folder, ec)) names.insert(e.path().filename().string());
    return names;
}

class ProjectFilesTest : public ::testing::Test {
protected:
    // Every test in the fixture uses the real property library. If binding fails, the ASSERT ends
    // the test before any project code runs.
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(BindDravicel(std::string(TAVREL_BIN_DIR) + "/", dravicel, error)) << error;
    }

    WorkbenchState NewState() const {
        WorkbenchState s;
        // Each state gets its own copy of the bound entries and points at the fixture's two
        // temporary folders.
        s.dravicel = dravicel.entries;
        s.DataFolder = data.path();
        s.ProjectFolder = projects.path();
        return s;
    }

    static void Feed(WorkbenchState& s, ScriptedUiHost& host, const std::vector<FeedAmount>& feed) {
        // An ASSERT inside a void helper returns only from the helper. A caller whose feed fails
        // keeps running, and its later checks show the failure.
        ASSERT_TRUE(EnterFeed(s, host, feed));
    }

    // Methane, water and one petroleum fraction at 280.15 K on the hydrate panel.
    WorkbenchState SmallProject(ScriptedUiHost& host) const {
        // The feed gives three components, one of them a petroleum fraction. Later tests rely on
        // this when they check nComp == 3.
        WorkbenchState s = NewState();
        Feed(s, host, {{kMethane, 0.9}, {31, 0.02}, {kWater, 0.08}});
        s.TBox[7].text = "280.15";
        return s;
    }

    // Everything an opening may change, as text.
    static std::string Snapshot(const WorkbenchState& s, const ScriptedUiHost& host) {
        // The settings text, components text, grid cells, boxes, recent list, folder, file, title,
        // feed unit and output together cover what an open could change. Equal snapshots mean
        // nothing was touched.
        std::string text = ProjectSettingsText(ProjectSettingsOf(s));
        std::string components, why;
        // If the components cannot be turned into text, the reason is compared in their place, so
        // the snapshot can still be built.
        if (!ProjectComponentsText(ProjectComponentsOf(s), components, why)) components = why;
        text += components;
        for (const GridModel* grid : {&s.FeedGrid, &s.PropGrid, &s.PFGrid, &s.BIPGrid})
            for (int r = 0; r < grid->Rows(); ++r)
                for (int c = 0; c < grid->Cols(); ++c) text += grid->Text(r, c) + "|";
        for (const auto& box : s.TBox) text += box.text + "|";
        for (const auto& box : s.PBox) text += box.text + "|";
        for (int k = 1; k <= 4; ++k) text += s.RecentFile[k] + "|";
        return text + s.ProjectFolder + "|" + s.ProjectFile + "|" + s.WindowTitle + "|" +
               std::to_string(s.FeedT) + "|" + host.output;
    }

    TempFolder data, projects;
    DravicelLibrary dravicel;
};

// ---- Round trip ----

TEST_F(ProjectFilesTest, SaveThenOpenRestoresTheWholeWorkingSituation) {
    ScriptedUiHost host;
    WorkbenchState s = NewState();
    // Six unit choices. Only the first three are expected back from the project, as the check at
    // UnitChoice[3] below shows.
    s.UnitChoice = {"Fahrenheit", "psia", "cm3/mol", "g/cm3", "kcal/mol", "cal/mol-K"};
    SetUnits(s);
    ASSERT_TRUE(ChangeUnits(s, host));
    Feed(s, host, {{kMethane, 70}, {kEthane, 5}, {kPropane, 3}, {31, 1.5}, {32, 0.5}, {kCO2, 2},
                   {kWater, 15}, {kMethanol, 2}, {kNaCl, 0.6}, {kKCl, 0}});
    // The feed unit is switched to grams after entry, and the reopened project must come back in
    // grams too.
    ChangeFeedUnit(s, kGrams);

    // Edited properties: a component's Tc (in degrees F), a fraction's SG; an edited
    // interaction parameter, which a project does not keep.
    s.PropGrid.SetText(1, kPropTc, "-115");
    s.PFGrid.SetText(1, kPFSG, "0.75321");
    // The interaction parameter is changed only in the grid. The reopened value is later compared
    // with freshly reset library values, not with this 0.5.
    s.BIPGrid.Show(1, 2, "0.5", 0.5);

    s.PhaseSelected[4] = false;    // Ice
    s.PhaseSelected[9] = false;    // Solid KCl
    s.hydratePGivenT = false;
    s.TBox[0].text = "50";
    s.PBox[0].text = "1000";
    s.PBox[1].text = "2000";
    s.TBox[1].text = "80";
    s.PBox[2].text = "300";
    // Box texts are given in the project's units (°F, psia). The round trip compares the kelvin
    // and pressure slots they turn into.
    s.PBox[7].text = "1500";
    s.HydGuessBox[0].text = "45";
    s.HydGuessBox[1].text = "48";

    Panels& p = s.panels;
    p.shown = ShownPanel::Expansion;
    p.hydrate = {true, {true, false, true}, {true, false, false}, "sII", "Aq-V-sII", ""};
    p.flash.option = FlashOption::PAndSpecifiedFraction;
    p.flash.useInitialGuess = true;
    p.flash.phaseChoice = "Vapor      ";
    p.flash.fractionText = "0.25";
    p.flash.phasesPresent = "Aq-V-Lhc";
    p.plot.option = PlotOption::ExpansionCurves;
    p.plot.phaseChoice = "Aqueous    ";
    p.plot.fractionText = "0.1";
    p.plot.intervalsText = "40";
    p.plot.type = ExpansionType::Turboexpander;
    p.expansion.type = ExpansionType::Turboexpander;
    p.expansion.useInitialGuess = true;
    p.expansion.phasesPresent = "V-Lhc";
    s.aqueousCalculator = {"12.5", "% Water Cut",
                           {"0.3", "g/g water", "mole%", {"100", "", ""}},
                           {"1.5", "mol% salt + water", "weight%", {"60", "40", ""}}};
    s.OutputOption = {false, true, false, true, false, true, false, true};
    s.threadMode = ThreadMode::Single;
    host.output = "Earlier report\r\n  T = 50 F\r\n";

    // The queued path answers the save dialog that SaveProjectAs opens.
    host.saveFiles.push_back(projects.file("Rich.tvp"));
    ASSERT_TRUE(SaveProjectAs(s, host));
    EXPECT_TRUE(host.messages.empty()) << host.messages.front().text;
    // The settings file where the user chose, the other two beside it.
    EXPECT_EQ(entries(projects.path()), (std::set<std::string>{"Rich.tvp", "RichE.dat", "RichO.dat"}));
    // The default project folder stays empty or absent, because the companions go beside the
    // chosen settings file.
    EXPECT_TRUE(entries(DefaultProjectFolder(s)).empty());
    EXPECT_EQ(s.WindowTitle, "Rich - Tavrel ");

    ScriptedUiHost host2;
    WorkbenchState t = NewState();
    t.UnitChoice[3] = "lb/ft3";   // density is not part of a project
    SetUnits(t);
    host2.openFiles.push_back(projects.file("Rich.tvp"));
    ASSERT_TRUE(OpenProject(t, host2));
    EXPECT_TRUE(host2.messages.empty()) << host2.messages.front().text;

    ASSERT_EQ(t.nComp, s.nComp);
    EXPECT_EQ(t.nPF, 2);
    for (int i = 1; i <= s.nComp; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(t.kC[i], s.kC[i]);
        EXPECT_NEAR(t.MoleFrac[i], s.MoleFrac[i], 1e-7);
        EXPECT_NEAR(t.Tc[i], s.Tc[i], 1e-3);
        EXPECT_NEAR(t.Pc[i], s.Pc[i], 1e-3);
        EXPECT_NEAR(t.Vc[i], s.Vc[i], 1e-6);
        EXPECT_NEAR(t.Omega[i], s.Omega[i], 1e-4);
        EXPECT_NEAR(t.MW[i], s.MW[i], 1e-5);
        // The feed reopens in grams, recomputed on a one-mole basis.
        EXPECT_NEAR(t.Grams[i], s.MoleFrac[i] * s.MW[i], 1e-5);
    }
    EXPECT_EQ(t.kC[s.nComp], kKCl);   // a zero-feed component stays listed
    // -115 °F converts as (−115 + 459.67) / 1.8 ≈ 191.483 K. This shows the grid edit was read in
    // the displayed unit and stored in kelvin.
    EXPECT_NEAR(t.Tc[1], (-115 + 459.67) / 1.8, 1e-3);
    // pf1 is the position of the first fraction, the PFGrid row 1 whose SG was edited. pf1 + 1 is
    // the second fraction, whose Tb was not touched.
    const int pf1 = GetPFPosition(t);
    EXPECT_NEAR(t.SG[pf1], 0.75321, 1e-6);
    EXPECT_NEAR(t.Tb[pf1 + 1], s.Tb[pf1 + 1], 1e-3);
    EXPECT_EQ(t.FeedT, kGrams);

    WorkbenchState library = s;
    // Resetting a copy gives the library's own value for the pair. Matching it, while it differs
    // from 0.5, shows the project stored no edited parameter.
    ResetBIPs(library);
    EXPECT_NE(library.BIP[1][2], 0.5);
    EXPECT_EQ(t.BIP[1][2], library.BIP[1][2]);

    for (int k = 1; k <= kPhaseKinds; ++k) EXPECT_EQ(t.PhaseSelected[k], s.PhaseSelected[k]) << k;
    for (int i = 0; i < kSlotCount; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(t.TSlot[i], s.TSlot[i], 1e-3);
        EXPECT_NEAR(t.PSlot[i], s.PSlot[i], 1e-3);
    }
    // This checks s, not t. Saving turned the guess box's 45 °F into slot 8 as (45 + 459.67) / 1.8
    // ≈ 280.372 K.
    EXPECT_NEAR(s.TSlot[8], (45 + 459.67) / 1.8, 1e-9);
    // The boxes show the slots in the project's units.
    EXPECT_NEAR(NumberOr(t.TBox[0].text, 0), 50.0, 1e-3);
    EXPECT_NEAR(NumberOr(t.PBox[7].text, 0), 1500.0, 1e-2);
    EXPECT_NEAR(NumberOr(t.HydGuessBox[1].text, 0), 48.0, 1e-3);
    for (std::size_t k = 0; k < 3; ++k) EXPECT_EQ(t.UnitChoice[k], s.UnitChoice[k]);
    EXPECT_EQ(t.UnitChoice[3], "lb/ft3");
    // GUnit must be what ApplyUnits derives from the reloaded choices together with the untouched
    // lb/ft3, not values kept from before the open.
    EXPECT_EQ(t.GUnit, [&] {
        WorkbenchState expected = t;
        ApplyUnits(expected);
        return expected.GUnit;
    }());

    const Panels& q = t.panels;
    EXPECT_EQ(q.shown, ShownPanel::Expansion);
    EXPECT_EQ(t.hydratePGivenT, false);
    EXPECT_EQ(q.hydrate.advanced, true);
    EXPECT_EQ(q.hydrate.include, p.hydrate.include);
    EXPECT_EQ(q.hydrate.guessChecked, p.hydrate.guessChecked);
    EXPECT_EQ(q.hydrate.structure, "sII");
    EXPECT_EQ(q.hydrate.phasesPresent, "Aq-V-sII");
    EXPECT_EQ(q.flash.option, FlashOption::PAndSpecifiedFraction);
    EXPECT_TRUE(q.flash.useInitialGuess);
    EXPECT_EQ(q.flash.phaseChoice, "Vapor      ");
    EXPECT_EQ(q.flash.fractionText, "0.25");
    EXPECT_EQ(q.flash.phasesPresent, "Aq-V-Lhc");
    EXPECT_EQ(q.plot.option, PlotOption::ExpansionCurves);
    EXPECT_EQ(q.plot.phaseChoice, "Aqueous    ");
    EXPECT_EQ(q.plot.fractionText, "0.1");
    EXPECT_EQ(q.plot.intervalsText, "40");
    EXPECT_EQ(q.plot.type, ExpansionType::Turboexpander);
    EXPECT_EQ(q.expansion.type, ExpansionType::Turboexpander);
    EXPECT_TRUE(q.expansion.useInitialGuess);
    EXPECT_EQ(q.expansion.phasesPresent, "V-Lhc");

    const AqueousCalculatorEntries& a = t.aqueousCalculator;
    EXPECT_EQ(a.waterAmount, "12.5");
    EXPECT_EQ(a.waterUnit, "% Water Cut");
    EXPECT_EQ(a.alcohol.amount, "0.3");
    EXPECT_EQ(a.alcohol.unit, "g/g water");
    EXPECT_EQ(a.alcohol.basis, "mole%");
    EXPECT_EQ(a.alcohol.percent, (std::array<std::string, 3>{"100", "", ""}));
    EXPECT_EQ(a.salt.amount, "1.5");
    EXPECT_EQ(a.salt.unit, "mol% salt + water");
    EXPECT_EQ(a.salt.basis, "weight%");
    EXPECT_EQ(a.salt.percent, (std::array<std::string, 3>{"60", "40", ""}));
    EXPECT_TRUE(t.aqueousCalculatorEnabled);
    EXPECT_EQ(t.OutputOption, s.OutputOption);
    EXPECT_EQ(t.threadMode, ThreadMode::Single);

    // The output box: the saved text, then the separator block.
    EXPECT_EQ(host2.output.substr(0, host.output.size()), host.output);
    // The separator is searched for only after the restored text, so a banner inside the saved
    // output would not count.
    EXPECT_NE(host2.output.find("Tavrel Hydrate Prediction Program", host.output.size()), std::string::npos);
    EXPECT_EQ(t.ProjectFile, "Rich.tvp");
    EXPECT_EQ(t.ProjectFolder, projects.path());
    EXPECT_EQ(t.WindowTitle, "Rich - Tavrel ");
    EXPECT_EQ(t.RecentFile[1], projects.file("Rich.tvp"));

    // Saved again unchanged, the project gives the same settings file.
    const std::string tvp = projects.read("Rich.tvp");
    // Reopening and saving again must reproduce the settings file byte for byte, so nothing drifts
    // from one open and save to the next.
    ASSERT_TRUE(SaveProject(t, host2));
    EXPECT_EQ(projects.read("Rich.tvp"), tvp);
}

// ---- Settings file layout ----

TEST_F(ProjectFilesTest, SettingsFileHasItsSeventyLines) {
    WorkbenchState s = NewState();
    s.PhaseSelected[4] = false;
    s.TSlot[7] = 280.15;
    s.PSlot[0] = 50;
    s.PSlot[9] = 123456.5;
    s.panels.hydrate.structure = "sI";
    s.panels.flash.phasesPresent = "Aq\r\nV";   // a line break cannot move the lines after it
    s.OutputOption[1] = s.OutputOption[2] = true;
    s.aqueousCalculator.salt.basis = "mole%";

    // In each slot line the first number is the temperature slot and the second the pressure slot,
    // zero-padded with three decimals. 123456.5 is too wide for the padding and is written in
    // full.
    const std::vector<std::string> expected = {
        "1 1 1 0 1 1 1 1 1 1 ",            // 1 phase selection
        "",
        "00000.000   00050.000",           // 3 slot 0
        "00000.000   00000.000", "00000.000   00000.000", "00000.000   00000.000",
        "00000.000   00000.000", "00000.000   00000.000", "00000.000   00000.000",
        "00280.150   00000.000",           // 10 slot 7
        "00000.000   00000.000",
        "00000.000   123456.500",          // 12 slot 9
        "00000.000   00000.000",
        "",
        "Kelvin", "bar", "L/mol",          // 15-17
        "",
        "0 T",                             // 19 hydrate options
        "1 0", "1 0", "1 0",               // 20-22 include, initial guess
        "sI", "",                          // 23-24
        "",
        "T F F", "0", "", "0.0", "Aq  V",  // 26-30 flash
        "",
        "F T F", "", "0.0", "T", "",       // 32-36 plot
        "",
        "T F", "0", "",                    // 38-40 expansion
        "",
        "T F F F F",                       // 42 shown panel
        "",
        "2",                               // 44 feed unit (Moles)
        "",
        "", "", "", "", "", "", "",        // 46-52 calculator units, amounts, alcohol basis
        "", "", "",                        // 53-55
        "mole%",                           // 56 salt basis
        "", "", "",                        // 57-59
        "",
        "1", "1", "0", "0", "0", "0", "0", // 61-67 output options
        "",
        "False",                           // 69 thread mode
        "",
    };
    // This guards the literal, so the test really pins seventy lines.
    ASSERT_EQ(expected.size(), 70u);
    const std::string text = ProjectSettingsText(ProjectSettingsOf(s));
    EXPECT_EQ(text, join_crlf(expected));
    const auto lines = split_crlf(text);
    // The line-by-line pass names the first differing line when the whole-text comparison above
    // fails.
    for (std::size_t n = 0; n < std::min(lines.size(), expected.size()); ++n) {
        SCOPED_TRACE("line " + std::to_string(n + 1));
        EXPECT_EQ(lines[n], expected[n]);
    }
}

// ---- Damaged projects ----

TEST_F(ProjectFilesTest, DamagedProjectShowsItsMessageAndLeavesTheCurrentOneAlone) {
    ScriptedUiHost saver;
    WorkbenchState base = SmallProject(saver);
    saver.output = "Base output\r\n";
    ASSERT_TRUE(WriteProject(base, saver, projects.file("Base.tvp")));
    // The intact texts are kept so each case can damage fresh copies of them.
    const std::string tvp = projects.read("Base.tvp");
    const std::string componentPath = ProjectComponentPath(projects.file("Base.tvp"));
    const std::string components = read_file(componentPath);

    struct Case {
        const char* name;
        std::function<void(std::string& tvp, std::string& components)> damage;
        const char* message;
    };
    auto component_field = [](int line, std::size_t col, const std::string& text) {
        return [=](std::string&, std::string& e) {
            e = with_line(e, line, [&](std::string& l) { l.replace(col - 1, text.size(), text); });
        };
    };
    const Case cases[] = {
        {"settings file cut after line 40", [](std::string& t, std::string&) { t = first_lines(t, 40); },
         kReadSettingsError},
        {"settings file missing", [](std::string& t, std::string&) { t.clear(); }, kReadSettingsError},
        {"letters in a slot", [](std::string& t, std::string&) {
             t = with_line(t, 10, [](std::string& l) { l = "00280.150   0x050.000"; }); },
         kReadSettingsError},
        {"unknown unit", [](std::string& t, std::string&) {
             t = with_line(t, 15, [](std::string& l) { l = "Reaumur"; }); },
         kReadSettingsError},
        {"two flash options", [](std::string& t, std::string&) {
             t = with_line(t, 26, [](std::string& l) { l = "T T F"; }); },
         kReadSettingsError},
        {"a line moved by one", [](std::string& t, std::string&) { t = "\r\n" + t; }, kReadSettingsError},
        {"control characters", [](std::string& t, std::string&) { t[5] = '\0'; }, kReadSettingsError},
        {"oversized settings file", [](std::string& t, std::string&) { t += std::string(70000, ' '); },
         kReadSettingsError},
        {"component file missing", [](std::string&, std::string& e) { e.clear(); }, kReadComponentsError},
        {"component file cut in its list", [](std::string&, std::string& e) { e = first_lines(e, 8); },
         kReadComponentsError},
        {"component count larger than the list", component_field(1, 19, "04"), kReadComponentsError},
        {"component count beyond the capacity", component_field(1, 19, "31"), kReadComponentsError},
        {"water count wrong", component_field(1, 22, "01"), kReadComponentsError},
        {"letter in a critical temperature", component_field(7, 24, "x"), kReadComponentsError},
        {"blank in a molar mass", component_field(7, 80, " "), kReadComponentsError},
        {"identifier out of the catalogue", component_field(7, 1, "62"), kReadComponentsError},
        {"identifier zero", component_field(7, 1, "00"), kReadComponentsError},
        {"negative feed", component_field(7, 8, "-"), kReadComponentsError},
        {"salt flag without the salt", component_field(3, 16, "01"), kReadComponentsError},
        {"fraction line for an unlisted fraction", component_field(16, 1, "33"), kReadComponentsError},
        {"fraction count without its line", component_field(12, 28, "02"), kReadComponentsError},
        // The reader takes only what the writer can write again.
        {"critical pressure too wide to save", component_field(7, 34, "2147483647"), kReadComponentsError},
    };

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case damages its own copies, so one case's edits never reach the next.
        std::string damagedTvp = tvp, damagedComponents = components;
        c.damage(damagedTvp, damagedComponents);
        fs::remove(projects.file("Base.tvp"));
        fs::remove(componentPath);
        // An emptied text stands for a missing file. Nothing is written, and the file removed just
        // above stays absent.
        if (!damagedTvp.empty()) projects.write("Base.tvp", damagedTvp);
        if (!damagedComponents.empty()) write_file(componentPath, damagedComponents);

        ScriptedUiHost host;
        WorkbenchState current = NewState();
        // The current project differs from Base in its feed, box, file, title, recent list and
        // output. Any partial load would change the snapshot.
        Feed(current, host, {{kPropane, 1}});
        current.TBox[0].text = "300";
        current.ProjectFile = "Other.tvp";
        current.WindowTitle = "Other - Tavrel ";
        AddFileList(current, "/elsewhere/Other.tvp");
        host.output = "Current output\r\n";
        const std::string before = Snapshot(current, host);

        EXPECT_FALSE(OpenProjectFunc(current, host, projects.file("Base.tvp")));
        EXPECT_EQ(host.messageTexts(), std::vector<std::string>{c.message});
        // An identical snapshot shows a failed open changes nothing. It leaves the title, recent
        // list and output box alone too.
        EXPECT_EQ(Snapshot(current, host), before);
    }
}

// Component files whose feed column has four decimals ("0000.9000") read the same way.
TEST_F(ProjectFilesTest, ComponentFileWithFourDecimalFeedOpens) {
    ScriptedUiHost host;
    WorkbenchState base = SmallProject(host);
    ASSERT_TRUE(WriteProject(base, host, projects.file("Old.tvp")));
    const std::string path = ProjectComponentPath(projects.file("Old.tvp"));
    std::string text = read_file(path);
    const std::array<const char*, 3> feed = {"0000.9000", "0000.0200", "0000.0800"};
    for (int k = 0; k < 3; ++k)
        text = with_line(text, 7 + k, [&](std::string& l) { l.replace(7, 9, feed[static_cast<std::size_t>(k)]); });
    write_file(path, text);

    WorkbenchState t = NewState();
    ASSERT_TRUE(OpenProjectFunc(t, host, projects.file("Old.tvp")));
    EXPECT_TRUE(host.messages.empty());
    EXPECT_NEAR(t.MoleFrac[1], 0.9, 1e-12);
    EXPECT_NEAR(t.MoleFrac[2], 0.02, 1e-12);
    EXPECT_NEAR(t.MoleFrac[3], 0.08, 1e-12);
}

TEST_F(ProjectFilesTest, UnreadableOutputFileStartsTheBoxFromItsBanner) {
    ScriptedUiHost saver;
    WorkbenchState base = SmallProject(saver);
    // 500 characters are saved, more than the 400-character box of the second case below can hold.
    saver.output = std::string(500, 'x');
    ASSERT_TRUE(WriteProject(base, saver, projects.file("Base.tvp")));

    struct Case {
        const char* name;
        bool remove;
        std::size_t capacity;
    };
    // The first case removes the output file. The second keeps it but gives the host a box too
    // small for it.
    for (const Case& c : {Case{"missing", true, 1u << 20}, Case{"larger than the box", false, 400}}) {
        SCOPED_TRACE(c.name);
        if (c.remove) fs::remove(ProjectOutputPath(projects.file("Base.tvp")));
        ScriptedUiHost host;
        host.outputCapacity = c.capacity;
        host.output = "Current output\r\n";
        WorkbenchState t = NewState();
        ASSERT_TRUE(OpenProjectFunc(t, host, projects.file("Base.tvp")));
        EXPECT_EQ(host.messageTexts(), std::vector<std::string>{kReadOutputError});
        // The box is reset once and the current output is gone. The settings and components still
        // load, so only the output is lost.
        EXPECT_EQ(host.outputResets, 1);
        EXPECT_EQ(host.output.find("Current output"), std::string::npos);
        EXPECT_EQ(t.nComp, 3);
        EXPECT_NEAR(t.TSlot[7], 280.15, 1e-9);
    }
}

// ---- Failed writes ----

TEST_F(ProjectFilesTest, FailedSaveKeepsTheOldFilesAndTheProjectState) {
    ScriptedUiHost host;
    WorkbenchState s = SmallProject(host);
    host.output = "Version 1\r\n";
    ASSERT_TRUE(WriteProject(s, host, projects.file("Keep.tvp")));
    const std::string tvp = projects.read("Keep.tvp");
    const std::string components = read_file(ProjectComponentPath(projects.file("Keep.tvp")));
    const std::string output = read_file(ProjectOutputPath(projects.file("Keep.tvp")));
    const auto projectEntries = entries(projects.path());

    struct Case {
        const char* name;
        std::function<void(WorkbenchState&)> change;
        std::string path;
        const char* message;
    };
    const Case cases[] = {
        {"a property the file cannot hold", [](WorkbenchState& w) { w.PropGrid.SetText(1, kPropTc, "0"); },
         projects.file("Keep.tvp"), kSaveComponentsError},
        {"the folder is gone", [](WorkbenchState&) {}, projects.file("gone/Keep.tvp"), kSaveSettingsError},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WorkbenchState w = s;
        // The changes made before the failed write must leave the three files on disk exactly as
        // Version 1 wrote them.
        w.TBox[7].text = "290";
        // The title set here must survive, because a failed write does not update the title.
        w.WindowTitle = "Tavrel";
        c.change(w);
        host.messages.clear();
        host.output = "Version 2\r\n";
        EXPECT_FALSE(WriteProject(w, host, c.path));
        EXPECT_EQ(host.messageTexts(), std::vector<std::string>{c.message});
        EXPECT_EQ(projects.read("Keep.tvp"), tvp);
        EXPECT_EQ(read_file(ProjectComponentPath(projects.file("Keep.tvp"))), components);
        EXPECT_EQ(read_file(ProjectOutputPath(projects.file("Keep.tvp"))), output);
        // No temporary file is left behind.
        EXPECT_EQ(entries(projects.path()), projectEntries);
        // The project file name and recent list stay those of s, so the failed path is never
        // recorded.
        EXPECT_EQ(w.ProjectFile, s.ProjectFile);
        EXPECT_EQ(w.WindowTitle, "Tavrel");
        EXPECT_EQ(w.RecentFile, s.RecentFile);
    }
}

// ---- Companion files and interrupted saves ----

// Two projects of one name in two folders: each keeps its own components and output.
TEST_F(ProjectFilesTest, SameNamedProjectsInTwoFoldersKeepTheirOwnFiles) {
    fs::create_directory(projects.file("x"));
    fs::create_directory(projects.file("y"));
    struct Saved {
        std::string path;
        std::vector<FeedAmount> feed;
        std::string output;
    };
    // Both paths end in Feed.tvp. Only the folder tells the two projects apart, and they differ in
    // feed and output.
    const Saved saved[] = {{projects.file("x/Feed.tvp"), {{kMethane, 0.9}, {kWater, 0.1}}, "x output\r\n"},
                           {projects.file("y/Feed.tvp"), {{kEthane, 0.6}, {kPropane, 0.4}}, "y output\r\n"}};
    for (const Saved& p : saved) {
        ScriptedUiHost host;
        WorkbenchState s = NewState();
        Feed(s, host, p.feed);
        host.output = p.output;
        ASSERT_TRUE(WriteProject(s, host, p.path));
    }
    for (const Saved& p : saved) {
        SCOPED_TRACE(p.path);
        ScriptedUiHost host;
        WorkbenchState t = NewState();
        ASSERT_TRUE(OpenProjectFunc(t, host, p.path));
        EXPECT_TRUE(host.messages.empty());
        ASSERT_EQ(t.nComp, 2);
        for (int i = 1; i <= 2; ++i) {
            EXPECT_EQ(t.kC[i], p.feed[static_cast<std::size_t>(i - 1)].id);
            EXPECT_NEAR(t.MoleFrac[i], p.feed[static_cast<std::size_t>(i - 1)].amount, 1e-7);
        }
        // Each reopened output box starts with its own project's text, so neither save overwrote
        // the other's output file.
        EXPECT_EQ(host.output.substr(0, p.output.size()), p.output);
    }
    // Writing to explicit paths never creates the default project folder.
    EXPECT_FALSE(fs::exists(DefaultProjectFolder(NewState())));
}

// A project saved when the companions lived in the default project folder still opens from
// there; saving it puts its own companions beside it and leaves the shared ones alone.
TEST_F(ProjectFilesTest, ProjectWithCompanionsInTheDefaultFolderOpensAndSavesBesideItself) {
    ScriptedUiHost host;
    WorkbenchState s = SmallProject(host);
    host.output = "Old place\r\n";
    const std::string path = projects.file("Old.tvp");
    ASSERT_TRUE(WriteProject(s, host, path));
    const std::string folder = DefaultProjectFolder(s);
    fs::create_directories(folder);
    // The companions are moved into the default project folder, leaving only the settings file
    // beside the project.
    fs::rename(ProjectComponentPath(path), folder + "OldE.dat");
    fs::rename(ProjectOutputPath(path), folder + "OldO.dat");
    const std::string shared = read_file(folder + "OldE.dat");

    ScriptedUiHost host2;
    WorkbenchState t = NewState();
    ASSERT_TRUE(OpenProjectFunc(t, host2, path));
    EXPECT_TRUE(host2.messages.empty());
    EXPECT_EQ(t.nComp, 3);
    // The 11 characters are "Old place" plus CR LF, read from the output file in the default
    // folder.
    EXPECT_EQ(host2.output.substr(0, 11), "Old place\r\n");

    t.PropGrid.SetText(1, kPropTc, "200");
    ASSERT_TRUE(SaveProject(t, host2));
    EXPECT_TRUE(fs::exists(ProjectComponentPath(path)));
    EXPECT_TRUE(fs::exists(ProjectOutputPath(path)));
    // The save wrote fresh companions beside Old.tvp and left the copy in the default folder byte
    // for byte as it was.
    EXPECT_EQ(read_file(folder + "OldE.dat"), shared);
}

// The reader takes exactly the values the writer can write back.
TEST_F(ProjectFilesTest, EveryProjectThatOpensCanBeSavedAgain) {
    ScriptedUiHost host;
    WorkbenchState base = SmallProject(host);
    const std::string path = projects.file("Edge.tvp");
    ASSERT_TRUE(WriteProject(base, host, path));
    const std::string components = read_file(ProjectComponentPath(path));
    struct Case {
        const char* pc;   // the ten columns of the first component's critical pressure
        bool opens;
    };
    // The table shows 99999.9999 as "100000." and keeps what it shows: too wide to save.
    for (const Case& c : {Case{"99999.9999", false}, Case{"99999.0000", true}, Case{"9999999999", false},
                          Case{"2147483647", false}, Case{"000000.001", true}}) {
        SCOPED_TRACE(c.pc);
        write_file(ProjectComponentPath(path),
                   with_line(components, 7, [&](std::string& l) { l.replace(33, 10, c.pc); }));
        ScriptedUiHost host2;
        WorkbenchState t = NewState();
        ASSERT_EQ(OpenProjectFunc(t, host2, path), c.opens);
        if (!c.opens) {
            EXPECT_EQ(host2.messageTexts(), std::vector<std::string>{kReadComponentsError});
            continue;
        }
        // Whatever opens must save again to the same path with no message.
        EXPECT_TRUE(WriteProject(t, host2, path));
        EXPECT_TRUE(host2.messages.empty()) << host2.messages.front().text;
    }
}

// A save killed after each of its steps (a real child process, killed by a signal) leaves
// the old project or the new one, whole; the open after it finishes an interrupted save with
// a message and removes every temporary.
TEST_F(ProjectFilesTest, SaveKilledAtEachStepLeavesOneWholeProject) {
    const std::string path = projects.file("Feed.tvp");
    struct Version {
        std::vector<FeedAmount> feed;
        const char* T;
        double kelvin;
        std::string output;
    };
    const Version oldVersion{{{kMethane, 0.9}, {kWater, 0.1}}, "280.15", 280.15, "Version 1\r\n"};
    const Version newVersion{{{kEthane, 0.5}, {kPropane, 0.3}, {kWater, 0.2}}, "290", 290.0, "Version 2\r\n"};
    // Builds the texts a save would write for one version without touching the disk, so each round
    // can compare the files against them.
    auto texts_of = [&](const Version& v) {
        ScriptedUiHost host;
        WorkbenchState s = NewState();
        Feed(s, host, v.feed);
        s.TBox[7].text = v.T;
        SetVariables(s, host, 0);
        ProjectTexts texts;
        texts.settings = ProjectSettingsText(ProjectSettingsOf(s));
        std::string why;
        EXPECT_TRUE(ProjectComponentsText(ProjectComponentsOf(s), texts.components, why)) << why;
        texts.output = v.output;
        return texts;
    };
    const ProjectFileSet files{path, ProjectComponentPath(path), ProjectOutputPath(path)};
    const ProjectTexts oldTexts = texts_of(oldVersion), newTexts = texts_of(newVersion);
    constexpr int kSteps = 8;
    // Kills before step 4 leave the old project. Kills at step 4 or later give the new one. For
    // example, killedAfter 3 reopens Version 1 with no message, 5 reopens Version 2 with the
    // interrupted-save message, and 8 reopens Version 2 silently.
    constexpr int kJournalStep = 4;

    for (int killedAfter = 0; killedAfter <= kSteps; ++killedAfter) {
        SCOPED_TRACE("killed after step " + std::to_string(killedAfter));
        // Each round starts from a whole old project written without a hook, whatever the previous
        // kill left behind.
        ASSERT_EQ(ReplaceProjectFiles(files, oldTexts), ProjectSaveFault::None);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // killedAfter 0 kills the child before ReplaceProjectFiles is called, so nothing new
            // is written.
            if (killedAfter == 0) raise(SIGKILL);   // before anything is written
            ReplaceProjectFiles(files, newTexts, [&](int step) {
                if (step == killedAfter) raise(SIGKILL);
            });
            // _exit leaves the child without running the test framework's exit code. If the hook
            // never fired, the killed check below fails.
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // Only a SIGKILL death counts. A normal exit means the hook never reached the chosen step.
        const bool killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
        EXPECT_TRUE(killed);

        ScriptedUiHost host;
        WorkbenchState t = NewState();
        ASSERT_TRUE(OpenProjectFunc(t, host, path));
        const bool expectNew = killedAfter >= kJournalStep;
        const Version& v = expectNew ? newVersion : oldVersion;
        const bool interrupted = killedAfter >= kJournalStep && killedAfter < kSteps;
        EXPECT_EQ(host.messageTexts(),
                  interrupted ? std::vector<std::string>{kInterruptedSaveCompleted} : std::vector<std::string>{});
        ASSERT_EQ(t.nComp, static_cast<int>(v.feed.size()));
        for (int i = 1; i <= t.nComp; ++i) EXPECT_EQ(t.kC[i], v.feed[static_cast<std::size_t>(i - 1)].id);
        EXPECT_NEAR(t.TSlot[7], v.kelvin, 1e-9);
        EXPECT_EQ(host.output.substr(0, v.output.size()), v.output);
        EXPECT_EQ(read_file(path), (expectNew ? newTexts : oldTexts).settings);
        // Exactly the three project files remain, so the open removed every temporary file a
        // killed save left behind.
        EXPECT_EQ(entries(projects.path()), (std::set<std::string>{"Feed.tvp", "FeedE.dat", "FeedO.dat"}));
    }
}

// ---- Recent list ----

TEST(RecentFiles, NewestFirstAnEntryMovesUpAndTheFourthFallsOff) {
    struct Case {
        const char* name;
        std::vector<std::string> added;
        std::array<std::string, 4> expected;
    };
    // Adding an entry already on the list moves it to the front and keeps the rest in order. For
    // example, a, b, c, d gives d, c, b, a, and adding b then gives b, d, c, a.
    const Case cases[] = {
        {"two", {"a", "b"}, {"b", "a", "", ""}},
        {"five", {"a", "b", "c", "d", "e"}, {"e", "d", "c", "b"}},
        {"entry 1 again", {"a", "b", "c", "d", "d"}, {"d", "c", "b", "a"}},
        {"entry 3 again", {"a", "b", "c", "d", "b"}, {"b", "d", "c", "a"}},
        {"entry 4 again", {"a", "b", "c", "d", "a"}, {"a", "d", "c", "b"}},
        {"entry 2 of three", {"a", "b", "c", "b"}, {"b", "c", "a", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WorkbenchState s;
        for (const auto& path : c.added) AddFileList(s, path);
        EXPECT_EQ((std::array<std::string, 4>{s.RecentFile[1], s.RecentFile[2], s.RecentFile[3], s.RecentFile[4]}),
                  c.expected);
    }
}

TEST_F(ProjectFilesTest, RecentEntryOpensAndSavesInItsOwnFolder) {
    ScriptedUiHost host;
    WorkbenchState s = SmallProject(host);
    fs::create_directory(projects.file("x"));
    fs::create_directory(projects.file("y"));
    ASSERT_TRUE(WriteProject(s, host, projects.file("x/One.tvp")));
    ASSERT_TRUE(WriteProject(s, host, projects.file("y/Two.tvp")));
    // The last write leaves the project folder at y/. The open below must move it back to x/.
    ASSERT_EQ(s.ProjectFolder, projects.file("y/"));

    // Recent entry 2 is x/One.tvp. Opening it moves it to entry 1 and pushes y/Two.tvp to entry 2.
    ASSERT_TRUE(OpenRecentProject(s, host, 2));
    EXPECT_EQ(s.RecentFile[1], projects.file("x/One.tvp"));
    EXPECT_EQ(s.RecentFile[2], projects.file("y/Two.tvp"));
    EXPECT_EQ(s.WindowTitle, "One - Tavrel ");
    // Save writes where the project came from, never over a namesake in the last folder.
    EXPECT_EQ(s.ProjectFolder, projects.file("x/"));
    ASSERT_TRUE(SaveProject(s, host));
    EXPECT_FALSE(fs::exists(projects.file("y/One.tvp")));

    // The same project twice: entry 1 stays, the others keep their places.
    ASSERT_TRUE(OpenRecentProject(s, host, 1));
    EXPECT_EQ(s.RecentFile[1], projects.file("x/One.tvp"));
    EXPECT_EQ(s.RecentFile[2], projects.file("y/Two.tvp"));
    EXPECT_EQ(s.RecentFile[3], "");
    // Entry 3 is empty, so the open is refused without any message.
    EXPECT_FALSE(OpenRecentProject(s, host, 3));
    EXPECT_TRUE(host.messages.empty());
}

// ---- Dialogs ----

TEST_F(ProjectFilesTest, CancelledDialogDoesNothing) {
    struct Case {
        const char* name;
        std::function<bool(WorkbenchState&, UiHost&)> command;
        bool open;
        std::string projectFile;
        const char* proposed;
    };
    // The proposed name is Feed.tvp when there is no project file, otherwise the project's own
    // name.
    const Case cases[] = {
        {"open", OpenProject, true, "Mine.tvp", "Feed.tvp"},
        {"save as, no project yet", SaveProjectAs, false, "", "Feed.tvp"},
        {"save as", SaveProjectAs, false, "Mine.tvp", "Mine.tvp"},
        // The title is not the project's, so Save asks for a name.
        {"save with another title", SaveProject, false, "Mine.tvp", "Mine.tvp"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedUiHost host;
        WorkbenchState s = SmallProject(host);
        s.ProjectFile = c.projectFile;
        (c.open ? host.openFiles : host.saveFiles).push_back(std::nullopt);
        const std::string before = Snapshot(s, host);

        EXPECT_FALSE(c.command(s, host));
        // The command opens exactly one dialog of the matching kind and nothing else.
        const auto& requests = c.open ? host.openRequests : host.saveRequests;
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].filter, "Tavrel Project Files (*.tvp)|*.tvp");
        EXPECT_EQ(requests[0].initialFolder, projects.path());
        EXPECT_EQ(requests[0].proposedName, c.proposed);
        EXPECT_TRUE(host.messages.empty());
        EXPECT_EQ(Snapshot(s, host), before);
        // The cancelled command writes no file and creates no default project folder.
        EXPECT_TRUE(entries(projects.path()).empty());
        EXPECT_FALSE(fs::exists(DefaultProjectFolder(s)));
    }
}

}  // namespace
}  // namespace tavrel::workbench
