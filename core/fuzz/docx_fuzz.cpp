// The DOCX reader on a valid ZIP package whose parts come from the fuzzer input
// ("\n====\n" between parts): word/document.xml, _rels/.rels,
// word/_rels/document.xml.rels. A missing part takes a minimal valid default.
#include <cstddef>
#include <cstdint>
#include <string>

#include "containers.hpp"
#include "extract/docx.hpp"

using namespace trelvik;

namespace {

// An override names word/document.xml as the main document; other parts get the rels or xml
// defaults.
const char* const CONTENT_TYPES =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
    "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
    "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
    "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
    "<Override PartName=\"/word/document.xml\" ContentType=\"application/"
    "vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/></Types>";

// Default for part 1: a single relationship pointing the package at word/document.xml.
const char* const ROOT_RELS =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
    "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
    "relationships/officeDocument\" Target=\"word/document.xml\"/></Relationships>";

// Default for part 2: an empty relationship list for the document.
const char* const DOCUMENT_RELS =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"/>";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Three parts, in input order: document.xml, root relationships, document relationships.
  const auto parts =
      testing::split_parts(std::string_view(reinterpret_cast<const char*>(data), size), 3);
  // Part 0 is used as given, even when empty. Parts 1 and 2 fall back only when the input has too
  // few separators, so a part that is present but empty stays empty.
  std::string zip = testing::stored_zip({
      {"[Content_Types].xml", CONTENT_TYPES},
      {"_rels/.rels", parts.present[1] ? parts.text[1] : ROOT_RELS},
      {"word/document.xml", parts.text[0]},
      {"word/_rels/document.xml.rels", parts.present[2] ? parts.text[2] : DOCUMENT_RELS},
  });
  (void)extract_docx_text_from_bytes(std::move(zip));
  // The extraction result is discarded; the target only needs the call to run.
  return 0;
}
