#include "extract_task.hpp"

#include <filesystem>

#include "converter/extractor/extract.hpp"

namespace trelvik::py {

TaskResult<std::string> extract_text_task(const std::string& path, std::uint64_t max_chars) {
  // The path text is UTF-8 from Python; on POSIX a path holds it byte for byte.
  ConvertResult<std::string> text = extract_file_text(std::filesystem::path(path), max_chars);
  if (!text) return Err(convert_error_to_task_error(text.error()));
  return std::move(text.value());
}

}  // namespace trelvik::py
