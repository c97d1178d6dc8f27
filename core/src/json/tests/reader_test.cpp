// The JSON text reader: every message with its exact place, numbers, strings, nesting.
#include <gtest/gtest.h>

#include <string>

#include "json/describe.hpp"
#include "json/text_reader.hpp"

using namespace trelvik;

namespace {

// Returns "ok" on success, otherwise the displayed error with its position, so each case checks
// the message and the place as one string.
std::string parse_error(const std::string& text) {
  auto r = parse_json_value(text);
  return r.ok() ? std::string("ok") : r.error().display();
}

struct Case {
  const char* text;
  const char* expected;
};

}  // namespace

// Columns count bytes. Errors raised with fail_here end at the last byte read, while fail_at_peek
// counts the unread next byte: "[1 2]" fails at '2' with column 4, "tru" runs out after three
// bytes with column 3, and "" gives column 0. The byte-order mark is not white space, so it fails
// at column 1.
TEST(JsonReader, MessagesAndPositions) {
  const Case cases[] = {
      {"", "EOF while parsing a value at line 1 column 0"},
      {"  ", "EOF while parsing a value at line 1 column 2"},
      {"[1,", "EOF while parsing a value at line 1 column 3"},
      {"[1", "EOF while parsing a list at line 1 column 2"},
      {"{\"a\":1,", "EOF while parsing a value at line 1 column 7"},
      {"{\"a\":1", "EOF while parsing an object at line 1 column 6"},
      {"{\"a\"", "EOF while parsing an object at line 1 column 4"},
      {"{\"a\":", "EOF while parsing a value at line 1 column 5"},
      {"\"abc", "EOF while parsing a string at line 1 column 4"},
      {"x", "expected value at line 1 column 1"},
      {"\xEF\xBB\xBF{}", "expected value at line 1 column 1"},
      {"\n\n  x", "expected value at line 3 column 3"},
      {"tru", "EOF while parsing a value at line 1 column 3"},
      {"trux", "expected ident at line 1 column 4"},
      {"nul", "EOF while parsing a value at line 1 column 3"},
      {"{\"a\" 1}", "expected `:` at line 1 column 6"},
      {"[1 2]", "expected `,` or `]` at line 1 column 4"},
      {"{\"a\":1 \"b\":2}", "expected `,` or `}` at line 1 column 8"},
      {"{1:2}", "key must be a string at line 1 column 2"},
      {"[1,]", "trailing comma at line 1 column 4"},
      {"{\"a\":1,}", "trailing comma at line 1 column 8"},
      {"{} x", "trailing characters at line 1 column 4"},
      {"-", "EOF while parsing a value at line 1 column 1"},
      {"-a", "invalid number at line 1 column 2"},
      {"01", "invalid number at line 1 column 2"},
      {"1.", "EOF while parsing a value at line 1 column 2"},
      {"1.x", "invalid number at line 1 column 3"},
      {"1e", "EOF while parsing a value at line 1 column 2"},
      {"1e+x", "invalid number at line 1 column 4"},
      {"1e400", "number out of range at line 1 column 5"},
      {"\"\\x\"", "invalid escape at line 1 column 3"},
      {"\"\\u12G4\"", "invalid escape at line 1 column 6"},
      {"\"\\uDC00\"", "lone leading surrogate in hex escape at line 1 column 7"},
      {"\"\\uD800\"", "unexpected end of hex escape at line 1 column 7"},
      {"\"\\uD800\\u0041\"", "lone leading surrogate in hex escape at line 1 column 13"},
      {"\"a\x01\"", "control character (\\u0000-\\u001F) found while parsing a string at line 1 column 3"},
      {"\"a\nb", "control character (\\u0000-\\u001F) found while parsing a string at line 2 column 0"},
  };
  // The input is printed with a failing case so that the case in the table can be found.
  for (const auto& c : cases) EXPECT_EQ(parse_error(c.text), c.expected) << "input: " << c.text;
}

