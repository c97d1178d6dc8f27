// Section 10 records on both reading roads and their writer.
#include <gtest/gtest.h>

#include "json/text_reader.hpp"
#include "json/write.hpp"
#include "records/stability_reactivity.hpp"
#include "records/tests/record_roads.hpp"

using namespace record_roads;

// Section 10 in its keyed form and its seven-element positional form. Unknown keys and keys that
// differ only in case are skipped along with their values. An empty string is kept, while null
// sub-records are left out of the output. An eighth element is rejected as trailing characters on
// the text road, but the value road reports the length.
TEST(StabilityReactivity, KeyedAndPositionalForms) {
  const std::vector<RoadCase> cases = {
      {R"({"ReactivityDescription":"r","Other":[1,2],"materialsToAvoid":"x"})", R"({"ReactivityDescription":"r"})"},
      // The key is met before its value is read, so a first null still counts.
      {R"({"MaterialsToAvoid":null,"MaterialsToAvoid":"acids"})", "duplicate field `MaterialsToAvoid` at line 1 column 43",
       R"({"MaterialsToAvoid":"acids"})"},
      {R"(["r","s",{"FullText":"f"},"c","m",{"Substance":"CO"},{"ItemName":"i"}])",
       R"({"AdditionalInfo":{"ItemName":"i"},"ConditionsToAvoid":"c","HazardousDecompositionProducts":)"
       R"({"Substance":"CO"},"HazardousReactions":{"FullText":"f"},"MaterialsToAvoid":"m",)"
       R"("ReactivityDescription":"r","StabilityDescription":"s"})"},
      {"[]", "invalid length 0, expected struct StabilityReactivity with 7 elements at line 1 column 2"},
      {"[null,null,null,null,null,null]",
       "invalid length 6, expected struct StabilityReactivity with 7 elements at line 1 column 31"},
      {"[null,null,null,null,null,null,null,null]", "trailing characters at line 1 column 37",
       "invalid length 8, expected fewer elements in array"},
      {"null", "invalid type: null, expected struct StabilityReactivity at line 1 column 4"},
      {R"({"ConditionsToAvoid":["heat","sparks"]})", "invalid type: sequence, expected a string at line 1 column 21"},
      {R"({"ConditionsToAvoid":""})", R"({"ConditionsToAvoid":""})"},
      {R"({"HazardousReactions":null,"HazardousDecompositionProducts":null})", "{}"},
      {R"({"MaterialsToAvoid":"m","HazardousReactions":{"FullText":"f"}})",
       R"({"HazardousReactions":{"FullText":"f"},"MaterialsToAvoid":"m"})"},
  };
  check_roads<StabilityReactivity>(cases);
}

// In the hazardous reactions record the lenient "FullText" drops an empty string, while the plain
// "OxidizingProperties" keeps it. An array's non-empty items are joined with a newline, so
// ["a","","b"] becomes "a\nb".
TEST(StabilityReactivity, HazardousReactions) {
  const std::vector<RoadCase> cases = {
      // The lenient "FullText" is passed over at the array's end; position 1 is reported.
      {"[]",
       "invalid length 1, expected struct StabilityReactivityHazardousReactions with 6 elements at line 1 column 2"},
      {R"(["violent"])",
       "invalid length 1, expected struct StabilityReactivityHazardousReactions with 6 elements at line 1 column 11"},
      {R"({"FullText":"","OxidizingProperties":""})", R"({"OxidizingProperties":""})"},
      {R"({"FullText":["a","","b"]})", R"({"FullText":"a\nb"})"},
      // Plain text here, not the any-value field of section 9.
      {R"({"Flammability":["flammable"]})", "invalid type: sequence, expected a string at line 1 column 16"},
      {R"("violent")",
       R"(invalid type: string "violent", expected struct StabilityReactivityHazardousReactions at line 1 column 9)"},
  };
  check_roads<StabilityReactivityHazardousReactions>(cases);
}

// "Substance" and "Condition" are both lenient, so an empty positional array passes over two
// elements and fails at index 2. In the last case the text road stops at "Substance", the first
// bad field in the document. The value road stops at "Condition", because that key sorts before
// "Substance".
TEST(StabilityReactivity, HazardousDecompositionProducts) {
  const std::vector<RoadCase> cases = {
      {"[]",
       "invalid length 2, expected struct StabilityReactivityHazardousDecompositionProducts with 3 elements "
       "at line 1 column 2"},
      {R"(["CO","fire",null])", R"({"Condition":"fire","Substance":"CO"})"},
      {R"({"Substance":["CO","","CO2"]})", R"({"Substance":"CO\nCO2"})"},
      {R"({"Substance":5})",
       "invalid type: integer `5`, expected a string, an array of strings, or null at line 1 column 14"},
      {R"({"Substance":[5]})", "invalid type: integer `5`, expected a string at line 1 column 15"},
      {R"({"Substance":{},"Condition":1})",
       "invalid type: map, expected a string, an array of strings, or null at line 1 column 15",
       "invalid type: integer `1`, expected a string, an array of strings, or null"},
      {"{}", "{}"},
  };
  check_roads<StabilityReactivityHazardousDecompositionProducts>(cases);
}

// Reads from a value tree, as the reply reader does. A top-level string fails with no position,
// since the value road has no text to point into.
TEST(StabilityReactivity, ReadFromReply) {
  auto ok = record_from_value<StabilityReactivity>(parse_json_value(R"({"StabilityDescription":"stable"})").value());
  ASSERT_TRUE(ok.ok());
  EXPECT_EQ(ok->stability_description, "stable");
  auto bad = record_from_value<StabilityReactivity>(Value("x"));
  ASSERT_FALSE(bad.ok());
  EXPECT_EQ(bad.error().display(), R"(invalid type: string "x", expected struct StabilityReactivity)");
}
