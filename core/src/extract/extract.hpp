#pragma once
// extract_file_text: one local file to one cleaned plain text.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "base/error.hpp"

namespace trelvik {

// Finds the file's kind from its name, refuses URLs, non-regular files and files over
// the kind's size limit, runs the kind's reader on the calling thread (the PDF strategy
// runs its second reader on a thread of its own), and returns the reader's text after
// clean_extracted_text(text, max_chars). An empty text is no error here. A reader that
// throws fails with Extraction "blocking task failed: {what}".
ConvertResult<std::string> extract_file_text(const std::filesystem::path& path,
                                             std::uint64_t max_chars);

// The cleaned text of the web page at `url` (possibly empty): fetch_page, decoded
// (decode_page_body), read as HTML, then clean_extracted_text(text, max_chars). Failures
// are fetch_page's, and Extraction not_a_web_page_error(kind) for a body that is not text
// (non_text_body_kind).
ConvertResult<std::string> extract_text_from_url(std::string_view url, std::uint64_t max_chars);

}  // namespace trelvik
