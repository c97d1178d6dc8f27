// The HTML walk and the clean-up after it on any bytes (the file reader checks UTF-8
// first; the page fetch hands over whatever the page decoded to).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "extract/clean.hpp"
#include "extract/html.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text =
      trelvik::extract_html_text(std::string_view(reinterpret_cast<const char*>(data), size));
  (void)trelvik::clean_extracted_text(text, 1000);
  return 0;
}
