// Section 9 records on both reading roads, the any-value "Flammability", the writers,
// the validator's unpruned value, and a whole sheet with sections 9 to 11.
#include <gtest/gtest.h>

#include <string>

#include "json/text_reader.hpp"
#include "json/write.hpp"
#include "records/physical_chemical.hpp"
#include "records/root.hpp"
#include "records/tests/record_roads.hpp"

using namespace record_roads;

// Keys match exactly, so the lower-case spellings are ignored and give {}. Positionally the root
// needs all 21 elements. A 22nd element stops the text reader where that element starts, at column
// 107: the opening bracket plus 21 nulls with their commas take 1 + 21 × 5 = 106 characters. The
// value road instead counts 22 elements. A null list leaves its field unset, but an empty PhValue
// list is written back as [].
TEST(PhysicalChemicalProperties, RootForms) {
  // With PhysicalState 1 and Colour true, the text road fails on PhysicalState, which comes first
  // in the text. The value road fails on Colour, which sorts first. Positionally PhysicalState is
  // the first element and Colour the second, and an empty Colour is kept.
  const std::vector<RoadCase> cases = {
      {"{}", "{}"},
      {R"({"physicalstate":1,"flashpoint":2})", "{}"},
      {"[]", "invalid length 0, expected struct PhysicalChemicalProperties with 21 elements at line 1 column 2"},
      // The missing "Flammability" (position 3) is skipped; "ExplosionLimit" is reported.
      {"[null,null,null]",
       "invalid length 4, expected struct PhysicalChemicalProperties with 21 elements at line 1 column 16"},
      {"[null,null,null,null,null,null,null,null,null,null,null,null,null,null,null,null,null,null,null,null,null]",
       "{}"},
      {"[null,null,null,null,null,null,null,null,null,null,null,null,null,null,null,null,null,null,null,null,null,1]",
       "trailing characters at line 1 column 107", "invalid length 22, expected fewer elements in array"},
      {R"("x")", R"(invalid type: string "x", expected struct PhysicalChemicalProperties at line 1 column 3)"},
      {R"({"FlashPoint":{}})", "invalid type: map, expected a sequence at line 1 column 14"},
      {R"({"FlashPoint":null,"PhValue":[]})", R"({"PhValue":[]})"},
      {R"({"FlashPoint":[null]})",
       "invalid type: null, expected struct PhysicalChemicalPropertiesFlashPoint at line 1 column 19"},
      // The value road visits keys in ascending order, the text road in the text's order.
      {R"({"VapourPressure":1,"Densities":1})", "invalid type: integer `1`, expected a sequence at line 1 column 19",
       "invalid type: integer `1`, expected a sequence"},
      {R"({"Solubilities":"x"})",
       R"(invalid type: string "x", expected struct PhysicalChemicalPropertiesSolubilities at line 1 column 19)"},
      {R"({"Solubilities":null,"ParticleSize":null,"BasePhysicalChemicalProperties":null})", "{}"},
      {R"({"BasePhysicalChemicalProperties":{"Colour":["white"]}})",
       "invalid type: sequence, expected a string at line 1 column 44"},
      {R"({"BasePhysicalChemicalProperties":{"PhysicalState":1,"Colour":true}})",
       "invalid type: integer `1`, expected a string at line 1 column 52",
       "invalid type: boolean `true`, expected a string"},
      {R"({"BasePhysicalChemicalProperties":["liquid","clear"]})",
       "invalid length 2, expected struct PhysicalChemicalPropertiesBasePhysicalChemicalProperties with 5 elements "
       "at line 1 column 52"},
      {R"({"BasePhysicalChemicalProperties":["liquid","",null,null,null]})",
       R"({"BasePhysicalChemicalProperties":{"Colour":"","PhysicalState":"liquid"}})"},
  };
  check_roads<PhysicalChemicalProperties>(cases);
}

