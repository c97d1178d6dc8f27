// What a fetched body is when it is not a web page.
#include "extract/page_body.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>

namespace trelvik {
namespace {

using namespace std::string_literals;

// Reads the whole file as bytes. A missing file gives an empty string, which the fixture check in
// the table catches.
std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// TEST_DATA_DIR is a macro supplied to the build; the name is joined to it with '/'.
std::string data_file(const char* name) { return read_file(std::string(TEST_DATA_DIR) + "/" + name); }

// A Japanese sheet page in Shift_JIS: valid in its declared charset, mostly invalid as UTF-8.
const std::string SJIS_PAGE =
    "<html><head><meta charset=\"Shift_JIS\"></head><body><h1>"
    "\x88\xC0\x91\x53\x83\x66\x81\x5B\x83\x5E\x83\x56\x81\x5B\x83\x67"  // 安全データシート
    "</h1><p>\x83\x41\x83\x5A\x83\x67\x83\x93</p></body></html>";       // アセトン

// `percent` % of `size` bytes are stray continuation bytes, the rest ASCII text.
std::string with_invalid_share(std::size_t size, std::size_t percent) {
  std::string s;
  // The test i % 100 < percent puts the bad bytes first in every hundred. For size 1000 and
  // percent 11 that gives 110 bytes of 0x80 and 890 letters cycling from a to z.
  for (std::size_t i = 0; i < size; ++i) s.push_back(i % 100 < percent ? '\x80' : 'a' + i % 26);
  return s;
}

// Each row gives a body, whether it is read as UTF-8 (false when the page declares another
// charset), and the expected kind, where nullopt means the body is text.
TEST(NonTextBodyKind, Table) {
  struct Row {
    std::string name;
    std::string body;
    bool read_as_utf8;
    std::optional<std::string_view> kind;
  };
  const std::string html = "<!DOCTYPE html><html><body><h1>Safety Data Sheet</h1><p>Acetone 67-64-1</p></body></html>";
  const std::string ja_utf8 = "<p>\xE5\xAE\x89\xE5\x85\xA8\xE3\x83\x87\xE3\x83\xBC\xE3\x82\xBF</p>";
  // The rows show what marks a body as not text. A leading signature does so even under a declared
  // charset, as does a NUL, or more than 10 % invalid UTF-8 when the body is read as UTF-8; the
  // cut lies between the 10 % and 11 % rows. Bytes past PAGE_BODY_SNIFF_BYTES are not examined, so
  // bad bytes or a NUL there leave the body as text. Short signatures need more than their first
  // letters, and a signature found later in the body does not count.
  const Row rows[] = {
      {"text-layer PDF", data_file("text.pdf"), true, "a PDF document"},
      {"scanned PDF", data_file("scanned.pdf"), true, "a PDF document"},
      {"PDF under a declared charset", "%PDF-1.7\n%\xE2\xE3\xCF\xD3\n1 0 obj\n", false, "a PDF document"},
      {"DOCX", data_file("sample.docx"), true, "a ZIP-based office document"},
      {"XLSX", data_file("sample.xlsx"), true, "a ZIP-based office document"},
      {"ODS", data_file("sample.ods"), true, "a ZIP-based office document"},
      {"XLS", data_file("sample.xls"), true, "an OLE office document"},
      {"PNG", "\x89PNG\r\n\x1A\n\0\0\0\rIHDR"s, true, "an image"},
      {"JPEG", "\xFF\xD8\xFF\xE0\0\x10JFIF\0"s, true, "an image"},
      {"GIF", "GIF89a\x01\0\x01\0"s, true, "an image"},
      {"WebP", "RIFF\x24\0\0\0WEBPVP8 "s, true, "an image"},
      {"TIFF little-endian", "II*\0\x08\0\0\0"s, true, "an image"},
      {"TIFF big-endian", "MM\0*\0\0\0\x08"s, true, "an image"},
      {"BMP", "BM\x36\x10\0\0\0\0\0\0\x36\0\0\0"s, true, "an image"},
      {"ICO", "\0\0\1\0\1\0\x10\x10"s, true, "an image"},
      {"AVIF", "\0\0\0\x1C" "ftypavif\0\0\0\0"s, true, "an image"},
      {"NUL in a page", html.substr(0, 40) + "\0"s + html.substr(40), true, "binary data"},
      {"NUL under a declared charset", SJIS_PAGE + "\0"s, false, "binary data"},
      {"UTF-16 page", "\xFF\xFE<\0h\0t\0m\0l\0>\0"s, true, "binary data"},
      {"11 % invalid UTF-8", with_invalid_share(1000, 11), true, "binary data"},
      {"Shift_JIS read as UTF-8", SJIS_PAGE, true, "binary data"},
      // Text: pages convert as before.
      {"HTML", html, true, std::nullopt},
      {"empty body", "", true, std::nullopt},
      {"plain text", "SAFETY DATA SHEET\nSection 1: Identification\n", true, std::nullopt},
      {"UTF-8 Japanese", ja_utf8, true, std::nullopt},
      {"UTF-8 byte-order mark", "\xEF\xBB\xBF" + html, true, std::nullopt},
      {"Shift_JIS declared", SJIS_PAGE, false, std::nullopt},
      {"10 % invalid UTF-8", with_invalid_share(1000, 10), true, std::nullopt},
      {"invalid bytes past the first 64 KiB", std::string(PAGE_BODY_SNIFF_BYTES, 'a') + std::string(70000, '\x80'),
       true, std::nullopt},
      {"NUL past the first 64 KiB", std::string(PAGE_BODY_SNIFF_BYTES, 'a') + "\0"s, true, std::nullopt},
      // Ordinary text that starts like a short signature is not taken for one.
      {"text starting with BM", "BMW safety data sheet, section 1", true, std::nullopt},
      {"text starting with RIFF", "RIFF and other hazards: section 2", true, std::nullopt},
      {"text starting with PK", "PK values of the substance", true, std::nullopt},
      {"PDF signature later in the text", "See %PDF-1.7 files", true, std::nullopt},
  };
  for (const Row& r : rows) {
    // An empty body in any row but the deliberately empty one means a fixture file failed to load.
    ASSERT_FALSE(r.body.empty() && r.name != "empty body") << r.name << ": fixture missing";
    // The row name is streamed on failure to show which row broke.
    EXPECT_EQ(non_text_body_kind(r.body, r.read_as_utf8), r.kind) << r.name;
  }
}

TEST(NonTextBodyKind, ErrorText) {
  // The kind returned by non_text_body_kind is placed inside the parentheses of the message.
  EXPECT_EQ(not_a_web_page_error("a PDF document"),
            "URL did not return a web page (found a PDF document) \xE2\x80\x94 download the file and use "
            "to_json_bytes_with_report");
}

}  // namespace
}  // namespace trelvik
