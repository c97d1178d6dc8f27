// Section 11 records on both reading roads, their writers, and the list read from a reply.
#include <gtest/gtest.h>

#include <string>

#include "json/text_reader.hpp"
#include "json/write.hpp"
#include "records/tests/record_roads.hpp"
#include "records/toxicological.hpp"

using namespace record_roads;

// The section 11 entry has fourteen positions, with "CompositionType" first and
// "AdditionalToxicologicalInformation" last, as the case with only those two set shows. Unknown
// keys such as "Notes" and the lower-case "compositiontype" are skipped with their values, so the
// empty "CompositionType" is the one kept.
TEST(ToxicologicalInformation, Entry) {
  // Thirteen elements fail at the missing fourteenth. Fifteen are trailing characters on the text
  // road but too long on the value road. The nested "SubstanceIdentifiers" is the shared record
  // and reports its own name when given a string.
  const std::vector<RoadCase> cases = {
      {"{}", "{}"},
      {R"({"Notes":"x","CompositionType":"","compositiontype":"y"})", R"({"CompositionType":""})"},
      {R"({"CompositionType":1})", "invalid type: integer `1`, expected a string at line 1 column 20"},
      {R"({"CompositionType":null,"CompositionType":"x"})", "duplicate field `CompositionType` at line 1 column 41",
       R"({"CompositionType":"x"})"},
      {"[null,null,null,null,null,null,null,null,null,null,null,null,null]",
       "invalid length 13, expected struct ToxicologicalInformation with 14 elements at line 1 column 66"},
      {"[null,null,null,null,null,null,null,null,null,null,null,null,null,null,null]",
       "trailing characters at line 1 column 72", "invalid length 15, expected fewer elements in array"},
      {R"(["mixture",null,null,null,null,null,null,null,null,null,null,null,null,"notes"])",
       R"({"AdditionalToxicologicalInformation":"notes","CompositionType":"mixture"})"},
      // One record, not a list: the array is the record's positional form.
      {R"({"SpecificTargetOrganSE":[{"Category":"1"}]})", "invalid type: map, expected a string at line 1 column 26"},
      {R"({"SkinCorrosionIrritation":"Category 2"})",
       R"(invalid type: string "Category 2", expected struct ToxicologicalInformationSkinCorrosionIrritation )"
       "at line 1 column 39"},
      {R"({"SubstanceIdentifiers":{"CBI":false,"SubstanceNames":{"IupacName":"ethanol"}}})",
       R"({"SubstanceIdentifiers":{"CBI":false,"SubstanceNames":{"IupacName":"ethanol"}}})"},
      {R"({"SubstanceIdentifiers":"64-17-5"})",
       R"(invalid type: string "64-17-5", expected struct SubstanceIdentifiers at line 1 column 33)"},
  };
  check_roads<ToxicologicalInformation>(cases);
}

// The test info key is spelt "TestGuidline", so the correctly spelt "TestGuideline" is an unknown
// key and is skipped. "GLP" is text, so a boolean fails. "Dose/Concentration" is a floating field:
// 300, -5 and 1.5e3 are written back as 300.0, -5.0 and 1500.0, while the string "300" fails.
TEST(ToxicologicalInformation, TestInfo) {
  // The full positional case gives the thirteen positions in order: method, guideline, GLP,
  // species, gender, test duration, exposure time, exposure frequency, dose, unit, result,
  // reference, and a last one left null. In the sorted output "Dose/Concentration" comes first,
  // because "D" sorts before "E".
  const std::vector<RoadCase> cases = {
      {R"({"TestGuideline":"x","TestGuidline":"OECD 401"})", R"({"TestGuidline":"OECD 401"})"},
      {R"({"GLP":true})", "invalid type: boolean `true`, expected a string at line 1 column 11"},
      {R"({"GLP":"yes","Dose/Concentration":300})", R"({"Dose/Concentration":300.0,"GLP":"yes"})"},
      {R"({"Dose/Concentration":-5})", R"({"Dose/Concentration":-5.0})"},
      {R"({"Dose/Concentration":1.5e3,"Unit":"mg/kg"})", R"({"Dose/Concentration":1500.0,"Unit":"mg/kg"})"},
      {R"({"Dose/Concentration":"300"})", R"(invalid type: string "300", expected f64 at line 1 column 27)"},
      {R"({"Unit":"mg","Unit":"g"})", "duplicate field `Unit` at line 1 column 19", R"({"Unit":"g"})"},
      {"[null,null,null,null,null,null,null,null,null,null,null,null]",
       "invalid length 12, expected struct ToxicityTestInfo with 13 elements at line 1 column 61"},
      {R"(["m","g","y","rat","f","14 d","4 h","once",2000,"mg/kg","no deaths","ref",null])",
       R"({"Dose/Concentration":2000.0,"ExposureFrequency":"once","ExposureTime":"4 h","GLP":"y","Gender":"f",)"
       R"("Method":"m","Result":"no deaths","Species":"rat","TestDuration":"14 d","TestGuidline":"g",)"
       R"("TestReference":"ref","Unit":"mg/kg"})"},
  };
  check_roads<ToxicityTestInfo>(cases);
}