// No well-formed value here makes Flammability fail. A top-level string becomes a one-element list
// kept as written, spaces and all. An empty string, a number, a boolean, null or a lone object
// leave the field unset.
TEST(PhysicalChemicalProperties, FlammabilityTakesAnyValue) {
  // Inside an array, each element becomes a string or is dropped. Strings stay unless empty, and
  // nulls, numbers and nested arrays go. An object gives the FullText strings of its
  // AdditionalInfo joined with " / ", else its ItemName, else its own compact JSON with sorted
  // keys, so [{}] gives "{}". A FullText that is the empty string wins over ItemName, and that
  // element is dropped.
  const std::vector<RoadCase> cases = {
      {R"({"Flammability":"  burns  "})", R"({"Flammability":["  burns  "]})"},
      {R"({"Flammability":""})", "{}"},
      {R"({"Flammability":true})", "{}"},
      {R"({"Flammability":5})", "{}"},
      {R"({"Flammability":null})", "{}"},
      {R"({"Flammability":{"ItemName":"x"}})", "{}"},
      {R"({"Flammability":["a","",null,1,["b"],{"ItemName":"c"}]})", R"({"Flammability":["a","c"]})"},
      {R"({"Flammability":[{}]})", R"({"Flammability":["{}"]})"},
      {R"({"Flammability":[{"AdditionalInfo":{"FullText":["x","y"]}}]})", R"({"Flammability":["x / y"]})"},
      {R"({"Flammability":[{"AdditionalInfo":{"FullText":""},"ItemName":"n"}]})", "{}"},
      // A FullText array without any string gives way to the ItemName.
      {R"({"Flammability":[{"AdditionalInfo":{"FullText":[1]},"ItemName":"n"}]})", R"({"Flammability":["n"]})"},
      {R"({"Flammability":[{"z":1,"a":[true]}]})", R"({"Flammability":["{\"a\":[true],\"z\":1}"]})"},
      {R"({"Flammability":["",null,""]})", "{}"},
      {R"({"Flammability":["a")", "EOF while parsing a list at line 1 column 20", NO_VALUE},
      // Its position is lenient: nulls, not the array's end, give the other fields.
      {"[null,null,null,null,null,null,null,null,null,null,null,null,null,null,null,null,null,null,null,null,null]",
       "{}"},
      {R"([null,null,null,"x",null,null,null,null,null,null,null,null,null,null,null,null,null,null,null,null,null])",
       R"({"Flammability":["x"]})"},
  };
  // A list left with no strings at all is not written back, so ["",null,""] gives {} rather than
  // [].
  check_roads<PhysicalChemicalProperties>(cases);
}

// Positionally, Method is the second element and Condition the third. An element of the wrong type
// fails before the array's length is judged, so [null,5,null,null,null] reports the integer at
// column 7 rather than the extra fifth element.
TEST(PhysicalChemicalProperties, MeasurementWithConditionText) {
  // Condition accepts a string, an array of strings or null. Array strings are joined with
  // newlines after empty ones are dropped, so ["a","","b"] gives "a\nb". An empty Condition string
  // is dropped, but three spaces are kept, and an empty Method is kept. Keys outside the record,
  // and "method" in lower case, are ignored.
  const std::vector<RoadCase> flash_point = {
      {"[]", "invalid length 0, expected struct PhysicalChemicalPropertiesFlashPoint with 4 elements at line 1 column 2"},
      // The lenient "Condition" is passed over; the missing "AdditionalInfo" is reported.
      {"[null,null]",
       "invalid length 3, expected struct PhysicalChemicalPropertiesFlashPoint with 4 elements at line 1 column 11"},
      {"[null,null,null]",
       "invalid length 3, expected struct PhysicalChemicalPropertiesFlashPoint with 4 elements at line 1 column 16"},
      {"[null,null,null,null]", "{}"},
      {R"([null,"closed cup",["a","","b"],null])", R"({"Condition":"a\nb","Method":"closed cup"})"},
      {"[null,null,null,null,null]", "trailing characters at line 1 column 22",
       "invalid length 5, expected fewer elements in array"},
      {"[null,null,null,null,]", "trailing comma at line 1 column 22", NO_VALUE},
      {"[null,5,null,null,null]", "invalid type: integer `5`, expected a string at line 1 column 7"},
      {R"({"Condition":"","Method":""})", R"({"Method":""})"},
      {R"({"Condition":"   "})", R"({"Condition":"   "})"},
      {R"({"Condition":5})",
       "invalid type: integer `5`, expected a string, an array of strings, or null at line 1 column 14"},
      {R"({"Condition":[5]})", "invalid type: integer `5`, expected a string at line 1 column 15"},
      {R"({"Method":5,"Condition":true})", "invalid type: integer `5`, expected a string at line 1 column 11",
       "invalid type: boolean `true`, expected a string, an array of strings, or null"},
      // A parsed object keeps the last of a repeated key, so only the text road sees it.
      {R"({"Method":null,"Method":"x"})", "duplicate field `Method` at line 1 column 23", R"({"Method":"x"})"},
      {R"({"method":"x","Unit":"C","ExactValue":1})", "{}"},
      {R"({"NumericRangeWithUnitAndQualifier":[{"Unit":"C"}]})",
       "invalid length 1, expected struct NumericRangeWithUnitAndQualifier with 5 elements at line 1 column 50"},
      {"12", "invalid type: integer `12`, expected struct PhysicalChemicalPropertiesFlashPoint at line 1 column 2"},
  };
  // NumericRangeWithUnitAndQualifier holds one record, not a list, so [{"Unit":"C"}] is read as
  // that record's positional form, with one of its five elements.
  check_roads<PhysicalChemicalPropertiesFlashPoint>(flash_point);

  // Densities has a lenient Condition in fourth place. With three elements, reading passes over
  // Condition and reports the missing fifth, AdditionalInfo, as length 4. With four elements the
  // same length 4 is reported.
  const std::vector<RoadCase> densities = {
      {"[null,null,null]",
       "invalid length 4, expected struct PhysicalChemicalPropertiesDensities with 5 elements at line 1 column 16"},
      {"[null,null,null,null]",
       "invalid length 4, expected struct PhysicalChemicalPropertiesDensities with 5 elements at line 1 column 21"},
      {R"(["relative density",{"ExactValue":{"ValueSymbol":"=","Value":1}},"","20 C",{"FullText":"x"}])",
       R"({"AdditionalInfo":{"FullText":["x"]},"Condition":"20 C","ItemName":"relative density","Method":"",)"
       R"("NumericRangeWithUnitAndQualifier":{"ExactValue":{"Value":1.0,"ValueSymbol":"="}}})"},
  };
  // The full positional case gives the order ItemName, range, Method, Condition, AdditionalInfo.
  // The integer Value 1 is written as 1.0, the empty Method stays, and a FullText string becomes a
  // one-element list.
  check_roads<PhysicalChemicalPropertiesDensities>(densities);
}

