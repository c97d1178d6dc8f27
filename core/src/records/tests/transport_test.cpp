// Section 14: transport information and its five inner records on both reading roads.
#include <gtest/gtest.h>

#include "records/root.hpp"
#include "records/tests/record_roads.hpp"
#include "records/transport.hpp"

using namespace record_roads;

namespace {
// Readers for the section record and its five inner records, one per record type; each row in the
// checks below names the reader it runs.
const Reader Transport = reader<TransportInformation>("TransportInformation");
const Reader Intl = reader<TransportInformationInternationalRegulations>("InternationalRegulations");
const Reader RegName = reader<TransportInformationInternationalRegulationsRegulationName>("RegulationName");
const Reader Domestic = reader<TransportInformationDomesticRegulations>("DomesticRegulations");
const Reader Precaution = reader<TransportInformationSpecialPrecautionUser>("SpecialPrecautionUser");
const Reader Provisions = reader<TransportInformationSpecialProvisions>("SpecialProvisions");
}  // namespace

// The cases show these rules: an empty list is kept, a null list is dropped, and output keys come
// out in ascending order whatever order the input used.
TEST(TransportInformation, Reads) {
  // FullText takes two forms. In RegulationName and DomesticRegulations a list is joined into one
  // text and empty items are dropped, so ["UN1993","","Flammable liquid"] gives "UN1993\nFlammable
  // liquid". In SpecialPrecautionUser and SpecialProvisions a lone text becomes a one-item list
  // and is never split. Keys must match case exactly, unknown keys vanish, and an empty UnNo
  // survives. An array is read by position: ["road","law",null,null,null] fills
  // TransportationType, then LegislationName.
  check_roads({
      {Transport, "{}", "{}"},
      {Transport, R"({"InternationalRegulations":[]})", R"({"InternationalRegulations":[]})"},
      {Transport, R"({"InternationalRegulations":null})", "{}"},
      {Transport,
       R"({"InternationalRegulations":[{"RegulationName":[{"TransportationType":"IMDG","FullText":)"
       R"(["UN1993","","Flammable liquid"],"UnNo":"1993","PackingGroup":"III"}],"MarinePollutant":"no"}],)"
       R"("DomesticRegulations":[{"TransportationType":"land","FullText":"消防法"}],)"
       R"("SpecialPrecautionUser":[{"FullText":"keep cool"}],"SpecialProvisions":[{"FullText":["a","b"]}],)"
       R"("AccidentalReleaseMeasures":"contain","AdditionalInfo":{"ItemName":"n"}})",
       R"({"AccidentalReleaseMeasures":"contain","AdditionalInfo":{"ItemName":"n"},"DomesticRegulations":)"
       R"([{"FullText":"消防法","TransportationType":"land"}],"InternationalRegulations":[{"MarinePollutant":)"
       R"("no","RegulationName":[{"FullText":"UN1993\nFlammable liquid","PackingGroup":"III",)"
       R"("TransportationType":"IMDG","UnNo":"1993"}]}],"SpecialPrecautionUser":[{"FullText":["keep cool"]}],)"
       R"("SpecialProvisions":[{"FullText":["a","b"]}]})"},
      // What the LLM road hands over after joining: one text, one item.
      {Provisions, R"({"FullText":"a\nb"})", R"({"FullText":["a\nb"]})"},
      {RegName, R"({"UnNo":"","unNo":"1","PACKINGGROUP":"x"})", R"({"UnNo":""})"},
      {Domestic, R"(["road","law",null,null,null])", R"({"LegislationName":"law","TransportationType":"road"})"},
      {Domestic, R"({"FullText":["a","","b"],"erg":"x"})", R"({"FullText":"a\nb"})"},
      {Precaution, R"(["sea","text",null])", R"({"FullText":["text"],"TransportationType":"sea"})"},
      {Intl, "[null,null,null,null]", "{}"},
  });
}

