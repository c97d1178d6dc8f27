// trelvik-pdf-helper: reads the text layer of a PDF with the poppler-cpp library in a
// process of its own, so that the host can stop a read that runs past its time limit and
// a fault inside the library ends this process, not the host.
//
//   trelvik-pdf-helper text <pdf> [threads]   the page count and a line feed, then the
//                                             text of every page
//   trelvik-pdf-helper pages <pdf>            the page count and a line feed
//   trelvik-pdf-helper serve                  the same commands as requests, many in turn
//
// Exit status 0 on success, 2 when the library cannot open the document, 64 on a wrong
// command line. Nothing but the result is written to standard output.
//
// `serve` reads requests from standard input and answers each on standard output:
//   request  "<text|pages> <threads> <path length>\n" and the path's bytes
//   reply    "<status> <length>\n" and <length> bytes: the exit status and the output the
//            one-shot command would have had (128 + N when a signal N ended the read)
// Each request is read in a process forked from the server, so a fault or a blow-up on
// one document leaves the server as it was, and the library's one-time set-up (font
// configuration, done once before the first request) is not paid again per document.
// The server ends at the end of its input, taking a read in progress with it.
//
// Several pages are read by page-range threads, each with a document of its own (poppler
// documents are not shared between threads); the pages are joined in page order, so the
// text is the same as that of one thread.
#include <poppler/cpp/poppler-document.h>
#include <poppler/cpp/poppler-global.h>
#include <poppler/cpp/poppler-page.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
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
// At most this many page-range threads, and at least this many pages for each. The read
// only has to end before `pdftotext`'s, which runs on one core at about the speed of one
// thread here: four threads do that with room to spare, and every thread more takes a
// core from `pdftotext` and from other documents. Below eight pages a second opening of
// the document costs more than it saves.
constexpr unsigned MAX_THREADS = 4;
constexpr int MIN_PAGES_PER_THREAD = 8;
// A request naming a longer path is refused (no file system takes one this long).
constexpr std::size_t MAX_PATH_LENGTH = 1 << 20;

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

// No core files of faults on hostile documents; no diagnostics from the library, which
// reports every problem of a document through this hook.
void quiet_process() {
  const rlimit no_core{0, 0};
  ::setrlimit(RLIMIT_CORE, &no_core);
  poppler::set_debug_error_function([](const std::string&, void*) {}, nullptr);
}

// The address space of a reader: a hostile document must not push the machine into
// swapping. A sanitizer reserves terabytes of address space up front.
void limit_memory() {
  if (under_address_sanitizer()) return;
  const rlimit as{ADDRESS_SPACE_LIMIT, ADDRESS_SPACE_LIMIT};
  ::setrlimit(RLIMIT_AS, &as);
}

// Die with the parent instead of outliving it.
void die_with_parent() { ::prctl(PR_SET_PDEATHSIG, SIGKILL); }

