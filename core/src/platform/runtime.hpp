#pragma once
// The process-wide runtime: a pool of worker threads for the conversion tasks and
// for blocking work (file reading, document parsing, external programs).
//
// It is built on first use and never destroyed, so no thread exists before the first
// call that needs one, and no thread is joined while the process exits.
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <type_traits>

namespace trelvik {

// A job could not be handed to a worker because no thread could be started for it; its
// message is the system's reason ("Resource temporarily unavailable"). The job was not
// queued: none of it runs, and the next submission tries to start a thread again.
class ThreadStartError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Runtime {
 public:
  // SHARED_RUNTIME: created by the first caller, alive until the process ends.
  static Runtime& shared();
  // True once shared() has built the runtime (for tests: importing must start no thread).
  static bool started();

  // Runs `f` on the blocking pool; the future yields its result or rethrows its exception.
  // Throws ThreadStartError when `f` needs a new worker and none can be started.
  template <class F>
  auto spawn_blocking(F f) -> std::future<std::invoke_result_t<F>> {
    using R = std::invoke_result_t<F>;
    auto promise = std::make_shared<std::promise<R>>();
    std::future<R> fut = promise->get_future();
    submit([this, promise, f = std::move(f)]() mutable {
      // The worker counts as free before the waiting caller wakes, so that a caller who
      // submits again at once reuses it instead of starting another thread.
      try {
        if constexpr (std::is_void_v<R>) {
          f();
          finishing();
          promise->set_value();
        } else {
          R r = f();
          finishing();
          promise->set_value(std::move(r));
        }
      } catch (...) {
        finishing();
        promise->set_exception(std::current_exception());
      }
    });
    return fut;
  }

  // Runs `f` on a worker and blocks the calling thread until it has finished.
  template <class F>
  auto block_on(F f) -> std::invoke_result_t<F> {
    return spawn_blocking(std::move(f)).get();
  }

  std::size_t thread_count() const;

  // Fork handling (fork_safe_instance).
  void lock_for_fork();
  void unlock_after_fork();
  void renew_in_child();

 private:
  template <class T>
  friend T& fork_safe_instance();
  Runtime() = default;
  void submit(std::function<void()> job);
  // Called by a job once its work is done, just before it hands over its result.
  void finishing();
  void worker_loop();

  mutable std::mutex mu_;
  std::condition_variable cv_;
  std::deque<std::function<void()>> queue_;
  std::size_t threads_ = 0;
  std::size_t idle_ = 0;
  std::size_t finishing_ = 0;  // jobs whose work is done and whose worker is about to be idle
};

}  // namespace trelvik
