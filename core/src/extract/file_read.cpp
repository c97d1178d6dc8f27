/*
 * Reads a regular file into a string under a size cap, reporting failures as error texts.
 * read_regular_file opens without blocking and rejects non-regular files via fstat. It reads the
 * size fstat reported, then keeps reading in 64 KiB pieces in case the file grew, failing with
 * too_large_text once more than the limit has arrived. Fd closes the descriptor on every return
 * path.
 */
#include "extract/file_read.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/process.hpp"

namespace trelvik {

std::string too_large_text(std::uint64_t size, std::uint64_t limit_mb) {
  return "input file too large (" + std::to_string(size) + " bytes, limit " +
         std::to_string(limit_mb) + " MB)";
}

namespace {
struct Fd {
  int fd;
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
};
}  // namespace

Result<std::string, std::string> read_regular_file(const std::filesystem::path& path,
                                                   std::uint64_t limit_mb) {
  // For example, 100 MiB gives 104857600 bytes.
  const std::uint64_t limit = limit_mb * 1024 * 1024;
  // O_NONBLOCK: opening a FIFO for reading must not wait for a writer.
  Fd f{::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY)};
  if (f.fd < 0) return Err{os_error_text(errno)};
  struct stat st {};
  if (::fstat(f.fd, &st) != 0) return Err{os_error_text(errno)};
  // Checked on the open descriptor rather than the path, so the file tested is the one that gets
  // read.
  if (!S_ISREG(st.st_mode)) return Err{std::string("not a regular file")};
  const auto size = static_cast<std::uint64_t>(st.st_size);
  if (size > limit) return Err{too_large_text(size, limit_mb)};
  std::string data;
  data.resize(static_cast<std::size_t>(size));
  std::size_t got = 0;
  while (got < data.size()) {
    const ssize_t n = ::read(f.fd, data.data() + got, data.size() - got);
    if (n < 0) {
      if (errno == EINTR) continue;
      return Err{os_error_text(errno)};
    }
    if (n == 0) break;  // the file shrank
    got += static_cast<std::size_t>(n);
  }
  data.resize(got);
  // The file may have grown since fstat: read on, but never past limit + 1 bytes.
  char buf[65536];
  for (;;) {
    const std::size_t want = static_cast<std::size_t>(
        std::min<std::uint64_t>(sizeof buf, limit + 1 - data.size()));
    const ssize_t n = ::read(f.fd, buf, want);
    if (n < 0) {
      if (errno == EINTR) continue;
      return Err{os_error_text(errno)};
    }
    if (n == 0) break;
    data.append(buf, static_cast<std::size_t>(n));
    if (data.size() > limit) return Err{too_large_text(data.size(), limit_mb)};
  }
  return data;
}

}  // namespace trelvik