// Here Condition is a record, not text. A string there is a type error, and an array is read
// positionally against its three fields, so [20,"C",null] fills Temperature with 20.0 and Unit
// with "C".
TEST(PhysicalChemicalProperties, MeasurementWithConditionRecord) {
  // Temperature must be a number: "25" fails as expected f64, and -5.5e1 is read and written as
  // -55.0. Lower-case temperature and PressureValue are ignored here. A null Temperature leaves an
  // empty Condition that is still written as {}. With Unit 5 and OtherCondition true, the text
  // road fails on Unit and the value road fails on OtherCondition.
  const std::vector<RoadCase> ph_value = {
      {"[null,null]",
       "invalid length 2, expected struct PhysicalChemicalPropertiesPhValue with 4 elements at line 1 column 11"},
      {"[null,null,null,null]", "{}"},
      {R"({"Condition":"at 20 C"})",
       R"(invalid type: string "at 20 C", expected struct PhysicalChemicalPropertiesPhValueCondition at line 1 column 22)"},
      {R"({"Condition":[20,"C"]})",
       "invalid length 2, expected struct PhysicalChemicalPropertiesPhValueCondition with 3 elements "
       "at line 1 column 21"},
      {R"({"Condition":[20,"C",null]})", R"({"Condition":{"Temperature":20.0,"Unit":"C"}})"},
      {R"({"Condition":[20,"C",null,null]})", "trailing characters at line 1 column 27",
       "invalid length 4, expected fewer elements in array"},
      {R"({"Condition":{"Temperature":"25"}})",
       R"(invalid type: string "25", expected f64 at line 1 column 32)"},
      {R"({"Condition":{"Temperature":-5.5e1}})", R"({"Condition":{"Temperature":-55.0}})"},
      {R"({"Condition":{"Temperature":null,"temperature":3,"PressureValue":1}})", R"({"Condition":{}})"},
      {R"({"Condition":{"Unit":5,"OtherCondition":true}})",
       "invalid type: integer `5`, expected a string at line 1 column 22",
       "invalid type: boolean `true`, expected a string"},
      {R"({"Condition":{"Unit":"C","Unit":"K"}})", "duplicate field `Unit` at line 1 column 31",
       R"({"Condition":{"Unit":"K"}})"},
      {R"({"Condition":null})", "{}"},
      {R"({"Condition":nulx})", "expected ident at line 1 column 17", NO_VALUE},
      {R"({"Condition":nul)", "EOF while parsing a value at line 1 column 16", NO_VALUE},
  };
  // The last two cases are not well-formed JSON, so only the text road's message is given. The
  // misspelled null fails at its fourth letter, column 17, and the cut-off one fails at the end of
  // the text, column 16.
  check_roads<PhysicalChemicalPropertiesPhValue>(ph_value);

  // Four elements fall one short of five, and the error is placed at the closing bracket, column
  // 21.
  const std::vector<RoadCase> melting_point = {
      {"[null,null,null,null]",
       "invalid length 4, expected struct PhysicalChemicalPropertiesMeltingPointRelated with 5 elements "
       "at line 1 column 21"},
      // Pressure, not temperature, is the condition of a melting or boiling point.
      {R"({"Condition":{"Temperature":20,"PressureValue":101.3,"Unit":"kPa"}})",
       R"({"Condition":{"PressureValue":101.3,"Unit":"kPa"}})"},
      {R"({"Condition":[1]})",
       "invalid length 1, expected struct PhysicalChemicalPropertiesMeltingPointRelatedCondition with 3 elements "
       "at line 1 column 16"},
      {R"({"Condition":{"PressureValue":"1"}})", R"(invalid type: string "1", expected f64 at line 1 column 33)"},
  };
  // This Condition holds PressureValue and Unit, takes three positional elements, and needs
  // PressureValue as a number.
  check_roads<PhysicalChemicalPropertiesMeltingPointRelated>(melting_point);

  // Boiling points share this shape: a text Condition is a type error, and five nulls give {}.
  const std::vector<RoadCase> boiling_point = {
      {R"({"Condition":"at 1 atm"})",
       R"(invalid type: string "at 1 atm", expected struct PhysicalChemicalPropertiesBoilingPointRelatedCondition )"
       "at line 1 column 23"},
      {R"([null,null,null,null,null])", "{}"},
  };
  check_roads<PhysicalChemicalPropertiesBoilingPointRelated>(boiling_point);

  // Exactly five positional elements are needed. Four is a length error. Six stops the text road
  // at the sixth, column 27. This Condition takes Temperature, so 40 is written as 40.0.
  const std::vector<RoadCase> viscosity = {
      {"[null,null,null,null]",
       "invalid length 4, expected struct PhysicalChemicalPropertiesDynamicViscosity with 5 elements "
       "at line 1 column 21"},
      {"[null,null,null,null,null]", "{}"},
      {"[null,null,null,null,null,null]", "trailing characters at line 1 column 27",
       "invalid length 6, expected fewer elements in array"},
      {R"({"ItemName":"kinematic","Condition":{"Temperature":40}})",
       R"({"Condition":{"Temperature":40.0},"ItemName":"kinematic"})"},
  };
  check_roads<PhysicalChemicalPropertiesDynamicViscosity>(viscosity);
}

