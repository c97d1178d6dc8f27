#pragma once
// What a fetched URL body is when it is not a web page. The URL road reads its body as
// HTML text; a PDF, an office file, an image or other binary data read that way is mostly
// replacement characters, and would be sent to the paid model all the same. Such a body
// is refused before any model request, naming what was found.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace trelvik {

// How much of the body the text test looks at.
inline constexpr std::size_t PAGE_BODY_SNIFF_BYTES = 64 * 1024;
// A body read as UTF-8 whose first PAGE_BODY_SNIFF_BYTES hold more than this share of
// bytes outside valid UTF-8 sequences is binary data.
inline constexpr std::size_t MAX_INVALID_UTF8_PERCENT = 10;

// What `body` is when it is not text: by its leading bytes "a PDF document", "a ZIP-based
// office document", "an OLE office document", "an image" (PNG, JPEG, GIF, WebP, TIFF,
// BMP, ICO, AVIF, HEIC); else "binary data" when its first PAGE_BODY_SNIFF_BYTES hold a
// NUL byte or, when the body is read as UTF-8 (`read_as_utf8`: no other charset
// declared), more than MAX_INVALID_UTF8_PERCENT % invalid UTF-8. None for text (an empty
// body included).
std::optional<std::string_view> non_text_body_kind(std::string_view body, bool read_as_utf8);

// "URL did not return a web page (found {kind}) — download the file and use
// to_json_bytes_with_report".
std::string not_a_web_page_error(std::string_view kind);

}  // namespace trelvik
