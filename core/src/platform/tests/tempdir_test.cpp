/*
 * Checks that TempDir folders are unique, carry the prefix, have mode 0700, and are removed with
 * their contents when their owner ends. Also checks that a move hands removal to the new owner,
 * and that a TMPDIR naming a missing folder yields an error with the OS text.
 */
#include "platform/tempdir.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <fstream>

namespace trelvik {
namespace {

namespace fs = std::filesystem;

TEST(TempDir, CreatesAUniquePrivateFolderAndRemovesItWithItsContents) {
  fs::path kept;
  {
    auto a = TempDir::create("trelvik-test-");
    auto b = TempDir::create("trelvik-test-");
    ASSERT_TRUE(a.ok());
    ASSERT_TRUE(b.ok());
    EXPECT_NE(a->path(), b->path());
    EXPECT_TRUE(fs::is_directory(a->path()));
    EXPECT_EQ(a->path().filename().string().rfind("trelvik-test-", 0), 0u);
    struct stat st {};
    ASSERT_EQ(::stat(a->path().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    fs::create_directories(a->path() / "sub" / "deeper");
    std::ofstream(a->path() / "sub" / "deeper" / "f.txt") << "x";
    kept = a->path();
  }
  // kept holds the path so it can still be checked after a's destructor ran at the end of the
  // block.
  EXPECT_FALSE(fs::exists(kept));
}

TEST(TempDir, MoveTransfersOwnership) {
  auto a = TempDir::create();
  ASSERT_TRUE(a.ok());
  const fs::path p = a->path();
  {
    TempDir moved = std::move(a).value();
    EXPECT_EQ(moved.path(), p);
    EXPECT_TRUE(fs::exists(p));
  }
  EXPECT_FALSE(fs::exists(p));
}

TEST(TempDir, HonoursTmpdirAndReportsTheOsError) {
  const char* old = std::getenv("TMPDIR");
  const std::string saved = old ? old : "";
  ::setenv("TMPDIR", "/nonexistent-trelvik-dir/x", 1);
  auto r = TempDir::create();
  // TMPDIR is restored before any assertion, since a failing ASSERT returns from the test and
  // would leave it pointing at the missing folder.
  if (old) ::setenv("TMPDIR", saved.c_str(), 1); else ::unsetenv("TMPDIR");
  ASSERT_FALSE(r.ok());
  EXPECT_NE(r.error().find("(os error "), std::string::npos) << r.error();
}

}  // namespace
}  // namespace trelvik
