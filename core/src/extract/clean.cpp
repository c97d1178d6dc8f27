#include "extract/clean.hpp"

#include <algorithm>
#include <unordered_map>

#include "base/unicode.hpp"

namespace trelvik {

namespace {

constexpr std::size_t MIN_DECORATION_CHARS = 3;
constexpr std::size_t MAX_REPEATED_LINE_BYTES = 80;
constexpr std::size_t REPEAT_THRESHOLD = 3;  // more than this many occurrences

bool repeat_candidate(std::string_view line) {
  return !line.empty() && line.size() <= MAX_REPEATED_LINE_BYTES;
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
  // Pass 1: line clean-up.
  std::string first;
  {
    const std::uint64_t want = max_chars > UINT64_MAX - 1024 ? UINT64_MAX : max_chars + 1024;
    first.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(want, text.size())));
  }
  std::size_t blank_run = 0;
  for (std::string_view raw : split_text_lines(text)) {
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
    first.push_back('\n');
    blank_run = 0;
  }

  // Pass 2: count the short lines.
  const std::vector<std::string_view> lines = split_text_lines(first);
  std::unordered_map<std::string_view, std::size_t> counts;
  counts.reserve(lines.size());
  for (std::string_view line : lines) {
    if (repeat_candidate(line)) ++counts[line];
  }

  // Pass 3: keep the first occurrence of each line met more than 3 times (its count
  // becomes 0 once written).
  std::string second;
  second.reserve(first.size());
  for (std::string_view line : lines) {
    if (repeat_candidate(line)) {
      std::size_t& count = counts.find(line)->second;
      if (count == 0) continue;
      if (count > REPEAT_THRESHOLD) count = 0;
    }
    second += line;
    second.push_back('\n');
  }

  // Pass 4: the length limit (a text has no more characters than bytes).
  if (second.size() > max_chars && count_scalar_values(second) > max_chars) {
    second.resize(utf8_prefix_bytes(second, static_cast<std::size_t>(max_chars)));
    second += TEXT_OMITTED_MARKER;
  }
  return second;
}

}  // namespace trelvik
