#pragma once
// Running external programs: argv only (never a shell), the program looked up on the
// search path (PATH) by its bare name.
#include <string>
#include <vector>

#include "base/result.hpp"

namespace trelvik {

// How an ended program ended.
struct ExitStatus {
  bool exited = false;  // true: ended by exit(code); false: ended by signal `signal`
  int code = 0;
  int signal = 0;

  bool success() const { return exited && code == 0; }
  // "exit status: 1" or "signal: 9 (SIGKILL)".
  std::string text() const;
};

struct ProcessOutput {
  ExitStatus status;
  std::string out;  // standard output, raw bytes
  std::string err;  // standard error, raw bytes
};

// The failure to start a program: the operating system's error.
struct SpawnError {
  int code = 0;         // errno value
  std::string message;  // "No such file or directory (os error 2)"
};

// The operating system's text for an errno value: "{strerror} (os error {code})".
std::string os_error_text(int errno_value);

// Runs `program` with `args` (argv[1..]); standard input is empty (/dev/null), standard
// output and standard error are captured and drained together until both close; waits
// for the program to end.
Result<ProcessOutput, SpawnError> run_captured(const std::string& program,
                                               const std::vector<std::string>& args);

// Runs `program` with `args` with the standard streams inherited from this process and
// waits for it to end.
Result<ExitStatus, SpawnError> run_inherited(const std::string& program,
                                             const std::vector<std::string>& args);

}  // namespace trelvik
