// The three C entries, called through the real libDravicel.so loaded by absolute path.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Dravicel.h"
#include "shared_library.h"
#include "exported_symbols.h"

namespace {

// Loaded by absolute path under TAVREL_BIN_DIR, so the dynamic loader's search path plays no part
// in which library is tested.
const std::string kLibraryPath = std::string(TAVREL_BIN_DIR) + "/libDravicel.so";
// K is a column-major 30 x 30 matrix (900 doubles), so element (i, j) sits at i + 30*j; for
// example, (2, 1) is K[32].
constexpr int kLd = 30;    // leading dimension of K
// Marker written into outputs before a call; an output still equal to it afterwards was not
// written.
constexpr double kUntouched = -777.0;

// Each pointer is typed by decltype of the declaration in Dravicel.h, so a mismatch between the
// header and these calls fails to compile.
struct Dravicel {
    tavrel::SharedLibrary library;
    decltype(&::EoSData) EoSData = nullptr;
    decltype(&::HydParm) HydParm = nullptr;
    decltype(&::SRKBIP) SRKBIP = nullptr;
};

class DravicelEntries : public testing::Test {
protected:
    // An ASSERT failing in a static setup only leaves this function. The later lookups are then
    // skipped and the pointers stay null, so SetUp fails every test with the loader's message
    // instead of crashing.
    static void SetUpTestSuite() {
        lib_ = std::make_unique<Dravicel>();
        ASSERT_TRUE(lib_->library.open(kLibraryPath)) << lib_->library.error();
        lib_->EoSData = lib_->library.symbol<decltype(::EoSData)>("EoSData");
        lib_->HydParm = lib_->library.symbol<decltype(::HydParm)>("HydParm");
        lib_->SRKBIP = lib_->library.symbol<decltype(::SRKBIP)>("SRKBIP");
    }
    // Destroys the holder and with it the SharedLibrary handle once the suite is done.
    static void TearDownTestSuite() { lib_.reset(); }

    // Checked per test because a failure in SetUpTestSuite does not stop the tests from running.
    void SetUp() override {
        ASSERT_TRUE(lib_ && lib_->EoSData && lib_->HydParm && lib_->SRKBIP)
            << "libDravicel.so or one of its entries is missing";
    }

    // EoSData outputs, prefilled with a marker so that a missing write shows.
    struct EoSOut {
        std::vector<double> MW, Tc, Pc, Vc, w;
        std::vector<int32_t> hyd;
    };
    // MW is in and out: MWin is copied into o.MW and that same buffer is handed to EoSData. The
    // other outputs start as the marker and hyd as -9, so any slot EoSData skips is visible.
    static EoSOut eos(const std::vector<int32_t>& id, const std::vector<double>& Tb,
                      const std::vector<double>& SG, const std::vector<double>& MWin) {
        const std::size_t n = id.size();
        EoSOut o{MWin,
                 std::vector<double>(n, kUntouched),
                 std::vector<double>(n, kUntouched),
                 std::vector<double>(n, kUntouched),
                 std::vector<double>(n, kUntouched),
                 std::vector<int32_t>(n, -9)};
        // The entries take every argument, the count included, by pointer, so the count needs an
        // addressable int32_t.
        const int32_t count = static_cast<int32_t>(n);
        lib_->EoSData(&count, id.data(), Tb.data(), SG.data(), o.MW.data(), o.Tc.data(),
                      o.Pc.data(), o.Vc.data(), o.w.data(), o.hyd.data());
        return o;
    }

    // Tb and SG are passed as zero arrays because SRKBIP does not read them (see
    // NullPointerWritesNothing). K starts as the marker everywhere so unwritten elements are
    // detectable.
    static std::vector<double> srkbip(const std::vector<int32_t>& id, const std::vector<double>& MW) {
        std::vector<double> K(kLd * kLd, kUntouched);
        const std::vector<double> Tb(id.size(), 0.0), SG(id.size(), 0.0);
        const int32_t n = static_cast<int32_t>(id.size());
        lib_->SRKBIP(&n, id.data(), Tb.data(), SG.data(), MW.data(), K.data());
        return K;
    }
    // Element (i, j) of K, 0-based positions.
    static double at(const std::vector<double>& K, int i, int j) { return K[i + kLd * j]; }

