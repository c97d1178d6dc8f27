/*
 * Decodes, validates, repairs, trims and measures UTF-8 text, and converts text in other code
 * pages to UTF-8 through iconv. next_utf8 is the one decoder. It moves a byte offset past either
 * one character or its maximal invalid prefix, so every scanner here walks a string in the same
 * steps. utf8_lossy and decode_code_page turn invalid input into U+FFFD, while is_valid_utf8 only
 * reports it.
 */
#include "platform/unicode.hpp"

#include <iconv.h>
#include <unicode/uchar.h>

#include <cerrno>
#include <cstring>

namespace trelvik {

// Requires pos < s.size(). On failure pos still moves by at least one byte, so callers that loop
// on it always progress. Example: for E0 80 the second byte must lie in A0..BF, so only E0 fails
// here and 80 fails on its own next.
std::optional<char32_t> next_utf8(std::string_view s, std::size_t& pos) {
  const auto b0 = static_cast<unsigned char>(s[pos]);
  if (b0 < 0x80) {
    ++pos;
    return b0;
  }
  // Well-formed sequences (Unicode Table 3-7): the allowed range of the second byte
  // depends on the first.
  int len = 0;
  // These bounds apply to the second byte only. Narrowing them after E0, ED, F0 and F4 rejects
  // overlong forms, surrogates and values past U+10FFFF.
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
      // A sequence cut off by the end of the text consumes the whole tail as one failure.
      pos = p;
      return std::nullopt;
    }
    const auto b = static_cast<unsigned char>(s[p]);
    const unsigned l = i == 1 ? lo : 0x80, h = i == 1 ? hi : 0xBF;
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
    // ASCII fast path.
    if (static_cast<unsigned char>(s[pos]) < 0x80) {
      ++pos;
      continue;
    }
    if (!next_utf8(s, pos)) return false;
  }
  return true;
}

// Valid sequences are copied byte for byte and each failure becomes one U+FFFD. So E2 82 at the
// end of the text gives one replacement, while E0 80 gives two.
std::string utf8_lossy(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  std::size_t pos = 0;
  while (pos < s.size()) {
    const std::size_t start = pos;
    if (auto c = next_utf8(s, pos)) {
      out.append(s.data() + start, pos - start);
    } else {
      append_utf8(out, REPLACEMENT_CHARACTER);
    }
  }
  return out;
}

bool is_white_space(char32_t c) {
  // ASCII white space is space and 0x09..0x0D; above ASCII, ICU's White_Space property decides.
  if (c < 0x80) return c == ' ' || (c >= 0x09 && c <= 0x0D);
  return u_isUWhiteSpace(static_cast<UChar32>(c)) != 0;
}

std::string_view trim_white_space(std::string_view s) {
  std::size_t begin = 0;
  while (begin < s.size()) {
    std::size_t p = begin;
    auto c = next_utf8(s, p);
    if (!c || !is_white_space(*c)) break;
    begin = p;
  }
  std::size_t end = s.size();
  while (end > begin) {
    // Step back to the start of the last character (at most 4 bytes back).
    std::size_t start = end - 1;
    // Steps back over at most three continuation bytes and never below begin. Example: a trailing
    // U+3000 (E3 80 80) moves start from end-1 to end-3.
    while (start > begin && end - start < 4 &&
           (static_cast<unsigned char>(s[start]) & 0xC0) == 0x80) {
      --start;
    }
    std::size_t p = start;
    auto c = next_utf8(s, p);
    // The last character must be valid and end exactly at end; otherwise trimming stops.
    if (p != end || !c || !is_white_space(*c)) break;
    end = start;
  }
  return s.substr(begin, end - begin);
}

bool is_blank(std::string_view s) { return trim_white_space(s).empty(); }

// An invalid prefix counts as one, so the result equals the number of characters utf8_lossy(s)
// produces.
std::size_t count_scalar_values(std::string_view s) {
  std::size_t n = 0, pos = 0;
  while (pos < s.size()) {
    if (static_cast<unsigned char>(s[pos]) < 0x80) {
      ++pos;
    } else {
      (void)next_utf8(s, pos);
    }
    ++n;
  }
  return n;
}

// Never splits a valid sequence, and returns s.size() when the text holds fewer than n characters.
std::size_t utf8_prefix_bytes(std::string_view s, std::size_t n) {
  std::size_t pos = 0;
  for (std::size_t i = 0; i < n && pos < s.size(); ++i) {
    if (static_cast<unsigned char>(s[pos]) < 0x80) {
      ++pos;
    } else {
      (void)next_utf8(s, pos);
    }
  }
  return pos;
}

std::string ascii_lower(std::string_view s) {
  std::string out(s);
  for (char& ch : out) {
    if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
  }
  return out;
}

namespace {

// Unlisted numbers become "CP" plus the number, for example 932 gives "CP932".
std::string iconv_name(unsigned cp) {
  switch (cp) {
    case 367: case 20127: return "ASCII";
    case 1200: return "UTF-16LE";
    case 1201: return "UTF-16BE";
    case 65001: return "UTF-8";
    case 10000: case 32768: return "MACINTOSH";
    case 32769: return "CP1252";
    case 20932: case 51932: return "EUC-JP";
    case 1361: return "JOHAB";
    case 28591: return "ISO-8859-1";
    default: return "CP" + std::to_string(cp);
  }
}

}  // namespace

// Returns nullopt only when iconv_open rejects the name; after that, each byte iconv rejects
// becomes one U+FFFD.
std::optional<std::string> decode_code_page(std::string_view bytes, unsigned code_page) {
  const std::string name = iconv_name(code_page);
  iconv_t cd = iconv_open("UTF-8", name.c_str());
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  std::string out;
  out.reserve(bytes.size() * 2);
  char buf[4096];
  char* in = const_cast<char*>(bytes.data());
  std::size_t in_left = bytes.size();
  while (in_left > 0) {
    char* o = buf;
    std::size_t o_left = sizeof buf;
    const std::size_t r = iconv(cd, &in, &in_left, &o, &o_left);
    out.append(buf, static_cast<std::size_t>(o - buf));
    if (r != static_cast<std::size_t>(-1)) continue;
    // E2BIG only means the 4096-byte buffer filled; it was emptied above, so the loop resumes.
    if (errno == E2BIG) continue;
    // EILSEQ or EINVAL (an invalid or truncated sequence): replace one byte and go on.
    append_utf8(out, REPLACEMENT_CHARACTER);
    ++in;
    --in_left;
    // Resets the conversion state before converting the byte after the skipped one.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
  }
  // Flush any shift state.
  char* o = buf;
  std::size_t o_left = sizeof buf;
  // With no input, iconv writes the bytes that return a stateful encoding to its initial state.
  iconv(cd, nullptr, nullptr, &o, &o_left);
  out.append(buf, static_cast<std::size_t>(o - buf));
  iconv_close(cd);
  return out;
}

}  // namespace trelvik
