// OpenDocument spreadsheets (content.xml in a ZIP package).
#include <algorithm>
#include <charconv>

#include "extract/ooxml.hpp"
#include "extract/spreadsheet.hpp"
#include "extract/spreadsheet_formats.hpp"
#include "extract/zip.hpp"

namespace trelvik {

namespace {

constexpr std::string_view MIME_TYPE = "application/vnd.oasis.opendocument.spreadsheet";
constexpr std::uint32_t MAX_SPACES = 32767;
constexpr std::size_t MAX_CELL_TEXT = 16u << 20;

std::uint32_t repeat_count(const pugi::xml_node& n, const char* name) {
  const std::string_view s = n.attribute(name).as_string();
  std::uint32_t v = 1;
  auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  if (s.empty() || r.ec != std::errc() || v == 0) return 1;
  return v;
}

// The text of a paragraph: its character data, text:s (c spaces), text:tab,
// text:line-break, and the text of spans, links and other inline elements; notes and
// annotations are left out. Iterative: spans may nest without bound.
void paragraph_text(const pugi::xml_node& p, std::string& out) {
  std::vector<pugi::xml_node> resume;  // the next sibling of each open inline element
  pugi::xml_node c = p.first_child();
  for (;;) {
    if (!c) {
      if (resume.empty()) return;
      c = resume.back();
      resume.pop_back();
      continue;
    }
    const pugi::xml_node next = c.next_sibling();
    if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) {
      out += c.value();
    } else if (c.type() == pugi::node_element) {
      const std::string_view local = xml_local_name(c);
      if (local == "s") {
        // text:c repeats a space; the repeat is bounded so that a small file cannot ask
        // for gigabytes of spaces.
        out.append(std::min<std::uint32_t>(repeat_count(c, "text:c"), MAX_SPACES), ' ');
        if (out.size() > MAX_CELL_TEXT) throw FormatError("ods: cell text too long");
      } else if (local == "tab") {
        out.push_back('\t');
      } else if (local == "line-break") {
        out.push_back('\n');
      } else if (local != "note" && local != "annotation" && local != "ruby-text") {
        resume.push_back(next);
        c = c.first_child();
        continue;
      }
    }
    c = next;
  }
}

std::string number_text(std::string_view s) {
  double d = 0;
  auto r = std::from_chars(s.data(), s.data() + s.size(), d);
  if (r.ec != std::errc() || r.ptr != s.data() + s.size()) return std::string(s);
  return spreadsheet_number_text(d);
}

std::string_view attr(const pugi::xml_node& n, const char* name) {
  return n.attribute(name).as_string();
}

std::string cell_text(const pugi::xml_node& c) {
  const std::string_view type = attr(c, "office:value-type");
  if (type == "float" || type == "percentage" || type == "currency") {
    return number_text(attr(c, "office:value"));
  }
  if (type == "boolean") {
    const std::string_view b = attr(c, "office:boolean-value");
    return b == "true" || b == "1" ? "true" : "false";
  }
  if (type == "date") return std::string(attr(c, "office:date-value"));
  if (type == "time") return std::string(attr(c, "office:time-value"));
  if (type == "string") {
    // A formula's string result may be given as an attribute; an error result (which
    // LibreOffice marks calcext:value-type="error") shows its code in the paragraphs.
    const pugi::xml_attribute sv = c.attribute("office:string-value");
    if (sv && attr(c, "calcext:value-type") != "error") return sv.value();
    std::string out;
    bool first = true;
    for (pugi::xml_node p = c.first_child(); p; p = p.next_sibling()) {
      if (p.type() != pugi::node_element || xml_local_name(p) != "p") continue;
      if (!first) out.push_back('\n');
      paragraph_text(p, out);
      first = false;
    }
    return out;
  }
  return {};  // no value type: an empty cell
}

class OdsWorkbook final : public Workbook {
 public:
  explicit OdsWorkbook(std::shared_ptr<const std::string> data) {
    auto zip = ZipPackage::open(std::move(data));
    if (!zip) throw FormatError("not a ZIP package: " + zip.error());
    if (!zip->contains("mimetype")) throw FormatError("ods: no mimetype member");
    const std::string mime = read_zip_member(*zip, "mimetype");
    if (mime != MIME_TYPE) throw FormatError("ods: mimetype is not " + std::string(MIME_TYPE));
    const std::string xml = read_zip_member(*zip, "content.xml");
    if (auto r = parse_xml(doc_, xml, "content.xml"); !r) {
      if (r.error() == xml_too_large_text("content.xml")) throw LimitError(r.error());
      throw FormatError(r.error());
    }
    const pugi::xml_node spreadsheet =
        xml_child(xml_child(doc_.document_element(), "body"), "spreadsheet");
    for (pugi::xml_node t = spreadsheet.first_child(); t; t = t.next_sibling()) {
      if (t.type() == pugi::node_element && xml_local_name(t) == "table") {
        if (tables_.size() == MAX_WORKBOOK_SHEETS) throw LimitError(too_many_sheets_text());
        tables_.push_back(t);
      }
    }
  }

  std::size_t sheet_count() const override { return tables_.size(); }

  void read_sheet(std::size_t index, SheetCells& cells) override {
    std::uint64_t row = 0;
    read_rows(tables_.at(index), row, cells);
  }

 private:
  // Rows may sit inside header-rows, row-groups and rows wrappers, nested without bound.
  void read_rows(const pugi::xml_node& table, std::uint64_t& row, SheetCells& cells) {
    for_each_child_through_wrappers(
        table,
        [](const pugi::xml_node& n) -> std::optional<pugi::xml_node> {
          const std::string_view local = xml_local_name(n);
          if (local == "table-header-rows" || local == "table-row-group" || local == "table-rows") return n;
          return std::nullopt;
        },
        [&](const pugi::xml_node& n) {
          if (xml_local_name(n) == "table-row") read_row(n, row, cells);
        });
  }

  void read_row(const pugi::xml_node& n, std::uint64_t& row, SheetCells& cells) {
    const std::uint32_t repeat = repeat_count(n, "table:number-rows-repeated");
    // Read the row once; repeat its cells only when it has any (trailing empty rows are
    // often repeated a million times).
    struct Run {
      std::uint32_t col, span;
      std::string text;
    };
    std::vector<Run> runs;
    std::uint64_t col = 0;
    for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling()) {
      if (c.type() != pugi::node_element) continue;
      const std::string_view cl = xml_local_name(c);
      if (cl != "table-cell" && cl != "covered-table-cell") continue;
      const std::uint32_t span = repeat_count(c, "table:number-columns-repeated");
      if (col > UINT32_MAX - span) break;
      std::string text = cell_text(c);
      if (!text.empty()) runs.push_back({static_cast<std::uint32_t>(col), span, std::move(text)});
      col += span;
    }
    for (std::uint32_t k = 0; k < repeat && !runs.empty() && row + k <= UINT32_MAX; ++k) {
      for (const Run& run : runs) {
        cells.add_repeated(static_cast<std::uint32_t>(row + k), run.col, run.span, run.text);
      }
    }
    row += repeat;
  }

  pugi::xml_document doc_;
  std::vector<pugi::xml_node> tables_;
};

}  // namespace

std::unique_ptr<Workbook> open_ods(std::shared_ptr<const std::string> data) {
  return std::make_unique<OdsWorkbook>(std::move(data));
}

}  // namespace trelvik
