// Section 8: exposure limits, protective equipment, the integer PermeationChart and the
// section as compact JSON text.
#include <gtest/gtest.h>

#include <string>

#include "records/exposure_control.hpp"
#include "records/root.hpp"
#include "records/tests/record_roads.hpp"

using namespace record_roads;

namespace {

using Entry = ExposureControlPersonalProtectionOccupationalExposureLimits;
using Limit = ExposureControlPersonalProtectionOccupationalExposureLimitsOccupationalExposureLimit;
using LimitValue = ExposureControlPersonalProtectionOccupationalExposureLimitsOccupationalExposureLimitLimitValue;
using Biological = ExposureControlPersonalProtectionOccupationalExposureLimitsBiologicalLimitValue;
using Equipment = ExposureControlPersonalProtectionPersonalProtectionEquipment;
using Respiratory = ExposureControlPersonalProtectionPersonalProtectionEquipmentRespiratoryProtection;
using Respirator =
    ExposureControlPersonalProtectionPersonalProtectionEquipmentRespiratoryProtectionSuitableRespiratoryProtectionEquipment;
using Hand = ExposureControlPersonalProtectionPersonalProtectionEquipmentHandProtection;
using Glove = ExposureControlPersonalProtectionPersonalProtectionEquipmentHandProtectionRecommendedProtectiveGloveArticles;
using GloveTime =
    ExposureControlPersonalProtectionPersonalProtectionEquipmentHandProtectionRecommendedProtectiveGloveArticlesGloveBreakthroughTime;
using Clothing =
    ExposureControlPersonalProtectionPersonalProtectionEquipmentSkinProtectionSuitableProtectiveClothingRecommendedProtectiveClothingArticles;
using ClothingTime =
    ExposureControlPersonalProtectionPersonalProtectionEquipmentSkinProtectionSuitableProtectiveClothingRecommendedProtectiveClothingArticlesGloveBreakthroughTime;
using Eye = ExposureControlPersonalProtectionPersonalProtectionEquipmentEyeProtection;
using SuitableEye = ExposureControlPersonalProtectionPersonalProtectionEquipmentEyeProtectionSuitableEyeProtection;
using Skin = ExposureControlPersonalProtectionPersonalProtectionEquipmentSkinProtection;
using SuitableClothing = ExposureControlPersonalProtectionPersonalProtectionEquipmentSkinProtectionSuitableProtectiveClothing;

// Each Reader pairs a record type with a text label; every case below names one of these to read
// its JSON and write the record back.
const Reader section = reader<ExposureControlPersonalProtection>("ExposureControlPersonalProtection");
const Reader entry = reader<Entry>("OccupationalExposureLimits");
const Reader limit = reader<Limit>("OccupationalExposureLimit");
const Reader limit_value = reader<LimitValue>("LimitValue");
const Reader biological = reader<Biological>("BiologicalLimitValue");
const Reader equipment = reader<Equipment>("PersonalProtectionEquipment");
const Reader respiratory = reader<Respiratory>("RespiratoryProtection");
const Reader respirator = reader<Respirator>("SuitableRespiratoryProtectionEquipment");
const Reader hand = reader<Hand>("HandProtection");
const Reader glove = reader<Glove>("RecommendedProtectiveGloveArticles");
// The label carries "glove" because the clothing articles have a breakthrough-time type with the
// same last name part; that one is read through a Reader labelled "clothing GloveBreakthroughTime"
// in the PermeationChart test.
const Reader glove_time = reader<GloveTime>("glove GloveBreakthroughTime");
const Reader clothing = reader<Clothing>("RecommendedProtectiveClothingArticles");
const Reader eye = reader<Eye>("EyeProtection");
const Reader suitable_eye = reader<SuitableEye>("SuitableEyeProtection");
const Reader skin = reader<Skin>("SkinProtection");
const Reader suitable_clothing = reader<SuitableClothing>("SuitableProtectiveClothing");

// Error messages name a struct by its full concatenated type name, so expected messages are built
// from these prefixes, e.g. LIMITS + "ControlConcentration" for the concentration record inside
// each limits entry.
const std::string PREFIX = "ExposureControlPersonalProtection";
const std::string LIMITS = PREFIX + "OccupationalExposureLimits";
const std::string EQUIPMENT = PREFIX + "PersonalProtectionEquipment";

}  // namespace

