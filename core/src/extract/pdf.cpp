#include "extract/pdf.hpp"

#include <poppler/cpp/poppler-document.h>
#include <poppler/cpp/poppler-global.h>
#include <poppler/cpp/poppler-page.h>

#include <algorithm>
#include <fstream>
#include <future>
#include <iterator>
#include <limits>
#include <memory>
#include <mutex>
#include <system_error>
#include <vector>

#include "platform/process.hpp"
#include "platform/tempdir.hpp"
#include "base/unicode.hpp"

namespace trelvik {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kPdftoppmHint =
    "Install poppler: `brew install poppler` / `apt install poppler-utils` / "
    "https://github.com/oschwartz10612/poppler-windows/releases";

std::size_t trimmed_chars(std::string_view text) { return count_scalar_values(trim_white_space(text)); }

std::size_t saturating_mul(std::size_t a, std::size_t b) {
  if (a != 0 && b > std::numeric_limits<std::size_t>::max() / a) return std::numeric_limits<std::size_t>::max();
  return a * b;
}

// poppler reports every problem of a document through this hook; the messages are
// diagnostics only and must not reach the host's standard error.
void silence_poppler() {
  static std::once_flag once;
  std::call_once(once, [] { poppler::set_debug_error_function([](const std::string&, void*) {}, nullptr); });
}

// The PDF path as an argument; "" when it is not valid UTF-8 text.
std::string utf8_path_arg(const fs::path& path) {
  const std::string s = path.string();
  return is_valid_utf8(s) ? s : std::string();
}

}  // namespace

bool prefer_pdftotext(std::size_t n_library, std::size_t n_pdftotext) {
  if (n_library < MIN_PDF_TEXT_CHARS) {
    // A short library text is replaced only by a pdftotext text that
    // is at least as long.
    return n_pdftotext >= n_library;
  }
  return n_pdftotext >= MIN_PDF_TEXT_CHARS &&
         saturating_mul(100, n_pdftotext) >= saturating_mul(PDFTOTEXT_MIN_SHARE_PERCENT, n_library);
}

std::string extract_pdf_text_guarded(const fs::path& path) {
  silence_poppler();
  try {
    std::unique_ptr<poppler::document> doc(poppler::document::load_from_file(path.string()));
    if (!doc) return {};  // the library could not open the document: pdftotext and OCR follow
    std::string text;
    const int pages = doc->pages();
    for (int i = 0; i < pages; ++i) {
      std::unique_ptr<poppler::page> page(doc->create_page(i));
      if (!page) continue;
      const poppler::byte_array utf8 =
          page->text(poppler::rectf(), poppler::page::non_raw_non_physical_layout).to_utf8();
      // poppler ends every page with a form feed (as pdftotext does); keep pages apart
      // should a page text end otherwise.
      if (!text.empty() && text.back() != '\f' && text.back() != '\n') text.push_back('\n');
      text.append(utf8.begin(), utf8.end());
    }
    return utf8_lossy(text);
  } catch (...) {
    // A fault inside the library (an undecodable font, say): pdftotext and OCR follow.
    return {};
  }
}

std::optional<std::string> run_pdftotext(const fs::path& path) {
  const std::string arg = path.string();
  if (!is_valid_utf8(arg)) return std::nullopt;
  auto run = run_captured("pdftotext", {arg, "-"});
  if (!run || !run->status.success()) return std::nullopt;
  if (is_blank(run->out)) return std::nullopt;
  return utf8_lossy(run->out);
}

bool run_tesseract(const fs::path& image, const fs::path& output_base, std::string_view languages) {
  auto run = run_inherited(
      "tesseract", {image.string(), output_base.string(), "-l", std::string(languages)});
  return run && run->success();
}

ConvertResult<std::string> ocr_pdf(const fs::path& path) {
  auto tmp = TempDir::create("trelvik-ocr-");
  if (!tmp) return Err(ConvertError::extraction("OCR tmpdir: " + tmp.error()));
  const fs::path dir = tmp->path();  // removed with everything in it when `tmp` goes

  auto raster = run_inherited(
      "pdftoppm", {"-r", std::to_string(OCR_DPI), "-png", utf8_path_arg(path), (dir / "page").string()});
  if (!raster)
    return Err(ConvertError::extraction("pdftoppm not found (" + raster.error().message + "). " +
                                        std::string(kPdftoppmHint)));
  if (!raster->success()) return Err(ConvertError::extraction("pdftoppm exited with " + raster->text()));

  std::error_code ec;
  fs::directory_iterator it(dir, ec);
  if (ec) return Err(ConvertError::extraction(os_error_text(ec.value())));
  std::vector<fs::path> images;
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    if (ec) break;
    const fs::path& p = it->path();
    const std::string ext = p.extension().string();
    if (ext.size() == 4 && ascii_iequals(ext, ".png")) images.push_back(p);
  }
  std::sort(images.begin(), images.end());
  if (images.empty()) return Err(ConvertError::extraction("pdftoppm produced no images"));

  const fs::path out_base = dir / "ocr";
  fs::path out_file = out_base;
  out_file += ".txt";
  std::string text;
  for (const auto& image : images) {
    fs::remove(out_file, ec);
    if (!run_tesseract(image, out_base, OCR_LANGUAGES) && !run_tesseract(image, out_base, "eng")) continue;
    std::ifstream in(out_file, std::ios::binary);
    if (!in) continue;
    std::string page((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad() || !is_valid_utf8(page)) continue;
    text += page;
    text.push_back('\n');
  }
  return text;
}

ConvertResult<std::string> extract_pdf_text(const fs::path& path) {
  // The two text-layer readers run concurrently: pdftotext on a thread of its own while
  // the library reads on this one. A reader that faults counts as an empty (library) or
  // missing (pdftotext) result.
  auto pdftotext_task = std::async(std::launch::async, [p = path] { return run_pdftotext(p); });
  std::string a = extract_pdf_text_guarded(path);
  std::optional<std::string> b;
  try {
    b = pdftotext_task.get();
  } catch (...) {
    b.reset();
  }

  const std::size_t n_a = trimmed_chars(a);
  std::string chosen;
  std::size_t n_chosen = n_a;
  if (b && prefer_pdftotext(n_a, trimmed_chars(*b))) {
    n_chosen = trimmed_chars(*b);
    chosen = std::move(*b);
  } else {
    chosen = std::move(a);
  }
  if (n_chosen >= MIN_PDF_TEXT_CHARS) return chosen;

  ConvertResult<std::string> ocr = std::string();
  try {
    ocr = ocr_pdf(path);
  } catch (const std::exception& e) {
    ocr = Err(ConvertError::extraction(e.what()));
  } catch (...) {
    ocr = Err(ConvertError::extraction("OCR task failed"));
  }
  if (!ocr) return Err(ConvertError::image_only_pdf(ocr.error().display()));
  if (!is_blank(ocr.value())) return std::move(ocr).value();
  return chosen;
}

}  // namespace trelvik