// Both solubility fields must be sequences, so a map there fails. In the one-element array, the
// map sits where the WaterSolubility list belongs, and that type error comes before any length
// check.
TEST(PhysicalChemicalProperties, Solubilities) {
  // OtherSolubility entries are five-field records. A null entry fails, five nulls give {} kept in
  // the list, and four elements are too few. A two-element Condition is too short for its three
  // fields. The last case writes a full entry back with sorted keys and 25 as 25.0.
  const std::vector<RoadCase> cases = {
      {"[]",
       "invalid length 0, expected struct PhysicalChemicalPropertiesSolubilities with 3 elements at line 1 column 2"},
      {"[null,null]",
       "invalid length 2, expected struct PhysicalChemicalPropertiesSolubilities with 3 elements at line 1 column 11"},
      {"[[],null,null]", R"({"WaterSolubility":[]})"},
      {R"([{"WaterSolubility":[]}])", "invalid type: map, expected a sequence at line 1 column 1"},
      {R"({"WaterSolubility":{"Method":null}})", "invalid type: map, expected a sequence at line 1 column 19"},
      {R"({"OtherSolubility":[null]})",
       "invalid type: null, expected struct PhysicalChemicalPropertiesSolubilitiesOtherSolubility "
       "at line 1 column 24"},
      {R"({"OtherSolubility":[[null,null,null,null,null]]})", R"({"OtherSolubility":[{}]})"},
      {R"({"OtherSolubility":[[null,null,null,null]]})",
       "invalid length 4, expected struct PhysicalChemicalPropertiesSolubilitiesOtherSolubility with 5 elements "
       "at line 1 column 41"},
      {R"({"OtherSolubility":[{"Solvent":1}]})", "invalid type: integer `1`, expected a string at line 1 column 32"},
      {R"({"OtherSolubility":[{"Condition":[20,"C"]}]})",
       "invalid length 2, expected struct PhysicalChemicalPropertiesSolubilitiesOtherSolubilityCondition "
       "with 3 elements at line 1 column 41"},
      {R"({"WaterSolubility":[{"Condition":{"Temperature":"20"}}]})",
       R"(invalid type: string "20", expected f64 at line 1 column 52)"},
      {R"({"WaterSolubility":[{"Condition":"20 C"}]})",
       R"(invalid type: string "20 C", expected struct PhysicalChemicalPropertiesSolubilitiesWaterSolubilityCondition )"
       "at line 1 column 39"},
      {R"({"waterSolubility":[1],"OTHERSOLUBILITY":2})", "{}"},
      {R"({"OtherSolubility":[{"Solvent":"ethanol","Condition":{"Temperature":25,"Unit":"C"},"Method":"x"}],)"
       R"("AdditionalInfo":{"ItemName":"i"}})",
       R"({"AdditionalInfo":{"ItemName":"i"},"OtherSolubility":[{"Condition":{"Temperature":25.0,"Unit":"C"},)"
       R"("Method":"x","Solvent":"ethanol"}]})"},
  };
  check_roads<PhysicalChemicalPropertiesSolubilities>(cases);
}