// The section reads from a keyed object or a five-element positional array. The first case fixes
// the order: index 0 is OccupationalExposureLimits, 1 AppropriateEngineeringControls and 3
// SpecialInstructions. Nulls drop out of the written record, while the empty list at index 0
// stays. For length errors the column is the closing bracket: "[null,null,null,null]" is 21
// characters, so column 21.
TEST(ExposureControl, SectionForms) {
  // The second string is what the text road writes or reports; a third string is the other roads'
  // outcome. Duplicate keys fail on text but are kept elsewhere. An extra array element fails on
  // text at its first character, column 27 for the sixth null, but elsewhere as a length error
  // with no position. Key matching is case-sensitive, so "Specialinstructions" is unknown, and its
  // value is skipped however deeply nested.
  check_roads({
      {section, R"([[],["local exhaust"],null,["s"],null])",
       R"({"AppropriateEngineeringControls":["local exhaust"],"OccupationalExposureLimits":[],"SpecialInstructions":["s"]})"},
      {section, "[null,null,null,null]",
       "invalid length 4, expected struct ExposureControlPersonalProtection with 5 elements at line 1 column 21"},
      {section, "[null,null,null,null,null,null]", "trailing characters at line 1 column 27",
       "invalid length 6, expected fewer elements in array"},
      {section, "null", "invalid type: null, expected struct ExposureControlPersonalProtection at line 1 column 4"},
      {section, R"({"AppropriateEngineeringControls":"x"})",
       "invalid type: string \"x\", expected a sequence at line 1 column 37"},
      {section, R"({"OccupationalExposureLimits":{}})", "invalid type: map, expected a sequence at line 1 column 30"},
      {section, R"({"OccupationalExposureLimits":[null]})",
       "invalid type: null, expected struct " + LIMITS + " at line 1 column 35"},
      {section, R"({"SpecialInstructions":[],"SpecialInstructions":[]})",
       "duplicate field `SpecialInstructions` at line 1 column 47", R"({"SpecialInstructions":[]})"},
      {section, R"({"Specialinstructions":[[[[{"x":[1,{"y":null}]}]]]],"AdditionalInfo":{"ItemName":"n"},"SpecialInstructions":["s"]})",
       R"({"AdditionalInfo":{"ItemName":"n"},"SpecialInstructions":["s"]})"},
  });
  // Reading from a parsed value gives the text road's message without any line and column
  // attached.
  EXPECT_EQ(record_from_value<ExposureControlPersonalProtection>(Value(nullptr)).error().display(),
            "invalid type: null, expected struct ExposureControlPersonalProtection");
}

// An entry's positional form has eleven elements, so ten nulls fail at the closing bracket, column
// 51. Written records list keys in byte order, so DecompositionProduct comes before
// ExposureGuidelines whatever order the input used.
TEST(ExposureControl, ExposureLimitEntries) {
  // A null ControlConcentration drops out of the written record. A one-element array is its
  // positional form, so [null] writes {} and [] is a length error at column 26.
  // "occupationalExposureLimit" in lower case is unknown and skipped. The real key's list still
  // rejects a string element.
  check_roads({
      {entry, "[null,null,null,null,null,null,null,null,null,null]",
       "invalid length 10, expected struct " + LIMITS + " with 11 elements at line 1 column 51"},
      {entry, "[null,null,null,null,null,null,null,null,null,null,null,null]", "trailing characters at line 1 column 57",
       "invalid length 12, expected fewer elements in array"},
      {entry, R"({"ExposureGuidelines":"x","DecompositionProduct":false})",
       R"({"DecompositionProduct":false,"ExposureGuidelines":"x"})"},
      {entry, R"({"DecompositionProduct":"true"})", "invalid type: string \"true\", expected a boolean at line 1 column 30"},
      {entry, R"({"SubstanceIdentifiers":5})", "invalid type: integer `5`, expected struct SubstanceIdentifiers at line 1 column 25"},
      {entry, R"({"SubstanceIdentifiers":{"CBI":true},"ControlConcentration":null})",
       R"({"SubstanceIdentifiers":{"CBI":true}})"},
      // This concentration holds a list of values, not one.
      {entry, R"({"ControlConcentration":{"NumericRangeWithUnitAndQualifier":{}}})",
       "invalid type: map, expected a sequence at line 1 column 60"},
      {entry, R"({"ControlConcentration":{"NumericRangeWithUnitAndQualifier":[]}})",
       R"({"ControlConcentration":{"NumericRangeWithUnitAndQualifier":[]}})"},
      {entry, R"({"ControlConcentration":[]})",
       "invalid length 0, expected struct " + LIMITS + "ControlConcentration with 1 element at line 1 column 26"},
      {entry, R"({"ControlConcentration":[null]})", R"({"ControlConcentration":{}})"},
      {entry, R"({"EnvironmentalExposurePrevention":{"PNEC":[{"Unit":"a"},{"Unit":"b"}]}})",
       R"({"EnvironmentalExposurePrevention":{"PNEC":[{"Unit":"a"},{"Unit":"b"}]}})"},
      {entry, R"({"EnvironmentalExposurePrevention":[[]]})",
       "invalid length 1, expected struct " + LIMITS + "EnvironmentalExposurePrevention with 2 elements at line 1 column 39"},
      {entry, R"({"occupationalExposureLimit":5,"OccupationalExposureLimit":["x"]})",
       "invalid type: string \"x\", expected struct " + LIMITS + "OccupationalExposureLimit at line 1 column 63"},
  });
}

