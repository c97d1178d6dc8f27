// Section 12: the per-substance ecological entries and their sub-records on both
// reading roads, the list under the sheet's root, and the writers.
#include <gtest/gtest.h>

#include "records/ecological.hpp"
#include "records/root.hpp"
#include "records/tests/record_roads.hpp"

using namespace record_roads;

namespace {

// One reader per record of the section, each under its own label.
const Reader Eco = reader<EcologicalInformation>("EcologicalInformation");
const Reader EcoTox = reader<EcologicalInformationEcotoxicologicalInformation>("EcotoxicologicalInformation");
const Reader Acute = reader<EcologicalInformationEcotoxicologicalInformationAquaticAcuteToxicity>("Acute");
const Reader Chronic = reader<EcologicalInformationEcotoxicologicalInformationAquaticChronicToxicity>("Chronic");
const Reader ChronicResult =
    reader<EcologicalInformationEcotoxicologicalInformationAquaticChronicToxicityResult>("ChronicResult");
const Reader TestInfo = reader<EcotoxicityTestInfo>("EcotoxicityTestInfo");
const Reader Bio = reader<EcologicalInformationBioaccumulation>("Bioaccumulation");
const Reader Bcf = reader<EcologicalInformationBioaccumulationBioconcentrationFactor>("BioconcentrationFactor");
const Reader Mob = reader<EcologicalInformationMobility>("Mobility");
const Reader Adsorb = reader<EcologicalInformationMobilityAdsorptionCoefficient>("AdsorptionCoefficient");
const Reader Persist = reader<EcologicalInformationPersistenceDegradability>("PersistenceDegradability");
const Reader Ozone = reader<EcologicalInformationHazardousOzoneLayer>("HazardousOzoneLayer");

}  // namespace

