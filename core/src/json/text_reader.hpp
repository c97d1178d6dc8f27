#pragma once
// The JSON text reader under every text-road record reader and under the text→value
// parser. It tokenises, keeps the nesting budget, and raises the reader's own messages
// with the line and column at which reading stopped.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "json/read_error.hpp"
#include "json/value.hpp"
#include "base/result.hpp"

namespace trelvik {

// The value budget of a parse that has none.
inline constexpr std::size_t UNLIMITED_JSON_VALUES = SIZE_MAX;

struct ParsedNumber {
  enum Kind { Unsigned, Signed, Float } kind = Unsigned;
  std::uint64_t u = 0;
  std::int64_t i = 0;
  double f = 0;
  std::string describe() const;
  double as_double() const;
};

class TextReader {
 public:
  explicit TextReader(std::string_view text) : s_(text) {}

  // --- bytes -------------------------------------------------------------------------
  std::optional<unsigned char> peek() const {
    if (i_ < s_.size()) return static_cast<unsigned char>(s_[i_]);
    return std::nullopt;
  }
  void eat() { ++i_; }
  std::optional<unsigned char> next_char() {
    if (i_ < s_.size()) return static_cast<unsigned char>(s_[i_++]);
    return std::nullopt;
  }
  // Skips space, tab, line feed and carriage return; returns the next byte, not eaten.
  std::optional<unsigned char> parse_whitespace();
  std::size_t offset() const { return i_; }

  // --- errors --------------------------------------------------------------------------
  // Error positioned at the last byte read (column 0 before any byte of a line).
  [[noreturn]] void fail_here(std::string message) const;
  // Error positioned at the next byte, as if it had been read.
  [[noreturn]] void fail_at_peek(std::string message) const;
  // Gives an error without a position the place where the reader stands now.
  void fix(ReadFailure& f) const;
  ReadError positioned(std::string message, std::size_t index) const;

  // --- nesting budget --------------------------------------------------------------------
  // Takes one unit before an array or object is entered (the bracket is next);
  // fails "recursion limit exceeded" when only one is left.
  void enter_nesting();
  void leave_nesting() { ++remaining_depth_; }

  // --- tokens ----------------------------------------------------------------------------
  // After the first letter of true/false/null was eaten: the rest of the word.
  void parse_ident(std::string_view rest);
  // After the opening quote was eaten: the decoded string, closing quote eaten.
  std::string parse_string_body();
  // After an optional '-' was eaten: the number that starts here.
  ParsedNumber parse_number(bool positive);
  // A number (sign included) at the next byte; `expected` names what was expected instead
  // of anything else ("f64", "i64").
  ParsedNumber read_number(std::string_view expected);

  // Names the value that starts at the next byte for an invalid-type error, reading it
  // (a string, number or literal is consumed; '[' and '{' are not).
  std::string describe_next_value();
  // "invalid type: <found>, expected <expected>" for the value at the next byte.
  [[noreturn]] void fail_invalid_type(std::string_view expected);

  // --- value budget ----------------------------------------------------------------------
  // At most `max_values` values (every array, object, string, number and literal) are
  // built by parse_value from here on; one more fails, marked too_large, with
  // "more than N JSON values". Unlimited unless set.
  void limit_values(std::size_t max_values) {
    max_values_ = max_values;
    values_left_ = max_values;
  }

  // Skips one well-formed value without building it and without using nesting budget.
  void ignore_value();
  // Parses one value into a tree, each array and object taking a unit of the budget.
  Value parse_value();

  // --- arrays and objects ---------------------------------------------------------------
  // Element and member steps: true when another element/key follows (not yet read).
  bool has_next_element(bool& first);
  bool has_next_key(bool& first);
  // After has_next_key: the key (its closing quote eaten).
  std::string read_key();
  void parse_object_colon();
  void end_seq();
  void end_map();
  // After the root value: only white space may follow.
  void end_document();

  // Reads an array ('[' next) whose elements `body` reads: the bracket takes a nesting
  // unit, the closing check runs even when the body failed, and an error without a
  // position takes the place where the reader stopped.
  template <class Body>
  void read_seq(Body&& body) {
    read_nested(body, &TextReader::end_seq);
  }
  // The same for an object ('{' next).
  template <class Body>
  void read_map(Body&& body) {
    read_nested(body, &TextReader::end_map);
  }

 private:
  template <class Body>
  void read_nested(Body& body, void (TextReader::*close)()) {
    enter_nesting();
    eat();
    bool failed = false;
    ReadFailure err{ReadError{}};
    try {
      body();
    } catch (ReadFailure& f) {
      failed = true;
      err = std::move(f);
    }
    leave_nesting();
    if (failed) {
      try { (this->*close)(); } catch (ReadFailure&) {}
      fix(err);
      throw err;
    }
    (this->*close)();
  }
  // The step shared by has_next_element and has_next_key: nullopt at `close`, else past
  // the separator (a comma unless `first`), the byte that follows (never end of input).
  std::optional<unsigned char> next_member(bool& first, unsigned char close,
                                           const char* eof_message, const char* separator_message);
  // Takes one unit of the value budget before a value is built.
  void take_value_unit();
  std::uint16_t decode_hex_escape();
  void parse_escape(std::string& out);
  void ignore_string_body();
  void ignore_number();

  std::string_view s_;
  std::size_t i_ = 0;
  int remaining_depth_ = MAX_JSON_NESTING;
  std::size_t max_values_ = UNLIMITED_JSON_VALUES;
  std::size_t values_left_ = UNLIMITED_JSON_VALUES;
};

// Parses a whole text into a value tree (nesting budget 128, only white space after it).
// A tree of more than `max_values` values is not built: the error is marked too_large.
Result<Value, ReadError> parse_json_value(std::string_view text,
                                          std::size_t max_values = UNLIMITED_JSON_VALUES);

}  // namespace trelvik
