// Section 15: regulatory information, its law blocks and composition entries on both
// reading roads, the value writer, and the compact text that the country checks search.
#include <gtest/gtest.h>

#include "records/regulatory.hpp"
#include "records/root.hpp"
#include "records/tests/record_roads.hpp"

using namespace record_roads;

namespace {
// Each Reader binds one record type's text road and value road under a short label that only
// appears in the failure trace, so one table below can mix cases for many types. The struct names
// in the expected error texts come from the engine's descriptors, not from these labels.
const Reader Reg = reader<RegulatoryInformation>("RegulatoryInformation");
const Reader Prtr = reader<RegulatoryInformationPRTRLaw>("PRTRLaw");
const Reader Pdsca = reader<RegulatoryInformationPDSCA>("PDSCA");
const Reader Isha = reader<RegulatoryInformationISHA>("ISHA");
const Reader IshaReg = reader<RegulatoryInformationISHAISHAregulation>("ISHAregulation");
const Reader OtherLeg = reader<RegulatoryInformationOtherLegislation>("OtherLegislation");
const Reader Law = reader<RegulatoryInformationOtherLegislationLegislation>("Legislation");
// The four composition entry types are read by different records: the same positional array or key
// fills different members in each, and positional lengths differ (PRTR and PDSCA entries take 7
// elements, the ISHA and other-legislation entries take 6).
const Reader PrtrEntry = reader<RegulatoryInformationPRTRLawComposition>("PRTRLawComposition");
const Reader PdscaEntry = reader<RegulatoryInformationPDSCAComposition>("PDSCAComposition");
const Reader IshaEntry = reader<RegulatoryInformationISHAISHAregulationComposition>("ISHAComposition");
const Reader OtherEntry =
    reader<RegulatoryInformationOtherLegislationLegislationRegulationsComposition>("RegulationsComposition");
}  // namespace

// Cases without a fourth element expect the value road to print exactly what the text road prints,
// because success outputs carry no position suffix. Members left null or absent are not written
// back, so an all-null positional array prints as {}. Key matching is case-sensitive, so
// "ISHARegulation", "jpsNo" and "IsApplicable" are unknown keys that are skipped silently. They
// are not errors. A key that belongs to one entry type (JPSNo, RegulationName) is likewise skipped
// by an entry type that lacks it. A positional Concentration such as [null] or [{"Unit":"%"}]
// fills its single NumericRangeWithUnitAndQualifier member.
TEST(RegulatoryInformation, Reads) {
  check_roads({
      {Reg, "{}", "{}"},
      {Reg, "[null,null,null,null,null]", "{}"},
      // One block positional, the other keyed, side by side.
      {Reg, R"({"PRTRLaw":[[{"Classification":"1"}],null],"PDSCA":{"Composition":[]}})",
       R"({"PDSCA":{"Composition":[]},"PRTRLaw":{"Composition":[{"Classification":"1"}]}})"},
      {Reg, R"({"ISHA":{"ISHARegulation":[{}],"ISHAregulation":[]}})", R"({"ISHA":{"ISHAregulation":[]}})"},
      {Law, R"(["name",null])", R"({"LegislationName":"name"})"},
      // A law entry has no AdditionalInfo; "Regulation" is not "Regulations".
      {Law, R"({"LegislationName":"x","Regulation":[{}],"AdditionalInfo":{"ItemName":"y"}})",
       R"({"LegislationName":"x"})"},
      {OtherLeg, R"({"Legislation":[]})", R"({"Legislation":[]})"},
      {OtherLeg, R"({"Legislation":null})", "{}"},
      {IshaReg, R"({"RegulationName":"","Composition":[{}]})", R"({"Composition":[{}],"RegulationName":""})"},
      {PrtrEntry, "[null,null,null,null,null,null,null]", "{}"},
      // The same array fills different keys in the two entries.
      {PrtrEntry, R"([null,"c","j",false,"2020",[null],null])",
       R"({"Classification":"c","Concentration":{},"ImplementationDate":"2020","JPSNo":"j","isApplicable":false})"},
      {PdscaEntry, R"([null,"c","j",false,"2020",[null],null])",
       R"({"Classification":"j","Concentration":{},"ImplementationDate":"2020","RegulationName":"c",)"
       R"("isApplicable":false})"},
      {PrtrEntry, R"({"RegulationName":"x","jpsNo":"y","IsApplicable":true})", "{}"},
      {PdscaEntry, R"({"JPSNo":"x"})", "{}"},
      // Written entry keys in byte order: the lower-case "isApplicable" last.
      {PrtrEntry,
       R"({"isApplicable":true,"SubstanceIdentifiers":{},"JPSNo":"1","ImplementationDate":"d",)"
       R"("Concentration":{},"Classification":"c","AdditionalInfo":{}})",
       R"({"AdditionalInfo":{},"Classification":"c","Concentration":{},"ImplementationDate":"d","JPSNo":"1",)"
       R"("SubstanceIdentifiers":{},"isApplicable":true})"},
      {IshaEntry, "[null,null,null,null,null,null]", "{}"},
      {IshaEntry, R"({"JPSNo":"x","RegulationName":"y","Concentration":{}})", R"({"Concentration":{}})"},
      {IshaEntry, R"({"Concentration":[{"Unit":"%"}]})",
       R"({"Concentration":{"NumericRangeWithUnitAndQualifier":{"Unit":"%"}}})"},
      {OtherEntry, R"({"Classification":"","isApplicable":true,"Concentration":null})",
       R"({"Classification":"","isApplicable":true})"},
  });
}

