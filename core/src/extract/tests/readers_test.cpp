// The DOCX and spreadsheet readers over the committed fixtures (made by
// data/make_fixtures.py and data/make_other_workbooks.sh).
#include <gtest/gtest.h>

#include "extract/docx.hpp"
#include "extract/spreadsheet.hpp"
#include "extractor_test_util.hpp"

namespace trelvik {
namespace {

using testing::data_path;
using testing::read_bytes;
using testing::ScratchDir;

// --- DOCX --------------------------------------------------------------------------------

TEST(Docx, RunsEmptyParagraphContentControlAndTable) {
  auto r = extract_docx_text(data_path("sample.docx"));
  ASSERT_TRUE(r.ok()) << r.error().display();
  EXPECT_EQ(*r,
            "Safety Data Sheet\r\n"      // runs joined without separator
            "\r\n"                        // an empty paragraph: an empty piece
            "Product: Ethanol\r\n"        // a content control with two paragraphs
            "Grade: 99.5%\r\n"
            "Signal word\tDanger\r\n"     // w:tab
            "new link 7\r\n"              // inserted text, hyperlink, field result; no deleted text
            "CAS\t64-17-5\r\n"            // table rows: cells joined with TAB
            "Ethanol 99%\tx\r\n"          // a cell's paragraphs joined with a space; empty cell left out
            "Outer In1 In2\tend\r\n"      // nested table flattened into its cell; the empty row gave nothing
            "After table");               // the section break gives nothing
}

TEST(Docx, NotWordprocessingMl) {
  auto r = extract_docx_text(data_path("broken.docx"));
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error().kind(), ConvertError::Kind::Docx);
  EXPECT_TRUE(r.error().display().starts_with("DOCX error: parse failed: word/document.xml: "))
      << r.error().display();
}

TEST(Docx, OpenFailures) {
  ScratchDir dir;
  auto not_zip = extract_docx_text(dir.write("a.docx", "plain text, no package"));
  ASSERT_FALSE(not_zip.ok());
  EXPECT_TRUE(not_zip.error().display().starts_with("DOCX error: open failed: ")) << not_zip.error().display();

  // A workbook package: its main part is no WordprocessingML document.
  auto workbook = extract_docx_text(data_path("sample.xlsx"));
  ASSERT_FALSE(workbook.ok());
  EXPECT_EQ(workbook.error().display(),
            "DOCX error: parse failed: xl/workbook.xml is not a WordprocessingML document "
            "(no w:document/w:body)");

  // A package without a main document part: an ODS has neither rels nor word/.
  auto no_doc = extract_docx_text(data_path("sample.ods"));
  ASSERT_FALSE(no_doc.ok());
  EXPECT_EQ(no_doc.error().display(),
            "DOCX error: open failed: main document part word/document.xml not found");

  auto missing = extract_docx_text(dir / "missing.docx");
  ASSERT_FALSE(missing.ok());
  EXPECT_EQ(missing.error().display(), "DOCX error: open failed: No such file or directory (os error 2)");
}

// --- Spreadsheets ------------------------------------------------------------------------

// The rows of sample.xlsx's second sheet (its first sheet is empty). E1 is -0.125, B4 a
// date serial with a date format, C4 a formula's string result, A6 a single space (not
// empty), B8 a rich text of two runs; B1 has a phonetic reading that is not read.
const std::string SAMPLE_ROWS =
    "Product\t\u30a8\u30bf\u30ce\u30fc\u30eb\n"
    "CAS\t64-17-5\n"
    "12.5\t3\ttrue\tfalse\t-0.125\n"
    "#DIV/0!\t45292\tabc\n"
    "only F\n"
    " \n"
    "Bold normal\n";

TEST(Spreadsheet, XlsxInlineAndSharedStringsNumbersBooleansErrorDate) {
  auto r = extract_spreadsheet_text(data_path("sample.xlsx"));
  ASSERT_TRUE(r.ok()) << r.error().display();
  EXPECT_EQ(*r, SAMPLE_ROWS);
}

TEST(Spreadsheet, SameValuesFromXlsAndXlsb) {
  for (const char* name : {"sample.xls", "sample.xlsb", "sample_inline.xlsb"}) {
    auto r = extract_spreadsheet_text(data_path(name));
    ASSERT_TRUE(r.ok()) << name << ": " << r.error().display();
    EXPECT_EQ(*r, SAMPLE_ROWS) << name;
  }
}

TEST(Spreadsheet, OpenDocument) {
  auto r = extract_spreadsheet_text(data_path("sample.ods"));
  ASSERT_TRUE(r.ok()) << r.error().display();
  // OpenDocument dates are ISO date texts, shown unchanged.
  std::string expected = SAMPLE_ROWS;
  expected.replace(expected.find("45292"), 5, "2024-01-01");
  EXPECT_EQ(*r, expected);
}

TEST(Spreadsheet, Biff5WithCodePage932) {
  auto r = extract_spreadsheet_text(data_path("sample_biff5_cp932.xls"));
  ASSERT_TRUE(r.ok()) << r.error().display();
  std::string expected = SAMPLE_ROWS;
  // The label was written in Shift_JIS (cp932: the circled digit one is a cp932 extension).
  expected.replace(0, expected.find('\n'), "Product\t\u30a8\u30bf\u30ce\u30fc\u30eb\u2460\uff71");
  EXPECT_EQ(*r, expected);
}

TEST(Spreadsheet, XlsSharedStringsAcrossContinueRecords) {
  // many_strings.xls (from many_strings.xlsx by LibreOffice) has an SST of 1,200 strings
  // spread over CONTINUE records, 8-bit and 16-bit strings mixed.
  std::string expected;
  for (int i = 1; i <= 600; ++i) {
    std::string a;
    for (int k = 0; k < i % 7; ++k) a += "\u884c";
    a += "row-" + std::to_string(i) + "-" + std::string(static_cast<std::size_t>(i % 50), 'x');
    const std::string b = "ascii-" + std::string(static_cast<std::size_t>(i % 90), 'y') + "-" + std::to_string(i);
    expected += a + "\t" + b + "\n";
  }
  for (const char* name : {"many_strings.xlsx", "many_strings.xls"}) {
    auto r = extract_spreadsheet_text(data_path(name));
    ASSERT_TRUE(r.ok()) << name << ": " << r.error().display();
    EXPECT_EQ(*r, expected) << name;
  }
}

TEST(Spreadsheet, UpperCaseExtensionIsDetectedByContent) {
  auto r = extract_spreadsheet_text(data_path("REPORT.XLSX"));
  ASSERT_TRUE(r.ok()) << r.error().display();
  EXPECT_EQ(*r, SAMPLE_ROWS);
  // Every format is found by content under an extension the reader does not know.
  ScratchDir dir;
  for (const char* name : {"sample.xls", "sample.xlsb", "sample.ods", "sample.xlsx"}) {
    auto copy = dir.write(std::string(name) + ".DAT", read_bytes(data_path(name)));
    auto d = extract_spreadsheet_text(copy);
    ASSERT_TRUE(d.ok()) << name << ": " << d.error().display();
    EXPECT_NE(d->find("CAS\t64-17-5\n"), std::string::npos) << name;
  }
}

TEST(Spreadsheet, XlsxContentNamedXlsIsRefused) {
  auto r = extract_spreadsheet_text(data_path("xlsx_content.xls"));
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error().kind(), ConvertError::Kind::Extraction);
  EXPECT_TRUE(r.error().display().starts_with("Extraction failed: xlsx open failed: "))
      << r.error().display();
}