// Acute toxicity holds a list of exposure routes. Each route's results hold "HumanExperience" as a
// list of strings and "Ate" as a list of two-element records: type, then numeric range. The
// result's test info key is the lower-case "toxicityTestInfo". The capitalised key is skipped, so
// only the species from the lower-case one survives.
TEST(ToxicologicalInformation, AcuteToxicity) {
  // The record has two positions. "[[],null]" gives an empty route list, which is kept, while
  // "[[]]" fails at index 1 and a third element is trailing or too long. A positional "Ate" with
  // only its type fails at length 1.
  const std::vector<RoadCase> cases = {
      {R"({"ExposureRoute":[{"ExposureRouteName":"oral","Category":"4"}]})",
       R"({"ExposureRoute":[{"Category":"4","ExposureRouteName":"oral"}]})"},
      {R"({"ExposureRoute":{"ExposureRouteName":"oral"}})", "invalid type: map, expected a sequence at line 1 column 17"},
      {R"({"ExposureRoute":[null]})",
       "invalid type: null, expected struct ToxicologicalInformationAcuteToxicityExposureRoute at line 1 column 22"},
      {R"({"ExposureRoute":[{"Category":4}]})", "invalid type: integer `4`, expected a string at line 1 column 31"},
      {"[[],null]", R"({"ExposureRoute":[]})"},
      {"[[]]", "invalid length 1, expected struct ToxicologicalInformationAcuteToxicity with 2 elements at line 1 column 4"},
      {"[[],null,null]", "trailing characters at line 1 column 10", "invalid length 3, expected fewer elements in array"},
      {R"({"ExposureRoute":[{"Result":[{"HumanExperience":"cough"}]}]})",
       R"(invalid type: string "cough", expected a sequence at line 1 column 55)"},
      {R"({"ExposureRoute":[{"Result":[{"Ate":[["LD50",{"ExactValue":{"Value":300},"Unit":"mg/kg"}]]}]}]})",
       R"({"ExposureRoute":[{"Result":[{"Ate":[{"AteTypes":"LD50","NumericRangeWithUnitAndQualifier":)"
       R"({"ExactValue":{"Value":300.0},"Unit":"mg/kg"}}]}]}]})"},
      {R"({"ExposureRoute":[{"Result":[{"Ate":[["LD50"]]}]}]})",
       "invalid length 1, expected struct ToxicologicalInformationAcuteToxicityExposureRouteResultAte "
       "with 2 elements at line 1 column 45"},
      {R"({"ExposureRoute":[{"Result":[{"Ate":{}}]}]})", "invalid type: map, expected a sequence at line 1 column 36"},
      {R"({"ExposureRoute":[{"Result":[{"ToxicityTestInfo":{"Method":"x"},"toxicityTestInfo":{"Species":"rat"}}]}]})",
       R"({"ExposureRoute":[{"Result":[{"toxicityTestInfo":{"Species":"rat"}}]}]})"},
      {R"({"exposureroute":[1]})", "{}"},
  };
  check_roads<ToxicologicalInformationAcuteToxicity>(cases);
}

