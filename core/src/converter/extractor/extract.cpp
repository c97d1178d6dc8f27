#include "converter/extractor/extract.hpp"

#include <sys/stat.h>

#include <cerrno>
#include <exception>

#include "converter/extractor/clean.hpp"
#include "converter/extractor/docx.hpp"
#include "converter/extractor/file_kind.hpp"
#include "converter/extractor/file_read.hpp"
#include "converter/extractor/html.hpp"
#include "converter/extractor/pdf.hpp"
#include "converter/extractor/spreadsheet.hpp"
#include "converter/extractor/text.hpp"
#include "platform/process.hpp"
#include "platform/runtime.hpp"

namespace trelvik {

namespace {

using Reader = ConvertResult<std::string> (*)(const std::filesystem::path&);

// Runs `reader` on the blocking pool with its own copy of the path and waits for it. A
// task that throws (a fault) becomes an Extraction error with the fault's text.
ConvertResult<std::string> run_blocking(Reader reader, const std::filesystem::path& path) {
  try {
    auto fut = Runtime::shared().spawn_blocking([reader, p = path] { return reader(p); });
    return fut.get();
  } catch (const std::exception& e) {
    return Err{ConvertError::extraction(std::string("blocking task failed: ") + e.what())};
  } catch (...) {
    return Err{ConvertError::extraction("blocking task failed: unknown fault")};
  }
}

}  // namespace

ConvertResult<std::string> extract_file_text(const std::filesystem::path& path,
                                             std::uint64_t max_chars) {
  auto kind = detect_path_file_type(path);
  if (!kind) return Err{std::move(kind).error()};
  if (*kind == FileKind::Url) return Err{ConvertError::extraction(make_url_input_error())};

  // The system calls stop at a NUL byte: such a name would silently open another file.
  if (path.native().find('\0') != std::string::npos) {
    return Err{ConvertError::extraction("file stat failed: file name contained an unexpected NUL byte")};
  }
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    return Err{ConvertError::extraction("file stat failed: " + platform::os_error_text(errno))};
  }
  if (!S_ISREG(st.st_mode)) return Err{ConvertError::extraction("not a regular file")};
  const std::uint64_t limit_mb = size_limit_mb(*kind);
  const auto size = static_cast<std::uint64_t>(st.st_size);
  if (size > limit_mb * 1024 * 1024) {
    return Err{ConvertError::extraction(too_large_text(size, limit_mb))};
  }

  ConvertResult<std::string> text = std::string();
  switch (*kind) {
    case FileKind::Pdf:
      // The PDF strategy runs its own blocking tasks and handles their faults.
      try {
        text = extract_pdf_text(path);
      } catch (const std::exception& e) {
        text = Err{ConvertError::extraction(std::string("blocking task failed: ") + e.what())};
      }
      break;
    case FileKind::Docx: text = run_blocking(&extract_docx_text, path); break;
    case FileKind::Txt: text = run_blocking(&read_text_file, path); break;
    case FileKind::Spreadsheet: text = run_blocking(&extract_spreadsheet_text, path); break;
    case FileKind::Html: text = run_blocking(&read_html_file, path); break;
    case FileKind::Url: break;  // handled above
  }
  if (!text) return Err{std::move(text).error()};
  return clean_extracted_text(*text, max_chars);
}

}  // namespace trelvik
