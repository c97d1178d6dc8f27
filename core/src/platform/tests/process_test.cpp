#include "platform/process.hpp"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>

#include "platform/tempdir.hpp"

namespace trelvik {
namespace {

TEST(Process, CapturesBothStreamsAndTheExitCode) {
  auto r = run_captured("sh", {"-c", "echo out; echo err >&2; exit 3"});
  ASSERT_TRUE(r.ok());
  EXPECT_EQ(r->out, "out\n");
  EXPECT_EQ(r->err, "err\n");
  EXPECT_TRUE(r->status.exited);
  EXPECT_EQ(r->status.code, 3);
  EXPECT_FALSE(r->status.success());
  EXPECT_EQ(r->status.text(), "exit status: 3");
}

TEST(Process, DrainsLargeOutputOnBothStreamsWithoutDeadlock) {
  // Each stream far beyond a pipe buffer, stderr written first.
  auto r = run_captured("sh", {"-c", "head -c 3000000 /dev/zero >&2; head -c 2000000 /dev/zero"});
  ASSERT_TRUE(r.ok());
  EXPECT_EQ(r->out.size(), 2000000u);
  EXPECT_EQ(r->err.size(), 3000000u);
  EXPECT_TRUE(r->status.success());
}

TEST(Process, ArgumentsAreNeverInterpretedByAShell) {
  auto r = run_captured("printf", {"%s|", "a b", "$(echo x)", ";", "*", "`id`", "'\""});
  ASSERT_TRUE(r.ok());
  EXPECT_EQ(r->out, "a b|$(echo x)|;|*|`id`|'\"|");
}

TEST(Process, StandardInputIsEmpty) {
  auto r = run_captured("cat", {});
  ASSERT_TRUE(r.ok());
  EXPECT_EQ(r->out, "");
  EXPECT_TRUE(r->status.success());
}

TEST(Process, MissingProgramIsASpawnError) {
  auto r = run_captured("trelvik-no-such-program-xyz", {"a"});
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error().code, ENOENT);
  EXPECT_EQ(r.error().message, "No such file or directory (os error 2)");
  auto i = run_inherited("trelvik-no-such-program-xyz", {});
  ASSERT_FALSE(i.ok());
  EXPECT_EQ(i.error().code, ENOENT);
}

TEST(Process, SignalEndIsReported) {
  auto r = run_captured("sh", {"-c", "kill -9 $$"});
  ASSERT_TRUE(r.ok());
  EXPECT_FALSE(r->status.exited);
  EXPECT_EQ(r->status.signal, 9);
  EXPECT_EQ(r->status.text(), "signal: 9 (SIGKILL)");
}

TEST(Process, InheritedRunReportsTheExitStatus) {
  auto t = run_inherited("true", {});
  ASSERT_TRUE(t.ok());
  EXPECT_TRUE(t->success());
  auto f = run_inherited("false", {});
  ASSERT_TRUE(f.ok());
  EXPECT_EQ(f->code, 1);
  EXPECT_EQ(f->text(), "exit status: 1");
}

TEST(Process, NulInsideAnArgumentIsRefused) {
  auto r = run_captured("echo", {std::string("a\0b", 3)});
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error().code, EINVAL);
}

TEST(Process, OsErrorText) {
  EXPECT_EQ(os_error_text(ENOENT), "No such file or directory (os error 2)");
  EXPECT_EQ(os_error_text(EACCES), "Permission denied (os error 13)");
}

}  // namespace
}  // namespace trelvik

