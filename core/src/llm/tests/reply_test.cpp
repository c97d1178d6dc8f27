// Reading a reply: fences, the repair cascade and its error texts, the value-tree
// normalisation, and the section-by-section reading with skips.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "json/text_reader.hpp"
#include "json/write.hpp"
#include "llm/reply.hpp"
#include "llm/tests/cut_replies.hpp"
#include "testing/child_run.hpp"

namespace {

using namespace trelvik;

// Compact one-line text, so table cases compare exact strings.
std::string sheet_text(const SdsRoot& s) { return to_compact(write_sds_root(s)); }

// The sheet and skipped keys of a reply as one line, or the error's display text.
std::string read_reply(std::string_view reply) {
  // A null dump path means a failed parse writes no file. Skipped keys are appended in the order
  // parse_llm_datasheet reports them.
  auto r = parse_llm_datasheet(reply, nullptr);
  if (!r.ok()) return r.error().display();
  std::string out = sheet_text(r->datasheet);
  for (const auto& k : r->skipped_sections) out += " skipped:" + k;
  return out;
}

// Only the lower-case "json" tag is taken off, so "JSON" survives as text. Surrounding blanks,
// including U+3000, are trimmed, but U+200B is kept. A lone closing fence is removed, and prose
// before the object stays.
TEST(StripCodeFences, Table) {
  struct Case {
    std::string in, out;
  } cases[] = {
      {"```json\n{}\n```", "{}"},
      {"```JSON\n{}\n```", "JSON\n{}"},
      {"```\n{\"a\":1}\n```", "{\"a\":1}"},
      {"```{}```", "{}"},
      {"{}```", "{}"},
      {"```", ""},
      {"```json", ""},
      {"```json```", ""},
      {"\u3000 \n{}\t\u3000", "{}"},
      {"\u200B{}", "\u200B{}"},
      {"Here is the JSON: {}", "Here is the JSON: {}"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(strip_code_fences(c.in), c.out) << c.in;
}

// String lists under FullText and some named keys are joined with newlines. Empty strings are
// dropped but a lone space is kept. Empty or mixed lists stay as they are. A FullText list
// directly under AdditionalInfo stays a list, while one a level deeper is joined. A Colour object
// is collapsed to its text. Odour and PhysicalState fall back to the AdditionalInfo text when
// their own is missing or blank.
TEST(NormalizeLlmValue, Table) {
  struct Case {
    std::string in, out;
  } cases[] = {
      {R"({"FullText":["a","b"]})", R"({"FullText":"a\nb"})"},
      {R"({"FullText":["a","","b"]})", R"({"FullText":"a\nb"})"},
      {R"({"FullText":[" ","a"]})", R"({"FullText":" \na"})"},
      {R"({"FullText":["",""]})", R"({"FullText":""})"},
      {R"({"FullText":[]})", R"({"FullText":[]})"},
      {R"({"FullText":["a",1]})", R"({"FullText":["a",1]})"},
      {R"({"MaterialsToAvoid":["acids","bases"],"Other":["x","y"]})",
       R"({"MaterialsToAvoid":"acids\nbases","Other":["x","y"]})"},
      {R"([{"Substance":["a","b"]},{"x":{"StabilityDescription":["s"]}}])",
       R"([{"Substance":"a\nb"},{"x":{"StabilityDescription":"s"}}])"},
      {R"({"AdditionalInfo":{"FullText":["a","b"]}})", R"({"AdditionalInfo":{"FullText":["a","b"]}})"},
      {R"({"AdditionalInfo":[{"FullText":["a","b"]}]})", R"({"AdditionalInfo":[{"FullText":["a","b"]}]})"},
      {R"({"AdditionalInfo":{"X":{"FullText":["a","b"]}}})", R"({"AdditionalInfo":{"X":{"FullText":"a\nb"}}})"},
      {R"({"Colour":{"FullText":"white"}})", R"({"Colour":"white"})"},
      {R"({"Colour":{"FullText":["a","b"]}})", R"({"Colour":"a\nb"})"},
      {R"({"Colour":["white","red"]})", R"({"Colour":["white","red"]})"},
      {R"({"Colour":{"X":1}})", R"({"Colour":{"X":1}})"},
      {R"({"Odour":{"AdditionalInfo":{"FullText":["weak"]}}})", R"({"Odour":"weak"})"},
      {R"({"PhysicalState":{"FullText":" ","AdditionalInfo":{"FullText":"liquid"}}})",
       R"({"PhysicalState":"liquid"})"},
      {R"("FullText")", R"("FullText")"},
  };
  for (const auto& c : cases) {
    auto v = parse_json_value(c.in);
    ASSERT_TRUE(v.ok()) << c.in;
    // The value is normalised in place, and the compact text of the result is compared.
    normalize_llm_value(v.value());
    EXPECT_EQ(to_compact(v.value()), c.out) << c.in;
  }
}

// Blank strings, scalars, empty lists and lists without non-blank strings give nothing. A list
// gives its non-blank strings joined by newlines. An object gives its FullText text, or else its
// AdditionalInfo text, following nested objects down. A FullText without text, or an
// AdditionalInfo that is a bare string, gives nothing.
TEST(ValueToText, Table) {
  struct Case {
    std::string in;
    std::optional<std::string> out;
  } cases[] = {
      {R"("x")", "x"},
      {R"(" \u3000 ")", std::nullopt},
      {R"(["a"," ",1,"b"])", "a\nb"},
      {R"([])", std::nullopt},
      {R"([1,null])", std::nullopt},
      {"5", std::nullopt},
      {"null", std::nullopt},
      {"true", std::nullopt},
      {R"({"FullText":"t"})", "t"},
      {R"({"FullText":" ","AdditionalInfo":{"FullText":["u"]}})", "u"},
      {R"({"AdditionalInfo":{"FullText":{"FullText":"deep"}}})", "deep"},
      {R"({"FullText":{"X":1}})", std::nullopt},
      {R"({"AdditionalInfo":"x"})", std::nullopt},
  };
  for (const auto& c : cases) {
    auto v = parse_json_value(c.in);
    ASSERT_TRUE(v.ok()) << c.in;
    EXPECT_EQ(value_to_text(v.value()), c.out) << c.in;
  }
}

// Values built in code are not bound by the reader's nesting budget: the tree walks must
// not recurse per level.
TEST(NormalizeLlmValue, DeepTreeBuiltInCode) {
  Value v = "bottom";
  // Each step wraps the previous value in a new FullText object by moving it, so the result is
  // 20000 levels deep with "bottom" at the innermost level.
  for (int i = 0; i < 20000; ++i) {
    Value o = Value::object();
    o["FullText"] = std::move(v);
    v = std::move(o);
  }
  EXPECT_EQ(value_to_text(v), "bottom");
  // Placing the chain under Colour sends it through the collapse path of normalize_llm_value.
  Value wrapper = Value::object();
  wrapper["Colour"] = std::move(v);
  normalize_llm_value(wrapper);
  EXPECT_EQ(wrapper["Colour"], "bottom");
}

// Covers fences, values that are not objects, prose after the object, a string cut mid-value that
// is closed by repair, and error texts with line and column. The raw excerpt is 500 characters,
// not bytes. "{\"x\": " plus 494 x's makes 500, and "[" plus 499 three-byte kana also makes 500.
TEST(ParseLlmDatasheet, WholeReplyTable) {
  const std::string long_text(600, 'x');
  // 600 copies of a three-byte UTF-8 character, so this is 1800 bytes.
  const std::string long_kana = [] {
    std::string s;
    for (int i = 0; i < 600; ++i) s += "あ";
    return s;
  }();
  struct Case {
    std::string in, out;
  } cases[] = {
      {"```json\n{}\n```", "{}"},
      {"{}", "{}"},
      // "JSON" is no fence tag, so it stays; the object after it is still found.
      {"```JSON\n{}\n```", "{}"},
      {"", "LLM response parse error: Invalid JSON: EOF while parsing a value at line 1 column 0\n"
           "Raw (first 500 chars): "},
      {"null", "LLM response parse error: LLM output is not a JSON object"},
      {"[]", "LLM response parse error: LLM output is not a JSON object"},
      {"[{}]", "LLM response parse error: LLM output is not a JSON object"},
      {"\"text\"", "LLM response parse error: LLM output is not a JSON object"},
      // Prose after the object, or before a fence that is then not at the start: the
      // first object alone is read.
      {"{\"Datasheet\": {\"IssueDate\": \"2024-01-01\"}} That is all.", R"({"Datasheet":{"IssueDate":"2024-01-01"}})"},
      {"Sure:\n```json\n{}\n```", "{}"},
      {"{\"Datasheet\": {\"IssueDate\": \"2024-", R"({"Datasheet":{"IssueDate":"2024-"}})"},
      {"{\"Datasheet\": {\"IssueDate\": \"2024\",", "LLM response parse error: Invalid JSON: "
                                                   "trailing comma at line 1 column 36\n"
                                                   "Raw (first 500 chars): {\"Datasheet\": {\"IssueDate\": \"2024\","},
      {"{\"Datasheet\": {\"IssueDate\": \"say \"x\" now\"}}", R"({"Datasheet":{"IssueDate":"say \"x\" now"}})"},
      {"{\"ToxicologicalInformation\": [{}]\n{\"x\": 1}}",
       "LLM response parse error: Invalid JSON: key must be a string at line 2 column 1\n"
       "Raw (first 500 chars): {\"ToxicologicalInformation\": [{}]\n{\"x\": 1}}"},
      {"{\"x\": " + long_text, "LLM response parse error: Invalid JSON: expected value at line 1 column 7\n"
                                "Raw (first 500 chars): {\"x\": " + long_text.substr(0, 494)},
      {"[" + long_kana, "LLM response parse error: Invalid JSON: expected value at line 1 column 2\n"
                         "Raw (first 500 chars): [" + long_kana.substr(0, 499 * 3)},
  };
  for (const auto& c : cases) EXPECT_EQ(read_reply(c.in), c.out) << c.in;
}

// Replies as chat models write them around the JSON: read by the try on the first object
// alone once the five attempts found nothing; a reply with no object keeps its error.
TEST(ParseLlmDatasheet, FirstObjectTable) {
  // Prose and fences around the object are handled, as is a leading UTF-8 byte order mark. Raw
  // tabs, newlines and control bytes inside strings come back escaped. In the last case the
  // excerpt lacks the input's trailing space, so the raw text is shown after trimming.
  const std::string sheet = R"({"Identification":{"TradeProductIdentity":{"TradeNameEN":"Ethanol"}}})";
  struct Case {
    std::string in, out;
  } cases[] = {
      {"Here is the JSON:\n" + sheet, sheet},
      {"```json\n" + sheet + "\n```\nNote: values copied verbatim from the document {see page 2}.", sheet},
      {"I extracted the sections below.\n\n```json\n" + sheet + "\n```", sheet},
      {"\xEF\xBB\xBF" + sheet, sheet},
      {"\xEF\xBB\xBF```json\n" + sheet + "\n```", sheet},
      {"{\"Identification\": {\"TradeProductIdentity\": {\"TradeNameEN\": \"Eth\nanol\"}}}",
       R"({"Identification":{"TradeProductIdentity":{"TradeNameEN":"Eth\nanol"}}})"},
      {"{\"Identification\": {\"TradeProductIdentity\": {\"TradeNameEN\": \"Eth\tanol\x01\"}}}",
       R"({"Identification":{"TradeProductIdentity":{"TradeNameEN":"Eth\tanol\u0001"}}})"},
      // Braces in the prose's strings do not end the object early; the repairs still run.
      {"Result: {\"Identification\": {\"TradeProductIdentity\": {\"TradeNameEN\": \"a}b\",}}} done",
       R"({"Identification":{"TradeProductIdentity":{"TradeNameEN":"a}b"}}})"},
      // No object anywhere, or a value other than an object: the errors stay as they were.
      {"I could not find a safety data sheet in the document.",
       "LLM response parse error: Invalid JSON: expected value at line 1 column 1\n"
       "Raw (first 500 chars): I could not find a safety data sheet in the document."},
      {"[{\"Identification\": {}}]", "LLM response parse error: LLM output is not a JSON object"},
      {"Sections: [1, 2] and {\"a\": ", "LLM response parse error: Invalid JSON: expected value at line 1 column 1\n"
                                         "Raw (first 500 chars): Sections: [1, 2] and {\"a\":"},
  };
  for (const auto& c : cases) EXPECT_EQ(read_reply(c.in), c.out) << c.in;
}

