#pragma once
// init_module: adds function objects to a module object, each
// bound to the module, named in `__all__` and set as a module attribute, in table order.
#include <span>

#include "pyapi.hpp"

namespace trelvik::py {

// 0 when every function was added; -1 with the error set at the first failure (the
// functions after it stay absent). A failed append to `__all__` is a fault (throws).
int init_module(PyObject* module, std::span<PyMethodDef> functions);

// The execution slot's frame around init_module: refuses an object that is not a module
// (TypeError), turns a fault into the panic exception; 0 or -1.
int module_exec_with(PyObject* module, std::span<PyMethodDef> functions) noexcept;

}  // namespace trelvik::py
