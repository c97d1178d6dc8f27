#include "platform/process.hpp"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <sched.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <csignal>
#include <cstring>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <new>
#include <string_view>
#include <system_error>
#include <thread>
#include <utility>

#include "platform/fork_safe.hpp"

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

// What the child does with its descriptors before exec, in order: open a file onto
// descriptor `fd`, or duplicate `from` onto it.
struct FileAction {
  int fd;
  int from = -1;              // dup2(from, fd) when set
  const char* path = nullptr;  // else open(path, flags) onto fd
  int flags = 0;
};

// Everything the child needs, prepared before it starts: it shares this process's memory
// until exec and may not allocate.
struct SpawnPlan {
  const char* program;
  char* const* argv;
  char* const* envp;
  const FileAction* actions;
  std::size_t n_actions;
  bool own_process_group;
  pid_t parent;
  int error = 0;  // set by the child when it cannot exec
};

int apply(const FileAction& a) {
  if (a.path) {
    const int fd = ::open(a.path, a.flags | O_CLOEXEC, 0);
    if (fd < 0) return errno;
    if (fd == a.fd) return ::fcntl(fd, F_SETFD, 0) < 0 ? errno : 0;
    const int rc = ::dup2(fd, a.fd);
    const int e = errno;
    ::close(fd);
    return rc < 0 ? e : 0;
  }
  // A descriptor duplicated onto itself must still survive exec.
  if (a.from == a.fd) return ::fcntl(a.fd, F_SETFD, 0) < 0 ? errno : 0;
  return ::dup2(a.from, a.fd) < 0 ? errno : 0;
}

// The child between clone and exec. It starts with every signal blocked; a signal the
// host handles must not reach the host's handler here (this child shares the host's
// memory), so those go back to their default action, and so do SIGPIPE and SIGXFSZ, which
// hosts commonly ignore (Python ignores SIGPIPE). It dies with this process (SIGKILL): a
// killed host must not leave a reader running for an hour. Should the host already be
// gone before that was set, the child is now another process's and ends at once.
__attribute__((no_sanitize_address)) int exec_child(void* arg) {
  auto* plan = static_cast<SpawnPlan*>(arg);
  for (int sig = 1; sig < NSIG; ++sig) {
    struct sigaction old {};
    if (sig == SIGKILL || sig == SIGSTOP || ::sigaction(sig, nullptr, &old) != 0) continue;
    const bool handled = (old.sa_flags & SA_SIGINFO) || (old.sa_handler != SIG_DFL && old.sa_handler != SIG_IGN);
    if (handled || sig == SIGPIPE || sig == SIGXFSZ) {
      struct sigaction dfl {};
      dfl.sa_handler = SIG_DFL;
      ::sigaction(sig, &dfl, nullptr);
    }
  }
  int e = 0;
  if (plan->own_process_group && ::setpgid(0, 0) != 0) e = errno;
  for (std::size_t i = 0; e == 0 && i < plan->n_actions; ++i) e = apply(plan->actions[i]);
  if (e == 0 && ::prctl(PR_SET_PDEATHSIG, SIGKILL) != 0) e = errno;
  if (e == 0 && ::getppid() != plan->parent) ::_exit(127);
  if (e == 0) {
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    ::execvpe(plan->program, plan->argv, plan->envp);
    e = errno;
  }
  plan->error = e;
  ::_exit(127);
}

// The child's own stack: the exec search of the path builds names on it.
constexpr std::size_t CHILD_STACK_BYTES = 256 * 1024;

