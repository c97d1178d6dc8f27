#pragma once
// The DOCX reader.
#include <filesystem>
#include <string>

#include "base/error.hpp"

namespace trelvik {

// The text of the main document's body, one piece per top-level item joined with "\r\n":
// a paragraph gives its run texts concatenated (w:tab as TAB, w:br/w:cr as a line feed;
// an empty paragraph an empty piece), a content control its inner pieces, a table one piece
// per non-empty row (non-empty cell texts joined with TAB); other items nothing.
// Errors: ConvertError::Docx "open failed: {}" (file, ZIP, missing document part) or
// "parse failed: {}" (XML, not WordprocessingML, inflate limit, XML tree memory limit).
// Content controls and custom XML may nest to any depth (walked iteratively). Blocking.
ConvertResult<std::string> extract_docx_text(const std::filesystem::path& path);

// The same from the package bytes in memory.
ConvertResult<std::string> extract_docx_text_from_bytes(std::string data);

}  // namespace trelvik
