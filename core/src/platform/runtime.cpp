#include "platform/runtime.hpp"

#include <atomic>
#include <chrono>
#include <new>
#include <system_error>
#include <thread>

#include "platform/fork_safe.hpp"

namespace trelvik {

namespace {
// Threads beyond the machine's cores are only kept while work waits; an idle one leaves
// after this long.
constexpr auto IDLE_TIMEOUT = std::chrono::seconds(10);
constexpr std::size_t MAX_THREADS = 512;
std::atomic<bool> g_started{false};
}  // namespace

Runtime& Runtime::shared() {
  // Never destroyed: worker threads may still run while static destructors do.
  g_started.store(true, std::memory_order_relaxed);
  return fork_safe_instance<Runtime>();
}

bool Runtime::started() { return g_started.load(); }

void Runtime::lock_for_fork() { mu_.lock(); }
void Runtime::unlock_after_fork() { mu_.unlock(); }
void Runtime::renew_in_child() {
  // A forked child has none of the parent's threads: it starts over with an empty pool.
  new (&mu_) std::mutex();
  new (&cv_) std::condition_variable();
  queue_.clear();
  threads_ = 0;
  idle_ = 0;
  finishing_ = 0;
}

std::size_t Runtime::thread_count() const {
  std::lock_guard lk(mu_);
  return threads_;
}

void Runtime::submit(std::function<void()> job) {
  std::unique_lock lk(mu_);
  if (idle_ + finishing_ < queue_.size() + 1 && threads_ < MAX_THREADS) {
    // The worker is started before the job is queued, and under the lock: a job whose
    // thread cannot start never enters the queue, so no other worker can pick it up later
    // (long after its caller was told it failed). The new worker waits for the lock.
    try {
      std::thread([this] { worker_loop(); }).detach();
    } catch (const std::system_error& e) {
      throw ThreadStartError(e.code().message());
    }
    ++threads_;
    queue_.push_back(std::move(job));
    return;
  }
  queue_.push_back(std::move(job));
  cv_.notify_one();
}

void Runtime::finishing() {
  std::lock_guard lk(mu_);
  ++finishing_;
}

void Runtime::worker_loop() {
  std::unique_lock lk(mu_);
  const std::size_t keep = std::max<std::size_t>(1, std::thread::hardware_concurrency());
  for (;;) {
    while (queue_.empty()) {
      ++idle_;
      bool woke = cv_.wait_for(lk, IDLE_TIMEOUT, [this] { return !queue_.empty(); });
      --idle_;
      if (!woke && threads_ > keep) {
        --threads_;
        return;
      }
    }
    auto job = std::move(queue_.front());
    queue_.pop_front();
    lk.unlock();
    job();
    lk.lock();
    --finishing_;
  }
}

}  // namespace trelvik
