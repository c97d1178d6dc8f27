// split_multivalue_strings and ensure_hazard_identification on sheets read from JSON.
#include "convert/normalize.hpp"

#include <gtest/gtest.h>

#include <string>

#include "json/value.hpp"
#include "json/write.hpp"

namespace trelvik {
namespace {

// A parse failure fails the test but returns an empty sheet, so the expectations after it still
// run.
SdsRoot sheet_of(const std::string& json) {
  auto r = parse_sds_root(json);
  EXPECT_TRUE(r.ok());
  return r.ok() ? std::move(r).value() : SdsRoot{};
}

// Wraps a FullText JSON value at the path where the table rows expect splitting.
std::string with_cas(const std::string& full_text_json) {
  return R"({"Composition": {"CompositionAndConcentration": [{"SubstanceIdentifiers":
      {"SubstanceIdentity": {"CASno": {"FullText": )" + full_text_json + "}}}}]}}";
}

// Reads the FullText value back through the writer, so the test sees the list as the sheet would
// serialize it.
Value cas_list_after_split(const std::string& full_text_json) {
  SdsRoot s = sheet_of(with_cas(full_text_json));
  split_multivalue_strings(s);
  return write_sds_root(s)["Composition"]["CompositionAndConcentration"][0]["SubstanceIdentifiers"]
                          ["SubstanceIdentity"]["CASno"]["FullText"];
}

// Comma, semicolon, LF and CR LF split a string, pieces are trimmed, and empty pieces are dropped.
// A string with no separator is kept untouched, spaces included. "/" does not split, and a bare
// string becomes a list.
TEST(SplitMultivalueStrings, Table) {
  struct Row {
    const char* input;
    const char* expected;
  } rows[] = {
      {R"(["7732-18-5, 64-17-5"])", R"(["7732-18-5", "64-17-5"])"},
      {R"(["7732-18-5\n64-17-5;", " 67-64-1 "])", R"(["7732-18-5", "64-17-5", "67-64-1"])"},
      {R"([" 7732-18-5 "])", R"([" 7732-18-5 "])"},
      {R"([" ; ", " , "])", R"([])"},
      {R"(["50-00-0 / 67-56-1"])", R"(["50-00-0 / 67-56-1"])"},
      {R"(["a\r\nb"])", R"(["a", "b"])"},
      {"[\"\xE3\x80\x80" "50-00-0,\"]", R"(["50-00-0"])"},
      {R"("64-17-5;67-63-0")", R"(["64-17-5", "67-63-0"])"},
  };
  for (const Row& r : rows) EXPECT_EQ(cas_list_after_split(r.input), Value::parse(r.expected)) << r.input;
}

// CASno outside CompositionAndConcentration, other identifier lists and other sections come out
// exactly as they went in.
TEST(SplitMultivalueStrings, OtherFieldsAndSheetsPassUnchanged) {
  const std::string texts[] = {
      "{}",
      R"({"Composition": {"CompositionType": "mixture"}})",
      R"({"Composition": {"CompositionAndConcentration": [{"SubstanceIdentifiers":
          {"SubstanceIdentity": {"OtherNo": [{"IdentityName": "EC", "FullText": "a;b"}]}}}]}})",
      R"({"Composition": {"SubstanceIdentifiers": {"SubstanceIdentity": {"CASno": {"FullText": ["1;2"]}}}}})",
      R"({"RegulatoryInformation": {}})",
  };
  for (const std::string& t : texts) {
    SdsRoot s = sheet_of(t);
    const Value before = write_sds_root(s);
    split_multivalue_strings(s);
    EXPECT_EQ(write_sds_root(s), before) << t;
  }
}

// A missing section gets SignalWord "N/A" and an empty HazardStatement list. The pruned print
// shows the empty list disappears, leaving only the signal word.
TEST(EnsureHazardIdentification, MissingSectionGetsPlaceholder) {
  SdsRoot s = sheet_of("{}");
  ensure_hazard_identification(s);
  const Value v = write_sds_root(s);
  EXPECT_EQ(v["HazardIdentification"],
            Value::parse(R"({"HazardLabelling": {"SignalWord": "N/A", "HazardStatement": []}})"));
  EXPECT_EQ(print_pretty(prune_empty_values(v)),
            "{\n  \"HazardIdentification\": {\n    \"HazardLabelling\": {\n"
            "      \"SignalWord\": \"N/A\"\n    }\n  }\n}");
}

// A section that is present stays as it is, even when it is empty.
TEST(EnsureHazardIdentification, PresentSectionStays) {
  for (const char* t : {R"({"HazardIdentification": {}})",
                        R"({"HazardIdentification": {"Classification": {}}})"}) {
    SdsRoot s = sheet_of(t);
    const Value before = write_sds_root(s);
    ensure_hazard_identification(s);
    EXPECT_EQ(write_sds_root(s), before) << t;
  }
}

}  // namespace
}  // namespace trelvik
