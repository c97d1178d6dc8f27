// Legacy Excel workbooks: BIFF8 (Excel 97-2003) and BIFF5 (Excel 5/95) record streams
// inside an OLE2 compound file, per [MS-XLS].
#include <cstring>

#include "extract/cfb.hpp"
#include "extract/little_endian.hpp"
#include "extract/spreadsheet.hpp"
#include "extract/spreadsheet_formats.hpp"
#include "base/unicode.hpp"

namespace trelvik {

namespace {

enum : std::uint16_t {
  FORMULA = 0x0006,
  EOF_RECORD = 0x000A,
  FILE_PASS = 0x002F,
  CONTINUE = 0x003C,
  CODE_PAGE = 0x0042,
  BOUND_SHEET = 0x0085,
  MUL_RK = 0x00BD,
  R_STRING = 0x00D6,
  SST = 0x00FC,
  LABEL_SST = 0x00FD,
  NUMBER = 0x0203,
  LABEL = 0x0204,
  BOOL_ERR = 0x0205,
  STRING = 0x0207,
  RK = 0x027E,
  BOF_RECORD = 0x0809,
};

struct Rec {
  std::uint16_t type;
  std::size_t offset;  // of the header
  std::string_view data;
};

// Reads the record whose header is at `pos`; false at the end of the stream.
bool record_at(std::string_view s, std::size_t pos, Rec& r) {
  if (pos + 4 > s.size()) return false;
  const std::uint16_t len = le16(s.data() + pos + 2);
  if (pos + 4 + len > s.size()) throw FormatError("xls: record runs past the stream");
  r = {le16(s.data() + pos), pos, s.substr(pos + 4, len)};
  return true;
}

// The bytes of a record and its CONTINUE records, read across their boundaries. Text
// characters that cross a boundary resume after a fresh option byte ([MS-XLS] 2.5.294).
class Segments {
 public:
  Segments(std::string_view stream, const Rec& first) {
    segs_.push_back(first.data);
    std::size_t pos = first.offset + 4 + first.data.size();
    Rec r;
    while (record_at(stream, pos, r) && r.type == CONTINUE) {
      segs_.push_back(r.data);
      pos += 4 + r.data.size();
    }
  }
  bool at_end() {
    while (idx_ < segs_.size() && pos_ >= segs_[idx_].size()) {
      ++idx_;
      pos_ = 0;
    }
    return idx_ >= segs_.size();
  }
  std::uint8_t u8() {
    if (at_end()) throw FormatError("xls: record too short");
    return static_cast<std::uint8_t>(segs_[idx_][pos_++]);
  }
  std::uint16_t u16() {
    const std::uint16_t lo = u8();
    return static_cast<std::uint16_t>(lo | (u8() << 8));
  }
  std::uint32_t u32() {
    const std::uint32_t lo = u16();
    return lo | (static_cast<std::uint32_t>(u16()) << 16);
  }
  void skip(std::uint64_t n) {
    while (n > 0) {
      if (at_end()) throw FormatError("xls: record too short");
      const std::uint64_t k = std::min<std::uint64_t>(n, segs_[idx_].size() - pos_);
      pos_ += static_cast<std::size_t>(k);
      n -= k;
    }
  }
  // `cch` characters, 8-bit (Latin-1, "compressed") or UTF-16LE as `high` says; at each
  // boundary a new option byte gives the width of the rest.
  std::string chars(std::uint32_t cch, bool high) {
    std::u16string units;
    units.reserve(cch);
    while (units.size() < cch) {
      if (idx_ < segs_.size() && pos_ >= segs_[idx_].size()) {
        if (++idx_ >= segs_.size()) throw FormatError("xls: string runs past its record");
        pos_ = 0;
        high = (u8() & 0x01) != 0;
        continue;
      }
      if (idx_ >= segs_.size()) throw FormatError("xls: string runs past its record");
      const std::string_view seg = segs_[idx_];
      const std::size_t width = high ? 2 : 1;
      std::size_t avail = (seg.size() - pos_) / width;
      if (avail == 0) {  // an odd byte left: skip to the next segment
        pos_ = seg.size();
        continue;
      }
      avail = std::min<std::size_t>(avail, cch - units.size());
      for (std::size_t i = 0; i < avail; ++i) {
        if (high) {
          units.push_back(static_cast<char16_t>(le16(seg.data() + pos_)));
          pos_ += 2;
        } else {
          units.push_back(static_cast<unsigned char>(seg[pos_++]));
        }
      }
    }
    return utf16_to_utf8(units);
  }

