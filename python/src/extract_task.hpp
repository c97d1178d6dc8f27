#pragma once
// extract_text_task: the task of the Python function
// `extract_text`. Runs on SHARED_RUNTIME; touches no Python object.
#include <cstdint>
#include <string>

#include "converter/task_error.hpp"

namespace trelvik::py {

// Awaits extract_file_text (path, max_chars): its text, also an empty one, or the
// ConvertError's display text as the RuntimeError message.
TaskResult<std::string> extract_text_task(const std::string& path, std::uint64_t max_chars);

}  // namespace trelvik::py
