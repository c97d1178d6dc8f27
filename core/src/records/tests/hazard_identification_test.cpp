// Section 2 records: the labelling (hazard and precautionary statements, other hazards),
// the classification with its health effects, and the OneOrMany kind of the specific
// target organ lists, on both reading roads and through the value writer.
#include <gtest/gtest.h>

#include <string>

#include "records/hazard_identification.hpp"
#include "records/tests/record_roads.hpp"

using namespace record_roads;

namespace {
using Labelling = HazardIdentificationHazardLabelling;
using Statement = HazardIdentificationHazardLabellingHazardStatement;
using Precautionary = HazardIdentificationHazardLabellingPrecautionaryStatements;
using OtherHazards = HazardIdentificationHazardLabellingOtherHazardsInfo;
using Overview = HazardIdentificationHazardLabellingSignificantIndicatorsAndEmergencyOverview;
using Classification = HazardIdentificationClassification;
using Physicochemical = HazardIdentificationClassificationPhysicochemicalEffect;
using Health = HazardIdentificationClassificationHealthEffect;
}  // namespace

// Every key of section 2 is set to a distinct marker, so a field written under the wrong key or
// read from the wrong position shows up as a mismatch rather than passing silently.
TEST(HazardIdentification, EveryKeyRoundTripsInBothForms) {
  // The full form is already written the way the writer writes: keys in ascending order at every
  // level, no nulls, and single-text fields as plain strings. That is why it must come back
  // unchanged as its own output.
  const char* full =
      R"({"AdditionalInfo":{"ItemName":"r"},"Classification":{"AdditionalInfo":{},"EnvironmentalEffect":)"
      R"({"AdditionalInfo":{},"AquaticToxicityAcute":"e1","AquaticToxicityChronic":"e2","HazardousOzoneLayer":"e3"},)"
      R"("HealthEffect":{"AcuteToxicityDermal":"h2","AcuteToxicityInhalationDustOrMist":"h5",)"
      R"("AcuteToxicityInhalationGas":"h3","AcuteToxicityInhalationVapour":"h4","AcuteToxicityOral":"h1",)"
      R"("AdditionalInfo":{},"AspirationHazard":"h15","Carcinogenicity":"h11","EyeDamageOrIrritation":"h7",)"
      R"("GermCellMutagenicity":"h10","ReproductiveToxicity":{"Category":"c","Lactation":"l"},)"
      R"("RespiratorySensitisation":"h8","SkinCorrosionIrritation":"h6","SkinSensitisation":"h9",)"
      R"("SpecificTargetOrganRE":[{"Category":"re"}],"SpecificTargetOrganSE":[{"AdditionalInfo":{},"Category":"se",)"
      R"("TargetOrgan":["o"]}]},"PhysicochemicalEffect":{"AdditionalInfo":{},"CorrosiveToMetals":"p16",)"
      R"("DesensitizedExplosives":"p17","Explosives":"p1","FlammableAerosols":"p3","FlammableGases":"p2",)"
      R"("FlammableLiquids":"p6","FlammableSolids":"p7","GasesUnderPressure":"p5","OrganicPeroxides":"p15",)"
      R"("OxidisingGases":"p4","OxidisingLiquids":"p13","OxidisingSolids":"p14","PyrophoricLiquids":"p9",)"
      R"("PyrophoricSolids":"p10","SelfheatingSubstancesAndMixtures":"p11","SelfreactiveSubstancesAndMixtures":"p8",)"
      R"("SubstancesWhichInContactWithWaterEmitFlammableGases":"p12"}},"HazardLabelling":{"AdditionalInfo":{},)"
      R"("HazardPictogram":["GHS02"],"HazardStatement":[{"FullText":"t","HazardStatementCode":"H225"}],)"
      R"("OtherHazardsInfo":{"AdditionalInfo":{},"EnvironmentalEffect":"o4","FullText":"o1","HealthEffect":"o3",)"
      R"("PhysicochemicalEffect":"o2"},"PrecautionaryStatements":{"AdditionalInfo":{},)"
      R"("Disposal":[{"FullText":"d","PrecautionaryStatementCode":"P501"}],)"
      R"("Prevention":[{"FullText":"p","PrecautionaryStatementCode":"P210"}],)"
      R"("Response":[{"FullText":"r","PrecautionaryStatementCode":"P370+P378"}],)"
      R"("Storage":[{"FullText":"s","PrecautionaryStatementCode":"P403+P235"}]},"SignalWord":"危険",)"
      R"("SignificantIndicatorsAndEmergencyOverview":{"AdditionalInfo":{},"EmergencyOverview":"eo",)"
      R"("SignificantIndicators":"si"}}})";
  // The positional form lists fields in declaration order, with AdditionalInfo last in each
  // record. The root is [Classification, HazardLabelling, AdditionalInfo]. Labelling is
  // [HazardPictogram, SignalWord, HazardStatement, PrecautionaryStatements, OtherHazardsInfo,
  // overview, AdditionalInfo]. The precautionary lists come as Prevention, Response, Storage,
  // Disposal, and each statement is [code, FullText]. The health list here gives
  // SpecificTargetOrganSE as a list and SpecificTargetOrganRE as a lone object, so both OneOrMany
  // shapes are covered.
  const char* positional =
      R"([[["p1","p2","p3","p4","p5","p6","p7","p8","p9","p10","p11","p12","p13","p14","p15","p16","p17",{}],)"
      R"(["h1","h2","h3","h4","h5","h6","h7","h8","h9","h10","h11",["c","l"],[["se",["o"],{}]],{"Category":"re"},)"
      R"("h15",{}],["e1","e2","e3",{}],{}],)"
      R"([["GHS02"],"危険",[["H225","t"]],[[["P210","p"]],[["P370+P378","r"]],[["P403+P235","s"]],[["P501","d"]],{}],)"
      R"(["o1","o2","o3","o4",{}],["si","eo",{}],{}],{"ItemName":"r"}])";
  // Each pair is an input and the compact text that both reading roads must produce for it. The
  // positional input has to read to exactly the same full text.
  check_roads<HazardIdentification>({{full, full}, {positional, full}});
}

