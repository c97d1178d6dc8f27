#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <string>

#include "llm/chat.hpp"
#include "base/unicode.hpp"
#include "llm/code_fence.hpp"
#include "testing/fake_llm.hpp"

namespace trelvik {
namespace {

using nlohmann::json;
using testing::FakeLlm;
using testing::fake_raw_reply;
using testing::fake_reply;

LlmClient client_for(FakeLlm& fake, const char* backend, const char* variable, std::string key = "test-key",
                     std::uint32_t max_tokens = 16384) {
  fake.point(variable);
  auto c = create_llm_client(backend, std::move(key), "model-x", max_tokens);
  EXPECT_TRUE(c.ok());
  return std::move(c).value();
}

std::vector<std::pair<std::string, std::string>> header_list(const json& request) {
  std::vector<std::pair<std::string, std::string>> out;
  for (const auto& h : request["headers"]) out.emplace_back(h[0].get<std::string>(), h[1].get<std::string>());
  return out;
}

std::optional<std::string> header(const json& request, std::string_view name) {
  for (const auto& [k, v] : header_list(request))
    if (ascii_lower(k) == name) return v;
  return std::nullopt;
}

TEST(ChatApi, AnthropicRequestAndReply) {
  FakeLlm fake(json::array({fake_reply(200, "```json\n{\"a\": 1}\n```")}));
  LlmClient client = client_for(fake, "anthropic", "TRELVIK_ANTHROPIC_BASE_URL", "k1", 8192);
  auto r = call_chat_api(client, "SYS \"q\"", "USER ✓");
  ASSERT_TRUE(r.ok()) << r.error().display();
  EXPECT_EQ(r->text, "```json\n{\"a\": 1}\n```");  // kept as sent
  EXPECT_FALSE(r->truncated);
  auto reqs = fake.requests();
  ASSERT_EQ(reqs.size(), 1u);
  EXPECT_EQ(reqs[0]["method"], "POST");
  EXPECT_EQ(reqs[0]["path"], "/v1/messages");
  EXPECT_EQ(reqs[0]["body"],
            "{\"max_tokens\":8192,\"messages\":[{\"content\":\"USER ✓\",\"role\":\"user\"}],\"model\":\"model-x\","
            "\"system\":[{\"cache_control\":{\"type\":\"ephemeral\"},\"text\":\"SYS \\\"q\\\"\",\"type\":\"text\"}],"
            "\"temperature\":0}");
}

TEST(ChatApi, ChatCompletionsRequestAndReply) {
  FakeLlm fake(json::array({fake_reply(200, "  ```json\n{\"a\": 1}\n```  ")}));
  LlmClient client = client_for(fake, "openai", "TRELVIK_OPENAI_BASE_URL");
  auto r = call_chat_api(client, "S", "U");
  ASSERT_TRUE(r.ok()) << r.error().display();
  EXPECT_EQ(r->text, "{\"a\": 1}");
  auto reqs = fake.requests();
  ASSERT_EQ(reqs.size(), 1u);
  EXPECT_EQ(reqs[0]["path"], "/v1/chat/completions");
  EXPECT_EQ(reqs[0]["body"],
            "{\"max_tokens\":16384,\"messages\":[{\"content\":\"S\",\"role\":\"system\"},{\"content\":\"U\",\"role\":"
            "\"user\"}],\"model\":\"model-x\",\"temperature\":0}");
}

TEST(CodeFence, Strip) {
  EXPECT_EQ(strip_code_fences(" ```json\n{}\n``` "), "{}");
  EXPECT_EQ(strip_code_fences("```\n[1]\n```"), "[1]");
  EXPECT_EQ(strip_code_fences("```JSON\n{}```"), "JSON\n{}");
  EXPECT_EQ(strip_code_fences("{} ```"), "{}");
  EXPECT_EQ(strip_code_fences("\u3000{}\u3000"), "{}");
  EXPECT_EQ(strip_code_fences(""), "");
}

}  // namespace
}  // namespace trelvik
