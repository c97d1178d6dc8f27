#include "extract/pdf.hpp"

#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cstdlib>
#include <fstream>
#include <future>
#include <iterator>
#include <limits>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include "base/unicode.hpp"
#include "base/utf8.hpp"
#include "extract/pdf_helper_client.hpp"
#include "platform/process.hpp"
#include "platform/tempdir.hpp"

namespace trelvik {

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr std::string_view PDFTOPPM_HINT =
    "Install poppler: `brew install poppler` / `apt install poppler-utils` / "
    "https://github.com/oschwartz10612/poppler-windows/releases";
constexpr const char* HELPER_NAME = "trelvik-pdf-helper";
// Parallel tesseract processes would each start one thread per core.
const std::vector<std::string> TESSERACT_ENV = {"OMP_THREAD_LIMIT=1"};

std::size_t trimmed_chars(std::string_view text) { return count_scalar_values(trim_white_space(text)); }

std::size_t saturating_mul(std::size_t a, std::size_t b) {
  if (a != 0 && b > std::numeric_limits<std::size_t>::max() / a) return std::numeric_limits<std::size_t>::max();
  return a * b;
}

// The PDF path as an argument; "" when it is not valid UTF-8 text.
std::string utf8_path_arg(const fs::path& path) {
  const std::string s = path.string();
  return is_valid_utf8(s) ? s : std::string();
}

std::string took_longer(std::string_view program, std::chrono::seconds limit) {
  return std::string(program) + " took longer than " + std::to_string(limit.count()) + " s";
}

// The helper's output when the command ended with status 0 within `limit`.
std::optional<std::string> run_helper(std::string_view command, const fs::path& pdf, unsigned threads,
                                      std::chrono::seconds limit) {
  auto reply = ask_pdf_helper(command, pdf, threads, limit);
  if (!reply || reply->status != 0) return std::nullopt;
  return std::move(reply->out);
}

// Splits the helper's output into the page count of its first line and what follows.
std::optional<std::size_t> take_page_count(std::string& out) {
  const std::size_t eol = out.find('\n');
  if (eol == std::string::npos || eol == 0) return std::nullopt;
  std::size_t pages = 0;
  const auto [end, ec] = std::from_chars(out.data(), out.data() + eol, pages);
  if (ec != std::errc() || end != out.data() + eol) return std::nullopt;
  out.erase(0, eol + 1);
  return pages;
}

// The PNG files of `folder` (extension compared without regard to ASCII case), sorted by
// path; the error is the operating system's text.
Result<std::vector<fs::path>, std::string> list_images(const fs::path& folder) {
  std::error_code ec;
  fs::directory_iterator it(folder, ec);
  if (ec) return Err(os_error_text(ec.value()));
  std::vector<fs::path> images;
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    if (ec) break;
    const fs::path& p = it->path();
    const std::string ext = p.extension().string();
    if (ext.size() == 4 && ascii_iequals(ext, ".png")) images.push_back(p);
  }
  std::sort(images.begin(), images.end());
  return images;
}

// A clock for the whole OCR of one document: each program's limit is its own limit or
// what is left of the whole, whichever is shorter.
class OcrClock {
 public:
  explicit OcrClock(const PdfRoadSettings& s) : s_(s), deadline_(Clock::now() + s.ocr_total) {}
  // Nothing when the whole OCR is out of time.
  std::optional<milliseconds> limit_for_run() const {
    const auto left = std::chrono::duration_cast<milliseconds>(deadline_ - Clock::now());
    if (left.count() <= 0) return std::nullopt;
    return std::min<milliseconds>(left, s_.ocr_page);
  }
  bool expired() const { return Clock::now() >= deadline_; }
  const PdfRoadSettings& settings() const { return s_; }

 private:
  const PdfRoadSettings& s_;
  Clock::time_point deadline_;
};

// One `tesseract` attempt under the OCR clock.
bool tesseract_attempt(const fs::path& image, const fs::path& output_base, std::string_view languages,
                       const OcrClock& clock) {
  const auto limit = clock.limit_for_run();
  if (!limit) return false;
  auto run = run_inherited("tesseract", {image.string(), output_base.string(), "-l", std::string(languages)},
                           RunOptions{.time_limit = *limit, .env = TESSERACT_ENV});
  return run && !run->timed_out && run->success();
}

