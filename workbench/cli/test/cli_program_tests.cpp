// tavrel-cli run as a program on the real libraries: the README's calculations, batches with
// several engine processes, and bad input.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <sys/stat.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "temp_folder.h"
#include "zip_entries.h"

// Declared so the spawned program gets the test process's own environment through posix_spawn.
extern char** environ;

namespace {

// Result of one program run: exitCode stays -1 when the spawn fails or the child does not exit
// normally; signaled is true only when a signal ended it.
struct CliRun {
    int exitCode = -1;
    bool signaled = false;
    std::string out, err;
};

// Reads the whole file in binary mode, so carriage returns survive for the checks that look for
// them; a file that cannot be opened gives an empty string.
std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Runs tavrel-cli with the given arguments and waits for it, with stdout and stderr sent to files
// in a temporary folder that are read back before the folder goes out of scope.
CliRun run_cli(const std::vector<std::string>& args) {
    tavrel::testing::TempFolder folder;
    const std::string outPath = folder.path() + "/out", errPath = folder.path() + "/err";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child opens these files itself as descriptors 1 and 2, created or truncated with mode
    // 0600, so each run starts from empty output.
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // TAVREL_BIN_DIR must be defined at compile time as the folder holding the built program.
    const std::string program = std::string(TAVREL_BIN_DIR) + "/tavrel-cli";
    // argv[0] is the program path, and the list ends with a null pointer as exec requires; the
    // pointers stay valid because program and args outlive the spawn.
    std::vector<char*> argv = {const_cast<char*>(program.c_str())};
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    CliRun run;
    pid_t pid = 0;
    // A failed spawn returns the default run, with exit code -1 and empty output, so the callers'
    // exit-code assertions fail instead of reading stale files.
    if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ) != 0) return run;
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    // Blocks until the child ends; the status then tells a normal exit from death by a signal.
    waitpid(pid, &status, 0);
    run.signaled = WIFSIGNALED(status);
    // A child killed by a signal reports -1 here, never a real exit code.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = read_file(outPath);
    run.err = read_file(errPath);
    return run;
}

// Amounts are relative and sum to 97; the program takes them as given rather than as fractions.
const std::string kNaturalGas = "Methane=85,Ethane=6,Propane=3,Carbon Dioxide=2,Nitrogen=1";
// 30 mol water and 20 wt% methanol in the water + methanol: 0.25 * 30 * 18.0153 / 32.04 mol.
const std::string kWithMethanol = kNaturalGas + ",Water=30,Methanol=4.21707";

// Fault caught: the program and the Workbench disagreeing on the README's first result.
TEST(CliProgram, MethaneHydratePressureAt280K) {
    // Text mode at the README's point, 280 K, one mole each of methane and water.
    const CliRun text = run_cli({"hydrate-p", "-T", "280", "--feed", "Methane=1,Water=1"});
    ASSERT_EQ(text.exitCode, 0) << text.err;
    EXPECT_NE(text.out.find("Hydrate Formation P at T\n"), std::string::npos) << text.out;
    EXPECT_NE(text.out.find(" Pressure    = 51.878 bar\n"), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("Incipient Hydrate Structure : sI Hydrate"), std::string::npos);
    // The text report must use bare newlines only.
    EXPECT_EQ(text.out.find('\r'), std::string::npos);

    // The same point given in Fahrenheit and asked for in psia, so unit conversion works both ways
    // and the JSON carries the same answer.
    const CliRun json = run_cli({"hydrate-p", "-T", "44.33", "--T-unit", "Fahrenheit", "--P-unit", "psia", "--feed",
                              "Methane=1,Water=1", "--json"});
    ASSERT_EQ(json.exitCode, 0) << json.err;
    const auto j = nlohmann::json::parse(json.out);
    EXPECT_EQ(j["structure"], "sI Hydrate");
    // 51.88 bar times psi per bar, within half a psia.
    EXPECT_NEAR(j["P"].get<double>(), 51.88 * 14.503824, 0.5);   // 44.33 F = 280 K
    EXPECT_EQ(j["phasesPresent"], "Aq-V-sI");
}

