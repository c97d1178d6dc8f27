/*
 * Decodes, validates and re-encodes UTF-8 strictly, and converts UTF-16 to UTF-8.
 * next_utf8_multibyte is the one decoder of non-ASCII sequences. is_valid_utf8 calls it between
 * ASCII runs, and utf8_lossy reaches it through next_utf8, using the position it leaves to replace
 * each maximal invalid prefix with one U+FFFD. append_utf8 writes the encoded output for both
 * utf8_lossy and utf16_to_utf8.
 */
#include "base/utf8.hpp"

namespace trelvik {

std::optional<char32_t> next_utf8_multibyte(std::string_view s, std::size_t& pos) {
  const auto b0 = static_cast<unsigned char>(s[pos]);
  // Well-formed sequences (Unicode Table 3-7): the allowed range of the second byte
  // depends on the first.
  int len = 0;
  // The second byte's range narrows for four lead bytes. E0 needs at least A0 and F0 at least 90,
  // which rules out overlong forms. ED stops at 9F so the surrogates U+D800..U+DFFF are excluded,
  // and F4 stops at 8F so nothing exceeds U+10FFFF.
  unsigned lo = 0x80, hi = 0xBF;
  char32_t c = 0;
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    len = 2;
    c = b0 & 0x1F;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    len = 3;
    c = b0 & 0x0F;
    if (b0 == 0xE0) lo = 0xA0;
    if (b0 == 0xED) hi = 0x9F;
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    len = 4;
    c = b0 & 0x07;
    if (b0 == 0xF0) lo = 0x90;
    if (b0 == 0xF4) hi = 0x8F;
  } else {
    ++pos;
    return std::nullopt;
  }
  std::size_t p = pos + 1;
  for (int i = 1; i < len; ++i, ++p) {
    if (p >= s.size()) {
      pos = p;
      return std::nullopt;
    }
    const auto b = static_cast<unsigned char>(s[p]);
    const unsigned l = i == 1 ? lo : 0x80, h = i == 1 ? hi : 0xBF;
    // The failing byte is not consumed. For E2 82 41, pos moves two bytes to the 41, so one U+FFFD
    // stands for E2 82 and the A is decoded next as its own character.
    if (b < l || b > h) {
      pos = p;  // the maximal invalid prefix ends before this byte
      return std::nullopt;
    }
    c = (c << 6) | (b & 0x3F);
  }
  pos = p;
  return c;
}

void append_utf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

bool is_valid_utf8(std::string_view s) {
  std::size_t pos = 0;
  while (pos < s.size()) {
    // ASCII runs are skipped eight bytes at a time. Each stop is at a non-ASCII byte, which starts
    // exactly one multibyte decode.
    pos += ascii_prefix_length(s.substr(pos));
    if (pos < s.size() && !next_utf8_multibyte(s, pos)) return false;
  }
  return true;
}

std::string utf8_lossy(std::string_view s) {
  // Valid input is copied unchanged. Otherwise valid sequences are copied byte for byte and each
  // invalid prefix becomes one encoded U+FFFD.
  if (is_valid_utf8(s)) return std::string(s);
  std::string out;
  out.reserve(s.size());
  std::size_t pos = 0;
  while (pos < s.size()) {
    const std::size_t start = pos;
    if (next_utf8(s, pos)) {
      out.append(s.data() + start, pos - start);
    } else {
      append_utf8(out, REPLACEMENT_CHARACTER);
    }
  }
  return out;
}

std::string utf16_to_utf8(std::u16string_view units) {
  std::string out;
  out.reserve(units.size());
  for (std::size_t i = 0; i < units.size(); ++i) {
    char32_t c = units[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
        units[i + 1] <= 0xDFFF) {
      // Example: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, and both units are
      // consumed.
      c = 0x10000 + ((c - 0xD800) << 10) + (units[i + 1] - 0xDC00);
      ++i;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      c = REPLACEMENT_CHARACTER;
    }
    append_utf8(out, c);
  }
  return out;
}

}  // namespace trelvik
