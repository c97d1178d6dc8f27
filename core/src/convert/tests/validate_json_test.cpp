// validate_json_text: the road of `validate_json`, from caller text to the findings JSON.
#include "convert/validate_json.hpp"

#include <gtest/gtest.h>

#include <string>

#include "json/value.hpp"

namespace trelvik {
namespace {

// An empty object lacks all 16 sections, so it gives one structural WARN per section; index 9 is
// Section 10.
TEST(ValidateJson, EmptyObjectGivesSixteenStructuralFindings) {
  auto out = validate_json_text("{}");
  ASSERT_TRUE(out.ok()) << out.error();
  const Value v = Value::parse(out.value());
  ASSERT_EQ(v.size(), 16u);
  EXPECT_EQ(v[9]["message"], "Section 10 (StabilityReactivity): section not extracted — check source document.");
  EXPECT_EQ(out.value().rfind("[\n  {\n    \"level\": \"WARN\",\n    \"rule\": \"STRUCTURAL\",\n", 0), 0u);
}

// The UN entry without a packing group adds one HIGH finding after the 15 missing-section
// findings.
TEST(ValidateJson, TaggedLinesBecomeLevelAndRule) {
  auto out = validate_json_text(R"({"TransportInformation": {"InternationalRegulations":
      [{"RegulationName": [{"UnNo": "1090", "ProperShippingName": "ACETONE"}]}]}})");
  ASSERT_TRUE(out.ok()) << out.error();
  const Value v = Value::parse(out.value());
  ASSERT_EQ(v.size(), 16u);  // 15 sections missing, one UN line
  EXPECT_EQ(v[15], Value::parse(R"({"level": "HIGH", "rule": "S14-UN-INCOMPLETE",
      "message": "Section 14: UN No. '1090' present but PackingGroup is missing."})"));
}

// Empty text, non-objects, trailing text, a wrongly typed field, a null array and a leading BOM
// are all refused with a position in the message. The last case pins the exact trailing-text
// wording.
TEST(ValidateJson, UnreadableTextGivesTheReadersError) {
  for (const char* text : {"", "not json", "42", "\"text\"", "{} {}", "{\"Datasheet\": {\"RevisionDate\": \"x\"}}",
                           "[null]", "\xEF\xBB\xBF{}"}) {
    auto out = validate_json_text(text);
    ASSERT_FALSE(out.ok()) << text;
    EXPECT_NE(out.error().find(" at line "), std::string::npos) << out.error();
  }
  auto out = validate_json_text("{} x");
  ASSERT_FALSE(out.ok());
  EXPECT_EQ(out.error(), "trailing characters at line 1 column 4");
}

}  // namespace
}  // namespace trelvik
