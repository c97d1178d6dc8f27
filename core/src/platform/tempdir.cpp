/*
 * Picks the temporary folder from TMPDIR (when set and not empty) or /tmp, creates a uniquely
 * named folder there with mkdtemp, and owns it. remove deletes the whole tree and clears the path,
 * so a moved-from or already removed TempDir does nothing on destruction.
 */
#include "platform/tempdir.hpp"

#include <stdlib.h>

#include <cerrno>
#include <cstdlib>
#include <system_error>

#include "platform/process.hpp"

namespace trelvik {

TempFolder system_temp_folder() {
  const char* env = std::getenv("TMPDIR");
  if (env != nullptr && *env != '\0') return {env, "TMPDIR"};
  return {"/tmp", "default"};
}

Result<TempDir, std::string> TempDir::create(std::string_view prefix) {
  const TempFolder folder = system_temp_folder();
  std::string templ = (std::filesystem::path(folder.path) / (std::string(prefix) + "XXXXXX")).string();
  // mkdtemp replaces the trailing XXXXXX inside templ's own buffer, so templ holds the created
  // path afterwards.
  if (::mkdtemp(templ.data()) == nullptr) return Err(folder.described() + ": " + os_error_text(errno));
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
