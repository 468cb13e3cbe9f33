// The entry as the Plug tool uses it: libcore.so bound by file name, "CORE.dat" written into
// the current folder (a private temporary folder here).

#include <set>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "core.h"
#include "core_test_cases.h"
#include "shared_library.h"
#include "temp_folder.h"
#include "exported_symbols.h"

namespace {

using tavrel::corerecovery::CoreInputs;
using tavrel::corerecovery::testing::DefaultCore;
using tavrel::corerecovery::testing::WarmLift;
using tavrel::testing::TempFolder;

// Holds its own copy of the inputs, because the entry takes every argument by address. P, z, t,
// pct and err are the values it hands back. pct starts at -1 so a test can tell whether the entry
// wrote it.
struct CoreCall {
    CoreInputs in;
    double P = 0, z = 0, t = 0, pct = -1;
    int16_t err = 0;

    // P starts as the typed pressure in MPa and z as the starting depth. A finished run overwrites
    // both, with P in Pa.
    explicit CoreCall(const CoreInputs& inputs) : in(inputs), P(inputs.P_MPa), z(inputs.z) {}

    // The arguments go in the entry's order. Only P, z, t, pct and err are expected to change.
    void run(decltype(&core) entry) {
        entry(&in.D, &in.L, &in.fs, &in.fw, &in.fg, &in.fh, &in.kh, &in.ks, &in.ki, &in.ptype, &P, &in.A, &in.B,
              &in.C, &in.Dc, &in.E, &z, &in.tr, &in.hs, &in.cps, &in.cpw, &in.cpg, &in.cph, &in.rs, &in.rw, &in.rg,
              &in.rh, &t, &pct, &err);
    }
};

// Opened in binary mode so the CR LF line ends reach the splitting loop of the record test
// unchanged.
std::string ReadFile(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// Binds "core" from the built library by path. It then makes the temporary folder the current
// folder, because the entry writes CORE.dat there.
class CoreEntry : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(library.open(std::string(TAVREL_BIN_DIR) + "/libcore.so")) << library.error();
        entry = library.symbol<decltype(core)>("core");
        ASSERT_NE(entry, nullptr);
        ASSERT_FALSE(folder.path().empty());
        // The old folder is saved before the change so TearDown can go back to it.
        previous = std::filesystem::current_path();
        std::filesystem::current_path(folder.path());
    }
    void TearDown() override {
        // previous stays empty when SetUp stopped at an earlier ASSERT, and then there is nothing
        // to restore.
        if (!previous.empty()) std::filesystem::current_path(previous);
    }
    std::string coreFile() const { return folder.path() + "/CORE.dat"; }
    bool folderEmpty() const { return std::filesystem::is_empty(folder.path()); }

    tavrel::SharedLibrary library;
    decltype(&core) entry = nullptr;
    TempFolder folder;
    std::filesystem::path previous;
};

TEST_F(CoreEntry, WarmStartGivesFlagOneAndWritesNothing) {
    CoreInputs in = DefaultCore();
    // T0 = 12 - 0.02 x 370 = 4.6 deg C, which is above Teq, so the start is unstable.
    in.E = 12.0;  // T0 = 4.6 deg C, Teq at 3.7 MPa 3.77 deg C
    CoreCall call(in);
    call.run(entry);
    EXPECT_EQ(call.err, 1);
    EXPECT_EQ(call.pct, -1);
    EXPECT_DOUBLE_EQ(call.P, 3.7e6);  // handed back in Pa
    EXPECT_TRUE(folderEmpty());
}

TEST_F(CoreEntry, UnusableInputsGiveFlagThreeAndChangeNothingElse) {
    std::vector<CoreInputs> cases;
    // Four copies of the default core, each made unusable in one way only.
    for (int i = 0; i < 4; ++i) cases.push_back(DefaultCore());
    cases[0].D = 0;              // zero diameter
    cases[1].ptype = 1;          // closed system at a depth of 0: no pressure
    cases[1].z = 0;
    cases[2].hs = 0;             // no such structure
    cases[3].ks = std::nan("");  // conductivity not a number
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        CoreCall call(cases[i]);
        call.run(entry);
        EXPECT_EQ(call.err, 3);
        // Exact equality: a refused call leaves P in MPa and z at the start depth.
        EXPECT_EQ(call.P, cases[i].P_MPa);
        EXPECT_EQ(call.z, cases[i].z);
        EXPECT_EQ(call.pct, -1);
        EXPECT_TRUE(folderEmpty());
    }
}

