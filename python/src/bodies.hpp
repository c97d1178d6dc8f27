#pragma once
// The bodies of the Python functions: each receives the values
// its argument reader converted and gives a new reference to the result, or null with the
// Python error set. A fault (C++ exception) is left to the call frame.
#include <exception>
#include <stdexcept>
#include <string>
#include <utility>

#include "task_error.hpp"
#include "functions.hpp"
#include "platform/runtime.hpp"
#include "pyapi.hpp"

namespace trelvik::py {

PyObject* extract_text_body(ExtractTextArgs args);
PyObject* validate_json_body(ValidateJsonArgs args);

// The three converting functions: build the call's LLM client (an unknown backend name or
// a bad TRELVIK_*_BASE_URL value raises ValueError before any work) and options, then run
// the road on SHARED_RUNTIME with the interpreter lock held.
PyObject* to_json_with_report_body(ToJsonWithReportArgs args);
PyObject* to_json_bytes_with_report_body(ToJsonBytesWithReportArgs args);
PyObject* to_json_url_with_report_body(ToJsonUrlWithReportArgs args);

// SHARED_RUNTIME, created on first use (a failure is a fault whose message says that the
// asynchronous runtime could not be created; the next call tries again).
Runtime& shared_runtime();

// The fault of a runtime that could not be made ready: "failed to create the asynchronous
// runtime: " followed by the system's reason.
std::runtime_error runtime_creation_fault(const std::exception& reason);

// Runs `task` on SHARED_RUNTIME and blocks the calling thread until it has completed. A
// worker thread that cannot be started fails the call as a runtime that cannot be created
// does: the task was never queued, so nothing of it runs, and the next call tries again.
template <class Task>
auto block_on_shared_runtime(Task task) {
  Runtime& rt = shared_runtime();
  try {
    return rt.block_on(std::move(task));
  } catch (const ThreadStartError& e) {
    throw runtime_creation_fault(e);
  }
}

// Raises RuntimeError with the task's message; always null.
PyObject* raise_task_error(const TaskError& e);

// A tuple of two str (item 0 the sheet JSON, item 1 the report JSON).
PyObject* text_pair_to_py(const std::string& sds_json, const std::string& report_json);

// Runs a converting call's `task` (-> TaskResult<std::pair<std::string, std::string>>) on
// SHARED_RUNTIME and blocks the calling thread (interpreter lock held) until it has
// completed; then gives the tuple or raises its error. The task owns copies of all its
// inputs and touches no Python object.
template <class Task>
PyObject* run_pair_task(Task task) {
  TaskResult<std::pair<std::string, std::string>> result = block_on_shared_runtime(std::move(task));
  if (!result) return raise_task_error(result.error());
  return text_pair_to_py(result.value().first, result.value().second);
}

}  // namespace trelvik::py
