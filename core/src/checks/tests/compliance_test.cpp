/*
 * Tests the per-country compliance checks. Each case parses a sheet from JSON and compares two
 * results: the WARN lines from check_country_rules, and the ComplianceDiff from compliance_gaps,
 * whose country name, standard, count and full gap records must all match. The tables cover empty
 * sheets, one sheet that satisfies every country, Japan's section 15 in the forms real sheets use,
 * keyword matching over the record's JSON text, acute toxicity routes and emergency phones. Each
 * expected gap list also fixes the order of the gaps: section 1 comes first and section 15 comes
 * last. Later tests depend on this when they read front() and back().
 */
#include "checks/compliance.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace trelvik {
namespace {

// Returns an empty SdsRoot when parsing fails. The failure is recorded as a non-fatal expectation
// with the parser's display text, so the rest of the test still runs and reports its own
// mismatches.
SdsRoot sheet(std::string_view json) {
  auto r = parse_sds_root(json);
  // The ternary reads error() only when parsing failed, so a successful result never has its error
  // side touched.
  EXPECT_TRUE(r.ok()) << (r.ok() ? "" : r.error().display());
  return r.ok() ? std::move(r).value() : SdsRoot{};
}

// Every section the country checks look at, filled so that no check fires.
constexpr std::string_view COMPLETE_SHEET = R"({
  "Identification": {"SupplierInformation": {"EmergencyContact": [{"Phone": "+86 532 8388 9090"}]}},
  "ExposureControlPersonalProtection": {"AdditionalInfo": {"FullText": "GBZ 2.1-2019"}},
  "ToxicologicalInformation": [{"AcuteToxicity": {"ExposureRoute": [{"ExposureRouteName": "oral"}]}}],
  "RegulatoryInformation": {"OtherLegislation": {"Legislation": [
    {"LegislationName": "危险化学品目录"}, {"LegislationName": "職業安全衛生法"},
    {"LegislationName": "KOSHA"}, {"LegislationName": "労働安全衛生法"}]}}
})";

// Each expected gap is written out in full: section number, field path, severity, the requirement
// text and the suggested remedy. Because of this, EXPECT_EQ on the gap vectors checks every word
// the checker emits, not just which checks fired.
const ComplianceGap JAPAN_REGULATORY = {
    15, "RegulatoryInformation", "Advisory",
    "JIS Z 7253 §15 should reference applicable Japanese laws (労働安全衛生法, PRTR法, 毒物劇物取締法, etc.).",
    "Populate RegulatoryInformation.ISHA or RegulatoryInformation.PRTRLaw with the substance's Japanese regulatory status."};
// Section 1 is Critical for China and Korea but only Major for Taiwan, and that holds even for the
// same field path. Severity therefore belongs to the country rule, not to the path.
const ComplianceGap CHINA_PHONE = {
    1, "Identification.SupplierInformation.EmergencyContact", "Critical",
    "GB/T 16483 §5.1 mandates a 24-hour emergency telephone number (紧急电话 / 24小时应急电话) on every SDS.",
    "Add an EmergencyContact entry with Phone set to the 24-hour emergency line and WorkingHours set to '24小时'."};
// Only China has section 8 and section 11 gaps. An empty Chinese sheet yields four gaps, while
// Taiwan and Korea each yield two.
const ComplianceGap CHINA_OEL = {
    8, "ExposureControlPersonalProtection", "Major",
    "GB/T 17519 §8 requires Chinese occupational exposure limits (职业接触限值) referencing GBZ 2 where values exist.",
    "Add OEL values from GBZ 2 (Chinese OSHA standard) into ExposureControlPersonalProtection.OccupationalExposureLimits."};
const ComplianceGap CHINA_ACUTE = {
    11, "ToxicologicalInformation[].AcuteToxicity", "Major",
    "GB/T 16483 requires acute toxicity data (LD50/LC50) for all relevant exposure routes, including GHS Category 5 (oral LD50 2000–5000 mg/kg) where applicable.",
    "Extract and populate AcuteToxicity.ExposureRoute entries for oral, dermal, and inhalation routes with LD50/LC50 values."};
