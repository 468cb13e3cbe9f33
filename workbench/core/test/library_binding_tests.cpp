// Binding the real Property data library from an installation folder.

#include <gtest/gtest.h>

#include "library_binding.h"
#include "test_fixtures.h"

namespace tavrel::workbench {
namespace {

// Both checks are false in an empty temporary folder and true once empty files with the expected
// names exist. They therefore test only that a file is present, not what it contains.
TEST(LibraryBinding, PresenceChecksLookInTheGivenFolderOnly) {
    testkit::TempFolder folder;
    EXPECT_FALSE(CheckTavrelDLL(folder.path()));
    EXPECT_FALSE(CheckDravicelDLL(folder.path()));
    folder.write(kTavrelLibraryFile, "");
    folder.write(kDravicelLibraryFile, "");
    EXPECT_TRUE(CheckTavrelDLL(folder.path()));
    EXPECT_TRUE(CheckDravicelDLL(folder.path()));
}

// Fault caught: entries bound under the wrong names or signatures.
TEST(LibraryBinding, BindsTheBuiltPropertyLibraryAndItAnswers) {
    DravicelLibrary lib;
    std::string error;
    ASSERT_TRUE(BindDravicel(std::string(TAVREL_BIN_DIR) + "/", lib, error)) << error;
    ASSERT_TRUE(lib.entries.complete());
    const int32_t n = 2;
    const int32_t ids[2] = {1, 55};
    double Tb[2] = {}, SG[2] = {}, MW[2] = {}, Tc[2] = {}, Pc[2] = {}, Vc[2] = {}, w[2] = {};
    // hyd starts at -1, so reading 1 afterwards shows that EoSData wrote the entry.
    int32_t hyd[2] = {-1, -1};
    lib.entries.EoSData(&n, ids, Tb, SG, MW, Tc, Pc, Vc, w, hyd);
    EXPECT_DOUBLE_EQ(Tc[0], 190.56);
    EXPECT_DOUBLE_EQ(MW[1], 18.0153);
    EXPECT_EQ(hyd[0], 1);
    // K holds 900 entries, a 30-by-30 matrix. K[1] is row 0, column 1 and K[30] is row 1, column
    // 0. Both hold the same methane-water pair, in the two orders.
    double K[900] = {};
    lib.entries.SRKBIP(&n, ids, Tb, SG, MW, K);
    EXPECT_DOUBLE_EQ(K[1], 0.4965);    // methane-water, water later in the list
    EXPECT_DOUBLE_EQ(K[30], 0.4965);
}

TEST(LibraryBinding, AFolderWithoutTheLibraryFailsWithAReason) {
    testkit::TempFolder folder;
    DravicelLibrary lib;
    std::string error;
    EXPECT_FALSE(BindDravicel(folder.path(), lib, error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(lib.entries.complete());
}

}  // namespace
}  // namespace tavrel::workbench
