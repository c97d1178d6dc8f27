#pragma once
// The one include of the CPython C interface for the module's sources. The module is
// built against the stable ABI of CPython 3.8 (Py_LIMITED_API=0x03080000, set by
// python/module.cmake), so one `_trelvik.abi3.so` loads in every CPython from 3.8 on;
// the headers hide everything that is not part of that interface.
#ifndef Py_LIMITED_API
#error "python/src must be built with Py_LIMITED_API (see python/module.cmake)"
#endif
#define PY_SSIZE_T_CLEAN
#include <Python.h>

#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace trelvik::py {

// An owned (strong) reference, released on destruction.
class Ref {
 public:
  Ref() = default;
  explicit Ref(PyObject* owned) : p_(owned) {}
  Ref(const Ref&) = delete;
  Ref& operator=(const Ref&) = delete;
  Ref(Ref&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
  Ref& operator=(Ref&& o) noexcept {
    if (this != &o) {
      Py_XDECREF(p_);
      p_ = std::exchange(o.p_, nullptr);
    }
    return *this;
  }
  ~Ref() { Py_XDECREF(p_); }

  PyObject* get() const { return p_; }
  PyObject* release() { return std::exchange(p_, nullptr); }
  explicit operator bool() const { return p_ != nullptr; }

 private:
  PyObject* p_ = nullptr;
};

// A new str from UTF-8 bytes. Invalid sequences (which the library should never produce)
// become U+FFFD, so every text handed to Python is a valid str. Null with an error set
// only when memory runs out.
PyObject* str_from_utf8(std::string_view text);

// The contents of a bytes object; nullopt with an error set when it cannot be read.
std::optional<std::string> bytes_of(PyObject* bytes);

// The UTF-8 form of a str under the codec error handler `errors` ("strict": nullopt with
// UnicodeEncodeError set for lone surrogates; "replace": each one as '?').
std::optional<std::string> utf8_of(PyObject* str, const char* errors = "strict");

// Sets `type` (a borrowed exception class) with `message` (UTF-8) as the current error.
void raise(PyObject* type, std::string_view message);

// The `__name__` of the object's type as UTF-8 ("?" when it cannot be read).
std::string type_name(PyObject* obj);

}  // namespace trelvik::py
