#pragma once
// Valid containers built around fuzzer bytes, so that mutations reach the XML and BIFF
// readers instead of stopping at a ZIP checksum or a compound-file sector table.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace trelvik::testing {

// A ZIP archive of stored (uncompressed) members with correct CRCs and sizes.
std::string stored_zip(const std::vector<std::pair<std::string, std::string>>& members);

// A version 3 compound file (512-byte sectors) whose root storage holds one stream of this
// name with these bytes. The mini-stream cutoff is 0, so every stream lives in regular
// sectors and the harness needs no mini FAT; readers take the cutoff from the header.
std::string compound_file_with_stream(std::u16string_view name, std::string_view stream);

// Splits fuzzer input into `count` parts at each "\n====\n"; missing parts are nullopt-like
// (empty and flagged false), extra separators stay inside the last part.
struct Parts {
  std::vector<std::string> text;
  std::vector<bool> present;
};
Parts split_parts(std::string_view input, std::size_t count);

}  // namespace trelvik::testing
