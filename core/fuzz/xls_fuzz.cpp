// The XLS reader on a valid compound file whose Workbook stream is the fuzzer input.
#include <cstddef>
#include <cstdint>
#include <string>

#include "containers.hpp"
#include "extract/spreadsheet.hpp"

using namespace trelvik;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string file = testing::compound_file_with_stream(
      u"Workbook", std::string_view(reinterpret_cast<const char*>(data), size));
  (void)extract_spreadsheet_text_from_bytes(std::move(file), "xls");
  return 0;
}
