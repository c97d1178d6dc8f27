#pragma once
// The plain text file reader.
#include <filesystem>
#include <string>

#include "base/error.hpp"

namespace trelvik {

// The whole file as strict UTF-8 (a byte-order mark stays as a character). Errors:
// ConvertError::Extraction with the OS error text alone, "not a regular file", the size
// limit text (100 MB), or "stream did not contain valid UTF-8". Blocking.
ConvertResult<std::string> read_text_file(const std::filesystem::path& path);

}  // namespace trelvik
