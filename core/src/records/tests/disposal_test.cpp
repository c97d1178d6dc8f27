// Section 13: disposal considerations on both reading roads and the writer.
#include <gtest/gtest.h>

#include "records/disposal.hpp"
#include "records/root.hpp"
#include "records/tests/record_roads.hpp"

using namespace record_roads;

namespace {
// The section's slots are FullText, ProductWaste, PackagingWaste and AdditionalInfo, as the third
// read case shows.
const Reader Disposal = reader<DisposalConsiderations>("DisposalConsiderations");
}

// Only the lenient FullText drops empty strings and joins the rest; it does not trim whitespace.
// The plain PackagingWaste list keeps its "". A null list is absent, while an empty one is kept.
TEST(DisposalConsiderations, Reads) {
  check_roads({
      {Disposal, "{}", "{}"},
      {Disposal, "[null,null,null,null]", "{}"},
      {Disposal, R"(["a",[],[""],{"ItemName":"i"}])",
       R"({"AdditionalInfo":{"ItemName":"i"},"FullText":"a","PackagingWaste":[""],"ProductWaste":[]})"},
      // The lenient text: empty strings dropped, the rest joined by a line break.
      {Disposal, R"({"FullText":["a","","b"]})", R"({"FullText":"a\nb"})"},
      {Disposal, R"({"FullText":""})", "{}"},
      {Disposal, R"({"FullText":[""]})", "{}"},
      {Disposal, R"({"FullText":"  "})", R"({"FullText":"  "})"},
      {Disposal, R"({"PackagingWaste":[],"ProductWaste":null})", R"({"PackagingWaste":[]})"},
      {Disposal, R"({"fullText":"x","FULLTEXT":"y"})", "{}"},
  });
}

// Because the lenient first slot consumes nothing, "[]" reports length 1, just like ["x"]. Three
// slots stop at the closing bracket, column 11. FullText takes a string, a list of strings or
// null, and every list item must be a string.
TEST(DisposalConsiderations, Errors) {
  check_roads({
      // The lenient first field never fails a short array; the second does.
      {Disposal, "[]", "invalid length 1, expected struct DisposalConsiderations with 4 elements at line 1 column 2"},
      {Disposal, R"(["x"])",
       "invalid length 1, expected struct DisposalConsiderations with 4 elements at line 1 column 5"},
      {Disposal, R"(["x",[],[]])",
       "invalid length 3, expected struct DisposalConsiderations with 4 elements at line 1 column 11"},
      {Disposal, "[null,null,null,null,null]", "trailing characters at line 1 column 22",
       "invalid length 5, expected fewer elements in array"},
      {Disposal, R"("x")", "invalid type: string \"x\", expected struct DisposalConsiderations at line 1 column 3"},
      {Disposal, "null", "invalid type: null, expected struct DisposalConsiderations at line 1 column 4"},
      {Disposal, R"({"ProductWaste":"x"})", "invalid type: string \"x\", expected a sequence at line 1 column 19"},
      {Disposal, R"({"PackagingWaste":["a",null]})", "invalid type: null, expected a string at line 1 column 27"},
      {Disposal, R"({"FullText":5})",
       "invalid type: integer `5`, expected a string, an array of strings, or null at line 1 column 13"},
      {Disposal, R"({"FullText":["a",1]})", "invalid type: integer `1`, expected a string at line 1 column 18"},
      {Disposal, R"({"FullText":null,"FullText":"x"})", "duplicate field `FullText` at line 1 column 27",
       R"({"FullText":"x"})"},
  });
}

// Null under the sheet's key leaves the member absent, while a bare null handed to the record
// reader is an error without position. The written record prints with a two-space indent.
TEST(DisposalConsiderations, SectionEntryPoints) {
  auto absent = parse_sds_root(R"({"DisposalConsiderations":null})");
  ASSERT_TRUE(absent.ok());
  EXPECT_FALSE(absent->disposal_considerations.has_value());

  auto from_null = record_from_value<DisposalConsiderations>(Value(nullptr));
  ASSERT_FALSE(from_null.ok());
  EXPECT_EQ(from_null.error().display(), "invalid type: null, expected struct DisposalConsiderations");

  auto rec = record_from_value<DisposalConsiderations>(parse_json_value(R"({"ProductWaste":["p"]})").value());
  ASSERT_TRUE(rec.ok());
  EXPECT_EQ(print_pretty(write_record_to_value(rec.value())), "{\n  \"ProductWaste\": [\n    \"p\"\n  ]\n}");
}
