#include "extract/pdf.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/tempdir.hpp"

namespace trelvik {
namespace {

namespace fs = std::filesystem;

const fs::path kData = TEST_DATA_DIR;

bool have(const char* program) {
  const char* path = std::getenv("PATH");
  if (!path) return false;
  std::string p = path;
  std::size_t start = 0;
  while (start <= p.size()) {
    std::size_t end = p.find(':', start);
    if (end == std::string::npos) end = p.size();
    fs::path candidate = fs::path(p.substr(start, end - start)) / program;
    if (access(candidate.c_str(), X_OK) == 0) return true;
    start = end + 1;
  }
  return false;
}

std::string which(const char* program) {
  const char* path = std::getenv("PATH");
  std::string p = path ? path : "";
  std::size_t start = 0;
  while (start <= p.size()) {
    std::size_t end = p.find(':', start);
    if (end == std::string::npos) end = p.size();
    fs::path candidate = fs::path(p.substr(start, end - start)) / program;
    if (access(candidate.c_str(), X_OK) == 0) return candidate.string();
    start = end + 1;
  }
  return {};
}

bool ocr_tools_present() { return have("pdftotext") && have("pdftoppm") && have("tesseract"); }

// Sets an environment variable for the lifetime of the object.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    ::setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() {
    if (old_) ::setenv(name_, old_->c_str(), 1);
    else ::unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// A folder holding links to only some of the external programs, for a PATH without the others.
struct ToolBox {
  TempDir dir = TempDir::create("trelvik-toolbox-").value();
  explicit ToolBox(std::initializer_list<const char*> programs) {
    for (const char* p : programs) {
      const std::string target = which(p);
      if (!target.empty()) fs::create_symlink(target, dir.path() / p);
    }
  }
};

bool contains(const std::string& hay, const std::string& needle) { return hay.find(needle) != std::string::npos; }

std::string upper(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

TEST(PdfChoice, RuleWithTheIssue8Deviation) {
  // The choice table.
  EXPECT_TRUE(prefer_pdftotext(150, 190));    // library text short, pdftotext at least as long
  EXPECT_TRUE(prefer_pdftotext(1000, 750));   // 100 x 750 == 75 x 1000
  EXPECT_FALSE(prefer_pdftotext(1000, 749));
  EXPECT_FALSE(prefer_pdftotext(1000, 199));  // pdftotext under 200
  EXPECT_TRUE(prefer_pdftotext(200, 200));
  EXPECT_TRUE(prefer_pdftotext(5000, 9000));
  // Deviation: a short library text is only replaced by a text at least as long.
  EXPECT_FALSE(prefer_pdftotext(150, 10));
  EXPECT_TRUE(prefer_pdftotext(150, 150));
  EXPECT_TRUE(prefer_pdftotext(0, 0));
  EXPECT_TRUE(prefer_pdftotext(0, 5));
  // Products that do not fit saturate instead of wrapping.
  const std::size_t huge = std::numeric_limits<std::size_t>::max() / 50;
  EXPECT_TRUE(prefer_pdftotext(huge, huge));
  EXPECT_FALSE(prefer_pdftotext(huge, 1000));
}

TEST(PdfReaders, LibraryTextOfATextPdf) {
  const std::string text = extract_pdf_text_guarded(kData / "text.pdf");
  EXPECT_TRUE(contains(text, "SAFETY DATA SHEET")) << text;
  EXPECT_TRUE(contains(text, "CAS number: 67-64-1")) << text;
}

TEST(PdfReaders, LibraryFailureGivesAnEmptyText) {
  TempDir dir = TempDir::create().value();
  std::ofstream(dir.path() / "broken.pdf") << "%PDF-1.4\nthis is not a pdf at all";
  EXPECT_EQ(extract_pdf_text_guarded(dir.path() / "broken.pdf"), "");
  EXPECT_EQ(extract_pdf_text_guarded(dir.path() / "missing.pdf"), "");
}

TEST(PdfReaders, Pdftotext) {
  if (!have("pdftotext")) GTEST_SKIP() << "pdftotext is not installed";
  auto text = run_pdftotext(kData / "short.pdf");
  ASSERT_TRUE(text.has_value());
  EXPECT_TRUE(contains(*text, "Hello PDF"));
  EXPECT_FALSE(run_pdftotext(kData / "missing.pdf").has_value());  // exits with an error
  EXPECT_FALSE(run_pdftotext(kData / "blank.pdf").has_value());    // only blanks
  EXPECT_FALSE(run_pdftotext(fs::path("/tmp/not-\xFF-utf8.pdf")).has_value());
}

TEST(PdfReaders, PdftotextMissingGivesNothing) {
  ToolBox box({});
  ScopedEnv path("PATH", box.dir.path().string());
  EXPECT_FALSE(run_pdftotext(kData / "text.pdf").has_value());
}

TEST(PdfStrategy, TextPdfGivesItsText) {
  auto r = extract_pdf_text(kData / "text.pdf");
  ASSERT_TRUE(r.ok()) << r.error().display();
  EXPECT_TRUE(contains(r.value(), "SAFETY DATA SHEET")) << r.value();
  EXPECT_TRUE(contains(r.value(), "Flammable liquids, Category 2")) << r.value();
}

TEST(PdfStrategy, TextPdfWithoutExternalToolsUsesTheLibrary) {
  ToolBox box({});
  ScopedEnv path("PATH", box.dir.path().string());
  auto r = extract_pdf_text(kData / "text.pdf");
  ASSERT_TRUE(r.ok()) << r.error().display();
  EXPECT_TRUE(contains(r.value(), "Supplier: Example Chemical Company")) << r.value();
}

TEST(PdfStrategy, BlankPdfWithOcrToolsGivesABlankText) {
  if (!ocr_tools_present()) GTEST_SKIP() << "poppler-utils or tesseract missing";
  auto r = extract_pdf_text(kData / "blank.pdf");
  ASSERT_TRUE(r.ok()) << r.error().display();
  EXPECT_EQ(r.value().find_first_not_of(" \t\r\n\f"), std::string::npos) << "[" << r.value() << "]";
}

TEST(PdfStrategy, WithoutPdftoppmAShortTextPdfIsImageOnly) {
  ToolBox box({"pdftotext", "tesseract"});
  ScopedEnv path("PATH", box.dir.path().string());
  auto r = extract_pdf_text(kData / "short.pdf");
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error().kind(), ConvertError::Kind::ImageOnlyPdf);
  EXPECT_EQ(r.error().display(),
            "PDF appears to be image-only (OCR unavailable): Extraction failed: pdftoppm not found "
            "(No such file or directory (os error 2)). Install poppler: `brew install poppler` / "
            "`apt install poppler-utils` / https://github.com/oschwartz10612/poppler-windows/releases");
}

TEST(PdfStrategy, ScannedPageIsReadThroughOcr) {
  if (!ocr_tools_present()) GTEST_SKIP() << "poppler-utils or tesseract missing";
  // The fixture has no text layer: both readers give nothing.
  EXPECT_EQ(extract_pdf_text_guarded(kData / "scanned.pdf").find_first_not_of(" \t\r\n\f"), std::string::npos);
  auto r = extract_pdf_text(kData / "scanned.pdf");
  ASSERT_TRUE(r.ok()) << r.error().display();
  const std::string text = upper(r.value());
  EXPECT_TRUE(contains(text, "SAFETY")) << r.value();
  EXPECT_TRUE(contains(text, "DATA")) << r.value();
  EXPECT_TRUE(contains(text, "SHEET")) << r.value();
  EXPECT_TRUE(contains(text, "ACETONE")) << r.value();
  ASSERT_FALSE(r.value().empty());
  EXPECT_EQ(r.value().back(), '\n');  // each page's text is followed by a line feed
}

TEST(PdfStrategy, WithoutTesseractEveryPageIsSkipped) {
  if (!have("pdftoppm")) GTEST_SKIP() << "pdftoppm is not installed";
  ToolBox box({"pdftotext", "pdftoppm"});
  ScopedEnv path("PATH", box.dir.path().string());
  auto ocr = ocr_pdf(kData / "scanned.pdf");
  ASSERT_TRUE(ocr.ok()) << ocr.error().display();
  EXPECT_EQ(ocr.value(), "");
  auto r = extract_pdf_text(kData / "scanned.pdf");
  ASSERT_TRUE(r.ok()) << r.error().display();
  // The chosen text, blank: the library's text of an image-only page is its page break.
  EXPECT_EQ(r.value().find_first_not_of(" \t\r\n\f"), std::string::npos) << "[" << r.value() << "]";
}

TEST(PdfOcr, PdftoppmFailureIsReportedWithItsExitStatus) {
  if (!have("pdftoppm")) GTEST_SKIP() << "pdftoppm is not installed";
  TempDir dir = TempDir::create().value();
  std::ofstream(dir.path() / "broken.pdf") << "not a pdf";
  auto r = ocr_pdf(dir.path() / "broken.pdf");
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error().display().rfind("Extraction failed: pdftoppm exited with exit status: ", 0), 0u)
      << r.error().display();
  // Wrapped by the strategy into ImageOnlyPdf with both prefixes.
  auto s = extract_pdf_text(dir.path() / "broken.pdf");
  ASSERT_FALSE(s.ok());
  EXPECT_EQ(s.error().display().rfind(
                "PDF appears to be image-only (OCR unavailable): Extraction failed: pdftoppm exited with ", 0),
            0u)
      << s.error().display();
}

TEST(PdfOcr, TemporaryFoldersAreRemovedOnEveryOutcome) {
  if (!ocr_tools_present()) GTEST_SKIP() << "poppler-utils or tesseract missing";
  TempDir tmp = TempDir::create("trelvik-tmpdir-").value();
  TempDir scratch = TempDir::create().value();
  std::ofstream(scratch.path() / "broken.pdf") << "not a pdf";
  {
    ScopedEnv env("TMPDIR", tmp.path().string());
    EXPECT_TRUE(ocr_pdf(kData / "scanned.pdf").ok());      // success
    EXPECT_FALSE(ocr_pdf(scratch.path() / "broken.pdf").ok());  // pdftoppm fails
    ToolBox box({});
    ScopedEnv path("PATH", box.dir.path().string());
    EXPECT_FALSE(ocr_pdf(kData / "scanned.pdf").ok());     // pdftoppm missing
  }
  EXPECT_TRUE(fs::is_empty(tmp.path()));
}

TEST(PdfOcr, TmpdirFailure) {
  ScopedEnv env("TMPDIR", "/nonexistent-trelvik/tmp");
  auto r = ocr_pdf(kData / "scanned.pdf");
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error().display(), "Extraction failed: OCR tmpdir: No such file or directory (os error 2)");
}

}  // namespace
}  // namespace trelvik