TEST_F(CoreEntry, NullArgumentIsRefusedWithoutACrash) {
    CoreInputs in = DefaultCore();
    double P = in.P_MPa, z = in.z, t = 0, pct = -1;
    int16_t err = 0;
    // tr is passed as a null pointer; the entry must give flag 3 rather than read it.
    entry(&in.D, &in.L, &in.fs, &in.fw, &in.fg, &in.fh, &in.kh, &in.ks, &in.ki, &in.ptype, &P, &in.A, &in.B, &in.C,
          &in.Dc, &in.E, &z, nullptr, &in.hs, &in.cps, &in.cpw, &in.cpg, &in.cph, &in.rs, &in.rw, &in.rg, &in.rh, &t,
          &pct, &err);
    EXPECT_EQ(err, 3);
    EXPECT_TRUE(folderEmpty());
}

TEST_F(CoreEntry, RunWritesTheHistoryAndLeavesTheFlag) {
    const CoreInputs in = WarmLift(30.0, 10.0);
    CoreCall call(in);
    call.run(entry);
    EXPECT_EQ(call.err, 0);
    EXPECT_GE(call.t, in.tr);
    EXPECT_GT(call.pct, 0.0);
    EXPECT_LT(call.pct, 100.0);
    EXPECT_GT(call.z, 0.0);
    EXPECT_LT(call.z, in.z);
    EXPECT_DOUBLE_EQ(call.P, 3.7e6);

    const std::string text = ReadFile(coreFile());
    ASSERT_FALSE(text.empty());
    std::vector<std::string> lines;
    // Each line, the last one included, must end with CR LF. A trailing piece without it fails the
    // ASSERT.
    for (size_t start = 0; start < text.size();) {
        const size_t end = text.find("\r\n", start);
        ASSERT_NE(end, std::string::npos) << "every line ends with CR LF";
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], "Time (s) Hydrate Radius (cm) Percent Dissociated");
    // t F6.1, rf F5.4, dice F4.3, Teq F6.3, Tamb F6.3, ng F6.3, P F11.1, pct F6.3.
    const std::vector<int> widths = {6, 5, 4, 6, 6, 6, 11, 6};
    double previousTime = 0, previousRadius = 1;
    for (size_t i = 1; i < lines.size(); ++i) {
        SCOPED_TRACE(lines[i]);
        ASSERT_EQ(lines[i].size(), 57u);
        std::vector<double> v;
        size_t at = 0;
        for (int w : widths) {
            v.push_back(std::stod(lines[i].substr(at, static_cast<size_t>(w))));
            // The last field ends at the end of the line, so it has no following space to check.
            if (at + w < lines[i].size()) {
                EXPECT_EQ(lines[i][at + w], ' ');
            }
            at += static_cast<size_t>(w) + 1;
        }
        // Records come in time order, and the hydrate radius never grows or exceeds D/2 = 0.01 m.
        EXPECT_GT(v[0], previousTime);
        EXPECT_LE(v[1], previousRadius);
        EXPECT_LE(v[1], in.D / 2);
        EXPECT_NEAR(v[3], 3.769, 1e-3);   // Teq at 3.7 MPa
        EXPECT_NEAR(v[6], 3700000.0, 0.1);
        EXPECT_GE(v[7], 0.0);
        previousTime = v[0];
        previousRadius = v[1];
    }
    // No temporary file is left beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
}