// On the text road the column is the last byte consumed when the fault is seen. For example, in
// [null,null,null,null] the closing bracket at column 21 ends a 4-element array where 5 are
// needed, and in {"ISHA":null,"ISHA":{}} the column is 19, the end of the second key. For a
// surplus positional element the text road reports trailing characters at the first byte of that
// element: for eight nulls it is column 37, where the eighth null starts. The value road reports
// invalid length instead. A duplicate key fails only the text road, because the parsed value tree
// keeps the last occurrence. When two fields are faulty, the text road reports the first in text
// order. The value road visits keys in ascending byte order, where "Classification" (C, 0x43)
// sorts before "isApplicable" (i, 0x69), so it reports the integer 2 instead.
TEST(RegulatoryInformation, Errors) {
  check_roads({
      {Reg, "null", "invalid type: null, expected struct RegulatoryInformation at line 1 column 4"},
      {Reg, "[null,null,null,null]",
       "invalid length 4, expected struct RegulatoryInformation with 5 elements at line 1 column 21"},
      {Reg, R"({"ISHA":"x"})", "invalid type: string \"x\", expected struct RegulatoryInformationISHA at line 1 column 11"},
      {Reg, R"({"ISHA":null,"ISHA":{}})", "duplicate field `ISHA` at line 1 column 19", R"({"ISHA":{}})"},
      {Prtr, "[[]]", "invalid length 1, expected struct RegulatoryInformationPRTRLaw with 2 elements at line 1 column 4"},
      {Pdsca, "[]", "invalid length 0, expected struct RegulatoryInformationPDSCA with 2 elements at line 1 column 2"},
      {IshaReg, "[null,null]",
       "invalid length 2, expected struct RegulatoryInformationISHAISHAregulation with 3 elements at line 1 column 11"},
      {Law, R"(["name"])",
       "invalid length 1, expected struct RegulatoryInformationOtherLegislationLegislation with 2 elements"
       " at line 1 column 8"},
      {Law, R"(["n",null,null])", "trailing characters at line 1 column 11",
       "invalid length 3, expected fewer elements in array"},
      {OtherLeg, "[5]",
       "invalid type: integer `5`, expected a sequence at line 1 column 2"},
      {Isha, R"({"ISHAregulation":{}})", "invalid type: map, expected a sequence at line 1 column 18"},
      {Law, R"({"Regulations":[{},null]})",
       "invalid type: null, expected struct RegulatoryInformationOtherLegislationLegislationRegulations"
       " at line 1 column 23"},
      {IshaReg, R"({"RegulationName":5})", "invalid type: integer `5`, expected a string at line 1 column 19"},
      {Prtr, R"({"Composition":[null]})",
       "invalid type: null, expected struct RegulatoryInformationPRTRLawComposition at line 1 column 20"},
      {Pdsca, R"({"Composition":[null]})",
       "invalid type: null, expected struct RegulatoryInformationPDSCAComposition at line 1 column 20"},
      // One faulty entry fails the whole list.
      {IshaReg, R"({"Composition":[{},{"Classification":5}]})",
       "invalid type: integer `5`, expected a string at line 1 column 38"},
      {PrtrEntry, "[]",
       "invalid length 0, expected struct RegulatoryInformationPRTRLawComposition with 7 elements at line 1 column 2"},
      {PrtrEntry, "[null,null,null,null,null,null]",
       "invalid length 6, expected struct RegulatoryInformationPRTRLawComposition with 7 elements at line 1 column 31"},
      {PdscaEntry, "[null,null,null,null,null,null,null,null]", "trailing characters at line 1 column 37",
       "invalid length 8, expected fewer elements in array"},
      {IshaEntry, "[null,null,null,null,null]",
       "invalid length 5, expected struct RegulatoryInformationISHAISHAregulationComposition with 6 elements"
       " at line 1 column 26"},
      {OtherEntry, "[null,null,null,null,null,null,null]", "trailing characters at line 1 column 32",
       "invalid length 7, expected fewer elements in array"},
      {PrtrEntry, R"({"isApplicable":"true"})", "invalid type: string \"true\", expected a boolean at line 1 column 22"},
      {PdscaEntry, R"({"isApplicable":1})", "invalid type: integer `1`, expected a boolean at line 1 column 17"},
      {PrtrEntry, R"({"Concentration":"x"})",
       "invalid type: string \"x\", expected struct RegulatoryInformationPRTRLawCompositionConcentration"
       " at line 1 column 20"},
      {PdscaEntry, R"({"Concentration":"x"})",
       "invalid type: string \"x\", expected struct RegulatoryInformationPDSCACompositionConcentration"
       " at line 1 column 20"},
      {PrtrEntry, R"({"Concentration":[]})",
       "invalid length 0, expected struct RegulatoryInformationPRTRLawCompositionConcentration with 1 element"
       " at line 1 column 19"},
      {IshaEntry, R"({"Concentration":[]})",
       "invalid length 0, expected struct RegulatoryInformationISHAISHAregulationCompositionConcentration"
       " with 1 element at line 1 column 19"},
      {OtherEntry, R"({"Concentration":{"NumericRangeWithUnitAndQualifier":1}})",
       "invalid type: integer `1`, expected struct NumericRangeWithUnitAndQualifier at line 1 column 54"},
      {OtherEntry, "[]",
       "invalid length 0, expected struct RegulatoryInformationOtherLegislationLegislationRegulationsComposition"
       " with 6 elements at line 1 column 2"},
      {OtherEntry, R"({"Concentration":[]})",
       "invalid length 0, expected struct"
       " RegulatoryInformationOtherLegislationLegislationRegulationsCompositionConcentration with 1 element"
       " at line 1 column 19"},
      {Pdsca, R"({"Composition":[{"Concentration":[]}]})",
       "invalid length 0, expected struct RegulatoryInformationPDSCACompositionConcentration with 1 element"
       " at line 1 column 35"},
      {Reg, R"({"OtherLegislation":true})",
       "invalid type: boolean `true`, expected struct RegulatoryInformationOtherLegislation at line 1 column 24"},
      {OtherEntry, R"({"Concentration":[null,null]})", "trailing characters at line 1 column 24",
       "invalid length 2, expected fewer elements in array"},
      {PrtrEntry, R"({"SubstanceIdentifiers":"x"})",
       "invalid type: string \"x\", expected struct SubstanceIdentifiers at line 1 column 27"},
      {PrtrEntry, R"({"JPSNo":null,"JPSNo":"1"})", "duplicate field `JPSNo` at line 1 column 21", R"({"JPSNo":"1"})"},
      {OtherEntry, R"({"isApplicable":1,"Classification":2})",
       "invalid type: integer `1`, expected a boolean at line 1 column 17",
       "invalid type: integer `2`, expected a string"},
  });
}