namespace trelvik {
namespace {

using namespace std::chrono_literals;

bool process_alive(const std::string& pid_text) {
  const pid_t pid = static_cast<pid_t>(std::stol(pid_text));
  return ::kill(pid, 0) == 0;
}

TEST(ProcessLimits, PastItsLimitTheWholeGroupIsKilled) {
  // The shell starts a grandchild that holds the output pipe open, then waits.
  TempDir dir = TempDir::create().value();
  const std::string pid_file = (dir.path() / "grandchild").string();
  const auto start = std::chrono::steady_clock::now();
  auto r = run_captured("sh", {"-c", "sleep 30 & echo $! > \"$1\"; echo started; wait", "sh", pid_file},
                        with_time_limit(300ms));
  const auto took = std::chrono::steady_clock::now() - start;
  ASSERT_TRUE(r.ok());
  EXPECT_TRUE(r->status.timed_out);
  EXPECT_FALSE(r->status.success());
  EXPECT_EQ(r->status.signal, SIGKILL);
  EXPECT_LT(took, 20s);  // a bound far from the limit: the run did not wait for `sleep 30`
  std::string grandchild;
  std::ifstream(pid_file) >> grandchild;
  ASSERT_FALSE(grandchild.empty());
  // Killed, then reaped by init: gone (or a zombie for a moment).
  for (int i = 0; i < 200 && process_alive(grandchild); ++i) std::this_thread::sleep_for(10ms);
  EXPECT_FALSE(process_alive(grandchild));

  auto i = run_inherited("sleep", {"30"}, with_time_limit(200ms));
  ASSERT_TRUE(i.ok());
  EXPECT_TRUE(i->timed_out);
}

TEST(ProcessLimits, WithinItsLimitAProgramEndsNormally) {
  auto r = run_captured("sh", {"-c", "echo out; echo err >&2; exit 4"}, with_time_limit(20s));
  ASSERT_TRUE(r.ok());
  EXPECT_FALSE(r->status.timed_out);
  EXPECT_EQ(r->out, "out\n");
  EXPECT_EQ(r->err, "err\n");
  EXPECT_EQ(r->status.code, 4);
  // Its own process group, an empty standard input.
  auto g = run_captured("sh", {"-c", "ps -o pgid= -p $$; cat"}, with_time_limit(20s));
  ASSERT_TRUE(g.ok());
  EXPECT_NE(std::stol(g->out), static_cast<long>(::getpgrp()));
  auto i = run_inherited("true", {}, with_time_limit(20s));
  ASSERT_TRUE(i.ok());
  EXPECT_TRUE(i->success());
  EXPECT_FALSE(i->timed_out);
}

TEST(ProcessLimits, ExtraEnvironmentEntries) {
  ::setenv("TRELVIK_PROCESS_TEST_KEEP", "kept", 1);
  ::setenv("TRELVIK_PROCESS_TEST_SET", "old", 1);
  auto r = run_captured("sh", {"-c", "echo \"$TRELVIK_PROCESS_TEST_KEEP $TRELVIK_PROCESS_TEST_SET $OMP_THREAD_LIMIT\""},
                        RunOptions{.time_limit = {}, .env = {"TRELVIK_PROCESS_TEST_SET=new", "OMP_THREAD_LIMIT=1"}});
  ASSERT_TRUE(r.ok());
  EXPECT_EQ(r->out, "kept new 1\n");
  auto bad = run_captured("true", {}, RunOptions{.time_limit = {}, .env = {"NO_EQUALS_SIGN"}});
  ASSERT_FALSE(bad.ok());
  EXPECT_EQ(bad.error().code, EINVAL);
}

TEST(ChildProcess, ExchangesManyMessagesWithOneProgram) {
  auto child = Child::start("cat", {});
  ASSERT_TRUE(child.ok());
  const auto deadline = std::chrono::steady_clock::now() + 20s;
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(child->send("line " + std::to_string(i) + "\nab", deadline));
    EXPECT_EQ(child->receive_line(64, deadline), "line " + std::to_string(i));
    EXPECT_EQ(child->receive_exact(2, deadline), "ab");
  }
  // Larger than any socket buffer, and sent by a thread while this one receives.
  const std::string big(3'000'000, 'x');
  std::thread writer([&] { EXPECT_TRUE(child->send(big, deadline)); });
  EXPECT_EQ(child->receive_exact(big.size(), deadline), big);
  writer.join();
  // A line longer than allowed is refused.
  ASSERT_TRUE(child->send(std::string(100, 'y') + "\n", deadline));
  EXPECT_EQ(child->receive_line(10, deadline), std::nullopt);
}

TEST(ChildProcess, DeadlinesEndsAndKills) {
  // A child that never answers: the receive ends at its deadline.
  auto silent = Child::start("sleep", {"30"});
  ASSERT_TRUE(silent.ok());
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(silent->receive_line(64, start + 200ms), std::nullopt);
  EXPECT_LT(std::chrono::steady_clock::now() - start, 20s);
  const pid_t pid = silent->pid();
  silent->kill();
  EXPECT_FALSE(process_alive(std::to_string(pid)));

  // A child that has ended: receiving sees the end, sending fails instead of raising
  // SIGPIPE (which would end this test program).
  auto ended = Child::start("true", {});
  ASSERT_TRUE(ended.ok());
  const auto deadline = std::chrono::steady_clock::now() + 20s;
  EXPECT_EQ(ended->receive_exact(1, deadline), std::nullopt);
  bool sent = true;
  for (int i = 0; i < 10 && sent; ++i) sent = ended->send(std::string(100'000, 'z'), deadline);
  EXPECT_FALSE(sent);

  // Its own process group, which kill() ends whole; standard error is not ours.
  TempDir dir = TempDir::create().value();
  const std::string pid_file = (dir.path() / "grandchild").string();
  auto parent = Child::start("sh", {"-c", "sleep 30 & echo $! > \"$1\"; echo started; echo noise >&2; wait", "sh",
                                    pid_file});
  ASSERT_TRUE(parent.ok());
  EXPECT_EQ(parent->receive_line(64, deadline), "started");
  std::string grandchild;
  std::ifstream(pid_file) >> grandchild;
  ASSERT_FALSE(grandchild.empty());
  parent->kill();
  for (int i = 0; i < 200 && process_alive(grandchild); ++i) std::this_thread::sleep_for(10ms);
  EXPECT_FALSE(process_alive(grandchild));

  auto missing = Child::start("trelvik-no-such-program", {});
  ASSERT_FALSE(missing.ok());
  EXPECT_EQ(missing.error().code, ENOENT);
}

}  // namespace
}  // namespace trelvik

namespace trelvik {
namespace {

using namespace std::chrono_literals;

// Alive and not merely waiting to be reaped (an orphan's new parent may be slow to reap).
bool running(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(stat, line)) return false;
  const auto close = line.rfind(')');
  return close != std::string::npos && close + 2 < line.size() && line[close + 2] != 'Z';
}

pid_t read_pid_file(const std::filesystem::path& file) {
  for (int i = 0; i < 1000; ++i) {
    std::ifstream in(file);
    pid_t pid = 0;
    if (in >> pid && pid > 0) return pid;
    std::this_thread::sleep_for(10ms);
  }
  return 0;
}

// A host (a forked copy of this test) starts a long-lived child from a thread that then
// ends, and a program that it waits for on another thread; then the host is killed.
TEST(ProcessLifetime, ProgramsDieWithTheProcessThatStartedThem) {
  TempDir dir = TempDir::create().value();
  const auto helper_file = dir.path() / "helper";
  const auto program_file = dir.path() / "program";
  const pid_t host = ::fork();
  ASSERT_GE(host, 0);
  if (host == 0) {
    std::optional<Child> helper;
    std::thread([&] {
      auto started = Child::start("sleep", {"60"});
      if (started) helper.emplace(std::move(started).value());
    }).join();
    if (helper) std::ofstream(helper_file) << helper->pid();
    std::thread([&] {
      run_inherited("sh", {"-c", "echo $$ > \"$1\"; exec sleep 60", "sh", program_file.string()},
                    with_time_limit(120s));
    }).detach();
    for (;;) ::pause();
  }
  const pid_t helper = read_pid_file(helper_file);
  const pid_t program = read_pid_file(program_file);
  ASSERT_GT(helper, 0);
  ASSERT_GT(program, 0);
  // The thread that started the helper has ended; the helper lives on with its host.
  std::this_thread::sleep_for(200ms);
  EXPECT_TRUE(running(helper));
  EXPECT_TRUE(running(program));

  ::kill(host, SIGKILL);
  ::waitpid(host, nullptr, 0);
  const auto deadline = std::chrono::steady_clock::now() + 2s;
  while ((running(helper) || running(program)) && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(10ms);
  EXPECT_FALSE(running(helper));
  EXPECT_FALSE(running(program));
  // Whatever happened, nothing is left behind by this test.
  ::kill(helper, SIGKILL);
  ::kill(program, SIGKILL);
}

TEST(ProcessLifetime, SignalsIgnoredByTheHost) {
  // Hosts commonly ignore SIGPIPE (Python does): a program gets it back at its default
  // action, while another signal the host ignores stays ignored, as exec keeps it.
  struct sigaction ignore {}, old_pipe {}, old_usr2 {};
  ignore.sa_handler = SIG_IGN;
  ::sigaction(SIGPIPE, &ignore, &old_pipe);
  ::sigaction(SIGUSR2, &ignore, &old_usr2);
  auto r = run_captured("grep", {"^SigIgn:", "/proc/self/status"});
  ::sigaction(SIGPIPE, &old_pipe, nullptr);
  ::sigaction(SIGUSR2, &old_usr2, nullptr);
  ASSERT_TRUE(r.ok());
  const unsigned long long ignored = std::stoull(r->out.substr(r->out.find(':') + 1), nullptr, 16);
  EXPECT_EQ(ignored & (1ULL << (SIGPIPE - 1)), 0u) << r->out;
  EXPECT_NE(ignored & (1ULL << (SIGUSR2 - 1)), 0u) << r->out;
}

}  // namespace
}  // namespace trelvik
