#pragma once
// PDF text and OCR: two text-layer readers (the in-process poppler-cpp
// library and the external `pdftotext`), a fixed choice rule between them, and OCR of
// rasterised pages (`pdftoppm` + `tesseract`) when the better text layer is too short.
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

// The PDF strategy: the `Pdf` branch of extract_file_text. Blocking: it runs
// the two text-layer readers concurrently (pdftotext on a thread of its own), then OCR
// on the calling thread when the chosen text has fewer than 200 characters. A reader
// that faults counts as an empty result. OCR failure: ImageOnlyPdf carrying the OCR error's display
// text. The text is raw: the caller cleans and limits it.
ConvertResult<std::string> extract_pdf_text(const std::filesystem::path& path);

// The pieces of the strategy, each blocking (exposed for tests).
// The library's text of the whole document; "" on a library error or fault.
std::string extract_pdf_text_guarded(const std::filesystem::path& path);
// `pdftotext <path> -`: its standard output when it ran, exited 0 and printed non-blank text.
std::optional<std::string> run_pdftotext(const std::filesystem::path& path);
// Rasterise with `pdftoppm -r 300 -png` and read each page with `tesseract`.
ConvertResult<std::string> ocr_pdf(const std::filesystem::path& path);
// `tesseract <image> <output_base> -l <languages>`, standard streams inherited.
bool run_tesseract(const std::filesystem::path& image, const std::filesystem::path& output_base,
                   std::string_view languages);

// The choice between the library text and the pdftotext text; true = take pdftotext's.
// Counts are Unicode scalar values of the trimmed texts. With a library text of at least
// 200 characters: pdftotext's when it has at least 200 and at least 75 % of the library
// text's count. With a shorter library text: pdftotext's only when it is at
// least as long, so that a few stray characters never replace a real text layer.
bool prefer_pdftotext(std::size_t chars_library, std::size_t chars_pdftotext);

}  // namespace trelvik
