// The engine entry as the programs use it: libTavrel.so bound by file name.

#include <set>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "Tavrel.h"
#include "engine_test_files.h"
#include "shared_library.h"
#include "temp_folder.h"
#include "exported_symbols.h"

namespace {

using tavrel::testing::TempFolder;

// The tests expect 7 whenever the set-up files are not found or not usable, and 6 for requests the
// entry refuses without giving a result.
constexpr int kFilesMissing = 7;
constexpr int kConvergenceProblem = 6;

// Owns every array the entry writes, sized as the entry expects, so the pointers stay valid for
// the call. Fields keep their values between runs, which is why the loops below reset T, P and the
// settings.
struct EngineCall {
    int32_t calcCode = 1;
    double T = 280.0;
    double P = 50.0;
    int32_t initialGuess = 0;
    std::array<double, 20> phaseFrac{};
    std::array<double, 300> phaseComp{};
    std::array<double, 900> bip{};
    std::array<double, 10> phaseV{}, phaseH{}, phaseS{};
    std::array<double, 210> occ{};
    std::array<double, 1000> curveT{}, curveP{};
    std::array<double, 8> settings{1e-6, 1e-6, 1, 200, 200, 60, 0, 0};
    // Preset to -99 so that a call which leaves status untouched is visible.
    int32_t status = -99;

    void run(decltype(&Tavrel) entry, const std::string& folder) {
        run(entry, folder.c_str(), static_cast<int32_t>(folder.size()));
    }
    // length is passed apart from the string; FolderLengthBeyondTheStringIsClampedToIt checks that
    // the entry limits it to the string.
    void run(decltype(&Tavrel) entry, const char* folder, int32_t length) {
        entry(folder, length, &calcCode, &T, &P, &initialGuess, phaseFrac.data(), phaseComp.data(),
              bip.data(), phaseV.data(), phaseH.data(), phaseS.data(), occ.data(), curveT.data(),
              curveP.data(), settings.data(), &status);
    }
};

class TavrelEntry : public ::testing::Test {
protected:
    // Loads libTavrel.so from TAVREL_BIN_DIR by file name and looks up Tavrel, as the programs do;
    // a failed ASSERT here ends the test before its body runs.
    void SetUp() override {
        ASSERT_TRUE(library.open(std::string(TAVREL_BIN_DIR) + "/libTavrel.so")) << library.error();
        entry = library.symbol<decltype(Tavrel)>("Tavrel");
        ASSERT_NE(entry, nullptr);
        ASSERT_FALSE(folder.path().empty());
    }

    void writeValidFiles() {
        ASSERT_TRUE(tavrel::setupfiles::WriteEoSProp(folder.slash(), tavrel::testing::MethaneWaterFeed()).ok);
        ASSERT_TRUE(tavrel::setupfiles::WritePhsProp(folder.slash(), tavrel::testing::HydratePhases()).ok);
    }

