/*
 * Maps a path or URL text to a FileKind and gives each kind its size limit in MiB.
 * detect_file_type first tests for an http or https prefix. Otherwise it takes the extension from
 * path_extension, lower-cases it and matches it against a fixed set. detect_path_file_type checks
 * that the path bytes are valid UTF-8 before handing them on.
 */
#include "extract/file_kind.hpp"

#include "base/unicode.hpp"

namespace trelvik {

std::uint64_t size_limit_mb(FileKind kind) {
  return kind == FileKind::Txt || kind == FileKind::Html ? MAX_TEXT_INPUT_MB : MAX_BINARY_INPUT_MB;
}

std::optional<std::string_view> path_extension(std::string_view p) {
  // Find the last normal component: drop trailing separators and "." components.
  for (;;) {
    while (!p.empty() && p.back() == '/') p.remove_suffix(1);
    // A lone ".", or a path reduced to it, names no file.
    if (p == ".") return std::nullopt;
    // "a/b/." loses its final "." here, then its slash on the next pass, so the name examined is
    // "b".
    if (p.size() >= 2 && p.substr(p.size() - 2) == "/.") {
      p.remove_suffix(1);
      continue;
    }
    break;
  }
  const std::size_t slash = p.rfind('/');
  std::string_view name = slash == std::string_view::npos ? p : p.substr(slash + 1);
  if (name.empty() || name == "..") return std::nullopt;
  const std::size_t dot = name.rfind('.');
  // A name whose only dot is its first character, as ".bashrc", has no extension, while "a."
  // yields an empty one.
  if (dot == std::string_view::npos || dot == 0) return std::nullopt;
  return name.substr(dot + 1);
}

ConvertResult<FileKind> detect_file_type(std::string_view text) {
  if (text.starts_with("http://") || text.starts_with("https://")) return FileKind::Url;
  const auto ext = path_extension(text);
  if (!ext) return Err{ConvertError::unsupported_format("(no extension)")};
  const std::string lower = ascii_lower(*ext);
  if (lower == "pdf") return FileKind::Pdf;
  if (lower == "docx") return FileKind::Docx;
  if (lower == "txt") return FileKind::Txt;
  if (lower == "xls" || lower == "xlsx" || lower == "xlsm") return FileKind::Spreadsheet;
  if (lower == "htm" || lower == "html") return FileKind::Html;
  return Err{ConvertError::unsupported_format(lower)};
}

ConvertResult<FileKind> detect_path_file_type(const std::filesystem::path& path) {
  const std::string& native = path.native();
  if (!is_valid_utf8(native)) return Err{ConvertError::unsupported_format("(invalid path)")};
  return detect_file_type(native);
}

std::string make_url_input_error() { return "Use extract_text_from_url() for URL inputs"; }

}  // namespace trelvik