// Null slots and null members are absent, unknown keys of any shape are skipped, and numbers
// return as floats (96 becomes 96.0, 1.5e-3 becomes 0.0015). The AdditionalInfo FullText is a
// list, so its empty string is dropped but the rest stay separate items rather than being joined.
TEST(EcologicalRecords, ReadAndWriteBothForms) {
  // Slot orders traced from the expected outputs: degradability has RapidDegradability third, and
  // the ozone record has Category first. The ecotox record holds acute before chronic, and
  // bioaccumulation has LogKoW second and its text third. The test record is Method, TestGuidline,
  // GLP, Species, TestDuration, Result, Dose/Concentration, Unit, TestReference. Keys match
  // exactly, so testGuidline, Dose, koc or rapidDegradability are skipped. The adsorption record
  // has only KoC and Kd, so its AdditionalInfo is skipped too. The escaped slash in
  // Dose\/Concentration decodes to the real key. Large exponents print with a plus sign (2e16 as
  // 2e+16), while 1e-7 stays as is.
  check_roads({
      {Eco, "{}", "{}"},
      {Eco, "[null,null,null,null,null,null,null,null,null]", "{}"},
      // Every sub-record once, an unknown key of any shape, numbers written as floats.
      {Eco,
       R"({"CompositionType":"substance","SubstanceIdentifiers":{"SubstanceNames":{"IupacName":"ethanol"}},)"
       R"("EcotoxicologicalInformation":{"AquaticAcuteToxicity":{"Category":"3","Result":[{"ecotoxicityTestInfo":)"
       R"({"Species":"fish","Dose/Concentration":96},"ValueType":"LC50","NumericRangeWithUnitAndQualifier":)"
       R"({"ExactValue":{"Value":1.5e-3}}}]}},"PersistenceDegradability":{"RapidDegradability":false},)"
       R"("Bioaccumulation":{"LogKoW":3,"Bioaccumulation":"low"},"Mobility":{"AdsorptionCoefficient":)"
       R"({"KoC":{"Unit":"L/kg"}},"Mobility":"high"},"HazardousOzoneLayer":{"OzoneDepletionPotential":1},)"
       R"("AdditionalEcotoxInformation":"none","AdditionalInfo":{"ItemName":"x","FullText":["a","","b"]},)"
       R"("Unknown":[1,{"x":[2]}]})",
       R"({"AdditionalEcotoxInformation":"none","AdditionalInfo":{"FullText":["a","b"],"ItemName":"x"},)"
       R"("Bioaccumulation":{"Bioaccumulation":"low","LogKoW":3.0},"CompositionType":"substance",)"
       R"("EcotoxicologicalInformation":{"AquaticAcuteToxicity":{"Category":"3","Result":[{)"
       R"("NumericRangeWithUnitAndQualifier":{"ExactValue":{"Value":0.0015}},"ValueType":"LC50",)"
       R"("ecotoxicityTestInfo":{"Dose/Concentration":96.0,"Species":"fish"}}]}},)"
       R"("HazardousOzoneLayer":{"OzoneDepletionPotential":1.0},"Mobility":{"AdsorptionCoefficient":)"
       R"({"KoC":{"Unit":"L/kg"}},"Mobility":"high"},"PersistenceDegradability":{"RapidDegradability":false},)"
       R"("SubstanceIdentifiers":{"SubstanceNames":{"IupacName":"ethanol"}}})"},
      // Positional entry: element 3 is degradability, element 6 the ozone layer.
      {Eco, R"([null,null,null,[null,null,true,null],null,null,["A",null,null,null,null],null,null])",
       R"({"HazardousOzoneLayer":{"Category":"A"},"PersistenceDegradability":{"RapidDegradability":true}})"},
      {Eco, R"({"compositionType":"x","mobility":{"Mobility":"m"}})", "{}"},
      {EcoTox, R"([{"Category":"1"},null])", R"({"AquaticAcuteToxicity":{"Category":"1"}})"},
      {Acute, R"({"Result":[]})", R"({"Result":[]})"},
      {Acute, R"({"Result":[{}]})", R"({"Result":[{}]})"},
      {Acute, R"({"Result":null,"Category":""})", R"({"Category":""})"},
      {Acute, "[null,null,null,null]", "{}"},
      // The test record only under its lower-case key.
      {Acute, R"({"Result":[{"EcotoxicityTestInfo":{"Species":"x"}}]})", R"({"Result":[{}]})"},
      {ChronicResult, R"([null,"NOEC",null,{"FullText":"x"}])",
       R"({"AdditionalInfo":{"FullText":["x"]},"ValueType":"NOEC"})"},
      {TestInfo, R"(["m","g","GLP yes","daphnia","48 h","EC50",-0.5,"mg/L","ref",null])",
       R"({"Dose/Concentration":-0.5,"GLP":"GLP yes","Method":"m","Result":"EC50","Species":"daphnia",)"
       R"("TestDuration":"48 h","TestGuidline":"g","TestReference":"ref","Unit":"mg/L"})"},
      {TestInfo, "[null,null,null,null,null,null,null,null,null,null]", "{}"},
      {TestInfo, R"({"TestGuideline":"x","testGuidline":"y","Dose":1,"Unit":""})", R"({"Unit":""})"},
      {TestInfo, R"({"Dose\/Concentration":2e16})", R"({"Dose/Concentration":2e+16})"},
      {TestInfo, R"({"Dose/Concentration":1e-7})", R"({"Dose/Concentration":1e-7})"},
      {Bio, R"([null,2.5,"slow",null,null])", R"({"Bioaccumulation":"slow","LogKoW":2.5})"},
      {Bio, R"({"LogKoW":-1.2,"BioconcentrationFactor":{}})", R"({"BioconcentrationFactor":{},"LogKoW":-1.2})"},
      // The range's own keys straight under the factor are not the factor's keys.
      {Bcf, R"({"ExactValue":{"Value":1}})", "{}"},
      {Adsorb, R"({"AdditionalInfo":{"ItemName":"x"},"koc":{},"Kd":{},"KoC":null})", R"({"Kd":{}})"},
      {Mob, R"({"AdsorptionCoefficient":{}})", R"({"AdsorptionCoefficient":{}})"},
      {Persist, "[null,null,null,null]", "{}"},
      {Persist, R"({"rapidDegradability":true,"BiologicalDegradability":"no data"})",
       R"({"BiologicalDegradability":"no data"})"},
      {Ozone, R"({"Category":"","AnnexMontrealProtocol":true,"OzoneDepletionPotential":-0.05})",
       R"({"AnnexMontrealProtocol":true,"Category":"","OzoneDepletionPotential":-0.05})"},
  });
}