// Skin corrosion and irritation has four positions, and its "Result" is a list of three-element
// records. A null list item fails both among results and inside "HumanExperience", but an empty
// string in "HumanExperience" is kept as given. The unknown "Classification" and a capitalised
// "ToxicityTestInfo" inside a result are skipped, so that result stays in the list as {}.
TEST(ToxicologicalInformation, IrritationAndSensitisation) {
  const std::vector<RoadCase> cases = {
      {"[null,null,null,null]", "{}"},
      {R"(["1","r"])",
       "invalid length 2, expected struct ToxicologicalInformationSkinCorrosionIrritation with 4 elements "
       "at line 1 column 9"},
      {"[null,null,null,null,null]", "trailing characters at line 1 column 22",
       "invalid length 5, expected fewer elements in array"},
      {R"({"Result":{}})", "invalid type: map, expected a sequence at line 1 column 10"},
      {R"({"Result":[null]})",
       "invalid type: null, expected struct ToxicologicalInformationSkinCorrosionIrritationResult at line 1 column 15"},
      {R"({"Category":["1","2"]})", "invalid type: sequence, expected a string at line 1 column 12"},
      {R"({"Category":"","Result":[],"Classification":"x"})", R"({"Category":"","Result":[]})"},
      {R"({"Category":null,"Category":"1"})", "duplicate field `Category` at line 1 column 27", R"({"Category":"1"})"},
      {R"({"Result":[[null,["redness",""],null]]})", R"({"Result":[{"HumanExperience":["redness",""]}]})"},
      {R"({"Result":[[null]]})",
       "invalid length 1, expected struct ToxicologicalInformationSkinCorrosionIrritationResult with 3 elements "
       "at line 1 column 17"},
      {R"({"Result":["x"]})",
       R"(invalid type: string "x", expected struct ToxicologicalInformationSkinCorrosionIrritationResult )"
       "at line 1 column 14"},
      {R"({"Result":[{"HumanExperience":["a",1]}]})", "invalid type: integer `1`, expected a string at line 1 column 36"},
      {R"({"Result":[{"HumanExperience":[null]}]})", "invalid type: null, expected a string at line 1 column 35"},
      {R"({"Result":[{"ToxicityTestInfo":{"GLP":"y"}}]})", R"({"Result":[{}]})"},
  };
  check_roads<ToxicologicalInformationSkinCorrosionIrritation>(cases);

  // The eye record has the same layout with its own result record, whose name is the one the null
  // item's error reports.
  const std::vector<RoadCase> eye = {
      {R"({"Result":[null]})",
       "invalid type: null, expected struct ToxicologicalInformationEyeDamageOrIrritationResult at line 1 column 15"},
  };
  check_roads<ToxicologicalInformationEyeDamageOrIrritation>(eye);
}

// Germ cell mutagenicity has four positions. A result's first position is "Species", and a
// lower-case "species" or a capitalised "ToxicityTestInfo" is skipped, leaving {}.
TEST(ToxicologicalInformation, GermCellMutagenicityAndAspirationHazard) {
  const std::vector<RoadCase> germ_cell = {
      {R"(["1","r"])",
       "invalid length 2, expected struct ToxicologicalInformationGermCellMutagenicity with 4 elements "
       "at line 1 column 9"},
      {R"({"Result":[["bacteria",null,null]]})", R"({"Result":[{"Species":"bacteria"}]})"},
      {R"({"Result":[{"ToxicityTestInfo":{},"species":"x"}]})", R"({"Result":[{}]})"},
      {R"("positive")",
       R"(invalid type: string "positive", expected struct ToxicologicalInformationGermCellMutagenicity )"
       "at line 1 column 10"},
  };
  check_roads<ToxicologicalInformationGermCellMutagenicity>(germ_cell);

  // Aspiration results hold "DynamicViscosity" as a floating field, so 20 becomes 20.0, 2.5e1
  // becomes 25.0, and a boolean fails. In positional form "HumanExperience" comes first and the
  // viscosity second. With two bad fields the text road stops at "Unit", met first, while the
  // value road stops at "DynamicViscosity", which sorts earlier.
  const std::vector<RoadCase> aspiration = {
      {R"({"Result":[{"DynamicViscosity":20}]})", R"({"Result":[{"DynamicViscosity":20.0}]})"},
      {R"({"Result":[{"DynamicViscosity":2.5e1,"Unit":"mm2/s"}]})",
       R"({"Result":[{"DynamicViscosity":25.0,"Unit":"mm2/s"}]})"},
      {R"({"Result":[{"DynamicViscosity":true}]})", "invalid type: boolean `true`, expected f64 at line 1 column 35"},
      {R"({"Result":[{"Unit":5,"DynamicViscosity":"x"}]})", "invalid type: integer `5`, expected a string at line 1 column 20",
       R"(invalid type: string "x", expected f64)"},
      {R"({"Result":[{},null]})",
       "invalid type: null, expected struct ToxicologicalInformationAspirationHazardResult at line 1 column 18"},
      {R"({"Result":[[["choking"],-1,null,null]]})", R"({"Result":[{"DynamicViscosity":-1.0,"HumanExperience":["choking"]}]})"},
  };
  check_roads<ToxicologicalInformationAspirationHazard>(aspiration);
}