TEST(HazardIdentification, RootAndLabelling) {
  // Labelling keys come out sorted, so SignalWord follows HazardStatement, and "N/A" is kept as
  // plain text. A repeated key is an error on the text road even when its first value is null. A
  // third entry gives the value road's result, which keeps the last value. The root record is
  // never null or plain text, and in positional form it needs all three elements.
  check_roads<HazardIdentification>({
      {R"({"HazardLabelling":{"SignalWord":"N/A","HazardStatement":[]}})",
       R"({"HazardLabelling":{"HazardStatement":[],"SignalWord":"N/A"}})"},
      {R"({"HazardLabelling":null,"HazardLabelling":{}})", "duplicate field `HazardLabelling` at line 1 column 41",
       R"({"HazardLabelling":{}})"},
      {R"("Not classified")",
       "invalid type: string \"Not classified\", expected struct HazardIdentification at line 1 column 16"},
      {"null", "invalid type: null, expected struct HazardIdentification at line 1 column 4"},
      {"[null,null]", "invalid length 2, expected struct HazardIdentification with 3 elements at line 1 column 11"},
  });
  // A null list field is dropped, while an empty list is kept as []. Keys are matched exactly, so
  // "hazardStatementCode" is skipped and its entry reads as {}. The statement list takes no lone
  // object, and its entries may not be null. Six nulls fall one short of the seven positions,
  // because AdditionalInfo must be present.
  check_roads<Labelling>({
      {"{}", "{}"},
      {R"({"HazardStatement":null,"HazardPictogram":[]})", R"({"HazardPictogram":[]})"},
      {R"({"HazardStatement":[{"hazardStatementCode":"H225"}]})", R"({"HazardStatement":[{}]})"},
      {R"({"HazardStatement":{}})", "invalid type: map, expected a sequence at line 1 column 19"},
      {R"({"HazardStatement":[null]})",
       "invalid type: null, expected struct HazardIdentificationHazardLabellingHazardStatement at line 1 column 24"},
      {nulls(6),
       "invalid length 6, expected struct HazardIdentificationHazardLabelling with 7 elements at line 1 column 31"},
      // A lone object is read as the positional form, whose first field is a list of text.
      {"[{}]", "invalid type: map, expected a sequence at line 1 column 1"},
      {R"({"SignalWord":["危険"]})", "invalid type: sequence, expected a string at line 1 column 14"},
  });
}

