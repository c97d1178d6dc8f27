#pragma once
// The HTML walk shared by the HTML file reader and the page fetch
//.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "base/error.hpp"

namespace trelvik {

// Parses `html` (UTF-8) with an error-tolerant HTML5 parser and returns its body text:
// block elements on lines of their own, each kept text node trimmed and followed by one
// space, tables as one TAB-joined line per row; nav/style/script/header/footer/noscript
// skipped. Never fails (an empty text when there is no body). The result still needs
// clean_extracted_text.
// On input whose tree would pass MAX_HTML_TREE_BYTES the result is the empty text;
// read_html_text says so instead.
std::string extract_html_text(std::string_view html);

// extract_html_text, failing with ConvertError::Extraction "HTML document tree larger
// than 512 MiB" when the parsed tree would pass MAX_HTML_TREE_BYTES.
ConvertResult<std::string> read_html_text(std::string_view html);

// Robustness limits of the walk (real pages stay far below them):
// elements nested deeper than this are flattened before parsing (their tags dropped,
// their text kept; script-like elements beyond it dropped with their contents), since
// HTML tree building is quadratic in the nesting depth. Browsers cap the depth likewise.
inline constexpr std::size_t MAX_HTML_NESTING = 512;
// Tables nested deeper than this are flattened the same way: every row of a nested table
// repeats the text of all tables inside it, so deep table nesting is quadratic too.
inline constexpr std::size_t MAX_HTML_TABLE_NESTING = 32;
// The walk stops adding text once its output has reached this many bytes (nested tables
// repeat inner text in every enclosing row).
inline constexpr std::size_t MAX_HTML_TEXT_BYTES = 256u << 20;

// The most memory the parsed tree of one document may take (ordinary pages need a few
// dozen bytes per byte of markup; a page of millions of tiny elements needs gigabytes).
inline constexpr std::uint64_t MAX_HTML_TREE_BYTES = 512ULL << 20;

// The markup with elements nested deeper than `max_depth` (or tables deeper than
// MAX_HTML_TABLE_NESTING) flattened as described above,
// or nullopt when nothing is nested that deep. A cheap scan, not an HTML parser.
std::optional<std::string> flatten_deep_markup(std::string_view html, std::size_t max_depth);

// The HTML file reader: the file read as by read_text_file (strict UTF-8, 100 MB limit;
// a charset declared in the document is ignored), then extract_html_text. Errors:
// ConvertError::Extraction as read_text_file. Blocking.
ConvertResult<std::string> read_html_file(const std::filesystem::path& path);

}  // namespace trelvik
