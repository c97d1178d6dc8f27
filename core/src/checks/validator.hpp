#pragma once
// The sheet validator: one English line per problem found in an SDS sheet — sections not
// extracted, unknown GHS codes, malformed CAS numbers, implausible dates and names,
// concentrations outside 0-100 %, incomplete labelling and transport data, duplicate
// codes and physical values without a unit. Lines that carry a level and a rule start
// with two bracketed tags ("[HIGH][S14-UN-INCOMPLETE] ..."); the others are plain text.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "json/value.hpp"
#include "records/root.hpp"

namespace trelvik {

// Product names that only stand in for a real one, compared after trimming and
// lower-casing; the empty text is one of them.
inline constexpr std::array<std::string_view, 12> PLACEHOLDER_NAMES = {
    "na", "n/a", "不明", "未定", "unknown", "product", "substance", "物質名", "製品名", "化学物質",
    "chemical substance", ""};

// Substrings of a lower-cased classification text that mean "not classified". The bare
// "na" is a marker too, so any text holding those two letters in a row counts (a
// "narcotic effects" category included): the check errs towards silence.
inline constexpr std::array<std::string_view, 14> NOT_CLASSIFIED_MARKERS = {
    "not classified", "not applicable", "n/a", "na", "分類できない", "分類対象外", "区分外",
    "該当なし", "データなし", "不适用", "不分类", "无资料", "分類不明", "分类不明"};

// Runs every check over the sheet, in a fixed order, and gives the lines; empty when no
// check fired. Never fails and never changes the sheet.
std::vector<std::string> validate_datasheet(const SdsRoot& root);

// True when the text, trimmed and lower-cased, is one of PLACEHOLDER_NAMES.
bool is_placeholder_value(std::string_view text);

// True when the trimmed text holds a run of exactly 4 or 8 ASCII digits that begins with
// "1" or "2" (a year, or a date written YYYYMMDD), or holds "年" and an ASCII digit.
bool looks_like_date(std::string_view text);

// Appends every string value of the tree (array elements in order, object members in key
// order; keys themselves are not collected).
void collect_json_strings(const Value& value, std::vector<std::string>& out);

// Appends one S9-VALUE-WITHOUT-UNIT line for every object in the tree (visited depth
// first, an object before its members) that holds "ExactValue", "UpperValue" or
// "LowerValue", no "AdditionalInfo", and no "Unit" that is a non-blank string.
void check_values_have_units(const Value& value, std::vector<std::string>& lines);

}  // namespace trelvik