TEST(HazardIdentification, HazardStatementEntries) {
  // FullText is lenient: a list is joined with "\n" after its empty strings are dropped, and both
  // "" and [""] leave the field absent. Whitespace such as " " is kept. The code is not lenient,
  // so "" and " h225 " stay as given. Because FullText may be missing at the end, ["H225"] reads,
  // but [] fails at index 0, where the code is required. A third positional element is a
  // trailing-characters error on the text road and a length error on the value road.
  check_roads<Statement>({
      {R"(["H225"])", R"({"HazardStatementCode":"H225"})"},
      {R"(["H225",null])", R"({"HazardStatementCode":"H225"})"},
      {R"({"FullText":["a","","b"]})", R"({"FullText":"a\nb"})"},
      {R"({"FullText":[""]})", "{}"},
      {R"({"FullText":""})", "{}"},
      {R"({"FullText":" "})", R"({"FullText":" "})"},
      {R"({"HazardStatementCode":"","FullText":null})", R"({"HazardStatementCode":""})"},
      {R"({"HazardStatementCode":" h225 "})", R"({"HazardStatementCode":" h225 "})"},
      {"[]",
       "invalid length 0, expected struct HazardIdentificationHazardLabellingHazardStatement with 2 elements at line "
       "1 column 2"},
      {R"(["H225","a","b"])", "trailing characters at line 1 column 13",
       "invalid length 3, expected fewer elements in array"},
      {R"({"FullText":5})",
       "invalid type: integer `5`, expected a string, an array of strings, or null at line 1 column 13"},
      {R"({"FullText":["a",1]})", "invalid type: integer `1`, expected a string at line 1 column 18"},
      {R"({"HazardStatementCode":225})", "invalid type: integer `225`, expected a string at line 1 column 26"},
  });
}

TEST(HazardIdentification, PrecautionaryStatements) {
  // The four lists share the statement rules: an empty FullText is dropped, and an entry of
  // unknown keys alone reads as {}. Each list checks its own entry type, so errors name the
  // Prevention, Response, Storage or Disposal record. Five nulls read as {}, but four fail because
  // AdditionalInfo is required in the fifth position. The lists take no bare code string and no
  // lone object in place of the record.
  check_roads<Precautionary>({
      {R"({"Prevention":[{"PrecautionaryStatementCode":"P210","FullText":"火気厳禁"}]})",
       R"({"Prevention":[{"FullText":"火気厳禁","PrecautionaryStatementCode":"P210"}]})"},
      {R"({"Prevention":[],"Response":null,"prevention":[{}]})", R"({"Prevention":[]})"},
      {R"({"Storage":[["P280"],["P280",null],["P280",""],{},{"H":"H225"}]})",
       R"({"Storage":[{"PrecautionaryStatementCode":"P280"},{"PrecautionaryStatementCode":"P280"},)"
       R"({"PrecautionaryStatementCode":"P280"},{},{}]})"},
      {R"({"Disposal":[{"FullText":["a","","b"]}]})", R"({"Disposal":[{"FullText":"a\nb"}]})"},
      {nulls(5), "{}"},
      // Each list names its own entry record.
      {R"({"Prevention":[[]]})",
       "invalid length 0, expected struct HazardIdentificationHazardLabellingPrecautionaryStatementsPrevention with "
       "2 elements at line 1 column 17"},
      {R"({"Response":[null]})",
       "invalid type: null, expected struct HazardIdentificationHazardLabellingPrecautionaryStatementsResponse at "
       "line 1 column 17"},
      {R"({"Storage":["P210"]})",
       "invalid type: string \"P210\", expected struct "
       "HazardIdentificationHazardLabellingPrecautionaryStatementsStorage at line 1 column 18"},
      {R"({"Disposal":[["P501","a",null]]})", "trailing characters at line 1 column 26",
       "invalid length 3, expected fewer elements in array"},
      {R"([{"PrecautionaryStatementCode":"P210"}])", "invalid type: map, expected a sequence at line 1 column 1"},
      {nulls(4),
       "invalid length 4, expected struct HazardIdentificationHazardLabellingPrecautionaryStatements with 5 "
       "elements at line 1 column 21"},
      {R"({"Prevention":[{"PrecautionaryStatementCode":210}]})",
       "invalid type: integer `210`, expected a string at line 1 column 48"},
      {R"({"Prevention":[{"FullText":null,"FullText":"a"}]})", "duplicate field `FullText` at line 1 column 42",
       R"({"Prevention":[{"FullText":"a"}]})"},
  });
}