// Fault caught: the inhibitor ignored, points out of order, or a failed point reported as a
// result. A hydrate curve rises with pressure and methanol lowers it.
TEST(CliProgram, TwentyPointHydrateCurveWithMethanol) {
    // Only the inhibited run uses two jobs, so both the parallel and the serial curve paths get
    // checked.
    const CliRun inhibited = run_cli({"hydrate-curve", "--P-from", "10", "--P-to", "200", "--points", "20", "--feed",
                                   kWithMethanol, "--json", "-j", "2"});
    ASSERT_EQ(inhibited.exitCode, 0) << inhibited.err;
    const CliRun plain = run_cli({"hydrate-curve", "--P-from", "10", "--P-to", "200", "--points", "20", "--feed",
                               kNaturalGas + ",Water=30", "--json"});
    ASSERT_EQ(plain.exitCode, 0) << plain.err;
    const auto a = nlohmann::json::parse(inhibited.out), b = nlohmann::json::parse(plain.out);
    // The JSON output is an array with one object per point.
    ASSERT_EQ(a.size(), 20u);
    ASSERT_EQ(b.size(), 20u);
    double last = 0.0;
    for (size_t k = 0; k < 20; ++k) {
        SCOPED_TRACE(k);
        ASSERT_TRUE(a[k].value("succeeded", false));
        const double T = a[k]["T"].get<double>();
        // Pressures rise from 10 to 200 bar across the points, so each formation temperature must
        // be strictly higher than the one before.
        EXPECT_GT(T, last);
        last = T;
        // Methanol must lower each point's temperature by more than 5 K and less than 15 K
        // compared with the same pressure without it.
        const double suppression = b[k]["T"].get<double>() - T;
        EXPECT_GT(suppression, 5.0);
        EXPECT_LT(suppression, 15.0);
    }
    const CliRun text = run_cli({"hydrate-curve", "--P-from", "10", "--P-to", "200", "--points", "20", "--feed",
                              kWithMethanol});
    // Text mode has no JSON and no parallel jobs, and its table must hold exactly one line per
    // point.
    EXPECT_EQ(std::count(text.out.begin(), text.out.end(), '\n'), 22);   // title, header, 20 points
}

// Fault caught: the field-style amounts not reaching the feed the engine sees, or taken
// relative to the wrong water.
TEST(CliProgram, InhibitorInFieldUnitsEqualsTheHandComputedFeed) {
    // The reference feed carries the methanol amount computed by hand from the formula beside
    // kWithMethanol.
    const CliRun byHand = run_cli({"hydrate-t", "-P", "100", "--feed", kWithMethanol, "--json"});
    // The same feed built from field-style wording: 30 moles of water plus 20 wt% pure methanol in
    // the water + methanol.
    const CliRun calculated =
        run_cli({"hydrate-t", "-P", "100", "--feed", kNaturalGas, "--water", "30 moles of water", "--alcohol",
                 "20 weight% mixture + water", "--alcohol-composition", "MeOH=100", "--json"});
    // Here the water is already in the feed and Methanol is listed at 0 with no
    // --alcohol-composition; the unit words also differ in case from the other run.
    const CliRun onExistingWater =
        run_cli({"hydrate-t", "-P", "100", "--feed", kNaturalGas + ",Water=30,Methanol=0", "--alcohol",
                 "20 Weight% Mixture + Water", "--json"});
    ASSERT_EQ(byHand.exitCode, 0) << byHand.err;
    ASSERT_EQ(calculated.exitCode, 0) << calculated.err;
    ASSERT_EQ(onExistingWater.exitCode, 0) << onExistingWater.err;
    const double T = nlohmann::json::parse(byHand.out)["T"].get<double>();
    // All three ways must reach the same formation temperature within a thousandth of a degree.
    EXPECT_NEAR(nlohmann::json::parse(calculated.out)["T"].get<double>(), T, 1e-3);
    EXPECT_NEAR(nlohmann::json::parse(onExistingWater.out)["T"].get<double>(), T, 1e-3);
}