    tavrel::SharedLibrary library;
    decltype(&Tavrel) entry = nullptr;
    TempFolder folder;
    EngineCall call;
};

// With an empty folder the entry also zeroes T and P.
TEST_F(TavrelEntry, MissingFilesGiveStatusSevenWithZeroConditions) {
    call.run(entry, folder.slash());
    EXPECT_EQ(call.status, kFilesMissing);
    EXPECT_EQ(call.T, 0.0);
    EXPECT_EQ(call.P, 0.0);
}

// path() has no trailing separator, so the same valid files are not found.
TEST_F(TavrelEntry, FolderWithoutTrailingSeparatorIsNotFound) {
    writeValidFiles();
    call.run(entry, folder.path());
    EXPECT_EQ(call.status, kFilesMissing);
    EXPECT_EQ(call.T, 0.0);
    EXPECT_EQ(call.P, 0.0);
}

TEST_F(TavrelEntry, PhaseCountZeroCountsAsMissingFile) {
    writeValidFiles();
    std::string text;
    ASSERT_TRUE(tavrel::setupfiles::FormatPhsProp(tavrel::testing::HydratePhases(), text).ok);
    // The 16 characters are exactly the field "# of Phases = 05", the five phases from
    // HydratePhases, turned into a count of zero.
    text.replace(text.find("# of Phases = 05"), 16, "# of Phases = 00");
    folder.write("PhsProp.txt", text);
    call.run(entry, folder.slash());
    EXPECT_EQ(call.status, kFilesMissing);
    EXPECT_EQ(call.T, 0.0);
}

TEST_F(TavrelEntry, CodesOutsideOneToTenRunNothing) {
    writeValidFiles();
    // T and P are reset on each pass because the shared call keeps whatever the previous pass
    // left.
    for (int code : {0, 11, -3}) {
        SCOPED_TRACE(code);
        call.calcCode = code;
        call.T = 280.0;
        call.P = 50.0;
        call.run(entry, folder.slash());
        EXPECT_EQ(call.status, kConvergenceProblem);
        EXPECT_EQ(call.T, 280.0);
        EXPECT_EQ(call.P, 50.0);
        EXPECT_EQ(call.calcCode, code);
    }
}

TEST_F(TavrelEntry, CurveCodesHandBackTheirExpansionCodeAndLeaveSettings) {
    writeValidFiles();
    // Code 9 comes back as 4 and code 10 as 5; the status is not checked here.
    for (auto [code, returned] : {std::pair{9, 4}, std::pair{10, 5}}) {
        SCOPED_TRACE(code);
        call.calcCode = code;
        const auto before = call.settings;
        call.run(entry, folder.slash());
        EXPECT_EQ(call.calcCode, returned);
        EXPECT_EQ(call.settings, before);
    }
}

TEST_F(TavrelEntry, ReportsProcessorTimeAndKeepsStructureTestCodeWithoutConvergence) {
    writeValidFiles();
    call.calcCode = 0;
    // settings[5] goes in as 60 and must come back in [0, 60); settings[6] must pass through
    // unchanged, and settings[2] must come back as 1.
    call.settings[5] = 60.0;
    call.settings[6] = 12.0;
    call.run(entry, folder.slash());
    EXPECT_GE(call.settings[5], 0.0);
    EXPECT_LT(call.settings[5], 60.0);
    EXPECT_EQ(call.settings[6], 12.0);
    EXPECT_EQ(call.settings[2], 1.0);
}

TEST_F(TavrelEntry, FolderLengthBeyondTheStringIsClampedToIt) {
    writeValidFiles();
    const std::string path = folder.slash();
    call.calcCode = 0;
    call.run(entry, path.c_str(), static_cast<int32_t>(path.size()) + 4096);
    EXPECT_EQ(call.status, kConvergenceProblem);   // files found: the length did not reach past the string
    // A negative length finds no files and gives 7.
    call.run(entry, path.c_str(), -5);
    EXPECT_EQ(call.status, kFilesMissing);
}

TEST_F(TavrelEntry, NullArgumentsAreRefusedWithoutACrash) {
    writeValidFiles();
    int32_t code = 1, guess = 0, status = -99;
    double T = 280, P = 50;
    std::array<double, 8> settings{};
    const std::string path = folder.slash();
    // Every result array is null while settings and status are real, and the entry must answer
    // with 6 instead of writing through the nulls.
    entry(path.c_str(), static_cast<int32_t>(path.size()), &code, &T, &P, &guess, nullptr, nullptr,
          nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, settings.data(), &status);
    EXPECT_EQ(status, kConvergenceProblem);
}

// Fault caught: a prescribed phase amount without a specified phase read slot -1 of the
// phase tables; an initial-guess flag outside 0..2 or conditions that are no usable numbers
// ran a calculation that gave NaN with status 0.
TEST_F(TavrelEntry, RequestsTheDriversCannotServeRunNothing) {
    // Each case breaks one precondition of the calculation code it names; P1 and P2 go into the
    // phase file, with T1 fixed at 300.
    struct Case {
        const char* name;
        int32_t code, guess;
        double T, P;
        int specPhase;   // 1-based slot, 10 none
        double P1, P2;
    };
    // std::nan("") gives a quiet NaN for the temperature case.
    const double nan = std::nan("");
    const Case cases[] = {
        {"PressureAtTWithoutSpecifiedPhase", 2, 0, 280, 0, 10, 0, 0},
        {"TemperatureAtPWithoutSpecifiedPhase", 3, 0, 0, 50, 10, 0, 0},
        {"BoundaryWithoutSpecifiedPhase", 7, 0, 280, 50, 10, 10, 60},
        {"GuessFlagMinusOne", 2, -1, 280, 50, 4, 0, 0},
        {"GuessFlagThree", 3, 3, 280, 50, 4, 0, 0},
        {"NegativePressure", 1, 0, 280, -5, 10, 0, 0},
        {"TemperatureNotANumber", 1, 0, nan, 50, 10, 0, 0},
        {"NegativeOutletPressure", 4, 0, 0, 0, 10, 100, -20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto phases = tavrel::testing::HydratePhases();
        phases.specPhase = c.specPhase;
        phases.T1 = 300.0;
        phases.P1 = c.P1;
        std::string text;
        ASSERT_TRUE(tavrel::setupfiles::FormatPhsProp(phases, text).ok);
        // A negative P2 is written by overwriting the ten characters after "P2 = " in text
        // formatted with P2 at zero, instead of going through the writer.
        if (c.P2 < 0) {
            const auto at = text.find("P2 = ");
            ASSERT_NE(at, std::string::npos);
            text.replace(at + 5, 10, "-0020.0000");
        } else {
            // The text is formatted again so that this P2 lands in the file.
            phases.P2 = c.P2;
            ASSERT_TRUE(tavrel::setupfiles::FormatPhsProp(phases, text).ok);
        }
        // Both files are rewritten into the same folder on each pass, so no case reads a previous
        // case's phase file.
        ASSERT_TRUE(tavrel::setupfiles::WriteEoSProp(folder.slash(), tavrel::testing::MethaneWaterFeed()).ok);
        folder.write("PhsProp.txt", text);
        call.calcCode = c.code;
        call.initialGuess = c.guess;
        call.T = c.T;
        call.P = c.P;
        // Fractions are preset to 0.25 and the settings are reset, so any write by a refused call
        // shows in the checks below.
        call.phaseFrac.fill(0.25);
        call.settings = {1e-6, 1e-6, 1, 200, 200, 60, 0, 0};
        const auto settings = call.settings;
        call.run(entry, folder.slash());
        EXPECT_EQ(call.status, kConvergenceProblem);
        for (double v : call.phaseFrac) EXPECT_EQ(v, 0.25);
        EXPECT_EQ(call.settings, settings);
    }
}

// Lists the library's exported names with nm and skips the test when nm is missing; the set must
// be exactly {"Tavrel"}.
TEST(TavrelLibrary, ExportsOnlyTheEntry) {
    const auto exported = tavrel::testing::ExportedSymbols(std::string(TAVREL_BIN_DIR) + "/libTavrel.so");
    if (!exported) GTEST_SKIP() << "nm not available";
    EXPECT_EQ(*exported, (std::set<std::string>{"Tavrel"}));
}

}  // namespace
