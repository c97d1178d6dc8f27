/*
 * Decides which of a target country's SDS requirements a sheet fails and reports them as warning
 * lines or structured gaps. Four requirement tests read the sheet: an emergency phone, a named
 * country law, Chinese exposure-limit keywords in section 8, and acute-toxicity exposure routes.
 * Two constant tables pair countries with requirements, one holding warning text and one holding
 * gap details. check_country_rules and compliance_gaps scan their table, keep the rows of the
 * requested country, and emit a row only when is_met returns false for its requirement.
 */
#include "checks/compliance.hpp"

#include <algorithm>

namespace trelvik {
namespace {

// The record's compact JSON text (declared field order, absent fields left out,
// non-ASCII as it is) holds one of the keywords.
template <class R>
bool text_mentions(const R& rec, std::span<const std::string_view> keywords) {
  // The whole record is serialized for each test, so keywords also match member names and text
  // nested at any depth. The matching is a case-sensitive substring search, and the first keyword
  // found ends it.
  const std::string text = record_to_json_text(rec);
  return std::any_of(keywords.begin(), keywords.end(),
                     [&](std::string_view k) { return text.find(k) != std::string::npos; });
}

template <class Company>
bool company_has_emergency_phone(const std::optional<Company>& company) {
  // A missing company or a missing emergency contact list counts as no phone. An empty phone
  // string does not count, but any other string does.
  if (!company || !company->emergency_contact) return false;
  const auto& contacts = *company->emergency_contact;
  return std::any_of(contacts.begin(), contacts.end(),
                     [](const auto& c) { return c.phone && !c.phone->empty(); });
}

bool has_acute_toxicity_route(const SdsRoot& root) {
  if (!root.toxicological_information) return false;
  const auto& entries = *root.toxicological_information;
  return std::any_of(entries.begin(), entries.end(), [](const ToxicologicalInformation& t) {
    // Only the presence of a non-empty exposure route is tested, not which routes are listed or
    // whether values are given.
    return t.acute_toxicity && t.acute_toxicity->exposure_route && !t.acute_toxicity->exposure_route->empty();
  });
}

// Section 15 names one of the country's laws; for Japan, filling one of the members kept
// for Japanese laws does too. A sheet that lists only foreign laws leaves the reader
// without the regulatory status the standard asks for.
bool names_country_law(const SdsRoot& root, TargetCountry country) {
  if (!root.regulatory_information) return false;
  const RegulatoryInformation& reg = *root.regulatory_information;
  // For Japan the mere presence of one of these members is enough, whatever it holds. Other
  // countries, and Japan without them, are decided by the keyword search alone.
  if (country == TargetCountry::Japan && (reg.isha || reg.prtr_law || reg.pdsca)) return true;
  return text_mentions(reg, country_law_keywords(country));
}

bool mentions_china_oel(const SdsRoot& root) {
  // An absent section 8 counts as not mentioning any limit.
  return root.exposure_control && text_mentions(*root.exposure_control, CHINA_OEL_KEYWORDS);
}

// Field paths shared by several gap rules below.
constexpr std::string_view EMERGENCY_CONTACT_FIELD = "Identification.SupplierInformation.EmergencyContact";
constexpr std::string_view OTHER_LEGISLATION_FIELD = "RegulatoryInformation.OtherLegislation";

}  // namespace

// The spans point at the namespace-scope keyword arrays, so they stay valid after return. A value
// outside the four countries gets an empty span, which matches nothing.
std::span<const std::string_view> country_law_keywords(TargetCountry country) {
  switch (country) {
    case TargetCountry::Japan: return JAPAN_LAW_KEYWORDS;
    case TargetCountry::China: return CHINA_LAW_KEYWORDS;
    case TargetCountry::Taiwan: return TAIWAN_LAW_KEYWORDS;
    case TargetCountry::Korea: return KOREA_LAW_KEYWORDS;
  }
  return {};
}

std::string_view target_country_name(TargetCountry country) {
  switch (country) {
    case TargetCountry::Japan: return "Japan";
    case TargetCountry::China: return "China";
    case TargetCountry::Taiwan: return "Taiwan";
    case TargetCountry::Korea: return "Korea";
  }
  // A value outside the four countries gets an empty name.
  return "";
}

bool mentions_any_keyword(const SdsRoot& root, std::span<const std::string_view> keywords) {
  return root.regulatory_information && text_mentions(*root.regulatory_information, keywords);
}

bool has_emergency_phone(const SdsRoot& root) {
  if (!root.identification) return false;
  // The supplier is tested first; the domestic manufacturer is tested only when the supplier has
  // no emergency phone.
  return company_has_emergency_phone(root.identification->supplier_information) ||
         company_has_emergency_phone(root.identification->domestic_manufacturer_information);
}

namespace {

// What a country's rule looks for in the sheet.
enum class Requirement {
  EmergencyPhone,              // has_emergency_phone
  LawReference,                // names_country_law
  OccupationalExposureLimits,  // Chinese exposure-limit keywords in section 8
  AcuteToxicityRoutes,         // an acute-toxicity entry with exposure routes
};

bool is_met(Requirement requirement, const SdsRoot& root, TargetCountry country) {
  switch (requirement) {
    case Requirement::EmergencyPhone: return has_emergency_phone(root);
    case Requirement::LawReference: return names_country_law(root, country);
    case Requirement::OccupationalExposureLimits: return mentions_china_oel(root);
    case Requirement::AcuteToxicityRoutes: return has_acute_toxicity_route(root);
  }
  // A requirement not handled by the switch counts as met, so it never yields a warning or a gap.
  return true;
}

// A warning line for a requirement the sheet does not meet; in report order per country.
struct WarningRule {
  TargetCountry country;
  Requirement requirement;
  std::string_view line;
};

// No row here names Japan, so Japan never gets warning lines. Row order is the order of the
// returned lines for each country.
constexpr WarningRule WARNING_RULES[] = {
    {TargetCountry::China, Requirement::EmergencyPhone,
     "WARN: [China] Section 1: 24-hour emergency contact (紧急电话) is mandatory under GB/T 16483 but was "
     "not found."},
    {TargetCountry::China, Requirement::LawReference,
     "WARN: [China] Section 15: GB/T 16483 requires reference to 危险化学品目录 / GB 13690 in "
     "RegulatoryInformation, but none found."},
    {TargetCountry::Taiwan, Requirement::EmergencyPhone,
     "WARN: [Taiwan] Section 1: emergency contact information is required by CNS 15030 but was not found."},
    {TargetCountry::Korea, Requirement::EmergencyPhone,
     "WARN: [Korea] Section 1: emergency contact (e.g. 1588-9119) is required by K-GHS but was not found."},
};

// A gap for a requirement the sheet does not meet; in report order per country.
struct GapRule {
  TargetCountry country;
  Requirement requirement;
  std::uint8_t section;
  std::string_view field;
  std::string_view severity;
  std::string_view requirement_text;
  std::string_view recommendation;
};

// Japan has one row, China four, and Taiwan and Korea two each. Within a country the table order
// becomes the order of ComplianceDiff::gaps, and every column is copied into the gap as it stands.
constexpr GapRule GAP_RULES[] = {
    {TargetCountry::Japan, Requirement::LawReference, 15, "RegulatoryInformation", "Advisory",
     "JIS Z 7253 §15 should reference applicable Japanese laws (労働安全衛生法, PRTR法, 毒物劇物取締法, "
     "etc.).",
     "Populate RegulatoryInformation.ISHA or RegulatoryInformation.PRTRLaw with the substance's Japanese "
     "regulatory status."},
    {TargetCountry::China, Requirement::EmergencyPhone, 1, EMERGENCY_CONTACT_FIELD, "Critical",
     "GB/T 16483 §5.1 mandates a 24-hour emergency telephone number (紧急电话 / 24小时应急电话) on every "
     "SDS.",
     "Add an EmergencyContact entry with Phone set to the 24-hour emergency line and WorkingHours set to "
     "'24小时'."},
    {TargetCountry::China, Requirement::OccupationalExposureLimits, 8, "ExposureControlPersonalProtection", "Major",
     "GB/T 17519 §8 requires Chinese occupational exposure limits (职业接触限值) referencing GBZ 2 where "
     "values exist.",
     "Add OEL values from GBZ 2 (Chinese OSHA standard) into "
     "ExposureControlPersonalProtection.OccupationalExposureLimits."},
    {TargetCountry::China, Requirement::AcuteToxicityRoutes, 11, "ToxicologicalInformation[].AcuteToxicity", "Major",
     "GB/T 16483 requires acute toxicity data (LD50/LC50) for all relevant exposure routes, including "
     "GHS Category 5 (oral LD50 2000–5000 mg/kg) where applicable.",
     "Extract and populate AcuteToxicity.ExposureRoute entries for oral, dermal, and inhalation routes "
     "with LD50/LC50 values."},
    {TargetCountry::China, Requirement::LawReference, 15, OTHER_LEGISLATION_FIELD, "Critical",
     "GB/T 16483 §15 requires explicit reference to the Hazardous Chemicals Catalogue (危险化学品目录) "
     "and GB 13690 classification.",
     "Add entries in RegulatoryInformation.OtherLegislation referencing 危险化学品目录 and GB 13690/GB "
     "30000 series."},
    {TargetCountry::Taiwan, Requirement::EmergencyPhone, 1, EMERGENCY_CONTACT_FIELD, "Major",
     "CNS 15030 requires emergency contact information including reference to the National Fire Agency "
     "hotline.",
     "Add EmergencyContact referencing 行政院環境保護署 (EPA) or 消防署 毒化災防救諮詢中心 "
     "(0800-073-001)."},
    {TargetCountry::Taiwan, Requirement::LawReference, 15, OTHER_LEGISLATION_FIELD, "Advisory",
     "CNS 15030 §15 should reference applicable Taiwanese law, including 毒性及關注化學物質管理法 for "
     "listed substances.",
     "Add OtherLegislation entry for 毒性及關注化學物質管理法 if the substance is on the Taiwan EPA's "
     "toxic chemicals list."},
    {TargetCountry::Korea, Requirement::EmergencyPhone, 1, EMERGENCY_CONTACT_FIELD, "Critical",
     "K-GHS (산업안전보건법 별표 18) requires an emergency contact phone number (국가 응급 대응: "
     "1588-9119 or equivalent).",
     "Add EmergencyContact with Phone set to the Korean emergency response line (1588-9119) or supplier "
     "emergency number."},
    {TargetCountry::Korea, Requirement::LawReference, 15, OTHER_LEGISLATION_FIELD, "Major",
     "K-GHS requires applicable Korean laws (산업안전보건법, 화학물질관리법 / K-REACH) to be listed in "
     "Section 15.",
     "Add OtherLegislation entries referencing K-REACH registration status and 산업안전보건법 "
     "classification."},
};

}  // namespace

std::vector<std::string> check_country_rules(const SdsRoot& root, TargetCountry country) {
  std::vector<std::string> lines;
  // Lines follow table order. Each rule of the country is tested on its own, and a met requirement
  // adds nothing.
  for (const WarningRule& rule : WARNING_RULES)
    if (rule.country == country && !is_met(rule.requirement, root, country)) lines.emplace_back(rule.line);
  return lines;
}

ComplianceDiff compliance_gaps(const SdsRoot& root, TargetCountry country) {
  ComplianceDiff diff;
  diff.target_country = std::string(target_country_name(country));
  // country_index gives the position of the country in COMPLIANCE_STANDARDS, which is ordered
  // Japan, China, Taiwan, Korea.
  diff.standard = std::string(COMPLIANCE_STANDARDS[country_index(country)]);
  for (const GapRule& rule : GAP_RULES) {
    if (rule.country != country || is_met(rule.requirement, root, country)) continue;
    diff.gaps.push_back(ComplianceGap{rule.section, std::string(rule.field), std::string(rule.severity),
                                      std::string(rule.requirement_text), std::string(rule.recommendation)});
  }
  // gap_count is set after the loop so it equals gaps.size(). A sheet that meets every check gives
  // zero gaps but still names the country and its standard.
  diff.gap_count = diff.gaps.size();
  return diff;
}

}  // namespace trelvik
