#pragma once
// The binding layer's argument matching and conversions.
//
// Every function returns false / nullopt with the Python error set when it fails. The
// converters attach the note "while processing '<param>'" to the exception they raise
// (on interpreters whose exceptions carry notes, 3.11 on); its type and text stay those
// of the failed conversion.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "pyapi.hpp"

namespace trelvik::py {

// A function's parameter list: every parameter positional-or-keyword, the first
// `required` of them required.
struct Signature {
  const char* name;                     // the function's name, as in its messages
  std::span<const char* const> params;  // in order
  std::size_t required;
};

// Matches positional and keyword arguments to the parameters. `out` (one slot per
// parameter) receives borrowed references, null for a parameter not given. TypeError in the
// binding layer's words for too many positional arguments, an unknown keyword, a parameter
// given twice, or missing required parameters (checked in that order).
bool match_arguments(const Signature& sig, PyObject* args, PyObject* kwargs, PyObject** out);

// A str (or subclass), encoded strictly to UTF-8 (a lone surrogate raises the interpreter's
// UnicodeEncodeError).
std::optional<std::string> to_text(PyObject* obj, const char* param);
// null (not given) or None: no text; otherwise as to_text.
std::optional<std::optional<std::string>> to_optional_text(PyObject* obj, const char* param);
// A bytes object (or subclass), its bytes as they are.
std::optional<std::string> to_bytes(PyObject* obj, const char* param);
// An int, or an object with __index__, from 0 to 2**64-1 (OverflowError outside).
std::optional<std::uint64_t> to_u64(PyObject* obj, const char* param);
// Read as a C long first, then 0 to 2**32-1 (OverflowError
// "out of range integral type conversion attempted" outside).
std::optional<std::uint32_t> to_u32(PyObject* obj, const char* param);
// Exactly True or False (the ints 0 and 1 are refused).
std::optional<bool> to_bool(PyObject* obj, const char* param);

// Raises TypeError "'<type>' object is not an instance of '<expected>'".
void raise_wrong_type(PyObject* obj, const char* expected);
// Adds the note "while processing '<param>'" to the current exception (no-op before 3.11).
void add_processing_note(const char* param);

}  // namespace trelvik::py
