#include "bodies.hpp"

#include <stdexcept>

#include "converter/validate_json.hpp"
#include "extract_task.hpp"

namespace trelvik::py {

Runtime& shared_runtime() {
  try {
    return Runtime::shared();
  } catch (const std::exception& e) {
    throw std::runtime_error(std::string("failed to create the asynchronous runtime: ") +
                             e.what());
  }
}

PyObject* raise_task_error(const TaskError& e) {
  raise(PyExc_RuntimeError, e.message);
  return nullptr;
}

PyObject* text_pair_to_py(const std::string& sds_json, const std::string& report_json) {
  Ref first(str_from_utf8(sds_json));
  if (!first) return nullptr;
  Ref second(str_from_utf8(report_json));
  if (!second) return nullptr;
  return PyTuple_Pack(2, first.get(), second.get());
}

PyObject* extract_text_body(ExtractTextArgs args) {
  Runtime& rt = shared_runtime();
  TaskResult<std::string> result =
      rt.block_on([path = std::move(args.path), max_chars = args.max_chars] {
        return extract_text_task(path, max_chars);
      });
  if (!result) return raise_task_error(result.error());
  return str_from_utf8(result.value());
}

PyObject* validate_json_body(ValidateJsonArgs args) {
  Result<std::string, std::string> findings = validate_json_text(args.json_text);
  if (!findings) {
    raise(PyExc_ValueError, "invalid JSON: " + findings.error());
    return nullptr;
  }
  return str_from_utf8(findings.value());
}

}  // namespace trelvik::py
