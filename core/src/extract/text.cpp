/*
 * Reads a whole regular file under the text size limit and returns its bytes only when they form
 * valid UTF-8; every failure becomes an extraction error.
 */
#include "extract/text.hpp"

#include "extract/file_kind.hpp"
#include "extract/file_read.hpp"
#include "base/utf8.hpp"

namespace trelvik {

ConvertResult<std::string> read_text_file(const std::filesystem::path& path) {
  auto data = read_regular_file(path, MAX_TEXT_INPUT_MB);
  // The reader's message is kept unchanged as the error text.
  if (!data) return Err{ConvertError::extraction(std::move(data).error())};
  if (!is_valid_utf8(*data)) {
    return Err{ConvertError::extraction("stream did not contain valid UTF-8")};
  }
  return std::move(data).value();
}

}  // namespace trelvik