// OdourThreshold is a two-field record. A number fails and [] is too short. Two nulls give an
// empty record that is still written as {}. A third element stops the text road at column 30.
TEST(PhysicalChemicalProperties, BaseOdourThresholdAndParticleSize) {
  // Odour keeps an empty string, lower-case colour is ignored, and Colour must be a plain string,
  // so a map fails.
  const std::vector<RoadCase> base = {
      {R"({"OdourThreshold":5})",
       "invalid type: integer `5`, expected struct "
       "PhysicalChemicalPropertiesBasePhysicalChemicalPropertiesOdourThreshold at line 1 column 19"},
      {R"({"OdourThreshold":[]})",
       "invalid length 0, expected struct PhysicalChemicalPropertiesBasePhysicalChemicalPropertiesOdourThreshold "
       "with 2 elements at line 1 column 20"},
      {R"({"OdourThreshold":[null,null]})", R"({"OdourThreshold":{}})"},
      {R"({"OdourThreshold":[null,null,null]})", "trailing characters at line 1 column 30",
       "invalid length 3, expected fewer elements in array"},
      {R"({"Odour":"","colour":"red"})", R"({"Odour":""})"},
      {R"({"Colour":{"FullText":"red"}})", "invalid type: map, expected a string at line 1 column 10"},
  };
  check_roads<PhysicalChemicalPropertiesBasePhysicalChemicalProperties>(base);

  // ItemName here is a list of five-field records: a map, a string or a null entry fails, [] is
  // kept, and lower-case itemName is ignored. With ItemName 5 and AdditionalInfo 5, the text road
  // fails on ItemName and the value road on AdditionalInfo, which sorts first. The number 1e-6 is
  // written back as 1e-6.
  const std::vector<RoadCase> particle_size = {
      {"[]",
       "invalid length 0, expected struct PhysicalChemicalPropertiesParticleSize with 2 elements at line 1 column 2"},
      {"[null]",
       "invalid length 1, expected struct PhysicalChemicalPropertiesParticleSize with 2 elements at line 1 column 6"},
      {"[null,null,null]", "trailing characters at line 1 column 12",
       "invalid length 3, expected fewer elements in array"},
      {R"({"ItemName":{}})", "invalid type: map, expected a sequence at line 1 column 12"},
      {R"({"ItemName":"fine"})", R"(invalid type: string "fine", expected a sequence at line 1 column 18)"},
      {R"({"ItemName":[]})", R"({"ItemName":[]})"},
      {R"({"ItemName":[null]})",
       "invalid type: null, expected struct PhysicalChemicalPropertiesParticleSizeItemName at line 1 column 17"},
      {R"({"ItemName":5,"AdditionalInfo":5})", "invalid type: integer `5`, expected a sequence at line 1 column 13",
       "invalid type: integer `5`, expected struct AdditionalInfo"},
      {R"({"itemName":[null]})", "{}"},
      {R"({"ItemName":[{"ItemName":"D50","NumericRangeWithUnitAndQualifier":{"ExactValue":{"Value":1e-6}}}]})",
       R"({"ItemName":[{"ItemName":"D50","NumericRangeWithUnitAndQualifier":{"ExactValue":{"Value":1e-6}}}]})"},
  };
  check_roads<PhysicalChemicalPropertiesParticleSize>(particle_size);
}