namespace {

// Written in declared order with every kind of member: Japanese and Chinese words
// unescaped, quotation mark, backslash and a control character escaped, numbers in the
// one number form, false and empty lists kept.
constexpr const char* SECTION =
    R"({"AdditionalInfo":{"FullText":["注1","注2"],"ItemName":"備考"},)"
    R"("OtherLegislation":{"Legislation":[{"Regulations":[{"RegulationName":"危险化学品目录","Composition":)"
    R"([{"Concentration":{"NumericRangeWithUnitAndQualifier":{"Unit":"%","LowerValue":{"Value":0.000001,)"
    R"("ValueSymbol":">"},"UpperValue":{"Value":2e16},"ExactValue":{"Value":-0.25}}},"isApplicable":true}]}],)"
    R"("LegislationName":"中国法规"}]},)"
    R"("PDSCA":{"Composition":[{"isApplicable":false,"RegulationName":"劇物","SubstanceIdentifiers":)"
    R"({"CBI":false,"SubstanceNames":{"IupacName":"a \"b\" \\ c\u001b/"}}}]},)"
    R"("ISHA":{"ISHAregulation":[{"RegulationName":"名称等の表示","Composition":[{"Concentration":)"
    R"({"NumericRangeWithUnitAndQualifier":{"ExactValue":{"Value":100}}}}]},{"Composition":[]}]},)"
    R"("PRTRLaw":{"Composition":[{"JPSNo":"1-123","Classification":"第一種","Concentration":)"
    R"({"NumericRangeWithUnitAndQualifier":{"ExactValue":{"Value":99.5}}},"SubstanceIdentifiers":)"
    R"({"SubstanceIdentity":{"CASno":{"FullText":"64-17-5"}}}}]}})";

