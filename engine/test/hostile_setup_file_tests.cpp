// Damaged, truncated or hostile set-up files must end in status 7 and never read or write
// outside the engine's tables (run under AddressSanitizer and UBSan in CI).

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>

#include "Tavrel.h"
#include "engine_test_files.h"
#include "shared_library.h"
#include "temp_folder.h"

namespace {

using Mutation = std::function<void(std::string&)>;

// The name is the test name and what PrintTo shows. componentFile set to true damages the EoSProp
// text; false damages the PhsProp text.
struct HostileCase {
    const char* name;
    bool componentFile;   // which file the mutation damages
    Mutation mutate;
    friend void PrintTo(const HostileCase& c, std::ostream* os) { *os << c.name; }
};

// Only the first occurrence is replaced. If the pattern is absent, ASSERT_NE records a fatal
// failure and returns from the lambda with the text unchanged. A formatter change that drops a
// pattern therefore fails the case instead of passing a valid file.
Mutation Replace(std::string from, std::string to) {
    return [from, to](std::string& text) {
        const auto at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
    };
}

// The marker itself is kept; everything after it is dropped.
Mutation CutAfter(std::string marker) {
    return [marker](std::string& text) {
        const auto at = text.find(marker);
        ASSERT_NE(at, std::string::npos) << marker;
        text.resize(at + marker.size());
    };
}

// Repeats the first component line so that a large count finds lines to read.
Mutation ComponentCount(const std::string& count, int lines) {
    return [count, lines](std::string& text) {
        // 20 is the length of "# of Components = 02", so the whole two-digit count is replaced.
        text.replace(text.find("# of Components = 02"), 20, "# of Components = " + count);
        const auto first = text.find("01     ");
        // The +2 steps past the CRLF, so copies go in after the complete first line with their
        // line endings intact. With ("31", 30) the file then holds 32 component lines for a count
        // of 31; with ("99", 40) it holds 42, so reading runs out of lines.
        const auto end = text.find("\r\n", first) + 2;
        const std::string line = text.substr(first, end - first);
        std::string extra;
        for (int k = 0; k < lines; ++k) extra += line;
        text.insert(end, extra);
    };
}

// Each case damages one field or the framing of a formatted methane-water feed file or hydrate
// phase file; every one must be rejected with status 7.
const HostileCase kCases[] = {
    {"GarbageNumber", true, Replace("00190.5600", "0019x.5600")},
    {"NumberWiderThanItsColumns", true, Replace("00190.5600", "123456.7890")},
    {"ComponentCountAboveCapacity", true, ComponentCount("31", 30)},
    {"ComponentCountFarAboveCapacity", true, ComponentCount("99", 40)},
    {"ComponentCountZero", true, Replace("# of Components = 02", "# of Components = 00")},
    {"WaterPositionBeyondList", true, Replace("# of Components = 02 02", "# of Components = 02 45")},
    {"UnknownIdentifier", true, Replace("01     0.5", "99     0.5")},
    {"IdentifierZero", true, Replace("01     0.5", "00     0.5")},
    {"FractionCountAboveFractionLines", true, Replace("Fractions = 00", "Fractions = 03")},
    {"TruncatedInsideComponentLines", true, CutAfter("01     0.5000")},
    {"TruncatedBeforeFractionCount", true, CutAfter("-----")},
    {"BinaryJunk", true, [](std::string& t) { t = std::string("\x7f" "ELF\x01\x00\xff\xfe", 8) + std::string(300, '\xee'); }},
    {"EmptyFile", true, [](std::string& t) { t.clear(); }},
    {"FarTooLarge", true, [](std::string& t) { t += std::string(3 << 20, 'x'); }},
    {"SaltFlagNotAFlag", true, Replace("Ions Present = 00", "Ions Present = 07")},
    {"NegativeFeed", true, Replace("01     0.5000000", "01     -.5000000")},
    {"NoFeedAtAll", true, [](std::string& t) {
         // The search restarts from the start each time. The loop ends because each replacement
         // removes the match it found.
         for (auto at = t.find("0.5000000"); at != std::string::npos; at = t.find("0.5000000")) t.replace(at, 9, "0.0000000");
     }},
    {"CountLineShifted", true, Replace("# of Components = 02 02 02 00", "# of Components = 02 002 02 00")},
    {"SaltFlagLineShifted", true, Replace("Ions Present = 00 00 00 00", "Ions Present = 00 000 00 0")},
    {"CountsDisagreeWithIdentifiers", true, Replace("# of Components = 02 02 02 00", "# of Components = 02 00 00 00")},
    {"SaltFlagWithoutSalt", true, Replace("Ions Present = 00", "Ions Present = 01")},
    {"CriticalTemperatureZero", true, Replace("00190.5600", "00000.0000")},
    {"CriticalPressureZero", true, Replace("00220.4830", "00000.0000")},
    {"CriticalPressureNegative", true, Replace("00220.4830", "-0220.4830")},
    {"CriticalVolumeNegative", true, Replace("00.0986500", "-0.0986500")},
    {"MolarMassZero", true, Replace("00016.04300", "00000.00000")},
    {"PhaseCountAboveCapacity", false, Replace("# of Phases = 05", "# of Phases = 11")},
    {"PhaseCountFarAboveCapacity", false, Replace("# of Phases = 05", "# of Phases = 99")},
    {"PhaseTypeUnknown", false, Replace("01          01", "01          09")},
    {"KindInSlotBeyondList", false, Replace("01  02  10  03", "01  02  10  07")},
    {"TwoKindsInOneSlot", false, Replace("01  02  10  03", "01  01  10  03")},
    {"SpecifiedPhaseBeyondList", false, Replace("phase =    10", "phase =    06")},
    {"ClassDisagreesWithKind", false, Replace("01          01", "01          00")},
    {"SlotOfNoKind", false, Replace("01  02  10  03  04  05", "01  02  10  03  04  10")},
    {"SpecifiedFractionAboveOne", false, Replace("fraction = 0.0000", "fraction = 1.5000")},
    {"SpecifiedPhaseNegative", false, Replace("phase =    10", "phase =    -1")},
    {"FractionNotANumber", false, Replace("fraction = 0.0000", "fraction = 0.0x00")},
    {"NegativeIntervals", false, Replace("intervals = 0000", "intervals = -001")},
    {"IntervalsBeyondCurveCapacity", false, Replace("intervals = 0000", "intervals = 5000")},
    {"TruncatedBeforeBounds", false, CutAfter("Envelope Bounds")},
    {"TruncatedInsideSlotLines", false, CutAfter("02          0")},
};

// An empty fixture, used only to parameterise over kCases.
class HostileSetupFile : public ::testing::TestWithParam<HostileCase> {};

TEST_P(HostileSetupFile, GivesStatusSevenAndZeroConditions) {
    tavrel::SharedLibrary library;
    // The shared library is opened again for every case. The entry point is resolved by name with
    // the declared Tavrel signature.
    ASSERT_TRUE(library.open(std::string(TAVREL_BIN_DIR) + "/libTavrel.so")) << library.error();
    auto* entry = library.symbol<decltype(Tavrel)>("Tavrel");
    ASSERT_NE(entry, nullptr);

    tavrel::testing::TempFolder folder;
    std::string eos, phs;
    // Both files start valid, and only one is mutated. Any rejection is then caused by that
    // mutation alone.
    ASSERT_TRUE(tavrel::setupfiles::FormatEoSProp(tavrel::testing::MethaneWaterFeed(), eos).ok);
    ASSERT_TRUE(tavrel::setupfiles::FormatPhsProp(tavrel::testing::HydratePhases(), phs).ok);
    GetParam().mutate(GetParam().componentFile ? eos : phs);
    folder.write("EoSProp.txt", eos);
    folder.write("PhsProp.txt", phs);

    // status starts at -99, so a call that never writes it fails the check. T and P start nonzero,
    // so their zeroing can be seen.
    int32_t code = 1, guess = 0, status = -99;
    double T = 280.0, P = 50.0;
    // Output buffers are zero-filled stack arrays. Under AddressSanitizer, a write past the end of
    // any of them is reported as a stack overflow.
    std::array<double, 20> frac{};
    std::array<double, 300> comp{};
    std::array<double, 900> bip{};
    std::array<double, 10> v{}, h{}, s{};
    std::array<double, 210> occ{};
    std::array<double, 1000> ct{}, cp{};
    std::array<double, 8> settings{1e-6, 1e-6, 1, 200, 200, 60, 0, 0};
    const std::string path = folder.slash();
    // The folder path goes in with its explicit length next to the C string.
    entry(path.c_str(), static_cast<int32_t>(path.size()), &code, &T, &P, &guess, frac.data(),
          comp.data(), bip.data(), v.data(), h.data(), s.data(), occ.data(), ct.data(), cp.data(),
          settings.data(), &status);
    // Rejection must report status 7 and zero both conditions passed in by pointer.
    EXPECT_EQ(status, 7);
    EXPECT_EQ(T, 0.0);
    EXPECT_EQ(P, 0.0);
}

// Case names contain only letters and digits, so they are valid test name suffixes.
INSTANTIATE_TEST_SUITE_P(Engine, HostileSetupFile, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