// A short array fails at its closing bracket. On the text road a long array fails at the first
// extra element: nine nulls fill the entry, and the tenth starts at column 47. The value road
// reports the whole length instead.
TEST(EcologicalRecords, PositionalLengths) {
  // Eight nulls for nine slots: "[" plus eight nulls and seven commas is 40 characters, so the
  // error points at column 41. Nine nulls for the ten-slot test record end likewise at column 46.
  check_roads({
      {Eco, "[]", "invalid length 0, expected struct EcologicalInformation with 9 elements at line 1 column 2"},
      {Eco, "[null,null,null,null,null,null,null,null]",
       "invalid length 8, expected struct EcologicalInformation with 9 elements at line 1 column 41"},
      {Eco, "[null,null,null,null,null,null,null,null,null,null]", "trailing characters at line 1 column 47",
       "invalid length 10, expected fewer elements in array"},
      {EcoTox, "[{}]",
       "invalid length 1, expected struct EcologicalInformationEcotoxicologicalInformation with 2 elements"
       " at line 1 column 4"},
      {Acute, R"(["a","b"])",
       "invalid length 2, expected struct EcologicalInformationEcotoxicologicalInformationAquaticAcuteToxicity"
       " with 4 elements at line 1 column 9"},
      {Acute, "[null,null,null,null,null]", "trailing characters at line 1 column 22",
       "invalid length 5, expected fewer elements in array"},
      {ChronicResult, "[null,null,null]",
       "invalid length 3, expected struct EcologicalInformationEcotoxicologicalInformationAquaticChronicToxicity"
       "Result with 4 elements at line 1 column 16"},
      {TestInfo, "[]", "invalid length 0, expected struct EcotoxicityTestInfo with 10 elements at line 1 column 2"},
      {TestInfo, "[null,null,null,null,null,null,null,null,null]",
       "invalid length 9, expected struct EcotoxicityTestInfo with 10 elements at line 1 column 46"},
      {TestInfo, "[null,null,null,null,null,null,null,null,null,null,null]",
       "trailing characters at line 1 column 52", "invalid length 11, expected fewer elements in array"},
      {Bio, "[null,null,null,null]",
       "invalid length 4, expected struct EcologicalInformationBioaccumulation with 5 elements at line 1 column 21"},
      {Bcf, "[{}]",
       "invalid length 1, expected struct EcologicalInformationBioaccumulationBioconcentrationFactor"
       " with 2 elements at line 1 column 4"},
      {Mob, "[null]", "invalid length 1, expected struct EcologicalInformationMobility with 4 elements at line 1 column 6"},
      {Adsorb, "[null]",
       "invalid length 1, expected struct EcologicalInformationMobilityAdsorptionCoefficient with 2 elements"
       " at line 1 column 6"},
      {Adsorb, "[null,null,null]", "trailing characters at line 1 column 12",
       "invalid length 3, expected fewer elements in array"},
      {Persist, "[]",
       "invalid length 0, expected struct EcologicalInformationPersistenceDegradability with 4 elements"
       " at line 1 column 2"},
      {Persist, "[null,null,null]",
       "invalid length 3, expected struct EcologicalInformationPersistenceDegradability with 4 elements"
       " at line 1 column 16"},
      {Ozone, "[null,null,null,null]",
       "invalid length 4, expected struct EcologicalInformationHazardousOzoneLayer with 5 elements at line 1 column 21"},
      {Ozone, "[null,null,null,null,null,null]", "trailing characters at line 1 column 27",
       "invalid length 6, expected fewer elements in array"},
  });
}

