/*
 * Writes a caller's bytes to a new file in the system temporary folder and deletes it on request.
 * bytes_road_suffix reduces a caller's file name to a lowercase extension with its dot.
 * TempDocument::create makes a uniquely named file with mkostemps, writes every byte, closes it,
 * and removes the file again if writing or closing fails. remove unlinks the file and clears the
 * path, so later calls do nothing. Failures become extraction errors that name the step and the
 * folder.
 */
#include "convert/temp_document.hpp"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

#include "base/unicode.hpp"
#include "platform/process.hpp"
#include "platform/tempdir.hpp"

namespace trelvik {

namespace {

// "tempfile {step} in '{folder}' ({source}): {why}"
ConvertError temp_failure(std::string_view step, const TempFolder& folder, std::string_view why) {
  std::string m = "tempfile ";
  m += step;
  m += ' ';
  m += folder.described();
  m += ": ";
  m += why;
  return ConvertError::extraction(std::move(m));
}

// The last component of a '/'-separated path, skipping empty and "." components; empty
// when there is none.
std::string_view last_component(std::string_view name) {
  // Trailing slashes are stripped before each look. Example: "dir/./" becomes "dir/.", whose "."
  // is dropped, then "dir/" becomes "dir", which is returned. A "/" alone gives empty.
  while (true) {
    while (!name.empty() && name.back() == '/') name.remove_suffix(1);
    const std::size_t slash = name.rfind('/');
    const std::string_view last = slash == std::string_view::npos ? name : name.substr(slash + 1);
    // A "." with more path before it is removed and the loop looks again. A lone "." gives empty.
    if (last != "." || slash == std::string_view::npos) return last == "." ? std::string_view() : last;
    name.remove_suffix(last.size());
  }
}

}  // namespace

std::string bytes_road_suffix(std::string_view filename) {
  const std::string_view file = last_component(filename);
  // An empty last component or ".." gives no suffix.
  if (file.empty() || file == "..") return "";
  const std::size_t dot = file.rfind('.');
  // A leading dot, as in ".env", counts as no extension. Examples: "Sheet.PDF" gives ".pdf",
  // "a.tar.gz" gives ".gz", and "file." gives ".".
  if (dot == std::string_view::npos || dot == 0) return "";
  return "." + ascii_lower(file.substr(dot + 1));
}

ConvertResult<TempDocument> TempDocument::create(std::string_view data, std::string_view suffix) {
  const TempFolder folder = system_temp_folder();
  // The name is passed to mkostemps as a C string, and an embedded NUL would cut it short.
  if (suffix.find('\0') != std::string_view::npos)
    return Err(temp_failure("create", folder, "file name contained an unexpected NUL byte"));
  std::string name = folder.path;
  if (name.back() != '/') name.push_back('/');
  // mkostemps replaces the six X characters and leaves the last suffix.size() bytes as given.
  name += ".tmpXXXXXX";
  name += suffix;
  std::vector<char> buf(name.begin(), name.end());
  buf.push_back('\0');
  // mkostemps: O_CREAT | O_EXCL, mode 0600, and never an existing file.
  const int fd = mkostemps(buf.data(), static_cast<int>(suffix.size()), O_CLOEXEC);
  if (fd < 0) return Err(temp_failure("create", folder, os_error_text(errno)));
  // The document exists from here on, so every later failure can remove the file it made.
  TempDocument doc{std::filesystem::path(buf.data())};
  std::size_t done = 0;
  // Partial writes are continued from `done`, and a write interrupted by a signal is retried.
  while (done < data.size()) {
    const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      const int e = errno;
      ::close(fd);
      doc.remove();
      return Err(temp_failure("write", folder, os_error_text(e)));
    }
    done += static_cast<std::size_t>(n);
  }
  // A close that fails with EINTR counts as closed; any other close error removes the file and is
  // reported as a write failure.
  if (::close(fd) != 0 && errno != EINTR) {
    const int e = errno;
    doc.remove();
    return Err(temp_failure("write", folder, os_error_text(e)));
  }
  return doc;
}

void TempDocument::remove() noexcept {
  // An empty path means nothing is left to remove. Clearing the path after unlink makes further
  // calls do nothing, and the unlink result itself is not checked.
  if (path_.empty()) return;
  ::unlink(path_.c_str());
  path_.clear();
}

}  // namespace trelvik