bool write_all(int fd, std::string_view data) {
  while (!data.empty()) {
    const ssize_t n = ::write(fd, data.data(), data.size());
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

  // Every page ends with one form feed, on a line of its own, as the library ends it:
  // the clean-up finds page headers and footers by them. A page that could not be read
  // is an empty page.
  std::string text;
  for (const PageText& page : texts) {
    const std::string_view t = page.read ? std::string_view(page.utf8) : std::string_view();
    text += t;
    if (!t.empty() && t.back() == '\f') continue;
    if (!t.empty() && t.back() != '\n') text.push_back('\n');
    text.push_back('\f');
  }
  return text;
}

// What the one-shot command prints, and its exit status.
int run_command(std::string_view command, const std::string& path, int threads) {
  auto doc = open(path);
  if (!doc) {
    const std::string_view msg = "the PDF library could not open the document\n";
    (void)!::write(STDERR_FILENO, msg.data(), msg.size());
    return EXIT_CANNOT_OPEN;
  }
  const int pages = std::max(0, doc->pages());
  std::string out = std::to_string(pages) + "\n";
  if (command == "text") out += document_text(*doc, path, pages, threads);
  return write_all(STDOUT_FILENO, out) ? 0 : 1;
}

// A one-page document with a line of text in a standard font: reading it sets up what
// the library sets up once per process (the font configuration above all).
std::string warm_up_document() {
  const char* objects[] = {
      "<< /Type /Catalog /Pages 2 0 R >>",
      "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 50] /Resources << /Font << /F1 4 0 R >> >> "
      "/Contents 5 0 R >>",
      "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
      "<< /Length 34 >>\nstream\nBT /F1 12 Tf 10 20 Td (warm) Tj ET\nendstream",
  };
  std::string pdf = "%PDF-1.4\n";
  std::vector<std::size_t> offsets;
  for (std::size_t i = 0; i < std::size(objects); ++i) {
    offsets.push_back(pdf.size());
    pdf += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
  }
  const std::size_t xref = pdf.size();
  pdf += "xref\n0 " + std::to_string(offsets.size() + 1) + "\n0000000000 65535 f \n";
  for (std::size_t off : offsets) {
    std::string n = std::to_string(off);
    pdf += std::string(10 - n.size(), '0') + n + " 00000 n \n";
  }
  pdf += "trailer\n<< /Size " + std::to_string(offsets.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
         std::to_string(xref) + "\n%%EOF\n";
  return pdf;
}

void warm_up() {
  const std::string pdf = warm_up_document();
  std::unique_ptr<poppler::document> doc(poppler::document::load_from_raw_data(pdf.data(), static_cast<int>(pdf.size())));
  if (!doc) return;
  std::unique_ptr<poppler::page> page(doc->create_page(0));
  if (page) (void)page->text(poppler::rectf(), poppler::page::non_raw_non_physical_layout);
}

// Standard input of the server, read in blocks.
class Input {
 public:
  // Nothing at the end of the input (or on an error).
  std::optional<std::string> line(std::size_t max_length) {
    for (;;) {
      const std::size_t eol = buf_.find('\n');
      if (eol != std::string::npos) {
        std::string l = buf_.substr(0, eol);
        buf_.erase(0, eol + 1);
        return l;
      }
      if (buf_.size() > max_length || !fill()) return std::nullopt;
    }
  }
  std::optional<std::string> exact(std::size_t n) {
    while (buf_.size() < n)
      if (!fill()) return std::nullopt;
    std::string out = buf_.substr(0, n);
    buf_.erase(0, n);
    return out;
  }

 private:
  bool fill() {
    char block[4096];
    for (;;) {
      const ssize_t n = ::read(STDIN_FILENO, block, sizeof block);
      if (n > 0) {
        buf_.append(block, static_cast<std::size_t>(n));
        return true;
      }
      if (n < 0 && errno == EINTR) continue;
      return false;
    }
  }
  std::string buf_;
};

struct Request {
  std::string command;
  int threads = 0;
  std::size_t path_length = 0;
};

std::optional<Request> parse_request(std::string_view line) {
  Request r;
  const std::size_t a = line.find(' ');
  const std::size_t b = a == std::string_view::npos ? a : line.find(' ', a + 1);
  if (b == std::string_view::npos) return std::nullopt;
  r.command = std::string(line.substr(0, a));
  if (r.command != "text" && r.command != "pages") return std::nullopt;
  const char* end = line.data() + line.size();
  auto t = std::from_chars(line.data() + a + 1, line.data() + b, r.threads);
  auto n = std::from_chars(line.data() + b + 1, end, r.path_length);
  if (t.ec != std::errc() || t.ptr != line.data() + b || n.ec != std::errc() || n.ptr != end) return std::nullopt;
  if (r.path_length == 0 || r.path_length > MAX_PATH_LENGTH) return std::nullopt;
  return r;
}

// Runs one request in a forked process and collects its output; the status as in the
// reply. Nothing when the host went away meanwhile (the read is killed).
std::optional<int> read_in_child(const Request& request, const std::string& path, std::string& out) {
  int pipe_fds[2];
  if (::pipe2(pipe_fds, O_CLOEXEC) != 0) return 1;
  const pid_t server = ::getpid();
  const pid_t pid = ::fork();
  if (pid < 0) {
    ::close(pipe_fds[0]);
    ::close(pipe_fds[1]);
    return 1;
  }
  if (pid == 0) {
    die_with_parent();
    // A server already gone before the signal was set would never send it.
    if (::getppid() != server) ::_exit(1);
    ::dup2(pipe_fds[1], STDOUT_FILENO);
    ::_exit(run_command(request.command, path, request.threads));
  }
  ::close(pipe_fds[1]);
  bool host_gone = false;
  char block[65536];
  for (;;) {
    pollfd fds[2] = {{pipe_fds[0], POLLIN, 0}, {STDIN_FILENO, POLLIN, 0}};
    if (::poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    // The host sends nothing while a request is open: input now means it has gone.
    if (fds[1].revents != 0) {
      host_gone = true;
      ::kill(pid, SIGKILL);
      break;
    }
    if (fds[0].revents == 0) continue;
    const ssize_t n = ::read(pipe_fds[0], block, sizeof block);
    if (n > 0) {
      out.append(block, static_cast<std::size_t>(n));
    } else if (n == 0 || errno != EINTR) {
      break;
    }
  }
  ::close(pipe_fds[0]);
  int wstatus = 0;
  while (::waitpid(pid, &wstatus, 0) < 0 && errno == EINTR) {
  }
  if (host_gone) return std::nullopt;
  if (WIFEXITED(wstatus)) return WEXITSTATUS(wstatus);
  return 128 + (WIFSIGNALED(wstatus) ? WTERMSIG(wstatus) : 0);
}

int serve() {
  warm_up();
  Input input;
  for (;;) {
    const auto line = input.line(64);
    if (!line) return 0;
    const auto request = parse_request(*line);
    if (!request) return EXIT_USAGE;
    const auto path = input.exact(request->path_length);
    if (!path) return 0;
    std::string out;
    const auto status = read_in_child(*request, *path, out);
    if (!status) return 0;
    const std::string header = std::to_string(*status) + " " + std::to_string(out.size()) + "\n";
    if (!write_all(STDOUT_FILENO, header) || !write_all(STDOUT_FILENO, out)) return 0;
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::string_view(argv[1]) == "serve") {
    // The server is left running between documents. The host starts it from a thread
    // that lasts as long as the host, with the parent-death signal set, so it dies with
    // the host; it also ends with its input, when the host lets it go.
    quiet_process();
    limit_memory();
    return serve();
  }
  if (argc < 3) return EXIT_USAGE;
  const std::string_view command = argv[1];
  const std::string path = argv[2];
  int threads = 0;
  if (command == "text" && argc == 4) {
    threads = std::atoi(argv[3]);
  } else if (!((command == "text" || command == "pages") && argc == 3)) {
    return EXIT_USAGE;
  }
  die_with_parent();
  quiet_process();
  limit_memory();
  return run_command(command, path, threads);
}
