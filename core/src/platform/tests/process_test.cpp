#include "platform/process.hpp"

#include <gtest/gtest.h>

#include <cerrno>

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