// Wrong kinds are refused at every depth, with the expected record named. Boolean and f64 members
// take no strings, and booleans take no integers. Nested errors name the innermost record that
// failed.
TEST(EcologicalRecords, WrongKindsAndDuplicates) {
  // For a scalar, the column is its last character. In the positional case, "x" takes slot 3 after
  // "[null,null,null," (16 characters), so its closing quote is column 19. A duplicate fails on
  // the text road and keeps its last value on the value road.
  check_roads({
      {Eco, "5", "invalid type: integer `5`, expected struct EcologicalInformation at line 1 column 1"},
      {Eco, R"([null,null,null,"x",null,null,null,null,null])",
       "invalid type: string \"x\", expected struct EcologicalInformationPersistenceDegradability"
       " at line 1 column 19"},
      {Eco, R"({"HazardousOzoneLayer":"x"})",
       "invalid type: string \"x\", expected struct EcologicalInformationHazardousOzoneLayer at line 1 column 26"},
      {Eco, R"({"EcotoxicologicalInformation":{"AquaticAcuteToxicity":"x"}})",
       "invalid type: string \"x\", expected struct"
       " EcologicalInformationEcotoxicologicalInformationAquaticAcuteToxicity at line 1 column 58"},
      {EcoTox, R"({"AquaticChronicToxicity":5})",
       "invalid type: integer `5`, expected struct"
       " EcologicalInformationEcotoxicologicalInformationAquaticChronicToxicity at line 1 column 27"},
      {Eco, R"({"SubstanceIdentifiers":{"CBI":"true"}})",
       "invalid type: string \"true\", expected a boolean at line 1 column 37"},
      {Eco, R"({"CompositionType":1})", "invalid type: integer `1`, expected a string at line 1 column 20"},
      // Two faults: the text road meets the first in the document, the value road the
      // first key in byte order.
      {Eco, R"({"Mobility":"m","Bioaccumulation":"b"})",
       "invalid type: string \"m\", expected struct EcologicalInformationMobility at line 1 column 15",
       "invalid type: string \"b\", expected struct EcologicalInformationBioaccumulation"},
      {Eco, R"({"Mobility":null,"Mobility":{}})", "duplicate field `Mobility` at line 1 column 27",
       R"({"Mobility":{}})"},
      {Acute, R"({"Result":{}})", "invalid type: map, expected a sequence at line 1 column 10"},
      {Acute, R"({"Result":[null]})",
       "invalid type: null, expected struct"
       " EcologicalInformationEcotoxicologicalInformationAquaticAcuteToxicityResult at line 1 column 15"},
      {Chronic, R"({"Result":[{},"x"]})",
       "invalid type: string \"x\", expected struct"
       " EcologicalInformationEcotoxicologicalInformationAquaticChronicToxicityResult at line 1 column 17"},
      {Acute, R"({"Category":["a"]})", "invalid type: sequence, expected a string at line 1 column 12"},
      {Acute, R"({"Category":null,"Category":"x"})", "duplicate field `Category` at line 1 column 27",
       R"({"Category":"x"})"},
      {TestInfo, R"({"Dose/Concentration":"96"})",
       "invalid type: string \"96\", expected f64 at line 1 column 26"},
      {TestInfo, R"({"GLP":true})", "invalid type: boolean `true`, expected a string at line 1 column 11"},
      {TestInfo, "[1,null,null,null,null,null,null,null,null,null]",
       "invalid type: integer `1`, expected a string at line 1 column 2"},
      {TestInfo, R"({"Method":null,"Method":"x"})", "duplicate field `Method` at line 1 column 23",
       R"({"Method":"x"})"},
      {Bio, R"({"LogKoW":"3"})", "invalid type: string \"3\", expected f64 at line 1 column 13"},
      {Bio, R"({"BioconcentrationFactor":{"NumericRangeWithUnitAndQualifier":7}})",
       "invalid type: integer `7`, expected struct NumericRangeWithUnitAndQualifier at line 1 column 63"},
      {Mob, R"("m")", "invalid type: string \"m\", expected struct EcologicalInformationMobility at line 1 column 3"},
      {Adsorb, R"({"KoC":5})",
       "invalid type: integer `5`, expected struct NumericRangeWithUnitAndQualifier at line 1 column 8"},
      {Adsorb, R"({"KoC":null,"KoC":{}})", "duplicate field `KoC` at line 1 column 17", R"({"KoC":{}})"},
      {Persist, R"({"RapidDegradability":"true"})",
       "invalid type: string \"true\", expected a boolean at line 1 column 28"},
      {Persist, R"({"RapidDegradability":1})", "invalid type: integer `1`, expected a boolean at line 1 column 23"},
      {Ozone, R"({"OzoneDepletionPotential":"1"})", "invalid type: string \"1\", expected f64 at line 1 column 30"},
      {Ozone, R"({"Category":null,"Category":"x"})", "duplicate field `Category` at line 1 column 27",
       R"({"Category":"x"})"},
  });
}

