#include "extract/pdf_helper_client.hpp"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <thread>

#include "extract/pdf.hpp"
#include "platform/process.hpp"
#include "platform/tempdir.hpp"

namespace trelvik {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

const fs::path DATA = TEST_DATA_DIR;

std::string request(std::string_view command, const std::string& path) {
  return std::string(command) + " 0 " + std::to_string(path.size()) + "\n" + path;
}

// One reply of a serving helper: "<status> <length>" and the bytes.
std::pair<std::string, std::string> reply(Child& helper, Child::Deadline deadline) {
  const auto header = helper.receive_line(64, deadline);
  if (!header) return {"(none)", ""};
  const std::size_t length = std::stoul(header->substr(header->find(' ') + 1));
  return {*header, helper.receive_exact(length, deadline).value_or("(short)")};
}

TEST(PdfHelperServer, AnswersRequestsInTurn) {
  auto helper = Child::start(pdf_helper_path().string(), {"serve"});
  ASSERT_TRUE(helper.ok());
  const auto deadline = std::chrono::steady_clock::now() + 60s;
  TempDir dir = TempDir::create().value();
  // Any byte but NUL may be part of a path.
  const fs::path odd = dir.path() / "a sheet\nwith 2 lines.pdf";
  fs::copy_file(DATA / "text.pdf", odd);

  ASSERT_TRUE(helper->send(request("text", (DATA / "text.pdf").string()), deadline));
  auto [header, out] = reply(*helper, deadline);
  EXPECT_EQ(header.substr(0, 2), "0 ");
  EXPECT_EQ(out.substr(0, 2), "1\n");
  EXPECT_NE(out.find("CAS number: 67-64-1"), std::string::npos) << out;

  ASSERT_TRUE(helper->send(request("pages", (dir.path() / "missing.pdf").string()), deadline));
  EXPECT_EQ(reply(*helper, deadline), std::make_pair(std::string("2 0"), std::string()));

  ASSERT_TRUE(helper->send(request("pages", odd.string()), deadline));
  EXPECT_EQ(reply(*helper, deadline), std::make_pair(std::string("0 2"), std::string("1\n")));

  // A request it does not understand ends the server.
  ASSERT_TRUE(helper->send("read 0 5\nabcde", deadline));
  EXPECT_EQ(helper->receive_line(64, deadline), std::nullopt);
}

TEST(PdfHelperServer, AReadPastItsLimitIsKilledAndTheNextRequestIsServed) {
  TempDir dir = TempDir::create().value();
  // Opening a pipe without a writer blocks the read for ever.
  const fs::path fifo = dir.path() / "never.pdf";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(ask_pdf_helper("text", fifo, 0, 300ms).has_value());
  EXPECT_LT(std::chrono::steady_clock::now() - start, 20s);
  // The read went with its helper (killed with it, gone a moment later): nobody has the
  // pipe open for reading any more.
  int fd = -1;
  for (int i = 0; i < 500; ++i) {
    fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
    if (fd < 0) break;
    ::close(fd);
    std::this_thread::sleep_for(10ms);
  }
  EXPECT_EQ(fd, -1);
  EXPECT_EQ(errno, ENXIO);

  const auto next = ask_pdf_helper("pages", DATA / "text.pdf", 0, 60s);
  ASSERT_TRUE(next.has_value());
  EXPECT_EQ(next->status, 0);
  EXPECT_EQ(next->out, "1\n");
}

TEST(PdfHelperServer, AForkedProcessUsesHelpersOfItsOwn) {
  const std::string before = read_pdf_with_library(DATA / "text.pdf").text;
  ASSERT_NE(before.find("CAS number: 67-64-1"), std::string::npos);
  // The parent's helper now waits for its next request; the copy must not talk to it.
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    bool same = true;
    for (int i = 0; i < 3; ++i) same = same && read_pdf_with_library(DATA / "text.pdf").text == before;
    ::_exit(same ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(read_pdf_with_library(DATA / "text.pdf").text, before);
}

}  // namespace
}  // namespace trelvik
