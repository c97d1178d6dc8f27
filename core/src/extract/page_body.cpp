#include "extract/page_body.hpp"

#include <array>

#include "base/utf8.hpp"

namespace trelvik {

namespace {

// Bytes expected at an offset of the body.
struct Mark {
  std::size_t offset;
  std::string_view bytes;
};

// A file kind told by its leading bytes: every mark must match (a second mark keeps
// short or common first marks, such as "BM" or "RIFF", from matching ordinary text).
struct Signature {
  std::string_view kind;
  Mark first;
  Mark second{0, {}};
};

using namespace std::string_view_literals;

constexpr std::string_view PDF = "a PDF document";
constexpr std::string_view ZIP_OFFICE = "a ZIP-based office document";
constexpr std::string_view OLE_OFFICE = "an OLE office document";
constexpr std::string_view IMAGE = "an image";
constexpr std::string_view BINARY = "binary data";

constexpr std::array<Signature, 14> SIGNATURES{{
    {PDF, {0, "%PDF-"sv}},
    {ZIP_OFFICE, {0, "PK\x03\x04"sv}},
    {OLE_OFFICE, {0, "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"sv}},
    {IMAGE, {0, "\x89PNG\r\n\x1A\n"sv}},
    {IMAGE, {0, "\xFF\xD8\xFF"sv}},
    {IMAGE, {0, "GIF87a"sv}},
    {IMAGE, {0, "GIF89a"sv}},
    {IMAGE, {0, "RIFF"sv}, {8, "WEBP"sv}},
    {IMAGE, {0, "II*\0"sv}},
    {IMAGE, {0, "MM\0*"sv}},
    {IMAGE, {0, "BM"sv}, {6, "\0\0\0\0"sv}},  // the header's reserved fields are zero
    {IMAGE, {0, "\0\0\1\0"sv}},                // ICO
    {IMAGE, {4, "ftypavif"sv}},
    {IMAGE, {4, "ftypheic"sv}},
}};

bool has(std::string_view body, const Mark& m) {
  return body.size() >= m.offset + m.bytes.size() && body.substr(m.offset, m.bytes.size()) == m.bytes;
}

// Bytes of `s` that belong to no valid UTF-8 sequence.
std::size_t invalid_utf8_bytes(std::string_view s) {
  std::size_t invalid = 0;
  std::size_t pos = 0;
  while (pos < s.size()) {
    pos += ascii_prefix_length(s.substr(pos));
    if (pos >= s.size()) break;
    const std::size_t start = pos;
    if (!next_utf8(s, pos)) invalid += pos - start;
  }
  return invalid;
}

}  // namespace

std::optional<std::string_view> non_text_body_kind(std::string_view body, bool read_as_utf8) {
  for (const Signature& sig : SIGNATURES)
    if (has(body, sig.first) && has(body, sig.second)) return sig.kind;
  const std::string_view head = body.substr(0, PAGE_BODY_SNIFF_BYTES);
  if (head.find('\0') != std::string_view::npos) return BINARY;
  if (read_as_utf8 && invalid_utf8_bytes(head) * 100 > head.size() * MAX_INVALID_UTF8_PERCENT) return BINARY;
  return std::nullopt;
}

std::string not_a_web_page_error(std::string_view kind) {
  std::string m = "URL did not return a web page (found ";
  m += kind;
  m += ") \u2014 download the file and use to_json_bytes_with_report";
  return m;
}

}  // namespace trelvik