// A reply the provider stopped at its token limit: what stood complete before the cut.
TEST(ParseLlmDatasheet, CutReplyTable) {
  // With cut set, only values complete before the cut are kept. An unfinished key, a value that
  // could still grow (46.0, "tr") and a trailing comma are dropped, and their enclosing containers
  // are closed empty. A finished literal such as true stays. A reply with no object gets the
  // max_tokens hint before the usual error.
  struct Case {
    std::string in, out;
  } cases[] = {
      {R"({"Datasheet": {"IssueDate": "2024-01-01"}, "Identification": {"TradeProductIdentity": {"TradeNameEN": "Eth)",
       R"({"Datasheet":{"IssueDate":"2024-01-01"},"Identification":{"TradeProductIdentity":{}}})"},
      {R"({"Datasheet": {"IssueDate": "2024-01-01",)", R"({"Datasheet":{"IssueDate":"2024-01-01"}})"},
      {R"({"Datasheet": {"IssueDate": "2024-01-01", "SDS-Schema)", R"({"Datasheet":{"IssueDate":"2024-01-01"}})"},
      {R"({"Datasheet": {"IssueDate": "2024-01-01", "SDS-SchemaVersionNo":)", R"({"Datasheet":{"IssueDate":"2024-01-01"}})"},
      {R"({"Composition": {"CompositionAndConcentration": [{"MolecularWeight": 46.0)",
       R"({"Composition":{"CompositionAndConcentration":[{}]}})"},
      {R"({"EcologicalInformation": [{"PersistenceDegradability": {"RapidDegradability": tr)",
       R"({"EcologicalInformation":[{"PersistenceDegradability":{}}]})"},
      {R"({"EcologicalInformation": [{"PersistenceDegradability": {"RapidDegradability": true)",
       R"({"EcologicalInformation":[{"PersistenceDegradability":{"RapidDegradability":true}}]})"},
      {"Here is the sheet:\n```json\n{\"Datasheet\": {\"IssueDate\": \"2024-01-01\"}, \"Identification\": {\"Trade",
       R"({"Datasheet":{"IssueDate":"2024-01-01"},"Identification":{}})"},
      {"Sorry, the document is too long to",
       "LLM response parse error: reply cut at max_tokens \u2014 raise max_tokens or split the document. "
       "Invalid JSON: expected value at line 1 column 1\nRaw (first 500 chars): Sorry, the document is too long to"},
  };
  for (const auto& c : cases) {
    // Designated initialisers name the ReplyReading fields: cut on and no dump file.
    auto r = parse_llm_datasheet(c.in, ReplyReading{.cut = true, .dump_path = nullptr});
    EXPECT_EQ(r.ok() ? sheet_text(r->datasheet) : r.error().display(), c.out) << c.in;
  }
}

