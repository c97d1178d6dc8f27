/*
 * Tests the correction pass. run_correction_pass repairs CAS check digits by itself, and sends one
 * chat request only when invalid H or P codes remain. The reply's JSON array then replaces,
 * deletes or keeps each code, and every action leaves a note. FakeChat scripts the replies and
 * records each prompt so tests can compare the exact request text. Smaller tests cover reading the
 * reply, fenced blocks, the Section 2 excerpt put into the prompt, the CAS digit fix and the order
 * of candidates. One test times a large deletion on this thread's CPU clock.
 */
#include "checks/correction.hpp"

#include <gtest/gtest.h>

#include <time.h>

#include <cstdio>
#include <string>
#include <vector>

namespace trelvik {
namespace {

// Returns an empty SdsRoot on a parse error after recording a non-fatal failure with the parser's
// display text, so the test body still runs.
SdsRoot sheet(std::string_view json) {
  auto r = parse_sds_root(json);
  EXPECT_TRUE(r.ok()) << (r.ok() ? "" : r.error().display());
  return r.ok() ? std::move(r).value() : SdsRoot{};
}

// A ChatFn that records every request and plays scripted results in order.
struct FakeChat {
  // Copies of both prompts as received. The views passed to the ChatFn are not kept past the call.
  struct Request {
    std::string system, user;
  };
  // The i-th request plays script[i], and the last entry repeats once the script runs out. The
  // script must hold at least one entry, since size() - 1 is taken unguarded.
  std::vector<ConvertResult<std::string>> script;
  bool cut = false;  // every reply stopped at the token limit
  std::vector<Request> requests;

  // The lambda captures this, so the FakeChat must outlive every call made through the returned
  // ChatFn. Each test keeps it on its own stack for that reason.
  ChatFn fn() {
    return [this](std::string_view system, std::string_view user) -> ConvertResult<ChatAnswer> {
      requests.push_back({std::string(system), std::string(user)});
      // Example: with a one-entry script, the third request gives i = min(2, 0) = 0 and replays
      // the first reply.
      const std::size_t i = std::min(requests.size() - 1, script.size() - 1);
      // A scripted error comes back as the call's error. Any scripted text is wrapped as a
      // ChatAnswer together with the cut flag.
      if (!script[i]) return Err(script[i].error());
      return ChatAnswer{script[i].value(), cut};
    };
  }
};

std::vector<std::string> h_codes(const SdsRoot& root) {
  std::vector<std::string> out;
  for (const auto& e : *root.hazard_identification->hazard_labelling->hazard_statement) {
    out.push_back(e.hazard_statement_code.value_or("<none>"));
  }
  return out;
}

// Pairs each storage code with its full text as "code|text" (empty text when absent), so a test
// can check that a replacement kept the entry's text.
std::vector<std::string> storage_codes(const SdsRoot& root) {
  std::vector<std::string> out;
  for (const auto& e : *root.hazard_identification->hazard_labelling->precautionary_statements->storage) {
    out.push_back(e.precautionary_statement_code.value_or("<none>") + "|" + e.full_text.value_or(""));
  }
  return out;
}

// The i-th composition entry's CAS FullText list. Every level must be present, since each optional
// is dereferenced unchecked.
std::vector<std::string> cas_texts(const SdsRoot& root, std::size_t i) {
  return *(*root.composition->composition_and_concentration)[i].substance_identifiers->substance_identity->cas_no->full_text;
}

TEST(Correction, SystemPromptIsFixed) {
  // The byte length of the system prompt is pinned, so any edit to it shows up here.
  EXPECT_EQ(CORRECTION_SYSTEM_PROMPT.size(), 130u);
}

// Nothing here is a candidate. Lower-case "h315" and the spaced combined " p301 + p310 " count as
// valid codes, "50-00-0" has a correct check digit, and neither "50-0-0" nor "word" is treated as
// a CAS number to repair.
TEST(Correction, NothingToCorrectSendsNoRequest) {
  const std::string json = R"({
    "HazardIdentification": {"HazardLabelling": {"HazardStatement": [{"HazardStatementCode": "h315"}],
      "PrecautionaryStatements": {"Response": [{"PrecautionaryStatementCode": " p301 + p310 "}]}}},
    "Composition": {"CompositionAndConcentration": [
      {"SubstanceIdentifiers": {"SubstanceIdentity": {"CASno": {"FullText": ["50-00-0", "50-0-0", "word"]}}}}]}
  })";
  FakeChat chat;
  // The script is never played here. It exists so that an unexpected request would still get an
  // answer instead of indexing an empty script.
  chat.script = {std::string("[]")};
  const CorrectionOutcome out = run_correction_pass(sheet(json), "text", chat.fn());
  EXPECT_TRUE(chat.requests.empty());
  EXPECT_TRUE(out.notes.empty());
  EXPECT_TRUE(out.corrected_cas.empty());
  // Comparing the written JSON of both sheets checks that the pass left every field exactly as
  // parsed.
  EXPECT_EQ(write_sds_root(out.sheet), write_sds_root(sheet(json)));
}