// Carcinogenicity has five positions, with category then rationale first. Each evaluation
// organization has four: name, results, additional info and notes. So in a three-element array
// "note" lands where a record is needed and fails. The British "EvaluationOrganisation" key is
// skipped. With two bad fields the value road reports "Category", which sorts before "Result".
TEST(ToxicologicalInformation, Carcinogenicity) {
  const std::vector<RoadCase> cases = {
      // "AdditionalInfo" stands before "ExplanatoryNotes" in the positional form.
      {R"({"EvaluationOrganization":[["Agency X","Group B",null,"note"]]})",
       R"({"EvaluationOrganization":[{"EvaluationResults":"Group B","ExplanatoryNotes":"note",)"
       R"("OrganizationName":"Agency X"}]})"},
      {R"({"EvaluationOrganization":[["Agency X","Group B","note"]]})",
       R"(invalid type: string "note", expected struct AdditionalInfo at line 1 column 55)"},
      {R"({"EvaluationOrganization":[["Agency X"]]})",
       "invalid length 1, expected struct ToxicologicalInformationCarcinogenicityEvaluationOrganization "
       "with 4 elements at line 1 column 39"},
      {R"({"EvaluationOrganization":[[null,null,null,null,null]]})", "trailing characters at line 1 column 49",
       "invalid length 5, expected fewer elements in array"},
      {R"({"EvaluationOrganization":[{"OrganizationName":"a","OrganizationName":"b"}]})",
       "duplicate field `OrganizationName` at line 1 column 69",
       R"({"EvaluationOrganization":[{"OrganizationName":"b"}]})"},
      {R"({"EvaluationOrganisation":[{"OrganizationName":"a"}],"EvaluationOrganization":[]})",
       R"({"EvaluationOrganization":[]})"},
      {R"({"EvaluationOrganization":{}})", "invalid type: map, expected a sequence at line 1 column 26"},
      {R"({"Result":"x","Category":1})", R"(invalid type: string "x", expected a sequence at line 1 column 13)",
       "invalid type: integer `1`, expected a string"},
      {R"(["1A","IARC",null,null,null])", R"({"Category":"1A","Rationale":"IARC"})"},
      {R"(["1A","IARC",null,null])",
       "invalid length 4, expected struct ToxicologicalInformationCarcinogenicity with 5 elements "
       "at line 1 column 23"},
      {R"({"Result":[[null,["a","b"],null]]})", R"({"Result":[{"HumanExperience":["a","b"]}]})"},
      {R"({"Result":[[null,["a","b"]]]})",
       "invalid length 2, expected struct ToxicologicalInformationCarcinogenicityResult with 3 elements "
       "at line 1 column 27"},
      {R"("Category 2")",
       R"(invalid type: string "Category 2", expected struct ToxicologicalInformationCarcinogenicity )"
       "at line 1 column 12"},
  };
  check_roads<ToxicologicalInformationCarcinogenicity>(cases);
}

