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

// A text that marks a lower-cased classification text as saying "not classified". Most
// count wherever they occur; the short "na" and "n/a" only as whole words, so that a real
// category such as "STOT SE 3 (narcotic effects)" is not taken for one.
struct ClassificationMarker {
  std::string_view text;
  bool whole_word;
};
inline constexpr std::array<ClassificationMarker, 21> NOT_CLASSIFIED_MARKERS = {{
    {"not classified", false}, {"not applicable", false}, {"n/a", true}, {"na", true},
    {"分類できない", false}, {"分類対象外", false}, {"区分外", false}, {"該当なし", false},
    {"データなし", false}, {"不适用", false}, {"不分类", false}, {"无资料", false}, {"分類不明", false},
    {"分类不明", false}, {"does not meet the criteria", false}, {"not a hazardous substance", false},
    {"not hazardous", false}, {"no classification", false}, {"not subject to classification", false},
    {"区分に該当しない", false}, {"分類基準に該当しない", false}}};

// Members of section 9 whose values have no unit by nature: no unit line below them.
inline constexpr std::array<std::string_view, 3> DIMENSIONLESS_PROPERTY_KEYS = {"PhValue", "PartitionCoefficient",
                                                                                "RelativeVapourDensity"};

// Names of quantities without a unit, sought in the "ItemName" of an entry (Densities,
// OtherPhysicalChemicalProperty, ...) after full-width forms are folded, white space runs
// made one space and ASCII letters lower-cased. Names in Latin letters count as whole
// words ("ph" is not found in "phase"); the Japanese and Chinese ones wherever they occur
// ("比重" also finds "蒸気比重" and "比重（相対密度）").
inline constexpr std::array<std::string_view, 28> DIMENSIONLESS_ITEM_NAMES = {
    "ph", "relative density", "specific gravity", "vapour density", "vapor density", "partition coefficient",
    "log kow", "log pow", "logkow", "logpow", "log p", "log ko/w", "evaporation rate", "refractive index",
    // Japanese
    "比重", "相対密度", "相対蒸気密度", "分配係数", "蒸発速度", "屈折率",
    // Chinese, simplified and traditional
    "相对密度", "相对蒸气密度", "分配系数", "蒸发速率", "折射率", "相對密度", "分配係數", "蒸發速率"};

// Transport goods that have no packing group: the UN numbers of aerosols and gas
// cartridges, and the classes 2 (gases, every division) and 7 (radioactive material).
inline constexpr std::array<std::string_view, 2> UN_NUMBERS_WITHOUT_PACKING_GROUP = {"1950", "2037"};
inline constexpr std::array<std::string_view, 2> CLASSES_WITHOUT_PACKING_GROUP = {"2", "7"};
// Words after which a transport text names the hazard class ("Class 2.1", "Classes: 2.1
// (8)", "Hazard class/division: 2.2", "クラス 2.2", "国連分類：2.1", "类别：2.1"), matched
// in the same folded form as the item names. The Chinese "第2类" form is read apart.
inline constexpr std::array<std::string_view, 7> TRANSPORT_CLASS_WORDS = {"class", "classes", "クラス", "分類",
                                                                          "分类",  "类别",    "類別"};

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
// "LowerValue", no "AdditionalInfo", and no "Unit" that is a non-blank string — unless
// the object lies below a member of DIMENSIONLESS_PROPERTY_KEYS or inside an object whose
// "ItemName" names a dimensionless quantity (itself included).
void check_values_have_units(const Value& value, std::vector<std::string>& lines);

// True when the item name names a quantity without a unit (DIMENSIONLESS_ITEM_NAMES).
bool is_dimensionless_item_name(std::string_view item_name);

// True when a section 14 entry's UN number or texts show goods that have no packing
// group: a UN number of UN_NUMBERS_WITHOUT_PACKING_GROUP, or a hazard class of
// CLASSES_WITHOUT_PACKING_GROUP named in one of `texts`.
bool has_no_packing_group(std::string_view un_no, const std::vector<std::string>& texts);

}  // namespace trelvik
