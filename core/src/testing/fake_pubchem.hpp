/*
 * Runs the fake PubChem server script as a child process for the lifetime of one FakePubChem. The
 * constructor writes the script text into a fresh temporary directory, spawns the server with
 * unbuffered output, reads the port from its first output line and points TRELVIK_PUBCHEM_BASE_URL
 * at it, keeping any earlier value. The destructor restores or unsets that variable, kills and
 * reaps the child and deletes the directory. requests() parses the server's log file anew on each
 * call.
 */
#pragma once
// Test helper: starts fake_pubchem.py on a loopback port, points TRELVIK_PUBCHEM_BASE_URL
// at it (restored afterwards), reads its request log, and stops it. Header only.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "json/value.hpp"

extern char** environ;

namespace trelvik::testing {

class FakePubChem {
 public:
  // `script_json`: the script text (see fake_pubchem.py).
  explicit FakePubChem(const std::string& script_json) {
    char dir_template[] = "/tmp/fake-pubchem-XXXXXX";
    if (mkdtemp(dir_template) == nullptr) throw std::runtime_error("mkdtemp failed");
    dir_ = dir_template;
    std::ofstream(dir_ / "script.json") << script_json;
    const std::string script = (dir_ / "script.json").string();
    const std::string log = (dir_ / "log.jsonl").string();
    const std::string server =
        (std::filesystem::path(__FILE__).parent_path() / "fake_pubchem.py").string();
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    const char* python = access("/usr/bin/python3", X_OK) == 0 ? "/usr/bin/python3" : "python3";
    // The -u flag makes Python write the port line straight to the pipe instead of holding it in
    // an output buffer.
    std::vector<std::string> argv_s = {python, "-u", server, "--script", script, "--log", log};
    std::vector<char*> argv;
    for (auto& s : argv_s) argv.push_back(s.data());
    argv.push_back(nullptr);
    const int rc = posix_spawnp(&pid_, python, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (rc != 0) {
      close(fds[0]);
      throw std::runtime_error("cannot start fake_pubchem.py");
    }
    std::string line;
    char c;
    while (read(fds[0], &c, 1) == 1 && c != '\n') line.push_back(c);
    close(fds[0]);
    if (line.empty()) throw std::runtime_error("fake_pubchem.py printed no port");
    port_ = std::stoi(line);
    // The earlier value is saved before setenv overwrites it, so the destructor can put it back,
    // or unset the variable if there was none.
    if (const char* old = std::getenv("TRELVIK_PUBCHEM_BASE_URL")) old_env_ = old;
    setenv("TRELVIK_PUBCHEM_BASE_URL", origin().c_str(), 1);
  }
  FakePubChem(const FakePubChem&) = delete;
  FakePubChem& operator=(const FakePubChem&) = delete;
  ~FakePubChem() {
    if (old_env_) setenv("TRELVIK_PUBCHEM_BASE_URL", old_env_->c_str(), 1);
    else unsetenv("TRELVIK_PUBCHEM_BASE_URL");
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  int port() const { return port_; }
  std::string origin() const { return "http://127.0.0.1:" + std::to_string(port_); }

  // The requests received so far, one JSON object each.
  std::vector<Value> requests() const {
    std::vector<Value> out;
    std::ifstream in(dir_ / "log.jsonl");
    for (std::string line; std::getline(in, line);)
      if (!line.empty()) out.push_back(Value::parse(line));
    return out;
  }

 private:
  std::filesystem::path dir_;
  pid_t pid_ = -1;
  int port_ = 0;
  std::optional<std::string> old_env_;
};

}  // namespace trelvik::testing