  // A BIFF8 string after its character count: the option byte, the counts of formatting
  // runs and phonetic bytes it announces, the characters. `trailing`: the byte length of
  // the runs and the phonetic block (ExtRst) that follow the characters.
  std::string rich_chars(std::uint32_t cch, std::uint64_t& trailing) {
    const std::uint8_t flags = u8();
    std::uint16_t runs = 0;
    std::uint32_t ext = 0;
    if (flags & 0x08) runs = u16();
    if (flags & 0x04) ext = u32();
    trailing = 4ull * runs + ext;
    return chars(cch, (flags & 0x01) != 0);
  }

  // Raw bytes (8-bit strings of BIFF5).
  std::string bytes(std::uint32_t n) {
    std::string out;
    while (out.size() < n) {
      if (at_end()) throw FormatError("xls: string runs past its record");
      const std::size_t k = std::min<std::size_t>(n - out.size(), segs_[idx_].size() - pos_);
      out.append(segs_[idx_].substr(pos_, k));
      pos_ += k;
    }
    return out;
  }

 private:
  std::vector<std::string_view> segs_;
  std::size_t idx_ = 0, pos_ = 0;
};

double f64_at(const char* p) {
  double d;
  std::memcpy(&d, p, 8);
  return d;
}

class XlsWorkbook final : public Workbook {
 public:
  explicit XlsWorkbook(std::shared_ptr<const std::string> data) {
    auto cf = CompoundFile::open(*data);
    if (!cf) throw FormatError(cf.error());
    std::optional<std::string> stream;
    for (const char* name : {"Workbook", "Book"}) {
      auto s = cf->read_root_stream(name);
      if (!s) throw FormatError("compound file: " + s.error());
      if (*s) {
        stream = std::move(**s);
        break;
      }
    }
    if (!stream) throw FormatError("xls: no Workbook stream in the compound file");
    stream_ = std::move(*stream);
    scan_left_ = 2 * static_cast<std::uint64_t>(stream_.size()) + (1u << 20);
    read_globals();
  }

  std::size_t sheet_count() const override { return sheets_.size(); }

  void read_sheet(std::size_t index, SheetCells& cells) override {
    std::size_t pos = sheets_.at(index);
    Rec r;
    if (!record_at(stream_, pos, r) || r.type != BOF_RECORD) throw FormatError("xls: sheet has no BOF");
    const std::size_t start = pos;
    // The sheets of a sound workbook do not overlap, so all of them together read the
    // stream at most once; sheet entries pointing into one another would make the work
    // quadratic. `scan_left_` is what the remaining sheets may still read.
    struct Charge {
      std::uint64_t& left;
      const std::size_t& pos;
      std::size_t start;
      ~Charge() { left -= std::min<std::uint64_t>(left, pos - start); }
    } charge{scan_left_, pos, start};
    if (scan_left_ == 0) throw LimitError(scan_limit_text());
    int depth = 0;
    bool pending_string = false;
    std::uint16_t pend_row = 0, pend_col = 0;
    while (record_at(stream_, pos, r)) {
      pos += 4 + r.data.size();
      if (pos - start > scan_left_) throw LimitError(scan_limit_text());
      if (r.type == BOF_RECORD) {
        ++depth;
        continue;
      }
      if (r.type == EOF_RECORD) {
        if (--depth <= 0) break;
        continue;
      }
      if (depth != 1) continue;
      const char* d = r.data.data();
      const std::size_t n = r.data.size();
      auto need = [&](std::size_t k) {
        if (n < k) throw FormatError("xls: cell record too short");
      };
      switch (r.type) {
        case NUMBER:
          need(14);
          cells.add(le16(d), le16(d + 2), spreadsheet_number_text(f64_at(d + 6)));
          break;
        case RK:
          need(10);
          cells.add(le16(d), le16(d + 2), spreadsheet_number_text(rk_number(le32(d + 6))));
          break;
        case MUL_RK: {
          need(6);
          const std::uint16_t row = le16(d), first = le16(d + 2);
          const std::size_t count = (n - 6) / 6;
          for (std::size_t i = 0; i < count; ++i) {
            cells.add(row, static_cast<std::uint32_t>(first + i),
                      spreadsheet_number_text(rk_number(le32(d + 4 + 6 * i + 2))));
          }
          break;
        }
        case LABEL_SST: {
          need(10);
          const std::uint32_t i = le32(d + 6);
          if (i < sst_.size()) cells.add(le16(d), le16(d + 2), sst_[i]);
          break;
        }
        case LABEL:
        case R_STRING: {
          need(8);
          Segments seg(stream_, r);
          seg.skip(6);
          cells.add(le16(d), le16(d + 2), read_string(seg, /*wide_count=*/true));
          break;
        }
        case BOOL_ERR:
          need(8);
          if (d[7]) {
            cells.add(le16(d), le16(d + 2), error_code_text(static_cast<std::uint8_t>(d[6])));
          } else {
            cells.add(le16(d), le16(d + 2), d[6] ? "true" : "false");
          }
          break;
        case FORMULA: {
          need(14);
          const std::uint16_t row = le16(d), col = le16(d + 2);
          const char* v = d + 6;
          pending_string = false;
          if (le16(v + 6) == 0xFFFF) {
            switch (static_cast<unsigned char>(v[0])) {
              case 0: pending_string = true; pend_row = row; pend_col = col; break;
              case 1: cells.add(row, col, v[2] ? "true" : "false"); break;
              case 2: cells.add(row, col, error_code_text(static_cast<std::uint8_t>(v[2]))); break;
              default: break;  // an empty string
            }
          } else {
            cells.add(row, col, spreadsheet_number_text(f64_at(v)));
          }
          break;
        }
        case STRING:
          if (pending_string) {
            Segments seg(stream_, r);
            cells.add(pend_row, pend_col, read_string(seg, true));
            pending_string = false;
          }
          break;
        default:
          break;
      }
    }
  }

