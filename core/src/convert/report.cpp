/*
 * Builds the conversion report from a finished sheet and writes it as JSON in two forms.
 * build_conversion_report sorts SECTION_KEYS into populated and empty lists using sections_present
 * and adds the note of the language. The write_* functions assemble text by hand through
 * StraightObject, so members come out in the order the code names them. The *_to_json_value
 * functions build Value objects instead, which are printed with sorted keys. Both forms hold the
 * same members, and "compliance_diff" appears in either only when present.
 */
#include "convert/report.hpp"

#include <cstdint>

#include "json/write.hpp"

namespace trelvik {

// Indexed by language_index(): 0 Japanese, 1 English, 2 Simplified Chinese, 3 Traditional Chinese,
// the same order as DEFAULT_COUNTRY_BY_LANGUAGE.
const std::array<std::string_view, 4> STANDARDIZATION_NOTES = {
    "Section headings follow JIS Z 7253:2019. Section 1 uses '化学品及び会社情報' (JIS Z "
    "7253:2019); older source documents that use '製品及び会社情報' are normalised automatically.",
    "Section headings follow GHS Rev.10 / ISO 11014.",
    "Section headings follow GB/T 16483-2012.",
    "Section headings follow CNS 15030.",
};

namespace {

// Presence of each section of SECTION_KEYS, in the same order.
std::array<bool, 16> sections_present(const SdsRoot& s) {
  // The toxicological and ecological sections are lists, so a present but empty list counts as
  // empty. Every other section counts as soon as it is present.
  auto non_empty_list = [](const auto& list) { return list.has_value() && !list->empty(); };
  // Position i must be the section named by SECTION_KEYS[i]; reordering either list files sections
  // under the wrong key.
  return {s.identification.has_value(),
          s.hazard_identification.has_value(),
          s.composition.has_value(),
          s.first_aid_measures.has_value(),
          s.fire_fighting_measures.has_value(),
          s.accidental_release_measures.has_value(),
          s.handling_and_storage.has_value(),
          s.exposure_control.has_value(),
          s.physical_chemical_properties.has_value(),
          s.stability_reactivity.has_value(),
          non_empty_list(s.toxicological_information),
          non_empty_list(s.ecological_information),
          s.disposal_considerations.has_value(),
          s.transport_information.has_value(),
          s.regulatory_information.has_value(),
          s.other_information.has_value()};
}

Value string_array(const std::vector<std::string>& items) {
  Value a = Value::array();
  for (const std::string& s : items) a.push_back(s);
  return a;
}

// The indented text of `v` placed at nesting level `depth` (its inner lines shifted).
// The printer escapes line feeds inside strings, so every raw line feed is layout.
std::string pretty_at(const Value& v, std::size_t depth) {
  // Every line after the first gains depth * 2 spaces; the first line stays where the caller puts
  // it. Example: at depth 1, "[\n  \"a\"\n]" becomes "[\n    \"a\"\n  ]".
  const std::string flat = print_pretty(v);
  if (depth == 0) return flat;
  std::string out;
  out.reserve(flat.size() + 64);
  for (char c : flat) {
    out.push_back(c);
    if (c == '\n') out.append(depth * 2, ' ');
  }
  return out;
}

// An object written member by member in the order given; each member's text is already
// laid out for nesting level depth + 1.
class StraightObject {
 public:
  explicit StraightObject(std::size_t depth) : depth_(depth) {}
  void member(std::string_view key, const std::string& value_text) {
    // The opening brace is written together with the first member. An object that never receives a
    // member therefore has no text yet, and finish returns "{}".
    out_ += first_ ? "{\n" : ",\n";
    first_ = false;
    out_.append((depth_ + 1) * 2, ' ');
    append_json_string(out_, key);
    out_ += ": ";
    out_ += value_text;
  }
  // The value is laid out one level deeper than this object, because it sits inside the object's
  // braces.
  void value_member(std::string_view key, const Value& v) { member(key, pretty_at(v, depth_ + 1)); }
  // Moves out_ away, so each StraightObject yields its text once.
  std::string finish() {
    if (first_) return "{}";
    out_.push_back('\n');
    out_.append(depth_ * 2, ' ');
    out_.push_back('}');
    return std::move(out_);
  }

