// The record engine on the root, the header and the shared value records: both reading
// roads, the writers, and a sheet's round trip to printed text.
#include <gtest/gtest.h>

#include <string>

#include "records/tests/record_roads.hpp"

using namespace record_roads;

namespace {

// Pairs one input text with its expected single-road outcome, either the written record or the
// error display text.
struct Case {
  const char* text;
  const char* expected;
};

}  // namespace

// Whole-sheet inputs that must fail, with the error text and position the text road gives. Empty
// input reports column 0, and a leading byte-order mark is not skipped, so it fails at column 1.
// The 18-element array fails at column 87, the first byte of the surplus 1 after 17 nulls (85
// bytes plus a comma). RevisionDate rejects a plain string instead of lifting it into a list.
// Values under unknown keys such as "x" are still checked for syntax.
TEST(SdsRootText, Errors) {
  const Case cases[] = {
      {"", "EOF while parsing a value at line 1 column 0"},
      {"[]", "invalid length 0, expected struct SdsRoot with 17 elements at line 1 column 2"},
      {"{} x", "trailing characters at line 1 column 4"},
      {"{}{}", "trailing characters at line 1 column 3"},
      {"\xEF\xBB\xBF{}", "expected value at line 1 column 1"},
      {"5", "invalid type: integer `5`, expected struct SdsRoot at line 1 column 1"},
      {"\"x\"", "invalid type: string \"x\", expected struct SdsRoot at line 1 column 3"},
      {R"({"Datasheet": 5})", "invalid type: integer `5`, expected struct Datasheet at line 1 column 15"},
      {R"({"Datasheet":null,"Datasheet":{}})", "duplicate field `Datasheet` at line 1 column 29"},
      {R"({"Datasheet": nul})", "expected ident at line 1 column 18"},
      {R"({"Datasheet": n)", "EOF while parsing a value at line 1 column 15"},
      {"[null,null,null,null,null,null,null,null,null,null,null,null,null,null,null,null]",
       "invalid length 16, expected struct SdsRoot with 17 elements at line 1 column 81"},
      {"[null,null,null,null,null,null,null,null,null,null,null,null,null,null,null,null,null,1]",
       "trailing characters at line 1 column 87"},
      {"[null,null,null,null,null,null,null,null,null,null,null,null,null,null,null,null,null,]",
       "trailing comma at line 1 column 87"},
      {R"({"ToxicologicalInformation": {}})",
       "invalid type: map, expected a sequence at line 1 column 29"},
      {R"({"Datasheet": {"RevisionDate": "2020-01-01"}})",
       "invalid type: string \"2020-01-01\", expected a sequence at line 1 column 43"},
      {R"({"Datasheet": {"SDS-SchemaVersionNo": 1.5}})",
       "invalid type: floating point `1.5`, expected a string at line 1 column 41"},
      {R"({"Datasheet": {"RevisionDate": ["a", null]}})",
       "invalid type: null, expected a string at line 1 column 41"},
      {R"({"Datasheet": [1]})", "invalid type: integer `1`, expected a string at line 1 column 16"},
      {R"({"Datasheet": ["a",null,null,null,null]})",
       "invalid length 5, expected struct Datasheet with 6 elements at line 1 column 39"},
      {R"({"x": [1, {"y": [}]})", "expected value at line 1 column 18"},
      {R"({"x": "\q"})", "invalid escape at line 1 column 9"},
  };
  // sheet_via_text writes any success back through write_sds_root, so an unexpected success shows
  // up as compact text in the failure message.
  for (const auto& c : cases) EXPECT_EQ(sheet_via_text(c.text), c.expected) << c.text;
}

// Unknown keys, including the lower-case "datasheet", are skipped with their whole values, and
// surrounding whitespace is allowed. In the positional Datasheet, elements 0, 1, 2 and 4 fill
// IssueDate, RevisionDate, VersionNo and SDS-SchemaVersionNo. An empty IssueDate string and an
// empty list are kept, not dropped.
TEST(SdsRootText, Accepted) {
  const Case cases[] = {
      {"{}", "{}"},
      {" {\"datasheet\": {\"IssueDate\": 5}} \n\t", "{}"},
      {"[null,null,null,null,null,null,null,null,null,null,null,null,null,null,null,null,null]", "{}"},
      {R"({"ToxicologicalInformation": [], "Unknown": [1, {"a": [true, null, -0.5e3]}]})",
       R"({"ToxicologicalInformation":[]})"},
      {R"({"Datasheet": ["2024-01-01", ["r1"], [], null, "1.0", null]})",
       R"({"Datasheet":{"IssueDate":"2024-01-01","RevisionDate":["r1"],"SDS-SchemaVersionNo":"1.0","VersionNo":[]}})"},
      {R"({"Datasheet": {"IssueDate": "", "RevisionDate": []}})",
       R"({"Datasheet":{"IssueDate":"","RevisionDate":[]}})"},
      {R"({"Datasheet": {}})", R"({"Datasheet":{}})"},
  };
  for (const auto& c : cases) EXPECT_EQ(sheet_via_text(c.text), c.expected) << c.text;
}

