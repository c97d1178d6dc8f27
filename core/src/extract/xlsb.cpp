// XLSB workbooks (BIFF12 records in a ZIP package), per [MS-XLSB].
#include <cstring>

#include "extract/little_endian.hpp"
#include "extract/ooxml.hpp"
#include "extract/spreadsheet.hpp"
#include "extract/spreadsheet_formats.hpp"
#include "extract/zip.hpp"
#include "base/utf8.hpp"

namespace trelvik {

namespace {

// Record types used here.
enum : std::uint32_t {
  // Record type numbers as RecordStream decodes them. read_sheet treats CELL_BLANK through
  // FMLA_ERROR, plus CELL_R_STRING, as cells that carry a column, and SHORT_BLANK through
  // SHORT_ISST as cells without one, so those ranges must stay contiguous.
  ROW_HDR = 0x0000,
  CELL_BLANK = 0x0001,
  CELL_RK = 0x0002,
  CELL_ERROR = 0x0003,
  CELL_BOOL = 0x0004,
  CELL_REAL = 0x0005,
  CELL_ST = 0x0006,
  CELL_ISST = 0x0007,
  FMLA_STRING = 0x0008,
  FMLA_NUM = 0x0009,
  FMLA_BOOL = 0x000A,
  FMLA_ERROR = 0x000B,
  SHORT_BLANK = 0x000C,
  SHORT_RK = 0x000D,
  SHORT_ERROR = 0x000E,
  SHORT_BOOL = 0x000F,
  SHORT_REAL = 0x0010,
  SHORT_ST = 0x0011,
  SHORT_ISST = 0x0012,
  SST_ITEM = 0x0013,
  CELL_R_STRING = 0x003E,
  BEGIN_SHEET_DATA = 0x0091,
  END_SHEET_DATA = 0x0092,
  BUNDLE_SH = 0x009C,
};

// A cursor over a byte range; every read is bounds-checked.
class Reader {
 public:
  Reader(const char* p, std::size_t n) : p_(p), n_(n) {}
  std::size_t left() const { return n_ - pos_; }
  std::uint8_t u8() {
    need(1);
    return static_cast<std::uint8_t>(p_[pos_++]);
  }
  // need() throws FormatError before any byte past the end is touched, so a short record fails the
  // whole read instead of yielding stray bytes.
  std::uint32_t u32() {
    need(4);
    const std::uint32_t v = le32(at());
    pos_ += 4;
    return v;
  }
  // The 8 bytes are copied as they lie, with no byte swap, unlike u32.
  double f64() {
    need(8);
    double d;
    std::memcpy(&d, at(), 8);
    pos_ += 8;
    return d;
  }
  void skip(std::size_t k) {
    need(k);
    pos_ += k;
  }
  // XLWideString: a count of UTF-16 code units, then the units. A count of 0xFFFFFFFF
  // (XLNullableWideString's null) gives "".
  std::string wide_string() {
    const std::uint32_t cch = u32();
    if (cch == 0xFFFFFFFF) return {};
    // Comparing against left()/2, instead of multiplying cch by 2, keeps the test free of
    // overflow; with 10 bytes left, at most 5 units pass.
    if (cch > left() / 2) throw FormatError("xlsb: string runs past its record");
    std::u16string units(cch, u'\0');
    for (char16_t& u : units) {
      u = static_cast<char16_t>(le16(at()));
      pos_ += 2;
    }
    return utf16_to_utf8(units);
  }

