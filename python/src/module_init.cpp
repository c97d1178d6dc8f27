/*
 * Adds each entry of a PyMethodDef table to a module during the execution slot. module_exec_with
 * checks the object and runs init_module in the slot frame. For each entry, init_module creates a
 * function bound to the module, appends its name to `__all__` (made by all_list when the module
 * has none) and sets it as an attribute.
 */
#include "module_init.hpp"

#include <stdexcept>

#include "args.hpp"
#include "frame.hpp"

namespace trelvik::py {

namespace {

// The module's `__all__`, created as an empty list when it has none. New reference or null.
PyObject* all_list(PyObject* module) {
  PyObject* all = PyObject_GetAttrString(module, "__all__");
  if (all != nullptr) return all;
  // Only a missing `__all__` is recovered from; any other lookup error goes to the caller
  // unchanged.
  if (!PyErr_ExceptionMatches(PyExc_AttributeError)) return nullptr;
  PyErr_Clear();
  all = PyList_New(0);
  if (all == nullptr) return nullptr;
  if (PyObject_SetAttrString(module, "__all__", all) != 0) {
    Py_DECREF(all);
    return nullptr;
  }
  return all;
}

}  // namespace

int init_module(PyObject* module, std::span<PyMethodDef> functions) {
  Ref module_name(PyModule_GetNameObject(module));
  if (!module_name) return -1;
  for (PyMethodDef& def : functions) {
    Ref fn(PyCFunction_NewEx(&def, module, module_name.get()));
    if (!fn) return -1;
    // The name is read back from the new function, so `__all__` and the attribute share one str
    // taken from the entry's ml_name.
    Ref name(PyObject_GetAttrString(fn.get(), "__name__"));
    if (!name) return -1;
    Ref all(all_list(module));
    if (!all) return -1;
    // `__all__` is fetched again for each entry, so a non-list value set by other code is caught
    // here.
    if (!PyList_Check(all.get()) || PyList_Append(all.get(), name.get()) != 0) {
      PyErr_Clear();
      throw std::runtime_error("could not append to __all__ of the module");
    }
    if (PyObject_SetAttr(module, name.get(), fn.get()) != 0) return -1;
  }
  return 0;
}

int module_exec_with(PyObject* module, std::span<PyMethodDef> functions) noexcept {
  return python_slot_trampoline([&]() -> int {
    if (!PyModule_Check(module)) {
      raise_wrong_type(module, "PyModule");
      return -1;
    }
    return init_module(module, functions);
  });
}

}  // namespace trelvik::py
