// XLSX / XLSM workbooks (Office Open XML SpreadsheetML in a ZIP package).
#include <charconv>

#include "extract/ooxml.hpp"
#include "extract/spreadsheet.hpp"
#include "extract/spreadsheet_formats.hpp"
#include "extract/zip.hpp"

namespace trelvik {

namespace {

ZipPackage open_zip(std::shared_ptr<const std::string> data) {
  auto zip = ZipPackage::open(std::move(data));
  if (!zip) throw FormatError("not a ZIP package: " + zip.error());
  return std::move(zip).value();
}

// Parse failures become exceptions: LimitError when the error text equals the size-limit message
// for this part, FormatError otherwise. The two are told apart only by that exact text.
void parse(pugi::xml_document& doc, std::string_view text, std::string_view name) {
  if (auto r = parse_xml(doc, text, name); !r) {
    // A tree past the memory limit fails the workbook, not only the sheet.
    if (r.error() == xml_too_large_text(name)) throw LimitError(r.error());
    throw FormatError(r.error());
  }
}

// The text of a <t> element.
void append_t(const pugi::xml_node& t, std::string& out) {
  // Only text and CDATA children count; nested elements inside <t> are skipped, not descended
  // into.
  for (pugi::xml_node c = t.first_child(); c; c = c.next_sibling()) {
    if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) out += c.value();
  }
}

// The text of a string item (<si> or <is>): its <t> and the <t> of its <r> runs; the
// phonetic runs <rPh> (readings of Japanese text) are left out.
std::string string_item_text(const pugi::xml_node& si) {
  std::string out;
  // Runs are read one level deep: only <t> elements directly under an <r> contribute, and text
  // nodes directly under the item are ignored.
  for (pugi::xml_node c = si.first_child(); c; c = c.next_sibling()) {
    if (c.type() != pugi::node_element) continue;
    const std::string_view local = xml_local_name(c);
    if (local == "t") {
      append_t(c, out);
    } else if (local == "r") {
      for (pugi::xml_node t = c.first_child(); t; t = t.next_sibling()) {
        if (t.type() == pugi::node_element && xml_local_name(t) == "t") append_t(t, out);
      }
    }
  }
  return unescape_ooxml(out);
}

// "BC12" -> column 54 (0-based), row 11 (0-based). False when malformed.
bool parse_cell_ref(std::string_view ref, std::uint32_t& row, std::uint32_t& col) {
  std::size_t i = 0;
  std::uint64_t c = 0;
  // Letters count in base 26 with A = 1, and ch & ~0x20 folds lowercase to uppercase, so "bc12"
  // parses like "BC12": B = 2, C = 3, 2 * 26 + 3 = 55, which gives column 54.
  while (i < ref.size() && ((ref[i] >= 'A' && ref[i] <= 'Z') || (ref[i] >= 'a' && ref[i] <= 'z'))) {
    const char ch = static_cast<char>(ref[i] & ~0x20);
    c = c * 26 + static_cast<std::uint64_t>(ch - 'A' + 1);
    // Bounding c at every step keeps a long run of letters from overflowing; the row bound below
    // does the same for digits.
    if (c > (1u << 24)) return false;
    ++i;
  }
  // Rejects refs with no letters ("12") or no digits ("BC"); any non-digit after the letters fails
  // in the loop below.
  if (i == 0 || i == ref.size()) return false;
  std::uint64_t r = 0;
  for (; i < ref.size(); ++i) {
    if (ref[i] < '0' || ref[i] > '9') return false;
    r = r * 10 + static_cast<std::uint64_t>(ref[i] - '0');
    if (r > (1u << 31)) return false;
  }
  // Row numbers are 1-based, so "A0" has no row and is rejected.
  if (r == 0) return false;
  row = static_cast<std::uint32_t>(r - 1);
  col = static_cast<std::uint32_t>(c - 1);
  return true;
}

bool parse_u32(std::string_view s, std::uint32_t& v) {
  auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  // The whole string must parse: "", "12a", "+1" and "-1" all fail.
  return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

std::string number_text(std::string_view v) {
  std::string_view s = v;
  // std::from_chars does not accept a leading '+', so it is dropped before parsing. Text that
  // still fails to parse is returned as written, sign included.
  if (s.starts_with('+')) s.remove_prefix(1);
  double d = 0;
  auto r = std::from_chars(s.data(), s.data() + s.size(), d);
  if (r.ec != std::errc() || r.ptr != s.data() + s.size()) return std::string(v);
  return spreadsheet_number_text(d);
}

std::string text_of(const pugi::xml_node& n) {
  std::string out;
  append_t(n, out);
  return out;
}

class XlsxWorkbook final : public Workbook {
 public:
  // Reads the workbook part (found by relationship, falling back to xl/workbook.xml), its sheet
  // list and the shared strings; sheet contents wait for read_sheet.
  explicit XlsxWorkbook(std::shared_ptr<const std::string> data) : zip_(open_zip(std::move(data))) {
    auto rels = read_relationships(zip_, "");
    if (!rels) throw_zip_error(zip_, rels.error());
    std::string wb_part = find_relationship(*rels, "/officeDocument");
    if (wb_part.empty() || !zip_.contains(wb_part)) wb_part = "xl/workbook.xml";
    if (!zip_.contains(wb_part)) throw FormatError("workbook part xl/workbook.xml not found");
    if (!wb_part.ends_with(".xml")) throw FormatError("workbook part " + wb_part + " is not XML");
    pugi::xml_document wb;
    const std::string wb_xml = read_zip_member(zip_, wb_part);
    parse(wb, wb_xml, wb_part);
    if (xml_local_name(wb.document_element()) != "workbook") {
      throw FormatError(wb_part + " is not a SpreadsheetML workbook");
    }
    auto wb_rels = read_relationships(zip_, wb_part);
    if (!wb_rels) throw_zip_error(zip_, wb_rels.error());
    const auto targets = internal_targets_by_id(*wb_rels);
    SheetList sheets(sheet_parts_);
    // Sheets are passed in document order, each as its relationship target or as an empty string
    // when the id has no internal target, so sheet indexes follow <sheets>.
    for (pugi::xml_node s = xml_child(xml_child(wb.document_element(), "sheets"), "sheet"); s;
         s = s.next_sibling()) {
      if (s.type() != pugi::node_element || xml_local_name(s) != "sheet") continue;
      const auto t = targets.find(std::string(xml_attr(s, "id")));
      sheets.add(t == targets.end() ? std::string() : t->second);
    }
    std::string sst = find_relationship(*wb_rels, "/sharedStrings");
    if (sst.empty()) sst = "xl/sharedStrings.xml";
    if (zip_.contains(sst)) {
      pugi::xml_document doc;
      {
        const std::string xml = read_zip_member(zip_, sst);
        parse(doc, xml, sst);
      }
      // Only <si> children of the root are counted, so other elements there do not shift the
      // indexes that cells use with t="s".
      for (pugi::xml_node si = doc.document_element().first_child(); si; si = si.next_sibling()) {
        if (si.type() == pugi::node_element && xml_local_name(si) == "si") {
          shared_.push_back(string_item_text(si));
        }
      }
    }
  }

  std::size_t sheet_count() const override { return sheet_parts_.size(); }

  // Rows and cells without a usable r attribute take the position after the previous one. Example:
  // after <row r="5">, a row with no r becomes index 5, the sixth row; cells after one at "C5"
  // that have no r go to columns 3, 4, and so on.
  void read_sheet(std::size_t index, SheetCells& cells) override {
    const std::string& part = sheet_parts_.at(index);
    if (part.empty()) throw FormatError("sheet has no part");
    pugi::xml_document doc;
    {
      const std::string xml = read_zip_member(zip_, part);
      parse(doc, xml, part);
    }
    const pugi::xml_node data = xml_child(doc.document_element(), "sheetData");
    std::uint32_t next_row = 0;
    for (pugi::xml_node row = data.first_child(); row; row = row.next_sibling()) {
      if (row.type() != pugi::node_element || xml_local_name(row) != "row") continue;
      std::uint32_t r = next_row;
      // r = "0" or unparsable text falls back to next_row, since row numbers are 1-based.
      if (std::uint32_t given = 0; parse_u32(xml_attr(row, "r"), given) && given > 0) r = given - 1;
      next_row = r + 1;
      std::uint32_t next_col = 0;
      for (pugi::xml_node c = row.first_child(); c; c = c.next_sibling()) {
        if (c.type() != pugi::node_element || xml_local_name(c) != "c") continue;
        std::uint32_t cr = r, cc = next_col;
        if (std::uint32_t rr = 0, col = 0; parse_cell_ref(xml_attr(c, "r"), rr, col)) {
          cr = rr;
          cc = col;
        }
        next_col = cc + 1;
        cells.add(cr, cc, cell_text(c));
      }
    }
  }

 private:
  // Chooses by the t attribute: inline strings, shared-string indexes, formula strings, booleans,
  // errors and dates are handled in turn. Any other t, or none, is read as a number.
  std::string cell_text(const pugi::xml_node& c) const {
    const std::string_view t = xml_attr(c, "t");
    const pugi::xml_node v = xml_child(c, "v");
    if (t == "inlineStr") {
      if (pugi::xml_node is = xml_child(c, "is")) return string_item_text(is);
      // An inline string without <is> falls back to the text of <v>.
      return v ? unescape_ooxml(text_of(v)) : std::string();
    }
    if (!v) return {};
    const std::string value = text_of(v);
    if (t == "s") {
      std::uint32_t i = 0;
      // A malformed or out-of-range shared index gives empty text, not an error.
      if (!parse_u32(value, i) || i >= shared_.size()) return {};
      return shared_[i];
    }
    if (t == "str") return unescape_ooxml(value);
    // Only "0" is false; "1" and any other text read as true.
    if (t == "b") return value == "0" ? "false" : "true";
    if (t == "e" || t == "d") return value;  // error code / ISO date text as written
    return number_text(value);
  }

  ZipPackage zip_;
  std::vector<std::string> sheet_parts_;
  std::vector<std::string> shared_;
};

}  // namespace

std::unique_ptr<Workbook> open_xlsx(std::shared_ptr<const std::string> data) {
  return std::make_unique<XlsxWorkbook>(std::move(data));
}

}  // namespace trelvik