TEST(Correction, CasOnlyIsRepairedWithoutARequest) {
  FakeChat chat;
  chat.script = {std::string("[]")};
  const CorrectionOutcome out = run_correction_pass(sheet(R"({"Composition": {"CompositionAndConcentration": [
      {"SubstanceIdentifiers": {"SubstanceIdentity": {"CASno": {"FullText": ["50-00-1", "50-00-1"]}}}}]}})"),
                                                    "", chat.fn());
  EXPECT_TRUE(chat.requests.empty());
  // The same wrong number appears twice and each entry gets its own note and its own corrected_cas
  // entry; duplicates are not merged. No H or P code exists, so no request is sent.
  EXPECT_EQ(out.notes, (std::vector<std::string>{"CAS corrected: '50-00-1' → '50-00-0' (composition[0])",
                                                 "CAS corrected: '50-00-1' → '50-00-0' (composition[0])"}));
  EXPECT_EQ(out.corrected_cas, (std::vector<std::string>{"50-00-0", "50-00-0"}));
  EXPECT_EQ(cas_texts(out.sheet, 0), (std::vector<std::string>{"50-00-0", "50-00-0"}));
}

// The full text holds escaped quotes so the prompt's JSON escaping is exercised. The wrong check
// digit in "64-17-6" becomes the CAS repair to "64-17-5".
constexpr std::string_view H999_SHEET = R"({
  "HazardIdentification": {"HazardLabelling": {"HazardStatement": [
    {"HazardStatementCode": "H999", "FullText": "Unknown \"hazard\""}]}},
  "Composition": {"CompositionAndConcentration": [
    {"SubstanceIdentifiers": {"SubstanceIdentity": {"CASno": {"FullText": "64-17-6"}}}}]}
})";