// Reproductive toxicity has seven positions: category, rationale, reproductive effects,
// developmental effects, lactation, result list and additional info, as the full positional case
// shows. Japanese text passes through unchanged, and a lower-case "lactation" is skipped with its
// value.
TEST(ToxicologicalInformation, ReproductiveToxicity) {
  // Each result has three positions with "HumanExperience" second, so "[null]" fails at length 1
  // while a full three-element result reads.
  const std::vector<RoadCase> cases = {
      {R"({"Category":"分類できない","Result":[{"AdditionalInfo":{"FullText":["発生毒性データ"]}}]})",
       R"({"Category":"分類できない","Result":[{"AdditionalInfo":{"FullText":["発生毒性データ"]}}]})"},
      {R"({"Category":"1B","Lactation":"yes"})", R"({"Category":"1B","Lactation":"yes"})"},
      {R"({"Category":2})", "invalid type: integer `2`, expected a string at line 1 column 13"},
      {R"({"Result":{}})", "invalid type: map, expected a sequence at line 1 column 10"},
      {"[null,null,null,null,null,null]",
       "invalid length 6, expected struct ToxicologicalInformationReproductiveToxicity with 7 elements "
       "at line 1 column 31"},
      {"[null,null,null,null,null,null,null,null]", "trailing characters at line 1 column 37",
       "invalid length 8, expected fewer elements in array"},
      {R"(["1B","r","re","de","la",[],{"ItemName":"i"}])",
       R"({"AdditionalInfo":{"ItemName":"i"},"Category":"1B","DevelopmentalEffects":"de","Lactation":"la",)"
       R"("Rationale":"r","ReproductiveEffects":"re","Result":[]})"},
      {R"({"Result":[[null,["h"],null]]})", R"({"Result":[{"HumanExperience":["h"]}]})"},
      {R"({"Result":[[null]]})",
       "invalid length 1, expected struct ToxicologicalInformationReproductiveToxicityResult with 3 elements "
       "at line 1 column 17"},
      {R"({"lactation":"x","Result":[{"ToxicityTestInfo":{}}]})", R"({"Result":[{}]})"},
  };
  check_roads<ToxicologicalInformationReproductiveToxicity>(cases);
}

// Specific target organ, single exposure, has five positions. "TargetOrgan" must be an array, and
// it keeps empty items. Each result's "STOTData" is a list of five-element records whose first
// three positions are dose, unit and organ affected. Its lenient "FullText" joins non-empty items
// with a newline, so 2.5e3 with ["a","","b"] writes 2500.0 and "a\nb".
TEST(ToxicologicalInformation, SpecificTargetOrgan) {
  // In the two-bad-field case the text road stops at "Category", met first, and the value road at
  // "AdditionalInfo", first in key order.
  const std::vector<RoadCase> se = {
      {"[null,null,null,null,null]", "{}"},
      {"[null,null,null,null]",
       "invalid length 4, expected struct ToxicologicalInformationSpecificTargetOrganSE with 5 elements "
       "at line 1 column 21"},
      {R"({"TargetOrgan":"liver"})", R"(invalid type: string "liver", expected a sequence at line 1 column 22)"},
      {R"({"TargetOrgan":["liver",""]})", R"({"TargetOrgan":["liver",""]})"},
      {R"({"Result":{}})", "invalid type: map, expected a sequence at line 1 column 10"},
      {R"({"Result":[null]})",
       "invalid type: null, expected struct ToxicologicalInformationSpecificTargetOrganSEResult at line 1 column 15"},
      {R"({"Result":[{"STOTData":{}}]})", "invalid type: map, expected a sequence at line 1 column 23"},
      {R"({"Result":[{"STOTData":[[100,"mg/kg","liver"]]}]})",
       "invalid length 4, expected struct ToxicologicalInformationSpecificTargetOrganSEResultSTOTData "
       "with 5 elements at line 1 column 45"},
      {R"({"Result":[{"STOTData":[[100,"mg/kg","liver",null,null]]}]})",
       R"({"Result":[{"STOTData":[{"Dose/Concentration":100.0,"OrganAffected":"liver","Unit":"mg/kg"}]}]})"},
      {R"({"Result":[{"STOTData":[[100,"mg/kg","liver",null,null,null]]}]})", "trailing characters at line 1 column 56",
       "invalid length 6, expected fewer elements in array"},
      {R"({"Result":[{"STOTData":[{"FullText":["a","","b"],"Dose/Concentration":2.5e3}]}]})",
       R"({"Result":[{"STOTData":[{"Dose/Concentration":2500.0,"FullText":"a\nb"}]}]})"},
      {R"({"Result":[{"STOTData":[{"FullText":[],"Dose/Concentration":"100"}]}]})",
       R"(invalid type: string "100", expected f64 at line 1 column 65)"},
      {R"({"Category":5,"AdditionalInfo":5})", "invalid type: integer `5`, expected a string at line 1 column 13",
       "invalid type: integer `5`, expected struct AdditionalInfo"},
      {R"({"Category":null,"Category":"3"})", "duplicate field `Category` at line 1 column 27", R"({"Category":"3"})"},
      {R"({"Result":[{"ToxicityTestInfo":{},"Dose":1}]})", R"({"Result":[{}]})"},
  };
  check_roads<ToxicologicalInformationSpecificTargetOrganSE>(se);

  // The repeated-exposure records share the layout under their own names, so only the shape errors
  // are checked again here.
  const std::vector<RoadCase> re = {
      {"[null,null,null,null]",
       "invalid length 4, expected struct ToxicologicalInformationSpecificTargetOrganRE with 5 elements "
       "at line 1 column 21"},
      {R"({"Result":[null]})",
       "invalid type: null, expected struct ToxicologicalInformationSpecificTargetOrganREResult at line 1 column 15"},
      {R"({"Result":[{"STOTData":[[1]]}]})",
       "invalid length 1, expected struct ToxicologicalInformationSpecificTargetOrganREResultSTOTData "
       "with 5 elements at line 1 column 27"},
  };
  check_roads<ToxicologicalInformationSpecificTargetOrganRE>(re);
}