// Values skipped under unknown keys do not count against the nesting budget, so 100000 open
// brackets are accepted when they are closed. When they are left open, the error lands on the
// closing brace at column 100013: 12 bytes of prefix plus 100000 brackets plus one.
TEST(SdsRootText, SkippedValuesMayNestWithoutLimit) {
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  EXPECT_TRUE(parse_sds_root("{\"Unknown\": " + deep + "}").ok());
  EXPECT_EQ(sheet_via_text("{\"Unknown\": " + std::string(100000, '[') + "}"),
            "expected value at line 1 column 100013");
}

namespace {
// A record that nests itself, to reach the nesting budget through record readers.
struct Node {
  // An optional list of itself is the smallest member that lets each level open both a record and
  // a list.
  std::optional<std::vector<Node>> c;
  // The descriptor is a function-local static, built on first use and then shared by every read.
  static const RecordDesc& descriptor() {
    static const RecordDesc d{"Node", {field<&Node::c>("c")}};
    return d;
  }
};

// Wraps an inner {} in lists levels of {"c":[ ... ]}, so each level opens two brackets. For
// example, 63 levels give 2 * 63 + 1 = 127 open brackets.
std::string nested_nodes(int lists) {
  std::string t;
  for (int i = 0; i < lists; ++i) t += "{\"c\":[";
  t += "{}";
  for (int i = 0; i < lists; ++i) t += "]}";
  return t;
}
}  // namespace

TEST(RecordEngine, NestingBudgetCountsRecordsAndLists) {
  // 2 * 63 + 1 = 127 open brackets read; one more level fails at its bracket.
  EXPECT_TRUE(record_from_text<Node>(nested_nodes(63)).ok());
  const std::string deeper = nested_nodes(64);
  // Each level's prefix is 6 bytes, so with 64 levels the 128th open bracket is the [ that ends
  // the 64th prefix, at column 6 * 63 + 6 = 384.
  EXPECT_EQ(via_text<Node>(deeper), "recursion limit exceeded at line 1 column " + std::to_string(6 * 63 + 6));
  // The outer array is a positional Node, its one element is the list c, and that list's [] is a
  // Node with 0 of its 1 elements, which fails at the ] in column 4.
  EXPECT_EQ(via_text<Node>("[[[]]]"), "invalid length 0, expected struct Node with 1 element at line 1 column 4");
  EXPECT_EQ(via_value<Node>("[[[]]]"), "invalid length 0, expected struct Node with 1 element");
}

// Each shared-record case gives the error message once, and the text road must add only the
// position in where. A single FullText string is accepted, but list elements must be strings, and
// null is not accepted inside the list.
TEST(SharedRecords, BothRoadsGiveTheSameMessage) {
  struct Pair {
    const char* text;
    const char* message;
    const char* where;  // position suffix on the text road
  };
  const Pair cases[] = {
      {"[]", "invalid length 0, expected struct AdditionalInfo with 2 elements", " at line 1 column 2"},
      {"5", "invalid type: integer `5`, expected struct AdditionalInfo", " at line 1 column 1"},
      {R"({"FullText": 5})", "invalid type: integer `5`, expected a string, an array of strings, or null",
       " at line 1 column 14"},
      {R"({"FullText": ["a", 2]})", "invalid type: integer `2`, expected a string", " at line 1 column 20"},
      {R"({"FullText": ["a", null]})", "invalid type: null, expected a string", " at line 1 column 23"},
      {R"({"FullText": {"a": 1}})", "invalid type: map, expected a string, an array of strings, or null",
       " at line 1 column 14"},
      {R"({"FullText": true, "ItemName": 3})",
       "invalid type: boolean `true`, expected a string, an array of strings, or null",
       " at line 1 column 17"},
  };
  // The value road must give the bare message with no position, since it reads a tree that has no
  // source text.
  for (const auto& c : cases) {
    EXPECT_EQ(via_text<AdditionalInfo>(c.text), std::string(c.message) + c.where) << c.text;
    EXPECT_EQ(via_value<AdditionalInfo>(c.text), c.message) << c.text;
  }
  // The value road visits keys in ascending order: "ItemName" sorts before "Value"... here
  // "FullText" < "ItemName", so the FullText fault is the one reported on both roads above.
  EXPECT_EQ(via_value<AdditionalInfo>(R"({"ItemName": 3, "FullText": true})"),
            "invalid type: boolean `true`, expected a string, an array of strings, or null");
  // The text road meets ItemName first in the text, so it reports the integer 3, not the boolean.
  EXPECT_EQ(via_text<AdditionalInfo>(R"({"ItemName": 3, "FullText": true})"),
            "invalid type: integer `3`, expected a string at line 1 column 14");
}

