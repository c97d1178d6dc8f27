#pragma once
// Temporary folders with unique names (mkdtemp) that remove themselves, with everything
// in them, when the owning object goes away: on every outcome of the code that made one.
#include <filesystem>
#include <string>
#include <string_view>

#include "base/result.hpp"

namespace trelvik {

// The folder temporary files and folders go to, and where that choice came from: both are
// named in every failure, so a caller whose TMPDIR points somewhere unusable sees which
// folder was tried.
struct TempFolder {
  std::string path;
  std::string_view source;  // "TMPDIR", or "default" when TMPDIR is unset or empty

  // "in '{path}' ({source})"
  std::string described() const { return "in '" + path + "' (" + std::string(source) + ")"; }
};

// TMPDIR when set and not empty, else /tmp.
TempFolder system_temp_folder();

class TempDir {
 public:
  // Creates "{TMPDIR or /tmp}/{prefix}XXXXXX" (mode 0700). The error names the folder and
  // gives the operating system's text ("in '/tmp' (default): Permission denied (os error 13)").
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
