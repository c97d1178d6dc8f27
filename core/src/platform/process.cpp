#include "platform/process.hpp"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <string_view>
#include <utility>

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

bool has_limit(const RunOptions& options) { return options.time_limit.count() > 0; }

int check_args(const std::string& program, const std::vector<std::string>& args, const RunOptions& options) {
  if (program.empty() || has_nul(program)) return ENOENT;
  for (const auto& a : args)
    if (has_nul(a)) return EINVAL;
  for (const auto& e : options.env)
    if (has_nul(e) || e.find('=') == std::string::npos) return EINVAL;
  return 0;
}

// The child starts with an empty signal mask and with the signals a host commonly
// ignores (Python ignores SIGPIPE) back at their default action; handlers are reset by
// exec anyway. A time-limited child leads a process group of its own, so that the group
// can be killed as a whole.
void init_spawn_attr(posix_spawnattr_t& attr, bool own_process_group) {
  posix_spawnattr_init(&attr);
  sigset_t none, defaults;
  sigemptyset(&none);
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  sigaddset(&defaults, SIGXFSZ);
  posix_spawnattr_setsigmask(&attr, &none);
  posix_spawnattr_setsigdefault(&attr, &defaults);
  short flags = POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF;
  if (own_process_group) {
    posix_spawnattr_setpgroup(&attr, 0);
    flags |= POSIX_SPAWN_SETPGROUP;
  }
  posix_spawnattr_setflags(&attr, flags);
}

// This process's environment with `extra` ("NAME=value") set on top; built before the
// spawn, as the child may not allocate.
class Environment {
 public:
  explicit Environment(const std::vector<std::string>& extra) {
    if (extra.empty()) return;
    for (char** e = environ; e && *e; ++e) {
      const std::string_view entry(*e);
      const std::string_view name = entry.substr(0, entry.find('='));
      bool replaced = false;
      for (const auto& x : extra)
        if (std::string_view(x).substr(0, x.find('=')) == name) replaced = true;
      if (!replaced) ptrs_.push_back(*e);
    }
    for (const auto& x : extra) ptrs_.push_back(const_cast<char*>(x.c_str()));
    ptrs_.push_back(nullptr);
  }
  char** envp() { return ptrs_.empty() ? environ : ptrs_.data(); }

 private:
  std::vector<char*> ptrs_;
};

// Starts `program` with the file actions `fa` (destroyed here) and the environment
// entries `env` on top of this process's.
Result<pid_t, SpawnError> spawn(const std::string& program, const std::vector<std::string>& args,
                                posix_spawn_file_actions_t& fa, bool own_process_group,
                                const std::vector<std::string>& env) {
  posix_spawnattr_t attr;
  init_spawn_attr(attr, own_process_group);
  auto argv = make_argv(program, args);
  Environment environment(env);
  pid_t pid = 0;
  const int rc = posix_spawnp(&pid, program.c_str(), &fa, &attr, argv.data(), environment.envp());
  posix_spawn_file_actions_destroy(&fa);
  posix_spawnattr_destroy(&attr);
  if (rc != 0) return Err(SpawnError{rc, os_error_text(rc)});
  return pid;
}

// Reaps `pid` if it has ended; true once reaped.
bool try_reap(pid_t pid, ExitStatus& st) {
  int wstatus = 0;
  pid_t r;
  do {
    r = waitpid(pid, &wstatus, WNOHANG);
  } while (r < 0 && errno == EINTR);
  if (r == pid) {
    st = to_exit_status(wstatus);
    return true;
  }
  return r < 0;  // ECHILD: nothing left to wait for
}

void reap_blocking(pid_t pid, ExitStatus& st) {
  int wstatus = 0;
  while (waitpid(pid, &wstatus, 0) < 0) {
    if (errno != EINTR) return;
  }
  st = to_exit_status(wstatus);
}