TEST(HazardIdentification, OtherHazardsAndOverview) {
  // Only FullText gets the lenient join. The other three effects must be plain strings or null, so
  // a map or a list there fails. Misspelled keys such as "Health" are skipped, which is why the
  // second case reads to {}. An empty array already fails at length 1: the missing FullText is
  // allowed, but PhysicochemicalEffect at index 1 is not.
  check_roads<OtherHazards>({
      {R"({"FullText":["a","","b"]})", R"({"FullText":"a\nb"})"},
      {R"({"FullText":"","Health":"x","healthEffect":"y"})", "{}"},
      {nulls(5), "{}"},
      // Only the first field is lenient, so only it may be missing.
      {"[]",
       "invalid length 1, expected struct HazardIdentificationHazardLabellingOtherHazardsInfo with 5 elements at line "
       "1 column 2"},
      {R"(["a","b"])",
       "invalid length 2, expected struct HazardIdentificationHazardLabellingOtherHazardsInfo with 5 elements at line "
       "1 column 9"},
      {R"({"HealthEffect":{}})", "invalid type: map, expected a string at line 1 column 16"},
      {R"({"PhysicochemicalEffect":["a"]})", "invalid type: sequence, expected a string at line 1 column 25"},
      {R"({"FullText":1.5})",
       "invalid type: floating point `1.5`, expected a string, an array of strings, or null at line 1 column 15"},
      {R"("none")",
       "invalid type: string \"none\", expected struct HazardIdentificationHazardLabellingOtherHazardsInfo at line 1 "
       "column 6"},
  });
  // The positional order is SignificantIndicators, EmergencyOverview, AdditionalInfo, so
  // ["a","b",null] maps "a" to SignificantIndicators. EmergencyOverview is not lenient, so "" is
  // kept. Any missing position fails, including the trailing AdditionalInfo.
  check_roads<Overview>({
      {R"(["a","b",null])", R"({"EmergencyOverview":"b","SignificantIndicators":"a"})"},
      {R"({"EmergencyOverview":""})", R"({"EmergencyOverview":""})"},
      {R"(["a","b"])",
       "invalid length 2, expected struct "
       "HazardIdentificationHazardLabellingSignificantIndicatorsAndEmergencyOverview with 3 elements at line 1 "
       "column 9"},
      {"[]",
       "invalid length 0, expected struct "
       "HazardIdentificationHazardLabellingSignificantIndicatorsAndEmergencyOverview with 3 elements at line 1 "
       "column 2"},
      {R"(["a","b",null,"c"])", "trailing characters at line 1 column 15",
       "invalid length 4, expected fewer elements in array"},
      {R"({"EmergencyOverview":["a"]})", "invalid type: sequence, expected a string at line 1 column 21"},
  });
}

TEST(HazardIdentification, Classification) {
  // Only exact keys count, so "flammableLiquids", "OxidizingGases" and "Aerosols" are dropped, and
  // a null known key leaves an empty object. Columns count bytes and mark where the reader stands.
  // Seventeen nulls end at byte 111, which is 25 bytes of prefix plus 86 for the array. With
  // nineteen nulls the trailing error points at the 19th "null", at column 117: the prefix, 18
  // nulls, 17 commas and a comma reach 116.
  check_roads<Classification>({
      {R"({"PhysicochemicalEffect":{"FlammableLiquids":"区分2","Explosives":"該当区分なし"}})",
       R"({"PhysicochemicalEffect":{"Explosives":"該当区分なし","FlammableLiquids":"区分2"}})"},
      {R"([null,null,{},null])", R"({"EnvironmentalEffect":{}})"},
      {R"({"PhysicochemicalEffect":{"flammableLiquids":"a","OxidizingGases":"b","Aerosols":"c","FlammableLiquids":null}})",
       R"({"PhysicochemicalEffect":{}})"},
      {R"({"PhysicochemicalEffect":{"Explosives":""}})", R"({"PhysicochemicalEffect":{"Explosives":""}})"},
      {R"("該当しない")",
       "invalid type: string \"該当しない\", expected struct HazardIdentificationClassification at line 1 column 17"},
      {"[]", "invalid length 0, expected struct HazardIdentificationClassification with 4 elements at line 1 column 2"},
      {R"({"PhysicochemicalEffect":)" + nulls(17) + "}",
       "invalid length 17, expected struct HazardIdentificationClassificationPhysicochemicalEffect with 18 elements "
       "at line 1 column 111"},
      {R"({"PhysicochemicalEffect":)" + nulls(19) + "}", "trailing characters at line 1 column 117",
       "invalid length 19, expected fewer elements in array"},
      {R"({"PhysicochemicalEffect":{"Explosives":null,"Explosives":"x"}})",
       "duplicate field `Explosives` at line 1 column 56", R"({"PhysicochemicalEffect":{"Explosives":"x"}})"},
      {R"({"EnvironmentalEffect":{"AquaticToxicityAcute":true}})",
       "invalid type: boolean `true`, expected a string at line 1 column 51"},
  });
  // The validator's view of the classification is the sheet writer's.
  auto c = record_from_text<Classification>(R"({"HealthEffect":{"SpecificTargetOrganSE":{"Category":"1"}}})");
  // record_from_text returns a result that must be checked with ok() before value() is read.
  ASSERT_TRUE(c.ok());
  // The lone SpecificTargetOrganSE object read from text is written back as a one-entry list.
  EXPECT_EQ(to_compact(hazard_classification_to_value(c.value())),
            R"({"HealthEffect":{"SpecificTargetOrganSE":[{"Category":"1"}]}})");
  // A default classification has no fields set, so the writer emits an empty object.
  EXPECT_EQ(to_compact(hazard_classification_to_value(Classification{})), "{}");
}