const ComplianceGap CHINA_LAWS = {
    15, "RegulatoryInformation.OtherLegislation", "Critical",
    "GB/T 16483 §15 requires explicit reference to the Hazardous Chemicals Catalogue (危险化学品目录) and GB 13690 classification.",
    "Add entries in RegulatoryInformation.OtherLegislation referencing 危险化学品目录 and GB 13690/GB 30000 series."};
const ComplianceGap TAIWAN_PHONE = {
    1, "Identification.SupplierInformation.EmergencyContact", "Major",
    "CNS 15030 requires emergency contact information including reference to the National Fire Agency hotline.",
    "Add EmergencyContact referencing 行政院環境保護署 (EPA) or 消防署 毒化災防救諮詢中心 (0800-073-001)."};
const ComplianceGap TAIWAN_LAWS = {
    15, "RegulatoryInformation.OtherLegislation", "Advisory",
    "CNS 15030 §15 should reference applicable Taiwanese law, including 毒性及關注化學物質管理法 for listed substances.",
    "Add OtherLegislation entry for 毒性及關注化學物質管理法 if the substance is on the Taiwan EPA's toxic chemicals list."};
const ComplianceGap KOREA_PHONE = {
    1, "Identification.SupplierInformation.EmergencyContact", "Critical",
    "K-GHS (산업안전보건법 별표 18) requires an emergency contact phone number (국가 응급 대응: 1588-9119 or equivalent).",
    "Add EmergencyContact with Phone set to the Korean emergency response line (1588-9119) or supplier emergency number."};
const ComplianceGap KOREA_LAWS = {
    15, "RegulatoryInformation.OtherLegislation", "Major",
    "K-GHS requires applicable Korean laws (산업안전보건법, 화학물질관리법 / K-REACH) to be listed in Section 15.",
    "Add OtherLegislation entries referencing K-REACH registration status and 산업안전보건법 classification."};

// WARN lines are separate from gaps. An empty Chinese sheet gives these two lines but four gaps,
// so the section 8 and 11 gaps have no line. Taiwan and Korea give only a phone line, and Japan
// gives none.
const char* const CHINA_PHONE_LINE =
    "WARN: [China] Section 1: 24-hour emergency contact (紧急电话) is mandatory under GB/T 16483 but was not found.";
const char* const CHINA_LAW_LINE =
    "WARN: [China] Section 15: GB/T 16483 requires reference to 危险化学品目录 / GB 13690 in RegulatoryInformation, but none found.";

TEST(Compliance, EachCountryOnEmptyAndCompleteSheets) {
  // Each case holds the country, the sheet, the name and standard the diff must carry, the
  // expected warning lines in order, and the expected gaps in order.
  const struct {
    TargetCountry country;
    std::string_view json;
    std::string name, standard;
    std::vector<std::string> lines;
    std::vector<ComplianceGap> gaps;
  } cases[] = {
      {TargetCountry::Japan, "{}", "Japan", "JIS Z 7253 / MHLW", {}, {JAPAN_REGULATORY}},
      {TargetCountry::Japan, COMPLETE_SHEET, "Japan", "JIS Z 7253 / MHLW", {}, {}},
      // A section 15 that names no Japanese law leaves the Japanese reader without one.
      {TargetCountry::Japan, R"({"RegulatoryInformation": {}})", "Japan", "JIS Z 7253 / MHLW", {}, {JAPAN_REGULATORY}},
      {TargetCountry::China, "{}", "China", "GB/T 16483-2008 / GB/T 17519-2013",
       {CHINA_PHONE_LINE, CHINA_LAW_LINE}, {CHINA_PHONE, CHINA_OEL, CHINA_ACUTE, CHINA_LAWS}},
      {TargetCountry::China, COMPLETE_SHEET, "China", "GB/T 16483-2008 / GB/T 17519-2013", {}, {}},
      {TargetCountry::Taiwan, "{}", "Taiwan", "CNS 15030",
       {"WARN: [Taiwan] Section 1: emergency contact information is required by CNS 15030 but was not found."},
       {TAIWAN_PHONE, TAIWAN_LAWS}},
      {TargetCountry::Taiwan, COMPLETE_SHEET, "Taiwan", "CNS 15030", {}, {}},
      {TargetCountry::Korea, "{}", "Korea", "K-GHS Rev.6 (산업안전보건법)",
       {"WARN: [Korea] Section 1: emergency contact (e.g. 1588-9119) is required by K-GHS but was not found."},
       {KOREA_PHONE, KOREA_LAWS}},
      {TargetCountry::Korea, COMPLETE_SHEET, "Korea", "K-GHS Rev.6 (산업안전보건법)", {}, {}},
  };
  for (const auto& c : cases) {
    // The first 40 bytes of the JSON are enough to tell "{}" from COMPLETE_SHEET and the other
    // sheets in the failure trace.
    SCOPED_TRACE(c.name + " " + std::string(c.json.substr(0, 40)));
    const SdsRoot root = sheet(c.json);
    EXPECT_EQ(check_country_rules(root, c.country), c.lines);
    const ComplianceDiff diff = compliance_gaps(root, c.country);
    EXPECT_EQ(diff.target_country, c.name);
    EXPECT_EQ(diff.standard, c.standard);
    // gap_count is checked alongside the list itself, so a diff whose count disagrees with its
    // gaps still fails.
    EXPECT_EQ(diff.gap_count, c.gaps.size());
    EXPECT_EQ(diff.gaps, c.gaps);
  }
}