 private:
  // An XLUnicodeString (BIFF8: count, option byte, characters) or a BIFF5 byte string in
  // the workbook's code page (count, bytes). `wide_count`: a 16-bit count, else 8-bit.
  std::string read_string(Segments& seg, bool wide_count) {
    const std::uint32_t cch = wide_count ? seg.u16() : seg.u8();
    if (!biff8_) return decode_8bit(seg.bytes(cch));
    std::uint64_t trailing = 0;  // left unread: nothing of the cell follows it
    return seg.rich_chars(cch, trailing);
  }

  std::string decode_8bit(const std::string& bytes) const {
    if (auto s = decode_code_page(bytes, code_page_)) return std::move(*s);
    std::string out;  // an unknown code page: read as Latin-1
    for (unsigned char c : bytes) append_utf8(out, c);
    return out;
  }

  void read_globals() {
    Rec r;
    if (!record_at(stream_, 0, r) || r.type != BOF_RECORD || r.data.size() < 4) {
      throw FormatError("xls: the Workbook stream does not start with a BIFF5/BIFF8 BOF record");
    }
    const std::uint16_t version = le16(r.data.data());
    biff8_ = version != 0x0500;
    code_page_ = biff8_ ? 1200 : 1252;
    std::size_t pos = 4 + r.data.size();
    SheetList<std::uint32_t> sheet_list(sheets_);
    while (record_at(stream_, pos, r)) {
      pos += 4 + r.data.size();
      const char* d = r.data.data();
      switch (r.type) {
        case EOF_RECORD:
          return;
        case FILE_PASS:
          throw FormatError("xls: the workbook is encrypted");
        case CODE_PAGE:
          if (r.data.size() >= 2) code_page_ = le16(d);
          break;
        case BOUND_SHEET:
          if (r.data.size() >= 6) {
            const std::uint8_t type = static_cast<std::uint8_t>(d[5]);
            if (type == 0 || type == 1) sheet_list.add(le32(d));
          }
          break;
        case SST:
          if (biff8_) read_sst(r);
          break;
        default:
          break;
      }
    }
  }

  void read_sst(const Rec& r) {
    Segments seg(stream_, r);
    seg.skip(4);  // cstTotal
    const std::uint32_t unique = seg.u32();
    sst_.reserve(std::min<std::uint32_t>(unique, 1u << 20));
    try {
      for (std::uint32_t i = 0; i < unique && !seg.at_end(); ++i) {
        const std::uint16_t cch = seg.u16();
        std::uint64_t trailing = 0;
        sst_.push_back(seg.rich_chars(cch, trailing));
        // Formatting runs and the phonetic block (ExtRst) are not text of the cell.
        seg.skip(trailing);
      }
    } catch (const FormatError&) {
      // A truncated table keeps the strings read so far.
    }
  }

  std::string scan_limit_text() const {
    return "xls: sheets read more than twice the " + std::to_string(stream_.size() >> 20) +
           " MiB workbook stream (sheet entries overlap)";
  }

  std::string stream_;
  std::uint64_t scan_left_ = 0;
  bool biff8_ = true;
  unsigned code_page_ = 1200;
  std::vector<std::uint32_t> sheets_;
  std::vector<std::string> sst_;
};

}  // namespace

std::unique_ptr<Workbook> open_xls(std::shared_ptr<const std::string> data) {
  return std::make_unique<XlsWorkbook>(std::move(data));
}

}  // namespace trelvik
