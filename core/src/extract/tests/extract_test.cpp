// extract_file_text (kinds, refusals, size limits, non-regular files), and the
// bounds on ZIP inflation (zip bombs).
#include "extract/extract.hpp"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <chrono>
#include <cstring>

#include "extract/clean.hpp"
#include "extract/docx.hpp"
#include "extract/spreadsheet.hpp"
#include "extract/text.hpp"
#include "extract/zip.hpp"
#include "extractor_test_util.hpp"

namespace trelvik {
namespace {

using testing::data_path;
using testing::read_bytes;
using testing::ScratchDir;

// Used as max_chars wherever a test is not about cutting: it is far above every expected text
// here, so no omission marker is appended.
constexpr std::uint64_t BIG = 1'000'000;

// Success and failure become one string, so a single EXPECT_EQ checks both the outcome and the
// message. An empty successful text shows as "(ok) " and can't be mistaken for an empty error.
std::string display_of(const ConvertResult<std::string>& r) {
  return r.ok() ? "(ok) " + r.value() : r.error().display();
}

// A sparse file of `size` bytes beginning with `head`.
std::filesystem::path sparse_file(const ScratchDir& dir, std::string_view name, std::uint64_t size,
                                  std::string_view head = "") {
  // The file gets its size from resize_file, which leaves a hole after `head` that reads back as
  // NUL bytes. The size-limit tests can then use files of hundreds of MB without writing them.
  auto p = dir.write(name, head);
  std::filesystem::resize_file(p, size);
  return p;
}

TEST(ExtractFileText, ReadsEachKindAndCleans) {
  ScratchDir dir;
  // Expected: the indent and trailing spaces trimmed, the blank run cut to one empty line, the
  // "-----" ruling dropped, and CRLF turned into LF.
  auto txt = extract_file_text(dir.write("a.TXT", "  Title\n\n\n\n-----\nbody\r\n"), BIG);
  EXPECT_EQ(display_of(txt), "(ok) Title\n\nbody\n");

  auto html = extract_file_text(dir.write("p.htm", "<body><nav>menu</nav><p>Hello</p></body>"), BIG);
  // The nav text is dropped, and the expected result starts with one empty line before "Hello".
  EXPECT_EQ(display_of(html), "(ok) \nHello\n");

  auto docx = extract_file_text(data_path("sample.docx"), BIG);
  ASSERT_TRUE(docx.ok()) << docx.error().display();
  // The file path yields exactly the DOCX reader's raw text passed through clean_extracted_text
  // with the same limit.
  EXPECT_EQ(*docx, clean_extracted_text(extract_docx_text(data_path("sample.docx")).value(), BIG));
  EXPECT_TRUE(docx->starts_with("Safety Data Sheet\n\nProduct: Ethanol\n")) << *docx;

  // "REPORT.XLSX" shows that an upper-case extension still reaches the spreadsheet reader.
  for (const char* name : {"sample.xlsx", "sample.xls", "REPORT.XLSX"}) {
    auto sheet = extract_file_text(data_path(name), BIG);
    ASSERT_TRUE(sheet.ok()) << name << ": " << sheet.error().display();
    // The row holding one space becomes an empty line.
    EXPECT_NE(sheet->find("only F\n\nBold normal\n"), std::string::npos) << *sheet;
  }
}

TEST(ExtractFileText, MaxCharsCutsTheText) {
  ScratchDir dir;
  // With a limit of 3, "abcdef" keeps "abc" and then the marker.
  auto r = extract_file_text(dir.write("a.txt", "abcdef"), 3);
  EXPECT_EQ(display_of(r), "(ok) abc" + std::string(TEXT_OMITTED_MARKER));
}

TEST(ExtractFileText, EmptyTextIsNoError) {
  ScratchDir dir;
  EXPECT_EQ(display_of(extract_file_text(dir.write("e.txt", ""), BIG)), "(ok) ");
  EXPECT_EQ(display_of(extract_file_text(dir.write("e.html", "<script>x</script>"), BIG)), "(ok) ");
}

TEST(ExtractFileText, KindMessages) {
  ScratchDir dir;
  // The messages show how the extension is taken. A name without a dot, and a name that is only a
  // dot plus letters (".pdf"), both count as "(no extension)". A trailing dot gives an empty
  // extension. Upper-case extensions are reported lower-case. A path that is not valid UTF-8 is
  // reported as "(invalid path)".
  EXPECT_EQ(display_of(extract_file_text(dir.write("README", "x"), BIG)),
            "Unsupported file format: (no extension)");
  EXPECT_EQ(display_of(extract_file_text(dir.write(".pdf", "x"), BIG)),
            "Unsupported file format: (no extension)");
  EXPECT_EQ(display_of(extract_file_text(dir.write("notes.", "x"), BIG)), "Unsupported file format: ");
  EXPECT_EQ(display_of(extract_file_text(dir.write("Sheet.XLSB", "x"), BIG)),
            "Unsupported file format: xlsb");
  EXPECT_EQ(display_of(extract_file_text(dir.write("sheet.ods", "x"), BIG)),
            "Unsupported file format: ods");
  EXPECT_EQ(display_of(extract_file_text(std::filesystem::path("bad\xff.txt"), BIG)),
            "Unsupported file format: (invalid path)");
}

TEST(ExtractFileText, UrlRefusedWhetherOrNotAFileExists) {
  EXPECT_EQ(display_of(extract_file_text("https://example.com/sds.pdf", BIG)),
            "Extraction failed: Use extract_text_from_url() for URL inputs");
  EXPECT_EQ(display_of(extract_file_text("http://example.com/", BIG)),
            "Extraction failed: Use extract_text_from_url() for URL inputs");
  // A file whose relative path text begins with "https://" exists: still refused.
  ScratchDir dir;
  std::filesystem::create_directories(dir / "https:" / "host");
  dir.write("https:/host/x.txt", "text");
  const auto cwd = std::filesystem::current_path();
  std::filesystem::current_path(dir.path());
  auto r = extract_file_text("https://host/x.txt", BIG);
  auto upper = extract_file_text("Https://host/x.txt", BIG);
  // The working directory is restored before any check runs, so a failed expectation leaves the
  // following tests in the original directory.
  std::filesystem::current_path(cwd);
  EXPECT_EQ(display_of(r), "Extraction failed: Use extract_text_from_url() for URL inputs");
  // An upper-case scheme is a file path; this one does not exist.
  EXPECT_TRUE(display_of(upper).starts_with("Extraction failed: file stat failed: ")) << display_of(upper);
}

TEST(ExtractFileText, MissingFile) {
  EXPECT_EQ(display_of(extract_file_text("/nonexistent/trelvik/sds.pdf", BIG)),
            "Extraction failed: file stat failed: No such file or directory (os error 2)");
}

TEST(ExtractFileText, NameWithNulIsRefusedNotCutShort) {
  ScratchDir dir;
  const auto real = dir.write("f", "other file\n");
  // The NUL sits right after the real file's path. A C string would end there and open "f", so the
  // expected error shows that the whole name is refused.
  const std::string name = real.string() + std::string("\0.txt", 5);
  EXPECT_EQ(display_of(extract_file_text(name, BIG)),
            "Extraction failed: file stat failed: file name contained an unexpected NUL byte");
}

TEST(ExtractFileText, TextSizeLimitOnSparseFiles) {
  ScratchDir dir;
  // Exactly 100 MiB passes (the hole's NUL bytes are control characters: a blank line).
  auto exact = extract_file_text(sparse_file(dir, "exact.txt", 104'857'600, "hello\n"), BIG);
  EXPECT_EQ(display_of(exact), "(ok) hello\n\n");
  auto over = extract_file_text(sparse_file(dir, "over.txt", 104'857'601, "hello\n"), BIG);
  EXPECT_EQ(display_of(over), "Extraction failed: input file too large (104857601 bytes, limit 100 MB)");
  auto html = extract_file_text(sparse_file(dir, "over.html", 104'857'601), BIG);
  EXPECT_EQ(display_of(html), "Extraction failed: input file too large (104857601 bytes, limit 100 MB)");
}

TEST(ExtractFileText, BinarySizeLimitOnSparseFiles) {
  ScratchDir dir;
  for (const char* name : {"big.pdf", "big.docx", "big.xlsx", "big.xls", "big.xlsm"}) {
    // 524,288,001 bytes is one byte over 500 MiB. It is refused the same way for PDF, DOCX and
    // every spreadsheet extension listed.
    auto r = extract_file_text(sparse_file(dir, name, 524'288'001), BIG);
    EXPECT_EQ(display_of(r), "Extraction failed: input file too large (524288001 bytes, limit 500 MB)")
        << name;
  }
  // 200 MiB is under the binary limit: the reader runs (and finds no workbook).
  auto ok_size = extract_file_text(sparse_file(dir, "zeros.xlsx", 200ull << 20), BIG);
  EXPECT_EQ(display_of(ok_size), "Extraction failed: xlsx open failed: not a ZIP package: Not a zip archive");
}

TEST(ExtractFileText, OnlyRegularFiles) {
  ScratchDir dir;
  // Each case targets a read that would not end: a link to /dev/zero never reaches EOF, and
  // opening a FIFO for reading blocks without a writer. The 10-second bound on the whole test
  // catches any reader that tries.
  std::filesystem::create_symlink("/dev/zero", dir / "zero.txt");
  std::filesystem::create_symlink("/dev/zero", dir / "zero.docx");
  ASSERT_EQ(mkfifo((dir / "fifo.html").c_str(), 0600), 0);
  std::filesystem::create_directory(dir / "folder.xlsx");
  const auto start = std::chrono::steady_clock::now();
  for (const char* name : {"zero.txt", "zero.docx", "fifo.html", "folder.xlsx"}) {
    EXPECT_EQ(display_of(extract_file_text(dir / name, BIG)), "Extraction failed: not a regular file")
        << name;
  }
  // The readers check too (on the opened file, without blocking on the FIFO).
  EXPECT_EQ(display_of(read_text_file(dir / "zero.txt")), "Extraction failed: not a regular file");
  EXPECT_EQ(display_of(read_text_file(dir / "fifo.html")), "Extraction failed: not a regular file");
  EXPECT_EQ(display_of(extract_docx_text(dir / "zero.docx")), "DOCX error: open failed: not a regular file");
  EXPECT_EQ(display_of(extract_spreadsheet_text(dir / "zero.txt")),
            "Extraction failed: xlsx open failed: not a regular file");
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
}

// --- ZIP bombs -------------------------------------------------------------------------------

using testing::bomb;
using testing::build_zip;
using testing::stored;
using testing::ZipMember;

// ru_maxrss is the peak resident size of the whole test process, in KiB as Linux reports it. The
// 400 MiB bounds below therefore also cover every test that ran earlier.
long max_rss_kib() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss;
}

// A minimal XLSX chain: the root relationship points to xl/workbook.xml, the workbook lists one
// sheet with r:id rId1, and the workbook relationships map rId1 to worksheets/sheet1.xml. Whatever
// member bears that name is the only sheet read.
const char RELS[] =
    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
    "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
    "relationships/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>";
const char WORKBOOK[] =
    "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
    "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets>"
    "<sheet name=\"S\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>";
const char WORKBOOK_RELS[] =
    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
    "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
    "relationships/worksheet\" Target=\"worksheets/sheet1.xml\"/></Relationships>";

// Going by the size-lying test below, bomb's second argument is the MiB of data and its third the
// declared size. Here the two agree at 2 MiB.
TEST(ZipBomb, BuiltArchivesAreReadable) {
  // The builder itself: a small deflated member reads back whole.
  auto pkg = ZipPackage::open(build_zip({bomb("a.txt", 2, 2u << 20), stored("b.txt", "bee")}));
  ASSERT_TRUE(pkg.ok()) << pkg.error();
  auto a = pkg->read("a.txt");
  ASSERT_TRUE(a.ok()) << a.error();
  EXPECT_EQ(*a, std::string(2u << 20, ' '));
  EXPECT_EQ(pkg->read("b.txt").value(), "bee");
  // Stored members count as inflated bytes too: 2,097,152 + 3 = 2,097,155.
  EXPECT_EQ(pkg->inflated_bytes(), (2u << 20) + 3);
}

TEST(ZipBomb, InflateLimitCountsAllMembersOfOnePackage) {
  // The limit is 1,572,864 bytes. Member "a" (1,048,576) fits, but reading "b" would bring the
  // total to 2,097,152. The budget is shared by the package, not kept per member.
  auto pkg = ZipPackage::open(build_zip({bomb("a", 1, 1u << 20), bomb("b", 1, 1u << 20)}),
                              (3u << 20) / 2);
  ASSERT_TRUE(pkg.ok());
  ASSERT_TRUE(pkg->read("a").ok());
  EXPECT_FALSE(pkg->limit_reached());
  auto b = pkg->read("b");
  ASSERT_FALSE(b.ok());
  EXPECT_EQ(b.error(), "ZIP members inflate past the 1 GiB limit");
  EXPECT_TRUE(pkg->limit_reached());
}

TEST(ZipBomb, DocxDeclaringTwoGibIsRefusedAtOnce) {
  ScratchDir dir;
  const auto start = std::chrono::steady_clock::now();
  // The member declares 2048 MiB. The 10-second and 400 MiB bounds show it is refused from the
  // declared size, before 2 GiB is inflated.
  auto p = dir.write("bomb.docx", build_zip({bomb("word/document.xml", 2048, 2048u << 20)}));
  auto r = extract_file_text(p, BIG);
  EXPECT_EQ(display_of(r), "DOCX error: parse failed: ZIP members inflate past the 1 GiB limit");
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
  EXPECT_LT(max_rss_kib(), 400 * 1024);
}

TEST(ZipBomb, DocxLyingAboutItsSizeIsRefusedQuickly) {
  // The headers say 1,000 bytes; the data inflates to 256 MiB.
  ScratchDir dir;
  const auto start = std::chrono::steady_clock::now();
  // The member declares 1,000 bytes but holds 256 MiB. Inflation has to stop as soon as the output
  // passes the declared size, or the time and memory bounds would fail.
  auto p = dir.write("liar.docx", build_zip({bomb("word/document.xml", 256, 1000)}));
  auto r = extract_file_text(p, BIG);
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error().display(),
            "DOCX error: parse failed: member word/document.xml is larger than its declared size");
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
  EXPECT_LT(max_rss_kib(), 400 * 1024);
}

