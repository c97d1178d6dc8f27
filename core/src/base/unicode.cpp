/*
 * UTF-8 helpers for white space, trimming, counting and ASCII case folding, plus code-page
 * decoding through iconv. White space is tested by hand for ASCII and by ICU's u_isUWhiteSpace for
 * everything else. Trimming and counting walk the text with next_utf8, so invalid sequences are
 * stepped over rather than rejected. decode_code_page maps a code page number to an iconv name,
 * converts in 4 KiB chunks and puts U+FFFD in place of each byte iconv cannot read.
 */
#include "base/unicode.hpp"

#include <iconv.h>
#include <unicode/uchar.h>

#include <cerrno>
#include <cstring>

namespace trelvik {

bool is_white_space(char32_t c) {
  // Tab, line feed, vertical tab, form feed and carriage return are 0x09 to 0x0D.
  if (c < 0x80) return c == ' ' || (c >= 0x09 && c <= 0x0D);
  return u_isUWhiteSpace(static_cast<UChar32>(c)) != 0;
}

std::string_view trim_white_space(std::string_view s) {
  std::size_t begin = 0;
  while (begin < s.size()) {
    std::size_t p = begin;
    auto c = next_utf8(s, p);
    // A failed decode counts as non-space, so leading trimming stops at the first invalid byte.
    if (!c || !is_white_space(*c)) break;
    begin = p;
  }
  std::size_t end = s.size();
  while (end > begin) {
    // Step back to the start of the last character (at most 4 bytes back).
    std::size_t start = end - 1;
    // Steps back over continuation bytes, never past begin and at most 3 bytes; for "a" followed
    // by U+00A0 (3 bytes), end 3 steps back to start 1.
    while (start > begin && end - start < 4 &&
           (static_cast<unsigned char>(s[start]) & 0xC0) == 0x80) {
      --start;
    }
    std::size_t p = start;
    auto c = next_utf8(s, p);
    // p != end means the bytes from start do not form one character ending at end, such as a stray
    // continuation byte, so trimming stops there.
    if (p != end || !c || !is_white_space(*c)) break;
    end = start;
  }
  return s.substr(begin, end - begin);
}

bool is_blank(std::string_view s) { return trim_white_space(s).empty(); }

namespace {

// Advances `pos` past one scalar value, or one invalid sequence.
void skip_scalar_value(std::string_view s, std::size_t& pos) {
  if (static_cast<unsigned char>(s[pos]) < 0x80) {
    ++pos;
  } else {
    (void)next_utf8(s, pos);
  }
}

}  // namespace

std::size_t count_scalar_values(std::string_view s) {
  std::size_t n = 0;
  for (std::size_t pos = 0; pos < s.size();) {
    // ASCII runs are counted in bulk; each non-ASCII step adds one, so an invalid sequence counts
    // as one value.
    const std::size_t ascii = ascii_prefix_length(s.substr(pos));
    n += ascii;
    pos += ascii;
    if (pos < s.size()) {
      skip_scalar_value(s, pos);
      ++n;
    }
  }
  return n;
}

std::size_t utf8_prefix_bytes(std::string_view s, std::size_t n) {
  std::size_t pos = 0;
  // Stops at the end of s, so an n past the count returns s.size().
  for (std::size_t i = 0; i < n && pos < s.size(); ++i) skip_scalar_value(s, pos);
  return pos;
}

std::string ascii_lower(std::string_view s) {
  std::string out(s);
  for (char& ch : out) ch = ascii_lower(ch);
  return out;
}

bool ascii_iequals(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (ascii_lower(a[i]) != ascii_lower(b[i])) return false;
  return true;
}

namespace {

// Names the code pages iconv spells differently; any other number becomes "CP" plus its digits,
// and iconv_open decides whether that name exists.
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

std::optional<std::string> decode_code_page(std::string_view bytes, unsigned code_page) {
  const std::string name = iconv_name(code_page);
  iconv_t cd = iconv_open("UTF-8", name.c_str());
  // An unknown encoding gives nullopt rather than an error text.
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  std::string out;
  out.reserve(bytes.size() * 2);
  char buf[4096];
  char* in = const_cast<char*>(bytes.data());
  std::size_t in_left = bytes.size();
  while (in_left > 0) {
    char* o = buf;
    std::size_t o_left = sizeof buf;
    // Output written before any stop is appended first, so nothing already converted is lost;
    // E2BIG only means buf filled up, and the loop goes on.
    const std::size_t r = iconv(cd, &in, &in_left, &o, &o_left);
    out.append(buf, static_cast<std::size_t>(o - buf));
    if (r != static_cast<std::size_t>(-1)) continue;
    if (errno == E2BIG) continue;
    // EILSEQ or EINVAL (an invalid or truncated sequence): replace one byte and go on.
    append_utf8(out, REPLACEMENT_CHARACTER);
    // Skips the one offending byte and resets the conversion state before the rest is tried.
    ++in;
    --in_left;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
  }
  // Flush any shift state.
  char* o = buf;
  std::size_t o_left = sizeof buf;
  // Null input asks iconv to write any closing shift sequence into buf.
  iconv(cd, nullptr, nullptr, &o, &o_left);
  out.append(buf, static_cast<std::size_t>(o - buf));
  iconv_close(cd);
  return out;
}

}  // namespace trelvik