// The list under the sheet's root: text road through the sheet reader, value road
// through the list reader that the LLM-reply parser calls.
TEST(EcologicalList, TextRoad) {
  // Each case pairs sheet text with the compact sheet written back, or with the error message.
  struct {
    const char* json;
    const char* outcome;
  } cases[] = {
      {R"({"EcologicalInformation":[]})", R"({"EcologicalInformation":[]})"},
      {R"({"EcologicalInformation":null})", "{}"},
      {R"({"EcologicalInformation":[{"CompositionType":"b"},{"CompositionType":"a"}]})",
       R"({"EcologicalInformation":[{"CompositionType":"b"},{"CompositionType":"a"}]})"},
      {R"({"EcologicalInformation":{}})", "invalid type: map, expected a sequence at line 1 column 25"},
      {R"({"EcologicalInformation":[{},null]})",
       "invalid type: null, expected struct EcologicalInformation at line 1 column 33"},
  };
  // The list keeps input order (b before a), an explicit null leaves the member absent, and a null
  // entry is refused with its column.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    EXPECT_EQ(sheet_via_text(c.json), c.outcome);
  }
}

// Positional entries are accepted inside the list, with slot 7 being AdditionalEcotoxInformation.
// One bad entry fails the whole read, and the error carries no position.
TEST(EcologicalList, ValueRoad) {
  struct {
    const char* json;
    const char* outcome;
  } cases[] = {
      {"[]", "[]"},
      {R"([{"CompositionType":"b"},[null,null,null,null,null,null,null,"x",null]])",
       R"([{"CompositionType":"b"},{"AdditionalEcotoxInformation":"x"}])"},
      {R"([{},null])", "invalid type: null, expected struct EcologicalInformation"},
      {R"([{},{"Mobility":5}])", "invalid type: integer `5`, expected struct EcologicalInformationMobility"},
      {"{}", "invalid type: map, expected a sequence"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    auto list = read_ecological_information_list_from_value(parse_json_value(c.json).value());
    std::string outcome;
    if (list.ok()) {
      // Writes each entry separately and gathers them into an array, so success and failure both
      // compare as one string.
      Value arr = Value::array();
      for (const auto& e : list.value()) arr.push_back(write_record_to_value(e));
      outcome = to_compact(arr);
    } else {
      outcome = list.error().display();
    }
    EXPECT_EQ(outcome, c.outcome);
  }
}