// The prompt's example sheet, all seventeen sections, cut at every seventh character: the
// cuts read, and nothing read was cut short.
TEST(ParseLlmDatasheet, CutAnywhereReadsWhatWasComplete) {
  const std::string reply = trelvik::testing::full_example_reply();
  // measure_cuts cuts the reply at every seventh character and reads each prefix with the
  // cut-aware reader. A failed read counts as not read.
  const trelvik::testing::CutShare share = trelvik::testing::measure_cuts(reply, 7, [](std::string_view text) -> std::optional<SdsRoot> {
    auto r = parse_llm_datasheet(text, ReplyReading{.cut = true, .dump_path = nullptr});
    if (!r.ok()) return std::nullopt;
    return std::move(r->datasheet);
  });
  // More than 1000 cuts, at least 95 per cent of them read (950 of 1000), and every read result
  // complete. first_bad reports the byte offset of the first cut where that fails.
  ASSERT_GT(share.cuts, 1000u);
  EXPECT_GE(share.read * 100, share.cuts * 95) << share.read << " of " << share.cuts;
  EXPECT_EQ(share.complete, share.read) << "first cut holding a cut-off value: after byte " << share.first_bad.value_or(0);
}

// Section-level reading covers several forms. A list under an object section takes its first
// element if that is an object, and otherwise the section is skipped. A lone object under a list
// section becomes a one-element list. An exact key beats other letter cases, and among case
// variants the first in byte order wins: upper-case letters sort first, so "IDENTIFICATION" {}
// beats "identification" 5 and nothing is skipped. Near-miss keys are ignored without a skip.
// Skips and output both follow the sheet's member order, not the reply's.
TEST(ParseLlmDatasheet, SectionTable) {
  struct Case {
    std::string in, out;
  } cases[] = {
      {R"({"Identification":[{"TradeProductIdentity":{"TradeNameEN":"A"}},{"x":1}]})",
       R"({"Identification":{"TradeProductIdentity":{"TradeNameEN":"A"}}})"},
      {R"({"Identification":[]})", "{} skipped:Identification"},  // positional form, too short
      {R"({"Identification":["a"]})", "{} skipped:Identification"},
      {R"({"Identification":null})", "{} skipped:Identification"},
      {R"({"Identification":5,"Datasheet":{"IssueDate":"d"}})",
       R"({"Datasheet":{"IssueDate":"d"}} skipped:Identification)"},
      {R"({"ToxicologicalInformation":{}})", R"({"ToxicologicalInformation":[{}]})"},
      {R"({"ToxicologicalInformation":"x"})", "{} skipped:ToxicologicalInformation"},
      {R"({"EcologicalInformation":null})", "{} skipped:EcologicalInformation"},
      {R"({"identification":{},"Other":{},"Identification":{}})", R"({"Identification":{}})"},
      // Another letter case counts when the exact key is absent; the first in byte order.
      {R"({"identification":{"TradeProductIdentity":{"TradeNameEN":"a"}},"DATASHEET":{"IssueDate":"d"}})",
       R"({"Datasheet":{"IssueDate":"d"},"Identification":{"TradeProductIdentity":{"TradeNameEN":"a"}}})"},
      {R"({"toxicologicalinformation":{},"IDENTIFICATION":{},"identification":5})",
       R"({"Identification":{},"ToxicologicalInformation":[{}]})"},
      {R"({"Identification ":{},"Identificatio":{}})", "{}"},
      {R"({"OtherInformation":1,"Datasheet":1,"EcologicalInformation":1,"Composition":1})",
       "{} skipped:Datasheet skipped:Composition skipped:EcologicalInformation skipped:OtherInformation"},
      {R"({"PhysicalChemicalProperties":{"BasePhysicalChemicalProperties":{"Colour":{"FullText":"white"}}}})",
       R"({"PhysicalChemicalProperties":{"BasePhysicalChemicalProperties":{"Colour":"white"}}})"},
  };
  for (const auto& c : cases) EXPECT_EQ(read_reply(c.in), c.out) << c.in;
}

