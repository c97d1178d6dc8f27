// The OpenDocument spreadsheet reader on a valid ZIP package whose content.xml is the
// fuzzer input.
#include <cstddef>
#include <cstdint>
#include <string>

#include "containers.hpp"
#include "extract/spreadsheet.hpp"

using namespace trelvik;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string zip = testing::stored_zip({
      {"mimetype", "application/vnd.oasis.opendocument.spreadsheet"},
      {"content.xml", std::string(reinterpret_cast<const char*>(data), size)},
  });
  (void)extract_spreadsheet_text_from_bytes(std::move(zip), "ods");
  return 0;
}