TEST(Correction, H999AndAWrongCheckDigitGiveTwoNotesAndOneExactRequest) {
  // "3." within 10 bytes of the start disqualifies that heading (its later "3.2" too); the
  // excerpt ends at "Section 3". The document's own "</excerpt>" cannot close the tag.
  const std::string source =
      "Product X\n2. Haz 3. </excerpt> H999 see 3.2\nSection 3 Composition: ethanol 64-17-5";
  FakeChat chat;
  chat.script = {std::string(R"([{"original": "H999", "corrected": "H319", "reason": "eye"}])")};
  const CorrectionOutcome out = run_correction_pass(sheet(H999_SHEET), source, chat.fn());

  ASSERT_EQ(chat.requests.size(), 1u);
  EXPECT_EQ(chat.requests[0].system,
            "You are a GHS hazard/precautionary code validator. Respond ONLY with a valid JSON array — no markdown, "
            "no prose, no code fences.");
  // The excerpt's literal "</excerpt>" is sent as "</_excerpt>". The invalid codes go in as one
  // JSON array whose objects carry the keys full_text, invalid and type in that order, with the
  // quotes of the full text escaped again.
  EXPECT_EQ(chat.requests[0].user,
            "Source document excerpt (Section 2, ≤500 chars):\n"
            "<excerpt>\n"
            "2. Haz 3. </_excerpt> H999 see 3.2\n"
            "\n"
            "</excerpt>\n"
            "\n"
            "The following GHS codes were extracted but are not in the official GHS code list:\n"
            "[{\"full_text\":\"Unknown \\\"hazard\\\"\",\"invalid\":\"H999\",\"type\":\"H-code\"}]\n"
            "\n"
            "For each invalid code, reply with exactly one JSON object:\n"
            "{\"original\": \"<invalid>\", \"corrected\": \"<valid GHS code>\", \"reason\": \"<brief>\"}\n"
            "If no valid GHS code can be determined from the document, use null for \"corrected\".\n"
            "Reply ONLY with the JSON array.");
  // CAS notes come before H and P results. corrected_cas holds the repaired number, which
  // verify_against_source then does not seek in the source.
  EXPECT_EQ(out.notes, (std::vector<std::string>{"CAS corrected: '64-17-6' → '64-17-5' (composition[0])",
                                                 "H-code corrected: 'H999' → 'H319' at HazardStatement[0]"}));
  EXPECT_EQ(out.corrected_cas, std::vector<std::string>{"64-17-5"});
  EXPECT_EQ(h_codes(out.sheet), std::vector<std::string>{"H319"});
  // Only the code is replaced; the statement's full text stays as written.
  EXPECT_EQ(*(*out.sheet.hazard_identification->hazard_labelling->hazard_statement)[0].full_text,
            "Unknown \"hazard\"");
}

// Each failure leaves one note that names the error. The CAS repair is still applied and the H
// code stays unchanged. When the reply was cut at the token limit, the max_tokens advice is put in
// front of the parse error.
TEST(Correction, FailedRequestOrUnreadableReplyKeepsCasRepairs) {
  const struct {
    ConvertResult<std::string> reply;
    std::string note;
    bool cut = false;
  } cases[] = {
      {Err{ConvertError::llm_api(529, "overloaded")},
       "Correction pass: LLM call failed (LLM API error: 529 - overloaded); H/P-code corrections skipped."},
      {Err{ConvertError::http("timed out")},
       "Correction pass: LLM call failed (HTTP error: timed out); H/P-code corrections skipped."},
      {std::string("I cannot help with that."),
       "Correction pass: LLM call failed (no '[' in LLM response); H/P-code corrections skipped."},
      // A reply stopped at the token limit says so.
      {std::string("[{\"original\": \"H999\", \"corrected\": \"H3"),
       "Correction pass: LLM call failed (reply cut at max_tokens — raise max_tokens or split the document. "
       "no ']' in LLM response); H/P-code corrections skipped.",
       true},
  };
  for (const auto& c : cases) {
    FakeChat chat;
    chat.script = {c.reply};
    chat.cut = c.cut;
    const CorrectionOutcome out = run_correction_pass(sheet(H999_SHEET), "", chat.fn());
    EXPECT_EQ(chat.requests.size(), 1u);
    EXPECT_EQ(out.notes, (std::vector<std::string>{"CAS corrected: '64-17-6' → '64-17-5' (composition[0])", c.note}));
    EXPECT_EQ(out.corrected_cas, std::vector<std::string>{"64-17-5"});
    EXPECT_EQ(h_codes(out.sheet), std::vector<std::string>{"H999"});
  }
}

