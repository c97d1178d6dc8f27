#include "extract/html.hpp"

#include <gumbo.h>

#include <csetjmp>
#include <cstdlib>
#include <cctype>
#include <initializer_list>
#include <memory>
#include <vector>

#include "extract/text.hpp"
#include "base/unicode.hpp"

namespace trelvik {

namespace {

// The walk's element classes. Tags are compared as the parser gives them,
// whatever their namespace.
enum class Class { Skipped, Table, Block, Other };

Class classify(GumboTag tag) {
  switch (tag) {
    case GUMBO_TAG_NAV: case GUMBO_TAG_STYLE: case GUMBO_TAG_SCRIPT: case GUMBO_TAG_HEADER:
    case GUMBO_TAG_FOOTER: case GUMBO_TAG_NOSCRIPT:
      return Class::Skipped;
    case GUMBO_TAG_TABLE:
      return Class::Table;
    case GUMBO_TAG_P: case GUMBO_TAG_LI: case GUMBO_TAG_DT: case GUMBO_TAG_DD:
    case GUMBO_TAG_H1: case GUMBO_TAG_H2: case GUMBO_TAG_H3: case GUMBO_TAG_H4:
    case GUMBO_TAG_H5: case GUMBO_TAG_H6: case GUMBO_TAG_BR: case GUMBO_TAG_HR:
    case GUMBO_TAG_DIV: case GUMBO_TAG_PRE: case GUMBO_TAG_SECTION: case GUMBO_TAG_ARTICLE:
    case GUMBO_TAG_BLOCKQUOTE:
      return Class::Block;
    default:
      return Class::Other;
  }
}

bool is_text(const GumboNode* n) {
  return n->type == GUMBO_NODE_TEXT || n->type == GUMBO_NODE_WHITESPACE ||
         n->type == GUMBO_NODE_CDATA;
}

// Children whose contents the walk sees. A template's contents belong to a separate
// document fragment in the HTML standard, so they are not part of the tree walked here.
const GumboVector* children_of(const GumboNode* n) {
  if (n->type == GUMBO_NODE_ELEMENT || n->type == GUMBO_NODE_DOCUMENT) {
    return n->type == GUMBO_NODE_ELEMENT ? &n->v.element.children : &n->v.document.children;
  }
  return nullptr;
}

const GumboNode* child_at(const GumboVector* v, unsigned i) {
  return static_cast<const GumboNode*>(v->data[i]);
}

// Calls f(node) for every descendant of `root` (not `root` itself) in document order,
// iteratively (deeply nested markup must not exhaust the stack).
template <class F>
void for_each_descendant(const GumboNode* root, F&& f) {
  std::vector<std::pair<const GumboNode*, unsigned>> stack;
  stack.emplace_back(root, 0);
  while (!stack.empty()) {
    auto& [node, next] = stack.back();
    const GumboVector* kids = children_of(node);
    if (!kids || next >= kids->length) {
      stack.pop_back();
      continue;
    }
    const GumboNode* child = child_at(kids, next++);
    f(child);
    if (children_of(child)) stack.emplace_back(child, 0);
  }
}

void ensure_line_break(std::string& out) {
  if (out.empty() || out.back() != '\n') out.push_back('\n');
}

// html_cell_texts: the trimmed text of each "td, th" descendant of the row, in document
// order, empty ones left out. A cell's text is all text of its subtree, script and style
// text included. One pass over the row: the row's text is gathered once and each cell's
// text is the stretch of it between the cell's start and end (views into `all`).
std::vector<std::string_view> html_cell_texts(const GumboNode* row, std::string& all) {
  all.clear();
  struct Span {
    std::size_t begin, end;
  };
  std::vector<Span> spans;
  struct Frame {
    const GumboNode* node;
    unsigned next;
    std::size_t span;  // index in spans when the node is a cell, else SIZE_MAX
  };
  std::vector<Frame> stack{{row, 0, SIZE_MAX}};
  while (!stack.empty()) {
    Frame& f = stack.back();
    const GumboVector* kids = children_of(f.node);
    if (!kids || f.next >= kids->length) {
      if (f.span != SIZE_MAX) spans[f.span].end = all.size();
      stack.pop_back();
      continue;
    }
    const GumboNode* child = child_at(kids, f.next++);
    if (is_text(child)) {
      if (all.size() < MAX_HTML_TEXT_BYTES) all += child->v.text.text;
      continue;
    }
    if (!children_of(child)) continue;
    std::size_t span = SIZE_MAX;
    if (child->type == GUMBO_NODE_ELEMENT &&
        (child->v.element.tag == GUMBO_TAG_TD || child->v.element.tag == GUMBO_TAG_TH)) {
      span = spans.size();
      spans.push_back({all.size(), all.size()});
    }
    stack.push_back({child, 0, span});
  }
  std::vector<std::string_view> cells;
  for (const Span& sp : spans) {
    std::string_view t = trim_white_space(std::string_view(all).substr(sp.begin, sp.end - sp.begin));
    if (!t.empty()) cells.push_back(t);
  }
  return cells;
}

void append_table(const GumboNode* table, std::string& out) {
  std::string all;
  for_each_descendant(table, [&](const GumboNode* n) {
    if (n->type != GUMBO_NODE_ELEMENT || n->v.element.tag != GUMBO_TAG_TR) return;
    if (out.size() >= MAX_HTML_TEXT_BYTES) return;
    const std::vector<std::string_view> cells = html_cell_texts(n, all);
    if (cells.empty()) return;
    for (std::size_t i = 0; i < cells.size() && out.size() < MAX_HTML_TEXT_BYTES; ++i) {
      if (i) out.push_back('\t');
      out += cells[i].substr(0, MAX_HTML_TEXT_BYTES - std::min(out.size(), MAX_HTML_TEXT_BYTES));
    }
    out.push_back('\n');
  });
}

// collect_html_text over the children of `root` (the body), iteratively.
void collect_children(const GumboNode* root, std::string& out) {
  struct Frame {
    const GumboNode* node;
    unsigned next;
    bool block;
  };
  std::vector<Frame> stack;
  stack.push_back({root, 0, false});
  while (!stack.empty()) {
    Frame& f = stack.back();
    const GumboVector* kids = children_of(f.node);
    if (!kids || f.next >= kids->length) {
      if (f.block) ensure_line_break(out);
      stack.pop_back();
      continue;
    }
    const GumboNode* child = child_at(kids, f.next++);
    if (out.size() >= MAX_HTML_TEXT_BYTES) break;
    if (is_text(child)) {
      std::string_view t = trim_white_space(child->v.text.text);
      if (!t.empty()) {
        out += t;
        out.push_back(' ');
      }
      continue;
    }
    if (child->type != GUMBO_NODE_ELEMENT && child->type != GUMBO_NODE_TEMPLATE) continue;
    switch (classify(child->v.element.tag)) {
      case Class::Skipped:
        break;
      case Class::Table:
        append_table(child, out);
        break;
      case Class::Block:
        ensure_line_break(out);
        stack.push_back({child, 0, true});
        break;
      case Class::Other:
        stack.push_back({child, 0, false});
        break;
    }
  }
}

const GumboNode* find_body(const GumboNode* root) {
  if (root->type == GUMBO_NODE_ELEMENT && root->v.element.tag == GUMBO_TAG_BODY) return root;
  const GumboNode* found = nullptr;
  for_each_descendant(root, [&](const GumboNode* n) {
    if (!found && n->type == GUMBO_NODE_ELEMENT && n->v.element.tag == GUMBO_TAG_BODY) found = n;
  });
  return found;
}

// The parser's memory: bump allocation from chunks, all released together when the
// parse's text has been taken (so the tree is never freed node by node). Past the budget
// the parse is abandoned by a jump back to parse_bounded: the parser has no way to
// report an allocation failure, and only C frames of the parser lie in between.
struct Arena {
  struct Chunk {
    Chunk* next;
    std::size_t size;
  };
  static constexpr std::size_t HEADER = (sizeof(Chunk) + 15) & ~std::size_t{15};
  Chunk* chunks = nullptr;
  char* cur = nullptr;
  std::size_t left = 0;
  std::size_t next_chunk = 64u << 10;
  std::uint64_t budget = MAX_HTML_TREE_BYTES;
  std::jmp_buf on_limit;

