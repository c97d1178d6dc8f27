#pragma once
// extract_file_text: one local file to one cleaned plain text.
#include <cstdint>
#include <filesystem>
#include <string>

#include "converter/error.hpp"

namespace trelvik {

// Finds the file's kind from its name, refuses URLs, non-regular files and files over
// the kind's size limit, runs the kind's reader on the shared runtime's blocking pool
// (the PDF strategy runs its own blocking tasks), and returns the reader's text after
// clean_extracted_text(text, max_chars). An empty text is no error here.
//
// Blocking: the calling thread waits for the reader. Call it from a task of
// Runtime::shared() (or any thread); it never runs a reader on the caller's thread.
ConvertResult<std::string> extract_file_text(const std::filesystem::path& path,
                                             std::uint64_t max_chars);

}  // namespace trelvik
