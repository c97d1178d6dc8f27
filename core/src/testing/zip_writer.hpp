#pragma once
// ZIP archives written byte by byte for tests and fuzz harnesses: members stored or
// pre-deflated, with the sizes and CRCs the caller gives (so a test can also lie).
#include <cstdint>
#include <string>
#include <vector>

#include <zlib.h>

namespace trelvik::testing {

struct ZipMember {
  std::string name;
  std::string data;  // raw deflate data (method 8) or stored bytes (method 0)
  std::uint32_t crc;
  std::uint32_t size;  // declared uncompressed size
  std::uint16_t method;
};

inline void put16(std::string& s, std::uint16_t v) {
  s.push_back(static_cast<char>(v & 0xFF));
  s.push_back(static_cast<char>(v >> 8));
}
inline void put32(std::string& s, std::uint32_t v) {
  put16(s, static_cast<std::uint16_t>(v & 0xFFFF));
  put16(s, static_cast<std::uint16_t>(v >> 16));
}

// A ZIP archive written byte by byte (no ZIP64).
inline std::string build_zip(const std::vector<ZipMember>& members) {
  std::string out, central;
  for (const auto& m : members) {
    const auto offset = static_cast<std::uint32_t>(out.size());
    auto header = [&](std::string& s, bool central_entry) {
      put32(s, central_entry ? 0x02014b50 : 0x04034b50);
      if (central_entry) put16(s, 20);
      put16(s, 20);
      put16(s, 0);
      put16(s, m.method);
      put16(s, 0);
      put16(s, 0x21);
      put32(s, m.crc);
      put32(s, static_cast<std::uint32_t>(m.data.size()));
      put32(s, m.size);
      put16(s, static_cast<std::uint16_t>(m.name.size()));
      put16(s, 0);
      if (central_entry) {
        put16(s, 0);
        put16(s, 0);
        put16(s, 0);
        put32(s, 0);
        put32(s, offset);
      }
      s += m.name;
    };
    header(out, false);
    out += m.data;
    header(central, true);
  }
  const auto cd_offset = static_cast<std::uint32_t>(out.size());
  out += central;
  put32(out, 0x06054b50);
  put16(out, 0);
  put16(out, 0);
  put16(out, static_cast<std::uint16_t>(members.size()));
  put16(out, static_cast<std::uint16_t>(members.size()));
  put32(out, static_cast<std::uint32_t>(central.size()));
  put32(out, cd_offset);
  put16(out, 0);
  return out;
}

inline ZipMember stored(std::string name, std::string data) {
  const auto crc = static_cast<std::uint32_t>(
      crc32(0, reinterpret_cast<const Bytef*>(data.data()), static_cast<uInt>(data.size())));
  const auto size = static_cast<std::uint32_t>(data.size());
  return {std::move(name), std::move(data), crc, size, 0};
}

}  // namespace trelvik::testing