TEST(Spreadsheet, GarbageNamedUpperCaseXlsx) {
  auto r = extract_spreadsheet_text(data_path("garbage.XLSX"));
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error().display(), "Extraction failed: xlsx open failed: Cannot detect file format");
}

TEST(Spreadsheet, ExtensionChoosesTheFormatCaseSensitively) {
  ScratchDir dir;
  const std::string xlsx = read_bytes(data_path("sample.xlsx"));
  // "xlsm" and "xlam" are read as XLSX; "xla" as XLS (and so fails on a package).
  for (const char* name : {"m.xlsm", "m.xlam"}) {
    auto r = extract_spreadsheet_text(dir.write(name, xlsx));
    ASSERT_TRUE(r.ok()) << name << ": " << r.error().display();
    EXPECT_EQ(*r, SAMPLE_ROWS);
  }
  auto xla = extract_spreadsheet_text(dir.write("m.xla", xlsx));
  ASSERT_FALSE(xla.ok());
  auto ods_named_xlsb = extract_spreadsheet_text(dir.write("m.xlsb", read_bytes(data_path("sample.ods"))));
  ASSERT_FALSE(ods_named_xlsb.ok());
  EXPECT_TRUE(ods_named_xlsb.error().display().starts_with("Extraction failed: xlsx open failed: "));
}

TEST(Spreadsheet, EmptyWorkbookFileFails) {
  ScratchDir dir;
  auto r = extract_spreadsheet_text(dir.write("empty.xlsx", ""));
  ASSERT_FALSE(r.ok());
  EXPECT_TRUE(r.error().display().starts_with("Extraction failed: xlsx open failed: "));
}

TEST(Spreadsheet, NumberDisplay) {
  EXPECT_EQ(spreadsheet_number_text(12.50), "12.5");
  EXPECT_EQ(spreadsheet_number_text(3.0), "3");
  EXPECT_EQ(spreadsheet_number_text(0.1), "0.1");
  EXPECT_EQ(spreadsheet_number_text(0.1 + 0.2), "0.30000000000000004");
  EXPECT_EQ(spreadsheet_number_text(-0.0), "-0");
  EXPECT_EQ(spreadsheet_number_text(45292.0), "45292");
  EXPECT_EQ(spreadsheet_number_text(1e21), "1000000000000000000000");
  EXPECT_EQ(spreadsheet_number_text(1e-7), "0.0000001");
  EXPECT_EQ(spreadsheet_number_text(-1234.5678), "-1234.5678");
}

}  // namespace
}  // namespace trelvik