// Fault caught: rows swapped, lost or computed differently when several engine processes run.
TEST(CliProgram, BatchOf200RowsWithTwoJobsEqualsOneAtATime) {
    tavrel::testing::TempFolder folder;
    std::string csv = "calculation,T,P\n";
    char row[64];
    for (int k = 0; k < 200; ++k) {
        // Every fourth row (k % 4 == 3) is a flash with both T and P; the rest are hydrate-p rows
        // with an empty P. For example, k = 0 gives "hydrate-p,265," and k = 3 gives
        // "flash,263,23".
        if (k % 4 == 3) std::snprintf(row, sizeof row, "flash,%d,%d\n", 260 + k % 40, 20 + k % 60);
        else std::snprintf(row, sizeof row, "hydrate-p,%g,\n", 265 + (k % 50) * 0.5);
        csv += row;
    }
    folder.write("rows.csv", csv);
    const std::string in = folder.path() + "/rows.csv";
    // The same file run serially and with two jobs.
    const CliRun one = run_cli({"batch", "--in", in, "--feed", kNaturalGas + ",Water=30"});
    const CliRun two = run_cli({"batch", "--in", in, "--feed", kNaturalGas + ",Water=30", "-j", "2"});
    ASSERT_EQ(one.exitCode, 0) << one.err;
    ASSERT_EQ(two.exitCode, 0) << two.err;
    // A header line plus one line per input row.
    EXPECT_EQ(std::count(one.out.begin(), one.out.end(), '\n'), 201);
    // The parallel output must match the serial output byte for byte, so rows keep their order and
    // their values.
    EXPECT_EQ(one.out, two.out);
    // Row 1 comes from k = 0: "%g" prints 265 without decimals, P stays empty, and the status
    // column reads 0.
    EXPECT_NE(one.out.find("\n1,hydrate-p,265,,0,"), std::string::npos) << one.out.substr(0, 400);
}

// Fault caught: a bad row stopping the batch, or reported on another row.
TEST(CliProgram, BadBatchRowsAreReportedOnTheirRowAndTheOthersRun) {
    tavrel::testing::TempFolder folder;
    folder.write("rows.csv", "calculation,T,P\n"
                             "hydrate-p,280,\n"
                             "hydrate-p,abc,\n"
                             "hydrate-p,280\n"
                             "hydrate-p,\"280,\n"
                             "melt,280,\n"
                             "hydrate-p,50,\n"
                             "hydrate-t,,100\n");
    // Two jobs, so a bad row must still be reported on its own line when rows run in parallel.
    const CliRun run = run_cli({"batch", "--in", folder.path() + "/rows.csv", "--feed", "Methane=1,Water=1", "-j", "2"});
    // Exit code 1 means the batch ran but some rows failed, unlike the 2 given for bad command
    // input.
    EXPECT_EQ(run.exitCode, 1);
    std::vector<std::string> lines;
    std::stringstream s(run.out);
    for (std::string line; std::getline(s, line);) lines.push_back(line);
    // Header plus seven data rows: no row is dropped, including the ones the reader cannot parse.
    ASSERT_EQ(lines.size(), 8u) << run.out;
    // rfind with position 0 is a starts-with test; the pressure is only checked to its first
    // digits.
    EXPECT_EQ(lines[1].rfind("1,hydrate-p,280,,0,280,51.8", 0), 0u) << lines[1];
    EXPECT_EQ(lines[2], "2,hydrate-p,abc,,,,,,,,Temperature must be a number!");
    EXPECT_EQ(lines[3], "3,,,,,,,,,,Line 4 has 2 fields; the header has 3.");
    EXPECT_EQ(lines[4], "4,,,,,,,,,,Line 5 has an unclosed quote.");
    EXPECT_EQ(lines[5], "5,,,,,,,,,,Unknown calculation 'melt'.");
    // The number parses but lies outside the range, so the check happens after parsing.
    EXPECT_EQ(lines[6], "6,hydrate-p,50,,,,,,,,Temperature must be between 100 and 1000 K.");
    // Rows after the failed ones still run, and hydrate-t takes the pressure column.
    EXPECT_EQ(lines[7].rfind("7,hydrate-t,,100,0,286.0", 0), 0u) << lines[7];
    // Failed rows are also listed on stderr by row number.
    EXPECT_NE(run.err.find("row 2: Temperature must be a number!"), std::string::npos) << run.err;
}