// Every record's error texts carry its own name and field count.
TEST(ToxicologicalInformation, RecordNamesAndCounts) {
  // Each descriptor's positional_expected text is the part of a length error after "expected", so
  // these pins must agree with the counts in the tables above, such as fourteen for the entry and
  // thirteen for test info.
  const std::pair<const RecordDesc*, std::string_view> cases[] = {
      {&ToxicologicalInformation::descriptor(), "struct ToxicologicalInformation with 14 elements"},
      {&ToxicityTestInfo::descriptor(), "struct ToxicityTestInfo with 13 elements"},
      {&ToxicologicalInformationAcuteToxicity::descriptor(), "struct ToxicologicalInformationAcuteToxicity with 2 elements"},
      {&ToxicologicalInformationAcuteToxicityExposureRoute::descriptor(),
       "struct ToxicologicalInformationAcuteToxicityExposureRoute with 5 elements"},
      {&ToxicologicalInformationAcuteToxicityExposureRouteResult::descriptor(),
       "struct ToxicologicalInformationAcuteToxicityExposureRouteResult with 4 elements"},
      {&ToxicologicalInformationAcuteToxicityExposureRouteResultAte::descriptor(),
       "struct ToxicologicalInformationAcuteToxicityExposureRouteResultAte with 2 elements"},
      {&ToxicologicalInformationSkinCorrosionIrritation::descriptor(),
       "struct ToxicologicalInformationSkinCorrosionIrritation with 4 elements"},
      {&ToxicologicalInformationEyeDamageOrIrritation::descriptor(),
       "struct ToxicologicalInformationEyeDamageOrIrritation with 4 elements"},
      {&ToxicologicalInformationRespiratorySensitisation::descriptor(),
       "struct ToxicologicalInformationRespiratorySensitisation with 4 elements"},
      {&ToxicologicalInformationSkinSensitisation::descriptor(),
       "struct ToxicologicalInformationSkinSensitisation with 4 elements"},
      {&ToxicologicalInformationSkinCorrosionIrritationResult::descriptor(),
       "struct ToxicologicalInformationSkinCorrosionIrritationResult with 3 elements"},
      {&ToxicologicalInformationEyeDamageOrIrritationResult::descriptor(),
       "struct ToxicologicalInformationEyeDamageOrIrritationResult with 3 elements"},
      {&ToxicologicalInformationRespiratorySensitisationResult::descriptor(),
       "struct ToxicologicalInformationRespiratorySensitisationResult with 3 elements"},
      {&ToxicologicalInformationSkinSensitisationResult::descriptor(),
       "struct ToxicologicalInformationSkinSensitisationResult with 3 elements"},
      {&ToxicologicalInformationGermCellMutagenicity::descriptor(),
       "struct ToxicologicalInformationGermCellMutagenicity with 4 elements"},
      {&ToxicologicalInformationGermCellMutagenicityResult::descriptor(),
       "struct ToxicologicalInformationGermCellMutagenicityResult with 3 elements"},
      {&ToxicologicalInformationAspirationHazard::descriptor(),
       "struct ToxicologicalInformationAspirationHazard with 4 elements"},
      {&ToxicologicalInformationAspirationHazardResult::descriptor(),
       "struct ToxicologicalInformationAspirationHazardResult with 4 elements"},
      {&ToxicologicalInformationCarcinogenicity::descriptor(),
       "struct ToxicologicalInformationCarcinogenicity with 5 elements"},
      {&ToxicologicalInformationCarcinogenicityEvaluationOrganization::descriptor(),
       "struct ToxicologicalInformationCarcinogenicityEvaluationOrganization with 4 elements"},
      {&ToxicologicalInformationCarcinogenicityResult::descriptor(),
       "struct ToxicologicalInformationCarcinogenicityResult with 3 elements"},
      {&ToxicologicalInformationReproductiveToxicity::descriptor(),
       "struct ToxicologicalInformationReproductiveToxicity with 7 elements"},
      {&ToxicologicalInformationReproductiveToxicityResult::descriptor(),
       "struct ToxicologicalInformationReproductiveToxicityResult with 3 elements"},
      {&ToxicologicalInformationSpecificTargetOrganSE::descriptor(),
       "struct ToxicologicalInformationSpecificTargetOrganSE with 5 elements"},
      {&ToxicologicalInformationSpecificTargetOrganRE::descriptor(),
       "struct ToxicologicalInformationSpecificTargetOrganRE with 5 elements"},
      {&ToxicologicalInformationSpecificTargetOrganSEResult::descriptor(),
       "struct ToxicologicalInformationSpecificTargetOrganSEResult with 3 elements"},
      {&ToxicologicalInformationSpecificTargetOrganREResult::descriptor(),
       "struct ToxicologicalInformationSpecificTargetOrganREResult with 3 elements"},
      {&ToxicologicalInformationSpecificTargetOrganSEResultSTOTData::descriptor(),
       "struct ToxicologicalInformationSpecificTargetOrganSEResultSTOTData with 5 elements"},
      {&ToxicologicalInformationSpecificTargetOrganREResultSTOTData::descriptor(),
       "struct ToxicologicalInformationSpecificTargetOrganREResultSTOTData with 5 elements"},
  };
  // Compares each descriptor's text directly; no input is read.
  for (const auto& [desc, expected] : cases) EXPECT_EQ(desc->positional_expected(), expected);
}