// Section 15 for Japan, as real sheets write it: a Japan-specific member or a Japanese
// law's name anywhere meets it; foreign laws alone do not.
TEST(Compliance, JapanNeedsAJapaneseLaw) {
  // Two cases mark the boundary of the rule. In "an empty PRTR member", the presence of a
  // Japan-specific member is enough even when it holds nothing. In "EU and Korean laws", text
  // naming only other countries' laws leaves the gap open.
  const struct {
    const char* why;
    std::string_view json;
    bool gap;
  } cases[] = {
      {"no section 15", "{}", true},
      {"US laws only", R"({"RegulatoryInformation": {"OtherLegislation": {"Legislation": [
          {"LegislationName": "SARA 313", "Regulations": [{"RegulationName": "Methanol (67-56-1) 100%"}]},
          {"LegislationName": "TSCA", "Regulations": [{"RegulationName": "All components are listed on the TSCA Inventory."}]},
          {"LegislationName": "California Proposition 65",
           "Regulations": [{"AdditionalInfo": {"FullText": ["WARNING: This product can expose you to Methanol."]}}]},
          {"LegislationName": "New Jersey Right To Know"}]}}})",
       true},
      {"EU and Korean laws", R"({"RegulatoryInformation": {"AdditionalInfo": {"FullText": [
          "REACH Annex XVII: not restricted", "K-REACH: registered"]}}})",
       true},
      {"the ISHA by name", R"({"RegulatoryInformation": {"OtherLegislation": {"Legislation": [
          {"LegislationName": "労働安全衛生法", "Regulations": [{"RegulationName": "名称等を表示すべき危険物及び有害物"}]}]}}})",
       false},
      {"an ISHA member", R"j({"RegulatoryInformation": {"ISHA": {"ISHAregulation": [
          {"RegulationName": "Notifiable substance (Art. 57-2)"}]}}})j",
       false},
      {"an empty PRTR member", R"({"RegulatoryInformation": {"PRTRLaw": {}}})", false},
      {"a PDSCA member", R"({"RegulatoryInformation": {"PDSCA": {"AdditionalInfo": {"FullText": ["劇物"]}}}})", false},
      {"the Fire Service Act in a text", R"({"RegulatoryInformation": {"AdditionalInfo": {"FullText": [
          "消防法：第4類引火性液体、アルコール類"]}}})",
       false},
      {"a Japanese law in English", R"({"RegulatoryInformation": {"OtherLegislation": {"Legislation": [
          {"LegislationName": "Japan Industrial Safety and Health Law"}]}}})",
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    const SdsRoot root = sheet(c.json);
    // In every case here Japan produces no warning line. Its missing section 15 shows only as the
    // Advisory gap.
    EXPECT_TRUE(check_country_rules(root, TargetCountry::Japan).empty());
    const ComplianceDiff diff = compliance_gaps(root, TargetCountry::Japan);
    // The expected list is either empty or exactly JAPAN_REGULATORY, so no other Japanese check
    // may fire on these sheets.
    EXPECT_EQ(diff.gaps, c.gap ? std::vector<ComplianceGap>{JAPAN_REGULATORY} : std::vector<ComplianceGap>{});
    EXPECT_EQ(diff.gap_count, c.gap ? 1u : 0u);
  }
}

