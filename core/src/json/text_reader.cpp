/*
 * TextReader walks a string_view with a single byte index i_. Token methods advance that index,
 * and errors are thrown as ReadFailure carrying a ReadError whose line and column are counted from
 * the text start up to a chosen index. parse_value builds a Value tree recursively, reading arrays
 * and objects through read_seq and read_map, which spend the depth budget and run the closing
 * check. ignore_value skips a value with its own stack instead. parse_json_value runs one
 * parse_value and end_document, and turns a thrown failure into an Err result.
 */
#include "json/text_reader.hpp"

#include <cerrno>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <locale.h>
#include <vector>

#include "json/describe.hpp"
#include "base/utf8.hpp"

namespace trelvik {

namespace {

constexpr const char* EOF_VALUE = "EOF while parsing a value";
constexpr const char* EOF_LIST = "EOF while parsing a list";
constexpr const char* EOF_OBJECT = "EOF while parsing an object";
constexpr const char* EOF_STRING = "EOF while parsing a string";
constexpr const char* EXPECTED_VALUE = "expected value";
constexpr const char* EXPECTED_IDENT = "expected ident";
constexpr const char* INVALID_NUMBER = "invalid number";

// End of input (nullopt) counts as not a digit, so the digit loops stop there.
bool is_digit(std::optional<unsigned char> c) { return c && *c >= '0' && *c <= '9'; }

// Returns -1 for a byte that is not a hex digit; decode_hex_escape turns that into "invalid
// escape".
int hex_value(unsigned char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// strtod in the C locale, for the rare numbers whose range from_chars refuses.
double strtod_c(const std::string& text) {
  // The C locale is created once, on the first call, and reused; with strtod_l the process locale
  // cannot change how the decimal point is read.
  static locale_t c_locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  return strtod_l(text.c_str(), nullptr, c_locale);
}

}  // namespace

std::string ParsedNumber::describe() const {
  switch (kind) {
    case Unsigned: return describe_unsigned(u);
    case Signed: return describe_signed(i);
    case Float: return describe_float(f);
  }
  // Reached only for a kind outside the enum.
  return {};
}

double ParsedNumber::as_double() const {
  switch (kind) {
    case Unsigned: return static_cast<double>(u);
    case Signed: return static_cast<double>(i);
    case Float: return f;
  }
  return 0;
}

std::optional<unsigned char> TextReader::parse_whitespace() {
  while (i_ < s_.size()) {
    unsigned char c = static_cast<unsigned char>(s_[i_]);
    if (c == ' ' || c == '\n' || c == '\t' || c == '\r') {
      ++i_;
    } else {
      return c;
    }
  }
  return std::nullopt;
}

ReadError TextReader::positioned(std::string message, std::size_t index) const {
  ReadError e{std::move(message)};
  e.line = 1;
  e.column = 0;
  for (std::size_t k = 0; k < index && k < s_.size(); ++k) {
    if (s_[k] == '\n') {
      ++e.line;
      e.column = 0;
    } else {
      ++e.column;
    }
  }
  return e;
}

// Uses i_, so the column ends at the last byte eaten.
void TextReader::fail_here(std::string message) const { throw ReadFailure(positioned(std::move(message), i_)); }

// Counts the next byte as though it had been read, clamped to the text length. At end of input
// this points just past the last byte: "[1," gives column 3.
void TextReader::fail_at_peek(std::string message) const {
  throw ReadFailure(positioned(std::move(message), std::min(s_.size(), i_ + 1)));
}

void TextReader::fix(ReadFailure& f) const {
  if (!f.error.has_position()) {
    ReadError p = positioned(std::move(f.error.message), i_);
    f.error = std::move(p);
  }
}

// With a budget of 128, as the tests show, the 128th open bracket brings the count to zero and
// fails, so 127 levels pass.
void TextReader::enter_nesting() {
  --remaining_depth_;
  if (remaining_depth_ == 0) fail_at_peek("recursion limit exceeded");
}

// The check comes before the decrement, so a budget of 2 allows "[1]" but fails at the second
// element of "[1,2]". An unlimited budget is never decremented.
void TextReader::take_value_unit() {
  if (values_left_ == 0)
    fail_too_large(positioned("more than " + std::to_string(max_values_) + " JSON values", i_));
  if (values_left_ != UNLIMITED_JSON_VALUES) --values_left_;
}

void TextReader::parse_ident(std::string_view rest) {
  for (char expected : rest) {
    // Each byte is eaten before it is compared, so "trux" fails at column 4 on the 'x'. Running
    // out of input, as in "tru", gives the EOF message instead.
    auto c = next_char();
    if (!c) fail_here(EOF_VALUE);
    if (*c != static_cast<unsigned char>(expected)) fail_here(EXPECTED_IDENT);
  }
}

std::uint16_t TextReader::decode_hex_escape() {
  // When fewer than four bytes remain, the index jumps to the end so that the EOF error points at
  // the end of the text.
  if (i_ + 4 > s_.size()) {
    i_ = s_.size();
    fail_here(EOF_STRING);
  }
  std::uint16_t n = 0;
  for (int k = 0; k < 4; ++k) {
    int v = hex_value(static_cast<unsigned char>(s_[i_]));
    ++i_;
    if (v < 0) fail_here("invalid escape");
    n = static_cast<std::uint16_t>((n << 4) + v);
  }
  return n;
}

void TextReader::parse_escape(std::string& out) {
  auto c = next_char();
  if (!c) fail_here(EOF_STRING);
  switch (*c) {
    case '"': out.push_back('"'); return;
    case '\\': out.push_back('\\'); return;
    case '/': out.push_back('/'); return;
    case 'b': out.push_back('\b'); return;
    case 'f': out.push_back('\f'); return;
    case 'n': out.push_back('\n'); return;
    case 'r': out.push_back('\r'); return;
    case 't': out.push_back('\t'); return;
    case 'u': break;
    default: fail_here("invalid escape");
  }
  std::uint32_t n = decode_hex_escape();
  if (n >= 0xDC00 && n <= 0xDFFF) fail_here("lone leading surrogate in hex escape");
  if (n >= 0xD800 && n <= 0xDBFF) {
    auto p = peek();
    if (!p) fail_here(EOF_STRING);
    if (*p != '\\') fail_here("unexpected end of hex escape");
    eat();
    p = peek();
    if (!p) fail_here(EOF_STRING);
    if (*p != 'u') fail_here("unexpected end of hex escape");
    eat();
    std::uint32_t n2 = decode_hex_escape();
    if (n2 < 0xDC00 || n2 > 0xDFFF) fail_here("lone leading surrogate in hex escape");
    // For D83D and DE00: (0x3D << 10) | 0x200 = 0xF600, plus 0x10000 gives 0x1F600.
    n = (((n - 0xD800) << 10) | (n2 - 0xDC00)) + 0x10000;
    if (n > 0x10FFFF) fail_here("invalid unicode code point");
  }
  append_utf8(out, static_cast<char32_t>(n));
}

std::string TextReader::parse_string_body() {
  std::string out;
  // start marks the raw run since the last escape, so unescaped text is copied in one append
  // rather than byte by byte.
  std::size_t start = i_;
  for (;;) {
    if (i_ >= s_.size()) fail_here(EOF_STRING);
    unsigned char c = static_cast<unsigned char>(s_[i_]);
    if (c == '"') {
      out.append(s_.substr(start, i_ - start));
      ++i_;
      // UTF-8 is checked once, on the whole decoded string, so a bad sequence is reported just
      // past the closing quote.
      if (!is_valid_utf8(out)) fail_here("invalid unicode code point");
      return out;
    }
    if (c == '\\') {
      out.append(s_.substr(start, i_ - start));
      ++i_;
      parse_escape(out);
      start = i_;
      continue;
    }
    if (c < 0x20) {
      ++i_;
      fail_here("control character (\\u0000-\\u001F) found while parsing a string");
    }
    ++i_;
  }
}

void TextReader::ignore_string_body() {
  for (;;) {
    if (i_ >= s_.size()) fail_here(EOF_STRING);
    unsigned char c = static_cast<unsigned char>(s_[i_]);
    if (c == '"') {
      ++i_;
      return;
    }
    if (c == '\\') {
      ++i_;
      auto e = next_char();
      if (!e) fail_here(EOF_STRING);
      switch (*e) {
        case '"': case '\\': case '/': case 'b': case 'f': case 'n': case 'r': case 't': break;
        case 'u': decode_hex_escape(); break;
        default: fail_here("invalid escape");
      }
      continue;
    }
    if (c < 0x20) {
      ++i_;
      fail_here("control character (\\u0000-\\u001F) found while parsing a string");
    }
    ++i_;
  }
}

ParsedNumber TextReader::parse_number(bool positive) {
  // start includes the '-' so that the float path reads the sign together with the digits.
  const std::size_t start = positive ? i_ : i_ - 1;
  auto c = next_char();
  if (!c) fail_here(EOF_VALUE);
  if (*c == '0') {
    // A leading zero followed by a digit fails on that digit: "01" gives column 2.
    if (is_digit(peek())) fail_at_peek(INVALID_NUMBER);
  } else if (*c >= '1' && *c <= '9') {
    while (is_digit(peek())) eat();
  } else {
    fail_here(INVALID_NUMBER);
  }
  const std::size_t int_end = i_;
  bool is_float = false;
  if (peek() == '.') {
    eat();
    if (!is_digit(peek())) {
      // "1.x" points at the 'x' with "invalid number"; "1." reports EOF at column 2.
      if (peek()) fail_at_peek(INVALID_NUMBER);
      fail_at_peek(EOF_VALUE);
    }
    while (is_digit(peek())) eat();
    is_float = true;
  }
  if (peek() == 'e' || peek() == 'E') {
    eat();
    if (peek() == '+' || peek() == '-') eat();
    auto d = next_char();
    if (!d) fail_here(EOF_VALUE);
    if (*d < '0' || *d > '9') fail_here(INVALID_NUMBER);
    while (is_digit(peek())) eat();
    is_float = true;
  }

  ParsedNumber n;
  if (!is_float) {
    std::uint64_t v = 0;
    const std::size_t digits_start = positive ? start : start + 1;
    // On overflow from_chars does not report success, so this falls through to the float path
    // below.
    auto r = std::from_chars(s_.data() + digits_start, s_.data() + int_end, v);
    if (r.ec == std::errc()) {
      if (positive) {
        n.kind = ParsedNumber::Unsigned;
        n.u = v;
      } else if (v == 0) {
        n.kind = ParsedNumber::Float;
        n.f = -0.0;
      } else if (v <= (std::uint64_t{1} << 63)) {
        n.kind = ParsedNumber::Signed;
        // 0 - v wraps modulo 2^64, and the cast yields the negative value: v = 2^63 gives
        // -9223372036854775808.
        n.i = static_cast<std::int64_t>(0 - v);
      } else {
        n.kind = ParsedNumber::Float;
        n.f = -static_cast<double>(v);
      }
      return n;
    }
  }
  // A fraction, an exponent, or a whole number beyond the 64-bit ranges: a float.
  const char* b = s_.data() + start;
  const char* e = s_.data() + i_;
  double f = 0;
  auto r = std::from_chars(b, e, f);
  // from_chars reports result_out_of_range for both overflow and underflow. strtod_c then yields
  // an infinity for 1e400, rejected on the next line with column 5, and 0.0 for 1e-400.
  if (r.ec == std::errc::result_out_of_range) f = strtod_c(std::string(b, e));
  if (std::isinf(f)) fail_here("number out of range");
  n.kind = ParsedNumber::Float;
  n.f = f;
  return n;
}

ParsedNumber TextReader::read_number(std::string_view expected) {
  auto p = parse_whitespace();
  if (!p) fail_at_peek(EOF_VALUE);
  if (*p == '-') {
    eat();
    return parse_number(false);
  }
  if (*p >= '0' && *p <= '9') return parse_number(true);
  // Any other byte is read and named before failing, so the message tells what stood there instead
  // of a number.
  fail_invalid_type(expected);
}

// Strings, numbers and literals are fully read and checked, so a malformed one fails with its own
// syntax message rather than as an invalid type. '[' and '{' are named without being read.
std::string TextReader::describe_next_value() {
  auto p = peek();
  if (!p) fail_at_peek(EOF_VALUE);
  switch (*p) {
    case 'n': eat(); parse_ident("ull"); return "null";
    case 't': eat(); parse_ident("rue"); return "boolean `true`";
    case 'f': eat(); parse_ident("alse"); return "boolean `false`";
    case '-': eat(); return parse_number(false).describe();
    case '"': eat(); return describe_string(parse_string_body());
    case '[': return "sequence";
    case '{': return "map";
    default:
      if (*p >= '0' && *p <= '9') return parse_number(true).describe();
      fail_at_peek(EXPECTED_VALUE);
  }
}

void TextReader::fail_invalid_type(std::string_view expected) {
  std::string found = describe_next_value();
  // fail_here places the error at the end of the consumed value. For '[' or '{' that is the byte
  // before the bracket.
  fail_here(invalid_type(found, expected));
}

// Unlike parse_number, this reports end of input inside a number as "invalid number" and applies
// no range check.
void TextReader::ignore_number() {
  // A lone '-' was eaten already when the number is negative.
  auto c = next_char();
  if (!c || !(*c >= '0' && *c <= '9')) fail_here(INVALID_NUMBER);
  if (*c == '0') {
    if (is_digit(peek())) fail_at_peek(INVALID_NUMBER);
  } else {
    while (is_digit(peek())) eat();
  }
  if (peek() == '.') {
    eat();
    if (!is_digit(peek())) fail_at_peek(INVALID_NUMBER);
    while (is_digit(peek())) eat();
  }
  if (peek() == 'e' || peek() == 'E') {
    eat();
    if (peek() == '+' || peek() == '-') eat();
    auto d = next_char();
    if (!d || *d < '0' || *d > '9') fail_here(INVALID_NUMBER);
    while (is_digit(peek())) eat();
  }
}

// enclosing is the container of the member about to be read, and stack holds the containers
// outside it. An opening bracket pushes the old enclosing and becomes cur, and no comma is
// accepted before its first member. After a complete value, closers pop the stack until a comma
// calls for the next member. A trailing comma therefore fails here as "expected value".
void TextReader::ignore_value() {
  // Iterative on purpose: a skipped value may nest without limit.
  std::vector<char> stack;
  std::optional<char> enclosing;
  for (;;) {
    auto p = parse_whitespace();
    if (!p) fail_at_peek(EOF_VALUE);
    std::optional<char> frame;
    switch (*p) {
      case 'n': eat(); parse_ident("ull"); break;
      case 't': eat(); parse_ident("rue"); break;
      case 'f': eat(); parse_ident("alse"); break;
      case '-': eat(); ignore_number(); break;
      case '"': eat(); ignore_string_body(); break;
      case '[':
      case '{':
        if (enclosing) stack.push_back(*enclosing);
        enclosing.reset();
        eat();
        frame = static_cast<char>(*p);
        break;
      default:
        if (*p >= '0' && *p <= '9') {
          ignore_number();
          break;
        }
        fail_at_peek(EXPECTED_VALUE);
    }
    bool accept_comma;
    char cur;
    if (frame) {
      accept_comma = false;
      cur = *frame;
    } else if (enclosing) {
      accept_comma = true;
      cur = *enclosing;
      enclosing.reset();
    } else if (!stack.empty()) {
      accept_comma = true;
      cur = stack.back();
      stack.pop_back();
    } else {
      // A scalar at the top level is the whole value.
      return;
    }
    for (;;) {
      auto q = parse_whitespace();
      if (!q) fail_at_peek(cur == '[' ? EOF_LIST : EOF_OBJECT);
      if (*q == ',' && accept_comma) {
        eat();
        break;
      }
      if ((*q == ']' && cur == '[') || (*q == '}' && cur == '{')) {
        eat();
        // Closing the outermost container ends the skip.
        if (stack.empty()) return;
        cur = stack.back();
        stack.pop_back();
        accept_comma = true;
        continue;
      }
      // Right after an opening bracket, anything other than its closer is taken as the first
      // member.
      if (accept_comma) fail_at_peek(cur == '[' ? "expected `,` or `]`" : "expected `,` or `}`");
      break;
    }
    if (cur == '{') {
      auto q = parse_whitespace();
      if (!q) fail_at_peek(EOF_OBJECT);
      if (*q != '"') fail_at_peek("key must be a string");
      eat();
      ignore_string_body();
      q = parse_whitespace();
      if (!q) fail_at_peek(EOF_OBJECT);
      if (*q != ':') fail_at_peek("expected `:`");
      eat();
    }
    // The next member belongs to cur; it is pushed onto the stack only if that member opens a
    // container of its own.
    enclosing = cur;
  }
}

Value TextReader::parse_value() {
  auto p = parse_whitespace();
  if (!p) fail_at_peek(EOF_VALUE);
  // The unit is taken before the switch, so even a scalar fails once the budget is spent, with the
  // error placed before the value.
  take_value_unit();
  try {
    switch (*p) {
      case 'n': eat(); parse_ident("ull"); return Value(nullptr);
      case 't': eat(); parse_ident("rue"); return Value(true);
      case 'f': eat(); parse_ident("alse"); return Value(false);
      case '"': eat(); return Value(parse_string_body());
      case '-':
      default: {
        // '-' falls through to here together with the digits, and anything that starts no value
        // fails at that byte.
        if (*p != '-' && !(*p >= '0' && *p <= '9') && *p != '[' && *p != '{') fail_at_peek(EXPECTED_VALUE);
        if (*p == '[') {
          Value arr = Value::array();
          read_seq([&] {
            bool first = true;
            while (has_next_element(first)) arr.push_back(parse_value());
          });
          return arr;
        }
        if (*p == '{') {
          Value obj = Value::object();
          read_map([&] {
            bool first = true;
            while (has_next_key(first)) {
              std::string key = read_key();
              parse_object_colon();
              // Assignment overwrites an earlier member with the same key, so the last one wins.
              obj[std::move(key)] = parse_value();
            }
          });
          return obj;
        }
        ParsedNumber n;
        if (*p == '-') {
          eat();
          n = parse_number(false);
        } else {
          n = parse_number(true);
        }
        switch (n.kind) {
          case ParsedNumber::Unsigned: return Value(n.u);
          case ParsedNumber::Signed: return Value(n.i);
          case ParsedNumber::Float: return Value(n.f);
        }
        return Value(n.f);
      }
    }
  } catch (ReadFailure& f) {
    // Errors without a position, such as those raised by fail(), take the reader's current place
    // on their way out.
    fix(f);
    throw;
  }
}

std::optional<unsigned char> TextReader::next_member(bool& first, unsigned char close,
                                                     const char* eof_message,
                                                     const char* separator_message) {
  auto p = parse_whitespace();
  if (!p) fail_at_peek(eof_message);
  // The closer is not eaten here; end_seq or end_map eats it.
  if (*p == close) return std::nullopt;
  // The first member takes no comma. A comma seen there is returned as the member's first byte,
  // and parse_value then rejects it.
  if (*p == ',' && !first) {
    eat();
    p = parse_whitespace();
  } else if (first) {
    first = false;
  } else {
    fail_at_peek(separator_message);
  }
  // Can only be empty after a comma: "[1," reports EOF while parsing a value.
  if (!p) fail_at_peek(EOF_VALUE);
  return p;
}

bool TextReader::has_next_element(bool& first) {
  auto p = next_member(first, ']', EOF_LIST, "expected `,` or `]`");
  if (!p) return false;
  // A ']' right after a comma: "[1,]" fails at column 4.
  if (*p == ']') fail_at_peek("trailing comma");
  return true;
}

bool TextReader::has_next_key(bool& first) {
  auto p = next_member(first, '}', EOF_OBJECT, "expected `,` or `}`");
  if (!p) return false;
  if (*p == '"') return true;
  if (*p == '}') fail_at_peek("trailing comma");
  fail_at_peek("key must be a string");
}

std::string TextReader::read_key() {
  eat();
  return parse_string_body();
}

void TextReader::parse_object_colon() {
  auto p = parse_whitespace();
  if (!p) fail_at_peek(EOF_OBJECT);
  if (*p != ':') fail_at_peek("expected `:`");
  eat();
}

void TextReader::end_seq() {
  auto p = parse_whitespace();
  if (!p) fail_at_peek(EOF_LIST);
  // After has_next_element returns false the ']' is next. The other branches matter when a body
  // stopped before the last element.
  if (*p == ']') {
    eat();
    return;
  }
  if (*p == ',') {
    eat();
    auto q = parse_whitespace();
    // "trailing comma" is used only when a ']' follows the comma directly; any other member that
    // remains counts as trailing characters.
    if (q == ']') fail_at_peek("trailing comma");
    fail_at_peek("trailing characters");
  }
  fail_at_peek("trailing characters");
}

void TextReader::end_map() {
  auto p = parse_whitespace();
  if (!p) fail_at_peek(EOF_OBJECT);
  if (*p == '}') {
    eat();
    return;
  }
  // Any comma is reported as a trailing comma, without looking at what follows it.
  if (*p == ',') fail_at_peek("trailing comma");
  fail_at_peek("trailing characters");
}

void TextReader::end_document() {
  // "{} x" fails on the 'x' at column 4.
  if (parse_whitespace()) fail_at_peek("trailing characters");
}

Result<Value, ReadError> parse_json_value(std::string_view text, std::size_t max_values) {
  TextReader r(text);
  // The value budget is set before any value is built.
  r.limit_values(max_values);
  try {
    Value v = r.parse_value();
    r.end_document();
    return v;
  } catch (ReadFailure& f) {
    // Only ReadFailure is caught; its error already carries a position by this point.
    return Err{std::move(f.error)};
  }
}

}  // namespace trelvik