// The list reader used for replies reads an array of entries whole. On success the entries are
// written back into one array and printed compact; on failure the error is shown without a
// position.
TEST(ToxicologicalInformation, ListFromReply) {
  struct Case {
    const char* input;
    const char* expected;
  };
  // The last case shows that an error three levels deep in a single entry becomes the whole list's
  // error.
  const Case cases[] = {
      {"[]", "[]"},
      {R"([{"CompositionType":"a"},{"CompositionType":"b"},{"CompositionType":"c"}])",
       R"([{"CompositionType":"a"},{"CompositionType":"b"},{"CompositionType":"c"}])"},
      // The reply reader wraps a single entry first; here it is refused.
      {R"({"CompositionType":"a"})", "invalid type: map, expected a sequence"},
      {"null", "invalid type: null, expected a sequence"},
      {R"("x")", R"(invalid type: string "x", expected a sequence)"},
      // One bad entry loses the whole list, the good ones before it included.
      {R"([{"CompositionType":"a"},[null,null,null,null,null,null,null,null,null,null,null,null,null]])",
       "invalid length 13, expected struct ToxicologicalInformation with 14 elements"},
      {R"([{"AcuteToxicity":{"ExposureRoute":[{"Result":[{"toxicityTestInfo":{"Dose/Concentration":"1"}}]}]}}])",
       R"(invalid type: string "1", expected f64)"},
  };
  for (const auto& c : cases) {
    // Every input here is valid JSON, so the parse result is taken without a check; only the list
    // read may fail.
    auto list = read_toxicological_information_list_from_value(parse_json_value(c.input).value());
    std::string got;
    // A read list is rebuilt as an array of written entries so that it compares as a single
    // compact text.
    if (list.ok()) {
      Value arr = Value::array();
      for (const auto& e : *list) arr.push_back(write_record_to_value(e));
      got = to_compact(arr);
    } else {
      got = list.error().display();
    }
    // The input is streamed with a failure so that a mismatch names the case.
    EXPECT_EQ(got, c.expected) << "input: " << c.input;
  }
}
