#include "platform/runtime.hpp"

#include <atomic>
#include <chrono>
#include <thread>

namespace trelvik {

namespace {
// Threads beyond the machine's cores are only kept while work waits; an idle one leaves
// after this long.
constexpr auto kIdleTimeout = std::chrono::seconds(10);
constexpr std::size_t kMaxThreads = 512;
std::atomic<bool> g_started{false};
}  // namespace

Runtime& Runtime::shared() {
  // Leaked on purpose: worker threads may still run while static destructors do.
  static Runtime* rt = [] {
    g_started = true;
    return new Runtime();
  }();
  return *rt;
}

bool Runtime::started() { return g_started.load(); }

std::size_t Runtime::thread_count() const {
  std::lock_guard lk(mu_);
  return threads_;
}

void Runtime::submit(std::function<void()> job) {
  std::unique_lock lk(mu_);
  queue_.push_back(std::move(job));
  if (idle_ >= queue_.size() || threads_ >= kMaxThreads) {
    cv_.notify_one();
    return;
  }
  ++threads_;
  lk.unlock();
  std::thread([this] { worker_loop(); }).detach();
}

void Runtime::worker_loop() {
  std::unique_lock lk(mu_);
  const std::size_t keep = std::max<std::size_t>(1, std::thread::hardware_concurrency());
  for (;;) {
    while (queue_.empty()) {
      ++idle_;
      bool woke = cv_.wait_for(lk, kIdleTimeout, [this] { return !queue_.empty(); });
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
  }
}

}  // namespace trelvik