 private:
  std::size_t depth_;
  bool first_ = true;
  std::string out_;
};

}  // namespace

ConversionReport build_conversion_report(const SdsRoot& sheet, SourceLanguage language,
                                         bool language_auto_detected,
                                         std::vector<std::string> warnings) {
  ConversionReport r;
  const auto present = sections_present(sheet);
  for (std::size_t i = 0; i < SECTION_KEYS.size(); ++i)
    (present[i] ? r.populated_sections : r.empty_sections).emplace_back(SECTION_KEYS[i]);
  r.source_language = std::string(language_report_code(language));
  const std::uint8_t li = language_index(language);
  // Only indexes 0 to 3 pick a note; any higher index adds no note instead of reading past the
  // array.
  if (li < STANDARDIZATION_NOTES.size()) r.standardization_notes.emplace_back(STANDARDIZATION_NOTES[li]);
  r.language_auto_detected = language_auto_detected;
  r.warnings = std::move(warnings);
  return r;
}

std::string write_compliance_gap(const ComplianceGap& gap, std::size_t depth) {
  StraightObject o(depth);
  // The section number is stored as an unsigned 64-bit integer so the Value prints it as a plain
  // number.
  o.value_member("section", Value(static_cast<std::uint64_t>(gap.section)));
  o.value_member("field", Value(gap.field));
  o.value_member("severity", Value(gap.severity));
  o.value_member("requirement", Value(gap.requirement));
  o.value_member("recommendation", Value(gap.recommendation));
  return o.finish();
}

std::string write_compliance_diff(const ComplianceDiff& diff, std::size_t depth) {
  StraightObject o(depth);
  o.value_member("target_country", Value(diff.target_country));
  o.value_member("standard", Value(diff.standard));
  o.value_member("gap_count", Value(static_cast<std::uint64_t>(diff.gap_count)));
  std::string gaps;
  if (diff.gaps.empty()) {
    gaps = "[]";
  } else {
    gaps = "[";
    // Gap objects sit two levels below the diff: one level for the "gaps" member and one for the
    // array element. The closing bracket returns to depth + 1, the level of the member. Example: a
    // diff at depth 1 indents each gap by 6 spaces and ']' by 4.
    const std::size_t inner = depth + 2;
    bool first = true;
    for (const ComplianceGap& g : diff.gaps) {
      gaps += first ? "\n" : ",\n";
      first = false;
      gaps.append(inner * 2, ' ');
      gaps += write_compliance_gap(g, inner);
    }
    gaps.push_back('\n');
    gaps.append((depth + 1) * 2, ' ');
    gaps.push_back(']');
  }
  // member, not value_member: the array text is already laid out for this level and must not be
  // shifted again.
  o.member("gaps", gaps);
  return o.finish();
}

std::string write_report_pretty(const ConversionReport& r) {
  StraightObject o(0);
  o.value_member("source_language", Value(r.source_language));
  o.value_member("language_auto_detected", Value(r.language_auto_detected));
  o.value_member("populated_sections", string_array(r.populated_sections));
  o.value_member("empty_sections", string_array(r.empty_sections));
  o.value_member("standardization_notes", string_array(r.standardization_notes));
  o.value_member("warnings", string_array(r.warnings));
  // Depth 1, because the diff is a member of the top-level object at depth 0.
  if (r.compliance_diff) o.member("compliance_diff", write_compliance_diff(*r.compliance_diff, 1));
  return o.finish();
}

// No depth here: print_pretty lays the whole Value out when it is printed.
Value compliance_gap_to_json_value(const ComplianceGap& gap) {
  Value v = Value::object();
  v["section"] = static_cast<std::uint64_t>(gap.section);
  v["field"] = gap.field;
  v["severity"] = gap.severity;
  v["requirement"] = gap.requirement;
  v["recommendation"] = gap.recommendation;
  return v;
}

Value compliance_diff_to_json_value(const ComplianceDiff& diff) {
  Value v = Value::object();
  v["target_country"] = diff.target_country;
  v["standard"] = diff.standard;
  v["gap_count"] = static_cast<std::uint64_t>(diff.gap_count);
  Value gaps = Value::array();
  for (const ComplianceGap& g : diff.gaps) gaps.push_back(compliance_gap_to_json_value(g));
  v["gaps"] = std::move(gaps);
  return v;
}

Value report_to_json_value(const ConversionReport& r) {
  Value v = Value::object();
  v["source_language"] = r.source_language;
  v["language_auto_detected"] = r.language_auto_detected;
  v["populated_sections"] = string_array(r.populated_sections);
  v["empty_sections"] = string_array(r.empty_sections);
  v["standardization_notes"] = string_array(r.standardization_notes);
  v["warnings"] = string_array(r.warnings);
  // As in the straight form, the key is left out rather than set to null when there is no diff.
  if (r.compliance_diff) v["compliance_diff"] = compliance_diff_to_json_value(*r.compliance_diff);
  return v;
}

}  // namespace trelvik
