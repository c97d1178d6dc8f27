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

#include "testing/zip_writer.hpp"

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
