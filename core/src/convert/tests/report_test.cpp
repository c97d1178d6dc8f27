// build_conversion_report and the report's two JSON forms.
#include "convert/report.hpp"

#include <gtest/gtest.h>

#include <string>

#include "json/write.hpp"

namespace trelvik {
namespace {

// A parse failure fails the test but returns an empty sheet, so the expectations after it still
// run.
SdsRoot sheet_of(const std::string& json) {
  auto r = parse_sds_root(json);
  EXPECT_TRUE(r.ok());
  return r.ok() ? std::move(r).value() : SdsRoot{};
}

// gap_count is set by hand to match the two gaps. The second requirement holds quotes so that the
// writers' escaping is checked.
ComplianceDiff two_gaps() {
  ComplianceDiff d;
  d.target_country = "China";
  d.standard = "GB/T 16483-2008 / GB/T 17519-2013";
  d.gaps.push_back({1, "Identification.SupplierInformation.EmergencyContact", "Critical", "req 1", "rec 1"});
  d.gaps.push_back({15, "RegulatoryInformation.OtherLegislation", "Critical", "req \"15\"", "rec 15"});
  d.gap_count = d.gaps.size();
  return d;
}

// Populated sections are listed in section order, not input order, and "Datasheet" is not one of
// the sections. An empty array counts as empty, while an array holding one {} counts as populated.
// Without a compliance diff argument the report has none.
TEST(BuildConversionReport, SectionsPopulatedAndEmptyInSectionOrder) {
  const SdsRoot s = sheet_of(R"({"Datasheet": {}, "Composition": {}, "Identification": {},
      "ToxicologicalInformation": [], "EcologicalInformation": [{}]})");
  const ConversionReport r = build_conversion_report(s, SourceLanguage::English, false, {});
  EXPECT_EQ(r.populated_sections,
            (std::vector<std::string>{"Identification", "Composition", "EcologicalInformation"}));
  // 13 empty sections plus the 3 populated ones make 16 sections.
  ASSERT_EQ(r.empty_sections.size(), 13u);
  EXPECT_EQ(r.empty_sections.front(), "HazardIdentification");
  EXPECT_EQ(r.empty_sections[8], "ToxicologicalInformation");
  EXPECT_EQ(r.empty_sections.back(), "OtherInformation");
  EXPECT_EQ(r.source_language, "en");
  EXPECT_EQ(r.standardization_notes,
            std::vector<std::string>{"Section headings follow GHS Rev.10 / ISO 11014."});
  EXPECT_FALSE(r.compliance_diff.has_value());
}

// Each language gives its report code and the start of its single standardization note.
// rfind(prefix, 0) == 0 checks that the note starts with that prefix.
TEST(BuildConversionReport, LanguageCodesAndNotes) {
  struct Row {
    SourceLanguage lang;
    const char* code;
    std::string_view note_start;
  } rows[] = {
      {SourceLanguage::Japanese, "ja", "Section headings follow JIS Z 7253:2019. Section 1 uses '"},
      {SourceLanguage::English, "en", "Section headings follow GHS Rev.10"},
      {SourceLanguage::SimplifiedChinese, "zh-CN", "Section headings follow GB/T 16483-2012."},
      {SourceLanguage::TraditionalChinese, "zh-TW", "Section headings follow CNS 15030."},
  };
  for (const Row& row : rows) {
    const ConversionReport r = build_conversion_report(SdsRoot{}, row.lang, true, {"w"});
    EXPECT_EQ(r.source_language, row.code);
    ASSERT_EQ(r.standardization_notes.size(), 1u);
    EXPECT_EQ(r.standardization_notes[0].rfind(row.note_start, 0), 0u) << row.code;
    EXPECT_TRUE(r.language_auto_detected);
    EXPECT_EQ(r.warnings, std::vector<std::string>{"w"});
  }
}

// The straight writer prints fields in declared order with two-space indents and escaped quotes.
// The parse comparison after it checks that the text agrees with the value form.
TEST(ReportForms, StraightFormKeepsDeclaredOrder) {
  ConversionReport r = build_conversion_report(sheet_of(R"({"Identification": {}})"),
                                               SourceLanguage::SimplifiedChinese, true, {});
  r.populated_sections = {"Identification"};
  r.empty_sections = {"OtherInformation"};
  r.compliance_diff = two_gaps();
  EXPECT_EQ(write_report_pretty(r),
            "{\n"
            "  \"source_language\": \"zh-CN\",\n"
            "  \"language_auto_detected\": true,\n"
            "  \"populated_sections\": [\n    \"Identification\"\n  ],\n"
            "  \"empty_sections\": [\n    \"OtherInformation\"\n  ],\n"
            "  \"standardization_notes\": [\n    \"Section headings follow GB/T 16483-2012.\"\n  ],\n"
            "  \"warnings\": [],\n"
            "  \"compliance_diff\": {\n"
            "    \"target_country\": \"China\",\n"
            "    \"standard\": \"GB/T 16483-2008 / GB/T 17519-2013\",\n"
            "    \"gap_count\": 2,\n"
            "    \"gaps\": [\n"
            "      {\n"
            "        \"section\": 1,\n"
            "        \"field\": \"Identification.SupplierInformation.EmergencyContact\",\n"
            "        \"severity\": \"Critical\",\n"
            "        \"requirement\": \"req 1\",\n"
            "        \"recommendation\": \"rec 1\"\n"
            "      },\n"
            "      {\n"
            "        \"section\": 15,\n"
            "        \"field\": \"RegulatoryInformation.OtherLegislation\",\n"
            "        \"severity\": \"Critical\",\n"
            "        \"requirement\": \"req \\\"15\\\"\",\n"
            "        \"recommendation\": \"rec 15\"\n"
            "      }\n"
            "    ]\n"
            "  }\n"
            "}");
  // The straight text is valid JSON carrying the same content as the value form.
  EXPECT_EQ(Value::parse(write_report_pretty(r)), report_to_json_value(r));
}

// Without a target country, neither form has a compliance_diff key, so "warnings" closes the
// straight text. An empty diff still prints gap_count 0 and "gaps": [].
TEST(ReportForms, WithoutCountryNoComplianceKeyAndEmptyGaps) {
  ConversionReport r = build_conversion_report(SdsRoot{}, SourceLanguage::English, false, {});
  const std::string straight = write_report_pretty(r);
  EXPECT_EQ(straight.find("compliance_diff"), std::string::npos);
  EXPECT_NE(straight.find("\"warnings\": []\n}"), std::string::npos);
  EXPECT_FALSE(report_to_json_value(r).contains("compliance_diff"));
  ComplianceDiff empty;
  empty.target_country = "Japan";
  empty.standard = "JIS Z 7253 / MHLW";
  EXPECT_EQ(write_compliance_diff(empty),
            "{\n  \"target_country\": \"Japan\",\n  \"standard\": \"JIS Z 7253 / MHLW\",\n"
            "  \"gap_count\": 0,\n  \"gaps\": []\n}");
}

// The value form prints keys sorted at each level. Nested compliance_diff keys come before
// "empty_sections" because the whole object prints at its sorted place. Each search starts at the
// previous hit, so the keys must appear in this order.
TEST(ReportForms, ValueFormPrintsSortedKeys) {
  ConversionReport r = build_conversion_report(SdsRoot{}, SourceLanguage::Japanese, true, {"a"});
  r.compliance_diff = two_gaps();
  const std::string text = print_pretty(report_to_json_value(r));
  const char* order[] = {"\"compliance_diff\"", "\"gap_count\"", "\"gaps\"", "\"field\"",
                         "\"recommendation\"", "\"requirement\"", "\"section\"", "\"severity\"",
                         "\"standard\"", "\"target_country\"", "\"empty_sections\"",
                         "\"language_auto_detected\"", "\"populated_sections\"",
                         "\"source_language\"", "\"standardization_notes\"", "\"warnings\""};
  std::size_t pos = 0;
  for (const char* key : order) {
    const std::size_t at = text.find(key, pos);
    ASSERT_NE(at, std::string::npos) << key;
    pos = at;
  }
  // The section number must stay an unsigned JSON number and the auto-detected flag a boolean, not
  // strings.
  EXPECT_TRUE(report_to_json_value(r)["compliance_diff"]["gaps"][0]["section"].is_number_unsigned());
  EXPECT_TRUE(report_to_json_value(r)["language_auto_detected"].is_boolean());
}

}  // namespace
}  // namespace trelvik