TEST(TransportInformation, Errors) {
  // An error names the column of the last character read: {"UnNo":1993} fails at column 12, the
  // final 3. An array must match the field count, so five elements for six fields fails at the
  // closing bracket. A missing lenient FullText is skipped, so SpecialProvisions ["sea"] and
  // ["sea","x"] both report length 2. Where the roads differ, a fourth entry gives the other
  // road's outcome. That road keeps the last duplicate UnNo instead of failing. It also meets
  // AccidentalReleaseMeasures first in key order and reports it with no position.
  check_roads({
      {Transport, "null", "invalid type: null, expected struct TransportInformation at line 1 column 4"},
      {Transport, "[null,null,null,null,null]",
       "invalid length 5, expected struct TransportInformation with 6 elements at line 1 column 26"},
      {Transport, "[null,null,null,null,null,null,null]", "trailing characters at line 1 column 32",
       "invalid length 7, expected fewer elements in array"},
      {Intl, "[null,null,null]",
       "invalid length 3, expected struct TransportInformationInternationalRegulations with 4 elements"
       " at line 1 column 16"},
      // A missing lenient FullText is skipped, so the count names the next position.
      {RegName, R"(["sea"])",
       "invalid length 2, expected struct TransportInformationInternationalRegulationsRegulationName"
       " with 8 elements at line 1 column 7"},
      {Domestic, R"(["a","b"])",
       "invalid length 3, expected struct TransportInformationDomesticRegulations with 5 elements at line 1 column 9"},
      {Precaution, "[]",
       "invalid length 0, expected struct TransportInformationSpecialPrecautionUser with 3 elements at line 1 column 2"},
      {Provisions, R"(["sea"])",
       "invalid length 2, expected struct TransportInformationSpecialProvisions with 3 elements at line 1 column 7"},
      {Provisions, R"(["sea","x"])",
       "invalid length 2, expected struct TransportInformationSpecialProvisions with 3 elements at line 1 column 11"},
      {Intl, R"({"RegulationName":{}})", "invalid type: map, expected a sequence at line 1 column 18"},
      {Transport, R"({"SpecialProvisions":{}})", "invalid type: map, expected a sequence at line 1 column 21"},
      {Intl, R"({"RegulationName":[null]})",
       "invalid type: null, expected struct TransportInformationInternationalRegulationsRegulationName"
       " at line 1 column 23"},
      {Transport, R"({"DomesticRegulations":["x"]})",
       "invalid type: string \"x\", expected struct TransportInformationDomesticRegulations at line 1 column 27"},
      {RegName, R"({"UnNo":1993})", "invalid type: integer `1993`, expected a string at line 1 column 12"},
      {Intl, R"({"MarinePollutant":false})", "invalid type: boolean `false`, expected a string at line 1 column 24"},
      {Precaution, R"({"FullText":5})",
       "invalid type: integer `5`, expected a string, an array of strings, or null at line 1 column 13"},
      {RegName, R"({"UnNo":null,"UnNo":"1"})", "duplicate field `UnNo` at line 1 column 19", R"({"UnNo":"1"})"},
      {Transport, R"({"SpecialProvisions":5,"AccidentalReleaseMeasures":5})",
       "invalid type: integer `5`, expected a sequence at line 1 column 22",
       "invalid type: integer `5`, expected a string"},
  });
}

// The validator reads the UN number, shipping name and packing group of every entry.
TEST(TransportInformation, ValidatorFieldsAndEntryPoints) {
  auto sheet = parse_sds_root(
      R"({"TransportInformation":{"InternationalRegulations":[{"RegulationName":[{"UnNo":"1993",)"
      R"("ProperShippingName":"FLAMMABLE LIQUID, N.O.S."}]}]}})");
  ASSERT_TRUE(sheet.ok());
  // Each -> and at(0) assumes that level exists; the ASSERT_TRUE above only checks that parsing
  // succeeded.
  const auto& entry = sheet->transport_information->international_regulations->at(0).regulation_name->at(0);
  EXPECT_EQ(entry.un_no, "1993");
  EXPECT_EQ(entry.proper_shipping_name, "FLAMMABLE LIQUID, N.O.S.");
  // PackingGroup was not given, so it stays empty rather than holding an empty string.
  EXPECT_FALSE(entry.packing_group.has_value());

  // A null section inside the root reads as absent without error, unlike the Transport reader
  // given a bare null.
  auto absent = parse_sds_root(R"({"TransportInformation":null})");
  ASSERT_TRUE(absent.ok());
  EXPECT_FALSE(absent->transport_information.has_value());

  // Read from a generic value, the same null error carries no line and column.
  auto from_null = record_from_value<TransportInformation>(Value(nullptr));
  ASSERT_FALSE(from_null.ok());
  EXPECT_EQ(from_null.error().display(), "invalid type: null, expected struct TransportInformation");
  // An empty AccidentalReleaseMeasures is kept on reading and written back, so an empty text stays
  // distinct from absent.
  auto rec = record_from_value<TransportInformation>(parse_json_value(R"({"AccidentalReleaseMeasures":""})").value());
  ASSERT_TRUE(rec.ok());
  EXPECT_EQ(to_compact(write_record_to_value(rec.value())), R"({"AccidentalReleaseMeasures":""})");
}
