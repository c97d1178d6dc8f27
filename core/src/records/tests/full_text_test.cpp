// The ten free-text records of sections 4 to 6: one lenient text and AdditionalInfo.
#include <gtest/gtest.h>

#include "records/full_text.hpp"
#include "records/tests/record_roads.hpp"

using namespace record_roads;

namespace {

// Stands for all ten records in the first two tests; the last test covers the others.
const Reader media = reader<FireFightingMeasuresMediaToBeUsed>("FireFightingMeasuresMediaToBeUsed");

}  // namespace

// An empty string, null, an empty array and an array of only empty strings all leave FullText
// absent, while whitespace is kept as written. A wrong entry inside the array is checked against a
// plain string, unlike a wrong top-level value, whose message lists all three accepted forms. In
// the last case AdditionalInfo is written first because keys come out in byte order.
TEST(FullTextRecords, LenientFullTextAndTheKeyedForm) {
  check_roads({
      {media, R"({"FullText":"Use foam"})", R"({"FullText":"Use foam"})"},
      {media, "{}", "{}"},
      {media, R"({"FullText":["a","","c"]})", R"({"FullText":"a\nc"})"},
      {media, R"({"FullText":""})", "{}"},
      {media, R"({"FullText":[]})", "{}"},
      {media, R"({"FullText":[""]})", "{}"},
      {media, R"({"FullText":null})", "{}"},
      {media, R"({"FullText":"  "})", R"({"FullText":"  "})"},
      {media, R"({"FullText":5})",
       "invalid type: integer `5`, expected a string, an array of strings, or null at line 1 column 13"},
      {media, R"({"FullText":{}})",
       "invalid type: map, expected a string, an array of strings, or null at line 1 column 14"},
      {media, R"({"FullText":["a",1]})", "invalid type: integer `1`, expected a string at line 1 column 18"},
      // Keys are matched exactly: a case variant is an unknown key, skipped.
      {media, R"({"Fulltext":"x"})", "{}"},
      // A repeated key fails on the text road even after a null; a parsed object keeps the last.
      {media, R"({"FullText":null,"FullText":"x"})", "duplicate field `FullText` at line 1 column 27",
       R"({"FullText":"x"})"},
      // Of two faulty members the text road reports the first in the text, the value road
      // the first in key order.
      {media, R"({"FullText":5,"AdditionalInfo":5})",
       "invalid type: integer `5`, expected a string, an array of strings, or null at line 1 column 13",
       "invalid type: integer `5`, expected struct AdditionalInfo"},
      {media, R"({"FullText":"t","AdditionalInfo":{"ItemName":"n"}})",
       R"({"AdditionalInfo":{"ItemName":"n"},"FullText":"t"})"},
  });
}

// There are two positional elements, FullText and AdditionalInfo. Both [] and ["x"] report length
// 1, since a missing lenient FullText counts as read. Only the column differs: 2 is the closing
// bracket of [], and 5 that of ["x"].
TEST(FullTextRecords, PositionalForm) {
  check_roads({
      {media, R"(["x",null])", R"({"FullText":"x"})"},
      {media, "[null,null]", "{}"},
      // The lenient first element may be missing; the count names the missing AdditionalInfo.
      {media, "[]", "invalid length 1, expected struct FireFightingMeasuresMediaToBeUsed with 2 elements at line 1 column 2"},
      {media, R"(["x"])",
       "invalid length 1, expected struct FireFightingMeasuresMediaToBeUsed with 2 elements at line 1 column 5"},
      {media, R"(["x",null,1])", "trailing characters at line 1 column 11",
       "invalid length 3, expected fewer elements in array"},
      {media, R"("x")",
       "invalid type: string \"x\", expected struct FireFightingMeasuresMediaToBeUsed at line 1 column 3"},
  });
}

TEST(FullTextRecords, EachCarriesItsOwnName) {
  // The ten readers are each named after their struct, since the expected messages below are built
  // from that name.
  const Reader all[] = {
      reader<FirstAidMeasuresDescriptionOfFirstAidMeasures>("FirstAidMeasuresDescriptionOfFirstAidMeasures"),
      reader<FirstAidMeasuresExposureRouteFirstAidInhalation>("FirstAidMeasuresExposureRouteFirstAidInhalation"),
      reader<FirstAidMeasuresExposureRouteFirstAidSkin>("FirstAidMeasuresExposureRouteFirstAidSkin"),
      reader<FirstAidMeasuresExposureRouteFirstAidEye>("FirstAidMeasuresExposureRouteFirstAidEye"),
      reader<FirstAidMeasuresExposureRouteFirstAidIngestion>("FirstAidMeasuresExposureRouteFirstAidIngestion"),
      reader<FirstAidMeasuresMedicalAttentionAndSpecialTreatmentNeeded>(
          "FirstAidMeasuresMedicalAttentionAndSpecialTreatmentNeeded"),
      reader<FireFightingMeasuresMediaToBeUsed>("FireFightingMeasuresMediaToBeUsed"),
      reader<FireFightingMeasuresMediaNotBeUsed>("FireFightingMeasuresMediaNotBeUsed"),
      reader<AccidentalReleaseMeasuresEnvironmentalPrecautions>("AccidentalReleaseMeasuresEnvironmentalPrecautions"),
      reader<AccidentalReleaseMeasuresSecondaryDisasterPreventionMeasures>(
          "AccidentalReleaseMeasuresSecondaryDisasterPreventionMeasures"),
  };
  std::vector<ReaderCase> cases;
  for (const Reader& r : all) {
    // Made a std::string so the expected messages can be joined with +.
    const std::string name = r.name;
    // Every record fails [] at length 1 of 2 at column 2, since its lenient FullText counts as
    // read even when missing.
    cases.push_back({r, "[]", "invalid length 1, expected struct " + name + " with 2 elements at line 1 column 2"});
    // A boolean is refused as the whole record; column 4 is the last letter of true.
    cases.push_back({r, "true", "invalid type: boolean `true`, expected struct " + name + " at line 1 column 4"});
  }
  // All twenty cases run together, two for each reader.
  check_roads(cases);
}