// Every record's error texts carry its own name and field count.
TEST(PhysicalChemicalProperties, RecordNamesAndCounts) {
  // positional_expected gives the phrase that length errors put after "expected". Its count is the
  // number of positional elements: 21 for the root, down to 2 for the smallest records here.
  const std::pair<const RecordDesc*, std::string_view> cases[] = {
      {&PhysicalChemicalProperties::descriptor(), "struct PhysicalChemicalProperties with 21 elements"},
      {&PhysicalChemicalPropertiesBasePhysicalChemicalProperties::descriptor(),
       "struct PhysicalChemicalPropertiesBasePhysicalChemicalProperties with 5 elements"},
      {&PhysicalChemicalPropertiesBasePhysicalChemicalPropertiesOdourThreshold::descriptor(),
       "struct PhysicalChemicalPropertiesBasePhysicalChemicalPropertiesOdourThreshold with 2 elements"},
      {&PhysicalChemicalPropertiesParticleSize::descriptor(),
       "struct PhysicalChemicalPropertiesParticleSize with 2 elements"},
      {&PhysicalChemicalPropertiesMeltingPointRelated::descriptor(),
       "struct PhysicalChemicalPropertiesMeltingPointRelated with 5 elements"},
      {&PhysicalChemicalPropertiesBoilingPointRelated::descriptor(),
       "struct PhysicalChemicalPropertiesBoilingPointRelated with 5 elements"},
      {&PhysicalChemicalPropertiesMeltingPointRelatedCondition::descriptor(),
       "struct PhysicalChemicalPropertiesMeltingPointRelatedCondition with 3 elements"},
      {&PhysicalChemicalPropertiesBoilingPointRelatedCondition::descriptor(),
       "struct PhysicalChemicalPropertiesBoilingPointRelatedCondition with 3 elements"},
      {&PhysicalChemicalPropertiesExplosionLimit::descriptor(),
       "struct PhysicalChemicalPropertiesExplosionLimit with 5 elements"},
      {&PhysicalChemicalPropertiesFlashPoint::descriptor(), "struct PhysicalChemicalPropertiesFlashPoint with 4 elements"},
      {&PhysicalChemicalPropertiesAutoignitionTemperature::descriptor(),
       "struct PhysicalChemicalPropertiesAutoignitionTemperature with 4 elements"},
      {&PhysicalChemicalPropertiesDecompositionTemperature::descriptor(),
       "struct PhysicalChemicalPropertiesDecompositionTemperature with 4 elements"},
      {&PhysicalChemicalPropertiesDensities::descriptor(), "struct PhysicalChemicalPropertiesDensities with 5 elements"},
      {&PhysicalChemicalPropertiesRelativeVapourDensity::descriptor(),
       "struct PhysicalChemicalPropertiesRelativeVapourDensity with 4 elements"},
      {&PhysicalChemicalPropertiesRadioactivity::descriptor(),
       "struct PhysicalChemicalPropertiesRadioactivity with 4 elements"},
      {&PhysicalChemicalPropertiesBulkDensity::descriptor(), "struct PhysicalChemicalPropertiesBulkDensity with 4 elements"},
      {&PhysicalChemicalPropertiesBurningPersistence::descriptor(),
       "struct PhysicalChemicalPropertiesBurningPersistence with 4 elements"},
      {&PhysicalChemicalPropertiesOtherPhysicalChemicalProperty::descriptor(),
       "struct PhysicalChemicalPropertiesOtherPhysicalChemicalProperty with 5 elements"},
      {&PhysicalChemicalPropertiesParticleSizeItemName::descriptor(),
       "struct PhysicalChemicalPropertiesParticleSizeItemName with 5 elements"},
      {&PhysicalChemicalPropertiesDynamicViscosity::descriptor(),
       "struct PhysicalChemicalPropertiesDynamicViscosity with 5 elements"},
      {&PhysicalChemicalPropertiesPhValue::descriptor(), "struct PhysicalChemicalPropertiesPhValue with 4 elements"},
      {&PhysicalChemicalPropertiesPartitionCoefficient::descriptor(),
       "struct PhysicalChemicalPropertiesPartitionCoefficient with 4 elements"},
      {&PhysicalChemicalPropertiesVapourPressure::descriptor(),
       "struct PhysicalChemicalPropertiesVapourPressure with 4 elements"},
      {&PhysicalChemicalPropertiesDynamicViscosityCondition::descriptor(),
       "struct PhysicalChemicalPropertiesDynamicViscosityCondition with 3 elements"},
      {&PhysicalChemicalPropertiesPhValueCondition::descriptor(),
       "struct PhysicalChemicalPropertiesPhValueCondition with 3 elements"},
      {&PhysicalChemicalPropertiesPartitionCoefficientCondition::descriptor(),
       "struct PhysicalChemicalPropertiesPartitionCoefficientCondition with 3 elements"},
      {&PhysicalChemicalPropertiesVapourPressureCondition::descriptor(),
       "struct PhysicalChemicalPropertiesVapourPressureCondition with 3 elements"},
      {&PhysicalChemicalPropertiesSolubilities::descriptor(),
       "struct PhysicalChemicalPropertiesSolubilities with 3 elements"},
      {&PhysicalChemicalPropertiesSolubilitiesWaterSolubility::descriptor(),
       "struct PhysicalChemicalPropertiesSolubilitiesWaterSolubility with 4 elements"},
      {&PhysicalChemicalPropertiesSolubilitiesOtherSolubility::descriptor(),
       "struct PhysicalChemicalPropertiesSolubilitiesOtherSolubility with 5 elements"},
      {&PhysicalChemicalPropertiesSolubilitiesWaterSolubilityCondition::descriptor(),
       "struct PhysicalChemicalPropertiesSolubilitiesWaterSolubilityCondition with 3 elements"},
      {&PhysicalChemicalPropertiesSolubilitiesOtherSolubilityCondition::descriptor(),
       "struct PhysicalChemicalPropertiesSolubilitiesOtherSolubilityCondition with 3 elements"},
  };
  // EXPECT_EQ keeps going after a mismatch, so one wrong count does not hide the others.
  for (const auto& [desc, expected] : cases) EXPECT_EQ(desc->positional_expected(), expected);
}

