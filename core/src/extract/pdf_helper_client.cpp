#include "extract/pdf_helper_client.hpp"

#include <algorithm>
#include <charconv>
#include <new>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "extract/pdf.hpp"
#include "platform/fork_safe.hpp"
#include "platform/process.hpp"

namespace trelvik {

namespace {

// A reply header: "<status> <length>".
constexpr std::size_t MAX_HEADER_LENGTH = 64;

struct Helper {
  std::string program;
  Child child;
};

// Helpers waiting for a request. A process forked from this one (a worker of a process
// pool, say) has copies of their sockets: it leaves the helpers to its parent and starts
// its own. The lock is held across fork, so that the copy never sees the list half-changed.
class HelperPool {
 public:
  // Never destroyed: at exit the sockets close and the helpers end with their input.
  static HelperPool& shared() { return fork_safe_instance<HelperPool>(); }

  std::optional<Helper> take(const std::string& program) {
    std::lock_guard lock(mutex_);
    for (auto it = idle_.rbegin(); it != idle_.rend(); ++it) {
      if (it->program != program) continue;
      Helper h = std::move(*it);
      idle_.erase(std::next(it).base());
      return h;
    }
    return std::nullopt;
  }

  void give_back(Helper helper) {
    std::lock_guard lock(mutex_);
    if (idle_.size() < max_idle()) idle_.push_back(std::move(helper));
    // else: `helper` ends here
  }

  void lock_for_fork() { mutex_.lock(); }
  void unlock_after_fork() { mutex_.unlock(); }
  void renew_in_child() {
    new (&mutex_) std::mutex();
    for (auto& h : idle_) h.child.abandon();
    idle_.clear();
  }

 private:
  static std::size_t max_idle() { return std::max(1u, std::thread::hardware_concurrency()); }

  std::mutex mutex_;
  std::vector<Helper> idle_;
};

std::optional<std::pair<int, std::size_t>> parse_header(std::string_view line) {
  const std::size_t space = line.find(' ');
  if (space == std::string_view::npos) return std::nullopt;
  int status = 0;
  std::size_t length = 0;
  const char* mid = line.data() + space;
  const char* end = line.data() + line.size();
  auto s = std::from_chars(line.data(), mid, status);
  auto n = std::from_chars(mid + 1, end, length);
  if (s.ec != std::errc() || s.ptr != mid || n.ec != std::errc() || n.ptr != end) return std::nullopt;
  return std::pair{status, length};
}

}  // namespace

std::optional<PdfHelperReply> ask_pdf_helper(std::string_view command, const std::filesystem::path& pdf,
                                             unsigned threads, std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  const std::string program = pdf_helper_path().string();
  const std::string& path = pdf.native();
  const std::string request = std::string(command) + " " + std::to_string(threads) + " " +
                              std::to_string(path.size()) + "\n" + path;

  std::optional<Helper> helper = HelperPool::shared().take(program);
  // A waiting helper may have gone meanwhile (killed from outside): then a new one.
  if (helper && !helper->child.send(request, deadline)) helper.reset();
  if (!helper) {
    auto started = Child::start(program, {"serve"});
    if (!started) return std::nullopt;
    helper = Helper{program, std::move(started).value()};
    if (!helper->child.send(request, deadline)) return std::nullopt;
  }
  // Any failure from here on ends the helper (and whatever read it runs) with `helper`.
  const auto header = helper->child.receive_line(MAX_HEADER_LENGTH, deadline);
  if (!header) return std::nullopt;
  const auto parsed = parse_header(*header);
  if (!parsed) return std::nullopt;
  auto out = helper->child.receive_exact(parsed->second, deadline);
  if (!out) return std::nullopt;
  HelperPool::shared().give_back(std::move(*helper));
  return PdfHelperReply{parsed->first, std::move(*out)};
}

}  // namespace trelvik