constexpr const char* SECTION_TEXT =
    R"({"PRTRLaw":{"Composition":[{"SubstanceIdentifiers":{"SubstanceIdentity":{"CASno":{"FullText":)"
    R"(["64-17-5"]}}},"Classification":"第一種","JPSNo":"1-123","Concentration":)"
    R"({"NumericRangeWithUnitAndQualifier":{"ExactValue":{"Value":99.5}}}}]},)"
    R"("ISHA":{"ISHAregulation":[{"RegulationName":"名称等の表示","Composition":[{"Concentration":)"
    R"({"NumericRangeWithUnitAndQualifier":{"ExactValue":{"Value":100.0}}}}]},{"Composition":[]}]},)"
    R"("PDSCA":{"Composition":[{"SubstanceIdentifiers":{"SubstanceNames":{"IupacName":"a \"b\" \\ c\u001b/"},)"
    R"("CBI":false},"RegulationName":"劇物","isApplicable":false}]},)"
    R"("OtherLegislation":{"Legislation":[{"LegislationName":"中国法规","Regulations":[{"RegulationName":)"
    R"("危险化学品目录","Composition":[{"isApplicable":true,"Concentration":{"NumericRangeWithUnitAndQualifier":)"
    R"({"ExactValue":{"Value":-0.25},"UpperValue":{"Value":2e+16},"LowerValue":{"ValueSymbol":">","Value":1e-6},)"
    R"("Unit":"%"}}}]}]}]},"AdditionalInfo":{"ItemName":"備考","FullText":["注1","注2"]}})";

}  // namespace

