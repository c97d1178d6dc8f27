/*
 * Turns workbook bytes into plain text. The format comes from the extension or, failing that, from
 * trying the XLS, XLSX, XLSB and ODS openers in turn. Each sheet is read into a SheetCells, which
 * collects its non-empty cells and then renders them as rows. One byte budget is charged by every
 * sheet, so a limit error ends the whole extraction, while any other error skips only its sheet
 * and gives that sheet's charge back. The helpers decode cell values into display text: RK
 * numbers, error codes, escaped OOXML characters and doubles.
 */
#include "extract/spreadsheet.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <new>

#include "extract/file_kind.hpp"
#include "extract/file_read.hpp"
#include "extract/ooxml.hpp"
#include "extract/spreadsheet_formats.hpp"
#include "extract/zip.hpp"
#include "base/utf8.hpp"

namespace trelvik {

std::string too_many_sheets_text() {
  return "workbook lists more than " + std::to_string(MAX_WORKBOOK_SHEETS) + " sheets";
}

// Relationships marked external are left out; when an id appears twice, the later target wins.
std::unordered_map<std::string, std::string> internal_targets_by_id(
    const std::vector<Relationship>& rels) {
  std::unordered_map<std::string, std::string> out;
  for (const auto& r : rels) {
    if (!r.external) out[r.id] = r.target;
  }
  return out;
}

// Each cell costs its text length plus sizeof(Cell). The check comes before the subtraction, so
// the budget never wraps below zero. Empty text is neither stored nor charged.
void SheetCells::add(std::uint32_t row, std::uint32_t col, std::string text) {
  if (text.empty()) return;
  const std::uint64_t cost = text.size() + sizeof(Cell);
  if (cost > budget_) throw LimitError("workbook text passes the 512 MiB limit");
  budget_ -= cost;
  cells_.push_back({row, col, std::move(text)});
}

// Each copy is charged on its own, so 1000 repeats of a 10-byte text cost 1000 × (10 +
// sizeof(Cell)).
void SheetCells::add_repeated(std::uint32_t row, std::uint32_t col, std::uint32_t count,
                              const std::string& text) {
  if (text.empty()) return;
  for (std::uint32_t i = 0; i < count; ++i) add(row, col + i, text);
}

// The sort is stable, so cells at the same position keep their insertion order; that is what lets
// the duplicate check keep the last one. A row with no stored cell prints no line. The cells are
// freed afterwards, so the next sheet starts empty.
void SheetCells::render(std::string& out) {
  std::stable_sort(cells_.begin(), cells_.end(), [](const Cell& a, const Cell& b) {
    return a.row != b.row ? a.row < b.row : a.col < b.col;
  });
  std::size_t i = 0;
  while (i < cells_.size()) {
    const std::uint32_t row = cells_[i].row;
    bool first = true;
    while (i < cells_.size() && cells_[i].row == row) {
      // A position given twice keeps its last value.
      if (i + 1 < cells_.size() && cells_[i + 1].row == row && cells_[i + 1].col == cells_[i].col) {
        ++i;
        continue;
      }
      if (!first) out.push_back('\t');
      out += cells_[i].text;
      first = false;
      ++i;
    }
    out.push_back('\n');
  }
  cells_.clear();
  cells_.shrink_to_fit();
}

void throw_zip_error(const ZipPackage& zip, const std::string& text) {
  if (zip.limit_reached()) throw LimitError(text);
  throw FormatError(text);
}

std::string read_zip_member(ZipPackage& zip, const std::string& name) {
  auto r = zip.read(name);
  if (!r) throw_zip_error(zip, r.error());
  return std::move(r).value();
}

// With bit 1 set, the upper 30 bits are a signed integer; otherwise they are the top bits of a
// double whose low 32 bits are zero. Bit 0 divides the result by 100. For example, 0x0B has bit 1
// set, so 0x0B >> 2 = 2, and bit 0 makes it 0.02.
double rk_number(std::uint32_t rk) {
  double v;
  if (rk & 0x02) {
    v = static_cast<double>(static_cast<std::int32_t>(rk) >> 2);
  } else {
    const std::uint64_t bits = static_cast<std::uint64_t>(rk & 0xFFFFFFFC) << 32;
    std::memcpy(&v, &bits, 8);
  }
  return (rk & 0x01) ? v / 100.0 : v;
}

// Any code not listed becomes "#ERROR!".
std::string error_code_text(std::uint8_t code) {
  switch (code) {
    case 0x00: return "#NULL!";
    case 0x07: return "#DIV/0!";
    case 0x0F: return "#VALUE!";
    case 0x17: return "#REF!";
    case 0x1D: return "#NAME?";
    case 0x24: return "#NUM!";
    case 0x2A: return "#N/A";
    case 0x2B: return "#GETTING_DATA";
    default: return "#ERROR!";
  }
}

// An escape is exactly seven characters: an underscore, an x, four hex digits and an underscore.
// It is replaced by that code point's UTF-8, so "_x0041_" becomes "A". Non-hex digits or a
// surrogate value leave the characters as written.
std::string unescape_ooxml(std::string_view s) {
  if (s.find("_x") == std::string_view::npos) return std::string(s);
  auto hex = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  std::string out;
  out.reserve(s.size());
  std::size_t i = 0;
  while (i < s.size()) {
    if (s[i] == '_' && i + 6 < s.size() && s[i + 1] == 'x' && s[i + 6] == '_') {
      int v = 0;
      bool ok = true;
      for (std::size_t k = 2; k < 6; ++k) {
        const int h = hex(s[i + k]);
        if (h < 0) {
          ok = false;
          break;
        }
        v = v * 16 + h;
      }
      if (ok && !(v >= 0xD800 && v <= 0xDFFF)) {
        append_utf8(out, static_cast<char32_t>(v));
        i += 7;
        continue;
      }
    }
    out.push_back(s[i]);
    ++i;
  }
  return out;
}

std::string spreadsheet_number_text(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  // Shortest round-trip digits in fixed notation (at most ~330 characters for doubles).
  char buf[400];
  auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
  return std::string(buf, r.ptr);
}

namespace {


enum class Format { Xls, Xlsx, Xlsb, Ods, Detect };

// The comparison is exact, so "XLSX" falls to detection.
Format format_for_extension(std::string_view ext) {
  if (ext == "xls" || ext == "xla") return Format::Xls;
  if (ext == "xlsx" || ext == "xlsm" || ext == "xlam") return Format::Xlsx;
  if (ext == "xlsb") return Format::Xlsb;
  if (ext == "ods") return Format::Ods;
  return Format::Detect;
}

// A LimitError is rethrown rather than retried as another format. Exceptions other than
// FormatError also leave the loop. The final throw is reached only for a value outside the enum.
std::unique_ptr<Workbook> open_workbook(const std::shared_ptr<const std::string>& data,
                                        Format f) {
  switch (f) {
    case Format::Xls: return open_xls(data);
    case Format::Xlsx: return open_xlsx(data);
    case Format::Xlsb: return open_xlsb(data);
    case Format::Ods: return open_ods(data);
    case Format::Detect:
      for (Format g : {Format::Xls, Format::Xlsx, Format::Xlsb, Format::Ods}) {
        try {
          return open_workbook(data, g);
        } catch (const LimitError&) {
          throw;
        } catch (const FormatError&) {
        }
      }
      throw FormatError("Cannot detect file format");
  }
  throw FormatError("Cannot detect file format");
}

ConvertError open_failed(const std::string& text) {
  return ConvertError::extraction("xlsx open failed: " + text);
}

}  // namespace

// Allocation failure propagates. Any other opening error becomes an Err carrying its message.
ConvertResult<std::string> extract_spreadsheet_text_from_bytes(std::string bytes,
                                                               std::string_view extension) {
  auto data = std::make_shared<const std::string>(std::move(bytes));
  std::unique_ptr<Workbook> wb;
  try {
    wb = open_workbook(data, format_for_extension(extension));
  } catch (const std::bad_alloc&) {
    throw;
  } catch (const std::exception& e) {
    return Err{open_failed(e.what())};
  }
  std::string out;
  std::uint64_t budget = MAX_WORKBOOK_TEXT_BYTES;
  for (std::size_t i = 0; i < wb->sheet_count(); ++i) {
    const std::uint64_t before = budget;
    SheetCells cells(budget);
    try {
      wb->read_sheet(i, cells);
    } catch (const std::bad_alloc&) {
      throw;
    } catch (const LimitError& e) {
      // A limit hit in any sheet fails the whole workbook, discarding the text gathered so far.
      return Err{open_failed(e.what())};
    } catch (const std::exception&) {
      budget = before;  // the sheet is skipped without a message
      continue;
    }
    cells.render(out);
  }
  return out;
}

// A path without an extension passes an empty one, which selects detection.
ConvertResult<std::string> extract_spreadsheet_text(const std::filesystem::path& path) {
  auto data = read_regular_file(path, MAX_BINARY_INPUT_MB);
  if (!data) return Err{open_failed(data.error())};
  const auto ext = path_extension(path.native());
  return extract_spreadsheet_text_from_bytes(std::move(data).value(), ext.value_or(""));
}

}  // namespace trelvik
