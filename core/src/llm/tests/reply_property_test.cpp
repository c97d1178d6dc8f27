// Random JSON-like replies through the whole reading cascade: it always ends, never
// crashes, and every text it gives back is valid UTF-8.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "base/utf8.hpp"
#include "json/write.hpp"
#include "llm/repair.hpp"
#include "llm/reply.hpp"

namespace {

using namespace trelvik;

// Pieces that a model's JSON is made of, in correct and broken combinations.
const char* const PIECES[] = {
    "{", "}", "[", "]", ",", ":", "\"", "\\", "\\\\", "\\\"", " ", "\n", "\t", "\r", "null", "true",
    "1", "-2.5e3", "\"FullText\"", "\"Identification\"", "\"ToxicologicalInformation\"", "\"Colour\"",
    "\"AdditionalInfo\"", "\"Datasheet\"", "\"IssueDate\"", "\"x\"", "第1節", "é", "😀", "```json", "```",
    "\\u00e9", "\\ud800", "\u3000", ",,", "]]", "}{", "\"a\": ", "[\"a\", \"b\"]", "\x01",
};

std::string random_reply(std::mt19937& rng) {
  std::uniform_int_distribution<int> len(0, 60);
  std::uniform_int_distribution<std::size_t> pick(0, std::size(PIECES) - 1);
  std::uniform_int_distribution<int> byte(0, 255);
  std::uniform_int_distribution<int> coin(0, 19);
  std::string s;
  const int n = len(rng);
  for (int i = 0; i < n; ++i) {
    if (coin(rng) == 0) {
      s.push_back(static_cast<char>(byte(rng)));  // now and then a raw byte, valid or not
    } else {
      s += PIECES[pick(rng)];
    }
  }
  return s;
}

TEST(ReplyProperty, RandomRepliesEndCleanly) {
  std::mt19937 rng(20261217);
  for (int i = 0; i < 4000; ++i) {
    const std::string reply = random_reply(rng);
    SCOPED_TRACE(reply);
    if (is_valid_utf8(reply)) {
      // Valid text stays valid through every pass.
      for (auto pass : {repair_json_structure, repair_bracket_mismatch, escape_stray_quotes,
                        insert_missing_commas}) {
        ASSERT_TRUE(is_valid_utf8(pass(reply)));
      }
    }
    auto r = parse_llm_datasheet(reply, nullptr);
    if (r.ok()) {
      ASSERT_TRUE(is_valid_utf8(to_compact(write_sds_root(r->datasheet))));
      for (const auto& k : r->skipped_sections) ASSERT_TRUE(is_valid_utf8(k));
    } else {
      ASSERT_EQ(r.error().kind(), ConvertError::Kind::LlmParse);
      ASSERT_TRUE(is_valid_utf8(r.error().display()));
    }
  }
}

}  // namespace