// The section is read once inside a whole sheet on the text road and once alone on the value road.
// Both reads must give byte-identical declared-order text, so a difference in either reader shows
// up here.
TEST(RegulatoryInformationJson, SmallSheetOnBothRoads) {
  const std::string sheet = std::string(R"({"RegulatoryInformation":)") + SECTION + "}";
  auto by_text = parse_sds_root(sheet);
  ASSERT_TRUE(by_text.ok()) << by_text.error().display();
  ASSERT_TRUE(by_text->regulatory_information.has_value());
  EXPECT_EQ(write_regulatory_information_json(*by_text->regulatory_information), SECTION_TEXT);

  // The value road receives SECTION as an already parsed tree, so its key order and duplicate
  // handling come from the parser rather than from the record reader.
  auto by_value = record_from_value<RegulatoryInformation>(parse_json_value(SECTION).value());
  ASSERT_TRUE(by_value.ok()) << by_value.error().display();
  const std::string text = write_regulatory_information_json(by_value.value());
  EXPECT_EQ(text, SECTION_TEXT);
  EXPECT_NE(text.find("危险化学品"), std::string::npos);

  // The value writer holds the same members, keys in byte order.
  EXPECT_EQ(to_compact(write_record_to_value(by_value.value())),
            to_compact(parse_json_value(SECTION_TEXT).value()));
}

// Each section is read on the text road and written with the declared-order writer. Empty blocks
// such as "PDSCA":{} and the entry member false are kept, and members follow declared order
// whatever order the input used.
TEST(RegulatoryInformationJson, Forms) {
  struct {
    const char* section;
    const char* text;
  } cases[] = {
      {"{}", "{}"},
      {R"({"ISHA":{"ISHAregulation":[]}})", R"({"ISHA":{"ISHAregulation":[]}})"},
      {R"({"AdditionalInfo":{"FullText":["a","b"]},"PDSCA":{},"PRTRLaw":{}})",
       R"({"PRTRLaw":{},"PDSCA":{},"AdditionalInfo":{"FullText":["a","b"]}})"},
      {R"({"PDSCA":{"Composition":[{"Concentration":{},"isApplicable":false,"Classification":""}]}})",
       R"({"PDSCA":{"Composition":[{"Classification":"","isApplicable":false,"Concentration":{}}]}})"},
      // A line break inside the keyword is escaped, so the keyword is no longer found.
      {R"({"OtherLegislation":{"Legislation":[{"LegislationName":"危险化学\n品目录"}]}})",
       R"({"OtherLegislation":{"Legislation":[{"LegislationName":"危险化学\n品目录"}]}})"},
      // Short escapes, four hex digits for other controls; DEL and U+2028 stay raw.
      {R"({"AdditionalInfo":{"ItemName":"\b\f\t\r\u0000\u001F\u007f\u2028"}})",
       "{\"AdditionalInfo\":{\"ItemName\":\"\\b\\f\\t\\r\\u0000\\u001f\x7f\u2028\"}}"},
  };
  // ASSERT inside the loop stops the whole test at the first unreadable case, and SCOPED_TRACE
  // names which section it was.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.section);
    auto rec = record_from_text<RegulatoryInformation>(c.section);
    ASSERT_TRUE(rec.ok()) << rec.error().display();
    EXPECT_EQ(write_regulatory_information_json(rec.value()), c.text);
  }
  // cases[4] is the keyword with a line break inside. The writer emits the break as the two
  // characters backslash and n, so the unbroken keyword bytes never appear in the output.
  auto broken = record_from_text<RegulatoryInformation>(cases[4].section);
  EXPECT_EQ(write_regulatory_information_json(broken.value()).find("危险化学品"), std::string::npos);
}

// The sheet entry point and the value entry point are checked at the section's edges. A null
// section leaves the optional empty, while {} makes it present with no members.
TEST(RegulatoryInformation, SectionEntryPoints) {
  auto absent = parse_sds_root(R"({"RegulatoryInformation":null})");
  ASSERT_TRUE(absent.ok());
  EXPECT_FALSE(absent->regulatory_information.has_value());
  auto empty = parse_sds_root(R"({"RegulatoryInformation":{}})");
  ASSERT_TRUE(empty.ok());
  EXPECT_TRUE(empty->regulatory_information.has_value());

  // Reading straight from a null value has no source text, so the error carries no position
  // suffix.
  auto from_null = record_from_value<RegulatoryInformation>(Value(nullptr));
  ASSERT_FALSE(from_null.ok());
  EXPECT_EQ(from_null.error().display(), "invalid type: null, expected struct RegulatoryInformation");
}
