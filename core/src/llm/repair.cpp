#include "llm/repair.hpp"

#include <vector>

#include "json/write.hpp"

namespace trelvik {
namespace {

bool is_blank_char(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Follows strings and their escapes byte by byte: the one reading of where strings stand
// that the passes share (escape_stray_quotes alone decides for itself which quote ends a
// string). Before `step`, `outside()` tells whether the byte stands outside every string
// and is not a quote.
struct StringTracker {
  bool in_string = false;
  bool escape = false;

  bool outside(char c) const { return !in_string && c != '"'; }
  void step(char c) {
    if (escape) {
      escape = false;
    } else if (in_string && c == '\\') {
      escape = true;
    } else if (c == '"') {
      in_string = !in_string;
    }
  }
};

// One trailing-comma pass. Every comma is tested against this pass's input, so a run of
// commas before a bracket loses only its last comma per pass. The look-ahead of a comma
// stops at the first non-blank, so each blank is looked at by at most one comma.
bool drop_trailing_commas(std::string_view s, std::string& out) {
  out.clear();
  out.reserve(s.size());
  StringTracker strings;
  bool changed = false;
  const std::size_t n = s.size();
  for (std::size_t i = 0; i < n; ++i) {
    const char c = s[i];
    if (c == ',' && strings.outside(c)) {
      std::size_t j = i + 1;
      while (j < n && is_blank_char(s[j])) ++j;
      if (j < n && (s[j] == ']' || s[j] == '}')) {
        changed = true;
        continue;
      }
    }
    out.push_back(c);
    strings.step(c);
  }
  return changed;
}

}  // namespace

std::string repair_json_structure(std::string_view text) {
  std::string cur(text);
  std::string next;
  for (int pass = 0; pass < MAX_TRAILING_COMMA_PASSES; ++pass) {
    if (!drop_trailing_commas(cur, next)) break;
    cur.swap(next);
  }

  std::vector<char> closers;
  StringTracker strings;
  for (const char c : cur) {
    if (strings.outside(c)) {
      if (c == '[') {
        closers.push_back(']');
      } else if (c == '{') {
        closers.push_back('}');
      } else if ((c == ']' || c == '}') && !closers.empty()) {
        closers.pop_back();
      }
    }
    strings.step(c);
  }
  if (strings.in_string) cur.push_back('"');
  cur.append(closers.rbegin(), closers.rend());
  return cur;
}

std::string repair_bracket_mismatch(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::vector<char> closers;
  StringTracker strings;
  for (const char c : text) {
    if (!strings.outside(c)) {
      out.push_back(c);
      strings.step(c);
      continue;
    }
    switch (c) {
      case '[':
        closers.push_back(']');
        break;
      case '{':
        closers.push_back('}');
        break;
      case ']':
        if (closers.empty() || closers.back() != ']') continue;  // closes nothing: dropped
        closers.pop_back();
        break;
      case '}':
        if (!closers.empty() && closers.back() == '}') closers.pop_back();
        break;
      default:
        break;
    }
    out.push_back(c);
  }
  return out;
}

std::string escape_stray_quotes(std::string_view s) {
  std::string out;
  out.reserve(s.size() + s.size() / 16);
  bool in_string = false;
  bool escape = false;
  // Set only while the byte being read directly follows an escaped backslash; a quote
  // there is not taken as a key's end by a following colon.
  bool after_escaped_backslash = false;
  const std::size_t n = s.size();
  for (std::size_t i = 0; i < n; ++i) {
    const char c = s[i];
    if (escape) {
      out.push_back(c);
      escape = false;
      after_escaped_backslash = (c == '\\');
      continue;
    }
    const bool follows_escaped_backslash = after_escaped_backslash;
    after_escaped_backslash = false;
    if (c == '\\') {
      out.push_back(c);
      escape = true;
    } else if (c == '"' && !in_string) {
      out.push_back(c);
      in_string = true;
    } else if (c == '"') {
      std::size_t j = i + 1;
      while (j < n && (s[j] == ' ' || s[j] == '\t')) ++j;
      bool ends = j == n;
      if (!ends) {
        const char f = s[j];
        ends = f == ',' || f == '}' || f == ']' || f == '\n' || f == '\r' || f == '\0' ||
               (f == ':' && !follows_escaped_backslash);
      }
      if (ends) {
        out.push_back('"');
        in_string = false;
      } else {
        out += "\\\"";
      }
    } else {
      out.push_back(c);
    }
  }
  return out;
}

std::string insert_missing_commas(std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 32);
  StringTracker strings;
  for (const char c : text) {
    if ((c == '{' || c == '[') && strings.outside(c)) {
      // The look-back covers only the blank run just before this bracket, and the insert
      // moves only that run, so the pass stays linear.
      std::size_t j = out.size();
      while (j > 0 && is_blank_char(out[j - 1])) --j;
      if (j > 0 && (out[j - 1] == ']' || out[j - 1] == '}')) out.insert(j, 1, ',');
    }
    out.push_back(c);
    strings.step(c);
  }
  return out;
}

namespace {

// Ends a token that stands outside strings (a number or a literal).
bool ends_bare_token(char c) {
  return is_blank_char(c) || c == ',' || c == ':' || c == '{' || c == '}' || c == '[' || c == ']' || c == '"';
}

// The index of the quote that closes the string opened at `open`, or npos.
std::size_t closing_quote(std::string_view s, std::size_t open) {
  StringTracker strings{.in_string = true};
  for (std::size_t i = open + 1; i < s.size(); ++i) {
    strings.step(s[i]);
    if (!strings.in_string) return i;
  }
  return std::string_view::npos;
}

}  // namespace

std::string drop_cut_tail(std::string_view s) {
  // One scan that knows where a value ends. `kept` is the end of the last complete value
  // (or opening bracket): everything after it is either unfinished or a separator.
  struct Frame {
    bool object;
    bool awaiting_value;  // objects: after a key's colon
  };
  std::vector<Frame> frames;
  std::size_t kept = 0;
  const std::size_t n = s.size();
  const auto value_done = [&](std::size_t end) {
    kept = end;
    if (!frames.empty()) frames.back().awaiting_value = false;
    return frames.empty();  // the top-level value is complete: stop there
  };
  for (std::size_t i = 0; i < n; ++i) {
    const char c = s[i];
    if (is_blank_char(c)) continue;
    if (c == '{' || c == '[') {
      frames.push_back({c == '{', false});
      kept = i + 1;
    } else if (c == '}' || c == ']') {
      if (!frames.empty()) frames.pop_back();
      if (value_done(i + 1)) break;
    } else if (c == ':') {
      if (!frames.empty()) frames.back().awaiting_value = true;
    } else if (c == ',') {
      if (!frames.empty()) frames.back().awaiting_value = false;
    } else if (c == '"') {
      const std::size_t close = closing_quote(s, i);
      if (close == std::string_view::npos) break;  // an unterminated string
      const bool key = !frames.empty() && frames.back().object && !frames.back().awaiting_value;
      i = close;
      if (!key && value_done(close + 1)) break;
    } else {
      std::size_t end = i;
      while (end < n && !ends_bare_token(s[end])) ++end;
      const std::string_view token = s.substr(i, end - i);
      // A token that reaches the cut may have gone on, unless it is a whole literal.
      if (end == n && token != "true" && token != "false" && token != "null") break;
      i = end - 1;
      if (value_done(end)) break;
    }
  }
  return std::string(s.substr(0, kept));
}

std::string_view first_object_text(std::string_view s) {
  const std::size_t open = s.find('{');
  if (open == std::string_view::npos) return {};
  std::size_t depth = 0;
  for (std::size_t i = open; i < s.size(); ++i) {
    const char c = s[i];
    if (c == '"') {
      i = closing_quote(s, i);
      if (i == std::string_view::npos) break;
    } else if (c == '{') {
      ++depth;
    } else if (c == '}' && --depth == 0) {
      return s.substr(open, i - open + 1);
    }
  }
  return s.substr(open);
}

std::string escape_control_characters(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  StringTracker strings;
  for (const char c : s) {
    if (strings.in_string && !strings.escape && static_cast<unsigned char>(c) < 0x20) {
      std::string written;
      append_json_string(written, std::string_view(&c, 1));
      out.append(written, 1, written.size() - 2);  // without its quotes
      continue;
    }
    out.push_back(c);
    strings.step(c);
  }
  return out;
}

}  // namespace trelvik