TEST(ParseLlmDatasheet, InvalidUtf8StaysOutOfEveryText) {
  // Each of the invalid bytes 0xFF and 0xFE becomes one U+FFFD (EF BF BD) in the output.
  const std::string bad = "{\"Datasheet\":{\"IssueDate\":\"a\xff\xfe" "b\"}}";
  EXPECT_EQ(read_reply(bad), "{\"Datasheet\":{\"IssueDate\":\"a\xEF\xBF\xBD\xEF\xBF\xBD" "b\"}}");
}

// ---- the dump file ------------------------------------------------------------------------

class DumpFile : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp fills in the X's and creates a fresh directory. The ASSERT in SetUp stops the test
    // if that fails.
    char tmpl[] = "/tmp/trelvik_dump_test_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
  }
  // remove_all also removes links, FIFOs and anything else a test left behind.
  void TearDown() override { std::filesystem::remove_all(dir_); }
  static std::string slurp(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  // lstat reports the entry itself rather than a link's target. The 07777 mask keeps only the
  // permission bits.
  static unsigned mode_of(const std::filesystem::path& p) {
    struct stat st {};
    EXPECT_EQ(::lstat(p.c_str(), &st), 0);
    return st.st_mode & 07777;
  }
  std::filesystem::path dir_;
};

