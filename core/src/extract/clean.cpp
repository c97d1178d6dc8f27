#include "extract/clean.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <unordered_map>

#include "base/unicode.hpp"

namespace trelvik {

namespace {

constexpr std::size_t MIN_DECORATION_CHARS = 3;
// Page furniture: a line of at most this many bytes that stands among the first or last
// EDGE_LINES kept lines of more than FURNITURE_PAGE_THRESHOLD pages.
constexpr std::size_t MAX_FURNITURE_LINE_BYTES = 80;
constexpr std::size_t EDGE_LINES = 3;
constexpr std::size_t FURNITURE_PAGE_THRESHOLD = 3;
constexpr char FORM_FEED = '\f';

bool furniture_candidate(std::size_t line_bytes) {
  return line_bytes != 0 && line_bytes <= MAX_FURNITURE_LINE_BYTES;
}

// A line kept by pass 1: where it stands in the first buffer (without its line feed) and
// on which page. Sixteen bytes a line: the length saturates (only lengths up to 80 bytes
// matter), and so does the page number (a text of more than 4G pages would have its last
// pages taken as one).
struct KeptLine {
  std::size_t offset;
  std::uint32_t length;
  std::uint32_t page;
};

std::uint32_t saturate32(std::size_t n) {
  return static_cast<std::uint32_t>(std::min<std::size_t>(n, std::numeric_limits<std::uint32_t>::max()));
}

// Pass 1 for one line, appended to `out`: trim, drop control characters but TAB, trim
// again. Invalid UTF-8 becomes U+FFFD. Appending in place spares a string per line.
void append_clean_line(std::string& out, std::string_view raw) {
  std::string_view t = trim_white_space(raw);
  const std::size_t begin = out.size();
  std::size_t pos = 0;
  while (pos < t.size()) {
    // A run of printable ASCII is copied as it is.
    std::size_t run = pos;
    while (run < t.size() && static_cast<unsigned char>(t[run]) - 0x20u < 0x60u) ++run;
    if (run != pos) {
      out.append(t.data() + pos, run - pos);
      pos = run;
      continue;
    }
    const std::size_t start = pos;
    auto c = next_utf8(t, pos);
    if (!c) {
      append_utf8(out, REPLACEMENT_CHARACTER);
      continue;
    }
    if (*c < 0x20 && *c != U'\t') continue;
    out.append(t.data() + start, pos - start);
  }
  // A dropped control character can uncover white space at either end.
  const std::string_view line(out.data() + begin, out.size() - begin);
  const std::string_view again = trim_white_space(line);
  if (again.size() != line.size()) {
    const std::size_t offset = static_cast<std::size_t>(again.data() - line.data());
    out.erase(begin, offset);
    out.resize(begin + again.size());
  }
}

bool is_decoration_line(std::string_view line) {
  std::size_t n = 0, pos = 0;
  while (pos < line.size()) {
    auto c = next_utf8(line, pos);
    if (!c || !is_decoration_char(*c)) return false;
    ++n;
  }
  return n >= MIN_DECORATION_CHARS;
}

// Offset of the first character of `raw` that pass 1 keeps (neither white space nor a
// control character); raw.size() when there is none.
std::size_t first_kept_char(std::string_view raw) {
  std::size_t pos = 0;
  while (pos < raw.size()) {
    const std::size_t at = pos;
    auto c = next_utf8(raw, pos);
    if (!c || (*c >= 0x20 && !is_white_space(*c))) return at;
  }
  return raw.size();
}

// Page numbers of the raw lines of one text, read in order. The PDF readers end every
// page with a form feed; a text without one is a single page. Pass 1 removes the form
// feeds, so the pages are taken from the raw lines before it.
class PageTracker {
 public:
  explicit PageTracker(std::string_view text) : text_(text), next_ff_(text.find(FORM_FEED)) {}

  // The page of `raw` (a line of the text, asked for in order): form feeds before its
  // first kept character end the pages before it, those after it end its own page. One
  // search of the whole text finds them all.
  std::size_t page_of(std::string_view raw) {
    const auto begin = static_cast<std::size_t>(raw.data() - text_.data());
    const std::size_t end = begin + raw.size();
    if (next_ff_ >= end) return page_;
    const std::size_t lead_end = begin + first_kept_char(raw);
    std::size_t line_page = page_;
    for (; next_ff_ < end; next_ff_ = text_.find(FORM_FEED, next_ff_ + 1)) {
      ++page_;
      if (next_ff_ < lead_end) line_page = page_;
    }
    return line_page;
  }

