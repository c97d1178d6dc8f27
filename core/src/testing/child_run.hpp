#pragma once
// Test helper: runs a function in a forked child under an address-space limit and gives
// back what it returned together with the child's peak resident memory, so that a test of
// a memory bound fails instead of taking the test runner (or the machine) down. Under
// AddressSanitizer, which reserves terabytes of address space up front, no limit is set
// (TRELVIK_SANITIZED=1 or an ASan build); only the peak is measured. Header only.
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <exception>
#include <functional>
#include <string>

namespace trelvik::testing {

struct ChildOutcome {
  std::string text;    // what the child returned, or a description of how it ended
  long peak_kib = 0;   // the child's peak resident memory
  double seconds = 0;  // from the fork to the end of the child
};

inline bool address_space_is_capped() {
#if defined(__SANITIZE_ADDRESS__)
  return false;
#else
  return std::getenv("TRELVIK_SANITIZED") == nullptr;
#endif
}

// Runs `f` in a child limited to `address_space` bytes; a child still running after
// `give_up_seconds` is killed ("child did not finish").
inline ChildOutcome run_in_child(const std::function<std::string()>& f, rlim_t address_space,
                                 int give_up_seconds) {
  int fds[2];
  if (pipe(fds) != 0) return {"pipe failed"};
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    if (address_space_is_capped()) {
      const rlimit rl{address_space, address_space};
      setrlimit(RLIMIT_AS, &rl);
    }
    std::string out;
    try {
      out = f();
    } catch (const std::exception& e) {
      out = std::string("exception: ") + e.what();
    }
    for (std::size_t done = 0; done < out.size();) {
      const ssize_t n = write(fds[1], out.data() + done, out.size() - done);
      if (n <= 0) break;
      done += static_cast<std::size_t>(n);
    }
    _exit(0);
  }
  close(fds[1]);
  std::string got;
  const auto deadline = start + std::chrono::seconds(give_up_seconds);
  bool timed_out = false;
  for (;;) {
    pollfd p{fds[0], POLLIN, 0};
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      timed_out = true;
      break;
    }
    if (poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
    char buf[65536];
    const ssize_t n = read(fds[0], buf, sizeof buf);
    if (n <= 0) break;
    got.append(buf, static_cast<std::size_t>(n));
  }
  close(fds[0]);
  if (timed_out) kill(pid, SIGKILL);
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  ChildOutcome outcome{std::move(got), usage.ru_maxrss,
                       std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count()};
  if (timed_out) {
    outcome.text = "child did not finish";
  } else if (!WIFEXITED(status)) {
    outcome.text = "child ended by signal " + std::to_string(WTERMSIG(status));
  }
  return outcome;
}

}  // namespace trelvik::testing