    // One library instance is shared by all tests of the suite; the unique_ptr lets
    // TearDownTestSuite release it.
    static std::unique_ptr<Dravicel> lib_;
};

// Static member definition; it starts null until SetUpTestSuite fills it.
std::unique_ptr<Dravicel> DravicelEntries::lib_;

// ---------------------------------------------------------------------------------------------
// EoSData

// Rows of the catalogue across its range, every output column checked.
TEST_F(DravicelEntries, EoSDataCopiesCatalogueRows) {
    // Expected catalogue values for one identifier, in the order the rows below are written.
    struct Row {
        int32_t id;
        double Tc, Pc, Vc, w, MW;
        int32_t hyd;
    };
    // Covers the first hydrocarbons, the end of the first block (30), gases, water, MEG and a
    // salt, with each hydrate type 0, 1, 3 and 5.
    const Row rows[] = {
        {1, 190.56, 45.991, 0.09865, 0.0115, 16.043, 1},
        {4, 365.57, 46.65, 0.18836, 0.1398, 42.081, 3},
        {9, 460.43, 33.81, 0.30584, 0.2275, 72.151, 5},
        {21, 540.2, 27.4, 0.42788, 0.3495, 100.205, 0},
        {30, 617.7, 21.1, 0.59958, 0.4923, 142.286, 0},
        {51, 126.2, 34.001, 0.08919, 0.0377, 28.013, 1},
        {54, 289.74, 58.405, 0.11803, 0.0, 131.3, 1},    // xenon: no acentric factor, so 0
        {55, 647.3, 220.483, 0.05595, 0.344, 18.0153, 0},
        {58, 645.0, 75.3, 0.16681, 0.23, 62.068, 0},
        {61, 1000.0, 10.0, 0.0, 0.0, 110.986, 0},
    };
    std::vector<int32_t> id;
    for (const Row& r : rows) id.push_back(r.id);
    const std::vector<double> zeros(id.size(), 0.0);
    // Tb and SG are zero and MW starts as the marker; every MW checked below therefore had to be
    // overwritten by the catalogue.
    const EoSOut o = eos(id, zeros, zeros, std::vector<double>(id.size(), kUntouched));
    for (std::size_t i = 0; i < id.size(); ++i) {
        const Row& r = rows[i];
        SCOPED_TRACE(r.id);
        EXPECT_DOUBLE_EQ(o.Tc[i], r.Tc);
        EXPECT_DOUBLE_EQ(o.Pc[i], r.Pc);
        EXPECT_DOUBLE_EQ(o.Vc[i], r.Vc);
        EXPECT_DOUBLE_EQ(o.w[i], r.w);
        EXPECT_DOUBLE_EQ(o.MW[i], r.MW);
        EXPECT_EQ(o.hyd[i], r.hyd);
    }
}

// Salts 59–61 carry fixed placeholder constants (Tc 1000, Pc 10, Vc and w 0) and type 0, but their
// own catalogue MW; all are compared exactly.
TEST_F(DravicelEntries, EoSDataListOfOnlySalts) {
    const std::vector<int32_t> id{59, 60, 61};
    const std::vector<double> zeros(3, 0.0);
    const EoSOut o = eos(id, zeros, zeros, {kUntouched, kUntouched, kUntouched});
    const double MW[] = {58.443, 74.555, 110.986};
    for (std::size_t i = 0; i < id.size(); ++i) {
        SCOPED_TRACE(id[i]);
        EXPECT_EQ(o.Tc[i], 1000.0);
        EXPECT_EQ(o.Pc[i], 10.0);
        EXPECT_EQ(o.Vc[i], 0.0);
        EXPECT_EQ(o.w[i], 0.0);
        EXPECT_EQ(o.hyd[i], 0);
        EXPECT_DOUBLE_EQ(o.MW[i], MW[i]);
    }
}

// A fraction between two catalogue components: correlated constants, the caller's MW kept,
// type 0, and its neighbours unaffected by its Tb and SG.
TEST_F(DravicelEntries, EoSDataPetroleumFraction) {
    // The neighbours receive nonzero Tb and SG of their own; their Tc must still be the catalogue
    // value, so those inputs are ignored for catalogue rows.
    const std::vector<int32_t> id{1, 31, 55};
    const std::vector<double> Tb{111.0, 400.0, 373.0};
    const std::vector<double> SG{0.3, 0.75, 1.0};
    // The expected constants are those of PetroleumFractionConstants(400, 0.75) in the fraction
    // test. MW 123.4 must come back bit-for-bit, because a fraction's MW is never replaced.
    const EoSOut o = eos(id, Tb, SG, {kUntouched, 123.4, kUntouched});
    EXPECT_NEAR(o.Tc[1], 583.97, 0.005);
    EXPECT_NEAR(o.Pc[1], 27.635, 0.0005);
    EXPECT_NEAR(o.w[1], 0.3323, 0.00005);
    EXPECT_NEAR(o.Vc[1], 0.4580, 0.00005);
    EXPECT_EQ(o.MW[1], 123.4);
    EXPECT_EQ(o.hyd[1], 0);
    EXPECT_DOUBLE_EQ(o.Tc[0], 190.56);
    EXPECT_DOUBLE_EQ(o.Tc[2], 647.3);
}

// Every fraction identifier takes the branch of the first, in EoSData and in SRKBIP (where the
// fraction's solubility parameter and water's fraction rule depend on it).
TEST_F(DravicelEntries, FractionIdentifiers32To50BehaveLike31) {
    // Only position 1, the fraction, has nonzero Tb, SG and MW; the catalogue rows ignore theirs.
    const std::vector<double> Tb{0.0, 455.0, 0.0, 0.0, 0.0};
    const std::vector<double> SG{0.0, 0.81, 0.0, 0.0, 0.0};
    const std::vector<double> MW{0.0, 140.0, 0.0, 0.0, 0.0};
    // The fraction sits between methane and nitrogen, so its SRKBIP pairs with nitrogen, hydrogen
    // sulfide and water all exercise fraction-dependent rules.
    auto list_with = [](int32_t fraction) { return std::vector<int32_t>{1, fraction, 51, 52, 55}; };
    const EoSOut first = eos(list_with(31), Tb, SG, MW);
    const std::vector<double> firstK = srkbip(list_with(31), MW);
    // Guards the baseline: if 31 produced no fraction at all, the equalities below would pass on
    // zeros.
    ASSERT_GT(first.Tc[1], 0.0);
    for (int32_t id = 32; id <= 50; ++id) {
        SCOPED_TRACE(id);
        const EoSOut o = eos(list_with(id), Tb, SG, MW);
        // Whole-vector equality is exact, so the results for 32–50 must be identical to those for
        // 31, not merely close.
        EXPECT_EQ(o.Tc, first.Tc);
        EXPECT_EQ(o.Pc, first.Pc);
        EXPECT_EQ(o.Vc, first.Vc);
        EXPECT_EQ(o.w, first.w);
        EXPECT_EQ(o.MW, first.MW);
        EXPECT_EQ(o.hyd, first.hyd);
        EXPECT_EQ(srkbip(list_with(id), MW), firstK);
    }
}

// Unknown identifiers get the initial zeros (over whatever the caller's arrays held) and keep
// the caller's MW.
TEST_F(DravicelEntries, EoSDataUnknownIdentifiersLeaveZeros) {
    // Zero and 62 sit just outside the catalogue, and -1, 1000 and INT32_MIN test far values and
    // sign handling.
    const std::vector<int32_t> id{0, -1, 62, 1000, INT32_MIN};
    const std::vector<double> Tb(id.size(), 400.0), SG(id.size(), 0.75);
    // MW 55.5 stands for whatever the caller had; it must survive unchanged, while the other
    // outputs are overwritten with 0 over the marker.
    const EoSOut o = eos(id, Tb, SG, std::vector<double>(id.size(), 55.5));
    for (std::size_t i = 0; i < id.size(); ++i) {
        SCOPED_TRACE(id[i]);
        EXPECT_EQ(o.Tc[i], 0.0);
        EXPECT_EQ(o.Pc[i], 0.0);
        EXPECT_EQ(o.Vc[i], 0.0);
        EXPECT_EQ(o.w[i], 0.0);
        EXPECT_EQ(o.hyd[i], 0);
        EXPECT_EQ(o.MW[i], 55.5);
    }
}

// ---------------------------------------------------------------------------------------------
// HydParm

// Hydrate-former types as the library's contract lists them, for every identifier around the
// catalogue; EoSData must return the same types.
int expected_type(int id) {
    // Identifiers grouped by expected type; any identifier not listed here is type 0.
    static const std::set<int> type1{1, 2, 3, 51, 52, 53, 54};
    static const std::set<int> type5{9, 11, 12, 13, 15, 16, 18, 19, 20, 22, 23, 24, 25, 26, 27};
    if (type1.count(id)) return 1;
    if (id == 5) return 2;
    if (id == 4) return 3;
    if (id == 6 || id == 7 || id == 10) return 4;
    if (type5.count(id)) return 5;
    return 0;
}

TEST_F(DravicelEntries, HydParmTypesAgreeWithEoSData) {
    std::vector<int32_t> id;
    // -1 through 62 covers the whole catalogue plus one unknown identifier on each side.
    for (int32_t v = -1; v <= 62; ++v) id.push_back(v);
    const int32_t n = static_cast<int32_t>(id.size());
    std::vector<int32_t> hyd(id.size(), -9);
    lib_->HydParm(&n, id.data(), hyd.data());

    // EoSData is run over the same list to cross-check its hyd column against HydParm.
    const std::vector<double> Tb(id.size(), 400.0), SG(id.size(), 0.75), MW(id.size(), 100.0);
    const EoSOut o = eos(id, Tb, SG, MW);
    for (std::size_t i = 0; i < id.size(); ++i) {
        SCOPED_TRACE(id[i]);
        EXPECT_EQ(hyd[i], expected_type(id[i]));
        EXPECT_EQ(o.hyd[i], hyd[i]);
    }
}

// ---------------------------------------------------------------------------------------------
// SRKBIP

// A realistic list in the Workbench's order (identifiers ascending), with one fraction of
// MW 100 (solubility parameter 7.43194).
const std::vector<int32_t> kList{1, 3, 5, 31, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60};
// Aligned with kList by position; the fraction (31) is at position 3 with MW 100.
const std::vector<double> kListMW{16.043, 30.07, 44.097, 100.0, 28.013, 34.076, 44.01,
                                  131.3,  18.0153, 32.04, 46.07, 62.068, 58.443, 74.555};

// Returns -1 for an identifier not in kList, which the ASSERT_GE calls below turn into a test
// failure.
int position_of(int32_t id) {
    for (std::size_t p = 0; p < kList.size(); ++p) {
        if (kList[p] == id) return static_cast<int>(p);
    }
    return -1;
}

// The effective defaults over that list: each pair's value follows from the block of the
// member that comes later (or from the only block), by hand from the rule tables.
TEST_F(DravicelEntries, SRKBIPEffectiveDefaults) {
    // One pair of identifiers, the expected value, and the reason printed when it fails.
    struct Pair {
        int32_t a, b;
        double k;
        const char* why;
    };
    const Pair pairs[] = {
        {3, 5, 0.0, "two hydrocarbons: no block"},
        {3, 31, 0.0, "hydrocarbon with fraction: no block"},
        {5, 31, 0.0, "hydrocarbon with fraction: no block"},
        {1, 3, 0.003, "methane explicit"},
        {1, 5, 0.01008, "methane delta rule 0.014*0.72"},
        {1, 31, 0.0245272, "methane delta rule with a fraction of MW 100"},
        {1, 54, 0.0294, "methane delta rule with xenon 0.014*2.1"},
        {1, 51, 0.04, "nitrogen block, later"},
        {1, 52, 0.091, "hydrogen sulfide block, later"},
        {1, 53, 0.097, "carbon dioxide block, later"},
        {51, 52, 0.148, "hydrogen sulfide block, later"},
        {51, 53, -0.046, "carbon dioxide block, later"},
        {52, 53, 0.109, "carbon dioxide block, later"},
        {51, 3, 0.02, "nitrogen explicit"},
        {51, 31, 0.1205753, "nitrogen fallback 0.0403*|7.43194-4.44|"},
        {51, 54, 0.134602, "nitrogen fallback 0.0403*3.34"},
        {52, 5, 0.087, "hydrogen sulfide explicit"},
        {52, 31, 0.0432306, "hydrogen sulfide fallback 0.0316*|7.43194-8.8|"},
        {53, 3, 0.132, "carbon dioxide explicit"},
        {53, 31, 0.1, "carbon dioxide fallback"},
        {55, 1, 0.4965, "water explicit, water after methane"},
        {55, 3, 0.5975, "water explicit"},
        {55, 31, 0.4885485, "water with a fraction: correlation, d = 14.94806"},
        {55, 51, 0.5063, "water explicit"},
        {55, 52, 0.1493, "water explicit"},
        {55, 53, 0.2453, "water explicit"},
        {55, 54, 0.0, "water keeps xenon, xenon owns no block"},
        {55, 59, 0.47, "water fallback"},
        {55, 60, 0.47, "water fallback"},
        {56, 55, 0.4, "methanol explicit, later than water"},
        {56, 1, 0.41, "methanol explicit"},
        {56, 51, 0.178932, "methanol keeps nitrogen's fallback 0.0403*4.44"},
        {56, 57, 0.1, "ethanol fallback, later"},
        {56, 58, 0.1, "MEG fallback, later"},
        {56, 31, 0.1, "methanol fallback with a fraction"},
        {56, 54, 0.0, "methanol keeps xenon: no block wrote the pair"},
        {58, 54, 0.0, "MEG keeps xenon: no block wrote the pair"},
        {57, 1, 0.0, "ethanol keeps methane's delta rule (difference 5.68)"},
        {57, 55, 0.47, "ethanol keeps water's fallback"},
        {59, 1, 0.0, "salt: methane delta rule beyond 3.5"},
        {59, 51, 0.178932, "salt: nitrogen fallback"},
        {59, 52, 0.27808, "salt: hydrogen sulfide fallback 0.0316*8.8"},
        {59, 53, 0.1, "salt: carbon dioxide fallback"},
        {59, 56, 0.1, "salt: methanol fallback"},
        {60, 57, 0.1, "salt: ethanol fallback"},
        {60, 58, 0.1, "salt: MEG fallback"},
        {59, 60, 0.0, "two salts: no block"},
    };
    // A single SRKBIP call over the whole list; each pair below reads its two mirrored elements
    // from it.
    const std::vector<double> K = srkbip(kList, kListMW);
    for (const Pair& p : pairs) {
        SCOPED_TRACE(testing::Message() << p.a << "-" << p.b << ": " << p.why);
        const int i = position_of(p.a), j = position_of(p.b);
        ASSERT_GE(i, 0);
        ASSERT_GE(j, 0);
        // Tolerance 1e-6 allows for the rounded products in the table. For example, 0.0403 *
        // |7.43194 - 4.44| = 0.0403 * 2.99194 ≈ 0.1205753.
        EXPECT_NEAR(at(K, i, j), p.k, 1e-6);
        EXPECT_NEAR(at(K, j, i), p.k, 1e-6);
    }
}

// Exact equality: the mirrored element must hold the same double, and every diagonal element must
// be exactly 0.
TEST_F(DravicelEntries, SRKBIPSymmetricWithZeroDiagonal) {
    const std::vector<double> K = srkbip(kList, kListMW);
    const int n = static_cast<int>(kList.size());
    for (int i = 0; i < n; ++i) {
        EXPECT_EQ(at(K, i, i), 0.0) << "diagonal of " << kList[i];
        for (int j = 0; j < i; ++j) {
            EXPECT_EQ(at(K, i, j), at(K, j, i)) << kList[i] << "-" << kList[j];
        }
    }
}

// The later block wins: with water first, methane's block (difference 16.7 > 3.5) overwrites
// water's 0.4965 with 0.
TEST_F(DravicelEntries, SRKBIPWaterBeforeMethaneGivesZero) {
    // The list holds water first, then methane, so methane's block runs later and decides the
    // pair.
    const std::vector<double> K = srkbip({55, 1}, {18.0153, 16.043});
    EXPECT_EQ(at(K, 0, 1), 0.0);
    EXPECT_EQ(at(K, 1, 0), 0.0);
}

// Only the leading n x n block is written; a list longer than the matrix is cut to its first
// 30 components and nothing past the 30 x 30 matrix is touched.
TEST_F(DravicelEntries, SRKBIPWritesOnlyInsideTheMatrix) {
    {
        // Three components: only the leading 3 x 3 may change, and (0, 1) is methane–ethane with
        // its explicit 0.003.
        const std::vector<double> K = srkbip({1, 3, 55}, {16.043, 30.07, 18.0153});
        for (int i = 0; i < kLd; ++i) {
            for (int j = 0; j < kLd; ++j) {
                if (i < 3 && j < 3) continue;
                ASSERT_EQ(at(K, i, j), kUntouched) << i << "," << j;
            }
        }
        EXPECT_EQ(at(K, 0, 1), 0.003);
    }

    std::vector<int32_t> id;
    // 40 alternating methane and water entries, more than the 30 the matrix can hold.
    for (int p = 0; p < 40; ++p) id.push_back(p % 2 == 0 ? 1 : 55);
    const std::vector<double> MW(id.size(), 20.0), Tb(id.size(), 0.0), SG(id.size(), 0.0);
    constexpr std::size_t kGuard = 200;
    // 200 guard elements past the 900 of the matrix catch any write beyond it.
    std::vector<double> K(kLd * kLd + kGuard, kUntouched);
    const int32_t n = 40;
    lib_->SRKBIP(&n, id.data(), Tb.data(), SG.data(), MW.data(), K.data());
    // Every guard element must still hold the marker after the 40-component call.
    for (std::size_t e = kLd * kLd; e < K.size(); ++e) ASSERT_EQ(K[e], kUntouched) << e;

    // A separate call with only the first 30 components must give exactly the first 900 elements,
    // so the extra 10 components changed nothing.
    const std::vector<double> first30 =
        srkbip(std::vector<int32_t>(id.begin(), id.begin() + kLd), std::vector<double>(kLd, 20.0));
    EXPECT_TRUE(std::equal(first30.begin(), first30.end(), K.begin()));
}

// ---------------------------------------------------------------------------------------------
// Bad arguments at the boundary: nothing written, no crash.

TEST_F(DravicelEntries, NonPositiveCountWritesNothing) {
    // Zero, a small negative and the most negative count; each must make all three entries return
    // without writing.
    const int32_t id[2] = {1, 55};
    const double Tb[2] = {0, 0}, SG[2] = {0, 0};
    for (int32_t n : {0, -1, INT32_MIN}) {
        SCOPED_TRACE(n);
        double MW[2] = {kUntouched, kUntouched}, Tc[2] = {kUntouched, kUntouched},
               Pc[2] = {kUntouched, kUntouched}, Vc[2] = {kUntouched, kUntouched},
               w[2] = {kUntouched, kUntouched};
        int32_t hyd[2] = {-9, -9};
        lib_->EoSData(&n, id, Tb, SG, MW, Tc, Pc, Vc, w, hyd);
        EXPECT_EQ(Tc[0], kUntouched);
        EXPECT_EQ(MW[0], kUntouched);
        EXPECT_EQ(hyd[0], -9);
        // HydParm receives the same count and must leave hyd at -9 as well.
        lib_->HydParm(&n, id, hyd);
        EXPECT_EQ(hyd[0], -9);
        std::vector<double> K(kLd * kLd, kUntouched);
        lib_->SRKBIP(&n, id, Tb, SG, MW, K.data());
        EXPECT_EQ(K[0], kUntouched);
    }
}

// The loop index names one argument in EoSData's order: count, id, Tb, SG, MW, Tc, Pc, Vc, w, hyd.
TEST_F(DravicelEntries, NullPointerWritesNothing) {
    const int32_t n = 2;
    const int32_t id[2] = {1, 55};
    const double Tb[2] = {0, 0}, SG[2] = {0, 0}, MWin[2] = {16.0, 18.0};
    // One call per argument, with that argument null and all outputs marked.
    for (int nulled = 0; nulled < 10; ++nulled) {
        SCOPED_TRACE(nulled);
        double MW[2] = {kUntouched, kUntouched}, Tc[2] = {kUntouched, kUntouched},
               Pc[2] = {kUntouched, kUntouched}, Vc[2] = {kUntouched, kUntouched},
               w[2] = {kUntouched, kUntouched};
        int32_t hyd[2] = {-9, -9};
        // Generic lambda: it returns null for the argument chosen by nulled and passes every other
        // pointer through unchanged.
        auto arg = [nulled](int k, auto* p) { return k == nulled ? nullptr : p; };
        lib_->EoSData(arg(0, &n), arg(1, id), arg(2, Tb), arg(3, SG), arg(4, MW), arg(5, Tc),
                      arg(6, Pc), arg(7, Vc), arg(8, w), arg(9, hyd));
        // Only element 0 of each output is checked; a write to it is the first a call would make.
        for (const double* out : {MW, Tc, Pc, Vc, w}) EXPECT_EQ(out[0], kUntouched);
        EXPECT_EQ(hyd[0], -9);
    }
    // HydParm has three arguments: count, id and hyd.
    for (int nulled = 0; nulled < 3; ++nulled) {
        SCOPED_TRACE(nulled);
        int32_t hyd[2] = {-9, -9};
        auto arg = [nulled](int k, auto* p) { return k == nulled ? nullptr : p; };
        lib_->HydParm(arg(0, &n), arg(1, id), arg(2, hyd));
        EXPECT_EQ(hyd[0], -9);
    }
    // SRKBIP reads n, id and MW and writes K; Tb and SG are not read.
    for (int nulled : {0, 1, 4, 5}) {
        SCOPED_TRACE(nulled);
        std::vector<double> K(kLd * kLd, kUntouched);
        auto arg = [nulled](int k, auto* p) { return k == nulled ? nullptr : p; };
        // Tb and SG always get real arrays here; only the count, id, MW and K take turns at being
        // null.
        lib_->SRKBIP(arg(0, &n), arg(1, id), Tb, SG, arg(4, MWin), arg(5, K.data()));
        EXPECT_EQ(K[0], kUntouched);
    }
}

// ---------------------------------------------------------------------------------------------
// Exports

TEST(DravicelExports, OnlyTheThreeEntriesAreExported) {
    // The result is empty when nm cannot be run, in which case the check is skipped rather than
    // failed.
    const auto exported = tavrel::testing::ExportedSymbols(kLibraryPath);
    if (!exported) GTEST_SKIP() << "nm not available";
    // Set equality, so any additional exported symbol fails the test as surely as a missing one.
    EXPECT_EQ(*exported, (std::set<std::string>{"EoSData", "HydParm", "SRKBIP"}));
}

}  // namespace