// physical_chemical_properties_to_value keeps the empty Densities list and the empty
// AdditionalInfo, and writes the integer 25 as 25.0.
TEST(PhysicalChemicalProperties, ServicesForReplyAndValidator) {
  auto read = record_from_value<PhysicalChemicalProperties>(
      parse_json_value(R"({"FlashPoint":[{"NumericRangeWithUnitAndQualifier":)"
                             R"({"ExactValue":{"Value":25},"AdditionalInfo":{}}}],"Densities":[]})")
          .value());
  ASSERT_TRUE(read.ok());
  // The unit rule sees empty records and lists that the printed sheet prunes away.
  const Value unpruned = physical_chemical_properties_to_value(*read);
  EXPECT_EQ(to_compact(unpruned),
            R"({"Densities":[],"FlashPoint":[{"NumericRangeWithUnitAndQualifier":)"
            R"({"AdditionalInfo":{},"ExactValue":{"Value":25.0}}}]})");
  Value sheet = Value::object();
  sheet["s"] = unpruned;
  // Pruning removes the empty list and the empty AdditionalInfo record, leaving only the exact
  // value under the wrapping key.
  EXPECT_EQ(to_compact(prune_empty_values(sheet)),
            R"({"s":{"FlashPoint":[{"NumericRangeWithUnitAndQualifier":{"ExactValue":{"Value":25.0}}}]}})");

  // A null value is not a record, and an error from a value carries no position.
  auto bad = record_from_value<PhysicalChemicalProperties>(Value(nullptr));
  ASSERT_FALSE(bad.ok());
  EXPECT_EQ(bad.error().display(), "invalid type: null, expected struct PhysicalChemicalProperties");
}

// record_to_json_text writes fields in declared order, not sorted order. At the top that is
// Flammability, DynamicViscosity, AdditionalInfo, and within a viscosity it is ItemName,
// Condition, AdditionalInfo. Temperature comes before Unit even though the text gave Unit first. A
// Flammability object is written as its ItemName, and the empty AdditionalInfo stays {}.
TEST(PhysicalChemicalProperties, TextWriterKeepsDeclaredOrder) {
  auto rec = record_from_text<PhysicalChemicalProperties>(
      R"({"AdditionalInfo":{"FullText":"f"},"Flammability":[{"ItemName":"n"},"m"],)"
      R"("DynamicViscosity":[{"AdditionalInfo":{},"Condition":{"Unit":"C","Temperature":20},"ItemName":"v"}]})");
  ASSERT_TRUE(rec.ok());
  EXPECT_EQ(record_to_json_text(*rec),
            R"({"Flammability":["n","m"],"DynamicViscosity":[{"ItemName":"v","Condition":)"
            R"({"Temperature":20.0,"Unit":"C"},"AdditionalInfo":{}}],"AdditionalInfo":{"FullText":["f"]}})");
}

