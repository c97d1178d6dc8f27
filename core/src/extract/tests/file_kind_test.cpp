// File kinds and their messages.
#include "extract/file_kind.hpp"

#include <gtest/gtest.h>

namespace trelvik {
namespace {

// A path and the kind detect_file_type must return for it.
struct KindCase {
  const char* path;
  FileKind kind;
};

TEST(DetectFileType, KindsByExtension) {
  const KindCase cases[] = {
      {"REPORT.PDF", FileKind::Pdf},       {"data.XLSM", FileKind::Spreadsheet},
      {"page.Htm", FileKind::Html},        {"page.html", FileKind::Html},
      {"archive.tar.pdf", FileKind::Pdf},  {"a/b.docx", FileKind::Docx},
      {"notes.txt", FileKind::Txt},        {"old.xls", FileKind::Spreadsheet},
      {"new.xlsx", FileKind::Spreadsheet}, {"a/b.pdf/", FileKind::Pdf},
      {"a/b.pdf//", FileKind::Pdf},        {"a/b.pdf/.", FileKind::Pdf},
      {"/tmp/x.y/z.TXT", FileKind::Txt},   {"..pdf", FileKind::Pdf},
      {"http://example.com/x", FileKind::Url}, {"https://example.com/", FileKind::Url},
      {"http://", FileKind::Url},          {"https://", FileKind::Url},
      {"HTTPS://example.com/a.pdf", FileKind::Pdf},  // upper case: a file path
      {"http:/x.pdf", FileKind::Pdf},      // not the full "http://" prefix
  };
  for (const auto& c : cases) {
    auto r = detect_file_type(c.path);
    ASSERT_TRUE(r.ok()) << c.path << ": " << r.error().display();
    EXPECT_EQ(*r, c.kind) << c.path;
  }
}

struct ErrCase {
  const char* path;
  const char* display;
};

// Paths with no usable extension (a bare dot file, a dot only in a folder name, "" or "a/..") all
// report "(no extension)". Otherwise the message shows the extension lower-cased, ASCII letters
// only, so "Ä" is kept as it is and "notes." gives an empty extension.
TEST(DetectFileType, UnsupportedMessages) {
  const ErrCase cases[] = {
      {".pdf", "Unsupported file format: (no extension)"},
      {"README", "Unsupported file format: (no extension)"},
      {"release.2/notes", "Unsupported file format: (no extension)"},
      {"dir/.bashrc", "Unsupported file format: (no extension)"},
      {"", "Unsupported file format: (no extension)"},
      {"/", "Unsupported file format: (no extension)"},
      {"a/..", "Unsupported file format: (no extension)"},
      {"sheet.xlsb", "Unsupported file format: xlsb"},
      {"Sheet.XLSB", "Unsupported file format: xlsb"},
      {"sheet.ods", "Unsupported file format: ods"},
      {"old.DOC", "Unsupported file format: doc"},
      {"a.rtf", "Unsupported file format: rtf"},
      {"a.csv", "Unsupported file format: csv"},
      {"notes.", "Unsupported file format: "},
      {"a.\xC3\x84PDF", "Unsupported file format: \xC3\x84pdf"},  // ASCII-only lower-casing
  };
  for (const auto& c : cases) {
    auto r = detect_file_type(c.path);
    ASSERT_FALSE(r.ok()) << c.path;
    EXPECT_EQ(r.error().kind(), ConvertError::Kind::UnsupportedFormat) << c.path;
    EXPECT_EQ(r.error().display(), c.display) << c.path;
  }
}

TEST(DetectFileType, HttpPrefixIsUrlEvenWithAnExtension) {
  // The URL prefix is checked before the extension, so the ".pdf" here does not matter.
  auto u = detect_file_type("http://host/x.pdf");
  ASSERT_TRUE(u.ok());
  EXPECT_EQ(*u, FileKind::Url);
}

TEST(DetectPathFileType, InvalidUtf8Path) {
  // A path that is not valid UTF-8 is reported as "(invalid path)" before any extension check,
  // while a valid multi-byte name is read normally.
  auto r = detect_path_file_type(std::filesystem::path("bad\xff.pdf"));
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error().display(), "Unsupported file format: (invalid path)");
  auto ok = detect_path_file_type(std::filesystem::path("\xe5\xa0\xb1\xe5\x91\x8a.pdf"));
  ASSERT_TRUE(ok.ok());
  EXPECT_EQ(*ok, FileKind::Pdf);
}

TEST(FileKinds, UrlInputErrorText) {
  EXPECT_EQ(make_url_input_error(), "Use extract_text_from_url() for URL inputs");
  // 42 is the message's byte length, which catches any extra text such as a trailing line feed.
  EXPECT_EQ(make_url_input_error().size(), 42u);
}

TEST(FileKinds, Limits) {
  // 104,857,600 is 100 × 1,048,576 and 524,288,000 is 500 × 1,048,576. size_limit_mb therefore
  // reports MiB: 100 for the text kinds and 500 for the binary kinds.
  EXPECT_EQ(MAX_TEXT_INPUT_BYTES, 104'857'600u);
  EXPECT_EQ(MAX_BINARY_INPUT_BYTES, 524'288'000u);
  EXPECT_EQ(size_limit_mb(FileKind::Txt), 100u);
  EXPECT_EQ(size_limit_mb(FileKind::Html), 100u);
  EXPECT_EQ(size_limit_mb(FileKind::Pdf), 500u);
  EXPECT_EQ(size_limit_mb(FileKind::Docx), 500u);
  EXPECT_EQ(size_limit_mb(FileKind::Spreadsheet), 500u);
}

TEST(FileKinds, PathExtension) {
  // The extension is the text after the last dot of the final component. A single leading dot does
  // not start one ("x/.hidden"), "name." gives an empty view rather than nullopt, and "." and ".."
  // have none.
  EXPECT_EQ(path_extension("a.b.c"), std::optional<std::string_view>("c"));
  EXPECT_EQ(path_extension("x/.hidden"), std::nullopt);
  EXPECT_EQ(path_extension("x/.hidden.txt"), std::optional<std::string_view>("txt"));
  EXPECT_EQ(path_extension("name."), std::optional<std::string_view>(""));
  EXPECT_EQ(path_extension("."), std::nullopt);
  EXPECT_EQ(path_extension(".."), std::nullopt);
}

}  // namespace
}  // namespace trelvik
