// Section 7: handling and storage, with the conditions for safe storage given as a plain
// string or as the record (TextOrRecord).
#include <gtest/gtest.h>

#include <string>

#include "records/handling_storage.hpp"
#include "records/root.hpp"
#include "records/tests/record_roads.hpp"

using namespace record_roads;

namespace {

const Reader section = reader<HandlingAndStorage>("HandlingAndStorage");
const Reader safe = reader<HandlingAndStorageSafeHandling>("SafeHandling");
const Reader technical =
    reader<HandlingAndStorageSafeHandlingTechnicalMeasuresAndStorageConditions>("SafeHandling technical measures");
const Reader storage = reader<HandlingAndStorageStorage>("Storage");

// An error raised while the record inside ConditionsForSafeStorage is read from its
// parsed value has no place of its own: it takes the one where the enclosing Storage
// reader stopped, here just past its closing brace at the end of the text.
std::string at_end(const std::string& message, const std::string& json) {
  return message + " at line 1 column " + std::to_string(json.size());
}

std::string cfss(const std::string& value) { return R"({"ConditionsForSafeStorage":)" + value + "}"; }

const std::string CONDITIONS_FOR_SAFE_STORAGE = "HandlingAndStorageStorageConditionsForSafeStorage";
const std::string CONDITIONS = "HandlingAndStorageStorageConditionsForSafeStorageConditions";

}  // namespace

TEST(HandlingStorage, SectionAndSafeHandling) {
  check_roads({
      {section, "{}", "{}"},
      {section, "[null,null]", "{}"},
      {section, "[]", "invalid length 0, expected struct HandlingAndStorage with 2 elements at line 1 column 2"},
      {section, "[null]", "invalid length 1, expected struct HandlingAndStorage with 2 elements at line 1 column 6"},
      {section, "[null,null,null]", "trailing characters at line 1 column 12",
       "invalid length 3, expected fewer elements in array"},
      {section, R"({"SafeHandling":null,"SafeHandling":{}})", "duplicate field `SafeHandling` at line 1 column 35",
       R"({"SafeHandling":{}})"},
      {section, R"({"SafeHandling":"x"})",
       "invalid type: string \"x\", expected struct HandlingAndStorageSafeHandling at line 1 column 19"},
      {section, R"({"Storage":{},"SafeHandling":{}})", R"({"SafeHandling":{},"Storage":{}})"},
      // Plain texts: no lenient reading, the empty string kept.
      {safe, R"({"HandlingPrecautions":["a"]})", "invalid type: sequence, expected a string at line 1 column 23"},
      {safe, R"({"AvoidContact":""})", R"({"AvoidContact":""})"},
      // Here the key names a record, and a string is refused.
      {safe, R"({"TechnicalMeasuresAndStorageConditions":"x"})",
       "invalid type: string \"x\", expected struct "
       "HandlingAndStorageSafeHandlingTechnicalMeasuresAndStorageConditions at line 1 column 44"},
      {safe, R"({"TechnicalMeasuresAndStorageConditions":{}})", R"({"TechnicalMeasuresAndStorageConditions":{}})"},
      {safe, R"({"TechnicalMeasuresAndStorageConditions":1,"AvoidContact":2})",
       "invalid type: integer `1`, expected struct HandlingAndStorageSafeHandlingTechnicalMeasuresAndStorageConditions "
       "at line 1 column 42",
       "invalid type: integer `2`, expected a string"},
      {safe, "[null,null,null,null,null,null]",
       "invalid length 6, expected struct HandlingAndStorageSafeHandling with 7 elements at line 1 column 31"},
      {safe, R"([null,"h","a","y","p","f",null])",
       R"({"AdditionalProcessingHazards":"p","AvoidContact":"a","FoodHygieneRegulations":"f",)"
       R"("HandlingPrecautions":"h","HygienicMeasures":"y"})"},
      {safe, R"({"avoidContact":1,"AvoidContact ":2})", "{}"},
      {technical, R"(["a","b","c","d"])",
       "invalid length 4, expected struct HandlingAndStorageSafeHandlingTechnicalMeasuresAndStorageConditions with 5 "
       "elements at line 1 column 17"},
      {technical, R"(["p","f","g","v",{"ItemName":"i"}])",
       R"({"AdditionalInfo":{"ItemName":"i"},"GeneralOccupationalHygiene":"g","MeasuresToPreventFire":"f",)"
       R"("ProtectiveMeasures":"p","VentilationCondition":"v"})"},
  });
  EXPECT_EQ(record_from_value<HandlingAndStorage>(Value(nullptr)).error().display(),
            "invalid type: null, expected struct HandlingAndStorage");
}