// "h315", "P210" and "P403" are valid and the entry without a code is skipped. The request at 488
// shows the candidates: H999, " H315" (the leading space makes it invalid), H998, then P999 and
// P998, all from Storage.
constexpr std::string_view MANY_CODES_SHEET = R"({
  "HazardIdentification": {"HazardLabelling": {
    "HazardStatement": [{"HazardStatementCode": "H999"}, {"HazardStatementCode": "h315"}, {"FullText": "no code"},
                        {"HazardStatementCode": " H315"}, {"HazardStatementCode": "H998"}],
    "PrecautionaryStatements": {
      "Prevention": [{"PrecautionaryStatementCode": "P210"}],
      "Storage": [{"PrecautionaryStatementCode": "P999"}, {"PrecautionaryStatementCode": "P403"},
                  {"PrecautionaryStatementCode": "P998", "FullText": "Keep cool."}]}}}
})";

TEST(Correction, AnswersAppliedReplacementsFirstDeletionsAtTheirPositions) {
  FakeChat chat;
  // The reply wraps its array in prose. P998 is answered twice and only the later answer is
  // applied. P999 has no "corrected" member, which is treated like null, so the entry is deleted.
  chat.script = {std::string("Here you go:\n[\n"
                             R"({"original": "H999", "corrected": "h319", "reason": "a"},)"
                             R"({"original": " H315", "corrected": null},)"
                             R"({"original": "H998", "corrected": "H9999"},)"
                             R"({"original": "P999"},)"
                             R"({"original": "P998", "corrected": "P402"},)"
                             R"({"original": "P998", "corrected": "p403 + p235"})"
                             "\n]\nHope this helps.")};
  const CorrectionOutcome out = run_correction_pass(sheet(MANY_CODES_SHEET), "", chat.fn());
  ASSERT_EQ(chat.requests.size(), 1u);
  EXPECT_NE(chat.requests[0].user.find(
                "\n[{\"full_text\":\"\",\"invalid\":\"H999\",\"type\":\"H-code\"},"
                "{\"full_text\":\"\",\"invalid\":\" H315\",\"type\":\"H-code\"},"
                "{\"full_text\":\"\",\"invalid\":\"H998\",\"type\":\"H-code\"},"
                "{\"full_text\":\"\",\"invalid\":\"P999\",\"type\":\"P-code (Storage)\"},"
                "{\"full_text\":\"Keep cool.\",\"invalid\":\"P998\",\"type\":\"P-code (Storage)\"}]\n"),
            std::string::npos)
      << chat.requests[0].user;
  // Replacements are upper-cased ("h319" becomes "H319", "p403 + p235" becomes "P403 + P235"). A
  // suggestion that is itself invalid keeps the original. Note indices refer to the original
  // positions: " H315" is reported at [3] and P998 at [2] even though earlier entries are deleted.
  EXPECT_EQ(out.notes, (std::vector<std::string>{
                           "H-code corrected: 'H999' → 'H319' at HazardStatement[0]",
                           "H-code ' H315' deleted from HazardStatement[3] (LLM: no valid replacement found)",
                           "H-code 'H998': LLM suggested 'H9999' which is also invalid; kept original.",
                           "P-code 'P999' deleted from PrecautionaryStatements.Storage[0] (LLM: no valid replacement found)",
                           "P-code corrected: 'P998' → 'P403 + P235' at PrecautionaryStatements.Storage[2]",
                       }));
  EXPECT_EQ(h_codes(out.sheet), (std::vector<std::string>{"H319", "h315", "<none>", "H998"}));
  // P999 is gone, and P998 became "P403 + P235" while keeping its "Keep cool." text. The H list
  // lost only " H315".
  EXPECT_EQ(storage_codes(out.sheet), (std::vector<std::string>{"P403|", "P403 + P235|Keep cool."}));
  EXPECT_TRUE(out.corrected_cas.empty());
}

// Instrumented code runs several times slower; the bound is about the shape of the cost.
#if defined(__SANITIZE_ADDRESS__)
constexpr double SANITIZED_SLOWDOWN = 10;
#else
constexpr double SANITIZED_SLOWDOWN = 1;
#endif