// Checks creation as 0600 and rewriting. The shorter second text must replace the first
// completely, leaving no tail of it. The mode must return to 0600 after the file was widened to
// 0644, and an empty reply must leave an empty file.
TEST_F(DumpFile, CreatedOwnerOnlyAndRewritten) {
  const auto path = dir_ / "dump.json";
  ASSERT_TRUE(write_raw_reply_dump(path.c_str(), "first, longer text"));
  EXPECT_EQ(slurp(path), "first, longer text");
  EXPECT_EQ(mode_of(path), 0600u);
  std::filesystem::permissions(path, std::filesystem::perms(0644));
  ASSERT_TRUE(write_raw_reply_dump(path.c_str(), "second"));
  EXPECT_EQ(slurp(path), "second");
  EXPECT_EQ(mode_of(path), 0600u);
  ASSERT_TRUE(write_raw_reply_dump(path.c_str(), ""));
  EXPECT_EQ(slurp(path), "");
}

// A link at the dump path is refused, and its target keeps its content.
TEST_F(DumpFile, SymlinkIsRefusedAndItsTargetUntouched) {
  const auto target = dir_ / "victim.txt";
  { std::ofstream(target) << "precious"; }
  const auto link = dir_ / "dump.json";
  std::filesystem::create_symlink(target, link);
  EXPECT_FALSE(write_raw_reply_dump(link.c_str(), "overwritten"));
  EXPECT_EQ(slurp(target), "precious");
  // A dangling link is not followed to create its target either.
  const auto dangling = dir_ / "dangling.json";
  std::filesystem::create_symlink(dir_ / "created-through-link", dangling);
  EXPECT_FALSE(write_raw_reply_dump(dangling.c_str(), "x"));
  EXPECT_FALSE(std::filesystem::exists(dir_ / "created-through-link"));
}

