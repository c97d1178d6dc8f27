/*
 * Gives the Python bodies access to the shared runtime and maps task and conversion errors to
 * Python exceptions. A body that needs the runtime goes through block_on_shared_runtime, which
 * reaches Runtime::shared via shared_runtime. A creation failure therefore surfaces as a C++
 * exception carrying runtime_creation_fault's message, for the call frame to report.
 */
#include "bodies.hpp"

#include <filesystem>
#include <stdexcept>

#include "convert/validate_json.hpp"
#include "extract/extract.hpp"

namespace trelvik::py {

Runtime& shared_runtime() {
  // Example: a creation failure with reason text x is rethrown as "failed to create the
  // asynchronous runtime: x".
  try {
    return Runtime::shared();
  } catch (const std::exception& e) {
    throw runtime_creation_fault(e);
  }
}

std::runtime_error runtime_creation_fault(const std::exception& reason) {
  return std::runtime_error(std::string("failed to create the asynchronous runtime: ") + reason.what());
}

PyObject* raise_task_error(const TaskError& e) {
  raise(PyExc_RuntimeError, e.message);
  return nullptr;
}

PyObject* text_pair_to_py(const std::string& sds_json, const std::string& report_json) {
  // Both str are decoded with replacement, so bad UTF-8 never fails the call. If the second one
  // cannot be made, the first is released by its Ref.
  Ref first(str_from_utf8(sds_json));
  if (!first) return nullptr;
  Ref second(str_from_utf8(report_json));
  if (!second) return nullptr;
  return PyTuple_Pack(2, first.get(), second.get());
}

PyObject* extract_text_body(ExtractTextArgs args) {
  // The path text is UTF-8 from Python; on POSIX a path holds it byte for byte.
  TaskResult<std::string> result =
      block_on_shared_runtime([path = std::move(args.path), max_chars = args.max_chars]() -> TaskResult<std::string> {
        ConvertResult<std::string> text = extract_file_text(std::filesystem::path(path), max_chars);
        if (!text) return Err(convert_error_to_task_error(text.error()));
        return std::move(text).value();
      });
  if (!result) return raise_task_error(result.error());
  return str_from_utf8(result.value());
}

PyObject* validate_json_body(ValidateJsonArgs args) {
  Result<std::string, std::string> findings = validate_json_text(args.json_text);
  // Only a failure of validate_json_text becomes ValueError; findings, even ones reporting
  // problems, come back as a str.
  if (!findings) {
    raise(PyExc_ValueError, "invalid JSON: " + findings.error());
    return nullptr;
  }
  return str_from_utf8(findings.value());
}

}  // namespace trelvik::py