TEST(HandlingStorage, ConditionsForSafeStorageFromAStringOrARecord) {
  check_roads({
      {storage, cfss("null"), "{}"},
      {storage, cfss(R"("")"), "{}"},
      {storage, cfss(R"("Keep cool")"), R"({"ConditionsForSafeStorage":{"TechnicalMeasuresAndStorageConditions":"Keep cool"}})"},
      {storage, cfss(R"(" ")"), R"({"ConditionsForSafeStorage":{"TechnicalMeasuresAndStorageConditions":" "}})"},
      {storage, cfss("{}"), R"({"ConditionsForSafeStorage":{}})"},
      {storage, cfss(R"(["a",null,null,"d"])"),
       R"({"ConditionsForSafeStorage":{"StoragePrecautions":"d","TechnicalMeasuresAndStorageConditions":"a"}})"},
      {storage, cfss(R"({"StoragePrecautions":"","Conditions":["p","t",{"ItemName":"i"}]})"),
       R"({"ConditionsForSafeStorage":{"Conditions":{"AdditionalInfo":{"ItemName":"i"},"MaximumStoragePeriod":"p",)"
       R"("StorageTemperature":"t"},"StoragePrecautions":""}})"},
      {storage, R"({"conditionsForSafeStorage":"x"})", "{}"},
      {storage, cfss("true"), at_end("invalid type: boolean `true`, expected struct " + CONDITIONS_FOR_SAFE_STORAGE, cfss("true"))},
      {storage, cfss("2.5"), at_end("invalid type: floating point `2.5`, expected struct " + CONDITIONS_FOR_SAFE_STORAGE, cfss("2.5"))},
      {storage, cfss("[]"),
       at_end("invalid length 0, expected struct " + CONDITIONS_FOR_SAFE_STORAGE + " with 4 elements", cfss("[]"))},
      {storage, cfss(R"(["a","b"])"),
       at_end("invalid length 2, expected struct " + CONDITIONS_FOR_SAFE_STORAGE + " with 4 elements", cfss(R"(["a","b"])"))},
      // Inside the record no field is lenient, and only the record itself takes a string.
      {storage, cfss(R"(["a","b","c","d"])"),
       at_end("invalid type: string \"c\", expected struct " + CONDITIONS, cfss(R"(["a","b","c","d"])"))},
      // With five strings the third fails as Conditions before the leftover is seen.
      {storage, cfss(R"(["a","b","c","d","e"])"),
       at_end("invalid type: string \"c\", expected struct " + CONDITIONS, cfss(R"(["a","b","c","d","e"])"))},
      {storage, cfss(R"({"Conditions":"x"})"),
       at_end("invalid type: string \"x\", expected struct " + CONDITIONS, cfss(R"({"Conditions":"x"})"))},
      {storage, cfss(R"({"Conditions":[]})"),
       at_end("invalid length 0, expected struct " + CONDITIONS + " with 3 elements", cfss(R"({"Conditions":[]})"))},
      {storage, cfss(R"({"ConditionsToAvoid":["a"]})"),
       at_end("invalid type: sequence, expected a string", cfss(R"({"ConditionsToAvoid":["a"]})"))},
  });
}

TEST(HandlingStorage, InsideConditionsForSafeStorageTheValueRulesHoldOnBothRoads) {
  check_roads({
      // The text road reports elements left over as the value road does.
      {storage, cfss("[null,null,null,null,null]"),
       at_end("invalid length 5, expected fewer elements in array", cfss("[null,null,null,null,null]"))},
      // A repeated key inside keeps its last value, at any depth.
      {storage, cfss(R"({"ConditionsToAvoid":"a","ConditionsToAvoid":"b"})"),
       R"({"ConditionsForSafeStorage":{"ConditionsToAvoid":"b"}})"},
      {storage, cfss(R"({"Conditions":{"AdditionalInfo":{"ItemName":"a","ItemName":"b"}}})"),
       R"({"ConditionsForSafeStorage":{"Conditions":{"AdditionalInfo":{"ItemName":"b"}}}})"},
      // Members are visited in key order, not in the order of the text.
      {storage, cfss(R"({"TechnicalMeasuresAndStorageConditions":1,"ConditionsToAvoid":2})"),
       at_end("invalid type: integer `2`, expected a string",
              cfss(R"({"TechnicalMeasuresAndStorageConditions":1,"ConditionsToAvoid":2})"))},
      // ...while a repeated key of the enclosing record is refused as everywhere.
      {storage, R"({"PackagingContainer":"a","PackagingContainer":"b"})",
       "duplicate field `PackagingContainer` at line 1 column 46", R"({"PackagingContainer":"b"})"},
      {storage, R"({"ConditionsForSafeStorage":null,"ConditionsForSafeStorage":""})",
       "duplicate field `ConditionsForSafeStorage` at line 1 column 59", "{}"},
      // Followed by another member, the error stands just past the value.
      {storage, R"({"ConditionsForSafeStorage":true,"PackagingContainer":"p"})",
       "invalid type: boolean `true`, expected struct HandlingAndStorageStorageConditionsForSafeStorage at line 1 "
       "column 32"},
  });
  // A syntax error inside keeps its own place.
  EXPECT_EQ(via_text<HandlingAndStorageStorage>(cfss(R"({"a":tru})")), "expected ident at line 1 column 37");
}

