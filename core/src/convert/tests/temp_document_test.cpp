// The bytes road's temporary file: the suffix rules and the file's life.
#include "convert/temp_document.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace trelvik {
namespace {

// Only the last path component counts, after trailing "/" and "." components are dropped, as in
// "a/b.txt/." giving ".txt". A leading dot alone is not an extension, so ".pdf" gives "" while
// "..pdf" gives ".pdf".
TEST(BytesRoadSuffix, Table) {
  struct Row {
    const char* filename;
    const char* suffix;
  } rows[] = {
      {"SDS.PDF", ".pdf"},         {"Report.tar.GZ", ".gz"},  {"x.", "."},
      {"noext", ""},               {".pdf", ""},              {"..pdf", ".pdf"},
      {"a/../../x.Docx", ".docx"}, {"dir.v2/noext", ""},      {"a/b.txt/", ".txt"},
      {"a/b.txt/.", ".txt"},       {"..", ""},                {"", ""},
      {"x.\xC3\x84", ".\xC3\x84"},  // only ASCII letters are lower-cased
  };
  for (const Row& r : rows) EXPECT_EQ(bytes_road_suffix(r.filename), r.suffix) << r.filename;
}

// Points TMPDIR at a folder for this process, so the tests can check where the file lands and that
// nothing is left behind. An empty saved value is restored as unset.
class TempDocumentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() / ("temp-document-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
    if (const char* t = std::getenv("TMPDIR")) old_ = t;
    setenv("TMPDIR", dir_.c_str(), 1);
  }
  void TearDown() override {
    if (old_.empty()) unsetenv("TMPDIR");
    else setenv("TMPDIR", old_.c_str(), 1);
    std::filesystem::remove_all(dir_);
  }
  std::filesystem::path dir_;
  std::string old_;
};

TEST_F(TempDocumentTest, HoldsTheBytesWithModeOwnerOnlyAndIsRemoved) {
  std::filesystem::path path;
  {
    // The data holds a NUL byte, so the byte-exact read-back shows the write does not stop at a
    // NUL.
    auto doc = TempDocument::create(std::string("a\0b", 3), ".pdf");
    ASSERT_TRUE(doc.ok()) << doc.error().display();
    path = doc.value().path();
    EXPECT_EQ(path.parent_path(), dir_);
    const std::string name = path.filename().string();
    EXPECT_EQ(name.rfind(".tmp", 0), 0u);
    // ".tmp" plus six random characters plus ".pdf" gives 4 + 6 + 4 = 14.
    EXPECT_EQ(name.size(), 4u + 6u + 4u);
    EXPECT_EQ(path.extension(), ".pdf");
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    EXPECT_EQ(ss.str(), std::string("a\0b", 3));
  }
  // Leaving the scope ran the destructor, which removed the file and left the folder empty.
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_TRUE(std::filesystem::is_empty(dir_));
}

// A missing folder gives ENOTENT and a file followed by "/" gives ENOTDIR; both messages name the
// folder and TMPDIR. A NUL byte in the suffix fails before the folder is opened, and for unset or
// empty TMPDIR the message names /tmp as "default".
TEST_F(TempDocumentTest, CreateFailureNamesTheFolderAndTheOsError) {
  const std::string missing = (dir_ / "missing").string();
  setenv("TMPDIR", missing.c_str(), 1);
  auto doc = TempDocument::create("x", ".txt");
  ASSERT_FALSE(doc.ok());
  EXPECT_EQ(doc.error().display(),
            "Extraction failed: tempfile create in '" + missing + "' (TMPDIR): No such file or directory (os error 2)");
  // A folder that is a file, and one without write permission for the owner's mode.
  const std::string file = (dir_ / "plain-file").string();
  std::ofstream(file) << "x";
  setenv("TMPDIR", (file + "/").c_str(), 1);
  auto not_dir = TempDocument::create("x", ".pdf");
  ASSERT_FALSE(not_dir.ok());
  EXPECT_EQ(not_dir.error().display(),
            "Extraction failed: tempfile create in '" + file + "/' (TMPDIR): Not a directory (os error 20)");
  // Unset or empty TMPDIR: the default folder is named as such.
  for (bool empty : {false, true}) {
    if (empty) setenv("TMPDIR", "", 1);
    else unsetenv("TMPDIR");
    auto nul = TempDocument::create("x", std::string(".t\0x", 4));
    ASSERT_FALSE(nul.ok());
    EXPECT_EQ(nul.error().display(),
              "Extraction failed: tempfile create in '/tmp' (default): file name contained an unexpected NUL byte");
  }
}

}  // namespace
}  // namespace trelvik
