// trelvik-pdf-helper: reads the text layer of a PDF with the poppler-cpp library in a
// process of its own, so that the host can stop a read that runs past its time limit and
// a fault inside the library ends this process, not the host.
//
//   trelvik-pdf-helper text <pdf> [threads]   the page count and a line feed, then the
//                                             text of every page
//   trelvik-pdf-helper pages <pdf>            the page count and a line feed
//
// Exit status 0 on success, 2 when the library cannot open the document, 64 on a wrong
// command line. Nothing but the result is written to standard output.
//
// Several pages are read by page-range threads, each with a document of its own (poppler
// documents are not shared between threads); the pages are joined in page order, so the
// text is the same as that of one thread.
#include <poppler/cpp/poppler-document.h>
#include <poppler/cpp/poppler-global.h>
#include <poppler/cpp/poppler-page.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

namespace {

constexpr int EXIT_CANNOT_OPEN = 2;
constexpr int EXIT_USAGE = 64;

// Address space allowed to the reader: a hostile document must not push the machine
// into swapping; an ordinary one stays far below this.
constexpr rlim_t ADDRESS_SPACE_LIMIT = rlim_t{2} << 30;
// At most this many page-range threads, and at least this many pages for each: opening
// a document again costs about as much as reading a couple of pages.
constexpr unsigned MAX_THREADS = 8;
constexpr int MIN_PAGES_PER_THREAD = 2;

bool under_address_sanitizer() {
#if defined(__SANITIZE_ADDRESS__)
  return true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
  return true;
#endif
#endif
  const char* preload = std::getenv("LD_PRELOAD");
  return preload != nullptr && std::strstr(preload, "san") != nullptr;
}

void confine_self() {
  // Die with the host instead of outliving it.
  ::prctl(PR_SET_PDEATHSIG, SIGKILL);
  // A fault on a hostile document leaves no core file behind.
  const rlimit no_core{0, 0};
  ::setrlimit(RLIMIT_CORE, &no_core);
  // A sanitizer reserves terabytes of address space up front.
  if (!under_address_sanitizer()) {
    const rlimit as{ADDRESS_SPACE_LIMIT, ADDRESS_SPACE_LIMIT};
    ::setrlimit(RLIMIT_AS, &as);
  }
  // The library reports every problem of a document through this hook: diagnostics only.
  poppler::set_debug_error_function([](const std::string&, void*) {}, nullptr);
}

bool write_all(std::string_view data) {
  while (!data.empty()) {
    const ssize_t n = ::write(STDOUT_FILENO, data.data(), data.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

std::unique_ptr<poppler::document> open(const std::string& path) {
  return std::unique_ptr<poppler::document>(poppler::document::load_from_file(path));
}

struct PageText {
  bool read = false;  // false: not read (no page object, or its range's document did not open)
  std::string utf8;
};

void read_range(poppler::document& doc, int first, int end, std::vector<PageText>& out) {
  for (int i = first; i < end; ++i) {
    std::unique_ptr<poppler::page> page(doc.create_page(i));
    if (!page) continue;
    const poppler::byte_array utf8 =
        page->text(poppler::rectf(), poppler::page::non_raw_non_physical_layout).to_utf8();
    out[static_cast<std::size_t>(i)].read = true;
    out[static_cast<std::size_t>(i)].utf8.assign(utf8.begin(), utf8.end());
  }
}

unsigned thread_count(int pages, int requested) {
  if (requested > 0) return static_cast<unsigned>(std::min(requested, std::max(pages, 1)));
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  const unsigned by_pages = static_cast<unsigned>(std::max(1, pages / MIN_PAGES_PER_THREAD));
  return std::min({cores, by_pages, MAX_THREADS});
}

std::string document_text(poppler::document& doc, const std::string& path, int pages, int requested_threads) {
  std::vector<PageText> texts(static_cast<std::size_t>(pages));
  const unsigned threads = thread_count(pages, requested_threads);
  std::vector<std::thread> workers;
  // Range k of `threads` covers pages [k * pages / threads, (k + 1) * pages / threads);
  // the first range is read here with the document already open.
  auto bound = [&](unsigned k) { return static_cast<int>(static_cast<long long>(k) * pages / threads); };
  for (unsigned k = 1; k < threads; ++k) {
    try {
      workers.emplace_back([&, first = bound(k), end = bound(k + 1)] {
        if (auto own = open(path)) read_range(*own, first, end, texts);
      });
    } catch (const std::system_error&) {
      break;  // no thread: the pages left are read below
    }
  }
  read_range(doc, 0, bound(1), texts);
  for (auto& w : workers) w.join();
  // Pages whose range could not be read in a thread are read here, one after another.
  for (int i = bound(1); i < pages; ++i)
    if (!texts[static_cast<std::size_t>(i)].read) read_range(doc, i, i + 1, texts);

  std::string text;
  for (const PageText& page : texts) {
    if (!page.read) continue;
    // The library ends every page with a form feed; keep pages apart should a page
    // text end otherwise.
    if (!text.empty() && text.back() != '\f' && text.back() != '\n') text.push_back('\n');
    text += page.utf8;
  }
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return EXIT_USAGE;
  const std::string_view command = argv[1];
  const std::string path = argv[2];
  int threads = 0;
  if (command == "text" && argc == 4) {
    threads = std::atoi(argv[3]);
  } else if (!((command == "text" || command == "pages") && argc == 3)) {
    return EXIT_USAGE;
  }

  confine_self();
  auto doc = open(path);
  if (!doc) {
    const std::string_view msg = "the PDF library could not open the document\n";
    (void)!::write(STDERR_FILENO, msg.data(), msg.size());
    return EXIT_CANNOT_OPEN;
  }
  const int pages = std::max(0, doc->pages());
  std::string out = std::to_string(pages) + "\n";
  if (command == "text") out += document_text(*doc, path, pages, threads);
  return write_all(out) ? 0 : 1;
}