// Fault caught: bad input ending in a crash or a zero exit instead of the Workbench's message.
TEST(CliProgram, BadInputGivesTheMessageAndExitCodeTwo) {
    const std::string feed = "Methane=1,Water=1";
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    // Each case pairs bad arguments with the message it must produce; most of them keep the valid
    // methane and water feed so only one input is wrong.
    const Case cases[] = {
        {{"hydrate-p", "-T", "280", "--feed", "Methane=1,Kryptonite=1"}, "Unknown component 'Kryptonite'."},
        {{"hydrate-p", "-T", "280", "--feed", "Methane=-1,Water=1"}, "Feed amounts must not be negative."},
        {{"hydrate-p", "-T", "50", "--feed", feed}, "Temperature must be between 100 and 1000 K."},
        {{"hydrate-p", "-T", "1200", "--feed", feed}, "Temperature must be between 100 and 1000 K."},
        {{"hydrate-p", "-T", "280", "--feed", "Methane=1"}, "Cannot perform hydrate calculation without water present."},
        {{"flash", "-T", "280", "--feed", feed}, "Pressure must be a number!"},
        {{"hydrate-p", "-T", "280"}, "You must specify feed components."},
        {{"hydrate-p", "-T", "280", "--feed", "Methane=0,Water=0"}, "You must specify a feed composition."},
        {{"flash", "-T", "280", "-P", "50", "--feed", "Methane=1e308,Water=1e308"}, "Feed amounts are too large to add up."},
        {{"flash-t", "-T", "280", "--phase", "Ice", "--fraction", "2", "--feed", feed},
         "Phase fraction must be between 0 and 1."},
        {{"boundary", "--phase", "Vapor", "--P-low", "50", "--P-high", "10", "--intervals", "5", "--feed", feed},
         "Upper P must be larger than Lower P."},
        {{"hydrate-p", "-T", "280", "--feed", feed, "--T-unit", "Celsius", "--timeout", "0"},
         "Time out setting must be greater than 0 seconds."},
        {{"batch", "--in", "/nonexistent/rows.csv", "--feed", feed}, "Cannot read /nonexistent/rows.csv."},
        {{"hydrate-p", "-T", "280", "--feed", feed, "--alcohol", "30 percent"}, "--alcohol needs an amount and a unit"},
        {{"hydrate-p", "-T", "280", "--feed", feed, "--salt", "5 g/g water", "--salt-composition", "MeOH=100"},
         "--salt-composition: 'MeOH=100' is not NaCl, KCl or CaCl2=percent."},
        {{"hydrate-p", "-T", "280", "--feed", feed, "--alcohol", "100 weight% mixture + water",
          "--alcohol-composition", "MeOH=100"},
         "Errors occurred during water phase calculation."},
        {{"hydrate-p", "-T", "280", "--feed", feed, "--alcohol", "10 weight% mixture + water"},
         "--alcohol: name the alcohol or glycol with --alcohol-composition"},
    };
    // Every case must end normally with exit code 2 and its message on stderr, never with a crash.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        const CliRun run = run_cli(c.args);
        EXPECT_FALSE(run.signaled);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
    // A misspelt option is rejected with exit code 2; its wording is not checked.
    const CliRun unknownOption = run_cli({"hydrate-p", "--temperatur", "280"});
    EXPECT_EQ(unknownOption.exitCode, 2);
}

// Faults caught: bounds of opposite sign near the largest double made the points inf and NaN,
// and their table read an empty number (printing 6.9525E-310 as the given pressure); a CSV
// saved with a byte-order mark lost its first column name, so every row named no
// calculation.
TEST(CliProgram, HostileCurveBoundsAndAByteOrderMark) {
    // The interval between the bounds is about 2e308, which overflows a double, so the point
    // spacing cannot be computed in the usual way.
    const CliRun curve = run_cli({"hydrate-curve", "--P-from", "1e308", "--P-to", "-1e308", "--points", "3", "--feed",
                                  "Methane=1,Water=1"});
    EXPECT_FALSE(curve.signaled);
    // The run reports failed points with exit code 1 instead of crashing.
    EXPECT_EQ(curve.exitCode, 1);
    // Both bounds must be printed as given, in exponent form.
    EXPECT_NE(curve.out.find("1E+308."), std::string::npos) << curve.out;
    EXPECT_NE(curve.out.find("-1E+308."), std::string::npos) << curve.out;
    // No tiny exponent may appear, which would mean an uninitialised or empty number was printed.
    EXPECT_EQ(curve.out.find("E-3"), std::string::npos) << curve.out;

    tavrel::testing::TempFolder folder;
    // A UTF-8 byte-order mark before the header and CRLF line endings, as spreadsheet programs
    // often save them.
    folder.write("rows.csv", "\xEF\xBB\xBF" "calculation,T\r\nhydrate-p,280\r\n");
    const CliRun batch = run_cli({"batch", "--in", folder.path() + "/rows.csv", "--feed", "Methane=1,Water=1"});
    EXPECT_EQ(batch.exitCode, 0) << batch.err;
    // The first column must still be read as "calculation", and the trailing CR must not spoil the
    // temperature.
    EXPECT_NE(batch.out.find("1,hydrate-p,280,,0,280,51.878"), std::string::npos) << batch.out;
}

