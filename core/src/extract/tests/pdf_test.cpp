/*
 * Tests PDF text extraction: the rule that chooses between the library's text and pdftotext's,
 * each text reader alone, the whole strategy with its fallback to OCR through pdftoppm and
 * tesseract, and the OCR step's temporary folders. Tests that need an external tool skip when it
 * is not on PATH; others build a ToolBox holding only some tools and point PATH at it through
 * ScopedEnv, to act out a missing tool. Later tests write small PDFs at test time (write_pdf and
 * the writers built on it) to check page order, form feeds, clean-up, reader limits, and parallel
 * OCR against a plain sequential run. The PdfGenerated fixture points TMPDIR at a folder of its
 * own for each test and requires it to be empty at the end.
 */
#include "extract/pdf.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <zlib.h>

#include <chrono>
#include <cstdlib>
#include <algorithm>
#include <filesystem>
#include <fstream>

#include "extract/extract.hpp"
#include "platform/process.hpp"
#include "platform/tempdir.hpp"

namespace trelvik {
namespace {

namespace fs = std::filesystem;

const fs::path DATA = TEST_DATA_DIR;

// Splits PATH on ':' and tests each entry for an executable program. An empty entry becomes a bare
// name, which is checked against the working directory. The condition start <= size lets a
// trailing empty entry be tried; after the last entry, start is size + 1 and the loop ends.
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

// The same scan as have, but it returns the first executable's path, or an empty string when PATH
// is unset or holds no such program.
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

// All three programs are needed for the OCR road; tests that run it skip without them.
bool ocr_tools_present() { return have("pdftotext") && have("pdftoppm") && have("tesseract"); }

// Sets an environment variable for the lifetime of the object.
class ScopedEnv {
 public:
  // The old value is saved before it is overwritten. Only the name pointer is kept, so the
  // caller's string must outlive the object.
  ScopedEnv(const char* name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    ::setenv(name, value.c_str(), 1);
  }
  // The variable is put back as it was, or removed when it had no value before.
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
  // The programs are looked up on the current PATH, so the box must be built before PATH is
  // replaced. Programs not found are left out. An empty list gives an empty folder, and thus a
  // PATH with no tools at all.
  explicit ToolBox(std::initializer_list<const char*> programs) {
    for (const char* p : programs) {
      const std::string target = which(p);
      if (!target.empty()) fs::create_symlink(target, dir.path() / p);
    }
  }
};

bool contains(const std::string& hay, const std::string& needle) { return hay.find(needle) != std::string::npos; }

// Uppercases ASCII letters only, so that OCR text can be matched regardless of case.
std::string upper(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

TEST(PdfChoice, RuleWithTheIssue8Deviation) {
  // The choice table.
  EXPECT_TRUE(prefer_pdftotext(150, 190));    // library text short, pdftotext at least as long
  // pdftotext is preferred when 100 × its length is at least 75 × the library's length. The equal
  // products here, 75,000 and 75,000, pass, and one character fewer fails.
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
  const std::string text = extract_pdf_text_guarded(DATA / "text.pdf");
  EXPECT_TRUE(contains(text, "SAFETY DATA SHEET")) << text;
  EXPECT_TRUE(contains(text, "CAS number: 67-64-1")) << text;
}

TEST(PdfReaders, LibraryFailureGivesAnEmptyText) {
  TempDir dir = TempDir::create().value();
  std::ofstream(dir.path() / "broken.pdf") << "%PDF-1.4\nthis is not a pdf at all";
  EXPECT_EQ(extract_pdf_text_guarded(dir.path() / "broken.pdf"), "");
  // A broken file and a missing file both give an empty text rather than an error.
  EXPECT_EQ(extract_pdf_text_guarded(dir.path() / "missing.pdf"), "");
}

TEST(PdfReaders, Pdftotext) {
  if (!have("pdftotext")) GTEST_SKIP() << "pdftotext is not installed";
  auto text = run_pdftotext(DATA / "short.pdf");
  ASSERT_TRUE(text.has_value());
  EXPECT_TRUE(contains(*text, "Hello PDF"));
  // Each failure gives nullopt: an error exit, output with nothing but blanks, or a path that is
  // not valid UTF-8.
  EXPECT_FALSE(run_pdftotext(DATA / "missing.pdf").has_value());  // exits with an error
  EXPECT_FALSE(run_pdftotext(DATA / "blank.pdf").has_value());    // only blanks
  EXPECT_FALSE(run_pdftotext(fs::path("/tmp/not-\xFF-utf8.pdf")).has_value());
}

TEST(PdfReaders, PdftotextMissingGivesNothing) {
  // A PATH with no programs on it: a missing pdftotext gives nothing rather than an error.
  ToolBox box({});
  ScopedEnv path("PATH", box.dir.path().string());
  EXPECT_FALSE(run_pdftotext(DATA / "text.pdf").has_value());
}

TEST(PdfStrategy, TextPdfGivesItsText) {
  auto r = extract_pdf_text(DATA / "text.pdf");
  ASSERT_TRUE(r.ok()) << r.error().display();
  EXPECT_TRUE(contains(r.value(), "SAFETY DATA SHEET")) << r.value();
  EXPECT_TRUE(contains(r.value(), "Flammable liquids, Category 2")) << r.value();
}

TEST(PdfStrategy, TextPdfWithoutExternalToolsUsesTheLibrary) {
  ToolBox box({});
  ScopedEnv path("PATH", box.dir.path().string());
  auto r = extract_pdf_text(DATA / "text.pdf");
  ASSERT_TRUE(r.ok()) << r.error().display();
  // With no external tools at all, the library's text alone is used and the result is still ok.
  EXPECT_TRUE(contains(r.value(), "Supplier: Example Chemical Company")) << r.value();
}

TEST(PdfStrategy, BlankPdfWithOcrToolsGivesABlankText) {
  if (!ocr_tools_present()) GTEST_SKIP() << "poppler-utils or tesseract missing";
  auto r = extract_pdf_text(DATA / "blank.pdf");
  ASSERT_TRUE(r.ok()) << r.error().display();
  // A blank page read by OCR gives an ok, blank text, not the image-only error.
  EXPECT_EQ(r.value().find_first_not_of(" \t\r\n\f"), std::string::npos) << "[" << r.value() << "]";
}

TEST(PdfStrategy, WithoutPdftoppmAShortTextPdfIsImageOnly) {
  ToolBox box({"pdftotext", "tesseract"});
  ScopedEnv path("PATH", box.dir.path().string());
  // The text of short.pdf sends the strategy on to OCR. Without pdftoppm, OCR fails, and that
  // failure is wrapped as ImageOnlyPdf with the operating system's message inside.
  auto r = extract_pdf_text(DATA / "short.pdf");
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
  EXPECT_EQ(extract_pdf_text_guarded(DATA / "scanned.pdf").find_first_not_of(" \t\r\n\f"), std::string::npos);
  auto r = extract_pdf_text(DATA / "scanned.pdf");
  ASSERT_TRUE(r.ok()) << r.error().display();
  const std::string text = upper(r.value());
  EXPECT_TRUE(contains(text, "SAFETY")) << r.value();
  EXPECT_TRUE(contains(text, "DATA")) << r.value();
  EXPECT_TRUE(contains(text, "SHEET")) << r.value();
  EXPECT_TRUE(contains(text, "ACETONE")) << r.value();
  // The one page ends with a line feed and one form feed, as a text-layer page does.
  ASSERT_GE(r.value().size(), 2u);
  // Each OCR page ends like a text-layer page, with a line feed and then a form feed.
  EXPECT_EQ(r.value().substr(r.value().size() - 2), "\n\f");
  EXPECT_EQ(std::count(r.value().begin(), r.value().end(), '\f'), 1);
}

TEST(PdfStrategy, WithoutTesseractEveryPageIsSkipped) {
  if (!have("pdftoppm")) GTEST_SKIP() << "pdftoppm is not installed";
  ToolBox box({"pdftotext", "pdftoppm"});
  ScopedEnv path("PATH", box.dir.path().string());
  // Without tesseract every page is skipped, so ocr_pdf succeeds with an empty text rather than
  // failing.
  auto ocr = ocr_pdf(DATA / "scanned.pdf");
  ASSERT_TRUE(ocr.ok()) << ocr.error().display();
  EXPECT_EQ(ocr.value(), "");
  auto r = extract_pdf_text(DATA / "scanned.pdf");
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
  // rfind(prefix, 0) == 0 tests whether the text starts with the prefix; the status text that
  // follows is not fixed.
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
    EXPECT_TRUE(ocr_pdf(DATA / "scanned.pdf").ok());      // success
    EXPECT_FALSE(ocr_pdf(scratch.path() / "broken.pdf").ok());  // pdftoppm fails
    ToolBox box({});
    ScopedEnv path("PATH", box.dir.path().string());
    EXPECT_FALSE(ocr_pdf(DATA / "scanned.pdf").ok());     // pdftoppm missing
  }
  EXPECT_TRUE(fs::is_empty(tmp.path()));
}

TEST(PdfOcr, TmpdirFailure) {
  ScopedEnv env("TMPDIR", "/nonexistent-trelvik/tmp");
  auto r = ocr_pdf(DATA / "scanned.pdf");
  ASSERT_FALSE(r.ok());
  // A TMPDIR that does not exist makes ocr_pdf fail. The message names the folder, the variable
  // and the operating system's error.
  EXPECT_EQ(r.error().display(), "Extraction failed: OCR tmpdir in '/nonexistent-trelvik/tmp' (TMPDIR): No such file or directory (os error 2)");
}


// ---- Documents generated at test time ----

std::string read_file(const fs::path& p) {
  // Reads the whole file as bytes; a missing file gives an empty string.
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<fs::path> list_pbm(const fs::path& dir) {
  std::vector<fs::path> out;
  for (const auto& e : fs::directory_iterator(dir))
    if (e.path().extension() == ".pbm") out.push_back(e.path());
  // Sorted by name; the callers take this order as page order.
  std::sort(out.begin(), out.end());
  return out;
}

std::string pdf_stream(const std::string& dict, const std::string& data) {
  // /Length counts only the data bytes, not the line feed before endstream.
  return "<< " + dict + " /Length " + std::to_string(data.size()) + " >>\nstream\n" + data + "\nendstream";
}

// A PDF of `objects` (object 1 the catalog, 2 the page tree).
void write_pdf(const fs::path& path, const std::vector<std::string>& objects) {
  // Objects are numbered from 1 in vector order, and each one's byte offset is recorded for the
  // cross-reference table. Entry 0 is the free head, and /Size is the object count plus one to
  // include it. startxref gives the offset of the word xref.
  std::string out = "%PDF-1.4\n";
  std::vector<std::size_t> offsets;
  for (std::size_t i = 0; i < objects.size(); ++i) {
    offsets.push_back(out.size());
    out += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
  }
  const std::size_t xref = out.size();
  out += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
  char line[32];
  for (std::size_t off : offsets) {
    // Each entry is a 10-digit offset, a generation and "n", padded to the fixed 20 bytes; line
    // has room for it and the terminating NUL.
    std::snprintf(line, sizeof line, "%010zu 00000 n \n", off);
    out += line;
  }
  out += "trailer\n<< /Size " + std::to_string(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
         std::to_string(xref) + "\n%%EOF\n";
  std::ofstream(path, std::ios::binary) << out;
}

// One `w` x `h` page per content stream of `contents`, with Helvetica as /F1.
void write_pages_pdf(const fs::path& path, const std::vector<std::string>& contents, int w = 612, int h = 792) {
  const std::size_t n = contents.size();
  // Object 1 is the catalog and object 3 the font. Object 2, the page tree, is filled in once the
  // kids are known. Page i is object 4 + 2i and its content stream follows it; two pages, for
  // example, give pages 4 and 6 with contents 5 and 7.
  std::vector<std::string> objects = {"<< /Type /Catalog /Pages 2 0 R >>", "",
                                      "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"};
  std::string kids;
  for (std::size_t i = 0; i < n; ++i) {
    const std::size_t page_obj = 4 + 2 * i;
    kids += std::to_string(page_obj) + " 0 R ";
    objects.push_back("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + std::to_string(w) + " " + std::to_string(h) +
                      "] /Resources << /Font << /F1 3 0 R >> >> /Contents " + std::to_string(page_obj + 1) + " 0 R >>");
    objects.push_back(pdf_stream("", contents[i]));
  }
  objects[1] = "<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(n) + " >>";
  write_pdf(path, objects);
}

// One page per entry of `pages`, each holding its lines in Helvetica on a `w` x `h` page.
void write_text_pdf(const fs::path& path, const std::vector<std::vector<std::string>>& pages, int w = 612,
                    int h = 792, int size = 12) {
  std::vector<std::string> contents;
  for (const auto& page : pages) {
    // The font is set at the given size, with a leading of 1.5 × size in integer arithmetic (12
    // gives 18). Text starts at x 20 and y h − 2 × size, and T* moves to the next line after each
    // line.
    std::string ops = "BT /F1 " + std::to_string(size) + " Tf " + std::to_string(size * 3 / 2) + " TL 20 " +
                      std::to_string(h - 2 * size) + " Td\n";
    for (const auto& line : page) ops += "(" + line + ") Tj T*\n";
    ops += "ET";
    contents.push_back(std::move(ops));
  }
  write_pages_pdf(path, contents, w, h);
}

// A four-page sheet as vendors lay it out: a two-line header, one section per page with a
// table of the components (name, CAS number and a value column of that section), notes
// below the table and the page number at the foot. The readers give a table column by
// column, so each CAS number is a line of its own, on every page.
void write_sheet_with_tables_pdf(const fs::path& path) {
  struct Section {
    const char* heading;
    const char* value_column;
    const char* acetone;
    const char* water;
  };
  const Section sections[] = {
      {"SECTION 3: Composition", "Concentration", "100 %", "< 1 %"},
      {"SECTION 8: Exposure controls", "Exposure limit", "TWA 500 ppm", "none"},
      {"SECTION 11: Toxicological information", "Acute toxicity", "LD50 5800 mg/kg", "not toxic"},
      {"SECTION 15: Regulatory information", "Regulation", "Listed", "Not listed"},
  };
  std::vector<std::string> contents;
  int n = 0;
  for (const Section& s : sections) {
    ++n;
    std::string ops = "BT /F1 12 Tf\n";
    auto text = [&](const std::string& t, int x, int y) {
      // Tm places each piece of text at an absolute position, unaffected by the text that came
      // before it.
      ops += "1 0 0 1 " + std::to_string(x) + " " + std::to_string(y) + " Tm (" + t + ") Tj\n";
    };
    text("ACME Chemical Co.", 20, 760);
    text("Safety Data Sheet: Acetone", 20, 745);
    text(s.heading, 20, 700);
    const std::vector<std::vector<std::string>> rows = {{"Component", "CAS No.", s.value_column},
                                                         {"Acetone", "67-64-1", s.acetone},
                                                         {"Water", "7732-18-5", s.water}};
    for (std::size_t r = 0; r < rows.size(); ++r)
      for (std::size_t c = 0; c < 3; ++c)
        text(rows[r][c], 20 + 200 * static_cast<int>(c), 680 - 18 * static_cast<int>(r));
    text("Notes on section " + std::to_string(n) + ":", 20, 600);
    text("Keep container tightly closed.", 20, 582);
    text("See also page " + std::to_string(n) + ".", 20, 564);
    text("Page " + std::to_string(n) + " of 4", 20, 40);
    ops += "ET";
    contents.push_back(std::move(ops));
  }
  write_pages_pdf(path, contents);
}

std::size_t occurrences(const std::string& hay, const std::string& needle) {
  std::size_t n = 0;
  // The search resumes one byte after each match, so overlapping matches are counted too.
  for (std::size_t at = hay.find(needle); at != std::string::npos; at = hay.find(needle, at + 1)) ++n;
  return n;
}

// A page whose form XObjects fan out `fan` times over `levels` levels: a few kilobytes
// that would take any reader days.
void write_fan_out_pdf(const fs::path& path, int fan = 16, int levels = 8) {
  // Objects 1 to 4 are the catalog, the page tree, the page and the font. Form objects 5 to 5 +
  // levels − 1 each draw /X fan times, where /X is the next level. Object 5 + levels is the leaf
  // with text, and the page's contents are the last object. With the defaults the leaf is drawn
  // 16^8, that is 4,294,967,296, times.
  std::vector<std::string> objects = {
      "<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources << /XObject << /X 5 0 R >> >> "
      "/Contents " + std::to_string(5 + levels + 1) + " 0 R >>",
      "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"};
  std::string body;
  for (int i = 0; i < fan; ++i) body += "/X Do ";
  for (int level = 0; level < levels; ++level) {
    objects.push_back(pdf_stream("/Type /XObject /Subtype /Form /BBox [0 0 612 792] /Resources << /XObject << /X " +
                                     std::to_string(5 + level + 1) + " 0 R >> >>",
                                 body));
  }
  objects.push_back(pdf_stream("/Type /XObject /Subtype /Form /BBox [0 0 612 792] /Resources << /Font << /F1 4 0 R >> >>",
                               "BT /F1 12 Tf 72 720 Td (a) Tj ET"));
  // The page's content draws object 5, the first level, once.
  objects.push_back(pdf_stream("", "/X Do"));
  write_pdf(path, objects);
}

// An image-only PDF: the pages of a text PDF rendered to 1-bit images (pdftoppm) and
// wrapped without their text layer.
void write_image_pdf(const fs::path& path, const std::vector<std::vector<std::string>>& pages, int w, int h) {
  TempDir tmp = TempDir::create().value();
  // The source pages use 24-point text, and pdftoppm renders them at 150 dpi into 1-bit PBM files.
  write_text_pdf(tmp.path() / "src.pdf", pages, w, h, 24);
  auto r = run_captured("pdftoppm", {"-r", "150", "-mono", (tmp.path() / "src.pdf").string(), (tmp.path() / "p").string()});
  ASSERT_TRUE(r.ok() && r->status.success());
  std::vector<std::string> objects = {"<< /Type /Catalog /Pages 2 0 R >>", ""};
  std::string kids;
  auto images = list_pbm(tmp.path());
  ASSERT_EQ(images.size(), pages.size());
  for (const auto& image : images) {
    std::ifstream in(image, std::ios::binary);
    std::string magic;
    int iw = 0, ih = 0;
    in >> magic >> iw >> ih;
    in.get();
    std::string raster((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_EQ(magic, "P4");
    // compressBound gives the worst-case size; compress writes the real size back, and packed is
    // trimmed to it.
    uLongf size = compressBound(static_cast<uLong>(raster.size()));
    std::string packed(size, '\0');
    ASSERT_EQ(compress(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(raster.data()),
                       static_cast<uLong>(raster.size())),
              Z_OK);
    packed.resize(size);
    // Object numbers are 1-based, so the first image's page is object 3, its image object 4 and
    // its content stream 5.
    const std::size_t page_obj = objects.size() + 1;
    kids += std::to_string(page_obj) + " 0 R ";
    const std::string dims = std::to_string(w) + " " + std::to_string(h);
    objects.push_back("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + dims + "] /Resources << /XObject << /Im " +
                      std::to_string(page_obj + 1) + " 0 R >> >> /Contents " + std::to_string(page_obj + 2) + " 0 R >>");
    // PBM: 1 is black; a 1-bit DeviceGray image: 0 is black.
    objects.push_back(pdf_stream("/Type /XObject /Subtype /Image /Width " + std::to_string(iw) + " /Height " +
                                     std::to_string(ih) +
                                     " /ColorSpace /DeviceGray /BitsPerComponent 1 /Decode [1 0] /Filter /FlateDecode",
                                 packed));
    // The cm operator scales the image's unit square to the full w × h page.
    objects.push_back(pdf_stream("", "q " + std::to_string(w) + " 0 0 " + std::to_string(h) + " 0 0 cm /Im Do Q"));
  }
  objects[1] = "<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(images.size()) + " >>";
  write_pdf(path, objects);
}

// The OCR road as plain commands, one after another: the reference for the parallel one.
// The text of each page read (a failing page gives none).
std::vector<std::string> sequential_ocr(const fs::path& pdf) {
  TempDir tmp = TempDir::create().value();
  // Pages are rendered at 300 dpi to PNG. Each image is read with jpn+eng and then, if that fails,
  // with eng. A page on which both fail is left out.
  auto r = run_captured("pdftoppm", {"-r", "300", "-png", pdf.string(), (tmp.path() / "page").string()});
  EXPECT_TRUE(r.ok() && r->status.success());
  std::vector<fs::path> images;
  for (const auto& e : fs::directory_iterator(tmp.path()))
    if (e.path().extension() == ".png") images.push_back(e.path());
  std::sort(images.begin(), images.end());
  std::vector<std::string> texts;
  const std::string base = (tmp.path() / "ocr").string();
  for (const auto& image : images) {
    // The output from the previous page is removed first, so the file read afterwards can only be
    // this run's.
    fs::remove(base + ".txt");
    auto t = run_captured("tesseract", {image.string(), base, "-l", "jpn+eng"});
    if (!t.ok() || !t->status.success()) t = run_captured("tesseract", {image.string(), base, "-l", "eng"});
    if (!t.ok() || !t->status.success()) continue;
    texts.push_back(read_file(base + ".txt"));
  }
  return texts;
}

// A page of the OCR road's text: tesseract's text without its form feeds, then a line
// feed and the one form feed that ends every page.
std::string ocr_page(std::string tesseract_text) {
  // std::erase removes every form feed tesseract wrote, so the page ends with exactly one.
  std::erase(tesseract_text, '\f');
  return tesseract_text + "\n\f";
}

class PdfGenerated : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test's folder is created before TMPDIR changes. Every temporary folder of the road then
    // lands in road-tmp inside it.
    tmp_ = std::make_unique<TempDir>(TempDir::create("trelvik-pdf-test-").value());
    // Every temporary folder of the road goes here, to be found empty at the end.
    road_tmp_ = tmp_->path() / "road-tmp";
    fs::create_directory(road_tmp_);
    env_ = std::make_unique<ScopedEnv>("TMPDIR", road_tmp_.string());
  }
  void TearDown() override {
    // TMPDIR is restored before the check, so the check itself runs under the normal setting.
    env_.reset();
    EXPECT_TRUE(fs::is_empty(road_tmp_)) << "a temporary file was left behind";
  }
  fs::path file(const std::string& name) const { return tmp_->path() / name; }

  std::unique_ptr<TempDir> tmp_;
  fs::path road_tmp_;
  std::unique_ptr<ScopedEnv> env_;
};

TEST_F(PdfGenerated, FanOutEndsWithinTheLimitsAndNamesThem) {
  if (!ocr_tools_present()) GTEST_SKIP() << "poppler-utils or tesseract missing";
  const fs::path pdf = file("fan.pdf");
  write_fan_out_pdf(pdf);
  // The generated file is under 4 KiB, yet it expands to billions of draws.
  ASSERT_LT(fs::file_size(pdf), 4096u);
  PdfRoadSettings s;
  s.text_reader = std::chrono::seconds(1);
  s.ocr_page = std::chrono::seconds(1);
  const auto start = std::chrono::steady_clock::now();
  // Both text readers pass their limit (failed readers); OCR's rasteriser passes its own.
  auto r = extract_pdf_text(pdf, s);
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error().display(),
            "PDF appears to be image-only (OCR unavailable): Extraction failed: pdftoppm took longer than 1 s");
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
  const PdfLibraryText lib = read_pdf_with_library(pdf, s);
  EXPECT_EQ(lib.text, "");
  EXPECT_FALSE(lib.pages.has_value());
  // The library reader returns no text and no page count, yet the page count is still found.
  EXPECT_EQ(pdf_page_count(pdf, s), std::optional<std::size_t>(1));  // opening it is cheap
  EXPECT_FALSE(run_pdftotext(pdf, std::chrono::seconds(1)).has_value());
}

TEST_F(PdfGenerated, AHelperThatCrashesCountsAsAFailedReader) {
  const fs::path helper = file("crashing-helper");
  // A helper script that kills itself with SIGSEGV stands in for the helper, named through
  // TRELVIK_PDF_HELPER.
  std::ofstream(helper) << "#!/bin/sh\nkill -SEGV $$\n";
  fs::permissions(helper, fs::perms::owner_all);
  ScopedEnv env("TRELVIK_PDF_HELPER", helper.string());
  // The crash counts as a failed library reader and gives an empty text. The strategy then takes
  // pdftotext's text when it is installed.
  EXPECT_EQ(extract_pdf_text_guarded(DATA / "text.pdf"), "");
  if (!have("pdftotext")) return;
  auto r = extract_pdf_text(DATA / "text.pdf");  // pdftotext's text
  ASSERT_TRUE(r.ok()) << r.error().display();
  EXPECT_TRUE(contains(r.value(), "CAS number: 67-64-1")) << r.value();
}

TEST_F(PdfGenerated, PageRangeThreadsGiveTheTextOfOneThread) {
  std::vector<std::vector<std::string>> pages;
  for (int i = 1; i <= 9; ++i)
    pages.push_back({"Page " + std::to_string(i) + " of the sheet", "Section " + std::to_string(i) + ": text"});
  // Page 5 is left empty; it must still end with a form feed.
  pages[4] = {};  // an empty page among them
  const fs::path pdf = file("pages.pdf");
  write_text_pdf(pdf, pages);
  PdfRoadSettings one;
  one.text_threads = 1;
  const PdfLibraryText single = read_pdf_with_library(pdf, one);
  EXPECT_EQ(single.pages, std::optional<std::size_t>(9));
  EXPECT_TRUE(contains(single.text, "Page 9 of the sheet")) << single.text;
  EXPECT_LT(single.text.find("Page 3 "), single.text.find("Page 4 "));
  EXPECT_EQ(std::count(single.text.begin(), single.text.end(), '\f'), 9);  // the empty page too
  // Zero threads, and more threads than the nine pages, must give the same text and page count as
  // one thread.
  for (unsigned threads : {0u, 2u, 4u, 9u, 20u}) {
    PdfRoadSettings s;
    s.text_threads = threads;
    const PdfLibraryText multi = read_pdf_with_library(pdf, s);
    EXPECT_EQ(multi.text, single.text) << threads << " threads";
    EXPECT_EQ(multi.pages, single.pages);
  }
}

// Both text-layer readers end every page with a form feed, in page order: the clean-up
// finds page edges by them.
TEST_F(PdfGenerated, TextReadersEndEveryPageWithAFormFeed) {
  const fs::path pdf = file("sheet.pdf");
  write_sheet_with_tables_pdf(pdf);
  std::vector<std::pair<std::string, std::string>> texts = {{"library", read_pdf_with_library(pdf).text}};
  // pdftotext is checked only when installed. A failed run becomes an empty text and fails the
  // form-feed count.
  if (have("pdftotext")) texts.emplace_back("pdftotext", run_pdftotext(pdf).value_or(""));
  for (const auto& [reader, text] : texts) {
    ASSERT_EQ(std::count(text.begin(), text.end(), '\f'), 4) << reader << ":\n" << text;
    EXPECT_EQ(text.back(), '\f') << reader;
    std::size_t start = 0;
    for (int page = 1; page <= 4; ++page) {
      // Pages are cut at each form feed; end + 1 steps past the feed to the next page.
      const std::size_t end = text.find('\f', start);
      const std::string page_text = text.substr(start, end - start);
      EXPECT_TRUE(contains(page_text, "Page " + std::to_string(page) + " of 4")) << reader << ": " << page_text;
      EXPECT_TRUE(contains(page_text, "67-64-1")) << reader << ": " << page_text;
      start = end + 1;
    }
  }
}

// extract_text of a sheet whose header and component table repeat on every page: the
// header stays once, every CAS number and every table heading stays.
TEST_F(PdfGenerated, CleanUpKeepsTheHeaderOnceAndEveryCasNumber) {
  const fs::path pdf = file("sheet.pdf");
  write_sheet_with_tables_pdf(pdf);
  // The whole pipeline runs: page breaks are removed, and the header lines repeated on every page
  // are kept once at the start. The table lines, the notes and the page numbers that differ stay
  // on every page.
  auto r = extract_file_text(pdf, 80000);
  ASSERT_TRUE(r.ok()) << r.error().display();
  const std::string& text = r.value();
  EXPECT_EQ(text.find('\f'), std::string::npos);
  EXPECT_EQ(occurrences(text, "ACME Chemical Co.\n"), 1u) << text;
  EXPECT_EQ(occurrences(text, "Safety Data Sheet: Acetone\n"), 1u) << text;
  EXPECT_EQ(text.find("ACME Chemical Co.\nSafety Data Sheet: Acetone\n"), 0u) << text;
  EXPECT_EQ(occurrences(text, "67-64-1\n"), 4u) << text;
  EXPECT_EQ(occurrences(text, "7732-18-5\n"), 4u) << text;
  EXPECT_EQ(occurrences(text, "CAS No.\n"), 4u) << text;
  EXPECT_EQ(occurrences(text, "Keep container tightly closed.\n"), 4u) << text;
  for (int page = 1; page <= 4; ++page)
    EXPECT_TRUE(contains(text, "Page " + std::to_string(page) + " of 4\n")) << text;
  // Each section keeps its own values under it.
  EXPECT_LT(text.find("SECTION 11: Toxicological information"), text.find("LD50 5800 mg/kg"));
  EXPECT_LT(text.find("LD50 5800 mg/kg"), text.find("SECTION 15: Regulatory information"));
}

TEST_F(PdfGenerated, ParallelOcrGivesTheSequentialText) {
  if (!ocr_tools_present()) GTEST_SKIP() << "poppler-utils or tesseract missing";
  const fs::path pdf = file("scan3.pdf");
  write_image_pdf(pdf, {{"ALPHA ACETONE"}, {"BRAVO BENZENE"}, {"CHARLIE CHLORINE"}}, 300, 80);
  PdfRoadSettings s;
  s.ocr_parallel_pages = 3;
  // Three 300 × 80 image pages are read through OCR with all three in parallel.
  auto parallel = ocr_pdf(pdf, s);
  ASSERT_TRUE(parallel.ok()) << parallel.error().display();
  std::vector<std::string> pages;
  {
    // The reference run's temporary folder goes outside road-tmp, so the TearDown check covers
    // only ocr_pdf.
    ScopedEnv tmp("TMPDIR", tmp_->path().string());
    pages = sequential_ocr(pdf);
  }
  ASSERT_EQ(pages.size(), 3u);
  // The parallel result must equal the sequential pages, each normalised by ocr_page, in page
  // order.
  EXPECT_EQ(parallel.value(), ocr_page(pages[0]) + ocr_page(pages[1]) + ocr_page(pages[2]));
  EXPECT_TRUE(contains(upper(pages[0]), "ALPHA")) << pages[0];
  EXPECT_TRUE(contains(upper(pages[1]), "BRAVO")) << pages[1];
  EXPECT_TRUE(contains(upper(pages[2]), "CHARLIE")) << pages[2];

  // A tesseract that fails on the BRAVO page in both languages: that page is skipped,
  // the others keep their order.
  const fs::path log = file("attempts.log");
  ToolBox box({"pdftoppm"});
  const fs::path fake = box.dir.path() / "tesseract";
  // The wrapper runs the real tesseract. When its output file ($2.txt) mentions bravo, it logs the
  // language argument ($4) and exits 1. This relies on the arguments coming in the order image,
  // base, -l, language.
  std::ofstream(fake) << "#!/bin/sh\n" << which("tesseract") << " \"$@\" || exit $?\n"
                      << "if grep -qi bravo \"$2.txt\"; then echo \"$4\" >> " << log.string() << "; exit 1; fi\n";
  fs::permissions(fake, fs::perms::owner_all);
  // The box comes first on PATH; /usr/bin and /bin follow for sh and grep.
  ScopedEnv path("PATH", box.dir.path().string() + ":/usr/bin:/bin");
  auto skipped = ocr_pdf(pdf, s);
  ASSERT_TRUE(skipped.ok()) << skipped.error().display();
  EXPECT_EQ(skipped.value(), ocr_page(pages[0]) + ocr_page(pages[2]));
  // The log shows one try with jpn+eng and one retry with eng for the BRAVO page, then no more.
  EXPECT_EQ(read_file(log), "jpn+eng\neng\n");
}
}  // namespace
}  // namespace trelvik
