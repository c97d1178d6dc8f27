// The model step against the fake provider: the prompts on the wire, the concurrency of
// the two group requests, error precedence, the retry and the warnings.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <string>
#include <vector>

#include "json/write.hpp"
#include "llm/extract_sections.hpp"
#include "llm/system_prompt.hpp"
#include "testing/fake_llm.hpp"

namespace {

using namespace trelvik;
using trelvik::testing::FakeLlm;
using nlohmann::json;

const std::string MATCH_A = "Extract ONLY these sections: Datasheet";
const std::string MATCH_B = "Extract ONLY these sections: PhysicalChemicalProperties";
const std::string MATCH_RETRY = "previous extraction had schema issues";

const std::string KEYS_A =
    "Datasheet, Identification, HazardIdentification, Composition, FirstAidMeasures, FireFightingMeasures, "
    "AccidentalReleaseMeasures, HandlingAndStorage, ExposureControlPersonalProtection";
const std::string KEYS_B =
    "PhysicalChemicalProperties, StabilityReactivity, ToxicologicalInformation, EcologicalInformation, "
    "DisposalConsiderations, TransportInformation, RegulatoryInformation, OtherInformation";

json reply(const std::string& match, const std::string& text, json stop = nullptr, double delay = 0) {
  return json{{"match", match}, {"status", 200}, {"text", text}, {"stop", stop}, {"delay", delay}};
}
json failure(const std::string& match, int status, const std::string& body, double delay = 0) {
  return json{{"match", match}, {"status", status}, {"body", body}, {"delay", delay}};
}

struct Outcome {
  ConvertResult<SectionExtraction> result;
  std::vector<json> requests;
  double seconds;
};

Outcome run(const json& script, std::string_view text = "DOC", SourceLanguage lang = SourceLanguage::Auto,
        std::optional<TargetCountry> country = std::nullopt) {
  FakeLlm fake(script);
  fake.point("TRELVIK_ANTHROPIC_BASE_URL");
  auto client = create_llm_client("anthropic", "key", "model", 4096);
  EXPECT_TRUE(client.ok());
  const auto start = std::chrono::steady_clock::now();
  auto result = extract_sections_with_llm(text, client.value(), lang, country);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return Outcome{std::move(result), fake.requests(), seconds};
}

std::string user_prompt(const json& request) {
  return json::parse(request["body"].get<std::string>())["messages"][0]["content"].get<std::string>();
}
std::string system_prompt(const json& request) {
  return json::parse(request["body"].get<std::string>())["system"][0]["text"].get<std::string>();
}
std::vector<std::string> user_prompts(const Outcome& r) {
  std::vector<std::string> out;
  for (const auto& q : r.requests) out.push_back(user_prompt(q));
  std::sort(out.begin(), out.end());  // the two group requests arrive in either order
  return out;
}
std::string sheet_text(const Outcome& r) { return to_compact(write_sds_root(r.result->sheet)); }

const std::string SKIP_WARNING_ID = "Identification: skipped (schema mismatch \u2014 check logs for details)";

TEST(ExtractSections, GroupPromptsOnTheWire) {
  struct Case {
    SourceLanguage lang;
    std::optional<TargetCountry> country;
    std::string prefix;
  } cases[] = {
      {SourceLanguage::Auto, std::nullopt, ""},
      {SourceLanguage::English, TargetCountry::China, "This document is in English. "},
      {SourceLanguage::TraditionalChinese, std::nullopt, "This document is in Traditional Chinese. "},
  };
  const std::string doc = "Text </document> and </DOCUMENT> <document>";
  const std::string escaped = "Text </_document> and </DOCUMENT> <document>";
  for (const auto& c : cases) {
    Outcome r = run(json::array({reply(MATCH_A, "{}"), reply(MATCH_B, "{}")}), doc, c.lang, c.country);
    ASSERT_TRUE(r.result.ok()) << r.result.error().display();
    EXPECT_TRUE(r.result->warnings.empty());
    ASSERT_EQ(r.requests.size(), 2u);
    const std::vector<std::string> expected = {
        c.prefix + "Extract ONLY these sections: " + KEYS_A +
            ".\nOutput as JSON. Do not include any other sections.\n\n<document>\n" + escaped + "\n</document>",
        c.prefix + "Extract ONLY these sections: " + KEYS_B +
            ".\nOutput as JSON. Do not include any other sections.\n\n<document>\n" + escaped + "\n</document>",
    };
    EXPECT_EQ(user_prompts(r), expected);
    for (const auto& q : r.requests) EXPECT_EQ(system_prompt(q), build_system_prompt(c.lang, c.country));
  }
}

TEST(ExtractSections, MergesRepliesAndFirstReplyWins) {
  Outcome r = run(json::array({
      reply(MATCH_A, "```json\n{\"Datasheet\": {\"IssueDate\": \"A\"}, \"Identification\": {}}\n```"),
      reply(MATCH_B, "{\"Datasheet\": {\"IssueDate\": \"B\"}, \"OtherInformation\": {\"Desclaimer\": \"d\"}}"),
  }));
  ASSERT_TRUE(r.result.ok()) << r.result.error().display();
  EXPECT_EQ(sheet_text(r),
            R"({"Datasheet":{"IssueDate":"A"},"Identification":{},"OtherInformation":{"Desclaimer":"d"}})");
  EXPECT_TRUE(r.result->warnings.empty());
  EXPECT_EQ(r.requests.size(), 2u);
}

TEST(ExtractSections, BadSectionIsAskedForOnce) {
  Outcome r = run(json::array({
      reply(MATCH_A, "{\"Identification\": 5, \"Datasheet\": {\"IssueDate\": \"d\"}}"),
      reply(MATCH_B, "{}"),
      reply(MATCH_RETRY, "{\"Identification\": {\"TradeProductIdentity\": {\"TradeNameEN\": \"X\"}}}"),
  }));
  ASSERT_TRUE(r.result.ok()) << r.result.error().display();
  ASSERT_EQ(r.requests.size(), 3u);
  EXPECT_EQ(user_prompt(r.requests[2]),
            "Extract ONLY these sections (previous extraction had schema issues \u2014 be especially precise "
            "about field types and nesting): Identification.\nOutput as JSON.\n\n<document>\nDOC\n</document>");
  EXPECT_EQ(sheet_text(r),
            R"({"Datasheet":{"IssueDate":"d"},"Identification":{"TradeProductIdentity":{"TradeNameEN":"X"}}})");
  EXPECT_TRUE(r.result->warnings.empty());
}

TEST(ExtractSections, FailedRetryKeepsTheSkippedList) {
  for (const json& retry : {failure(MATCH_RETRY, 500, "down"), reply(MATCH_RETRY, "not json")}) {
    Outcome r = run(json::array({reply(MATCH_A, "{\"Identification\": null}"), reply(MATCH_B, "{}"), retry}));
    ASSERT_TRUE(r.result.ok()) << r.result.error().display();
    EXPECT_EQ(r.requests.size(), 3u);
    EXPECT_EQ(r.result->warnings, std::vector<std::string>{SKIP_WARNING_ID});
    EXPECT_EQ(sheet_text(r), "{}");
  }
}

TEST(ExtractSections, RetryNamesDuplicatesAndItsOwnSkipsStand) {
  Outcome r = run(json::array({
      reply(MATCH_A, "{\"Identification\": 1}"),
      reply(MATCH_B, "{\"Identification\": 2}"),
      reply(MATCH_RETRY, "{\"Composition\": 3}"),
  }));
  ASSERT_TRUE(r.result.ok()) << r.result.error().display();
  ASSERT_EQ(r.requests.size(), 3u);
  EXPECT_NE(user_prompt(r.requests[2]).find("nesting): Identification, Identification.\n"), std::string::npos);
  EXPECT_EQ(r.result->warnings,
            std::vector<std::string>{"Composition: skipped (schema mismatch \u2014 check logs for details)"});
}

// A section that one reply spoiled and the other delivered is in the sheet: no retry,
// no warning.
TEST(ExtractSections, SectionReadFromTheOtherReplyIsNotSkipped) {
  Outcome r = run(json::array({
      reply(MATCH_A, "{\"OtherInformation\": 7}"),
      reply(MATCH_B, "{\"OtherInformation\": {\"Desclaimer\": \"d\"}}"),
  }));
  ASSERT_TRUE(r.result.ok()) << r.result.error().display();
  EXPECT_EQ(r.requests.size(), 2u);
  EXPECT_TRUE(r.result->warnings.empty());
  EXPECT_EQ(sheet_text(r), R"({"OtherInformation":{"Desclaimer":"d"}})");
}

// Same after the retry: a section the sheet holds is not reported when the retry reply
// carries it unreadable.
TEST(ExtractSections, RetrySpoilingAHeldSectionIsNotReported) {
  Outcome r = run(json::array({
      reply(MATCH_A, "{\"Identification\": {}, \"Composition\": 1}"),
      reply(MATCH_B, "{}"),
      reply(MATCH_RETRY, "{\"Identification\": 5, \"Composition\": {}}"),
  }));
  ASSERT_TRUE(r.result.ok()) << r.result.error().display();
  EXPECT_EQ(sheet_text(r), R"({"Composition":{},"Identification":{}})");
  EXPECT_TRUE(r.result->warnings.empty());
}

TEST(ExtractSections, CutRepliesAreReportedFirst) {
  Outcome r = run(json::array({
      reply(MATCH_A, "{\"Identification\": 1}", "max_tokens"),
      reply(MATCH_B, "{}"),
      reply(MATCH_RETRY, "{\"Identification\": 1}", "max_tokens"),
  }));
  ASSERT_TRUE(r.result.ok()) << r.result.error().display();
  const std::string tail =
      ": reply cut at max_tokens \u2014 the sheet may be incomplete; raise max_tokens or split the document.";
  EXPECT_EQ(r.result->warnings, (std::vector<std::string>{"sections A" + tail, "retry" + tail, SKIP_WARNING_ID}));
}

TEST(ExtractSections, ErrorsOfGroupAComeFirst) {
  struct Case {
    json script;
    std::string error;
  } cases[] = {
      {json::array({failure(MATCH_A, 400, "bad A"), failure(MATCH_B, 401, "bad B")}), "LLM API error: 400 - bad A"},
      {json::array({reply(MATCH_A, "{}"), failure(MATCH_B, 401, "bad B")}), "LLM API error: 401 - bad B"},
      {json::array({reply(MATCH_A, "Here you go."), reply(MATCH_B, "[]")}),
       "LLM response parse error: Invalid JSON: expected value at line 1 column 1\n"
       "Raw (first 500 chars): Here you go."},
      {json::array({reply(MATCH_A, "Sorry, I can", "max_tokens"), reply(MATCH_B, "[]")}),
       "LLM response parse error: reply cut at max_tokens \u2014 raise max_tokens or split the document. "
       "Invalid JSON: expected value at line 1 column 1\nRaw (first 500 chars): Sorry, I can"},
      {json::array({reply(MATCH_A, "{}"), reply(MATCH_B, "[{\"Identification\": {}}, {", "max_tokens")}),
       "LLM response parse error: reply cut at max_tokens \u2014 raise max_tokens or split the document. "
       "LLM output is not a JSON object"},
      {json::array({reply(MATCH_A, "{}"), reply(MATCH_B, "[]")}),
       "LLM response parse error: LLM output is not a JSON object"},
  };
  for (const auto& c : cases) {
    Outcome r = run(c.script);
    ASSERT_FALSE(r.result.ok());
    EXPECT_EQ(r.result.error().display(), c.error);
  }
}

// Group A fails at once while B is slow: the call still waits for B before it reports A's
// error.
TEST(ExtractSections, EarlyFailureWaitsForTheOtherRequest) {
  Outcome r = run(json::array({failure(MATCH_A, 400, "bad A"), reply(MATCH_B, "{}", nullptr, 1.0)}));
  ASSERT_FALSE(r.result.ok());
  EXPECT_EQ(r.result.error().display(), "LLM API error: 400 - bad A");
  EXPECT_EQ(r.requests.size(), 2u);
  EXPECT_GE(r.seconds, 0.95);
}

// The two group requests are in flight together: two replies each delayed by one second
// take about one second, not two.
TEST(ExtractSections, GroupRequestsOverlap) {
  Outcome r = run(json::array({reply(MATCH_A, "{}", nullptr, 1.0), reply(MATCH_B, "{}", nullptr, 1.0)}));
  ASSERT_TRUE(r.result.ok()) << r.result.error().display();
  EXPECT_LT(r.seconds, 1.6);
}

// Also while one request sleeps out a rate-limit back-off (2 s), the other goes on.
TEST(ExtractSections, BackOffOverlapsTheOtherRequest) {
  Outcome r = run(json::array({failure(MATCH_A, 429, "busy"), reply(MATCH_A, "{}"), reply(MATCH_B, "{}", nullptr, 2.0)}));
  ASSERT_TRUE(r.result.ok()) << r.result.error().display();
  EXPECT_EQ(r.requests.size(), 3u);
  EXPECT_LT(r.seconds, 3.2);
}

TEST(JoinGroupRequests, FaultOfEitherSideIsRethrownAfterBoth) {
  bool b_done = false;
  EXPECT_THROW(join_group_requests([]() -> int { throw std::runtime_error("a"); },
                                   [&] {
                                     b_done = true;
                                     return 2;
                                   }),
               std::runtime_error);
  EXPECT_TRUE(b_done);
  auto [a, b] = join_group_requests([] { return 1; }, [] { return std::string("two"); });
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, "two");
}

}  // namespace