// With ptype 2 the pressure is hydrostatic and falls as the core rises. Near 254.8 m Teq reaches
// T0, so the run ends with flag 5. It hands back that depth and what it dissociated, and the
// history is still written.
TEST_F(CoreEntry, OpenCoreGivesFlagFiveWithTheRecoveryAndDepthReached) {
    CoreInputs in = DefaultCore();
    in.ptype = 2;
    in.D = 0.1;
    CoreCall call(in);
    call.run(entry);
    EXPECT_EQ(call.err, 5);
    EXPECT_NEAR(call.z, 254.8, 1.0);
    EXPECT_GT(call.pct, 0.0);
    EXPECT_LT(call.t, in.tr);
    EXPECT_TRUE(std::filesystem::is_regular_file(coreFile()));
}

TEST_F(CoreEntry, TooLongARecoveryGivesFlagSixAndTheLongestTime) {
    CoreInputs in = DefaultCore();
    // 3.6e6 s is far past the step bound of about 7260 min. The entry refuses the run with flag 6,
    // hands back the longest allowed time in t and writes nothing.
    in.tr = 60000.0 * 60.0;
    CoreCall call(in);
    call.run(entry);
    EXPECT_EQ(call.err, 6);
    EXPECT_NEAR(call.t / 60.0, 7260.0, 100.0);
    EXPECT_EQ(call.pct, -1);
    EXPECT_TRUE(folderEmpty());
}

TEST_F(CoreEntry, AnotherThreadSeesTheTimeAndStopsTheRun) {
    // 6000 min of the default core: about 330 million steps, minutes of work unless stopped.
    CoreInputs in = DefaultCore();
    in.tr = 6000.0 * 60.0;
    CoreCall call(in);
    std::atomic<bool> done{false};
    // The entry runs on a worker thread while this thread reads t through atomic_ref as it
    // changes.
    std::thread worker([&] {
        call.run(entry);
        done = true;
    });
    double seen = 0;
    // Waits until the run passes 60 s or ends by itself, with a 2 ms pause between reads.
    while (!done && seen < 60.0) {
        seen = std::atomic_ref<double>(call.t).load();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // The stop request is written into err, which the running entry reads, and err keeps that
    // value on return.
    std::atomic_ref<int16_t>(call.err).store(CORE_STOP_REQUEST);
    worker.join();
    EXPECT_EQ(call.err, CORE_STOP_REQUEST);
    EXPECT_GE(call.t, 60.0);
    EXPECT_LT(call.t, 3600.0);   // stopped within a short while, far from the 360000 s
    EXPECT_TRUE(std::filesystem::is_regular_file(coreFile()));
}

TEST_F(CoreEntry, HistoryThatCannotBeWrittenGivesFlagTwo) {
    // A folder in the way of the file: the run's file cannot be renamed into place, and its
    // temporary file goes.
    std::filesystem::create_directories(folder.path() + "/CORE.dat/kept");
    CoreCall blocked(WarmLift(30.0, 1.0));
    blocked.run(entry);
    EXPECT_EQ(blocked.err, 2);
    EXPECT_TRUE(std::filesystem::is_directory(folder.path() + "/CORE.dat/kept"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);

    // A current folder that no longer exists: nothing can be created, nothing is run.
    const std::string gone = folder.path() + "/gone";
    std::filesystem::create_directory(gone);
    // Removing the current folder leaves the entry nowhere to create its file. TearDown still
    // restores the saved folder.
    std::filesystem::current_path(gone);
    std::filesystem::remove(gone);
    CoreCall nowhere(WarmLift(30.0, 1.0));
    nowhere.run(entry);
    EXPECT_EQ(nowhere.err, 2);
    EXPECT_EQ(nowhere.pct, -1);
}

TEST(CoreLibrary, ExportsOnlyTheEntry) {
    const auto exported = tavrel::testing::ExportedSymbols(std::string(TAVREL_BIN_DIR) + "/libcore.so");
    // ExportedSymbols gives no set when nm cannot be run, so the test is skipped rather than
    // failed.
    if (!exported) GTEST_SKIP() << "nm not available";
    EXPECT_EQ(*exported, (std::set<std::string>{"core"}));
}

}  // namespace
