#include "llm/repair.hpp"

#include <vector>

namespace trelvik {
namespace {

bool is_blank_char(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// One trailing-comma pass. Every comma is tested against this pass's input, so a run of
// commas before a bracket loses only its last comma per pass. The look-ahead of a comma
// stops at the first non-blank, so each blank is looked at by at most one comma.
bool drop_trailing_commas(std::string_view s, std::string& out) {
  out.clear();
  out.reserve(s.size());
  bool in_string = false;
  bool changed = false;
  const std::size_t n = s.size();
  for (std::size_t i = 0; i < n; ++i) {
    const char c = s[i];
    if (in_string) {
      out.push_back(c);
      if (c == '"') {
        in_string = false;
      } else if (c == '\\' && i + 1 < n) {
        out.push_back(s[++i]);
      }
      continue;
    }
    if (c == '"') {
      in_string = true;
    } else if (c == ',') {
      std::size_t j = i + 1;
      while (j < n && is_blank_char(s[j])) ++j;
      if (j < n && (s[j] == ']' || s[j] == '}')) {
        changed = true;
        continue;
      }
    }
    out.push_back(c);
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
  bool in_string = false;
  bool escape = false;
  for (const char c : cur) {
    if (escape) {
      escape = false;
    } else if (in_string && c == '\\') {
      escape = true;
    } else if (c == '"') {
      in_string = !in_string;
    } else if (!in_string) {
      if (c == '[') {
        closers.push_back(']');
      } else if (c == '{') {
        closers.push_back('}');
      } else if ((c == ']' || c == '}') && !closers.empty()) {
        closers.pop_back();
      }
    }
  }
  if (in_string) cur.push_back('"');
  cur.append(closers.rbegin(), closers.rend());
  return cur;
}

std::string repair_bracket_mismatch(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::vector<char> closers;
  bool in_string = false;
  bool escape = false;
  for (const char c : text) {
    if (escape) {
      out.push_back(c);
      escape = false;
      continue;
    }
    if (in_string) {
      out.push_back(c);
      if (c == '\\') {
        escape = true;
      } else if (c == '"') {
        in_string = false;
      }
      continue;
    }
    switch (c) {
      case '"':
        in_string = true;
        break;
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
  bool in_string = false;
  bool escape = false;
  for (const char c : text) {
    if (escape) {
      out.push_back(c);
      escape = false;
      continue;
    }
    if (in_string && c == '\\') {
      out.push_back(c);
      escape = true;
      continue;
    }
    if (c == '"') {
      out.push_back(c);
      in_string = !in_string;
      continue;
    }
    if (!in_string && (c == '{' || c == '[')) {
      // The look-back covers only the blank run just before this bracket, and the insert
      // moves only that run, so the pass stays linear.
      std::size_t j = out.size();
      while (j > 0 && is_blank_char(out[j - 1])) --j;
      if (j > 0 && (out[j - 1] == ']' || out[j - 1] == '}')) out.insert(j, 1, ',');
    }
    out.push_back(c);
  }
  return out;
}

}  // namespace trelvik
