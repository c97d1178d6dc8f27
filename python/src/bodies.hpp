#pragma once
// The bodies of the Python functions: each receives the values
// its argument reader converted and gives a new reference to the result, or null with the
// Python error set. A fault (C++ exception) is left to the call frame.
#include <string>
#include <utility>

#include "converter/task_error.hpp"
#include "functions.hpp"
#include "platform/runtime.hpp"
#include "pyapi.hpp"

namespace trelvik::py {

PyObject* extract_text_body(ExtractTextArgs args);
PyObject* validate_json_body(ValidateJsonArgs args);

// SHARED_RUNTIME, created on first use (a failure is a fault whose message says that the
// asynchronous runtime could not be created; the next call tries again).
Runtime& shared_runtime();

// Raises RuntimeError with the task's message; always null.
PyObject* raise_task_error(const TaskError& e);

// A tuple of two str (item 0 the sheet JSON, item 1 the report JSON).
PyObject* text_pair_to_py(const std::string& sds_json, const std::string& report_json);

// Steps 5 to 7 of a converting body: blocks the calling thread (interpreter lock held) on
// SHARED_RUNTIME until `task` (-> TaskResult<std::pair<std::string, std::string>>), which owns
// copies of all its inputs and touches no Python object, has completed; then gives the
// tuple or raises its error. The pipeline's bodies look like:
//
//   PyObject* to_json_with_report_body(ToJsonWithReportArgs a) {
//     LlmClient client = create_llm_client(a.call.backend, a.call.api_key, a.call.model,
//                                          a.call.max_tokens);           // step 2
//     ConvertOptions options = convert_options_of(a.call);                // step 3
//     return run_pair_task([path = std::move(a.path), client = std::move(client), options,
//                           enrich = a.enrich]() mutable {
//       return convert_file_task(path, std::move(client), options, enrich);
//     });
//   }
template <class Task>
PyObject* run_pair_task(Task task) {
  Runtime& rt = shared_runtime();
  TaskResult<std::pair<std::string, std::string>> result = rt.block_on(std::move(task));
  if (!result) return raise_task_error(result.error());
  return text_pair_to_py(result.value().first, result.value().second);
}

}  // namespace trelvik::py
