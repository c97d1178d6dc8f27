#pragma once
// Running external programs: argv only (never a shell), the program looked up on the
// search path (PATH) by its bare name.
#include <chrono>
#include <string>
#include <vector>

#include "base/result.hpp"

namespace trelvik {

// How an ended program ended.
struct ExitStatus {
  bool exited = false;  // true: ended by exit(code); false: ended by signal `signal`
  int code = 0;
  int signal = 0;
  // Killed (with its whole process group) because it ran past its time limit.
  bool timed_out = false;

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

// How to run a program beyond its command line.
struct RunOptions {
  // Wall-clock limit; zero means none. A program with a limit runs in a process group of
  // its own, with an empty standard input; past the limit the whole group is killed
  // (SIGKILL), so whatever the program started goes with it, and the run reports
  // `timed_out`.
  std::chrono::milliseconds time_limit{0};
  // Environment entries "NAME=value" set on top of this process's environment.
  std::vector<std::string> env;
};

inline RunOptions with_time_limit(std::chrono::milliseconds limit) {
  RunOptions options;
  options.time_limit = limit;
  return options;
}

// The operating system's text for an errno value: "{strerror} (os error {code})".
std::string os_error_text(int errno_value);

// Runs `program` with `args` (argv[1..]); standard input is empty (/dev/null), standard
// output and standard error are captured and drained together until both close; waits
// for the program to end.
Result<ProcessOutput, SpawnError> run_captured(const std::string& program,
                                               const std::vector<std::string>& args,
                                               const RunOptions& options = {});

// Runs `program` with `args` with the standard streams inherited from this process and
// waits for it to end (standard input is empty when there is a time limit: a program in
// a process group of its own must not read the terminal).
Result<ExitStatus, SpawnError> run_inherited(const std::string& program,
                                             const std::vector<std::string>& args,
                                             const RunOptions& options = {});

}  // namespace trelvik