// Positional AdditionalInfo puts ItemName first and FullText second, and a positional FullText
// string is lifted into a list. A third element is trailing characters at column 10, where "c"
// starts. A dangling comma is reported at the ] in the same column.
TEST(SharedRecords, PositionalForms) {
  EXPECT_EQ(via_text<AdditionalInfo>(R"(["label"])"), R"({"ItemName":"label"})");
  EXPECT_EQ(via_text<AdditionalInfo>(R"(["label", "text"])"), R"({"FullText":["text"],"ItemName":"label"})");
  EXPECT_EQ(via_text<AdditionalInfo>(R"(["a","b","c"])"), "trailing characters at line 1 column 10");
  EXPECT_EQ(via_text<AdditionalInfo>(R"(["a","b",])"), "trailing comma at line 1 column 10");
  EXPECT_EQ(via_value<AdditionalInfo>(R"(["a","b","c"])"), "invalid length 3, expected fewer elements in array");
  EXPECT_EQ(via_text<NumericRangeWithUnitAndQualifier>("[null,null,null,null]"),
            "invalid length 4, expected struct NumericRangeWithUnitAndQualifier with 5 elements at line 1 column 21");
  EXPECT_EQ(via_value<NumericRangeWithUnitAndQualifier>("[null,null,null,null]"),
            "invalid length 4, expected struct NumericRangeWithUnitAndQualifier with 5 elements");
  EXPECT_EQ(via_text<NumericRangeWithUnitAndQualifier>("[null,null,null,null,null]"), "{}");
  // Positional ExactValue needs both elements, and the error points at its closing ] in column 20.
  EXPECT_EQ(via_text<NumericRangeWithUnitAndQualifier>(R"({"ExactValue": ["<"]})"),
            "invalid length 1, expected struct NumericRangeWithUnitAndQualifierExactValue with 2 elements "
            "at line 1 column 20");
}

// Value fields are read as f64, so 13 is written 13.0 and the string "13" is rejected. The unknown
// "Other" member is skipped. A duplicate ValueSymbol fails on the text road, but on the value road
// the parser keeps the last one, ">".
TEST(SharedRecords, FieldKinds) {
  const char* range = R"({"Unit": "mg/L", "Other": {"x": 1}, "ExactValue": {"ValueSymbol": "<", "Value": 13}})";
  EXPECT_EQ(via_text<NumericRangeWithUnitAndQualifier>(range),
            R"({"ExactValue":{"Value":13.0,"ValueSymbol":"<"},"Unit":"mg/L"})");
  EXPECT_EQ(via_value<NumericRangeWithUnitAndQualifier>(range),
            R"({"ExactValue":{"Value":13.0,"ValueSymbol":"<"},"Unit":"mg/L"})");
  EXPECT_EQ(via_text<NumericRangeWithUnitAndQualifier>(R"({"UpperValue": {"Value": "13"}})"),
            "invalid type: string \"13\", expected f64 at line 1 column 29");
  EXPECT_EQ(via_text<NumericRangeWithUnitAndQualifier>(R"({"UpperValue": {"ValueSymbol": "<", "ValueSymbol": ">"}})"),
            "duplicate field `ValueSymbol` at line 1 column 49");
  EXPECT_EQ(via_value<NumericRangeWithUnitAndQualifier>(R"({"UpperValue": {"ValueSymbol": "<", "ValueSymbol": ">"}})"),
            R"({"UpperValue":{"ValueSymbol":">"}})");
  // Lenient texts: empty strings and arrays with nothing left are absent; blanks are kept.
  EXPECT_EQ(via_text<AdditionalInfo>(R"({"ItemName": "", "FullText": ""})"), R"({"ItemName":""})");
  // Empty FullText items are dropped, and a list left with nothing in it is treated as absent,
  // while a whitespace-only item like "  " survives.
  EXPECT_EQ(via_text<AdditionalInfo>(R"({"FullText": ["", ""]})"), "{}");
  EXPECT_EQ(via_text<AdditionalInfo>(R"({"FullText": ["A", "", "B", "  "]})"), R"({"FullText":["A","B","  "]})");
  EXPECT_EQ(via_value<AdditionalInfo>(R"({"FullText": "one"})"), R"({"FullText":["one"]})");
  // Compact text keeps the declared order.
  auto ai = record_from_text<AdditionalInfo>(R"({"FullText": "t", "ItemName": "n"})");
  // record_to_json_text writes in declared order, ItemName before FullText, unlike the
  // byte-ordered value writer above, and it writes 1e16 as 1e+16.
  EXPECT_EQ(record_to_json_text(ai.value()), R"({"ItemName":"n","FullText":["t"]})");
  auto nr = record_from_text<NumericRangeWithUnitAndQualifier>(R"({"Unit": "%", "ExactValue": {"Value": 1e16}})");
  EXPECT_EQ(record_to_json_text(nr.value()), R"({"ExactValue":{"Value":1e+16},"Unit":"%"})");
  EXPECT_EQ(record_to_json_text(AdditionalInfo{}), "{}");
}

