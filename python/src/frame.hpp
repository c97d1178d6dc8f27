#pragma once
// The common call frame of the five Python functions and the panic exception of the binding layer.
//
// Inside the frame, a Python error is reported the CPython way (null result with the
// error set); a C++ exception is a fault. No fault ever crosses into the interpreter:
// the frame turns it into `_trelvik.PanicException`, a direct subclass of BaseException,
// whose one argument is the fault's message. The interpreter lock is neither taken nor
// released here: the caller holds it for the whole call.
#include <exception>
#include <string_view>

#include "pyapi.hpp"

namespace trelvik::py {

// The text of a fault that carries none (a thrown non-std::exception).
inline constexpr std::string_view GENERIC_PANIC_TEXT = "panic from C++ code";
// The escape guard's message: a fault while a fault is being turned into an exception.
inline constexpr const char* ESCAPE_GUARD_MESSAGE = "uncaught panic at ffi boundary";

// The panic exception class (created on first use, never destroyed); borrowed reference,
// or null with an error set.
PyObject* panic_exception_type() noexcept;

// Makes the panic exception with `message` the current error (replacing any error that
// was set). Never throws; a failure here ends the process with ESCAPE_GUARD_MESSAGE.
void raise_panic(std::string_view message) noexcept;
// The same for the exception in flight (call from a catch block).
void raise_panic_from_current_exception() noexcept;

// Runs `reader` (-> PyObject* new reference, or null with the error set) and gives what the
// C entry returns: the result, or null with the error set (a fault made the panic exception).
template <class F>
PyObject* python_call_trampoline(F&& reader) noexcept {
  try {
    PyObject* result = reader();
    if (result == nullptr && !PyErr_Occurred()) {
      raise_panic("function returned no result and raised no exception");
    }
    return result;
  } catch (...) {
    raise_panic_from_current_exception();
    return nullptr;
  }
}

// The same frame for the module's execution slot: `body` -> 0, or -1 with the error set.
template <class F>
int python_slot_trampoline(F&& body) noexcept {
  try {
    int rc = body();
    if (rc != 0 && !PyErr_Occurred()) raise_panic("module initialisation failed without an error");
    return rc == 0 ? 0 : -1;
  } catch (...) {
    raise_panic_from_current_exception();
    return -1;
  }
}

}  // namespace trelvik::py
