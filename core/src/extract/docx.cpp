#include "extract/docx.hpp"

#include <vector>

#include "extract/file_kind.hpp"
#include "extract/file_read.hpp"
#include "extract/ooxml.hpp"
#include "extract/zip.hpp"
#include "base/unicode.hpp"

namespace trelvik {

namespace {

bool is(const pugi::xml_node& n, std::string_view local) {
  return n.type() == pugi::node_element && xml_local_name(n) == local;
}

// Subtrees of a paragraph whose text is not the paragraph's own: properties, deleted
// text, drawings and text boxes (with their own paragraphs), embedded objects, content
// control properties and ruby (phonetic guide) text.
bool skipped_in_paragraph(std::string_view local) {
  return local == "pPr" || local == "rPr" || local == "del" || local == "moveFrom" ||
         local == "drawing" || local == "pict" || local == "object" ||
         local == "AlternateContent" || local == "txbxContent" || local == "sdtPr" ||
         local == "sdtEndPr" || local == "rt";
}

// Visits the elements below `root` in document order (iteratively); `f` returns whether
// to go on into the element's children.
template <class F>
void walk_elements(const pugi::xml_node& root, F&& f) {
  std::vector<pugi::xml_node> stack;
  for (pugi::xml_node c = root.last_child(); c; c = c.previous_sibling()) stack.push_back(c);
  while (!stack.empty()) {
    pugi::xml_node n = stack.back();
    stack.pop_back();
    if (n.type() != pugi::node_element || !f(n)) continue;
    for (pugi::xml_node c = n.last_child(); c; c = c.previous_sibling()) stack.push_back(c);
  }
}

// The paragraph's run texts concatenated, in document order.
std::string paragraph_text(const pugi::xml_node& p) {
  std::string out;
  walk_elements(p, [&](const pugi::xml_node& n) {
    const std::string_view local = xml_local_name(n);
    if (local == "t") {
      for (pugi::xml_node t = n.first_child(); t; t = t.next_sibling()) {
        if (t.type() == pugi::node_pcdata || t.type() == pugi::node_cdata) out += t.value();
      }
      return false;
    }
    if (local == "tab" || local == "ptab") {
      out.push_back('\t');
      return false;
    }
    if (local == "br" || local == "cr") {
      out.push_back('\n');
      return false;
    }
    if (local == "noBreakHyphen") {
      out.push_back('-');
      return false;
    }
    return !(skipped_in_paragraph(local) || local == "p" || local == "tbl");
  });
  return out;
}

// Joins the body's pieces with CR LF as they come, so that no list of pieces is kept.
class PieceWriter {
 public:
  void add(std::string_view piece) {
    if (count_++) out_ += "\r\n";
    out_ += piece;
  }
  std::size_t count() const { return count_; }
  std::string take() { return std::move(out_); }

