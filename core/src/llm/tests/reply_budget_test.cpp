// Hostile replies far below the reply cap that once took gigabytes: long lists of "{}" or
// "[]" entries, and a huge array beside a valid reply. Each conversion step runs against
// the fake provider in a child process under an address-space limit, and its peak memory
// is checked; small replies near the budgets are read in place.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "json/write.hpp"
#include "llm/extract_sections.hpp"
#include "llm/reply.hpp"
#include "llm/reply_budget.hpp"
#include "testing/child_run.hpp"
#include "testing/fake_llm.hpp"

namespace {

using namespace trelvik;
using nlohmann::json;
using trelvik::testing::ChildOutcome;
using trelvik::testing::FakeLlm;

constexpr rlim_t ADDRESS_SPACE = 2048ULL << 20;
constexpr long PEAK_LIMIT_KIB = 1L << 20;  // 1 GiB
constexpr int GIVE_UP_SECONDS = 300;       // only so that a hang cannot block the run
constexpr std::size_t MIB = 1 << 20;

const std::string MATCH_A = "Extract ONLY these sections: Datasheet";
const std::string MATCH_B = "Extract ONLY these sections: PhysicalChemicalProperties";

const std::string TOO_MANY_VALUES =
    "LLM response parse error: reply too large: more than 1000000 JSON values";
const std::string TOO_MANY_ENTRIES = "LLM response parse error: reply too large: more than 50000 list entries";

// `head`, then `entry` repeated with commas up to about `bytes` in all, then `tail`.
std::string padded(const std::string& head, const std::string& entry, std::size_t bytes, const std::string& tail) {
  std::string out;
  out.reserve(bytes + head.size() + tail.size() + entry.size() + 1);
  out += head;
  out += entry;
  while (out.size() + entry.size() + 1 + tail.size() <= bytes) {
    out += ',';
    out += entry;
  }
  out += tail;
  return out;
}

// A group-A reply whose composition list holds `entry` many times, and a group-B reply
// whose toxicological list does.
std::string composition_list(const std::string& entry, std::size_t bytes) {
  return padded(R"({"Composition":{"CompositionAndConcentration":[)", entry, bytes, "]}}");
}
std::string toxicological_list(const std::string& entry, std::size_t bytes) {
  return padded(R"({"ToxicologicalInformation":[)", entry, bytes, "]}");
}

const std::string VALID_A = R"({"Identification":{"TradeProductIdentity":{"TradeNameEN":"Acetone"}}})";

// The Anthropic body of a valid reply with a huge array of "{}" beside it.
std::string body_with_huge_array(const std::string& text, std::size_t bytes) {
  return padded("{\"content\":[{\"type\":\"text\",\"text\":" + json(text).dump() +
                    "}],\"stop_reason\":\"end_turn\",\"padding\":[",
                "{}", bytes, "]}");
}

json reply(const std::string& match, const std::string& text) {
  return json{{"match", match}, {"status", 200}, {"text", text}};
}
json raw_body(const std::string& match, const std::string& body) {
  return json{{"match", match}, {"status", 200}, {"body", body}};
}

// The model step of one conversion against `script`, in a child: the sheet, or the error.
// The script is dropped before the fork, so that the child's peak is its own.
ChildOutcome run_model_step(json script) {
  FakeLlm fake(script);
  script = json();
  fake.point("TRELVIK_ANTHROPIC_BASE_URL");
  return trelvik::testing::run_in_child(
      [] {
        auto client = create_llm_client("anthropic", "key", "model", 4096);
        if (!client) return "no client: " + client.error();
        auto r = extract_sections_with_llm("DOC", client.value(), SourceLanguage::Auto, std::nullopt);
        if (!r) return r.error().display();
        return "sheet " + to_compact(write_sds_root(r->sheet));
      },
      ADDRESS_SPACE, GIVE_UP_SECONDS);
}

TEST(ReplyBudget, HostileRepliesEndInTheClearErrorWithinMemory) {
  struct Case {
    const char* name;
    std::function<json()> script;  // built only when the case runs
    std::string expected;
  };
  auto groups = [](const std::string& entry, std::size_t bytes) {
    return [=] {
      return json::array(
          {reply(MATCH_A, composition_list(entry, bytes)), reply(MATCH_B, toxicological_list(entry, bytes))});
    };
  };
  const Case cases[] = {
      {"{} entries, 4 MiB each group", groups("{}", 4 * MIB), TOO_MANY_VALUES},
      {"{} entries, 60 MiB each group", groups("{}", 60 * MIB), TOO_MANY_VALUES},
      {"[] entries, 4 MiB each group", groups("[]", 4 * MIB), TOO_MANY_VALUES},
      {"[] entries, 60 MiB each group", groups("[]", 60 * MIB), TOO_MANY_VALUES},
      {"huge array beside a valid reply in a 60 MiB body",
       [] { return json::array({raw_body(MATCH_A, body_with_huge_array(VALID_A, 60 * MIB)), reply(MATCH_B, "{}")}); },
       TOO_MANY_VALUES},
      {"huge array beside valid sections in a 60 MiB reply",
       [] {
         const std::string head = VALID_A.substr(0, VALID_A.size() - 1) + ",\"Padding\":[";
         return json::array({reply(MATCH_A, padded(head, "{}", 60 * MIB, "]}")), reply(MATCH_B, "{}")});
       },
       TOO_MANY_VALUES},
      {"60,000 {} entries in 180 KB, below the value budget",
       [] { return json::array({reply(MATCH_A, composition_list("{}", 180000)), reply(MATCH_B, "{}")}); },
       TOO_MANY_ENTRIES},
  };
  for (const Case& c : cases) {
    const ChildOutcome out = run_model_step(c.script());
    std::printf("[ figures  ] %s: peak %ld MiB, %.1f s\n", c.name, out.peak_kib / 1024, out.seconds);
    EXPECT_EQ(out.text, c.expected) << c.name;
    EXPECT_LT(out.peak_kib, PEAK_LIMIT_KIB) << c.name;
  }
}

TEST(ReplyBudget, RealSheetSizesNeverMeetIt) {
  // A long composition (600 entries with CAS numbers) and 300 toxicological entries,
  // far beyond a real sheet's hundreds, read in full.
  std::string composition = R"({"Composition":{"CompositionAndConcentration":[)";
  for (int i = 0; i < 600; ++i) {
    if (i) composition += ',';
    composition += R"({"SubstanceIdentifiers":{"SubstanceIdentity":{"CASno":{"FullText":["67-64-1"]}}},)"
                   R"("Concentration":{"FullText":"10 %"}})";
  }
  composition += "]}}";
  auto a = parse_llm_datasheet(composition, nullptr);
  ASSERT_TRUE(a.ok()) << a.error().display();
  EXPECT_EQ(a->datasheet.composition->composition_and_concentration->size(), 600u);

  auto b = parse_llm_datasheet(toxicological_list(R"({"AcuteToxicity":{"FullText":"LD50 5800 mg/kg"}})", 12000),
                               nullptr);
  ASSERT_TRUE(b.ok()) << b.error().display();
  EXPECT_GT(b->datasheet.toxicological_information->size(), 200u);
  EXPECT_TRUE(b->skipped_sections.empty());
}

// `n` copies of `entry`, comma-separated.
std::string entries(const std::string& entry, std::size_t n) {
  std::string out;
  for (std::size_t i = 0; i < n; ++i) {
    if (i) out += ',';
    out += entry;
  }
  return out;
}

TEST(ReplyBudget, EveryListOfTheReplyCountsTowardsOneEntryBudget) {
  // Two lists, each within the budget alone, over it together.
  const std::string half = entries("{}", MAX_REPLY_LIST_ENTRIES / 2 + 5000);
  auto both = parse_llm_datasheet(R"({"Composition":{"CompositionAndConcentration":[)" + half +
                                      R"(]},"ToxicologicalInformation":[)" + half + "]}",
                                  nullptr);
  ASSERT_FALSE(both.ok());
  EXPECT_EQ(both.error().display(), TOO_MANY_ENTRIES);

  auto one = parse_llm_datasheet(R"({"Composition":{"CompositionAndConcentration":[)" + half + "]}}", nullptr);
  ASSERT_TRUE(one.ok()) << one.error().display();
  EXPECT_EQ(one->datasheet.composition->composition_and_concentration->size(), MAX_REPLY_LIST_ENTRIES / 2 + 5000);
}

TEST(ReplyBudget, OverTheValueBudgetNoRepairIsTriedAndNothingDumped) {
  char tmpl[] = "/tmp/trelvik_budget_test_XXXXXX";
  ASSERT_NE(mkdtemp(tmpl), nullptr);
  const std::string dump = std::string(tmpl) + "/dump.json";
  // Unclosed at the end, so that a repair would be tried were the budget not final.
  const std::string reply = padded(R"({"Composition":{"CompositionAndConcentration":[)", "0", 2'200'000, "");
  auto r = parse_llm_datasheet(reply, dump.c_str());
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error().display(), TOO_MANY_VALUES);
  EXPECT_NE(access(dump.c_str(), F_OK), 0);
  rmdir(tmpl);
}

}  // namespace
