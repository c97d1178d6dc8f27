#pragma once
// File kinds and size limits of the file road.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "base/error.hpp"

namespace trelvik {

enum class FileKind : std::uint8_t { Pdf, Docx, Txt, Spreadsheet, Html, Url };

// Size limits in whole MiB (as the messages name them) and in bytes.
inline constexpr std::uint64_t MAX_TEXT_INPUT_MB = 100;
inline constexpr std::uint64_t MAX_BINARY_INPUT_MB = 500;
inline constexpr std::uint64_t MAX_TEXT_INPUT_BYTES = MAX_TEXT_INPUT_MB * 1024 * 1024;
inline constexpr std::uint64_t MAX_BINARY_INPUT_BYTES = MAX_BINARY_INPUT_MB * 1024 * 1024;

// The limit that applies to a kind, in MiB: 100 for Txt and Html, 500 for the others.
std::uint64_t size_limit_mb(FileKind kind);

// The kind of a path text: Url for "http://..." / "https://..." (exact, case-sensitive),
// else by the lower-cased (ASCII) extension of the last path component.
// Errors: UnsupportedFormat "(no extension)" or the lower-cased extension (maybe empty).
ConvertResult<FileKind> detect_file_type(std::string_view path_text);

// detect_file_type on the path's text; a path that is not valid UTF-8 gives
// UnsupportedFormat "(invalid path)".
ConvertResult<FileKind> detect_path_file_type(const std::filesystem::path& path);

// "Use extract_text_from_url() for URL inputs".
std::string make_url_input_error();

// The extension of the path text's file name: the text after the
// last "." of the last component (trailing separators and "." components ignored);
// nullopt for no file name, a name without a dot, or a name whose only dot is its first
// character; an empty text for a name ending in a dot. Not lower-cased.
std::optional<std::string_view> path_extension(std::string_view path_text);

}  // namespace trelvik