  Arena() = default;
  Arena(const Arena&) = delete;
  Arena& operator=(const Arena&) = delete;
  ~Arena() {
    while (chunks) {
      Chunk* c = chunks;
      chunks = c->next;
      std::free(c);
    }
  }
};

void* arena_allocate(void* userdata, std::size_t size) {
  Arena& a = *static_cast<Arena*>(userdata);
  size = (size + 15) & ~std::size_t{15};
  if (size > a.left) {
    const std::size_t want = std::max(size + Arena::HEADER, a.next_chunk);
    if (want > a.budget) std::longjmp(a.on_limit, 1);
    auto* c = static_cast<Arena::Chunk*>(std::malloc(want));
    if (!c) std::longjmp(a.on_limit, 1);
    a.budget -= want;
    c->next = a.chunks;
    c->size = want;
    a.chunks = c;
    a.cur = reinterpret_cast<char*>(c) + Arena::HEADER;
    a.left = want - Arena::HEADER;
    if (a.next_chunk < (8u << 20)) a.next_chunk *= 2;
  }
  void* p = a.cur;
  a.cur += size;
  a.left -= size;
  return p;
}

void arena_deallocate(void*, void*) {}

// Parse errors are not recorded: gumbo copies the stack of open elements into every error,
// which makes deeply nested or unclosed markup quadratic in time and memory.
GumboOptions parse_options(Arena& arena) {
  GumboOptions o = kGumboDefaultOptions;
  o.max_errors = 0;
  o.allocator = arena_allocate;
  o.deallocator = arena_deallocate;
  o.userdata = &arena;
  return o;
}

// The parse, or nullptr when its tree passed the arena's budget. Nothing here may need a
// destructor: the jump skips this frame's end.
GumboOutput* parse_bounded(const GumboOptions* opts, std::string_view html, Arena& arena) {
  if (setjmp(arena.on_limit) != 0) return nullptr;
  return gumbo_parse_with_options(opts, html.data(), html.size());
}

}  // namespace

namespace {

bool is_ascii_alpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool one_of(std::string_view name, std::initializer_list<std::string_view> set) {
  for (std::string_view s : set) {
    if (s == name) return true;
  }
  return false;
}

// Elements whose contents the tokenizer reads as raw text up to their end tag.
bool raw_text_element(std::string_view n) {
  return one_of(n, {"script", "style", "textarea", "title", "xmp", "iframe", "noembed",
                    "noframes", "noscript"});
}

// Elements that never hold children, or whose start tag closes an open one of their kind
// (so a run of them does not nest): not counted as depth.
bool non_nesting_element(std::string_view n) {
  return one_of(n, {"area", "base", "br", "col", "embed", "hr", "img", "input", "link", "meta",
                    "param", "source", "track", "wbr", "keygen", "p", "li", "dt", "dd", "tr",
                    "td", "th", "option", "optgroup", "rb", "rt", "rp", "rtc", "tbody", "thead",
                    "tfoot", "colgroup", "caption", "html", "head", "body", "frame"});
}

// Position of the end tag "</name" (ASCII case-insensitive) at or after `from`, or npos.
std::size_t find_end_tag(std::string_view html, std::size_t from, std::string_view name) {
  for (std::size_t i = html.find("</", from); i != std::string_view::npos;
       i = html.find("</", i + 2)) {
    if (i + 2 + name.size() > html.size()) return std::string_view::npos;
    bool same = true;
    for (std::size_t k = 0; k < name.size() && same; ++k) same = ascii_lower(html[i + 2 + k]) == name[k];
    if (same) return i;
  }
  return std::string_view::npos;
}

// The end of the tag starting at `from` (after its ">"), quoted attribute values skipped.
std::size_t tag_end(std::string_view html, std::size_t from) {
  char quote = 0;
  for (std::size_t j = from; j < html.size(); ++j) {
    const char c = html[j];
    if (quote) {
      if (c == quote) quote = 0;
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == '>') {
      return j + 1;
    }
  }
  return html.size();
}

}  // namespace

std::optional<std::string> flatten_deep_markup(std::string_view html, std::size_t max_depth) {
  std::string out;
  bool changed = false;
  std::size_t copied = 0;  // html[0, copied) is in `out` (once changed)
  auto drop = [&](std::size_t from, std::size_t to) {
    if (!changed) {
      out.reserve(html.size());
      changed = true;
    }
    out.append(html.substr(copied, from - copied));
    copied = to;
  };
  // The open elements as far as this scan can tell (at most max_depth of them), the
  // number of start tags dropped beyond them, and where foreign (SVG, MathML) content
  // begins, in which "/>" closes an element.
  std::vector<std::string> open;
  std::size_t excess = 0;
  std::size_t foreign_from = SIZE_MAX;
  std::size_t tables = 0;  // open "table" elements among `open`
  constexpr std::size_t END_TAG_SEARCH = 32;
  std::size_t i = 0;
  const std::size_t n = html.size();
  while ((i = html.find('<', i)) != std::string_view::npos) {
    if (html.substr(i, 4) == "<!--") {
      const std::size_t e = html.find("-->", i + 4);
      i = e == std::string_view::npos ? n : e + 3;
      continue;
    }
    if (i + 1 < n && (html[i + 1] == '!' || html[i + 1] == '?')) {
      const std::size_t e = html.find('>', i);
      i = e == std::string_view::npos ? n : e + 1;
      continue;
    }
    const bool closing = i + 1 < n && html[i + 1] == '/';
    const std::size_t name_start = i + 1 + (closing ? 1 : 0);
    if (name_start >= n || !is_ascii_alpha(html[name_start])) {
      ++i;
      continue;
    }
    std::size_t name_end = name_start;
    std::string name;
    while (name_end < n && html[name_end] != '>' && html[name_end] != '/' &&
           !std::isspace(static_cast<unsigned char>(html[name_end]))) {
      if (name.size() < 32) name.push_back(ascii_lower(html[name_end]));
      ++name_end;
    }
    const std::size_t end = tag_end(html, name_end);
    const bool foreign = foreign_from != SIZE_MAX;
    if (closing) {
      if (!foreign && (non_nesting_element(name) || raw_text_element(name))) {
        i = end;
        continue;
      }
      if (excess > 0) {
        drop(i, end);
        --excess;
      } else {
        // Close the nearest open element of that name and everything above it; an end tag
        // that matches nothing near the top is left to the parser (it ignores it).
        for (std::size_t k = 0; k < END_TAG_SEARCH && k < open.size(); ++k) {
          if (open[open.size() - 1 - k] == name) {
            for (std::size_t m = open.size() - 1 - k; m < open.size(); ++m) {
              if (open[m] == "table") --tables;
            }
            open.resize(open.size() - 1 - k);
            if (open.size() <= foreign_from) foreign_from = SIZE_MAX;
            break;
          }
        }
      }
      i = end;
      continue;
    }
    if (!foreign && name == "plaintext") break;  // the rest of the document is text
    const bool full = open.size() >= max_depth ||
                      (name == "table" && tables >= MAX_HTML_TABLE_NESTING);
    if (!foreign && raw_text_element(name)) {
      const std::size_t close = find_end_tag(html, end, name);
      const std::size_t after = close == std::string_view::npos ? n : tag_end(html, close + 2);
      if (full) drop(i, after);  // beyond the limit: gone with its contents
      i = after;
      continue;
    }
    const bool self_closing = end >= 2 && html[end - 2] == '/';
    const bool nests = foreign ? !self_closing
                               : !non_nesting_element(name) &&
                                     !(self_closing && (name == "svg" || name == "math"));
    if (nests) {
      if (full) {
        drop(i, end);
        ++excess;
      } else {
        if (!foreign && (name == "svg" || name == "math")) foreign_from = open.size();
        if (name == "table") ++tables;
        open.push_back(std::move(name));
      }
    }
    i = end;
  }
  if (!changed) return std::nullopt;
  out.append(html.substr(copied));
  return out;
}

std::string html_too_large_text() {
  return "HTML document tree larger than " + std::to_string(MAX_HTML_TREE_BYTES >> 20) + " MiB";
}

ConvertResult<std::string> read_html_text(std::string_view html) {
  const std::optional<std::string> flat = flatten_deep_markup(html, MAX_HTML_NESTING);
  if (flat) html = *flat;
  Arena arena;
  const GumboOptions opts = parse_options(arena);
  const GumboOutput* doc = parse_bounded(&opts, html, arena);
  if (!doc) return Err{ConvertError::extraction(html_too_large_text())};
  std::string out;
  const GumboNode* body = find_body(doc->document);
  if (!body) return out;
  collect_children(body, out);
  return out;
}

std::string extract_html_text(std::string_view html) {
  auto text = read_html_text(html);
  return text ? std::move(text).value() : std::string();
}

ConvertResult<std::string> read_html_file(const std::filesystem::path& path) {
  auto text = read_text_file(path);
  if (!text) return Err{std::move(text).error()};
  return read_html_text(*text);
}

}  // namespace trelvik