TEST(ZipBomb, XlsxSheetIsRefusedWithTheReadersError) {
  ScratchDir dir;
  const auto start = std::chrono::steady_clock::now();
  auto p = dir.write("bomb.xlsx", build_zip({stored("_rels/.rels", RELS), stored("xl/workbook.xml", WORKBOOK),
                                             stored("xl/_rels/workbook.xml.rels", WORKBOOK_RELS),
                                             bomb("xl/worksheets/sheet1.xml", 2048, 2048u << 20)}));
  // The limit is hit while the XLSX reader opens the workbook, so it fails with the open error and
  // never reaches a per-sheet message.
  EXPECT_EQ(display_of(extract_file_text(p, BIG)),
            "Extraction failed: xlsx open failed: ZIP members inflate past the 1 GiB limit");
  // The same under an extension that makes the reader detect the format.
  auto upper = dir.write("BOMB.XLSX", read_bytes(p));
  EXPECT_EQ(display_of(extract_file_text(upper, BIG)),
            "Extraction failed: xlsx open failed: ZIP members inflate past the 1 GiB limit");
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
  EXPECT_LT(max_rss_kib(), 400 * 1024);
}

TEST(ZipBomb, SharedStringsBombFailsTheWorkbook) {
  ScratchDir dir;
  auto p = dir.write("sst.xlsx", build_zip({stored("_rels/.rels", RELS), stored("xl/workbook.xml", WORKBOOK),
                                            stored("xl/_rels/workbook.xml.rels", WORKBOOK_RELS),
                                            bomb("xl/sharedStrings.xml", 1100, 1100u << 20)}));
  EXPECT_EQ(display_of(extract_file_text(p, BIG)),
            "Extraction failed: xlsx open failed: ZIP members inflate past the 1 GiB limit");
}

}  // namespace
}  // namespace trelvik
