/*
 * Supplies the string and bytes conversions and the error raising used across the binding layer,
 * plus the lazily created panic exception. str_from_utf8 decodes with replacement, so it fails
 * only on allocation; utf8_of and bytes_of give nullopt with the Python error left set.
 * raise_panic clears any current error, gets or creates the panic type and raises it.
 */
#include "frame.hpp"

#include <string>

namespace trelvik::py {

namespace {

constexpr const char* PANIC_NAME = "_trelvik.PanicException";
constexpr const char* PANIC_DOC =
    "An internal fault of the _trelvik module (a failure that is not a Python exception).\n"
    "\n"
    "It derives from BaseException, so that `except Exception` does not catch it.";

// Created once under the interpreter lock and kept for the life of the process.
PyObject* g_panic_type = nullptr;

}  // namespace

PyObject* str_from_utf8(std::string_view text) {
  return PyUnicode_DecodeUTF8(text.data(), static_cast<Py_ssize_t>(text.size()), "replace");
}

std::optional<std::string> bytes_of(PyObject* bytes) {
  char* data = nullptr;
  Py_ssize_t size = 0;
  if (PyBytes_AsStringAndSize(bytes, &data, &size) != 0) return std::nullopt;
  return std::string(data, static_cast<std::size_t>(size));
}

std::optional<std::string> utf8_of(PyObject* str, const char* errors) {
  Ref utf8(PyUnicode_AsEncodedString(str, "utf-8", errors));
  if (!utf8) return std::nullopt;
  return bytes_of(utf8.get());
}

void raise(PyObject* type, std::string_view message) {
  Ref msg(str_from_utf8(message));
  if (!msg) return;  // MemoryError is set
  PyErr_SetObject(type, msg.get());
}

std::string type_name(PyObject* obj) {
  Ref name(PyObject_GetAttrString(reinterpret_cast<PyObject*>(Py_TYPE(obj)), "__name__"));
  if (name && PyUnicode_Check(name.get())) {
    if (auto text = utf8_of(name.get())) return std::move(*text);
  }
  PyErr_Clear();
  return "?";
}

PyObject* panic_exception_type() noexcept {
  // If creation fails, null is returned with the interpreter's error set. If g_panic_type was
  // filled meanwhile, the new type is released and the stored one kept, so the process uses one
  // class.
  if (g_panic_type == nullptr) {
    PyObject* t = PyErr_NewExceptionWithDoc(PANIC_NAME, PANIC_DOC, PyExc_BaseException, nullptr);
    if (t == nullptr) return nullptr;
    if (g_panic_type == nullptr) {
      g_panic_type = t;  // leaked on purpose
    } else {
      Py_DECREF(t);
    }
  }
  return g_panic_type;
}

void raise_panic(std::string_view message) noexcept {
  try {
    PyErr_Clear();
    PyObject* type = panic_exception_type();
    // Returning here leaves the creation failure as the current error, so callers still see null
    // with an error set.
    if (type == nullptr) return;  // the failure to create it is the error now
    raise(type, message);
  } catch (...) {
    Py_FatalError(ESCAPE_GUARD_MESSAGE);
  }
}

void raise_panic_from_current_exception() noexcept {
  try {
    // Rethrowing inside a try lets the catch clauses choose the message: what() for a
    // std::exception, GENERIC_PANIC_TEXT for anything else.
    throw;
  } catch (const std::exception& e) {
    raise_panic(e.what());
  } catch (...) {
    raise_panic(GENERIC_PANIC_TEXT);
  }
}

}  // namespace trelvik::py