 private:
  std::string out_;
  std::size_t count_ = 0;
};

// A cell's text: the texts of all paragraphs inside it (nested tables and content
// controls flattened), trimmed, the non-empty ones joined with a space; TABs and line
// breaks inside them become spaces so that the row stays one line.
std::string cell_text(const pugi::xml_node& tc) {
  std::string out;
  walk_elements(tc, [&](const pugi::xml_node& n) {
    if (is(n, "p")) {
      std::string t = paragraph_text(n);
      for (char& ch : t) {
        if (ch == '\t' || ch == '\n' || ch == '\r') ch = ' ';
      }
      std::string_view trimmed = trim_white_space(t);
      if (trimmed.empty()) return false;
      if (!out.empty()) out.push_back(' ');
      out += trimmed;
      return false;
    }
    const std::string_view local = xml_local_name(n);
    return !(local == "tcPr" || local == "tblPr" || local == "trPr" || local == "sdtPr");
  });
  return std::string(trim_white_space(out));
}

// Calls f(child) for the element children of `n` seen through content-control and
// custom-XML wrappers, in document order.
template <class F>
void for_each_wrapped_child(const pugi::xml_node& n, F&& f) {
  for_each_child_through_wrappers(
      n,
      [](const pugi::xml_node& c) -> std::optional<pugi::xml_node> {
        if (is(c, "sdt")) return xml_child(c, "sdtContent");
        if (is(c, "customXml") || is(c, "sdtContent")) return c;
        return std::nullopt;
      },
      std::forward<F>(f));
}

void table_pieces(const pugi::xml_node& tbl, PieceWriter& pieces) {
  std::string row;
  for_each_wrapped_child(tbl, [&](const pugi::xml_node& tr) {
    if (!is(tr, "tr")) return;
    row.clear();
    bool any = false;
    for_each_wrapped_child(tr, [&](const pugi::xml_node& tc) {
      if (!is(tc, "tc")) return;
      std::string t = cell_text(tc);
      if (t.empty()) return;
      if (any) row.push_back('\t');
      row += t;
      any = true;
    });
    if (any) pieces.add(row);
  });
}

// The pieces of the items of `body`: a paragraph its text, a table its rows, custom XML
// its own items; a content control its items as one piece (so one empty piece when it
// has none). Section properties, bookmarks and every other item give nothing.
// Iterative: content controls and custom XML may nest without bound.
void body_pieces(const pugi::xml_node& body, PieceWriter& pieces) {
  struct Open {
    pugi::xml_node next;        // the wrapper's next sibling
    bool control;               // a content control (sdt), else custom XML
    std::size_t pieces_before;  // pieces written before the control began
  };
  std::vector<Open> open;
  pugi::xml_node c = body.first_child();
  for (;;) {
    if (!c) {
      if (open.empty()) return;
      const Open o = open.back();
      open.pop_back();
      if (o.control && pieces.count() == o.pieces_before) pieces.add({});
      c = o.next;
      continue;
    }
    const pugi::xml_node next = c.next_sibling();
    if (c.type() == pugi::node_element) {
      if (is(c, "p")) {
        pieces.add(paragraph_text(c));
      } else if (is(c, "tbl")) {
        table_pieces(c, pieces);
      } else if (is(c, "sdt")) {
        open.push_back({next, true, pieces.count()});
        c = xml_child(c, "sdtContent").first_child();
        continue;
      } else if (is(c, "customXml")) {
        open.push_back({next, false, 0});
        c = c.first_child();
        continue;
      }
    }
    c = next;
  }
}

}  // namespace

ConvertResult<std::string> extract_docx_text_from_bytes(std::string data) {
  auto zip = ZipPackage::open(std::move(data));
  if (!zip) return Err{ConvertError::docx("open failed: " + zip.error())};
  auto rels = read_relationships(*zip, "");
  if (!rels) return Err{ConvertError::docx("parse failed: " + rels.error())};
  std::string main = find_relationship(*rels, "/officeDocument");
  if (main.empty() || !zip->contains(main)) main = "word/document.xml";
  if (!zip->contains(main)) {
    return Err{ConvertError::docx("open failed: main document part " + main + " not found")};
  }
  auto xml = zip->read(main);
  if (!xml) return Err{ConvertError::docx("parse failed: " + xml.error())};
  pugi::xml_document doc;
  if (auto r = parse_xml(doc, *xml, main); !r) {
    return Err{ConvertError::docx("parse failed: " + r.error())};
  }
  xml.value().clear();
  xml.value().shrink_to_fit();
  pugi::xml_node root = doc.document_element();
  pugi::xml_node body = xml_child(root, "body");
  if (xml_local_name(root) != "document" || !body) {
    return Err{ConvertError::docx("parse failed: " + main +
                                  " is not a WordprocessingML document (no w:document/w:body)")};
  }
  PieceWriter pieces;
  body_pieces(body, pieces);
  return pieces.take();
}

ConvertResult<std::string> extract_docx_text(const std::filesystem::path& path) {
  auto data = read_regular_file(path, MAX_BINARY_INPUT_MB);
  if (!data) return Err{ConvertError::docx("open failed: " + data.error())};
  return extract_docx_text_from_bytes(std::move(data).value());
}

}  // namespace trelvik
