#include "platform/tempdir.hpp"

#include <stdlib.h>

#include <cerrno>
#include <cstdlib>
#include <system_error>

#include "platform/process.hpp"

namespace trelvik {

Result<TempDir, std::string> TempDir::create(std::string_view prefix) {
  // The system's temporary directory: TMPDIR when set, else /tmp.
  const char* env = std::getenv("TMPDIR");
  const std::filesystem::path base = (env && *env) ? env : "/tmp";
  std::string templ = (base / (std::string(prefix) + "XXXXXX")).string();
  if (::mkdtemp(templ.data()) == nullptr) return Err(os_error_text(errno));
  return TempDir(std::filesystem::path(templ));
}

TempDir& TempDir::operator=(TempDir&& other) noexcept {
  if (this != &other) {
    remove();
    path_ = std::move(other.path_);
    other.path_.clear();
  }
  return *this;
}

void TempDir::remove() noexcept {
  if (path_.empty()) return;
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
  path_.clear();
}

}  // namespace trelvik
