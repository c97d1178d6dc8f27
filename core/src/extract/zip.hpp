#pragma once
// Reading members of a ZIP container held in memory (DOCX, XLSX, XLSB, ODS packages),
// through libzip, with a bound on the bytes inflated for one document.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "base/result.hpp"

namespace trelvik {

// At most this many bytes are inflated from all members of one package together.
inline constexpr std::uint64_t MAX_ZIP_INFLATED_BYTES = 1ULL << 30;  // 1 GiB

class ZipPackage {
 public:
  // Opens the archive in `data` (kept alive by the package). Error: libzip's text.
  // `inflate_limit`: the most bytes that all reads together may inflate.
  static Result<ZipPackage, std::string> open(std::shared_ptr<const std::string> data,
                                             std::uint64_t inflate_limit = MAX_ZIP_INFLATED_BYTES);
  static Result<ZipPackage, std::string> open(std::string data,
                                             std::uint64_t inflate_limit = MAX_ZIP_INFLATED_BYTES);

  ZipPackage(ZipPackage&&) noexcept;
  ZipPackage& operator=(ZipPackage&&) noexcept;
  ~ZipPackage();

  // True when a member of this name exists (exact name, else ASCII case-insensitive).
  bool contains(std::string_view name) const;

  // The member's inflated bytes. Errors: "member not found: NAME", libzip's text, a member
  // larger than its declared size, or the inflate limit ("ZIP members inflate past the
  // 1 GiB limit"). Every byte inflated counts against the limit, for all reads of this
  // package together; a member whose declared size passes what is left fails at once.
  Result<std::string, std::string> read(std::string_view name);

  std::uint64_t inflated_bytes() const { return inflated_; }
  // True once a read has failed on the inflate limit.
  bool limit_reached() const { return limit_reached_; }

 private:
  struct Impl;
  explicit ZipPackage(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
  std::uint64_t limit_ = MAX_ZIP_INFLATED_BYTES;
  std::uint64_t inflated_ = 0;
  bool limit_reached_ = false;
};

// "/xl/worksheets/sheet1.xml" or "worksheets/sheet1.xml" seen from "xl/workbook.xml":
// the member name that a relationship target names (leading "/" = from the package
// root, "." and ".." resolved).
std::string resolve_part_name(std::string_view source_part, std::string_view target);

}  // namespace trelvik