TEST(HazardIdentification, HealthEffect) {
  // The two target organ lists (positions 12 and 13) may be missing; the two fields after
  // them may not, so 12 or 13 elements fail at index 14.
  std::string sixteen = R"(["a",null,null,null,null,null,null,null,null,null,null,["区分2","分類対象外"],)"
                        R"({"Category":"3"},[],"x",null])";
  // In the sixteen-element case, index 11 is ReproductiveToxicity as [Category, Lactation], and
  // index 12 is SE as a lone object, written back as a one-entry list. Index 13 is RE as [], which
  // is kept. Index 14 is AspirationHazard. Worked failures: nulls(11) stops at index 11, where
  // ReproductiveToxicity may not be missing. nulls(15) stops at AdditionalInfo, and nulls(17) is
  // one too many. ReproductiveToxicity is a record, so a bare string fails, and a one-element list
  // falls short of two.
  check_roads<Health>({
      {sixteen,
       R"({"AcuteToxicityOral":"a","AspirationHazard":"x","ReproductiveToxicity":{"Category":"区分2",)"
       R"("Lactation":"分類対象外"},"SpecificTargetOrganRE":[],"SpecificTargetOrganSE":[{"Category":"3"}]})"},
      {nulls(16), "{}"},
      {R"({"carcinogenicity":"a","AcuteToxicityInhalationVapor":"b","SpecificTargetOrganSE":null})", "{}"},
      {nulls(12),
       "invalid length 14, expected struct HazardIdentificationClassificationHealthEffect with 16 elements at line 1 "
       "column 61"},
      {nulls(13),
       "invalid length 14, expected struct HazardIdentificationClassificationHealthEffect with 16 elements at line 1 "
       "column 66"},
      {nulls(11),
       "invalid length 11, expected struct HazardIdentificationClassificationHealthEffect with 16 elements at line 1 "
       "column 56"},
      {nulls(15),
       "invalid length 15, expected struct HazardIdentificationClassificationHealthEffect with 16 elements at line 1 "
       "column 76"},
      {nulls(17), "trailing characters at line 1 column 82",
       "invalid length 17, expected fewer elements in array"},
      {R"({"ReproductiveToxicity":"区分2"})",
       "invalid type: string \"区分2\", expected struct "
       "HazardIdentificationClassificationHealthEffectReproductiveToxicity at line 1 column 33"},
      {R"({"ReproductiveToxicity":["区分2"]})",
       "invalid length 1, expected struct HazardIdentificationClassificationHealthEffectReproductiveToxicity with 2 "
       "elements at line 1 column 35"},
      {R"({"Carcinogenicity":["区分1A"]})", "invalid type: sequence, expected a string at line 1 column 19"},
      {R"({"AcuteToxicityOral":4})", "invalid type: integer `4`, expected a string at line 1 column 22"},
      {R"({"Carcinogenicity":"a","Carcinogenicity":"b"})", "duplicate field `Carcinogenicity` at line 1 column 40",
       R"({"Carcinogenicity":"b"})"},
      {R"({"SpecificTargetOrganRE":null,"SpecificTargetOrganRE":[]})",
       "duplicate field `SpecificTargetOrganRE` at line 1 column 53", R"({"SpecificTargetOrganRE":[]})"},
  });
}

