#pragma once
// Running external programs: argv only (never a shell), the program looked up on the
// search path (PATH) by its bare name. Every program started here is killed (SIGKILL) when
// this process ends, however it ends.
#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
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

// A program that lives across many exchanges with this process: its standard input and
// standard output are one socket, held here; its standard error goes to /dev/null; it
// leads a process group of its own, so that `kill` ends it with whatever it started.
// Every exchange has a deadline. Sending to a child that is gone fails instead of raising
// SIGPIPE. Destroying a Child closes the socket, then kills and reaps the child.
//
//   auto child = Child::start("cat", {});
//   const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(1);
//   child->send("ping\n", deadline);
//   std::optional<std::string> line = child->receive_line(64, deadline);  // "ping"
class Child {
 public:
  using Deadline = std::chrono::steady_clock::time_point;

  static Result<Child, SpawnError> start(const std::string& program, const std::vector<std::string>& args);

  Child(Child&& other) noexcept;
  Child& operator=(Child&& other) noexcept;
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;
  ~Child();

  // False when the child is gone, the socket failed or the deadline passed.
  bool send(std::string_view data, Deadline deadline);
  // The next line without its line feed; nothing on the end of the stream, an error, the
  // deadline, or a line longer than `max_length`.
  std::optional<std::string> receive_line(std::size_t max_length, Deadline deadline);
  // Exactly `n` bytes; nothing on the end of the stream, an error or the deadline.
  std::optional<std::string> receive_exact(std::size_t n, Deadline deadline);
  // Kills the child's process group and reaps the child; the socket is closed.
  void kill();
  // Forgets the child without touching it: for a copy of this process made by fork(),
  // where the child belongs to the parent.
  void abandon();
  pid_t pid() const { return pid_; }

 private:
  Child(pid_t pid, int fd) : pid_(pid), fd_(fd) {}
  // Waits until the socket is ready for `events`; false on the deadline or an error.
  bool wait_ready(short events, Deadline deadline) const;
  bool fill(Deadline deadline);  // appends what the socket has to `pending_`

  pid_t pid_ = -1;
  int fd_ = -1;
  std::string pending_;  // received, not yet taken
};

}  // namespace trelvik