// Which single China check is satisfied by one piece of text: the keyword tests run on the
// record's compact JSON text, member names and AdditionalInfo included.
TEST(Compliance, KeywordTestsOnCompactJsonText) {
  // The laws field is the expected result of mentions_any_keyword. The rows show that the spaced
  // and unspaced forms "GB 13690" and "GB13690" both count, and that lower-case "gb 13690" and
  // "k-reach" do not. Text under an ItemName member or inside an ISHA member counts too, because
  // the whole compact JSON is searched.
  const struct {
    TargetCountry country;
    std::string_view json;
    bool laws;  // mentions_any_keyword with the country's law words
  } cases[] = {
      {TargetCountry::China, R"({"RegulatoryInformation": {"AdditionalInfo": {"FullText": "分类 GB13690"}}})", true},
      {TargetCountry::China, R"({"RegulatoryInformation": {"AdditionalInfo": {"ItemName": "GB 30000.2"}}})", true},
      {TargetCountry::China, R"({"RegulatoryInformation": {"AdditionalInfo": {"FullText": "gb 13690"}}})", false},
      {TargetCountry::China, R"({"RegulatoryInformation": {}})", false},
      {TargetCountry::China, "{}", false},
      {TargetCountry::Taiwan, R"({"RegulatoryInformation": {"ISHA": {"AdditionalInfo": {"FullText": "職業安全衛生法"}}}})", true},
      {TargetCountry::Taiwan, R"({"RegulatoryInformation": {"AdditionalInfo": {"FullText": "毒性及關注化學物質管理法"}}})", true},
      {TargetCountry::Korea, R"({"RegulatoryInformation": {"AdditionalInfo": {"FullText": "KOSHA"}}})", true},
      {TargetCountry::Korea, R"({"RegulatoryInformation": {"AdditionalInfo": {"FullText": "k-reach"}}})", false},
      {TargetCountry::Japan, R"({"RegulatoryInformation": {"AdditionalInfo": {"FullText": "KOSHA"}}})", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.json));
    const SdsRoot root = sheet(c.json);
    EXPECT_EQ(mentions_any_keyword(root, country_law_keywords(c.country)), c.laws);
    // For Japan only the keyword result is compared; Japan's section 15 rule is covered by
    // JapanNeedsAJapaneseLaw. The Japan row also shows that "KOSHA" is not one of Japan's law
    // words.
    if (c.country == TargetCountry::Japan) continue;
    const ComplianceDiff diff = compliance_gaps(root, c.country);
    // This relies on the law gap being the last one for China, Taiwan and Korea. If a section 15
    // gap is present, back() finds it.
    const bool law_gap = !diff.gaps.empty() && diff.gaps.back().section == 15;
    EXPECT_EQ(law_gap, !c.laws);
  }

  // Section 8 for China: any text holding a GBZ word, member names included.
  const struct {
    // Section 8 is met by "GBZ 2.1" in FullText or "职业卫生" in an ItemName. Lower-case "gbz" and an
    // empty section both leave the gap.
    std::string_view json;
    bool gap;
  } oel[] = {
      {R"({"ExposureControlPersonalProtection": {"AdditionalInfo": {"FullText": "GBZ 2.1"}}})", false},
      {R"({"ExposureControlPersonalProtection": {"AdditionalInfo": {"ItemName": "职业卫生"}}})", false},
      {R"({"ExposureControlPersonalProtection": {"AdditionalInfo": {"FullText": "gbz"}}})", true},
      {R"({"ExposureControlPersonalProtection": {}})", true},
  };
  for (const auto& c : oel) {
    SCOPED_TRACE(std::string(c.json));
    const ComplianceDiff diff = compliance_gaps(sheet(c.json), TargetCountry::China);
    // any_of is used here because section 8 sits in the middle of China's gap list, not at either
    // end.
    const bool gap = std::any_of(diff.gaps.begin(), diff.gaps.end(), [](const auto& g) { return g.section == 8; });
    EXPECT_EQ(gap, c.gap);
  }
}