// A second hard-link name for an existing file is refused, as is a directory path.
TEST_F(DumpFile, HardLinkAndDirectoryAreRefused) {
  const auto target = dir_ / "victim.txt";
  { std::ofstream(target) << "precious"; }
  const auto link = dir_ / "dump.json";
  std::filesystem::create_hard_link(target, link);
  EXPECT_FALSE(write_raw_reply_dump(link.c_str(), "overwritten"));
  EXPECT_EQ(slurp(target), "precious");
  EXPECT_FALSE(write_raw_reply_dump(dir_.c_str(), "x"));
}

TEST_F(DumpFile, FifoIsRefusedWithoutWaiting) {
  // A FIFO planted at the path, with no reader and with one waiting: the reply's own
  // parse error comes back at once and nothing goes into the FIFO.
  const auto path = dir_ / "dump.json";
  // The FIFO is planted where the dump would be written. A blocking open for writing would hang
  // here without a reader.
  ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
  const std::string reply = "```json\n{\"a\": }\n```";
  const std::string expected = read_reply(reply);  // the same error without a dump
  // rfind at position 0 is a prefix test, so the expected text must be an invalid-JSON error.
  ASSERT_EQ(expected.rfind("LLM response parse error: Invalid JSON: ", 0), 0u) << expected;
  for (const bool with_reader : {false, true}) {
    // O_NONBLOCK lets this read end open at once even though no writer exists yet.
    const int reader = with_reader ? ::open(path.c_str(), O_RDONLY | O_NONBLOCK) : -1;
    // Runs in a child limited to 1 GiB of address space and stopped after 10 seconds. A hang
    // therefore shows as a slow or failed outcome instead of blocking the run.
    const trelvik::testing::ChildOutcome out = trelvik::testing::run_in_child(
        [&] {
          auto r = parse_llm_datasheet(reply, path.c_str());
          return r.ok() ? std::string("read") : r.error().display();
        },
        1ULL << 30, 10);
    EXPECT_EQ(out.text, expected) << "reader: " << with_reader;
    EXPECT_LT(out.seconds, 1.0) << "reader: " << with_reader;
    if (reader >= 0) {
      char byte;
      // A return of 0 (no writer) or -1 (nothing available) both mean no byte was written into the
      // FIFO.
      EXPECT_LE(::read(reader, &byte, 1), 0);
      ::close(reader);
    }
    struct stat st {};
    // The FIFO must still be in place, not replaced by a regular file.
    ASSERT_EQ(::lstat(path.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
  }
}

TEST_F(DumpFile, FailedParseDumpsTheFenceStrippedReply) {
  const auto path = dir_ / "dump.json";
  // The dump holds the reply after its fences are stripped, and is created with mode 0600.
  auto r = parse_llm_datasheet("```json\n{\"a\": }\n```", path.c_str());
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(slurp(path), "{\"a\": }");
  EXPECT_EQ(mode_of(path), 0600u);
  // A reply that parses writes nothing.
  std::filesystem::remove(path);
  // A successful parse leaves no dump file at the path.
  ASSERT_TRUE(parse_llm_datasheet("{}", path.c_str()).ok());
  EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace
