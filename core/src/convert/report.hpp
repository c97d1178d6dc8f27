#pragma once
// The conversion report: the language the source was taken to be, which sections the
// sheet holds, the section-heading note of that language, every warning line of the run
// and, with a target country, the compliance gaps. Two JSON forms: straight from the
// record in declared key order (bytes road) and as a JSON value, whose objects sort
// their keys (file road, which may add "enrichment_warnings").
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/options.hpp"
#include "checks/compliance.hpp"
#include "json/value.hpp"
#include "records/root.hpp"

namespace trelvik {

struct ConversionReport {
  std::string source_language;  // "ja", "en", "zh-CN" or "zh-TW"
  bool language_auto_detected = false;
  std::vector<std::string> populated_sections;  // section keys present, in section order
  std::vector<std::string> empty_sections;      // the others, in section order
  std::vector<std::string> standardization_notes;  // exactly one note, by language
  std::vector<std::string> warnings;
  std::optional<ComplianceDiff> compliance_diff;  // only with a target country
};

// The sixteen section keys in section order (the root's members without "Datasheet").
inline constexpr std::array<std::string_view, 16> SECTION_KEYS = {
    "Identification", "HazardIdentification", "Composition", "FirstAidMeasures",
    "FireFightingMeasures", "AccidentalReleaseMeasures", "HandlingAndStorage",
    "ExposureControlPersonalProtection", "PhysicalChemicalProperties", "StabilityReactivity",
    "ToxicologicalInformation", "EcologicalInformation", "DisposalConsiderations",
    "TransportInformation", "RegulatoryInformation", "OtherInformation"};

// The section-heading note of each language (indexed by language_index()).
extern const std::array<std::string_view, 4> STANDARDIZATION_NOTES;

// Fills the report; `compliance_diff` stays absent. `language` is never Auto. A section
// counts as populated when present (an empty record too); the two list sections only
// when they hold at least one entry. Pure; never fails.
ConversionReport build_conversion_report(const SdsRoot& sheet, SourceLanguage language,
                                         bool language_auto_detected,
                                         std::vector<std::string> warnings);

// The straight form: members in declared order, "compliance_diff" only when present,
// two-space indent, nothing pruned.
std::string write_report_pretty(const ConversionReport& report);
std::string write_compliance_diff(const ComplianceDiff& diff, std::size_t depth = 0);
std::string write_compliance_gap(const ComplianceGap& gap, std::size_t depth = 0);

// The value form (printed with sorted keys).
Value report_to_json_value(const ConversionReport& report);
Value compliance_diff_to_json_value(const ComplianceDiff& diff);
Value compliance_gap_to_json_value(const ComplianceGap& gap);

}  // namespace trelvik
