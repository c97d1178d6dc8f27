#pragma once
// The spreadsheet reader: XLS (BIFF8, BIFF5), XLSX/XLSM, XLSB and
// OpenDocument workbooks, every sheet's rows as TAB-joined cell display texts.
#include <filesystem>
#include <string>
#include <string_view>

#include "base/error.hpp"

namespace trelvik {

// Opens the workbook (format by the extension exactly as written: "xls"/"xla" XLS,
// "xlsx"/"xlsm"/"xlam" XLSX, "xlsb" XLSB, "ods" OpenDocument; any other extension tries
// those four in this order, failing with "Cannot detect file format"), then writes for
// every sheet in workbook order, row by row, the non-empty cell display texts joined with
// TAB and a line feed; rows without text are skipped, a sheet that cannot be read is
// skipped. Error: ConvertError::Extraction "xlsx open failed: {}". Blocking.
ConvertResult<std::string> extract_spreadsheet_text(const std::filesystem::path& path);

// The same for workbook bytes in memory, `extension` choosing the format as above.
ConvertResult<std::string> extract_spreadsheet_text_from_bytes(std::string data,
                                                               std::string_view extension);

// Display text of a floating-point cell: the shortest decimal form that reads back to the
// same value, in plain notation, without ".0" for whole numbers (12.5, 3, 0.1, -0,
// 100000000000000000000).
std::string spreadsheet_number_text(double value);

}  // namespace trelvik