// Drains `pipes` into `sinks` and waits for the child to end, both until done or until
// `limit` (zero: none) has passed; past it the child's process group is killed. The child
// is always reaped before this returns.
ExitStatus supervise(pid_t pid, Fd** pipes, std::string** sinks, int n_pipes, std::chrono::milliseconds limit) {
  using Clock = std::chrono::steady_clock;
  const bool limited = limit.count() > 0;
  const auto deadline = Clock::now() + limit;
  // A descriptor that becomes readable when the child ends (Linux 5.3+); without one the
  // child is polled for.
  Fd pidfd(static_cast<int>(::syscall(SYS_pidfd_open, pid, 0)));
  ExitStatus st;
  bool reaped = false;
  int open_pipes = n_pipes;
  char buf[65536];
  while (!reaped || open_pipes > 0) {
    int timeout_ms = -1;
    if (limited) {
      const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
      if (left <= 0) {
        ::kill(-pid, SIGKILL);
        for (int i = 0; i < n_pipes; ++i) pipes[i]->reset();  // a stray holder must not keep us
        if (!reaped) reap_blocking(pid, st);
        st.timed_out = true;
        return st;
      }
      timeout_ms = static_cast<int>(std::min<long long>(left, 1000 * 1000));
    }
    pollfd fds[3];
    int idx[3];
    int n = 0;
    for (int i = 0; i < n_pipes; ++i) {
      if (pipes[i]->fd < 0) continue;
      fds[n] = {pipes[i]->fd, POLLIN, 0};
      idx[n++] = i;
    }
    const bool watch_child = !reaped && pidfd.fd >= 0;
    if (watch_child) {
      fds[n] = {pidfd.fd, POLLIN, 0};
      idx[n++] = -1;
    } else if (!reaped && (timeout_ms < 0 || timeout_ms > 10)) {
      timeout_ms = 10;
    }
    if (::poll(fds, static_cast<nfds_t>(n), timeout_ms) < 0 && errno != EINTR) {
      // Nothing sensible left to wait on: close the pipes and wait for the end.
      for (int i = 0; i < n_pipes; ++i) pipes[i]->reset();
      open_pipes = 0;
      if (!reaped) {
        if (limited) ::kill(-pid, SIGKILL);
        reap_blocking(pid, st);
        reaped = true;
      }
      break;
    }
    for (int k = 0; k < n; ++k) {
      if (idx[k] < 0 || fds[k].revents == 0) continue;
      Fd& p = *pipes[idx[k]];
      ssize_t got = ::read(p.fd, buf, sizeof buf);
      if (got > 0) {
        sinks[idx[k]]->append(buf, static_cast<std::size_t>(got));
      } else if (got == 0 || (errno != EINTR && errno != EAGAIN)) {
        p.reset();
        --open_pipes;
      }
    }
    if (!reaped) reaped = try_reap(pid, st);
  }
  return st;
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
                                               const std::vector<std::string>& args,
                                               const RunOptions& options) {
  if (int e = check_args(program, args, options)) return Err(SpawnError{e, os_error_text(e)});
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
  auto pid = spawn(program, args, fa, has_limit(options), options.env);
  out_w.reset();
  err_w.reset();
  if (!pid) return Err(std::move(pid).error());

  ProcessOutput result;
  Fd* pipes[2] = {&out_r, &err_r};
  std::string* sinks[2] = {&result.out, &result.err};
  result.status = supervise(*pid, pipes, sinks, 2, options.time_limit);
  return result;
}

Result<ExitStatus, SpawnError> run_inherited(const std::string& program,
                                             const std::vector<std::string>& args,
                                             const RunOptions& options) {
  if (int e = check_args(program, args, options)) return Err(SpawnError{e, os_error_text(e)});
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  if (has_limit(options)) posix_spawn_file_actions_addopen(&fa, 0, "/dev/null", O_RDONLY, 0);
  auto pid = spawn(program, args, fa, has_limit(options), options.env);
  if (!pid) return Err(std::move(pid).error());
  return supervise(*pid, nullptr, nullptr, 0, options.time_limit);
}