namespace {

// CLOCK_THREAD_CPUTIME_ID counts only the calling thread's CPU time. The nanoseconds are scaled to
// a fraction of a second. The return code of clock_gettime is not checked.
double thread_cpu_seconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

}  // namespace

TEST(Correction, DeletingEveryOtherOfManyStatementsIsOnePass) {
  // 320,000 invalid H codes and 20,000 P codes in one storage list; the answer deletes
  // every other one of each. Erasing one entry at a time took minutes at this size.
  constexpr std::size_t H_COUNT = 320000;
  constexpr std::size_t P_COUNT = 20000;
  SdsRoot root;
  auto& labelling = root.hazard_identification.emplace().hazard_labelling.emplace();
  auto& h_list = labelling.hazard_statement.emplace();
  auto& p_list = labelling.precautionary_statements.emplace().storage.emplace();
  std::string reply = "[";
  for (std::size_t i = 0; i < H_COUNT; ++i) {
    // Adding 100000 gives every code the same length and a distinct value, from H9100000 upward,
    // and none is a valid code. Even-numbered H codes are answered with deletions and odd-numbered
    // P codes below.
    const std::string code = "H9" + std::to_string(100000 + i);
    h_list.emplace_back().hazard_statement_code = code;
    h_list.back().full_text = "statement " + std::to_string(i);
    if (i % 2 == 0) reply += "{\"original\":\"" + code + "\",\"corrected\":null},";
  }
  for (std::size_t i = 0; i < P_COUNT; ++i) {
    const std::string code = "P9" + std::to_string(100000 + i);
    p_list.emplace_back().precautionary_statement_code = code;
    if (i % 2 == 1) reply += "{\"original\":\"" + code + "\",\"corrected\":null},";
  }
  // Each loop appends at least one entry, so the reply always ends in a comma, and that comma
  // becomes the closing bracket.
  reply.back() = ']';
  FakeChat chat;
  chat.script = {reply};

  // The pass runs on this thread alone, so its CPU time is what it costs, however loaded
  // the machine running the tests is. About 0.8 s here; erasing one entry at a time took
  // about three minutes, so a bound of a few seconds tells the two apart with room to spare.
  const double start = thread_cpu_seconds();
  const CorrectionOutcome out = run_correction_pass(std::move(root), "", chat.fn());
  const double seconds = thread_cpu_seconds() - start;
  std::printf("[ figures  ] correction pass over %zu statements: %.3f s of CPU\n", H_COUNT + P_COUNT, seconds);
  // The bound is 3 s normally and 30 s under AddressSanitizer.
  EXPECT_LT(seconds, SANITIZED_SLOWDOWN * 3.0);

  ASSERT_EQ(chat.requests.size(), 1u);
  const auto& kept_h = *out.sheet.hazard_identification->hazard_labelling->hazard_statement;
  // The odd-numbered H statements survive in order: kept entry k is original i = 2k + 1, with its
  // full text carried along. The P list keeps the even ones, 2k.
  ASSERT_EQ(kept_h.size(), H_COUNT / 2);
  for (std::size_t k = 0; k < kept_h.size(); ++k) {
    const std::size_t i = 2 * k + 1;
    ASSERT_EQ(kept_h[k].hazard_statement_code, "H9" + std::to_string(100000 + i));
    ASSERT_EQ(kept_h[k].full_text, "statement " + std::to_string(i));
  }
  const auto& kept_p = *out.sheet.hazard_identification->hazard_labelling->precautionary_statements->storage;
  ASSERT_EQ(kept_p.size(), P_COUNT / 2);
  for (std::size_t k = 0; k < kept_p.size(); ++k) {
    ASSERT_EQ(kept_p[k].precautionary_statement_code, "P9" + std::to_string(100000 + 2 * k));
  }
  // Every statement leaves exactly one note, whether it was deleted or left out of the reply.
  ASSERT_EQ(out.notes.size(), H_COUNT + P_COUNT);
  EXPECT_EQ(out.notes[0], "H-code 'H9100000' deleted from HazardStatement[0] (LLM: no valid replacement found)");
  EXPECT_EQ(out.notes[1], "H-code 'H9100001': not in LLM correction response; kept as-is.");
}

