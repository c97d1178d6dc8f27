#pragma once
// UTF-8 at the byte level: decoding one scalar value, validation, lossy repair and
// encoding. Strict throughout: overlong forms, surrogates and values above U+10FFFF are
// not valid.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

namespace trelvik {

inline constexpr char32_t REPLACEMENT_CHARACTER = U'\uFFFD';
// U+FEFF in UTF-8: the byte-order mark some writers put before a text.
inline constexpr std::string_view UTF8_BYTE_ORDER_MARK = "\xEF\xBB\xBF";

// `s` without one leading byte-order mark.
inline std::string_view without_byte_order_mark(std::string_view s) {
  if (s.starts_with(UTF8_BYTE_ORDER_MARK)) s.remove_prefix(UTF8_BYTE_ORDER_MARK.size());
  return s;
}

// Decodes one scalar value from `s` at byte offset `pos` (pos < s.size()) and advances
// `pos` past it. An invalid or truncated sequence gives nullopt and advances `pos` by the
// length of its maximal invalid prefix (at least 1 byte), as the WHATWG / Unicode
// "replacement" practice does.
// Most text is ASCII: that byte is decoded inline.
std::optional<char32_t> next_utf8_multibyte(std::string_view s, std::size_t& pos);
inline std::optional<char32_t> next_utf8(std::string_view s, std::size_t& pos) {
  const auto b0 = static_cast<unsigned char>(s[pos]);
  if (b0 < 0x80) {
    ++pos;
    return b0;
  }
  return next_utf8_multibyte(s, pos);
}

// The length of the ASCII run at the start of `s`, looked at eight bytes at a time.
inline std::size_t ascii_prefix_length(std::string_view s) {
  std::size_t i = 0;
  for (; i + 8 <= s.size(); i += 8) {
    std::uint64_t word;
    std::memcpy(&word, s.data() + i, 8);
    if ((word & 0x8080808080808080ULL) != 0) break;
  }
  while (i < s.size() && static_cast<unsigned char>(s[i]) < 0x80) ++i;
  return i;
}

// Appends the UTF-8 form of `c` (a scalar value) to `out`.
void append_utf8(std::string& out, char32_t c);

// True when `s` is well-formed UTF-8.
bool is_valid_utf8(std::string_view s);

// `s` with each invalid sequence (maximal invalid prefix) replaced by U+FFFD ("lossy"
// decoding).
std::string utf8_lossy(std::string_view s);

// UTF-16 code units as UTF-8: each surrogate pair as its scalar value, each lone
// surrogate as U+FFFD.
std::string utf16_to_utf8(std::u16string_view units);

// Visits each scalar value of `s` with its raw bytes; each invalid byte is visited on its
// own as U+FFFD (with the bytes of U+FFFD).
template <class F>
void for_each_code_point(std::string_view s, F&& f) {
  for (std::size_t i = 0; i < s.size();) {
    const std::size_t start = i;
    if (auto c = next_utf8(s, i)) {
      f(*c, s.substr(start, i - start));
    } else {
      f(REPLACEMENT_CHARACTER, std::string_view("\xEF\xBF\xBD"));
      i = start + 1;
    }
  }
}

}  // namespace trelvik