// Fault caught: a curve's workbook not written, unreadable for others, or a failed write
// reported as success.
TEST(CliProgram, CurveWorkbook) {
    tavrel::testing::TempFolder folder;
    const std::string path = folder.path() + "/envelope.xlsx";
    // The envelope feed has no water, because this calculation does not need it.
    const CliRun run = run_cli({"envelope", "--feed", "Methane=0.85,Ethane=0.06,Propane=0.09", "--workbook", path});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    struct stat info {};
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    // A real workbook holds far more than 1000 bytes, so this excludes an empty or cut-off file.
    EXPECT_GT(info.st_size, 1000);
    // S_IRGRP is the group-read bit; the check relies on the test runner's umask allowing it.
    EXPECT_NE(info.st_mode & S_IRGRP, 0u) << "an ordinary document, readable as the umask allows";
    // An xlsx workbook is a zip archive, and zip files start with the bytes "PK".
    EXPECT_EQ(read_file(path).substr(0, 2), "PK");

    const CliRun failed = run_cli({"envelope", "--feed", "Methane=0.85,Ethane=0.06,Propane=0.09", "--workbook",
                                   folder.path() + "/missing/envelope.xlsx"});
    EXPECT_EQ(failed.exitCode, 1);
    EXPECT_NE(failed.err.find("Cannot write the workbook"), std::string::npos) << failed.err;
}

