#pragma once
// Test harness: runs tests inside a private network namespace with a local HTTP server.
//
// The outer test calls run_in_netns(filter): this test binary runs again under
// `unshare -rnm` (a new user, network and mount namespace), where a shell script brings
// up the loopback interface, adds the address 198.18.0.1, maps the names
// "loopback.test" (127.0.0.1) and "site.test" (198.18.0.1) through a bind-mounted
// /etc/hosts, clears the proxy variables, starts http_test_server.py on port 8080
// and runs the tests matching `filter` with TRELVIK_NETNS_CHILD=1. The inner tests skip
// unless in_netns_child() is true. Header only: include it from any tests/ folder.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "platform/process.hpp"

namespace trelvik::testing {

inline constexpr const char* NETNS_ADDRESS = "198.18.0.1";
inline constexpr int NETNS_PORT = 8080;

inline bool in_netns_child() { return std::getenv("TRELVIK_NETNS_CHILD") != nullptr; }
inline bool netns_has_hosts() { return std::getenv("TRELVIK_NETNS_NO_HOSTS") == nullptr; }

inline std::filesystem::path http_test_server_script() {
  return std::filesystem::path(__FILE__).parent_path() / "http_test_server.py";
}

struct NetnsRun {
  bool unsupported = false;
  std::string why;
  int exit_code = 0;
  std::string output;
};

inline NetnsRun run_in_netns(const std::string& gtest_filter) {
  NetnsRun r;
  // Namespaces may be forbidden (containers, hardened kernels) or the tools missing:
  // then the tests skip.
  auto probe = run_captured(
      "unshare", {"-rnm", "sh", "-c",
                  "PATH=$PATH:/usr/sbin:/sbin; ip link set lo up && ip addr add 198.18.0.1/32 dev lo"});
  if (!probe || !probe->status.success()) {
    r.unsupported = true;
    r.why = "cannot make a network namespace with unshare -rnm and ip" +
            (probe ? ": " + probe->err : ": " + probe.error().message);
    return r;
  }
  const char* python = access("/usr/bin/python3", X_OK) == 0 ? "/usr/bin/python3" : "python3";
  static const char* SCRIPT = R"sh(
set -e
PATH=$PATH:/usr/sbin:/sbin
ip link set lo up
ip addr add 198.18.0.1/32 dev lo
tmp=$(mktemp -d)
printf '127.0.0.1 loopback.test\n198.18.0.1 site.test\n' > "$tmp/hosts"
if ! mount --bind "$tmp/hosts" /etc/hosts 2>/dev/null; then export TRELVIK_NETNS_NO_HOSTS=1; fi
unset http_proxy HTTP_PROXY https_proxy HTTPS_PROXY all_proxy ALL_PROXY no_proxy NO_PROXY REQUEST_METHOD
"$3" -u "$4" 8080 &
srv=$!
set +e
TRELVIK_NETNS_CHILD=1 "$1" --gtest_filter="$2" --gtest_color=no
rc=$?
kill $srv 2>/dev/null
wait $srv 2>/dev/null
rm -rf "$tmp"
exit $rc
)sh";
  char self[4096];
  ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  if (n <= 0) {
    r.unsupported = true;
    r.why = "cannot find this test binary";
    return r;
  }
  self[n] = '\0';
  auto run = run_captured(
      "unshare", {"-rnm", "sh", "-c", SCRIPT, "sh", self, gtest_filter, python, http_test_server_script().string()});
  if (!run) {
    r.unsupported = true;
    r.why = run.error().message;
    return r;
  }
  r.exit_code = run->status.exited ? run->status.code : 128 + run->status.signal;
  r.output = run->out + run->err;
  return r;
}

// The inner run ran at least one test and failed none.
inline bool netns_run_passed(const NetnsRun& run) {
  return run.exit_code == 0 && run.output.find("[       OK ]") != std::string::npos &&
         run.output.find("[  FAILED  ]") == std::string::npos;
}

// Inside the namespace: waits until the test server accepts connections.
inline bool wait_for_netns_server(std::chrono::seconds limit = std::chrono::seconds(10)) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < deadline) {
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    sa.sin_port = htons(NETNS_PORT);
    inet_pton(AF_INET, NETNS_ADDRESS, &sa.sin_addr);
    const bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&sa), sizeof sa) == 0;
    ::close(fd);
    if (ok) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

inline std::string netns_url(const std::string& path) {
  return std::string("http://") + NETNS_ADDRESS + ":" + std::to_string(NETNS_PORT) + path;
}

}  // namespace trelvik::testing