TEST(Correction, EmptyArrayKeepsEveryCode) {
  FakeChat chat;
  // A fenced reply holding an empty array parses fine. Every candidate then gets a "kept as-is"
  // note and no code changes, " H315" included.
  chat.script = {std::string("```json\n[]\n```")};
  const CorrectionOutcome out = run_correction_pass(sheet(MANY_CODES_SHEET), "", chat.fn());
  EXPECT_EQ(out.notes, (std::vector<std::string>{
                           "H-code 'H999': not in LLM correction response; kept as-is.",
                           "H-code ' H315': not in LLM correction response; kept as-is.",
                           "H-code 'H998': not in LLM correction response; kept as-is.",
                           "P-code 'P999': not in LLM correction response; kept as-is.",
                           "P-code 'P998': not in LLM correction response; kept as-is.",
                       }));
  EXPECT_EQ(h_codes(out.sheet), (std::vector<std::string>{"H999", "h315", "<none>", " H315", "H998"}));
}

// Reading rules: a fenced block is read in preference to the surrounding text, so "ignored [x]"
// after the fence is skipped. A bare array may sit inside prose. A positional [original,
// corrected, reason] form is accepted. Extra members are ignored, and a null or missing corrected
// or reason becomes nullopt. A trailing comma, duplicate or null "original", or a short positional
// entry is rejected, and some messages echo the raw array.
TEST(Correction, ReadingTheReply) {
  const std::vector<CorrectionEntry> one = {{"H999", "H319", "r"}};
  const struct {
    std::string reply;
    std::vector<CorrectionEntry> entries;  // when error is empty
    std::string error;                     // prefix of the error text
  } cases[] = {
      {R"([{"original":"H999","corrected":"H319","reason":"r"}])", one, ""},
      {"  ```json\n[{\"original\":\"H999\",\"corrected\":\"H319\",\"reason\":\"r\"}]\n```\nignored [x]", one, ""},
      {"```\r\n[[\"H999\",\"H319\",\"r\"]]\r\n```", one, ""},  // positional form, CRLF lines
      {"Sure! [{\"original\":\"H999\",\"corrected\":\"H319\",\"reason\":\"r\"}] Done.", one, ""},
      {R"([{"original":"X","corrected":null},{"original":"Y","extra":[1,{"a":2}]}])",
       {{"X", std::nullopt, std::nullopt}, {"Y", std::nullopt, std::nullopt}}, ""},
      {"[]", {}, ""},
      {"no array here", {}, "no '[' in LLM response"},
      {"[{\"original\": \"H999\"}", {}, "no ']' in LLM response"},
      {"] then [", {}, "malformed JSON array in LLM response"},
      {"``", {}, "no '[' in LLM response"},
      {"[{\"original\": \"H999\",}]", {}, "parse correction JSON: "},
      {"[{\"corrected\": \"H319\"}]", {}, "parse correction JSON: missing field `original` at line 1 column 22 — raw: [{\"corrected\": \"H319\"}]"},
      {"[{\"original\": \"a\", \"original\": \"b\"}]", {}, "parse correction JSON: duplicate field `original`"},
      {"[{\"original\": null}]", {}, "parse correction JSON: invalid type: null, expected a string"},
      {"[[\"H999\"]]", {}, "parse correction JSON: invalid length 1, expected struct CorrectionEntry with 3 elements"},
      {"[1] and [2]", {}, "parse correction JSON: "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reply);
    const auto r = parse_correction_array(c.reply);
    if (c.error.empty()) {
      ASSERT_TRUE(r.ok()) << r.error();
      EXPECT_EQ(r.value(), c.entries);
    } else {
      ASSERT_FALSE(r.ok());
      EXPECT_EQ(r.error().substr(0, c.error.size()), c.error) << r.error();
    }
  }
}

