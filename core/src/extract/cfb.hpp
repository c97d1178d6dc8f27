#pragma once
// A reader of OLE2 / Compound File Binary containers ([MS-CFB]), enough to take a named
// stream (the "Workbook" of an .xls file) out of the file's bytes.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.hpp"

namespace trelvik {

class CompoundFile {
 public:
  // Checks the header and reads the sector tables and the directory. Error: a text
  // naming what is wrong ("not an OLE2 compound file (bad signature)", ...).
  static Result<CompoundFile, std::string> open(std::string_view data);

  // The stream of this name directly under the root storage (ASCII case-insensitive), or
  // nullopt when there is none. Error: a broken sector chain.
  Result<std::optional<std::string>, std::string> read_root_stream(std::string_view name) const;

 private:
  struct Entry {
    std::u16string name;
    std::uint8_t type = 0;  // 1 storage, 2 stream, 5 root
    std::uint32_t left = 0xFFFFFFFF, right = 0xFFFFFFFF, child = 0xFFFFFFFF;
    std::uint32_t start = 0;
    std::uint64_t size = 0;
  };
  explicit CompoundFile(std::string_view data) : data_(data) {}
  Result<std::string, std::string> read_chain(std::uint32_t start, std::uint64_t size,
                                              bool mini) const;

  std::string_view data_;
  std::uint32_t sector_size_ = 512;
  std::uint32_t mini_sector_size_ = 64;
  std::uint32_t mini_cutoff_ = 4096;
  std::vector<std::uint32_t> fat_;
  std::vector<std::uint32_t> mini_fat_;
  std::vector<Entry> entries_;
  std::string mini_stream_;
};

}  // namespace trelvik
