#pragma once
// The temporary file of the bytes road: the caller's bytes on disk under a name whose
// extension tells the text extraction what kind of document it is.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "base/error.hpp"

namespace trelvik {

// The suffix for `filename`: "." and the extension of its last path component with
// ASCII letters lower-cased; "" when it has none. The extension is the text after the
// last "." of that component; a component without a dot, whose only dot is its first
// character, or that is ".." has none; one ending in a dot has an empty one (suffix ".").
// Only the last component is looked at, so the suffix never holds a "/".
std::string bytes_road_suffix(std::string_view filename);

// A new file "{TMPDIR or /tmp}/.tmpXXXXXX{suffix}" (six random letters or digits),
// created exclusively with mode 0600, holding exactly `data`. The file is removed when
// the object goes away, on every way out (success, error, exception).
class TempDocument {
 public:
  // Errors: Extraction "tempfile create in '{folder}' ({source}): {os error}" or
  // "tempfile write in '{folder}' ({source}): {os error}" (the half-written file is
  // removed at once); {source} is "TMPDIR", or "default" for /tmp when TMPDIR is unset
  // or empty.
  static ConvertResult<TempDocument> create(std::string_view data, std::string_view suffix);

  TempDocument(TempDocument&& other) noexcept : path_(std::move(other.path_)) { other.path_.clear(); }
  TempDocument& operator=(TempDocument&&) = delete;
  TempDocument(const TempDocument&) = delete;
  TempDocument& operator=(const TempDocument&) = delete;
  ~TempDocument() { remove(); }

  const std::filesystem::path& path() const { return path_; }
  // Removes the file now (a failure is ignored); later calls do nothing.
  void remove() noexcept;

 private:
  explicit TempDocument(std::filesystem::path p) : path_(std::move(p)) {}
  std::filesystem::path path_;
};

}  // namespace trelvik
