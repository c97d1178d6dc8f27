// The module `_trelvik`: its only exported symbol is
// PyInit__trelvik, which hands the interpreter a module definition with one execution slot;
// the slot adds the functions. Nothing else happens at import: no runtime, thread, client
// or file is created.
#include <array>

#include "bodies.hpp"
#include "frame.hpp"
#include "functions.hpp"
#include "module_init.hpp"

namespace trelvik::py {
namespace {

// The C entries: each hands its arguments and its function's reader to the call frame.
PyObject* extract_text_entry(PyObject*, PyObject* args, PyObject* kwargs) {
  return python_call_trampoline([&]() -> PyObject* {
    auto a = read_extract_text_args(args, kwargs);
    if (!a) return nullptr;
    return extract_text_body(std::move(*a));
  });
}

PyObject* to_json_with_report_entry(PyObject*, PyObject* args, PyObject* kwargs) {
  return python_call_trampoline([&]() -> PyObject* {
    auto a = read_to_json_with_report_args(args, kwargs);
    if (!a) return nullptr;
    return to_json_with_report_body(std::move(*a));
  });
}

PyObject* to_json_bytes_with_report_entry(PyObject*, PyObject* args, PyObject* kwargs) {
  return python_call_trampoline([&]() -> PyObject* {
    auto a = read_to_json_bytes_with_report_args(args, kwargs);
    if (!a) return nullptr;
    return to_json_bytes_with_report_body(std::move(*a));
  });
}

PyObject* to_json_url_with_report_entry(PyObject*, PyObject* args, PyObject* kwargs) {
  return python_call_trampoline([&]() -> PyObject* {
    auto a = read_to_json_url_with_report_args(args, kwargs);
    if (!a) return nullptr;
    return to_json_url_with_report_body(std::move(*a));
  });
}

PyObject* validate_json_entry(PyObject*, PyObject* args, PyObject* kwargs) {
  return python_call_trampoline([&]() -> PyObject* {
    auto a = read_validate_json_args(args, kwargs);
    if (!a) return nullptr;
    return validate_json_body(std::move(*a));
  });
}

template <PyObject* (*Entry)(PyObject*, PyObject*, PyObject*)>
PyCFunction as_cfunction() {
  return reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(Entry));
}

// The function table, in the order of addition and of `__all__`: extract_text,
// to_json_with_report, to_json_bytes_with_report, to_json_url_with_report, validate_json.
std::array<PyMethodDef, 5> g_functions = {{
    {"extract_text", as_cfunction<extract_text_entry>(), FUNCTION_FLAGS, EXTRACT_TEXT_DOC},
    {"to_json_with_report", as_cfunction<to_json_with_report_entry>(), FUNCTION_FLAGS,
     TO_JSON_WITH_REPORT_DOC},
    {"to_json_bytes_with_report", as_cfunction<to_json_bytes_with_report_entry>(), FUNCTION_FLAGS,
     TO_JSON_BYTES_WITH_REPORT_DOC},
    {"to_json_url_with_report", as_cfunction<to_json_url_with_report_entry>(), FUNCTION_FLAGS,
     TO_JSON_URL_WITH_REPORT_DOC},
    {"validate_json", as_cfunction<validate_json_entry>(), FUNCTION_FLAGS, VALIDATE_JSON_DOC},
}};

int module_exec_slot(PyObject* module) { return module_exec_with(module, g_functions); }

PyModuleDef_Slot g_slots[] = {
    {Py_mod_exec, reinterpret_cast<void*>(&module_exec_slot)},
    {0, nullptr},
};

PyModuleDef g_module_def = {
    PyModuleDef_HEAD_INIT,
    "_trelvik",  // name
    "",          // documentation: the empty text
    0,           // no per-module state
    nullptr,     // no method table: the slot adds the functions
    g_slots,
    nullptr,
    nullptr,
    nullptr,
};

}  // namespace
}  // namespace trelvik::py

PyMODINIT_FUNC PyInit__trelvik(void) { return PyModuleDef_Init(&trelvik::py::g_module_def); }
