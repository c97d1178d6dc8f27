#include "platform/process.hpp"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>

extern char** environ;

namespace trelvik {

namespace {

std::vector<char*> make_argv(const std::string& program, const std::vector<std::string>& args) {
  std::vector<char*> argv;
  argv.reserve(args.size() + 2);
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  return argv;
}

ExitStatus to_exit_status(int wstatus) {
  ExitStatus st;
  if (WIFEXITED(wstatus)) {
    st.exited = true;
    st.code = WEXITSTATUS(wstatus);
  } else if (WIFSIGNALED(wstatus)) {
    st.signal = WTERMSIG(wstatus);
  }
  return st;
}

ExitStatus wait_child(pid_t pid) {
  int wstatus = 0;
  while (waitpid(pid, &wstatus, 0) < 0) {
    if (errno != EINTR) return ExitStatus{};
  }
  return to_exit_status(wstatus);
}

struct Fd {
  int fd = -1;
  Fd() = default;
  explicit Fd(int f) : fd(f) {}
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  ~Fd() { reset(); }
  void reset() {
    if (fd >= 0) ::close(fd);
    fd = -1;
  }
};

// A program name containing no '/' with an empty search path cannot be found; keep the
// argument checks light: a NUL inside an argument would silently cut it.
bool has_nul(const std::string& s) { return s.find('\0') != std::string::npos; }

int check_args(const std::string& program, const std::vector<std::string>& args) {
  if (program.empty() || has_nul(program)) return ENOENT;
  for (const auto& a : args)
    if (has_nul(a)) return EINVAL;
  return 0;
}

// The child starts with an empty signal mask and with the signals a host commonly
// ignores (Python ignores SIGPIPE) back at their default action; handlers are reset by
// exec anyway.
void init_spawn_attr(posix_spawnattr_t& attr) {
  posix_spawnattr_init(&attr);
  sigset_t none, defaults;
  sigemptyset(&none);
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  sigaddset(&defaults, SIGXFSZ);
  posix_spawnattr_setsigmask(&attr, &none);
  posix_spawnattr_setsigdefault(&attr, &defaults);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
}

}  // namespace

std::string os_error_text(int e) {
  char buf[256];
  // GNU strerror_r returns the text (possibly not in buf).
  const char* msg = strerror_r(e, buf, sizeof buf);
  return std::string(msg) + " (os error " + std::to_string(e) + ")";
}

std::string ExitStatus::text() const {
  if (exited) return "exit status: " + std::to_string(code);
  std::string s = "signal: " + std::to_string(signal);
  if (const char* abbrev = sigabbrev_np(signal)) s += std::string(" (SIG") + abbrev + ")";
  return s;
}

Result<ProcessOutput, SpawnError> run_captured(const std::string& program,
                                               const std::vector<std::string>& args) {
  if (int e = check_args(program, args)) return Err(SpawnError{e, os_error_text(e)});
  int out_pipe[2], err_pipe[2];
  if (pipe2(out_pipe, O_CLOEXEC) != 0) {
    int e = errno;
    return Err(SpawnError{e, os_error_text(e)});
  }
  Fd out_r(out_pipe[0]), out_w(out_pipe[1]);
  if (pipe2(err_pipe, O_CLOEXEC) != 0) {
    int e = errno;
    return Err(SpawnError{e, os_error_text(e)});
  }
  Fd err_r(err_pipe[0]), err_w(err_pipe[1]);

  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_addopen(&fa, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&fa, out_w.fd, 1);
  posix_spawn_file_actions_adddup2(&fa, err_w.fd, 2);
  posix_spawnattr_t attr;
  init_spawn_attr(attr);

  auto argv = make_argv(program, args);
  pid_t pid = 0;
  int rc = posix_spawnp(&pid, program.c_str(), &fa, &attr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&fa);
  posix_spawnattr_destroy(&attr);
  out_w.reset();
  err_w.reset();
  if (rc != 0) return Err(SpawnError{rc, os_error_text(rc)});

  ProcessOutput result;
  pollfd fds[2] = {{out_r.fd, POLLIN, 0}, {err_r.fd, POLLIN, 0}};
  std::string* sinks[2] = {&result.out, &result.err};
  int open_count = 2;
  char buf[65536];
  while (open_count > 0) {
    int n = ::poll(fds, 2, -1);
    if (n < 0) {
      if (errno == EINTR) continue;
      break;
    }
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || fds[i].revents == 0) continue;
      ssize_t got = ::read(fds[i].fd, buf, sizeof buf);
      if (got > 0) {
        sinks[i]->append(buf, static_cast<std::size_t>(got));
      } else if (got == 0 || (errno != EINTR && errno != EAGAIN)) {
        fds[i].fd = -1;  // closed (the Fd guard closes the descriptor)
        --open_count;
      }
    }
  }
  out_r.reset();
  err_r.reset();
  result.status = wait_child(pid);
  return result;
}

Result<ExitStatus, SpawnError> run_inherited(const std::string& program,
                                             const std::vector<std::string>& args) {
  if (int e = check_args(program, args)) return Err(SpawnError{e, os_error_text(e)});
  posix_spawnattr_t attr;
  init_spawn_attr(attr);
  auto argv = make_argv(program, args);
  pid_t pid = 0;
  int rc = posix_spawnp(&pid, program.c_str(), nullptr, &attr, argv.data(), environ);
  posix_spawnattr_destroy(&attr);
  if (rc != 0) return Err(SpawnError{rc, os_error_text(rc)});
  return wait_child(pid);
}

}  // namespace trelvik
