// The JSON text reader on any bytes: the value parser with the printers, and the sheet
// reader with the validator and the findings printer (what validate_json runs).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "checks/findings.hpp"
#include "json/text_reader.hpp"
#include "json/write.hpp"
#include "records/root.hpp"

using namespace trelvik;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (auto v = parse_json_value(text)) {
    // What the printers write reads back as the same value.
    const std::string compact = to_compact(*v);
    auto again = parse_json_value(compact);
    if (!again || *again != *v) std::abort();
    (void)print_pretty(prune_empty_values(*v));
  }
  if (auto root = parse_sds_root(text)) {
    (void)print_pretty(write_sds_root(*root));
    (void)write_findings_pretty(validate_to_findings(*root));
  }
  return 0;
}