TEST(JsonReader, NestingBudgetAllows127Levels) {
  // Each '[' spends one unit of the depth budget, and 127 levels leave one unit unspent.
  EXPECT_EQ(parse_error(std::string(127, '[') + std::string(127, ']')), "ok");
  // The 128th '[' sits at index 127 and brings the budget to zero; fail_at_peek counts that
  // bracket, giving column 128.
  EXPECT_EQ(parse_error(std::string(128, '[') + std::string(128, ']')),
            "recursion limit exceeded at line 1 column 128");
  // The second '{' stands where a key must be, so this input fails at column 2 before depth
  // matters.
  EXPECT_EQ(parse_error(std::string(127, '{').insert(0, "")), "key must be a string at line 1 column 2");
}

// The kind of a parsed number follows its text. Plain digits give an unsigned value, and a minus
// sign gives a signed value. A fraction or an exponent gives a float, and so does any integer
// outside the 64-bit ranges.
TEST(JsonReader, NumberKinds) {
  struct NumCase {
    const char* text;
    Value::value_t type;
    const char* described;
  };
  // "-0" becomes a float because an integer cannot hold negative zero. 2^64 overflows the unsigned
  // read and falls back to the float path. -2^63 still fits a signed value, and one below it
  // becomes a float. 1e-400 is out of range for from_chars; the C-locale strtod fallback then
  // gives 0.0.
  const NumCase cases[] = {
      {"12", Value::value_t::number_unsigned, "integer `12`"},
      {"-12", Value::value_t::number_integer, "integer `-12`"},
      {"-0", Value::value_t::number_float, "floating point `-0.0`"},
      {"1.0", Value::value_t::number_float, "floating point `1.0`"},
      {"3e2", Value::value_t::number_float, "floating point `300.0`"},
      {"1e16", Value::value_t::number_float, "floating point `10000000000000000.0`"},
      {"1.5e-7", Value::value_t::number_float, "floating point `0.00000015`"},
      {"18446744073709551615", Value::value_t::number_unsigned, "integer `18446744073709551615`"},
      {"18446744073709551616", Value::value_t::number_float, "floating point `18446744073709552000.0`"},
      {"-9223372036854775808", Value::value_t::number_integer, "integer `-9223372036854775808`"},
      {"-9223372036854775809", Value::value_t::number_float, "floating point `-9223372036854776000.0`"},
      {"1e-400", Value::value_t::number_float, "floating point `0.0`"},
  };
  for (const auto& c : cases) {
    auto r = parse_json_value(c.text);
    ASSERT_TRUE(r.ok()) << c.text;
    EXPECT_EQ(r->type(), c.type) << c.text;
    EXPECT_EQ(describe_value(*r), c.described) << c.text;
  }
}

// The surrogate pair D83D DE00 combines to ((0x3D << 10) | 0x200) + 0x10000 = 0x1F600, which is F0
// 9F 98 80 in UTF-8.
TEST(JsonReader, StringsAndRepeatedKeys) {
  auto r = parse_json_value(R"({"b":1,"a":"x\u00e9\ud83d\ude00\n","b":2})");
  ASSERT_TRUE(r.ok());
  EXPECT_EQ((*r)["a"], "x\xC3\xA9\xF0\x9F\x98\x80\n");
  // The later "b" overwrites the earlier one.
  EXPECT_EQ((*r)["b"], 2u);
  // Iteration starts at "a" although "b" came first in the text.
  EXPECT_EQ(r->begin().key(), "a");
}

TEST(JsonDescribe, StringDescriptions) {
  EXPECT_EQ(describe_string("a\"b\\c\t\n\r"), R"(string "a\"b\\c\t\n\r")");
  // The length is given so that the embedded NUL byte is kept; it is shown as \0.
  EXPECT_EQ(describe_string(std::string("\0x", 2)), R"(string "\0x")");
  // Japanese as it is; a combining mark, an ideographic space and a format character escaped.
  EXPECT_EQ(describe_string("日本e\xCC\x81\xE3\x80\x80\xE2\x80\x8B"), "string \"日本e\\u{301}\\u{3000}\\u{200b}\"");
  EXPECT_EQ(describe_string("\x7f"), R"(string "\u{7f}")");
}