// The gap closes as soon as any ToxicologicalInformation entry has an AcuteToxicity with at least
// one ExposureRoute, even an empty {}. Entries before it that lack AcuteToxicity do not matter. An
// empty list, a missing route list and an empty route list all leave the gap.
TEST(Compliance, AcuteToxicityNeedsOneExposureRoute) {
  const struct {
    std::string_view json;
    bool gap;
  } cases[] = {
      {R"({"ToxicologicalInformation": []})", true},
      {R"({"ToxicologicalInformation": [{"AcuteToxicity": {}}]})", true},
      {R"({"ToxicologicalInformation": [{"AcuteToxicity": {"ExposureRoute": []}}]})", true},
      {R"({"ToxicologicalInformation": [{}, {"AcuteToxicity": {"ExposureRoute": [{}]}}]})", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.json));
    const ComplianceDiff diff = compliance_gaps(sheet(c.json), TargetCountry::China);
    const bool gap = std::any_of(diff.gaps.begin(), diff.gaps.end(), [](const auto& g) { return g.section == 11; });
    EXPECT_EQ(gap, c.gap);
  }
}

// has_emergency_phone looks for an EmergencyContact entry whose Phone is non-empty, under either
// SupplierInformation or DomesticManufacturerInformation. The supplier's own Phone does not count.
// A lone space does count, since it is not trimmed, and an empty Phone next to a filled one still
// passes.
TEST(Compliance, EmergencyPhoneRules) {
  const struct {
    std::string_view json;
    bool phone;
  } cases[] = {
      {"{}", false},
      {R"({"Identification": {}})", false},
      {R"({"Identification": {"SupplierInformation": {"Phone": "03-1234-5678"}}})", false},  // company phone only
      {R"({"Identification": {"SupplierInformation": {"EmergencyContact": []}}})", false},
      {R"({"Identification": {"SupplierInformation": {"EmergencyContact": [{"Name": "desk"}]}}})", false},
      {R"({"Identification": {"SupplierInformation": {"EmergencyContact": [{"Phone": ""}]}}})", false},
      {R"({"Identification": {"SupplierInformation": {"EmergencyContact": [{"Phone": " "}]}}})", true},
      {R"({"Identification": {"SupplierInformation": {"EmergencyContact": [{"Phone": ""}, {"Phone": "119"}]}}})", true},
      {R"({"Identification": {"DomesticManufacturerInformation": {"EmergencyContact": [{"Phone": "119"}]}}})", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.json));
    const SdsRoot root = sheet(c.json);
    EXPECT_EQ(has_emergency_phone(root), c.phone);
    for (TargetCountry country : {TargetCountry::China, TargetCountry::Taiwan, TargetCountry::Korea}) {
      const std::vector<std::string> lines = check_country_rules(root, country);
      // The phone warning, when present, is the first line; the law line may follow it on these
      // sheets. So only front() is searched for "Section 1:".
      const bool phone_line = !lines.empty() && lines.front().find("Section 1:") != std::string::npos;
      EXPECT_EQ(phone_line, !c.phone);
      const ComplianceDiff diff = compliance_gaps(root, country);
      // front() needs at least one gap. None of these sheets names a law, so each of the three
      // countries reports at least its section 15 gap.
      EXPECT_EQ(diff.gaps.front().section == 1, !c.phone);
    }
  }
}

}  // namespace
}  // namespace trelvik
