#pragma once
// A reading error: the message, and on the text road the place where reading stopped.
#include <cstddef>
#include <exception>
#include <string>

namespace trelvik {

struct ReadError {
  std::string message;
  // Line 0 means "no position": errors of the value road, or a text-road error that has
  // not yet passed out of a reader that gives it one.
  std::size_t line = 0;
  std::size_t column = 0;
  // Reading stopped at a size budget of the caller, not at a fault of the JSON: the
  // caller reports the input as too large rather than as malformed.
  bool too_large = false;

  bool has_position() const { return line != 0; }
  // The message, followed by " at line L column C" when the error has a position.
  std::string display() const;
};

// Internal carrier of a ReadError through the readers; never leaves the library's
// public functions, which return the ReadError as a value.
struct ReadFailure : std::exception {
  ReadError error;
  explicit ReadFailure(ReadError e) : error(std::move(e)) {}
  const char* what() const noexcept override { return error.message.c_str(); }
};

[[noreturn]] inline void fail(std::string message) { throw ReadFailure(ReadError{std::move(message)}); }
// Fails with `e` marked too_large: reading stopped at a size budget.
[[noreturn]] inline void fail_too_large(ReadError e) {
  e.too_large = true;
  throw ReadFailure(std::move(e));
}

// The record readers' own messages.
std::string invalid_type(const std::string& found, std::string_view expected);
std::string invalid_value(const std::string& found, std::string_view expected);
std::string invalid_length(std::size_t n, std::string_view expected);

}  // namespace trelvik
