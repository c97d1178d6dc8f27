// The XLSX reader on a valid ZIP package whose parts come from the fuzzer input
// ("\n====\n" between parts): xl/worksheets/sheet1.xml, xl/sharedStrings.xml,
// xl/workbook.xml, xl/_rels/workbook.xml.rels, _rels/.rels. A missing part takes a minimal
// valid default.
#include <cstddef>
#include <cstdint>
#include <string>

#include "containers.hpp"
#include "extract/spreadsheet.hpp"

using namespace trelvik;

namespace {

// No overrides: the workbook and every other XML part get application/xml from the xml default.
const char* const CONTENT_TYPES =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
    "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
    "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
    "<Default Extension=\"xml\" ContentType=\"application/xml\"/></Types>";

// Default for part 4: points the package at xl/workbook.xml.
const char* const ROOT_RELS =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
    "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
    "relationships/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>";

// Default for part 2: one sheet whose r:id rId1 the workbook relationships resolve.
const char* const WORKBOOK =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
    "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
    "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
    "<sheets><sheet name=\"Sheet1\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>";

// Default for part 3: rId1 leads to worksheets/sheet1.xml and rId2 to sharedStrings.xml, both
// relative to xl/.
const char* const WORKBOOK_RELS =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
    "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
    "relationships/worksheet\" Target=\"worksheets/sheet1.xml\"/>"
    "<Relationship Id=\"rId2\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
    "relationships/sharedStrings\" Target=\"sharedStrings.xml\"/></Relationships>";

// Default for part 1: one shared string, so string index 0 in a fuzzed sheet resolves.
const char* const SHARED_STRINGS =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
    "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" count=\"1\" "
    "uniqueCount=\"1\"><si><t>a</t></si></sst>";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Five parts, in input order: sheet, shared strings, workbook, workbook relationships, root
  // relationships.
  const auto parts =
      testing::split_parts(std::string_view(reinterpret_cast<const char*>(data), size), 5);
  // Falls back only when part i is absent; building a std::string from the fallback gives both
  // branches one type.
  auto part = [&](std::size_t i, const char* fallback) {
    return parts.present[i] ? parts.text[i] : std::string(fallback);
  };
  // Archive order differs from part order; the sheet, part 0, never takes a default.
  std::string zip = testing::stored_zip({
      {"[Content_Types].xml", CONTENT_TYPES},
      {"_rels/.rels", part(4, ROOT_RELS)},
      {"xl/workbook.xml", part(2, WORKBOOK)},
      {"xl/_rels/workbook.xml.rels", part(3, WORKBOOK_RELS)},
      {"xl/sharedStrings.xml", part(1, SHARED_STRINGS)},
      {"xl/worksheets/sheet1.xml", parts.text[0]},
  });
  (void)extract_spreadsheet_text_from_bytes(std::move(zip), "xlsx");
  return 0;
}