TEST(HandlingStorage, StoragePositionalForm) {
  check_roads({
      // The first element is lenient: missing, it shifts nothing.
      {storage, "[]", "invalid length 1, expected struct HandlingAndStorageStorage with 4 elements at line 1 column 2"},
      {storage, R"(["x"])", "invalid length 1, expected struct HandlingAndStorageStorage with 4 elements at line 1 column 5"},
      {storage, "[null,null,null,null]", "{}"},
      {storage, R"(["x","p","s",null])",
       R"({"ConditionsForSafeStorage":{"TechnicalMeasuresAndStorageConditions":"x"},"PackagingContainer":"p",)"
       R"("SpecificEndUses":"s"})"},
      {storage, "[null,null,null,null,null]", "trailing characters at line 1 column 22",
       "invalid length 5, expected fewer elements in array"},
  });
}

TEST(HandlingStorage, NestingBudgetIsSharedWithTheEnclosingText) {
  // Storage's own brace takes one unit of 128; 126 objects nested inside still fit.
  auto nested = [](int depth) {
    std::string s;
    for (int i = 0; i < depth; ++i) s += R"({"x":)";
    s += "1";
    for (int i = 0; i < depth; ++i) s += "}";
    return s;
  };
  check_roads({{storage, cfss(nested(126)), R"({"ConditionsForSafeStorage":{}})"}});
  // The 127th opens at column 28 + 5 * 126 + 1.
  EXPECT_EQ(via_text<HandlingAndStorageStorage>(cfss(nested(127))), "recursion limit exceeded at line 1 column 659");
  // A value under an unknown key is skipped and takes no units at all.
  EXPECT_EQ(via_text<HandlingAndStorageStorage>(R"({"Other":)" + nested(300) + "}"), "{}");
}

TEST(HandlingStorage, WrittenForms) {
  check_roads({
      {storage,
       R"({"SpecificEndUses":"s","AdditionalInfo":{},"PackagingContainer":"p","ConditionsForSafeStorage":)"
       R"({"StoragePrecautions":"sp","TechnicalMeasuresAndStorageConditions":"t","Conditions":)"
       R"({"StorageTemperature":"st","AdditionalInfo":{},"MaximumStoragePeriod":"m"},"ConditionsToAvoid":"c"}})",
       R"({"AdditionalInfo":{},"ConditionsForSafeStorage":{"Conditions":{"AdditionalInfo":{},)"
       R"("MaximumStoragePeriod":"m","StorageTemperature":"st"},"ConditionsToAvoid":"c","StoragePrecautions":"sp",)"
       R"("TechnicalMeasuresAndStorageConditions":"t"},"PackagingContainer":"p","SpecificEndUses":"s"})"},
  });
  // The string form is not kept: it is written as the record, here in declared order.
  EXPECT_EQ(declared_order<HandlingAndStorageStorage>(R"({"SpecificEndUses":"s","ConditionsForSafeStorage":"x"})"),
            R"({"ConditionsForSafeStorage":{"TechnicalMeasuresAndStorageConditions":"x"},"SpecificEndUses":"s"})");
}

TEST(HandlingStorage, ErrorInsideConditionsForSafeStorageThroughTheSheet) {
  auto root = parse_sds_root(R"({"HandlingAndStorage":{"Storage":{"ConditionsForSafeStorage":true}}})");
  ASSERT_FALSE(root.ok());
  EXPECT_EQ(root.error().display(),
            "invalid type: boolean `true`, expected struct HandlingAndStorageStorageConditionsForSafeStorage at line 1 "
            "column 66");
}