 private:
  const char* at() const { return p_ + pos_; }
  void need(std::size_t k) const {
    if (k > left()) throw FormatError("xlsb: record too short");
  }
  const char* p_;
  std::size_t n_;
  std::size_t pos_ = 0;
};

struct Record {
  std::uint32_t type;
  const char* data;
  std::size_t size;
};

// Iterates the records of a BIFF12 stream: a type of 1 or 2 bytes and a size of 1 to 4
// bytes, 7 bits a byte with the high bit as continuation.
class RecordStream {
 public:
  explicit RecordStream(const std::string& s) : s_(s) {}
  // Returns false only at a clean end of stream; a header cut short or a size past the remaining
  // bytes throws. Example: type bytes 0x91 0x01 give 0x11 | (1 << 7) = 0x91, which is
  // BEGIN_SHEET_DATA.
  bool next(Record& r) {
    if (pos_ >= s_.size()) return false;
    std::uint32_t type = 0;
    for (int i = 0; i < 2; ++i) {
      const auto b = byte();
      type |= static_cast<std::uint32_t>(b & 0x7F) << (7 * i);
      if (!(b & 0x80)) break;
    }
    std::uint32_t size = 0;
    for (int i = 0; i < 4; ++i) {
      const auto b = byte();
      size |= static_cast<std::uint32_t>(b & 0x7F) << (7 * i);
      if (!(b & 0x80)) break;
    }
    // pos_ never exceeds s_.size() here, since byte() checks every step, so the subtraction cannot
    // wrap.
    if (size > s_.size() - pos_) throw FormatError("xlsb: record runs past its stream");
    r = {type, s_.data() + pos_, size};
    pos_ += size;
    return true;
  }

 private:
  unsigned char byte() {
    if (pos_ >= s_.size()) throw FormatError("xlsb: truncated record header");
    return static_cast<unsigned char>(s_[pos_++]);
  }
  // Held by reference: the string must outlive both the stream and every Record it yields, because
  // record data points into it.
  const std::string& s_;
  std::size_t pos_ = 0;
};

ZipPackage open_zip(std::shared_ptr<const std::string> data) {
  auto zip = ZipPackage::open(std::move(data));
  if (!zip) throw FormatError("not a ZIP package: " + zip.error());
  return std::move(zip).value();
}

class XlsbWorkbook final : public Workbook {
 public:
  // Everything except cell data is read here. The package relationships locate the workbook part,
  // which falls back to xl/workbook.bin; a part not ending in .bin is rejected.
  explicit XlsbWorkbook(std::shared_ptr<const std::string> data) : zip_(open_zip(std::move(data))) {
    auto rels = read_relationships(zip_, "");
    if (!rels) throw_zip_error(zip_, rels.error());
    std::string wb_part = find_relationship(*rels, "/officeDocument");
    if (wb_part.empty() || !zip_.contains(wb_part)) wb_part = "xl/workbook.bin";
    if (!zip_.contains(wb_part) || !wb_part.ends_with(".bin")) {
      throw FormatError("workbook part xl/workbook.bin not found");
    }
    auto wb_rels = read_relationships(zip_, wb_part);
    if (!wb_rels) throw_zip_error(zip_, wb_rels.error());
    const auto targets = internal_targets_by_id(*wb_rels);
    SheetList sheets(sheet_parts_);
    {
      const std::string wb = read_zip_member(zip_, wb_part);
      RecordStream rs(wb);
      Record r;
      // Each BUNDLE_SH record names one sheet by relationship id. Its target is passed in record
      // order, or an empty string when the id is unknown; read_sheet rejects the empty part later
      // instead of failing here.
      while (rs.next(r)) {
        if (r.type != BUNDLE_SH) continue;
        Reader rd(r.data, r.size);
        rd.skip(8);  // hsState, iTabID
        const auto t = targets.find(rd.wide_string());
        sheets.add(t == targets.end() ? std::string() : t->second);
      }
    }
    // A missing shared-strings part is not an error; cells that index into it then read as empty
    // text.
    std::string sst = find_relationship(*wb_rels, "/sharedStrings");
    if (sst.empty()) sst = "xl/sharedStrings.bin";
    if (zip_.contains(sst)) {
      const std::string bin = read_zip_member(zip_, sst);
      RecordStream rs(bin);
      Record r;
      while (rs.next(r)) {
        if (r.type != SST_ITEM) continue;
        Reader rd(r.data, r.size);
        rd.skip(1);  // RichStr flags; runs and phonetic data follow the text
        // Index i in shared_ is the i-th SST_ITEM record, which is the index that CELL_ISST and
        // SHORT_ISST cells carry.
        shared_.push_back(rd.wide_string());
      }
    }
  }