// The text of one page image: "jpn+eng", then "eng"; nothing when both fail or the
// output cannot be read as UTF-8 text.
std::optional<std::string> read_image(const fs::path& image, const fs::path& output_base, const OcrClock& clock) {
  fs::path out_file = output_base;
  out_file += ".txt";
  std::error_code ec;
  fs::remove(out_file, ec);
  if (!tesseract_attempt(image, output_base, OCR_LANGUAGES, clock) &&
      !tesseract_attempt(image, output_base, "eng", clock))
    return std::nullopt;
  std::ifstream in(out_file, std::ios::binary);
  if (!in) return std::nullopt;
  std::string page((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad() || !is_valid_utf8(page)) return std::nullopt;
  return page;
}

// `pdftoppm -r 300 -png [-f N -l N] <pdf> <folder>/page`; the error as the OCR reports it.
std::optional<ConvertError> rasterise(const fs::path& pdf, const fs::path& folder, std::optional<std::size_t> page,
                                      const OcrClock& clock) {
  const auto limit = clock.limit_for_run();
  if (!limit) return ConvertError::extraction(took_longer("OCR", clock.settings().ocr_total));
  std::vector<std::string> args = {"-r", std::to_string(OCR_DPI), "-png"};
  if (page) {
    const std::string n = std::to_string(*page);
    args.insert(args.end(), {"-f", n, "-l", n});
  }
  args.push_back(utf8_path_arg(pdf));
  args.push_back((folder / "page").string());
  auto run = run_inherited("pdftoppm", args, with_time_limit(*limit));
  if (!run)
    return ConvertError::extraction("pdftoppm not found (" + run.error().message + "). " + std::string(PDFTOPPM_HINT));
  if (run->timed_out)
    return ConvertError::extraction(clock.expired() ? took_longer("OCR", clock.settings().ocr_total)
                                                    : took_longer("pdftoppm", clock.settings().ocr_page));
  if (!run->success()) return ConvertError::extraction("pdftoppm exited with " + run->text());
  return std::nullopt;
}

// Runs `work(i)` for i = 0 .. n-1 on up to `workers` threads (this one among them),
// starting the items in ascending order; no item starts once `stop` is set. Items only
// wait for child processes, so plain threads serve (never the runtime's pool, whose
// workers must not wait for each other).
template <class F>
void for_each_parallel(std::size_t n, unsigned workers, const std::atomic<bool>& stop, F work) {
  std::atomic<std::size_t> next{0};
  auto loop = [&] {
    for (std::size_t i; !stop.load() && (i = next.fetch_add(1)) < n;) work(i);
  };
  std::vector<std::thread> threads;
  const std::size_t extra = std::min<std::size_t>(workers, n) > 0 ? std::min<std::size_t>(workers, n) - 1 : 0;
  for (std::size_t k = 0; k < extra; ++k) {
    try {
      threads.emplace_back(loop);
    } catch (const std::system_error&) {
      break;  // fewer threads: the items are still all taken
    }
  }
  loop();
  for (auto& t : threads) t.join();
}

unsigned ocr_workers(const PdfRoadSettings& s) {
  if (s.ocr_parallel_pages > 0) return s.ocr_parallel_pages;
  return std::max(1u, std::thread::hardware_concurrency());
}

// What one page (or, without a page count, the whole document) gave.
struct OcrUnit {
  std::optional<ConvertError> error;  // rasterising failed
  std::size_t images = 0;
  std::string text;  // each read image's text, then a line feed and a form feed
};

// One page of OCR text as the text-layer readers give a page: its text, a line feed and
// one form feed, which the clean-up takes for the page's end. tesseract's own page
// separators (a form feed by default) go, so that a page has exactly one.
void append_ocr_page(std::string& out, std::string_view page) {
  for (char c : page)
    if (c != '\f') out.push_back(c);
  out += "\n\f";
}

void read_images_into(const std::vector<fs::path>& images, const fs::path& folder, const OcrClock& clock,
                      OcrUnit& unit) {
  unit.images = images.size();
  for (const auto& image : images) {
    if (auto text = read_image(image, folder / "ocr", clock)) append_ocr_page(unit.text, *text);
    std::error_code ec;
    fs::remove(image, ec);  // keeps the folder small on long documents
  }
}

// The result of the units in order: the first unit's error, else their texts.
ConvertResult<std::string> join_units(std::vector<OcrUnit>& units, const OcrClock& clock) {
  std::size_t images = 0;
  for (auto& u : units) {
    if (u.error) return Err(std::move(*u.error));
    images += u.images;
  }
  if (clock.expired()) return Err(ConvertError::extraction(took_longer("OCR", clock.settings().ocr_total)));
  if (images == 0) return Err(ConvertError::extraction("pdftoppm produced no images"));
  std::string text;
  for (auto& u : units) text += u.text;
  return text;
}

// Every page at once: one pdftoppm for the document, then the images read in parallel.
ConvertResult<std::string> ocr_whole_document(const fs::path& path, const fs::path& dir, const OcrClock& clock) {
  if (auto error = rasterise(path, dir, std::nullopt, clock)) return Err(std::move(*error));
  auto images = list_images(dir);
  if (!images) return Err(ConvertError::extraction(images.error()));
  if (images->empty()) return Err(ConvertError::extraction("pdftoppm produced no images"));
  std::vector<OcrUnit> units(images->size());
  std::atomic<bool> stop{false};
  for_each_parallel(units.size(), ocr_workers(clock.settings()), stop, [&](std::size_t i) {
    // Each image gets a folder of its own for its output file.
    const fs::path folder = dir / ("ocr-" + std::to_string(i + 1));
    std::error_code ec;
    fs::create_directory(folder, ec);
    read_images_into({(*images)[i]}, folder, clock, units[i]);
  });
  return join_units(units, clock);
}

// Page by page: each page rasterised alone (`-f N -l N`) into a folder of its own and read
// there, several pages at a time. The first failing rasteriser (in page order) fails the
// whole, as the one rasteriser of the document would; no page starts after a failure.
ConvertResult<std::string> ocr_by_page(const fs::path& path, const fs::path& dir, std::size_t pages,
                                       const OcrClock& clock) {
  std::vector<OcrUnit> units(pages);
  std::atomic<bool> stop{false};
  for_each_parallel(pages, ocr_workers(clock.settings()), stop, [&](std::size_t i) {
    OcrUnit& unit = units[i];
    const fs::path folder = dir / std::to_string(i + 1);
    std::error_code ec;
    if (!fs::create_directory(folder, ec)) {
      unit.error = ConvertError::extraction(os_error_text(ec ? ec.value() : EEXIST));
    } else if (auto error = rasterise(path, folder, i + 1, clock)) {
      unit.error = std::move(error);
    } else if (auto images = list_images(folder); !images) {
      unit.error = ConvertError::extraction(images.error());
    } else {
      read_images_into(*images, folder, clock, unit);
    }
    if (unit.error) stop = true;
  });
  return join_units(units, clock);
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

fs::path pdf_helper_path() {
  if (const char* env = std::getenv("TRELVIK_PDF_HELPER"); env != nullptr && *env != '\0') return env;
  // Next to the module (or program) that holds this code: where an installed module
  // keeps it.
  Dl_info info{};
  if (::dladdr(reinterpret_cast<void*>(&pdf_helper_path), &info) != 0 && info.dli_fname != nullptr) {
    const fs::path beside = fs::path(info.dli_fname).parent_path() / HELPER_NAME;
    if (::access(beside.c_str(), X_OK) == 0) return beside;
  }
#ifdef TRELVIK_PDF_HELPER_BUILD_PATH
  return TRELVIK_PDF_HELPER_BUILD_PATH;
#else
  return HELPER_NAME;
#endif
}

PdfLibraryText read_pdf_with_library(const fs::path& path, const PdfRoadSettings& settings) {
  // A library error, a fault (an undecodable font, say) or a read past the limit: the
  // helper gives no text, and pdftotext and OCR follow.
  auto out = run_helper("text", path, settings.text_threads, settings.text_reader);
  if (!out) return {};
  PdfLibraryText result;
  result.pages = take_page_count(*out);
  if (!result.pages) return {};
  result.text = utf8_lossy(*out);
  return result;
}

std::string extract_pdf_text_guarded(const fs::path& path) { return read_pdf_with_library(path).text; }

std::optional<std::size_t> pdf_page_count(const fs::path& path, const PdfRoadSettings& settings) {
  auto out = run_helper("pages", path, 0, settings.text_reader);
  if (!out) return std::nullopt;
  return take_page_count(*out);
}

std::optional<std::string> run_pdftotext(const fs::path& path, std::chrono::seconds limit) {
  const std::string arg = path.string();
  if (!is_valid_utf8(arg)) return std::nullopt;
  auto run = run_captured("pdftotext", {arg, "-"}, with_time_limit(limit));
  if (!run || run->status.timed_out || !run->status.success()) return std::nullopt;
  if (is_blank(run->out)) return std::nullopt;
  return utf8_lossy(run->out);
}

bool run_tesseract(const fs::path& image, const fs::path& output_base, std::string_view languages,
                   std::chrono::seconds limit) {
  auto run = run_inherited("tesseract", {image.string(), output_base.string(), "-l", std::string(languages)},
                           RunOptions{.time_limit = limit, .env = TESSERACT_ENV});
  return run && !run->timed_out && run->success();
}

ConvertResult<std::string> ocr_pdf(const fs::path& path) { return ocr_pdf(path, PdfRoadSettings{}); }

ConvertResult<std::string> ocr_pdf(const fs::path& path, const PdfRoadSettings& settings,
                                   std::optional<std::size_t> pages) {
  auto tmp = TempDir::create("trelvik-ocr-");
  if (!tmp) return Err(ConvertError::extraction("OCR tmpdir " + tmp.error()));
  // The folder goes with everything in it when `tmp` goes, on every outcome.
  const OcrClock clock(settings);
  if (!pages) pages = pdf_page_count(path, settings);
  // Without a page count (the library cannot open the document) one rasteriser takes the
  // whole document, and reports what it finds.
  if (!pages || *pages == 0) return ocr_whole_document(path, tmp->path(), clock);
  return ocr_by_page(path, tmp->path(), *pages, clock);
}

ConvertResult<std::string> extract_pdf_text(const fs::path& path) { return extract_pdf_text(path, PdfRoadSettings{}); }

ConvertResult<std::string> extract_pdf_text(const fs::path& path, const PdfRoadSettings& settings) {
  // The two text-layer readers run concurrently: pdftotext on a thread of its own while
  // this thread waits for the helper. A reader that faults counts as an empty (library)
  // or missing (pdftotext) result.
  std::future<std::optional<std::string>> pdftotext_task;
  try {
    pdftotext_task = std::async(std::launch::async, [p = path, l = settings.text_reader] { return run_pdftotext(p, l); });
  } catch (const std::system_error&) {
    // No thread: pdftotext runs after the library below.
  }
  PdfLibraryText a;
  try {
    a = read_pdf_with_library(path, settings);
  } catch (...) {
    a = {};
  }
  std::optional<std::string> b;
  try {
    b = pdftotext_task.valid() ? pdftotext_task.get() : run_pdftotext(path, settings.text_reader);
  } catch (...) {
    b.reset();
  }

  const std::size_t n_a = trimmed_chars(a.text);
  std::string chosen;
  std::size_t n_chosen = n_a;
  if (b && prefer_pdftotext(n_a, trimmed_chars(*b))) {
    n_chosen = trimmed_chars(*b);
    chosen = std::move(*b);
  } else {
    chosen = std::move(a.text);
  }
  if (n_chosen >= MIN_PDF_TEXT_CHARS) return chosen;

  ConvertResult<std::string> ocr = std::string();
  try {
    ocr = ocr_pdf(path, settings, a.pages);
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