Result<Child, SpawnError> Child::start(const std::string& program, const std::vector<std::string>& args) {
  if (int e = check_args(program, args, {})) return Err(SpawnError{e, os_error_text(e)});
  int ends[2];
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) {
    int e = errno;
    return Err(SpawnError{e, os_error_text(e)});
  }
  Fd ours(ends[0]), theirs(ends[1]);
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_adddup2(&fa, theirs.fd, 0);
  posix_spawn_file_actions_adddup2(&fa, theirs.fd, 1);
  posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
  auto pid = spawn(program, args, fa, true, {});
  if (!pid) return Err(std::move(pid).error());
  Child child(*pid, ours.fd);
  ours.fd = -1;
  return child;
}

Child::Child(Child&& other) noexcept
    : pid_(std::exchange(other.pid_, -1)), fd_(std::exchange(other.fd_, -1)), pending_(std::move(other.pending_)) {}

Child& Child::operator=(Child&& other) noexcept {
  if (this != &other) {
    kill();
    pid_ = std::exchange(other.pid_, -1);
    fd_ = std::exchange(other.fd_, -1);
    pending_ = std::move(other.pending_);
  }
  return *this;
}

Child::~Child() { kill(); }

void Child::kill() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (pid_ > 0) {
    ::kill(-pid_, SIGKILL);
    ExitStatus ignored;
    reap_blocking(pid_, ignored);
  }
  pid_ = -1;
  pending_.clear();
}

void Child::abandon() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  pid_ = -1;
  pending_.clear();
}

bool Child::wait_ready(short events, Deadline deadline) const {
  for (;;) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
    if (left <= 0) return false;
    pollfd p{fd_, events, 0};
    const int r = ::poll(&p, 1, static_cast<int>(std::min<long long>(left, 1000 * 1000)));
    if (r > 0) return true;  // ready, or an error / hang-up that the next call reports
    if (r < 0 && errno != EINTR) return false;
  }
}

bool Child::send(std::string_view data, Deadline deadline) {
  while (!data.empty()) {
    if (fd_ < 0 || !wait_ready(POLLOUT, deadline)) return false;
    const ssize_t n = ::send(fd_, data.data(), data.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    if (n < 0) {
      if (errno == EINTR || errno == EAGAIN) continue;
      return false;
    }
    data.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

bool Child::fill(Deadline deadline) {
  char buf[65536];
  for (;;) {
    if (fd_ < 0 || !wait_ready(POLLIN, deadline)) return false;
    const ssize_t n = ::recv(fd_, buf, sizeof buf, MSG_DONTWAIT);
    if (n > 0) {
      pending_.append(buf, static_cast<std::size_t>(n));
      return true;
    }
    if (n == 0) return false;
    if (errno != EINTR && errno != EAGAIN) return false;
  }
}

std::optional<std::string> Child::receive_line(std::size_t max_length, Deadline deadline) {
  for (std::size_t searched = 0;;) {
    const std::size_t eol = pending_.find('\n', searched);
    if (eol != std::string::npos) {
      if (eol > max_length) return std::nullopt;
      std::string line = pending_.substr(0, eol);
      pending_.erase(0, eol + 1);
      return line;
    }
    if (pending_.size() > max_length) return std::nullopt;
    searched = pending_.size();
    if (!fill(deadline)) return std::nullopt;
  }
}

std::optional<std::string> Child::receive_exact(std::size_t n, Deadline deadline) {
  if (pending_.capacity() < n) pending_.reserve(n);
  while (pending_.size() < n)
    if (!fill(deadline)) return std::nullopt;
  if (pending_.size() == n) return std::exchange(pending_, std::string());
  std::string out = pending_.substr(0, n);
  pending_.erase(0, n);
  return out;
}

}  // namespace trelvik
