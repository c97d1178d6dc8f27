#pragma once
// Helpers of the extractor tests: a scratch folder and file writers.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include <zlib.h>

namespace trelvik::testing {

inline std::filesystem::path data_path(std::string_view name) {
  return std::filesystem::path(TEST_DATA_DIR) / std::string(name);
}

inline std::string read_bytes(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A folder under the system's temporary directory, removed with its contents at the end.
class ScratchDir {
 public:
  ScratchDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "trelvik-extractor-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
    path_ = tmpl;
  }
  ~ScratchDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(std::string_view name) const { return path_ / std::string(name); }

  std::filesystem::path write(std::string_view name, std::string_view bytes) const {
    const auto p = *this / name;
    std::ofstream out(p, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return p;
  }

 private:
  std::filesystem::path path_;
};

// --- ZIP archives built in memory ------------------------------------------------------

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

// A member that inflates to `mib` MiB of spaces from about `mib` KiB: one fully flushed
// deflate chunk for 1 MiB, repeated, then an empty final block. `declared` is the size
// written in the headers (the truth unless a test wants a lying archive).
inline ZipMember bomb(std::string name, std::uint32_t mib, std::uint32_t declared) {
  std::string chunk_in(1 << 20, ' ');
  z_stream z{};
  EXPECT_EQ(deflateInit2(&z, 9, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY), Z_OK);
  std::string chunk(1 << 16, '\0');
  z.next_in = reinterpret_cast<Bytef*>(chunk_in.data());
  z.avail_in = static_cast<uInt>(chunk_in.size());
  z.next_out = reinterpret_cast<Bytef*>(chunk.data());
  z.avail_out = static_cast<uInt>(chunk.size());
  EXPECT_EQ(deflate(&z, Z_FULL_FLUSH), Z_OK);
  EXPECT_EQ(z.avail_in, 0u);
  chunk.resize(chunk.size() - z.avail_out);
  deflateEnd(&z);
  std::string data;
  data.reserve(chunk.size() * mib + 2);
  uLong crc = crc32(0, Z_NULL, 0);
  const uLong chunk_crc =
      crc32(0, reinterpret_cast<const Bytef*>(chunk_in.data()), static_cast<uInt>(chunk_in.size()));
  for (std::uint32_t i = 0; i < mib; ++i) {
    data += chunk;
    crc = crc32_combine(crc, chunk_crc, static_cast<z_off_t>(chunk_in.size()));
  }
  data += std::string("\x03\x00", 2);  // a final, empty block with fixed codes
  return {std::move(name), std::move(data), static_cast<std::uint32_t>(crc), declared, 8};
}

}  // namespace trelvik::testing