 private:
  std::string_view text_;
  std::size_t next_ff_;
  std::size_t page_ = 0;
};

// Calls visit(line, edge) for every kept line in order; `edge` is true for the first and
// the last EDGE_LINES kept lines of each page (blank and ruling lines were never kept, so
// they do not count).
template <class Visit>
void for_each_kept_line(const std::vector<KeptLine>& kept, Visit visit) {
  for (std::size_t b = 0; b < kept.size();) {
    std::size_t e = b + 1;
    while (e < kept.size() && kept[e].page == kept[b].page) ++e;
    for (std::size_t i = b; i < e; ++i) visit(kept[i], i - b < EDGE_LINES || e - i <= EDGE_LINES);
    b = e;
  }
}

// Passes 2 and 3: a short line that is an edge line on more than
// FURNITURE_PAGE_THRESHOLD pages is page furniture (a running header or footer). Its first
// occurrence in the text stays, its later occurrences at page edges go; every other line
// stays, however often it repeats (table cells, CAS numbers, answers). The table holds
// edge lines only, so its size is bounded by the page count, not the text.
std::string drop_page_furniture(std::string first, const std::vector<KeptLine>& kept) {
  struct EdgeCount {
    std::size_t pages = 0;
    std::uint32_t last_page = 0;
    bool seen = false;  // its first occurrence has been met
  };
  const std::string_view all(first);
  std::unordered_map<std::string_view, EdgeCount> counts;
  for_each_kept_line(kept, [&](const KeptLine& line, bool edge) {
    if (!edge || !furniture_candidate(line.length)) return;
    auto [it, added] = counts.try_emplace(all.substr(line.offset, line.length));
    if (added || it->second.last_page != line.page) {
      ++it->second.pages;
      it->second.last_page = line.page;
    }
  });
  std::size_t unseen = 0;  // furniture whose first occurrence is still to come
  for (const auto& entry : counts)
    if (entry.second.pages > FURNITURE_PAGE_THRESHOLD) ++unseen;
  if (unseen == 0) return first;

  std::string second;
  second.reserve(first.size());
  std::size_t copied = 0;  // `first` up to here is in `second` or dropped
  for_each_kept_line(kept, [&](const KeptLine& line, bool edge) {
    // Once every first occurrence is met, only edge lines can go.
    if (!furniture_candidate(line.length) || (!edge && unseen == 0)) return;
    const auto it = counts.find(all.substr(line.offset, line.length));
    if (it == counts.end() || it->second.pages <= FURNITURE_PAGE_THRESHOLD) return;
    if (!it->second.seen) {
      it->second.seen = true;
      --unseen;
      return;
    }
    if (!edge) return;
    second.append(all.substr(copied, line.offset - copied));
    copied = line.offset + line.length + 1;  // the line and its line feed
  });
  second.append(all.substr(copied));
  return second;
}

}  // namespace

bool is_decoration_char(char32_t c) {
  switch (c) {
    case U'#': case U'*': case U'+': case U'-': case U'/': case U'=': case U'\\':
    case U'_': case U'|': case U'~':
    case U'\u00B7': case U'\u2022':
    case U'\u2500': case U'\u2501': case U'\u2504': case U'\u2505': case U'\u2508':
    case U'\u2509': case U'\u254C': case U'\u254D': case U'\u2574': case U'\u2576':
    case U'\u2578':
      return true;
    default:
      return false;
  }
}

std::vector<std::string_view> split_text_lines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t lf = text.find('\n', start);
    if (lf == std::string_view::npos) {
      lines.push_back(text.substr(start));
      break;
    }
    std::size_t end = lf;
    if (end > start && text[end - 1] == '\r') --end;
    lines.push_back(text.substr(start, end - start));
    start = lf + 1;
  }
  return lines;
}

std::string clean_extracted_text(std::string_view text, std::uint64_t max_chars) {
  // Pass 1: line clean-up, noting the page and place of every kept line.
  std::string first;
  {
    const std::uint64_t want = max_chars > UINT64_MAX - 1024 ? UINT64_MAX : max_chars + 1024;
    first.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(want, text.size())));
  }
  std::vector<KeptLine> kept;
  PageTracker pages(text);
  std::size_t blank_run = 0;
  for (std::string_view raw : split_text_lines(text)) {
    const std::size_t page = pages.page_of(raw);
    const std::size_t start = first.size();
    append_clean_line(first, raw);
    if (first.size() == start) {
      if (++blank_run == 1) first.push_back('\n');
      continue;
    }
    if (is_decoration_line(std::string_view(first).substr(start))) {
      first.resize(start);
      continue;
    }
    kept.push_back({start, saturate32(first.size() - start), saturate32(page)});
    first.push_back('\n');
    blank_run = 0;
  }

  // Passes 2 and 3: page furniture.
  std::string second = drop_page_furniture(std::move(first), kept);

  // Pass 4: the length limit (a text has no more characters than bytes).
  if (second.size() > max_chars && count_scalar_values(second) > max_chars) {
    second.resize(utf8_prefix_bytes(second, static_cast<std::size_t>(max_chars)));
    second += TEXT_OMITTED_MARKER;
  }
  return second;
}

}  // namespace trelvik
