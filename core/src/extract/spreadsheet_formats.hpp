#pragma once
// Internal interface between the spreadsheet reader and its four format readers.
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace trelvik {
class ZipPackage;
struct Relationship;
}

namespace trelvik {

// Thrown by the format readers for malformed or unsupported input; caught by the reader.
struct FormatError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Thrown when a safety limit (the ZIP inflate limit, the workbook text limit) is reached:
// unlike a sheet's FormatError it fails the whole workbook.
struct LimitError : FormatError {
  using FormatError::FormatError;
};

// Bytes of cell text that one workbook may produce in all (a shared string referenced by
// millions of cells must not exhaust memory). Passing it fails the workbook (LimitError).
inline constexpr std::uint64_t MAX_WORKBOOK_TEXT_BYTES = 512ULL << 20;

// The most sheets one workbook may list (after duplicates are dropped); more fail the
// workbook (LimitError with too_many_sheets_text).
inline constexpr std::size_t MAX_WORKBOOK_SHEETS = 4096;
std::string too_many_sheets_text();

// Builds a workbook's list of sheet references in workbook order: a reference listed
// before is dropped (a sheet is read once however often it is listed), an empty one (a
// sheet without a part) kept; past MAX_WORKBOOK_SHEETS it throws LimitError.
template <class Ref>
class SheetList {
 public:
  explicit SheetList(std::vector<Ref>& refs) : refs_(refs) {}
  void add(Ref ref) {
    if (!empty_part(ref) && !seen_.insert(ref).second) return;
    if (refs_.size() == MAX_WORKBOOK_SHEETS) throw LimitError(too_many_sheets_text());
    refs_.push_back(std::move(ref));
  }

 private:
  static bool empty_part(const std::string& ref) { return ref.empty(); }
  static bool empty_part(std::uint32_t) { return false; }
  std::vector<Ref>& refs_;
  std::unordered_set<Ref> seen_;
};

// Collects one sheet's non-empty cell texts with their positions.
class SheetCells {
 public:
  explicit SheetCells(std::uint64_t& budget) : budget_(budget) {}
  // Adds a cell; empty texts are dropped. Throws LimitError when the budget runs out.
  void add(std::uint32_t row, std::uint32_t col, std::string text);
  // Adds the same text to `count` consecutive columns starting at `col`.
  void add_repeated(std::uint32_t row, std::uint32_t col, std::uint32_t count,
                    const std::string& text);
  // Appends the rows to `out`: cells sorted by row then column, each row's texts joined
  // with TAB and ended by a line feed.
  void render(std::string& out);

 private:
  struct Cell {
    std::uint32_t row, col;
    std::string text;
  };
  std::uint64_t& budget_;
  std::vector<Cell> cells_;
};

class Workbook {
 public:
  virtual ~Workbook() = default;
  virtual std::size_t sheet_count() const = 0;
  // Reads sheet `index` into `cells`; throws (FormatError or another std::exception)
  // when the sheet cannot be read.
  virtual void read_sheet(std::size_t index, SheetCells& cells) = 0;
};

// Reads a ZIP member; throws LimitError on the inflate limit, else FormatError.
std::string read_zip_member(trelvik::ZipPackage& zip, const std::string& name);
// Throws LimitError when the package has reached its inflate limit, else FormatError.
[[noreturn]] void throw_zip_error(const trelvik::ZipPackage& zip, const std::string& text);

// The targets of a package part's internal relationships by id (the last one of an id
// wins).
std::unordered_map<std::string, std::string> internal_targets_by_id(
    const std::vector<Relationship>& rels);

// Each opener throws FormatError (with the reason) when the bytes are not a workbook of
// its format.
std::unique_ptr<Workbook> open_xls(std::shared_ptr<const std::string> data);
std::unique_ptr<Workbook> open_xlsx(std::shared_ptr<const std::string> data);
std::unique_ptr<Workbook> open_xlsb(std::shared_ptr<const std::string> data);
std::unique_ptr<Workbook> open_ods(std::shared_ptr<const std::string> data);

// The value of an RkNumber (XLS and XLSB): bit 0 = divided by 100, bit 1 = a 30-bit
// integer, else the high 30 bits of a double.
double rk_number(std::uint32_t rk);

// Error cell texts as spreadsheets show them, by BIFF error code (0x07 -> "#DIV/0!").
std::string error_code_text(std::uint8_t code);

// Decodes "_xHHHH_" escapes of OOXML strings ("_x000D_" -> CR, "_x005F_" -> "_").
std::string unescape_ooxml(std::string_view s);

}  // namespace trelvik
