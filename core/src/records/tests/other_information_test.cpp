// Section 16: other information and its revision entries on both reading roads.
#include <gtest/gtest.h>

#include "records/other_information.hpp"
#include "records/root.hpp"
#include "records/tests/record_roads.hpp"

using namespace record_roads;

namespace {
// Each case below names the reader for its JSON: either the whole section record or a single
// revision entry read on its own.
const Reader Other = reader<OtherInformation>("OtherInformation");
const Reader Revision = reader<OtherInformationRevisionInformation>("OtherInformationRevisionInformation");
}  // namespace

// Absent keys and nulls leave a field unset, and the written record drops unset fields, so both
// the empty object and four positional nulls give {}. A revision may be positional: ["2024-01-01"]
// fills only LastUpdateDate, and ["d","t"] fills LastUpdateDate then FullText. An empty
// RevisionInformation array is written back as [], while null leaves the field unset. Keys match
// exactly, so a corrected spelling, a change of case or a trailing space names no field.
TEST(OtherInformation, Reads) {
  check_roads({
      {Other, "{}", "{}"},
      {Other, "[null,null,null,null]", "{}"},
      // Revisions keep their order; the disclaimer keeps an empty text, a revision's
      // lenient FullText does not.
      {Other,
       R"({"RelatedDocuments":"r","RevisionInformation":[["2024-01-01"],{"LastUpdateDate":"2023",)"
       R"("FullText":["a","","b"]},{"FullText":""}],"Desclaimer":"","AdditionalInfo":{"FullText":"z"}})",
       R"({"AdditionalInfo":{"FullText":["z"]},"Desclaimer":"","RelatedDocuments":"r","RevisionInformation":)"
       R"([{"LastUpdateDate":"2024-01-01"},{"FullText":"a\nb","LastUpdateDate":"2023"},{}]})"},
      {Other, R"({"RevisionInformation":[]})", R"({"RevisionInformation":[]})"},
      {Other, R"({"RevisionInformation":null})", "{}"},
      {Other, R"({"Disclaimer":"x","desclaimer":"y","Desclaimer ":"z"})", "{}"},
      {Revision, R"(["d"])", R"({"LastUpdateDate":"d"})"},
      {Revision, R"(["d","t"])", R"({"FullText":"t","LastUpdateDate":"d"})"},
  });
}

// The text road reports the column where reading stopped. For [null,null,null] that is 16, the
// closing bracket, and a fifth element is met at column 22, where it starts. The value road sees
// the whole array, so an extra element becomes a length error. A repeated key reaches the value
// road already collapsed to its last value, which reads without error.
TEST(OtherInformation, Errors) {
  check_roads({
      {Other, "[]", "invalid length 0, expected struct OtherInformation with 4 elements at line 1 column 2"},
      {Other, "[null,null,null]", "invalid length 3, expected struct OtherInformation with 4 elements at line 1 column 16"},
      {Other, "[null,null,null,null,null]", "trailing characters at line 1 column 22",
       "invalid length 5, expected fewer elements in array"},
      {Other, "5", "invalid type: integer `5`, expected struct OtherInformation at line 1 column 1"},
      {Revision, "[]",
       "invalid length 0, expected struct OtherInformationRevisionInformation with 2 elements at line 1 column 2"},
      {Revision, R"(["d","t","x"])", "trailing characters at line 1 column 10",
       "invalid length 3, expected fewer elements in array"},
      {Other, R"({"RevisionInformation":{}})", "invalid type: map, expected a sequence at line 1 column 23"},
      {Other, R"({"RevisionInformation":[null]})",
       "invalid type: null, expected struct OtherInformationRevisionInformation at line 1 column 28"},
      {Other, R"({"RevisionInformation":[{},"x"]})",
       "invalid type: string \"x\", expected struct OtherInformationRevisionInformation at line 1 column 30"},
      {Other, R"({"Desclaimer":["a"]})", "invalid type: sequence, expected a string at line 1 column 14"},
      {Other, R"({"Desclaimer":null,"Desclaimer":"x"})", "duplicate field `Desclaimer` at line 1 column 31",
       R"({"Desclaimer":"x"})"},
      {Revision, R"({"FullText":"a","FullText":"b"})", "duplicate field `FullText` at line 1 column 26",
       R"({"FullText":"b"})"},
  });
}

// The root treats a null section as absent. Reading a record from a null value fails without a
// position. A record read from a value keeps its empty AdditionalInfo {} when written back.
TEST(OtherInformation, SectionEntryPoints) {
  auto absent = parse_sds_root(R"({"OtherInformation":null})");
  ASSERT_TRUE(absent.ok());
  EXPECT_FALSE(absent->other_information.has_value());

  auto from_null = record_from_value<OtherInformation>(Value(nullptr));
  ASSERT_FALSE(from_null.ok());
  EXPECT_EQ(from_null.error().display(), "invalid type: null, expected struct OtherInformation");

  auto rec = record_from_value<OtherInformation>(
      parse_json_value(R"({"RevisionInformation":[{"FullText":"t","LastUpdateDate":"d"}],"Desclaimer":"x",)"
                             R"("RelatedDocuments":"r","AdditionalInfo":{}})")
          .value());
  ASSERT_TRUE(rec.ok());
  EXPECT_EQ(to_compact(write_record_to_value(rec.value())),
            R"({"AdditionalInfo":{},"Desclaimer":"x","RelatedDocuments":"r",)"
            R"("RevisionInformation":[{"FullText":"t","LastUpdateDate":"d"}]})");
}