// An exposure limit has three positional elements. The integer 25 is written back as 25.0, since
// numeric Values are written as floating point. "LimitValueTypeWithCountryOrOrganization" with a z
// and lower-case "limitValue" are unknown keys, so that record writes as {}.
TEST(ExposureControl, ExposureLimitValues) {
  const std::string limit_value_name = LIMITS + "OccupationalExposureLimitLimitValue";
  // Limit8H is a three-element record whose first element is ItemName. In the limit value's
  // four-element form, index 3 is OtherLimitation. With two bad keys the text road stops at the
  // first, PeakLimitation at column 21. The other roads report Limit8H instead, so the two paths
  // do not meet keys in the same order.
  check_roads({
      {limit,
       R"({"LimitValueTypeWithCountryOrOrganisation":"ACGIH","LimitValue":{"Limit8H":{"ItemName":"TWA",)"
       R"("NumericRangeWithUnitAndQualifier":[{"ExactValue":{"Value":25},"Unit":"ppm"}]}}})",
       R"({"LimitValue":{"Limit8H":{"ItemName":"TWA","NumericRangeWithUnitAndQualifier":[{"ExactValue":{"Value":25.0},)"
       R"("Unit":"ppm"}]}},"LimitValueTypeWithCountryOrOrganisation":"ACGIH"})"},
      {limit, R"({"LimitValueTypeWithCountryOrOrganization":"x","limitValue":{}})", "{}"},
      {limit, "[]", "invalid length 0, expected struct " + LIMITS + "OccupationalExposureLimit with 3 elements at line 1 column 2"},
      {limit, "[null,null,null,null]", "trailing characters at line 1 column 17",
       "invalid length 4, expected fewer elements in array"},
      {limit_value, R"({"Limit8H":{"NumericRangeWithUnitAndQualifier":{}}})",
       "invalid type: map, expected a sequence at line 1 column 47"},
      {limit_value, R"({"OtherLimitation":{}})", "invalid type: map, expected a sequence at line 1 column 19"},
      {limit_value, R"({"OtherLimitation":[{"ItemName":"a"},{"ItemName":"b"}]})",
       R"({"OtherLimitation":[{"ItemName":"a"},{"ItemName":"b"}]})"},
      {limit_value, R"({"OtherLimitation":[null]})",
       "invalid type: null, expected struct " + limit_value_name + "OtherLimitation at line 1 column 24"},
      {limit_value, R"({"Limit8H":["i",null,null]})", R"({"Limit8H":{"ItemName":"i"}})"},
      {limit_value, R"([null,null,null,[]])", R"({"OtherLimitation":[]})"},
      {limit_value, R"({"PeakLimitation":null,"PeakLimitation":null})",
       "duplicate field `PeakLimitation` at line 1 column 39", "{}"},
      {limit_value, R"({"PeakLimitation":"p","Limit8H":"l"})",
       "invalid type: string \"p\", expected struct " + limit_value_name + "PeakLimitation at line 1 column 21",
       "invalid type: string \"l\", expected struct " + limit_value_name + "Limit8H"},
      {limit_value, R"({"PeakLimitation":{},"Limit8H":{"AdditionalInfo":{}}})",
       R"({"Limit8H":{"AdditionalInfo":{}},"PeakLimitation":{}})"},
  });
  // The four limits carry their own names.
  std::vector<ReaderCase> names;
  // Each of these single-record limits has three elements, so ["i"] is short by two. The column is
  // json.size() - 1, the closing bracket just before the final brace: {"Limit8H":["i"]} is 17
  // characters long, giving column 16.
  for (const char* key : {"Limit8H", "LimitShortTerm", "PeakLimitation"}) {
    const std::string json = std::string(R"({")") + key + R"(":["i"]})";
    names.push_back({limit_value, json,
                     "invalid length 1, expected struct " + limit_value_name + key + " with 3 elements at line 1 column " +
                         std::to_string(json.size() - 1)});
  }
  // OtherLimitation is a list, so an element's positional form sits one array deeper. Its inner []
  // closes at column 22, the 19 characters of {"OtherLimitation": plus two opening brackets and
  // the close.
  names.push_back({limit_value, R"({"OtherLimitation":[[]]})",
                   "invalid length 0, expected struct " + limit_value_name +
                       "OtherLimitation with 3 elements at line 1 column 22"});
  check_roads(names);
}

// A biological limit has six positional elements; ["a","b","c","d",...] maps to ItemName,
// SamplingTime, Sample and substance in that order. In the written record the byte-order key sort
// puts lower-case "substance" after "SamplingTime". An empty SamplingTime string is kept.
TEST(ExposureControl, BiologicalLimitValues) {
  const std::string name = LIMITS + "BiologicalLimitValue";
  check_roads({
      {biological, R"({"ItemName":"i","Sample":"urine","substance":"s","NumericRangeWithUnitAndQualifier":[{"Unit":"g/L"}]})",
       R"({"ItemName":"i","NumericRangeWithUnitAndQualifier":[{"Unit":"g/L"}],"Sample":"urine","substance":"s"})"},
      // The key is all lower case; the capitalised one is unknown.
      {biological, R"({"Substance":{"x":1}})", "{}"},
      {biological, R"(["a","b","c","d",null,null])", R"({"ItemName":"a","Sample":"c","SamplingTime":"b","substance":"d"})"},
      {biological, R"(["a","b","c","d",null])",
       "invalid length 5, expected struct " + name + " with 6 elements at line 1 column 22"},
      {biological, R"(["a","b","c","d",null,null,null])", "trailing characters at line 1 column 28",
       "invalid length 7, expected fewer elements in array"},
      {biological, R"({"NumericRangeWithUnitAndQualifier":{}})", "invalid type: map, expected a sequence at line 1 column 36"},
      {biological, R"({"NumericRangeWithUnitAndQualifier":[],"SamplingTime":""})",
       R"({"NumericRangeWithUnitAndQualifier":[],"SamplingTime":""})"},
      {biological, R"({"SamplingTime":5})", "invalid type: integer `5`, expected a string at line 1 column 17"},
      {biological, R"({"substance":"a","substance":"b"})", "duplicate field `substance` at line 1 column 28",
       R"({"substance":"b"})"},
      {entry, R"({"BiologicalLimitValue":[null]})",
       "invalid type: null, expected struct " + name + " at line 1 column 29"},
  });
}

// Equipment has seven positional elements, and seven nulls write {}. SpecialTreatmentNeeded is a
// two-element record whose first element is ThermalHazardsProtection. Empty strings inside
// SafetySigns and an empty HandProtection list are kept. Each of the four protection kinds is read
// as a list.
TEST(ExposureControl, ProtectiveEquipment) {
  const std::string special = EQUIPMENT + "SpecialTreatmentNeeded";
  check_roads({
      {equipment, "[null,null,null,null,null,null]",
       "invalid length 6, expected struct " + EQUIPMENT + " with 7 elements at line 1 column 31"},
      {equipment, "[]", "invalid length 0, expected struct " + EQUIPMENT + " with 7 elements at line 1 column 2"},
      {equipment, "[null,null,null,null,null,null,null]", "{}"},
      {equipment, R"({"SafetySigns":"x"})", "invalid type: string \"x\", expected a sequence at line 1 column 18"},
      {equipment, R"({"RespiratoryProtection":{}})", "invalid type: map, expected a sequence at line 1 column 25"},
      {equipment, R"({"SpecialTreatmentNeeded":["t",null]})", R"({"SpecialTreatmentNeeded":{"ThermalHazardsProtection":"t"}})"},
      {equipment, R"({"SpecialTreatmentNeeded":["t"]})",
       "invalid length 1, expected struct " + special + " with 2 elements at line 1 column 31"},
      {equipment, R"({"SpecialTreatmentNeeded":"t"})",
       "invalid type: string \"t\", expected struct " + special + " at line 1 column 29"},
      // No AdditionalInfo of its own: the key is skipped like any unknown one.
      {equipment, R"({"AdditionalInfo":5,"GeneralSafetyAndHealthMeasures":"g","SafetySigns":["a",""]})",
       R"({"GeneralSafetyAndHealthMeasures":"g","SafetySigns":["a",""]})"},
      {equipment, R"({"SpecialTreatmentNeeded":null,"SpecialTreatmentNeeded":{}})",
       "duplicate field `SpecialTreatmentNeeded` at line 1 column 55", R"({"SpecialTreatmentNeeded":{}})"},
      {equipment, R"({"HandProtection":[],"SpecialTreatmentNeeded":{}})", R"({"HandProtection":[],"SpecialTreatmentNeeded":{}})"},
      {equipment, R"({"SkinProtection":[{}],"EyeProtection":[{}],"RespiratoryProtection":[{}],"HandProtection":[{}]})",
       R"({"EyeProtection":[{}],"HandProtection":[{}],"RespiratoryProtection":[{}],"SkinProtection":[{}]})"},
  });
}

// FullText given as a list of lines is joined with "\n", with empty lines dropped: ["a","","c"]
// writes "a\nc". An empty FullText string is dropped, while an empty
// TasksNeedingRespiratoryProtection string stays.
TEST(ExposureControl, RespiratoryProtection) {
  const std::string name = EQUIPMENT + "RespiratoryProtection";
  const std::string respirator_name = name + "SuitableRespiratoryProtectionEquipment";
  // Fails if the respirator's full struct name changes length (126 characters with "struct "),
  // before the messages that embed it and their columns are compared.
  ASSERT_EQ(("struct " + respirator_name).size(), 126u);
  // A respirator has seven positional elements: MaskType, FilterApparatusType, Standard,
  // Description, Manufacturer, ProductInfomation and AdditionalInfo, as the last case shows.
  // ProductInfomation is the field as spelled here, "ProductInformation" is unknown, and a null
  // Standard drops out.
  check_roads({
      {respiratory, "[]", "invalid length 1, expected struct " + name + " with 4 elements at line 1 column 2"},
      {respiratory, R"(["x"])", "invalid length 1, expected struct " + name + " with 4 elements at line 1 column 5"},
      {respiratory, R"([["a","","c"],null,null,null])", R"({"FullText":"a\nc"})"},
      {respiratory, R"({"FullText":"","TasksNeedingRespiratoryProtection":""})", R"({"TasksNeedingRespiratoryProtection":""})"},
      {respiratory, R"({"TasksNeedingRespiratoryProtection":["a"]})",
       "invalid type: sequence, expected a string at line 1 column 37"},
      {respiratory, R"({"FullText":"","FullText":"x"})", "duplicate field `FullText` at line 1 column 25",
       R"({"FullText":"x"})"},
      {respiratory, R"({"SuitableRespiratoryProtectionEquipment":{}})", "invalid type: map, expected a sequence at line 1 column 42"},
      {respiratory, R"({"SuitableRespiratoryProtectionEquipment":[null]})",
       "invalid type: null, expected struct " + respirator_name + " at line 1 column 47"},
      {respiratory, R"({"TasksNeedingRespiratoryProtection":"t","SuitableRespiratoryProtectionEquipment":[{"MaskType":"m"}]})",
       R"({"SuitableRespiratoryProtectionEquipment":[{"MaskType":"m"}],"TasksNeedingRespiratoryProtection":"t"})"},
      {respirator, R"(["a","b","c","d","e","f"])",
       "invalid length 6, expected struct " + respirator_name + " with 7 elements at line 1 column 25"},
      {respirator, R"(["a","b","c","d","e","f",null,null])", "trailing characters at line 1 column 31",
       "invalid length 8, expected fewer elements in array"},
      {respirator, R"({"ProductInformation":"x","ProductInfomation":"y","Standard":null})", R"({"ProductInfomation":"y"})"},
      {respirator, R"({"Standard":5})", "invalid type: integer `5`, expected a string at line 1 column 13"},
      {respirator, R"({"MaskType":"a","MaskType":"b"})", "duplicate field `MaskType` at line 1 column 26",
       R"({"MaskType":"b"})"},
      {respirator, R"(["m","f","s","d","ma","p",{}])",
       R"({"AdditionalInfo":{},"Description":"d","FilterApparatusType":"f","Manufacturer":"ma","MaskType":"m",)"
       R"("ProductInfomation":"p","Standard":"s"})"},
  });
}

// Glove and clothing articles both have seven fields and a two-element breakthrough-time record
// whose second element is PermeationChart. Duplicate unknown keys ("Foo" twice) pass on every
// road, unlike a duplicated known field such as Material. Inside GloveBreakthroughTime,
// NumericRangeWithUnitAndQualifier is a single record, and an empty one is kept.
TEST(ExposureControl, GloveAndClothingArticles) {
  const std::string glove_name = EQUIPMENT + "HandProtectionRecommendedProtectiveGloveArticles";
  const std::string clothing_name = EQUIPMENT + "SkinProtectionSuitableProtectiveClothingRecommendedProtectiveClothingArticles";
  check_roads({
      {glove, "[]", "invalid length 0, expected struct " + glove_name + " with 7 elements at line 1 column 2"},
      {clothing, "[]", "invalid length 0, expected struct " + clothing_name + " with 7 elements at line 1 column 2"},
      {clothing, "[null,null,null,null,null,null,null]", "{}"},
      {glove, "[null,null,null,null,null,null,null,null]", "trailing characters at line 1 column 37",
       "invalid length 8, expected fewer elements in array"},
      {glove, R"({"GloveBreakthroughTime":[null]})",
       "invalid length 1, expected struct " + glove_name + "GloveBreakthroughTime with 2 elements at line 1 column 31"},
      {clothing, R"({"GloveBreakthroughTime":[null]})",
       "invalid length 1, expected struct " + clothing_name + "GloveBreakthroughTime with 2 elements at line 1 column 31"},
      {clothing, R"({"GloveBreakthroughTime":5})",
       "invalid type: integer `5`, expected struct " + clothing_name + "GloveBreakthroughTime at line 1 column 26"},
      {glove, R"({"GloveBreakthroughTime":[null,4]})", R"({"GloveBreakthroughTime":{"PermeationChart":4}})"},
      {glove, R"({"GloveBreakthroughTime":{}})", R"({"GloveBreakthroughTime":{}})"},
      // The clothing keeps the glove words; the clothing-worded key is unknown.
      {clothing, R"({"ThicknessOfClothingMaterial":{},"ProductInformation":"x","Foo":1,"Foo":2})", "{}"},
      {clothing, R"({"ThicknessOfGloveMaterial":{"Unit":"mm"}})", R"({"ThicknessOfGloveMaterial":{"Unit":"mm"}})"},
      {glove, R"({"Material":null,"Material":null})", "duplicate field `Material` at line 1 column 27", "{}"},
      {glove, R"({"Material":5})", "invalid type: integer `5`, expected a string at line 1 column 13"},
      {glove,
       R"({"ProductInfomation":"p","Manufacturer":"m","Standard":"s","MaxWearDurationPermanentContact":{},)"
       R"("GloveBreakthroughTime":{"PermeationChart":1,"NumericRangeWithUnitAndQualifier":{}},)"
       R"("ThicknessOfGloveMaterial":{},"Material":""})",
       R"({"GloveBreakthroughTime":{"NumericRangeWithUnitAndQualifier":{},"PermeationChart":1},"Manufacturer":"m",)"
       R"("Material":"","MaxWearDurationPermanentContact":{},"ProductInfomation":"p","Standard":"s",)"
       R"("ThicknessOfGloveMaterial":{}})"},
      {hand, R"({"RecommendedProtectiveGloveArticles":[null]})",
       "invalid type: null, expected struct " + glove_name + " at line 1 column 43"},
      {suitable_clothing, R"({"RecommendedProtectiveClothingArticles":[]})", R"({"RecommendedProtectiveClothingArticles":[]})"},
  });
}

// Only JSON integers in the signed 64-bit range are accepted. A fraction or an exponent makes the
// number a float even when it is whole: "1e1" shows as 10.0, and "-0" as -0.0. Values from 2^63 to
// 2^64-1 are read as unsigned integers and fail as out of range. Anything larger is read as a
// float and shown rounded, e.g. 18446744073709552000.0.
TEST(ExposureControl, PermeationChartIsASigned64BitInteger) {
  struct Row {
    const char* value;
    const char* outcome;  // the written record, or the error message
    int column = 0;       // of the error on the text road
  };
  // {"PermeationChart": is 19 characters, so a scalar value starts at column 20 and its error sits
  // on its last character: "3.0" ends at 22, "-0" at 21, and the 19-digit 9223372036854775808 at
  // 38. A null value leaves the field unset and writes {}.
  const Row rows[] = {
      {"3", R"({"PermeationChart":3})"},
      {"-2", R"({"PermeationChart":-2})"},
      {"null", "{}"},
      {"9223372036854775807", R"({"PermeationChart":9223372036854775807})"},
      {"-9223372036854775808", R"({"PermeationChart":-9223372036854775808})"},
      {"3.0", "invalid type: floating point `3.0`, expected i64", 22},
      {"2.5", "invalid type: floating point `2.5`, expected i64", 22},
      {"1e1", "invalid type: floating point `10.0`, expected i64", 22},
      {"1e2", "invalid type: floating point `100.0`, expected i64", 22},
      {"-0", "invalid type: floating point `-0.0`, expected i64", 21},
      {"9223372036854775808", "invalid value: integer `9223372036854775808`, expected i64", 38},
      {"18446744073709551615", "invalid value: integer `18446744073709551615`, expected i64", 39},
      {"18446744073709551616", "invalid type: floating point `18446744073709552000.0`, expected i64", 39},
      {"-9223372036854775809", "invalid type: floating point `-9223372036854776000.0`, expected i64", 39},
      {"\"3\"", "invalid type: string \"3\", expected i64", 22},
      {"true", "invalid type: boolean `true`, expected i64", 23},
      {"[]", "invalid type: sequence, expected i64", 19},
  };
  std::vector<ReaderCase> cases;
  for (const Row& row : rows) {
    const std::string json = std::string(R"({"PermeationChart":)") + row.value + "}";
    std::string text = row.outcome;
    // A zero column marks an accepted value, whose outcome is the written record and carries no
    // position.
    if (row.column) text += " at line 1 column " + std::to_string(row.column);
    cases.push_back({glove_time, json, text});
    // Every row runs against both the glove and the clothing breakthrough-time types with the same
    // expected text, so both must read PermeationChart alike.
    cases.push_back({reader<ClothingTime>("clothing GloveBreakthroughTime"), json, text});
  }
  check_roads(cases);
}

// Hand protection has five positional elements, with Type at index 1 and UnsuitableMaterials at
// index 3. "UnSuitableMaterials" with a capital S is unknown and skipped. Its FullText list is
// joined with "\n" and empty entries are dropped.
TEST(ExposureControl, HandEyeAndSkinProtection) {
  const std::string hand_name = EQUIPMENT + "HandProtection";
  // Eye protection has four elements, with FullText at 0 and UnSuitableEyeProtection at 2.
  // SuitableEyeProtection is a single five-element record, so an array in its place is its
  // positional form, whose first element must be a string; that is why [{}] fails on the map.
  // "ProductInformation" is unknown there.
  const std::string eye_name = EQUIPMENT + "EyeProtection";
  // Skin protection has five elements, with FullText at 0 and AdditionalSkinProtectionMeasures at
  // 3. Unlike eye protection, its unsuitable field is spelled with a lower-case s; the capital-S
  // key is unknown.
  const std::string skin_name = EQUIPMENT + "SkinProtection";
  // SuitableProtectiveClothing is one record with one element, the articles list. So [[...]] holds
  // the list, [] is a length error at column 32, and [null] writes {}.
  const std::string clothing_name = skin_name + "SuitableProtectiveClothing";
  check_roads({
      {hand, R"({"Type":"t","UnsuitableMaterials":["a",""],"UnSuitableMaterials":["x"]})",
       R"({"Type":"t","UnsuitableMaterials":["a",""]})"},
      {hand, R"({"UnsuitableMaterials":"x"})", "invalid type: string \"x\", expected a sequence at line 1 column 26"},
      {hand, "[]", "invalid length 1, expected struct " + hand_name + " with 5 elements at line 1 column 2"},
      {hand, R"([null,"t",null,["m"],null])", R"({"Type":"t","UnsuitableMaterials":["m"]})"},
      {hand, R"([null,"t",null,["m"],null,null])", "trailing characters at line 1 column 27",
       "invalid length 6, expected fewer elements in array"},
      {hand, R"("x")", "invalid type: string \"x\", expected struct " + hand_name + " at line 1 column 3"},
      {hand, R"({"Type":null,"Type":"t"})", "duplicate field `Type` at line 1 column 19", R"({"Type":"t"})"},
      {hand, R"({"AdditionalInfo":{},"FullText":["a","","b"]})", R"({"AdditionalInfo":{},"FullText":"a\nb"})"},
      // "UnSuitableEyeProtection" has the capital S; the lower-case spelling is unknown.
      {eye, R"({"FullText":"f","UnSuitableEyeProtection":"u","UnsuitableEyeProtection":"x"})",
       R"({"FullText":"f","UnSuitableEyeProtection":"u"})"},
      {eye, R"({"UnSuitableEyeProtection":["a"]})", "invalid type: sequence, expected a string at line 1 column 27"},
      {eye, R"({"SuitableEyeProtection":[{}]})", "invalid type: map, expected a string at line 1 column 26"},
      {eye, "[]", "invalid length 1, expected struct " + eye_name + " with 4 elements at line 1 column 2"},
      {eye, R"(["f",null,"u",null])", R"({"FullText":"f","UnSuitableEyeProtection":"u"})"},
      {eye, R"(["f",null,"u",null,null])", "trailing characters at line 1 column 20",
       "invalid length 5, expected fewer elements in array"},
      {eye, R"({"UnSuitableEyeProtection":"u","SuitableEyeProtection":{"Type":"t"}})",
       R"({"SuitableEyeProtection":{"Type":"t"},"UnSuitableEyeProtection":"u"})"},
      {suitable_eye, "[]",
       "invalid length 0, expected struct " + eye_name + "SuitableEyeProtection with 5 elements at line 1 column 2"},
      {suitable_eye, R"(["a","b","c","d"])",
       "invalid length 4, expected struct " + eye_name + "SuitableEyeProtection with 5 elements at line 1 column 17"},
      {suitable_eye, R"({"ProductInformation":"x","Type":"t","Standard":"s"})", R"({"Standard":"s","Type":"t"})"},
      // A JSON array in place of the record is its positional form, not the list.
      {skin, R"({"SuitableProtectiveClothing":[{"Material":"m"}]})",
       "invalid type: map, expected a sequence at line 1 column 31"},
      {skin, R"({"SuitableProtectiveClothing":[[{"Material":"m"}]]})",
       R"({"SuitableProtectiveClothing":{"RecommendedProtectiveClothingArticles":[{"Material":"m"}]}})"},
      {skin, R"({"SuitableProtectiveClothing":[[],[]]})", "trailing characters at line 1 column 35",
       "invalid length 2, expected fewer elements in array"},
      {skin, R"({"SuitableProtectiveClothing":[]})",
       "invalid length 0, expected struct " + clothing_name + " with 1 element at line 1 column 32"},
      {skin, R"({"SuitableProtectiveClothing":[null]})", R"({"SuitableProtectiveClothing":{}})"},
      {skin, R"({"UnSuitableProtectiveClothing":"x","UnsuitableProtectiveClothing":""})",
       R"({"UnsuitableProtectiveClothing":""})"},
      {skin, R"({"UnsuitableProtectiveClothing":["a"]})", "invalid type: sequence, expected a string at line 1 column 32"},
      {skin, "[]", "invalid length 1, expected struct " + skin_name + " with 5 elements at line 1 column 2"},
      {skin, R"(["f",null,null,"a",null])", R"({"AdditionalSkinProtectionMeasures":"a","FullText":"f"})"},
      {skin, R"({"FullText":"f","AdditionalSkinProtectionMeasures":"a","AdditionalInfo":{}})",
       R"({"AdditionalInfo":{},"AdditionalSkinProtectionMeasures":"a","FullText":"f"})"},
      {equipment, R"({"SkinProtection":[null]})", "invalid type: null, expected struct " + skin_name + " at line 1 column 23"},
  });
}

// The compact text keeps each struct's declared field order rather than byte order; in Entry,
// ExposureGuidelines precedes AdditionalInfo.
TEST(ExposureControl, CompactTextIsInDeclaredOrder) {
  using E = ExposureControlPersonalProtection;
  EXPECT_EQ(declared_order<E>("{}"), "{}");
  EXPECT_EQ(declared_order<E>(R"({"AppropriateEngineeringControls":[]})"), R"({"AppropriateEngineeringControls":[]})");
  EXPECT_EQ(declared_order<Entry>(R"({"AdditionalInfo":{"ItemName":"n"},"ExposureGuidelines":"x"})"),
            R"({"ExposureGuidelines":"x","AdditionalInfo":{"ItemName":"n"}})");
  EXPECT_EQ(declared_order<Entry>(R"({"DecompositionProduct":false})"), R"({"DecompositionProduct":false})");
  EXPECT_EQ(declared_order<GloveTime>(R"({"PermeationChart":-2})"), R"({"PermeationChart":-2})");
  // Only the JSON escapes: short forms where they exist, \u00XX for other controls; DEL,
  // the slash and non-ASCII text stay as they are.
  EXPECT_EQ(declared_order<E>(R"({"SpecialInstructions":["\b\f\r\u0001\u007f/\u00e9"]})"),
            "{\"SpecialInstructions\":[\"\\b\\f\\r\\u0001\x7f/\u00e9\"]}");
  // Objects inside a list keep their order, and an empty object stays in the list as {}.
  EXPECT_EQ(declared_order<E>(R"({"OccupationalExposureLimits":[{"ExposureGuidelines":"a"},{}]})"),
            R"({"OccupationalExposureLimits":[{"ExposureGuidelines":"a"},{}]})");
}

// The sheet carries a Datasheet section besides section 8; only the exposure-control section is
// written.
TEST(ExposureControl, SectionOfASmallSheetAsCompactText) {
  const std::string sheet = R"({
  "Datasheet": {"IssueDate": "2024-01-01"},
  "ExposureControlPersonalProtection": {
    "AdditionalInfo": {"FullText": ["备注"], "ItemName": "注"},
    "SpecialInstructions": [],
    "OccupationalExposureLimits": [{
      "BiologicalLimitValue": [{"substance": "马尿酸",
        "NumericRangeWithUnitAndQualifier": [{"UpperValue": {"Value": 1e16}}, {"LowerValue": {"Value": 0.000001}}]}],
      "DecompositionProduct": false,
      "OccupationalExposureLimit": [{
        "LimitValue": {"Limit8H": {"NumericRangeWithUnitAndQualifier": [
          {"Unit": "mg/m3", "ExactValue": {"Value": 50, "ValueSymbol": "="}}], "ItemName": "PC-TWA"}},
        "LimitValueTypeWithCountryOrOrganisation": "GBZ 2.1 职业接触限值"}],
      "SubstanceIdentifiers": {"CBI": false, "SubstanceIdentity": {"CASno": {"FullText": "108-88-3"}},
                               "SubstanceNames": {"IupacName": "甲苯"}}
    }],
    "PersonalProtectionEquipment": {
      "SafetySigns": ["a/b"],
      "HandProtection": [{"RecommendedProtectiveGloveArticles": [{
        "MaxWearDurationPermanentContact": {"ExactValue": {"Value": 0.5}},
        "GloveBreakthroughTime": {"PermeationChart": -2, "NumericRangeWithUnitAndQualifier": {"ExactValue": {"Value": 480}}},
        "ThicknessOfGloveMaterial": {"ExactValue": {"Value": 0}},
        "Material": "丁腈\t\"橡胶\"\n\u001f\\"}]}]
    },
    "AppropriateEngineeringControls": ["局部排气"]
  }
})";
  // Declared order throughout, e.g. OccupationalExposureLimits first and AdditionalInfo last.
  // Numbers are written as floats: 50 becomes 50.0, 0 becomes 0.0, 1e16 becomes 1e+16 and 0.000001
  // becomes 1e-6. CASno's FullText string becomes a one-element list. Tab, quote, newline, U+001F
  // and backslash are escaped, while the slash and the Chinese text stay raw. The empty
  // SpecialInstructions list is kept.
  const std::string expected =
      R"({"OccupationalExposureLimits":[{"SubstanceIdentifiers":{"SubstanceNames":{"IupacName":"甲苯"},)"
      R"("SubstanceIdentity":{"CASno":{"FullText":["108-88-3"]}},"CBI":false},"DecompositionProduct":false,)"
      R"("OccupationalExposureLimit":[{"LimitValueTypeWithCountryOrOrganisation":"GBZ 2.1 职业接触限值",)"
      R"("LimitValue":{"Limit8H":{"ItemName":"PC-TWA","NumericRangeWithUnitAndQualifier":[{"ExactValue":)"
      R"({"ValueSymbol":"=","Value":50.0},"Unit":"mg/m3"}]}}}],"BiologicalLimitValue":[{"substance":"马尿酸",)"
      R"("NumericRangeWithUnitAndQualifier":[{"UpperValue":{"Value":1e+16}},{"LowerValue":{"Value":1e-6}}]}]}],)"
      R"("AppropriateEngineeringControls":["局部排气"],"PersonalProtectionEquipment":{"HandProtection":[{)"
      R"("RecommendedProtectiveGloveArticles":[{"Material":"丁腈\t\"橡胶\"\n\u001f\\",)"
      R"("ThicknessOfGloveMaterial":{"ExactValue":{"Value":0.0}},"GloveBreakthroughTime":{)"
      R"("NumericRangeWithUnitAndQualifier":{"ExactValue":{"Value":480.0}},"PermeationChart":-2},)"
      R"("MaxWearDurationPermanentContact":{"ExactValue":{"Value":0.5}}}]}],"SafetySigns":["a/b"]},)"
      R"("SpecialInstructions":[],"AdditionalInfo":{"ItemName":"注","FullText":["备注"]}})";

  // The whole sheet is read; section 8 lands in an optional member, which must be present before
  // it is written.
  auto root = parse_sds_root(sheet);
  ASSERT_TRUE(root.ok()) << root.error().display();
  ASSERT_TRUE(root->exposure_control.has_value());
  std::string out;
  // The writer appends to out rather than replacing it; the second road below depends on this,
  // since its "prefix:" must survive at the front.
  write_exposure_control_json(*root->exposure_control, out);
  EXPECT_EQ(out, expected);

  // The LLM road reads the same section to the same text.
  auto parsed = parse_json_value(sheet);
  ASSERT_TRUE(parsed.ok());
  // The section is moved out of the parsed document and read from that value instead of text; it
  // must then write exactly the same bytes as the text road.
  auto section8 = record_from_value<ExposureControlPersonalProtection>(std::move(parsed.value()["ExposureControlPersonalProtection"]));
  ASSERT_TRUE(section8.ok()) << section8.error().display();
  std::string again = "prefix:";
  write_exposure_control_json(section8.value(), again);
  EXPECT_EQ(again, "prefix:" + expected);
}
