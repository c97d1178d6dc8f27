// The four repair passes, one table each, and their cost on a large reply.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "llm/repair.hpp"

namespace {

using namespace trelvik;

struct Case {
  std::string in;
  std::string out;
};

using Pass = std::string (*)(std::string_view);

void run(Pass pass, const std::vector<Case>& cases) {
  for (const auto& c : cases) EXPECT_EQ(pass(c.in), c.out) << "input: " << c.in;
}

TEST(RepairJsonStructure, Table) {
  run(repair_json_structure,
      {
          {"", ""},
          {"[[1, 2,], ]", "[[1, 2] ]"},
          {"[1,,]", "[1]"},
          {"{\"a\": 1 ,\n\t}", "{\"a\": 1 \n\t}"},
          {"[\"x,]\"]", "[\"x,]\"]"},                 // comma inside a string stays
          {"[\"a\\\",]\"]", "[\"a\\\",]\"]"},         // escaped quote keeps the string open
          {"{\"a\": {\"b\": \"cut", "{\"a\": {\"b\": \"cut\"}}"},
          {"[1, [2, 3", "[1, [2, 3]]"},
          {"[1, [2}", "[1, [2}]"},
          {"[1, 2,", "[1, 2,]"},
          {"{\"a\":", "{\"a\":}"},
          {"{\"a\": \"x\\", "{\"a\": \"x\\\"}"},     // a lone backslash escapes the added quote
          {"[1" + std::string(12, ',') + "]", "[1,,]"},  // ten passes, one comma each
          {"{\"名前\": [\"値\",]", "{\"名前\": [\"値\"]}"},
      });
}

TEST(RepairBracketMismatch, Table) {
  run(repair_bracket_mismatch, {
                                   {"", ""},
                                   {"[1, 2]]", "[1, 2]"},
                                   {"]1", "1"},
                                   {"{\"a\": 1}}", "{\"a\": 1}}"},
                                   {"[1, 2}]", "[1, 2}]"},
                                   {"{]}", "{}"},
                                   {"[\"]]\"]", "[\"]]\"]"},
                                   {"[\"\\\"]\"]]", "[\"\\\"]\"]"},
                                   {"[[1]", "[[1]"},  // nothing appended
                               });
}

TEST(EscapeStrayQuotes, Table) {
  run(escape_stray_quotes,
      {
          {"", ""},
          {"{\"a\": \"say \"hi\" now\"}", "{\"a\": \"say \\\"hi\\\" now\"}"},
          {"{\"a\": \"x\"y\"}", "{\"a\": \"x\\\"y\"}"},
          {"{\"a\": \"x\", \"b\": \"y\"}", "{\"a\": \"x\", \"b\": \"y\"}"},
          {"{\"a\": \"x\"   \n}", "{\"a\": \"x\"   \n}"},
          {"{\"a\": \"x\"\t]", "{\"a\": \"x\"\t]"},
          {"[\"x\"", "[\"x\""},  // end of text ends the string
          {"{\"k\\\\\": 1}", "{\"k\\\\\\\": 1}"},  // after an escaped backslash a colon does not end it
          {"[\"k\\\\\", 1]", "[\"k\\\\\", 1]"},
          {"[\"k\\\\\"]", "[\"k\\\\\"]"},
          {"\\\"{\"a\": \"b\"}", "\\\"{\"a\": \"b\"}"},  // an escaped quote outside starts nothing
          {"{\"引用\": \"「\"第3節\"」\"}", "{\"引用\": \"「\\\"第3節\\\"」\"}"},
      });
}

TEST(InsertMissingCommas, Table) {
  run(insert_missing_commas, {
                                 {"", ""},
                                 {"}\n{", "},\n{"},
                                 {"[1] [2]", "[1], [2]"},
                                 {"[[1]\n\n[2]]", "[[1],\n\n[2]]"},
                                 {"{\"a\": \"x\" {", "{\"a\": \"x\" {"},
                                 {"[\"] [\"]", "[\"] [\"]"},
                                 {"[\"\\\"] [\"]", "[\"\\\"] [\"]"},
                                 {"[1],[2]", "[1],[2]"},
                             });
}

// A large reply with a missing comma after every line goes through every pass; the passes
// must stay linear (a quadratic pass would take minutes here). Timing is left to the
// benchmark; this pins the result.
// What a reply stopped at the token limit keeps: the complete values before the cut.
TEST(DropCutTail, Table) {
  run(drop_cut_tail,
      {
          {"", ""},
          {"Sure: {", "Sure"},  // a complete first value ends the scan
          {"{", "{"},
          {"{\"a\": \"Eth", "{"},                        // an unterminated string
          {"{\"a\": \"x\", \"b\": \"Eth", "{\"a\": \"x\""},  // ... and the comma before it
          {"{\"a\": \"x\",", "{\"a\": \"x\""},
          {"{\"a\": \"x\", \"b", "{\"a\": \"x\""},      // an unfinished key
          {"{\"a\": \"x\", \"b\"", "{\"a\": \"x\""},    // a key without its colon
          {"{\"a\": \"x\", \"b\":", "{\"a\": \"x\""},   // a key without its value
          {"{\"a\": 46.0", "{"},                          // a number that may go on
          {"{\"a\": 46.07,", "{\"a\": 46.07"},
          {"{\"a\": [1, 2", "{\"a\": [1"},
          {"{\"a\": tru", "{"},
          {"{\"a\": true", "{\"a\": true"},               // a whole literal cannot go on
          {"{\"a\": null", "{\"a\": null"},
          {"{\"a\": {\"b\": [", "{\"a\": {\"b\": ["},
          {"{\"a\": {\"b\": {}}, \"c\": [{\"d\"", "{\"a\": {\"b\": {}}, \"c\": [{"},
          {"{\"a\": \"say \\\"hi\\\" \", \"b\": \"", "{\"a\": \"say \\\"hi\\\" \""},  // escaped quotes
          {"{\"a\": \"}{,\"} tail", "{\"a\": \"}{,\"}"},  // brackets inside strings; the value is done
          {"{\"名前\": \"値\", \"b\": \"途", "{\"名前\": \"値\""},
      });
}

TEST(FirstObjectText, Table) {
  run([](std::string_view s) { return std::string(first_object_text(s)); },
      {
          {"", ""},
          {"no object [1]", ""},
          {"Here is the JSON: {\"a\": {\"b\": 1}} Note: {x}", "{\"a\": {\"b\": 1}}"},
          {"{\"a\": \"}\"} after", "{\"a\": \"}\"}"},            // a brace inside a string
          {"{\"a\": \"\\\"}\"} after", "{\"a\": \"\\\"}\"}"},  // an escaped quote inside it
          {"Sure: {\"a\": [1, 2", "{\"a\": [1, 2"},             // never closed: to the end
          {"{\"a\": \"open", "{\"a\": \"open"},
      });
}

TEST(EscapeControlCharacters, Table) {
  run(escape_control_characters,
      {
          {"", ""},
          {"{\"a\": \"Eth\nanol\"}", "{\"a\": \"Eth\\nanol\"}"},
          {"{\"a\": \"x\ty\rz\"}", "{\"a\": \"x\\ty\\rz\"}"},
          {std::string("{\"a\": \"\x01\x1f\"}"), "{\"a\": \"\\u0001\\u001f\"}"},
          {"{\n\t\"a\": \"b\"\n}", "{\n\t\"a\": \"b\"\n}"},   // blanks between tokens stay
          {"{\"a\": \"q\\\"\n\"}", "{\"a\": \"q\\\"\\n\"}"},  // after an escaped quote
      });
}

TEST(RepairPasses, LargeReplyWithMissingCommas) {
  std::string text = "[";
  std::string expected = "[";
  for (int i = 0; i < 40000; ++i) {
    const std::string line = "{\"FullText\": \"line " + std::to_string(i) + "\"}";
    text += line + "\n";
    expected += line + (i + 1 < 40000 ? ",\n" : "\n");
  }
  text += "]";
  expected += "]";
  EXPECT_EQ(insert_missing_commas(text), expected);
  EXPECT_EQ(repair_json_structure(text), text);
  EXPECT_EQ(repair_bracket_mismatch(text), text);
  EXPECT_EQ(escape_stray_quotes(text), text);
}

}  // namespace
