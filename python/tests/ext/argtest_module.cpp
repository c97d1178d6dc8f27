// `_trelvik_argtest`: a test-only extension module built from the same argument layer and
// call frame as `_trelvik`. It registers the five functions with `_trelvik`'s names,
// docstrings and argument readers, but with bodies that echo the converted values (and
// the ConvertOptions numbers) as a dict, so that the argument layer of the three converting
// functions can be tested before their pipeline exists. `fault(message=None)` throws a C++
// exception inside the call frame. Not installed, not part of `_trelvik`.
#include <array>
#include <stdexcept>
#include <string>

#include "args.hpp"
#include "frame.hpp"
#include "functions.hpp"
#include "module_init.hpp"

namespace trelvik::py {
namespace {

// Collects an echo dict and remembers any failed step in ok_, so the caller checks once, at
// release.
class Dict {
 public:
  Dict() : d_(PyDict_New()) {}
  // Takes ownership of `owned` even on failure. A null value (with its error set) or a missing
  // dict marks the whole dict as failed; later sets still run, but release then yields null.
  bool set(const char* key, PyObject* owned) {
    Ref v(owned);
    if (!d_ || !v) return ok_ = false;
    if (PyDict_SetItemString(d_.get(), key, v.get()) != 0) ok_ = false;
    return ok_;
  }
  void text(const char* key, const std::string& s) { set(key, str_from_utf8(s)); }
  void opt_text(const char* key, const std::optional<std::string>& s) {
    if (s) {
      text(key, *s);
    } else {
      // set adopts the reference it is given, so None needs its own new reference.
      Py_INCREF(Py_None);
      set(key, Py_None);
    }
  }
  // Echoed as bytes rather than str, so any byte values come back unchanged, with no UTF-8
  // decoding.
  void bytes(const char* key, const std::string& s) {
    set(key, PyBytes_FromStringAndSize(s.data(), static_cast<Py_ssize_t>(s.size())));
  }
  void u64(const char* key, unsigned long long v) { set(key, PyLong_FromUnsignedLongLong(v)); }
  void boolean(const char* key, bool b) { set(key, PyBool_FromLong(b)); }
  // On null the dict is released with this object, and the error set by the failed step is what
  // Python sees.
  PyObject* release() { return ok_ ? d_.release() : nullptr; }

