#pragma once
// PDF text and OCR: two text-layer readers (the poppler-cpp library, run in our helper
// program `trelvik-pdf-helper`, and the external `pdftotext`), a fixed choice rule between
// them, and OCR of rasterised pages (`pdftoppm` + `tesseract`) when the better text layer
// is too short. Every program of the road runs under a wall-clock limit and is killed
// with its process group past it.
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "base/error.hpp"

namespace trelvik {

// A text with fewer characters (after trimming) than this is insufficient.
inline constexpr std::size_t MIN_PDF_TEXT_CHARS = 200;
inline constexpr std::size_t PDFTOTEXT_MIN_SHARE_PERCENT = 75;
inline constexpr int OCR_DPI = 300;
inline constexpr std::string_view OCR_LANGUAGES = "jpn+eng";

// Wall-clock limits. A text reader (the helper, pdftotext) past its limit counts as a
// failed reader. A page's `pdftoppm`, and each `tesseract` attempt on it, have the page
// limit: a rasteriser past it fails OCR ("pdftoppm took longer than 60 s"), a tesseract
// attempt past it is a failed attempt. The whole OCR of a document has its own limit.
inline constexpr std::chrono::seconds PDF_TEXT_READER_TIME_LIMIT{60};
inline constexpr std::chrono::seconds OCR_PAGE_TIME_LIMIT{60};
inline constexpr std::chrono::seconds OCR_TIME_LIMIT{600};

// The limits and the parallelism of one run of the PDF road (tests shorten the limits).
struct PdfRoadSettings {
  std::chrono::seconds text_reader = PDF_TEXT_READER_TIME_LIMIT;
  std::chrono::seconds ocr_page = OCR_PAGE_TIME_LIMIT;
  std::chrono::seconds ocr_total = OCR_TIME_LIMIT;
  // Pages rasterised and read at the same time; 0: one per core.
  unsigned ocr_parallel_pages = 0;
  // Page-range threads of the library reader; 0: chosen by the helper from the page count.
  unsigned text_threads = 0;
};

// The PDF strategy: the `Pdf` branch of extract_file_text. Blocking: it runs the two
// text-layer readers concurrently (pdftotext on a thread of its own, the helper waited
// for on this one), then OCR when the chosen text has fewer than 200 characters. A reader
// that faults, fails or passes its limit counts as an empty result. OCR failure:
// ImageOnlyPdf carrying the OCR error's display text. The text is raw: the caller
// cleans and limits it.
ConvertResult<std::string> extract_pdf_text(const std::filesystem::path& path);
ConvertResult<std::string> extract_pdf_text(const std::filesystem::path& path, const PdfRoadSettings& settings);

// The pieces of the strategy, each blocking (exposed for tests).

// What the library reader gives: the text of the whole document ("" on a library error,
// a fault or a read past the limit) and, when the library could open the document, its
// page count.
struct PdfLibraryText {
  std::string text;
  std::optional<std::size_t> pages;
};
PdfLibraryText read_pdf_with_library(const std::filesystem::path& path, const PdfRoadSettings& settings = {});
// The library's text of the whole document; "" on a library error or fault.
std::string extract_pdf_text_guarded(const std::filesystem::path& path);
// The page count by the library; nothing when it cannot open the document.
std::optional<std::size_t> pdf_page_count(const std::filesystem::path& path, const PdfRoadSettings& settings = {});
// The helper program: $TRELVIK_PDF_HELPER when set, else `trelvik-pdf-helper` next to the
// module that holds this code, else the one the build made.
std::filesystem::path pdf_helper_path();

// `pdftotext <path> -`: its standard output when it ran, exited 0 within its limit and
// printed non-blank text.
std::optional<std::string> run_pdftotext(const std::filesystem::path& path,
                                         std::chrono::seconds limit = PDF_TEXT_READER_TIME_LIMIT);

// Rasterise with `pdftoppm -r 300 -png` and read each page with `tesseract`, several pages
// at a time; the text is that of the pages in page order, each without tesseract's form
// feeds and followed by a line feed and one form feed (a page that could not be read
// leaves nothing).
// `pages`: the page count when known (else the helper counts them).
ConvertResult<std::string> ocr_pdf(const std::filesystem::path& path);
ConvertResult<std::string> ocr_pdf(const std::filesystem::path& path, const PdfRoadSettings& settings,
                                   std::optional<std::size_t> pages = std::nullopt);
// `tesseract <image> <output_base> -l <languages>`, standard streams inherited,
// OMP_THREAD_LIMIT=1 (pages run in parallel instead).
bool run_tesseract(const std::filesystem::path& image, const std::filesystem::path& output_base,
                   std::string_view languages, std::chrono::seconds limit = OCR_PAGE_TIME_LIMIT);

// The choice between the library text and the pdftotext text; true = take pdftotext's.
// Counts are Unicode scalar values of the trimmed texts. With a library text of at least
// 200 characters: pdftotext's when it has at least 200 and at least 75 % of the library
// text's count. With a shorter library text: pdftotext's only when it is at
// least as long, so that a few stray characters never replace a real text layer.
bool prefer_pdftotext(std::size_t chars_library, std::size_t chars_pdftotext);

}  // namespace trelvik