// Fault caught: the engine's answer about the other structures not applied (propane is an sII
// former, i-pentane an sH former: sII first with Settings 7 = 31, the engine's 0 drops both).
TEST(CliProgram, OrderingExampleWithTheRealEngine) {
    // Propane and i-pentane with water, at 275 K.
    const CliRun run = run_cli({"hydrate-p", "-T", "275", "--feed", "Propane=1,i-Pentane=0.2,Water=2", "--json"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto j = nlohmann::json::parse(run.out);
    EXPECT_EQ(j["structure"], "sII Hydrate");
    // The boxes for the structures that do not form first state that their pressure lies above the
    // sII pressure.
    EXPECT_EQ(j["structureBoxes"]["sI"], "P > P sII");
    EXPECT_EQ(j["structureBoxes"]["sH"], "P > P sII");
}

// Fault caught: an answer reported beside a failed structure without a word, where the failed
// structure is the one that forms first. Either every structure converges and the stable one
// is reported, or the note and the report say that the failed one would form at the point.
TEST(CliProgram, AnswerBesideAFailedStructureIsNeverSilent) {
    struct Case {
        const char* T;
        const char* feed;
        // stable is the key into structureBoxes; stableName is the phase name the report uses.
        const char* stable;       // box key and phase name of the structure that forms first
        const char* stableName;
        double pressure;          // its formation pressure, bar
    };
    const Case cases[] = {
        {"285", "Methane=0.95,Ethane=0.05,Water=1", "sII", "sII Hydrate", 60.7},
        {"275.3", "Carbon Dioxide=0.436,Nitrogen=0.564,Water=1", "sI", "sI Hydrate", 34.3},
        {"290", "Methane=0.97,Propane=0.03,Water=1", "sII", "sII Hydrate", 63.2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.feed);
        const CliRun run = run_cli({"hydrate-p", "-T", c.T, "--feed", c.feed, "--json"});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const auto j = nlohmann::json::parse(run.out);
        // Which branch runs depends on whether the engine converges for the first-forming
        // structure; a box reading "NA" marks a failed structure, and the test accepts either
        // outcome only with the matching report.
        if (j["structureBoxes"][c.stable] != "NA") {
            EXPECT_EQ(j["structure"], c.stableName);
            // Within 2% of the listed formation pressure.
            EXPECT_NEAR(j["P"].get<double>(), c.pressure, 0.02 * c.pressure);
            EXPECT_FALSE(j.contains("structureNote"));
            continue;
        }
        EXPECT_EQ(j.value("structureNote", std::string()),
                  std::string(c.stable) + " failed and would form here: may not be the incipient structure");
        // Text mode must state the failure in two places: as a warning line and as a Note row.
        const CliRun text = run_cli({"hydrate-p", "-T", c.T, "--feed", c.feed});
        EXPECT_NE(text.out.find(" ** Warning: the " + std::string(c.stableName) + " calculation failed, and " +
                                c.stableName + " would form at this point too.\n"),
                  std::string::npos)
            << text.out;
        EXPECT_NE(text.out.find("Note                        : " + std::string(c.stable) + " failed and would form"),
                  std::string::npos);
        // A curve's point and a batch row carry the note too.
        const std::string note = "(" + std::string(c.stable) + " failed and would form here";
        // T-from equal to T-to with two points puts both points at the case's temperature.
        const CliRun curve = run_cli({"hydrate-curve", "--T-from", c.T, "--T-to", c.T, "--points", "2", "--feed", c.feed});
        EXPECT_NE(curve.out.find(note), std::string::npos) << curve.out;
        tavrel::testing::TempFolder folder;
        const std::string rows = folder.path() + "/rows.csv";
        // The temporary stream is flushed and closed at the end of this statement, before the
        // program reads the file.
        std::ofstream(rows) << "calculation,T\nhydrate-p," << c.T << "\n";
        const CliRun batch = run_cli({"batch", "--in", rows, "--feed", c.feed});
        EXPECT_NE(batch.out.find(note.substr(1)), std::string::npos) << batch.out;
    }
}

// Fault caught: a calculation kind that the program cannot reach.
TEST(CliProgram, EveryCalculationKindRuns) {
    // A water-free gas serves every kind except hydrate-t, which gets water added.
    const std::string gas = "Methane=0.85,Ethane=0.06,Propane=0.09";
    const std::vector<std::vector<std::string>> runs = {
        {"flash", "-T", "250", "-P", "30", "--feed", gas},
        {"flash-t", "-T", "250", "--phase", "Lhc", "--feed", gas},
        {"flash-p", "-P", "30", "--phase", "Lhc", "--feed", gas},
        {"valve", "-T", "300", "-P", "100", "--P-out", "20", "--feed", gas},
        {"turbo", "-T", "300", "-P", "100", "--P-out", "20", "--feed", gas},
        {"critical", "--feed", gas},
        {"envelope", "--feed", gas},
        {"boundary", "--phase", "Lhc", "--P-low", "5", "--P-high", "60", "--intervals", "5", "--feed", gas},
        {"valve-curve", "-T", "300", "-P", "100", "--intervals", "5", "--feed", gas},
        {"turbo-curve", "-T", "300", "-P", "100", "--intervals", "5", "--feed", gas},
        {"hydrate-t", "-P", "100", "--feed", gas + ",Water=1"},
        {"components", "--feed", gas},
    };
    for (const auto& args : runs) {
        SCOPED_TRACE(args[0]);
        const CliRun run = run_cli(args);
        EXPECT_EQ(run.exitCode, 0) << run.err << run.out;
        // A successful run of any kind must write nothing to stderr.
        EXPECT_EQ(run.err, "");
        EXPECT_NE(run.out, "");
    }
}

// Fault caught: "add" in another unit or relative to another feed than the one given, so
// that adding it does not give the target formation temperature.
TEST(CliProgram, InhibitorDoseAddedToTheFeedGivesTheTarget) {
    const std::string feed = kNaturalGas + ",Water=30";
    // In Celsius, the lowest temperature is 12 and the margin is 3, so the target formation
    // temperature is 9 C.
    const CliRun dose = run_cli({"inhibitor-dose", "-P", "100", "--T-min", "12", "--margin", "3", "--T-unit", "C",
                                 "--feed", feed, "--alcohol-composition", "MeOH=100", "--json"});
    ASSERT_EQ(dose.exitCode, 0) << dose.err;
    const auto j = nlohmann::json::parse(dose.out);
    ASSERT_EQ(j["outcome"], "dose") << j.dump();
    // With pure methanol as the composition, the dose names exactly one component.
    ASSERT_EQ(j["add"].size(), 1u);
    const double methanol = j["add"]["Methanol"].get<double>();
    EXPECT_GT(methanol, 0.0);
    const CliRun check = run_cli({"hydrate-t", "-P", "100", "--T-unit", "C", "--feed",
                                  feed + ",Methanol=" + std::to_string(methanol), "--json"});
    ASSERT_EQ(check.exitCode, 0) << check.err;
    // Adding the dose to the same feed must put the formation temperature at the 9 C target.
    EXPECT_NEAR(nlohmann::json::parse(check.out)["T"].get<double>(), 9.0, 0.05);

    // Text mode, in the default temperature unit, has to carry the report title and the target
    // line.
    const CliRun text = run_cli({"inhibitor-dose", "-P", "100", "--T-min", "285", "--feed", feed,
                                 "--alcohol-composition", "MeOH=100"});
    ASSERT_EQ(text.exitCode, 0) << text.err;
    EXPECT_NE(text.out.find("Inhibitor Requirement\n"), std::string::npos) << text.out;
    EXPECT_NE(text.out.find(" Target Formation Temperature"), std::string::npos) << text.out;

    // No --alcohol-composition, so there is nothing to dose: exit 2, with the missing option
    // named.
    const CliRun missing = run_cli({"inhibitor-dose", "-P", "100", "--T-min", "285", "--feed", feed});
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_NE(missing.err.find("--alcohol-composition"), std::string::npos) << missing.err;
}

// Fault caught: a concentration written relative to another water, the curves of several
// concentrations mixed up, or the feed of one curve left in the next.
TEST(CliProgram, HydrateCurvesAtSeveralInhibitorConcentrations) {
    const std::vector<std::string> range = {"hydrate-curve", "--P-from", "20", "--P-to", "200", "--points", "3"};
    // Each call copies the shared pressure range and appends its own arguments, so one run never
    // changes the arguments of the next.
    auto with = [&](std::vector<std::string> more) {
        std::vector<std::string> args = range;
        args.insert(args.end(), more.begin(), more.end());
        return run_cli(args);
    };
    tavrel::testing::TempFolder folder;
    const std::string workbook = folder.path() + "/curves.xlsx";
    // Concentrations in the order 0, 20, 10 with two jobs; the curves must come back in the given
    // order, not sorted.
    const CliRun family = with({"--feed", kNaturalGas + ",Water=30", "--concentrations", "0,20,10",
                                "--alcohol-composition", "MeOH=100", "--json", "-j", "2", "--workbook", workbook});
    const CliRun plain = with({"--feed", kNaturalGas + ",Water=30", "--json"});
    const CliRun methanol = with({"--feed", kWithMethanol, "--json"});
    ASSERT_EQ(family.exitCode, 0) << family.err;
    ASSERT_EQ(plain.exitCode, 0) << plain.err;
    ASSERT_EQ(methanol.exitCode, 0) << methanol.err;
    const auto curves = nlohmann::json::parse(family.out);
    ASSERT_EQ(curves.size(), 3u);
    const auto p = nlohmann::json::parse(plain.out), m = nlohmann::json::parse(methanol.out);
    for (size_t k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        // The 0 wt% curve must match the uninhibited curve and the 20 wt% curve must match the
        // hand-computed methanol feed, so no feed carries over between curves.
        EXPECT_NEAR(curves[0]["points"][k]["T"].get<double>(), p[k]["T"].get<double>(), 1e-3);
        EXPECT_NEAR(curves[1]["points"][k]["T"].get<double>(), m[k]["T"].get<double>(), 1e-3);
        const double ten = curves[2]["points"][k]["T"].get<double>();
        // The 10 wt% curve must lie strictly between the other two, at least 1 K from each.
        EXPECT_LT(ten, p[k]["T"].get<double>() - 1.0);
        EXPECT_GT(ten, m[k]["T"].get<double>() + 1.0);
    }
    EXPECT_EQ(curves[1]["concentration"], 20.0);
    // One chart, a named series per concentration over its own columns.
    const std::string chart = tavrel::workbench::testkit::ZipEntries(workbook)["xl/charts/chart1.xml"];
    for (const char* name : {"0 wt% inhibitor", "20 wt% inhibitor", "10 wt% inhibitor"})
        EXPECT_NE(chart.find(std::string("<c:v>") + name + "</c:v>"), std::string::npos) << name;
    // Three points per curve fill rows 5 to 7 of the third curve's column.
    EXPECT_NE(chart.find("<c:f>Sheet1!$F$5:$F$7</c:f>"), std::string::npos) << "third curve's temperatures";

    // Several concentrations without an alcohol composition are rejected with exit code 2, and the
    // message names the missing option.
    const CliRun unnamed = with({"--feed", kNaturalGas + ",Water=30", "--concentrations", "0,20"});
    EXPECT_EQ(unnamed.exitCode, 2);
    EXPECT_NE(unnamed.err.find("--alcohol-composition"), std::string::npos) << unnamed.err;
}

}  // namespace