// Per these cases, json_value_to_text joins string FullText items with " / ", keeping empty ones,
// so ["",""] gives " / ". It falls back to ItemName when the items are not strings, and prints
// objects without AdditionalInfo compactly with sorted keys. array_item_to_text keeps a non-empty
// string as it is and gives nothing for each input in the dropped list.
TEST(LenientText, Converters) {
  // Parses a known-good literal and moves the tree out of the result, so each case starts from a
  // fresh value.
  auto v = [](const char* t) { return std::move(parse_json_value(t).value()); };
  const Case cases[] = {
      {R"({"AdditionalInfo": {"FullText": ["A", "B"]}, "ItemName": "X"})", "A / B"},
      {R"({"AdditionalInfo": {"FullText": ["", ""]}})", " / "},
      {R"({"AdditionalInfo": {"FullText": ""}, "ItemName": "X"})", ""},
      {R"({"AdditionalInfo": {"FullText": [1, 2]}, "ItemName": "X"})", "X"},
      {R"({"ItemName": ""})", R"({"ItemName":""})"},
      {R"({"b": 1.5, "a": [true, null]})", R"({"a":[true,null],"b":1.5})"},
      {R"({})", "{}"},
  };
  for (const auto& c : cases) EXPECT_EQ(json_value_to_text(v(c.text)), c.expected) << c.text;
  EXPECT_EQ(array_item_to_text(v("\"  \"")), "  ");
  for (const char* dropped : {"null", "true", "3", "[\"a\"]", "\"\"", R"({"AdditionalInfo": {"FullText": ""}})"})
    EXPECT_FALSE(array_item_to_text(v(dropped)).has_value()) << dropped;
}

// A full round trip of read, write, prune and pretty print. By the time the sheet is printed, the
// empty VersionNo, the empty RevisionDate item, the empty FullText item, the whitespace-only
// ItemName, the null Identification and the unknown key are all gone. The tab is escaped as \t,
// and the printer indents by two spaces.
TEST(SdsRootRoundTrip, ReadWritePrunePrint) {
  const char* text = R"({
    "Datasheet": {
      "IssueDate": "2024-04-01",
      "RevisionDate": ["2024-05-01", ""],
      "VersionNo": [],
      "SDS-SchemaVersionNo": "1.0",
      "AdditionalInfo": {"ItemName": "   ", "FullText": ["改訂\t注記", ""]}
    },
    "Identification": null,
    "NotAKey": {"deep": [[[[]]]]}
  })";
  auto r = parse_sds_root(text);
  ASSERT_TRUE(r.ok()) << r.error().display();
  EXPECT_EQ(print_pretty(prune_empty_values(write_sds_root(r.value()))),
            "{\n"
            "  \"Datasheet\": {\n"
            "    \"AdditionalInfo\": {\n"
            "      \"FullText\": [\n"
            "        \"改訂\\t注記\"\n"
            "      ]\n"
            "    },\n"
            "    \"IssueDate\": \"2024-04-01\",\n"
            "    \"RevisionDate\": [\n"
            "      \"2024-05-01\"\n"
            "    ],\n"
            "    \"SDS-SchemaVersionNo\": \"1.0\"\n"
            "  }\n"
            "}");
  // datasheet_from_value reads a value tree, so its error has no position, and RevisionDate does
  // not lift a lone string into a list.
  auto ds = datasheet_from_value(std::move(parse_json_value(R"({"RevisionDate": "x"})").value()));
  ASSERT_FALSE(ds.ok());
  EXPECT_EQ(ds.error().display(), "invalid type: string \"x\", expected a sequence");
}
