#pragma once
// Temporary folders with unique names (mkdtemp) that remove themselves, with everything
// in them, when the owning object goes away: on every outcome of the code that made one.
#include <filesystem>
#include <string>
#include <string_view>

#include "base/result.hpp"

namespace trelvik {

class TempDir {
 public:
  // Creates "{TMPDIR or /tmp}/{prefix}XXXXXX" (mode 0700). The error is the operating
  // system's text ("Permission denied (os error 13)").
  static Result<TempDir, std::string> create(std::string_view prefix = "trelvik-");

  TempDir(TempDir&& other) noexcept : path_(std::move(other.path_)) { other.path_.clear(); }
  TempDir& operator=(TempDir&& other) noexcept;
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  ~TempDir() { remove(); }

  const std::filesystem::path& path() const { return path_; }
  // Removes the folder now (errors ignored); later calls do nothing.
  void remove() noexcept;

 private:
  explicit TempDir(std::filesystem::path p) : path_(std::move(p)) {}
  std::filesystem::path path_;
};

}  // namespace trelvik
