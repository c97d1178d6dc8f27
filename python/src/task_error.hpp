#pragma once
// How a conversion task fails towards Python:
// every task ends with its result or with a TaskError, which the Python layer raises as
// RuntimeError with exactly `message`. A task never touches a Python object; the module
// creates the exception on the calling thread once the task has ended.
#include <exception>
#include <string>
#include <utility>

#include "base/error.hpp"
#include "base/result.hpp"

namespace trelvik {

struct TaskError {
  std::string message;  // UTF-8; the RuntimeError's message
};

template <class T>
using TaskResult = Result<T, TaskError>;

// A ConvertError ending a task: RuntimeError with its display text.
inline TaskError convert_error_to_task_error(const ConvertError& e) { return {e.display()}; }

// json_error_to_py_err: a failure of the JSON writer (writing the sheet, the report or the
// enrichment warnings) becomes RuntimeError with the writer's error text.
inline TaskError json_error_to_py_err(const std::exception& e) { return {e.what()}; }

}  // namespace trelvik
