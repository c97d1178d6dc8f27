#pragma once
// Little-endian unsigned integers read from raw bytes (the caller checks the bounds).
#include <cstdint>

namespace trelvik {

inline std::uint16_t le16(const char* p) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(p[0]) |
                                    (static_cast<unsigned char>(p[1]) << 8));
}

inline std::uint32_t le32(const char* p) {
  return static_cast<std::uint32_t>(le16(p)) | (static_cast<std::uint32_t>(le16(p + 2)) << 16);
}

}  // namespace trelvik