  std::size_t sheet_count() const override { return sheet_parts_.size(); }

  // Records before BEGIN_SHEET_DATA are ignored, and nothing after END_SHEET_DATA is read. Cells
  // are added in stream order.
  void read_sheet(std::size_t index, SheetCells& cells) override {
    const std::string& part = sheet_parts_.at(index);
    if (part.empty()) throw FormatError("sheet has no part");
    const std::string bin = read_zip_member(zip_, part);
    RecordStream rs(bin);
    Record r;
    std::uint32_t row = 0;
    // The column of the previous cell of the row: the "short" cell records (written by
    // newer Excel versions) carry no column and stand in the next one.
    std::uint32_t last_col = UINT32_MAX;
    bool in_data = false;
    while (rs.next(r)) {
      if (r.type == BEGIN_SHEET_DATA) {
        in_data = true;
        continue;
      }
      if (r.type == END_SHEET_DATA) break;
      if (!in_data) continue;
      Reader rd(r.data, r.size);
      if (r.type == ROW_HDR) {
        row = rd.u32();
        // Reset so that the first short cell of the new row lands in column 0: UINT32_MAX + 1
        // wraps to 0.
        last_col = UINT32_MAX;
        continue;
      }
      const bool full = (r.type >= CELL_BLANK && r.type <= FMLA_ERROR) || r.type == CELL_R_STRING;
      const bool short_cell = r.type >= SHORT_BLANK && r.type <= SHORT_ISST;
      if (!full && !short_cell) continue;
      // Example: a full cell at column 3 followed by two short cells gives columns 3, 4 and 5.
      const std::uint32_t col = full ? rd.u32() : last_col + 1;
      last_col = col;
      // In both layouts these 4 bytes come next, so the value starts at the same offset for every
      // case below.
      rd.skip(4);  // style and flags
      std::string text;
      switch (r.type) {
        case CELL_RK: case SHORT_RK:
          text = spreadsheet_number_text(rk_number(rd.u32()));
          break;
        case CELL_ERROR: case FMLA_ERROR: case SHORT_ERROR:
          text = error_code_text(rd.u8());
          break;
        case CELL_BOOL: case FMLA_BOOL: case SHORT_BOOL:
          text = rd.u8() ? "true" : "false";
          break;
        case CELL_REAL: case FMLA_NUM: case SHORT_REAL:
          text = spreadsheet_number_text(rd.f64());
          break;
        case CELL_ST: case FMLA_STRING: case SHORT_ST:
          text = rd.wide_string();
          break;
        case CELL_R_STRING:
          rd.skip(1);
          text = rd.wide_string();
          break;
        case CELL_ISST: case SHORT_ISST: {
          const std::uint32_t i = rd.u32();
          // An index past the shared-string table gives empty text, not an error.
          if (i < shared_.size()) text = shared_[i];
          break;
        }
        // Only CELL_BLANK and SHORT_BLANK reach here; they are still added with empty text, so
        // their positions reach SheetCells.
        default:  // blank cells
          break;
      }
      cells.add(row, col, std::move(text));
    }
  }

 private:
  ZipPackage zip_;
  std::vector<std::string> sheet_parts_;
  std::vector<std::string> shared_;
};

}  // namespace

// Construction reads the workbook and the shared strings at once, so a malformed package throws
// here; sheets are parsed only in read_sheet.
std::unique_ptr<Workbook> open_xlsb(std::shared_ptr<const std::string> data) {
  return std::make_unique<XlsbWorkbook>(std::move(data));
}

}  // namespace trelvik
