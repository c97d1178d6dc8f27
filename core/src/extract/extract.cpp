/*
 * Turns one local file or one web page into cleaned plain text. For a file, the kind found from
 * its path picks the reader, and stat checks that the path names a regular file within that kind's
 * size limit before any reader runs. run_reader turns a thrown exception into an Extraction error.
 * For a URL, a fetched body judged not to be text is refused; any other body is decoded and read
 * as HTML. Both paths end in clean_extracted_text.
 */
#include "extract/extract.hpp"

#include <sys/stat.h>

#include <cerrno>
#include <exception>

#include "extract/clean.hpp"
#include "extract/docx.hpp"
#include "extract/file_kind.hpp"
#include "extract/file_read.hpp"
#include "extract/html.hpp"
#include "extract/page_body.hpp"
#include "extract/pdf.hpp"
#include "extract/spreadsheet.hpp"
#include "extract/text.hpp"
#include "platform/process.hpp"
#include "net/fetch.hpp"

namespace trelvik {

namespace {

using Reader = ConvertResult<std::string> (*)(const std::filesystem::path&);

// Runs `reader`; a reader that throws (a fault) becomes an Extraction error with the
// fault's text.
ConvertResult<std::string> run_reader(Reader reader, const std::filesystem::path& path) {
  // Anything the reader throws is caught here: a std::exception keeps its what() text, and any
  // other thrown value gets a fixed text.
  try {
    return reader(path);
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
  // stat follows symbolic links, so a link to a regular file passes the S_ISREG check below.
  if (::stat(path.c_str(), &st) != 0) {
    return Err{ConvertError::extraction("file stat failed: " + os_error_text(errno))};
  }
  if (!S_ISREG(st.st_mode)) return Err{ConvertError::extraction("not a regular file")};
  const std::uint64_t limit_mb = size_limit_mb(*kind);
  const auto size = static_cast<std::uint64_t>(st.st_size);
  // With a limit of 20 MB the bound is 20,971,520 bytes, so a file one byte larger is refused
  // before it is opened.
  if (size > limit_mb * 1024 * 1024) {
    return Err{ConvertError::extraction(too_large_text(size, limit_mb))};
  }

  // The Url case leaves this empty text as it is, but that kind has already returned an error
  // above.
  ConvertResult<std::string> text = std::string();
  switch (*kind) {
    case FileKind::Pdf:
      text = run_reader(&extract_pdf_text, path);
      break;
    case FileKind::Docx: text = run_reader(&extract_docx_text, path); break;
    case FileKind::Txt: text = run_reader(&read_text_file, path); break;
    case FileKind::Spreadsheet: text = run_reader(&extract_spreadsheet_text, path); break;
    case FileKind::Html: text = run_reader(&read_html_file, path); break;
    case FileKind::Url: break;  // handled above
  }
  if (!text) return Err{std::move(text).error()};
  return clean_extracted_text(*text, max_chars);
}

ConvertResult<std::string> extract_text_from_url(std::string_view url, std::uint64_t max_chars) {
  auto page = fetch_page(url);
  if (!page) return Err{std::move(page).error()};
  const std::optional<std::string_view> content_type = page->content_type_view();
  // The check uses the raw body and its content type, before decode_page_body runs.
  if (auto kind = non_text_body_kind(page->body, page_read_as_utf8(page->body, content_type)))
    return Err{ConvertError::extraction(not_a_web_page_error(*kind))};
  auto text = read_html_text(decode_page_body(page->body, content_type));
  if (!text) return Err{std::move(text).error()};
  return clean_extracted_text(*text, max_chars);
}

}  // namespace trelvik
