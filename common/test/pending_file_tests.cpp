// Files written whole or not at all: what is left on disk after success, failure and
// abandonment, and who may read the result.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "pending_file.h"
#include "temp_folder.h"

namespace tavrel {
namespace {

std::string read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

int entries(const std::string& folder) {
    int n = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(folder)) ++n;
    return n;
}

mode_t mode_of(const std::string& path) {
    struct stat info {};
    stat(path.c_str(), &info);
    return info.st_mode & 0777;
}

// Fault caught: a temporary left behind, the old file lost by a failed or abandoned write,
// a document only its owner can read or a private file readable by others.
TEST(PendingFile, ReplacesWholeOrLeavesTheOldFile) {
    testing::TempFolder folder;
    const std::string target = folder.slash() + "project.tvp";
    const mode_t mask = umask(022);
    ASSERT_TRUE(WriteFileAtomically(target, "first\r\n"));
    EXPECT_EQ(read(target), "first\r\n");
    EXPECT_EQ(mode_of(target), 0644u);

    {
        PendingFile dropped(target);
        ASSERT_TRUE(dropped.Open());
        ASSERT_TRUE(dropped.Append("half"));
        EXPECT_EQ(entries(folder.path()), 2);
    }   // never committed
    EXPECT_EQ(read(target), "first\r\n");
    EXPECT_EQ(entries(folder.path()), 1);

    // Two files replaced together: both closed before either is renamed.
    PendingFile a(target), b(folder.slash() + "projectE.dat", PendingFile::Kind::WorkingFile);
    ASSERT_TRUE(a.Open() && a.Append("second") && a.Close());
    ASSERT_TRUE(b.Open() && b.Append("components") && b.Close());
    EXPECT_EQ(read(target), "first\r\n");
    ASSERT_TRUE(a.Commit() && b.Commit());
    EXPECT_EQ(read(target), "second");
    EXPECT_EQ(mode_of(folder.slash() + "projectE.dat"), 0600u);

    EXPECT_FALSE(WriteFileAtomically(folder.slash() + "missing/x.txt", "x"));
    PendingFile unopened(target);
    EXPECT_FALSE(unopened.Append("x"));
    EXPECT_FALSE(unopened.Commit());
    EXPECT_EQ(read(target), "second");
    EXPECT_EQ(entries(folder.path()), 2);

    // A released temporary outlives its PendingFile, whole, for the caller to rename; an
    // unwritten one releases nothing.
    std::string released;
    {
        PendingFile handed(target);
        ASSERT_TRUE(handed.Open() && handed.Append("third"));
        released = handed.Release();
    }
    ASSERT_FALSE(released.empty());
    EXPECT_EQ(read(released), "third");
    EXPECT_EQ(read(target), "second");
    EXPECT_EQ(PendingFile(target).Release(), "");
    EXPECT_EQ(entries(folder.path()), 3);
    umask(mask);
}

}  // namespace
}  // namespace tavrel