TEST(Correction, FencedBlockLines) {
  using Lines = std::vector<std::string_view>;
  // The lines between the opening fence line (with its tag) and the next fence line, with CR
  // removed. An unclosed fence runs to the end of the text, and text without a fence gives no
  // lines.
  EXPECT_EQ(fenced_block_lines("```json\na\r\nb\n```\nc"), (Lines{"a", "b"}));
  EXPECT_EQ(fenced_block_lines("```\na\nb"), (Lines{"a", "b"}));
  // A line starting with ``` closes the block even with text after it, so "```x" ends it, leaving
  // the one empty line.
  EXPECT_EQ(fenced_block_lines("```\n\n```x"), (Lines{""}));
  EXPECT_EQ(fenced_block_lines("only"), Lines{});
}

TEST(Correction, HazardSectionExcerptBounds) {
  std::string long_ascii(1500, 'a');
  std::string kanji;  // 400 three-byte characters
  for (int i = 0; i < 400; ++i) kanji += "漢";
  const struct {
    std::string source;
    std::string excerpt;
  } cases[] = {
      {"no headings at all", "no headings at all"},
      {long_ascii, long_ascii.substr(0, 500)},
      // byte 500 falls inside the 167th character: the excerpt ends before it
      {"危険有害性の要約" + kanji, ("危険有害性の要約" + kanji).substr(0, 498)},
      {"abc Section 2 hazards Section 3 rest 2.", "Section 2 hazards "},
      {"xx 第2 危 第3 組成 ... Composition", "第2 危 第3 "},  // "第3" within 10 bytes, "組成" beyond
      {"Hazard Identification 成分 Section 2 ...", "Hazard Identification "},
      {"2. Section 3", "2. Section 3"},  // too close, and nothing further
  };
  for (const auto& c : cases) EXPECT_EQ(hazard_section_excerpt(c.source), c.excerpt) << c.source;
}

TEST(Correction, FixCasCheckDigit) {
  // The correct digit is passed in and replaces the last one. The candidate test at 674 shows the
  // digit computed for "7732-18-4" is 5.
  EXPECT_EQ(fix_cas_check_digit("7732-18-4", 5), "7732-18-5");
  EXPECT_EQ(fix_cas_check_digit("50-00-1", 0), "50-00-0");
}

TEST(Correction, CandidatesInOrder) {
  // Order: H codes, then P codes with Response before Disposal regardless of their JSON order,
  // then CAS numbers. "H302" is valid, "H302+H312" without spaces is not, and the trailing number
  // is the entry's index. The CAS index counts the empty first composition entry.
  const auto candidates = collect_correction_candidates(sheet(R"({
    "HazardIdentification": {"HazardLabelling": {
      "HazardStatement": [{"HazardStatementCode": "H302"}, {"HazardStatementCode": "H302+H312", "FullText": "t"}],
      "PrecautionaryStatements": {"Disposal": [{"PrecautionaryStatementCode": "P502+"}],
                                  "Response": [{}, {"PrecautionaryStatementCode": "p999"}]}}},
    "Composition": {"CompositionAndConcentration": [{}, {"SubstanceIdentifiers": {"SubstanceIdentity":
      {"CASno": {"FullText": ["7732-18-4"]}}}}]}
  })"));
  const std::vector<CorrectionCandidate> expected = {
      HCodeCandidate{"H302+H312", "t", 1},
      PCodeCandidate{"p999", std::nullopt, PrecautionaryCategory::Response, 1},
      PCodeCandidate{"P502+", std::nullopt, PrecautionaryCategory::Disposal, 0},
      CasCheckDigitCandidate{"7732-18-4", 1, 5},
  };
  EXPECT_EQ(candidates, expected);
}

}  // namespace
}  // namespace trelvik
