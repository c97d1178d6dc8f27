// Section 4: first-aid measures, the exposure routes and the information to health
// professionals with its two symptom records.
#include <gtest/gtest.h>

#include "records/first_aid.hpp"
#include "records/root.hpp"
#include "records/tests/record_roads.hpp"

using namespace record_roads;

namespace {

// Reads the whole section; cases that feed a nested record through it show how an inner error
// fails the section.
const Reader section = reader<FirstAidMeasures>("FirstAidMeasures");
// Reader for the health-professionals record alone, so its positional form and lenient FullText
// can be checked without the enclosing section.
const Reader info = reader<FirstAidMeasuresInformationToHealthProfessionals>("InformationToHealthProfessionals");
// The two symptom readers reach records whose fields are lists of strings, tested directly further
// down.
const Reader acute =
    reader<FirstAidMeasuresInformationToHealthProfessionalsAcuteSymptomsAndEffects>("AcuteSymptomsAndEffects");
const Reader delayed =
    reader<FirstAidMeasuresInformationToHealthProfessionalsDelayedSymptomsAndEffects>("DelayedSymptomsAndEffects");

}  // namespace

// The section has five positional elements. A duplicate key fails the text road at its second
// occurrence, column 37, while the parsed value keeps the later {} over the null. The lowercase
// exposureRoute is an unknown key and is skipped, and a null AdditionalInfo stays absent, so that
// input is written as {}.
TEST(FirstAid, SectionForms) {
  check_roads({
      {section, "{}", "{}"},
      {section, "[null,null,null,null,null]", "{}"},
      {section, "[]", "invalid length 0, expected struct FirstAidMeasures with 5 elements at line 1 column 2"},
      {section, "[null,null,null,null,null,null]", "trailing characters at line 1 column 27",
       "invalid length 6, expected fewer elements in array"},
      {section, "5", "invalid type: integer `5`, expected struct FirstAidMeasures at line 1 column 1"},
      {section, R"({"ExposureRoute":null,"ExposureRoute":{}})", "duplicate field `ExposureRoute` at line 1 column 37",
       R"({"ExposureRoute":{}})"},
      {section, R"({"exposureRoute":{"FirstAidEye":{}},"AdditionalInfo":null})", "{}"},
      // Written keys come out in byte order whatever the input order.
      {section,
       R"({"MedicalAttentionAndSpecialTreatmentNeeded":{"FullText":"m"},"InformationToHealthProfessionals":{},)"
       R"("ExposureRoute":{},"DescriptionOfFirstAidMeasures":{"FullText":"d"},"AdditionalInfo":{"ItemName":"i"}})",
       R"({"AdditionalInfo":{"ItemName":"i"},"DescriptionOfFirstAidMeasures":{"FullText":"d"},"ExposureRoute":{},)"
       R"("InformationToHealthProfessionals":{},"MedicalAttentionAndSpecialTreatmentNeeded":{"FullText":"m"}})"},
  });
}

// In the route record index 1 is the skin and index 2 the eye, the reverse of the symptom records.
// With four elements the missing fifth is reported. Each route is a two-element full-text record,
// so ["x"] reports length 1 and a bare integer or string is refused. Its FullText array is joined
// with a newline, and a null route is dropped.
TEST(FirstAid, ExposureRoutes) {
  check_roads({
      // Positionally the route record has the skin before the eye.
      {section, R"({"ExposureRoute":[null,{"FullText":"skin"},{"FullText":"eye"},null,null]})",
       R"({"ExposureRoute":{"FirstAidEye":{"FullText":"eye"},"FirstAidSkin":{"FullText":"skin"}}})"},
      // AdditionalInfo is a required element too.
      {section, R"({"ExposureRoute":[null,null,null,null]})",
       "invalid length 4, expected struct FirstAidMeasuresExposureRoute with 5 elements at line 1 column 38"},
      // A route holds a full-text record, so an array is its positional form.
      {section, R"({"ExposureRoute":{"FirstAidInhalation":["x"]}})",
       "invalid length 1, expected struct FirstAidMeasuresExposureRouteFirstAidInhalation with 2 elements at line 1 "
       "column 44"},
      {section, R"({"ExposureRoute":{"FirstAidSkin":5}})",
       "invalid type: integer `5`, expected struct FirstAidMeasuresExposureRouteFirstAidSkin at line 1 column 34"},
      {section, R"({"ExposureRoute":"r"})",
       "invalid type: string \"r\", expected struct FirstAidMeasuresExposureRoute at line 1 column 20"},
      {section, R"({"ExposureRoute":{"FirstAidEye":{"FullText":["a","b"]},"FirstAidIngestion":null}})",
       R"({"ExposureRoute":{"FirstAidEye":{"FullText":"a\nb"}}})"},
  });
}