TEST(HazardIdentification, SpecificTargetOrganOneOrMany) {
  // The field is read from a parsed value on both roads: a repeated key inside keeps its
  // last value, keys are visited in ascending order, and a long positional entry gives the
  // value road's error. Text-road errors from inside it carry the place after the value.
  const auto se = [](const std::string& v) { return R"({"SpecificTargetOrganSE":)" + v + "}"; };
  // Both helpers wrap a value in the same 25-byte prefix, so a column past 25 counts bytes into
  // the value. For example, re("2") reports column 27, one past the value's end.
  const auto re = [](const std::string& v) { return R"({"SpecificTargetOrganRE":)" + v + "}"; };
  // Entries may be records or two-element-plus-info lists, and unknown keys such as "Organs" are
  // dropped. TargetOrgan keeps empty strings. A flat ["区分3",["眼"],null] is taken as the list
  // itself, so its first element fails as a record. An error inside the value points one byte past
  // the whole value rather than at the bad token: se("[null]") gives 25 + 6 + 1 = 32. With
  // TargetOrgan 5 and Category 1, Category fails first because keys are visited in ascending
  // order. Input the harness cannot parse fails on the value road as unparsable test input.
  check_roads<Health>({
      {re(R"([{"Category":"区分2","TargetOrgan":["腎臓"]}])"),
       R"({"SpecificTargetOrganRE":[{"Category":"区分2","TargetOrgan":["腎臓"]}]})"},
      {re(R"({"Category":"区分2","TargetOrgan":["腎臓"]})"),
       R"({"SpecificTargetOrganRE":[{"Category":"区分2","TargetOrgan":["腎臓"]}]})"},
      {re("[]"), R"({"SpecificTargetOrganRE":[]})"},
      {re("{}"), R"({"SpecificTargetOrganRE":[{}]})"},
      {se(R"([["区分3",["眼"],null]])"), R"({"SpecificTargetOrganSE":[{"Category":"区分3","TargetOrgan":["眼"]}]})"},
      {se(R"({"TargetOrgan":["眼",""],"Organs":["x"]})"), R"({"SpecificTargetOrganSE":[{"TargetOrgan":["眼",""]}]})"},
      {se(R"([{"Category":"区分1","Category":"区分2","AdditionalInfo":{"ItemName":"a","ItemName":"b"}}])"),
       R"({"SpecificTargetOrganSE":[{"AdditionalInfo":{"ItemName":"b"},"Category":"区分2"}]})"},
      {re(R"("区分2")"),
       "invalid type: string \"区分2\", expected struct "
       "HazardIdentificationClassificationHealthEffectSpecificTargetOrganRE at line 1 column 35"},
      {re("2"),
       "invalid type: integer `2`, expected struct HazardIdentificationClassificationHealthEffectSpecificTargetOrganRE "
       "at line 1 column 27"},
      {re("true"),
       "invalid type: boolean `true`, expected struct "
       "HazardIdentificationClassificationHealthEffectSpecificTargetOrganRE at line 1 column 30"},
      {se("[null]"),
       "invalid type: null, expected struct HazardIdentificationClassificationHealthEffectSpecificTargetOrganSE at "
       "line 1 column 32"},
      {se(R"([{"Category":"区分1"},"区分2"])"),
       "invalid type: string \"区分2\", expected struct "
       "HazardIdentificationClassificationHealthEffectSpecificTargetOrganSE at line 1 column 60"},
      {se(R"(["区分3",["眼"],null])"),
       "invalid type: string \"区分3\", expected struct "
       "HazardIdentificationClassificationHealthEffectSpecificTargetOrganSE at line 1 column 50"},
      {se(R"([["区分3",["眼"]]])"),
       "invalid length 2, expected struct HazardIdentificationClassificationHealthEffectSpecificTargetOrganSE with 3 "
       "elements at line 1 column 47"},
      {se(R"([["区分3",["眼"],null,"x"]])"),
       "invalid length 4, expected fewer elements in array at line 1 column 56"},
      {se(R"({"Category":"区分3","TargetOrgan":"眼"})"),
       "invalid type: string \"眼\", expected a sequence at line 1 column 68"},
      {se(R"({"TargetOrgan":5,"Category":1})"),
       "invalid type: integer `1`, expected a string at line 1 column 56"},
      // Syntax inside the value is the JSON reader's own error, at its own place.
      {R"({"SpecificTargetOrganSE":nul})", "expected ident at line 1 column 29", "unparsable test input: "
       "expected ident at line 1 column 29"},
      {R"({"SpecificTargetOrganSE":[{"Category":x}]})", "expected value at line 1 column 39",
       "unparsable test input: expected value at line 1 column 39"},
  });
}
