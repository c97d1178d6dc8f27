/*
 * Starts the fake model server script as a child process for the lifetime of one FakeLlm. It gives
 * the script a fresh temporary directory holding its reply script and an empty request log, then
 * waits for the port the script prints on its first output line. point() redirects environment
 * variables at that server and records their old values. The destructor kills the child, restores
 * those values and removes the directory, and requests() rereads the log file on each call, so it
 * sees whatever the server has written so far.
 */
#pragma once
// Test helper: runs fake_llm.py (a fake language model provider on an ephemeral loopback
// port) for the lifetime of a FakeLlm object, points TRELVIK_*_BASE_URL variables at it,
// and reads back the requests it received. Header only: include it from any tests/ folder.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

// Passed to posix_spawnp so the server inherits this process's environment as it stands at
// construction, before any point() call.
extern char** environ;

namespace trelvik::testing {

inline std::filesystem::path fake_llm_script() {
  // The script is found beside this header's source path, not relative to the working directory.
  return std::filesystem::path(__FILE__).parent_path() / "fake_llm.py";
}

// One reply of the script, as the fake's JSON object.
inline nlohmann::json fake_reply(int status, std::string text, nlohmann::json stop = nullptr) {
  return nlohmann::json{{"status", status}, {"text", std::move(text)}, {"stop", std::move(stop)}};
}
inline nlohmann::json fake_raw_reply(int status, std::string body) {
  return nlohmann::json{{"status", status}, {"body", std::move(body)}};
}

class FakeLlm {
 public:
  // `script`: the JSON list of replies (see fake_llm.py).
  explicit FakeLlm(const nlohmann::json& script) {
    char tmpl[] = "/tmp/trelvik-fake-llm-XXXXXX";
    if (!::mkdtemp(tmpl)) throw std::runtime_error("mkdtemp failed");
    dir_ = tmpl;
    std::ofstream(dir_ / "script.json") << script.dump();
    // The log is created empty so requests() finds a file even before the first request arrives.
    std::ofstream(dir_ / "log.jsonl").flush();

    int fds[2];
    // O_CLOEXEC keeps both pipe ends out of the child except as its dup2'd stdout; once the parent
    // closes its write end, the read end reports end of file when the child's stdout closes.
    if (::pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    const std::string python = std::filesystem::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3";
    const std::string script_path = fake_llm_script().string();
    const std::string script_arg = (dir_ / "script.json").string();
    const std::string log_arg = (dir_ / "log.jsonl").string();
    std::vector<std::string> args = {python, script_path, "--script", script_arg, "--log", log_arg};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const int rc = ::posix_spawnp(&pid_, python.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    if (rc != 0) {
      ::close(fds[0]);
      pid_ = -1;
      throw std::runtime_error("cannot start fake_llm.py");
    }
    out_fd_ = fds[0];
    std::string line;
    // Reads in chunks until a newline arrives, with each poll waiting up to 20 seconds; stoi then
    // takes the leading number, so "41235\n" gives port 41235 and any bytes after the newline are
    // ignored.
    while (line.find('\n') == std::string::npos) {
      pollfd p{out_fd_, POLLIN, 0};
      // A throwing constructor means the destructor never runs, so throw_after_stop kills the
      // child and removes the directory itself.
      if (::poll(&p, 1, 20000) <= 0) throw_after_stop("fake_llm.py did not report its port");
      char buf[64];
      const ssize_t n = ::read(out_fd_, buf, sizeof buf);
      if (n <= 0) throw_after_stop("fake_llm.py ended before reporting its port");
      line.append(buf, static_cast<std::size_t>(n));
    }
    port_ = std::stoi(line);
  }

  FakeLlm(const FakeLlm&) = delete;
  FakeLlm& operator=(const FakeLlm&) = delete;

  ~FakeLlm() {
    stop();
    // Values are restored newest first, so a variable pointed twice ends at the value it had
    // before the first point().
    for (auto it = saved_env_.rbegin(); it != saved_env_.rend(); ++it) {
      if (it->second)
        ::setenv(it->first.c_str(), it->second->c_str(), 1);
      else
        ::unsetenv(it->first.c_str());
    }
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  int port() const { return port_; }
  std::string origin() const { return "http://127.0.0.1:" + std::to_string(port_); }

  // Sets `variable` to this server's origin; the old value comes back on destruction.
  void point(const std::string& variable) {
    const char* old = std::getenv(variable.c_str());
    saved_env_.emplace_back(variable, old ? std::optional<std::string>(old) : std::nullopt);
    ::setenv(variable.c_str(), origin().c_str(), 1);
  }

  // The requests received so far, in arrival order: {"method", "path", "headers", "body", "time"}.
  std::vector<nlohmann::json> requests() const {
    std::vector<nlohmann::json> out;
    std::ifstream in(dir_ / "log.jsonl");
    std::string line;
    while (std::getline(in, line))
      if (!line.empty()) out.push_back(nlohmann::json::parse(line));
    return out;
  }

 private:
  // pid_ and out_fd_ are reset to -1 after use, so a second call does nothing.
  void stop() {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      int status = 0;
      ::waitpid(pid_, &status, 0);
      pid_ = -1;
    }
    if (out_fd_ >= 0) {
      ::close(out_fd_);
      out_fd_ = -1;
    }
  }
  [[noreturn]] void throw_after_stop(const char* why) {
    stop();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
    throw std::runtime_error(why);
  }

  std::filesystem::path dir_;
  pid_t pid_ = -1;
  int out_fd_ = -1;
  int port_ = 0;
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_env_;
};

}  // namespace trelvik::testing