 private:
  Ref d_;
  bool ok_ = true;
};

// Echoes the eight call values, then the ConvertOptions fields that convert_options_of derives
// from them; language and country are given as their indexes.
void put_call(Dict& d, const LlmCallArgs& c) {
  d.text("backend", c.backend);
  d.text("api_key", c.api_key);
  d.text("model", c.model);
  d.opt_text("lang", c.lang);
  d.opt_text("country", c.country);
  d.u64("max_chars", c.max_chars);
  d.u64("max_tokens", c.max_tokens);
  d.boolean("correct", c.correct);
  ConvertOptions o = convert_options_of(c);
  d.u64("options_max_chars", o.max_chars);
  d.u64("options_language", language_index(o.language));
  d.u64("options_country", country_index(o.country));
  d.boolean("options_correct", o.correct);
}

PyObject* extract_text_echo(PyObject*, PyObject* args, PyObject* kwargs) {
  return python_call_trampoline([&]() -> PyObject* {
    // A reader failure returns null with the reader's error already set, before any dict is made.
    auto a = read_extract_text_args(args, kwargs);
    if (!a) return nullptr;
    Dict d;
    d.text("path", a->path);
    d.u64("max_chars", a->max_chars);
    return d.release();
  });
}

PyObject* to_json_with_report_echo(PyObject*, PyObject* args, PyObject* kwargs) {
  return python_call_trampoline([&]() -> PyObject* {
    auto a = read_to_json_with_report_args(args, kwargs);
    if (!a) return nullptr;
    Dict d;
    d.text("path", a->path);
    put_call(d, a->call);
    d.boolean("enrich", a->enrich);
    return d.release();
  });
}

PyObject* to_json_bytes_with_report_echo(PyObject*, PyObject* args, PyObject* kwargs) {
  return python_call_trampoline([&]() -> PyObject* {
    auto a = read_to_json_bytes_with_report_args(args, kwargs);
    if (!a) return nullptr;
    Dict d;
    d.bytes("data", a->data);
    d.text("filename", a->filename);
    put_call(d, a->call);
    return d.release();
  });
}

PyObject* to_json_url_with_report_echo(PyObject*, PyObject* args, PyObject* kwargs) {
  return python_call_trampoline([&]() -> PyObject* {
    auto a = read_to_json_url_with_report_args(args, kwargs);
    if (!a) return nullptr;
    Dict d;
    d.text("url", a->url);
    put_call(d, a->call);
    return d.release();
  });
}

PyObject* validate_json_echo(PyObject*, PyObject* args, PyObject* kwargs) {
  return python_call_trampoline([&]() -> PyObject* {
    auto a = read_validate_json_args(args, kwargs);
    if (!a) return nullptr;
    Dict d;
    d.text("json_text", a->json_text);
    return d.release();
  });
}

// fault(message=None): a std::runtime_error(message), or a thrown int (no text) for None.
PyObject* fault_entry(PyObject*, PyObject* args, PyObject* kwargs) {
  return python_call_trampoline([&]() -> PyObject* {
    static constexpr std::array<const char*, 1> params = {"message"};
    static constexpr Signature sig{"fault", params, 0};
    PyObject* slots[1];
    if (!match_arguments(sig, args, kwargs, slots)) return nullptr;
    // The outer optional is empty on a conversion error and the inner one for None, so the two
    // checks tell a bad argument from an absent message.
    auto message = to_optional_text(slots[0], "message");
    if (!message) return nullptr;
    // The thrown value is not a std::exception, so the frame is tested with a throw that carries
    // no text.
    if (!*message) throw 42;
    throw std::runtime_error(**message);
  });
}

// Casts through a plain function pointer type so the three-argument entry fits PyMethodDef's
// PyCFunction field; METH_KEYWORDS in the flags makes the interpreter pass three arguments.
template <PyObject* (*Entry)(PyObject*, PyObject*, PyObject*)>
PyCFunction as_cfunction() {
  return reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(Entry));
}

// Same order as `_trelvik`'s table, with fault added last and without a docstring.
std::array<PyMethodDef, 6> g_functions = {{
    {"extract_text", as_cfunction<extract_text_echo>(), FUNCTION_FLAGS, EXTRACT_TEXT_DOC},
    {"to_json_with_report", as_cfunction<to_json_with_report_echo>(), FUNCTION_FLAGS,
     TO_JSON_WITH_REPORT_DOC},
    {"to_json_bytes_with_report", as_cfunction<to_json_bytes_with_report_echo>(), FUNCTION_FLAGS,
     TO_JSON_BYTES_WITH_REPORT_DOC},
    {"to_json_url_with_report", as_cfunction<to_json_url_with_report_echo>(), FUNCTION_FLAGS,
     TO_JSON_URL_WITH_REPORT_DOC},
    {"validate_json", as_cfunction<validate_json_echo>(), FUNCTION_FLAGS, VALIDATE_JSON_DOC},
    {"fault", as_cfunction<fault_entry>(), FUNCTION_FLAGS, nullptr},
}};

// Uses the same exec path as `_trelvik`, so tests of this module also cover `__all__` handling and
// the slot frame.
int exec_slot(PyObject* module) { return module_exec_with(module, g_functions); }

PyModuleDef_Slot g_slots[] = {{Py_mod_exec, reinterpret_cast<void*>(&exec_slot)}, {0, nullptr}};

PyModuleDef g_def = {PyModuleDef_HEAD_INIT, "_trelvik_argtest", "", 0, nullptr, g_slots,
                     nullptr, nullptr, nullptr};

}  // namespace
}  // namespace trelvik::py

// The import looks for PyInit_ followed by the module name, so this symbol must match
// `_trelvik_argtest`.
PyMODINIT_FUNC PyInit__trelvik_argtest(void) { return PyModuleDef_Init(&trelvik::py::g_def); }