// A sheet text with sections 9 to 11 read, written, pruned and printed.
TEST(SdsRootSections9To11, ReadWritePrunePrint) {
  // Flammability drops the 1 and keeps the ItemName "Category 2". The Condition array joins to
  // "closed\ncup", and the Substance list joins to "CO\nCO2".
  const char* text = R"({
    "PhysicalChemicalProperties": {
      "BasePhysicalChemicalProperties": {"PhysicalState": "liquid", "Colour": ""},
      "Flammability": ["flammable", 1, {"ItemName": "Category 2"}],
      "FlashPoint": [{"NumericRangeWithUnitAndQualifier": {"ExactValue": {"Value": 13}, "Unit": "C"},
                      "Condition": ["closed", "cup"]}],
      "Solubilities": {"WaterSolubility": []}
    },
    "StabilityReactivity": {"StabilityDescription": "stable",
                            "HazardousDecompositionProducts": {"Substance": ["CO", "CO2"]}},
    "ToxicologicalInformation": [
      {"CompositionType": "substance",
       "AcuteToxicity": {"ExposureRoute": [{"ExposureRouteName": "oral", "Category": "4",
         "Result": [{"toxicityTestInfo": {"Species": "rat", "Dose/Concentration": 300, "TestGuidline": "401"}}]}]},
       "SpecificTargetOrganSE": {"Category": "3", "TargetOrgan": ["nervous system"], "Result": []}},
      {}
    ],
    "EcologicalInformation": null
  })";
  auto root = parse_sds_root(text);
  ASSERT_TRUE(root.ok()) << root.error().display();
  // Pruning removes the empty Colour and the Solubilities record that holds only an empty list. It
  // also removes the empty Result list and the second, empty toxicology entry. The null
  // EcologicalInformation is absent, keys print sorted, and 300 and 13 print as 300.0 and 13.0.
  EXPECT_EQ(print_pretty(prune_empty_values(write_sds_root(*root))), R"({
  "PhysicalChemicalProperties": {
    "BasePhysicalChemicalProperties": {
      "PhysicalState": "liquid"
    },
    "Flammability": [
      "flammable",
      "Category 2"
    ],
    "FlashPoint": [
      {
        "Condition": "closed\ncup",
        "NumericRangeWithUnitAndQualifier": {
          "ExactValue": {
            "Value": 13.0
          },
          "Unit": "C"
        }
      }
    ]
  },
  "StabilityReactivity": {
    "HazardousDecompositionProducts": {
      "Substance": "CO\nCO2"
    },
    "StabilityDescription": "stable"
  },
  "ToxicologicalInformation": [
    {
      "AcuteToxicity": {
        "ExposureRoute": [
          {
            "Category": "4",
            "ExposureRouteName": "oral",
            "Result": [
              {
                "toxicityTestInfo": {
                  "Dose/Concentration": 300.0,
                  "Species": "rat",
                  "TestGuidline": "401"
                }
              }
            ]
          }
        ]
      },
      "CompositionType": "substance",
      "SpecificTargetOrganSE": {
        "Category": "3",
        "TargetOrgan": [
          "nervous system"
        ]
      }
    }
  ]
})");
}

// Errors inside a section carry the sheet's columns. The root's length error, at column 16 on its
// own, appears here at column 46, shifted by the 30 characters of {"PhysicalChemicalProperties":.
TEST(SdsRootSections9To11, SectionValuesOnTheTextRoad) {
  struct Case {
    const char* text;
    const char* expected;
  };
  // Null sections give {}, and an empty toxicology list is kept as []. A map, or a null entry,
  // where the list belongs fails, and an unfinished null fails as a parse error.
  const Case cases[] = {
      {R"({"PhysicalChemicalProperties":null,"StabilityReactivity":null,"ToxicologicalInformation":null})", "{}"},
      {R"({"ToxicologicalInformation":[]})", R"({"ToxicologicalInformation":[]})"},
      {R"({"ToxicologicalInformation":{}})", "invalid type: map, expected a sequence at line 1 column 28"},
      {R"({"ToxicologicalInformation":[null]})",
       "invalid type: null, expected struct ToxicologicalInformation at line 1 column 33"},
      {R"({"StabilityReactivity":nul})", "expected ident at line 1 column 27"},
      {R"({"PhysicalChemicalProperties":[null,null,null]})",
       "invalid length 4, expected struct PhysicalChemicalProperties with 21 elements at line 1 column 46"},
  };
  for (const auto& c : cases) EXPECT_EQ(sheet_via_text(c.text), c.expected) << "input: " << c.text;
}
