#pragma once
// Bounded whole-file reading for the readers of the file road.
#include <cstdint>
#include <filesystem>
#include <string>

#include "base/result.hpp"

namespace trelvik {

// "input file too large ({size} bytes, limit {limit_mb} MB)".
std::string too_large_text(std::uint64_t size, std::uint64_t limit_mb);

// Reads the whole file at `path`, which must be a regular file (after following links),
// into memory, never reading more than `limit_mb` MiB + 1 byte. Errors are plain texts:
// the OS error text (os_error_text), "not a regular file", or too_large_text.
// Opening never blocks on a FIFO.
Result<std::string, std::string> read_regular_file(const std::filesystem::path& path,
                                                   std::uint64_t limit_mb);

}  // namespace trelvik
