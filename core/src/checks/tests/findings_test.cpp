/*
 * Tests how validator lines become structured findings and how findings are written out.
 * parse_finding splits a line into level, rule and message using up to two leading bracket tags,
 * and fills in WARN and STRUCTURAL when tags are missing. write_findings_pretty renders a JSON
 * array indented by two spaces. validate_to_findings runs the validator and parses each of its
 * lines. The writer's output is also read back with Value::parse to confirm the escapes decode.
 */
#include "checks/findings.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "json/value.hpp"

namespace trelvik {
namespace {

// With two tags, both are kept and the one character after the second ']' is dropped, whatever it
// is and however many bytes it takes, before the rest is trimmed: '[A][B]xyz' gives 'yz' and
// '[A][B]é text' gives 'text'. With one tag the level becomes WARN. A line that does not open with
// a closed tag gets WARN, STRUCTURAL and the whole untrimmed line, so '[no close bracket ' keeps
// its trailing space.
TEST(Findings, ParseFindingTable) {
  const struct {
    const char* line;
    Finding expected;
  } cases[] = {
      // two tags
      {"[HIGH][S2-GHS-INCOMPLETE] Section 2: HazardStatement present but SignalWord is missing — GHS labelling "
       "incomplete.",
       {"HIGH", "S2-GHS-INCOMPLETE",
        "Section 2: HazardStatement present but SignalWord is missing — GHS labelling incomplete."}},
      {"[MED][S9] x ", {"MED", "S9", "x"}},
      {"[A][B]xyz", {"A", "B", "yz"}},         // the character after the tags is dropped, whatever it is
      {"[A][B]\u3000 text", {"A", "B", "text"}},
      {"[A][B]é text", {"A", "B", "text"}},  // a whole character, not one byte
      {"[HIGH][RULE]", {"HIGH", "RULE", ""}},
      {"[HIGH][RULE] ", {"HIGH", "RULE", ""}},
      {"[][] m", {"", "", "m"}},
      {"[ a ][ b ] m", {" a ", " b ", "m"}},
      {"[A][B][C] m", {"A", "B", "C] m"}},  // the third tag loses its bracket with the dropped character
      // one tag
      {"[SourceVerify] CAS 64-17-5 not found in source text ", {"WARN", "SourceVerify", "CAS 64-17-5 not found in source text"}},
      {"[A]]] m", {"WARN", "A", "m"}},
      {"[ONLY]", {"WARN", "ONLY", ""}},
      {"[A][B no close", {"WARN", "A", "[B no close"}},
      {"[A] [B] m", {"WARN", "A", "[B] m"}},
      // no tag
      {"Section 1 (Identification): SupplierInformation is missing.",
       {"WARN", "STRUCTURAL", "Section 1 (Identification): SupplierInformation is missing."}},
      {"[no close bracket ", {"WARN", "STRUCTURAL", "[no close bracket "}},
      {" [HIGH][X] m", {"WARN", "STRUCTURAL", " [HIGH][X] m"}},
      {"text ] [x]", {"WARN", "STRUCTURAL", "text ] [x]"}},
      {"", {"WARN", "STRUCTURAL", ""}},
  };
  for (const auto& c : cases) {
    const Finding f = parse_finding(c.line);
    EXPECT_EQ(f.level, c.expected.level) << c.line;
    EXPECT_EQ(f.rule, c.expected.rule) << c.line;
    EXPECT_EQ(f.message, c.expected.message) << c.line;
  }
}

TEST(Findings, WritesPrettyArrayByteExact) {
  EXPECT_EQ(write_findings_pretty({}), "[]");
  const std::vector<Finding> findings = {
      {"WARN", "STRUCTURAL", "Datasheet.IssueDate 'a\"b\\c' does not look like a valid date."},
      {"HIGH", "S2", "区分 — \n\t\x01 end"},
  };
  EXPECT_EQ(write_findings_pretty(findings),
            "[\n"
            "  {\n"
            "    \"level\": \"WARN\",\n"
            "    \"rule\": \"STRUCTURAL\",\n"
            "    \"message\": \"Datasheet.IssueDate 'a\\\"b\\\\c' does not look like a valid date.\"\n"
            "  },\n"
            "  {\n"
            "    \"level\": \"HIGH\",\n"
            "    \"rule\": \"S2\",\n"
            "    \"message\": \"区分 — \\n\\t\\u0001 end\"\n"
            "  }\n"
            "]");
  // The text reads back as the same findings.
  const Value back = Value::parse(write_findings_pretty(findings));
  // Reading the text back checks that the escaped message decodes to the same bytes, control
  // characters included.
  ASSERT_EQ(back.size(), 2u);
  EXPECT_EQ(back[1]["message"], findings[1].message);
}

// An empty SdsRoot yields the sixteen not-extracted lines, which carry no tags, so every finding
// gets WARN and STRUCTURAL. The first and last messages show that section order 1 to 16 is kept.
TEST(Findings, ValidateToFindingsKeepsLineOrder) {
  const std::vector<Finding> findings = validate_to_findings(SdsRoot{});
  ASSERT_EQ(findings.size(), 16u);
  for (const Finding& f : findings) {
    EXPECT_EQ(f.level, "WARN");
    EXPECT_EQ(f.rule, "STRUCTURAL");
  }
  EXPECT_EQ(findings.front().message, "Section 1 (Identification): section not extracted — check source document.");
  EXPECT_EQ(findings.back().message, "Section 16 (OtherInformation): section not extracted — check source document.");
}


}  // namespace
}  // namespace trelvik