// Starts `program` (looked up on PATH) with `actions` applied and the environment entries
// `env` on top of this process's. The child shares this process's memory and the calling
// thread waits until it has called exec (as posix_spawn does), so starting a program costs
// no copy of a large host. The parent-death signal is tied to the thread that starts the
// child: a program must be started by a thread that outlives it (see Child::start).
Result<pid_t, SpawnError> spawn(const std::string& program, const std::vector<std::string>& args,
                                const std::vector<FileAction>& actions, bool own_process_group,
                                const std::vector<std::string>& env) {
  auto argv = make_argv(program, args);
  Environment environment(env);
  SpawnPlan plan{program.c_str(), argv.data(), environment.envp(), actions.data(), actions.size(),
                 own_process_group, ::getpid()};
  void* stack = ::mmap(nullptr, CHILD_STACK_BYTES, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_STACK,
                       -1, 0);
  if (stack == MAP_FAILED) {
    const int e = errno;
    return Err(SpawnError{e, os_error_text(e)});
  }
  sigset_t all, old;
  sigfillset(&all);
  ::pthread_sigmask(SIG_SETMASK, &all, &old);
  const pid_t pid = ::clone(exec_child, static_cast<char*>(stack) + CHILD_STACK_BYTES,
                            CLONE_VM | CLONE_VFORK | SIGCHLD, &plan);
  const int clone_error = errno;
  ::pthread_sigmask(SIG_SETMASK, &old, nullptr);
  ::munmap(stack, CHILD_STACK_BYTES);
  if (pid < 0) return Err(SpawnError{clone_error, os_error_text(clone_error)});
  if (plan.error != 0) {
    int wstatus = 0;
    while (::waitpid(pid, &wstatus, 0) < 0 && errno == EINTR) {
    }
    return Err(SpawnError{plan.error, os_error_text(plan.error)});
  }
  return pid;
}

// The thread that starts the programs which outlive the call that started them (the
// helpers waiting in a pool). The parent-death signal fires when the thread that started a
// child ends, not the process: a helper started by a worker of the runtime's pool, which
// leaves after an idle spell, would be killed with that worker, perhaps in the middle of
// another call's request. This thread never ends, so its children die only with the
// process. Programs run to the end by the thread that started them (run_captured,
// run_inherited) are started by that thread, which waits for them. In a forked copy of
// this process the thread does not exist: the copy starts its own when it needs one.
class Launcher {
 public:
  // Its thread may still wait while static destructors run.
  static Launcher& shared() { return fork_safe_instance<Launcher>(); }

  // Runs `start` on the launcher's thread and gives its result.
  Result<pid_t, SpawnError> run(std::function<Result<pid_t, SpawnError>()> start) {
    std::packaged_task<Result<pid_t, SpawnError>()> task(std::move(start));
    auto result = task.get_future();
    {
      std::lock_guard lk(mu_);
      if (!running_) {
        try {
          std::thread([this] { loop(); }).detach();
        } catch (const std::system_error& e) {
          const int code = e.code().value();
          return Err(SpawnError{code, os_error_text(code)});
        }
        running_ = true;
      }
      queue_.push_back(std::move(task));
    }
    cv_.notify_one();
    return result.get();
  }

  void lock_for_fork() { mu_.lock(); }
  void unlock_after_fork() { mu_.unlock(); }
  void renew_in_child() {
    // The queued starts belong to threads the child does not have: left untouched.
    new (&mu_) std::mutex();
    new (&cv_) std::condition_variable();
    new (&queue_) std::deque<std::packaged_task<Result<pid_t, SpawnError>()>>();
    running_ = false;
  }

 private:
  void loop() {
    std::unique_lock lk(mu_);
    for (;;) {
      cv_.wait(lk, [this] { return !queue_.empty(); });
      auto task = std::move(queue_.front());
      queue_.pop_front();
      lk.unlock();
      task();
      lk.lock();
    }
  }

  std::mutex mu_;
  std::condition_variable cv_;
  std::deque<std::packaged_task<Result<pid_t, SpawnError>()>> queue_;
  bool running_ = false;
};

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

  const std::vector<FileAction> actions = {
      {.fd = 0, .path = "/dev/null", .flags = O_RDONLY}, {.fd = 1, .from = out_w.fd}, {.fd = 2, .from = err_w.fd}};
  auto pid = spawn(program, args, actions, has_limit(options), options.env);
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
  std::vector<FileAction> actions;
  if (has_limit(options)) actions.push_back({.fd = 0, .path = "/dev/null", .flags = O_RDONLY});
  auto pid = spawn(program, args, actions, has_limit(options), options.env);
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
  const std::vector<FileAction> actions = {
      {.fd = 0, .from = theirs.fd}, {.fd = 1, .from = theirs.fd}, {.fd = 2, .path = "/dev/null", .flags = O_WRONLY}};
  auto pid = Launcher::shared().run([&] { return spawn(program, args, actions, true, {}); });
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