// Four positional elements with a lenient first one: [] reports length 1 because a missing
// FullText counts as read, and ["t",null,null] stops at 3. The nested symptom record is positional
// too, with FirstAidInhalation first, and that list is kept as given. In the last case the failure
// names the delayed-symptoms record at column 67, the closing bracket of its empty array.
TEST(FirstAid, InformationToHealthProfessionals) {
  check_roads({
      {info, "{}", "{}"},
      // FullText is lenient and may be missing positionally; the next element may not.
      {info, "[]",
       "invalid length 1, expected struct FirstAidMeasuresInformationToHealthProfessionals with 4 elements at line 1 "
       "column 2"},
      {info, R"(["t",null,null,null])", R"({"FullText":"t"})"},
      {info, R"(["t",null,null])",
       "invalid length 3, expected struct FirstAidMeasuresInformationToHealthProfessionals with 4 elements at line 1 "
       "column 15"},
      {info, R"(["t",null,null,null,null])", "trailing characters at line 1 column 21",
       "invalid length 5, expected fewer elements in array"},
      {info, R"({"FullText":["a","","b"],"AcuteSymptomsAndEffects":null})", R"({"FullText":"a\nb"})"},
      {info, R"({"AcuteSymptomsAndEffects":true})",
       "invalid type: boolean `true`, expected struct "
       "FirstAidMeasuresInformationToHealthProfessionalsAcuteSymptomsAndEffects at line 1 column 31"},
      {info, R"({"AcuteSymptomsAndEffects":[["a"],null,null,null,null]})",
       R"({"AcuteSymptomsAndEffects":{"FirstAidInhalation":["a"]}})"},
      // An error deep inside fails the whole section with the inner record's name.
      {section, R"({"InformationToHealthProfessionals":{"DelayedSymptomsAndEffects":[]}})",
       "invalid length 0, expected struct FirstAidMeasuresInformationToHealthProfessionalsDelayedSymptomsAndEffects "
       "with 5 elements at line 1 column 67"},
  });
}

// These lists are strict. Empty strings and empty arrays are kept, a null leaves the field absent,
// and a non-array value or a non-string entry is refused. As elsewhere, the text road rejects a
// repeated key that the value road resolves to its last value. The delayed record writes
// AdditionalInfo first, by byte order.
TEST(FirstAid, SymptomRecordsHoldStrictTextLists) {
  check_roads({
      // Positionally the symptom record has the eye before the skin.
      {acute, R"([null,["eye"],["skin"],null,null])", R"({"FirstAidEye":["eye"],"FirstAidSkin":["skin"]})"},
      {acute, R"({"FirstAidEye":["a",""],"FirstAidSkin":[],"FirstAidIngestion":null})",
       R"({"FirstAidEye":["a",""],"FirstAidSkin":[]})"},
      {acute, R"({"FirstAidEye":5})", "invalid type: integer `5`, expected a sequence at line 1 column 16"},
      {acute, R"({"FirstAidEye":"x"})", "invalid type: string \"x\", expected a sequence at line 1 column 18"},
      {acute, R"({"FirstAidEye":["a",5]})", "invalid type: integer `5`, expected a string at line 1 column 21"},
      // The shape the same key has in the route record is refused here.
      {acute, R"({"FirstAidEye":{"FullText":"x"}})", "invalid type: map, expected a sequence at line 1 column 15"},
      {acute, R"({"FirstAidSkin":null,"FirstAidSkin":["x"]})", "duplicate field `FirstAidSkin` at line 1 column 35",
       R"({"FirstAidSkin":["x"]})"},
      {acute, "[]",
       "invalid length 0, expected struct FirstAidMeasuresInformationToHealthProfessionalsAcuteSymptomsAndEffects "
       "with 5 elements at line 1 column 2"},
      {delayed, "[]",
       "invalid length 0, expected struct FirstAidMeasuresInformationToHealthProfessionalsDelayedSymptomsAndEffects "
       "with 5 elements at line 1 column 2"},
      {delayed, R"({"FirstAidIngestion":["i"],"FirstAidInhalation":["h"],"AdditionalInfo":{}})",
       R"({"AdditionalInfo":{},"FirstAidIngestion":["i"],"FirstAidInhalation":["h"]})"},
  });
}

TEST(FirstAid, SectionThroughTheSheet) {
  // The text road gives null an absent section; the LLM road refuses it.
  auto root = parse_sds_root(R"({"FirstAidMeasures":null})");
  // The result must be checked before the section field is read through the arrow.
  ASSERT_TRUE(root.ok());
  EXPECT_FALSE(root->first_aid_measures.has_value());
  // The same null through the value road is an error, not an absent section.
  EXPECT_EQ(record_from_value<FirstAidMeasures>(Value(nullptr)).error().display(),
            "invalid type: null, expected struct FirstAidMeasures");

  // A route nested two levels down comes back unchanged through the whole-sheet text road.
  EXPECT_EQ(sheet_via_text(R"({"FirstAidMeasures":{"ExposureRoute":{"FirstAidEye":{"FullText":"rinse"}}}})"),
            R"({"FirstAidMeasures":{"ExposureRoute":{"FirstAidEye":{"FullText":"rinse"}}}})");
}
