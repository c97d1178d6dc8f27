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

TEST(ChatApi, HeadersInOrderAndTheBetaSwitch) {
  struct Row {
    std::uint32_t max_tokens;
    const char* beta;
  };
  for (const Row row : {Row{8192, "extended-cache-ttl-2025-04-11"},
                        Row{8193, "extended-cache-ttl-2025-04-11,output-128k-2025-02-19"},
                        Row{16384, "extended-cache-ttl-2025-04-11,output-128k-2025-02-19"}}) {
    FakeLlm fake(json::array({fake_reply(200, "ok")}));
    LlmClient client = client_for(fake, "anthropic", "TRELVIK_ANTHROPIC_BASE_URL", "", row.max_tokens);
    ASSERT_TRUE(call_chat_api(client, "s", "u").ok());
    auto headers = header_list(fake.requests().at(0));
    std::vector<std::pair<std::string, std::string>> ours;
    for (const auto& [k, v] : headers)
      if (k == "x-api-key" || k.rfind("anthropic-", 0) == 0 || k == "content-type") ours.emplace_back(k, v);
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"x-api-key", ""}, {"anthropic-version", "2023-06-01"}, {"anthropic-beta", row.beta},
        {"content-type", "application/json"}};
    EXPECT_EQ(ours, expected);
  }
  FakeLlm fake(json::array({fake_reply(200, "ok")}));
  LlmClient client = client_for(fake, "groq", "TRELVIK_GROQ_BASE_URL", "");
  ASSERT_TRUE(call_chat_api(client, "s", "u").ok());
  const json request = fake.requests().at(0);
  EXPECT_EQ(request["path"], "/openai/v1/chat/completions");
  std::vector<std::pair<std::string, std::string>> ours;
  for (const auto& [k, v] : header_list(request))
    if (k == "Authorization" || k == "content-type") ours.emplace_back(k, v);
  const std::vector<std::pair<std::string, std::string>> expected = {{"Authorization", "Bearer "},
                                                                     {"content-type", "application/json"}};
  EXPECT_EQ(ours, expected);
}

// Both group requests of a conversion may wait out rate limits at the same time: each
// waits on its own thread. One request gets 429, 529, 429, 200; the other four 429s.
TEST(ChatApi, RateLimitBackOffOnTwoThreads) {
  json script = json::array();
  for (int status : {429, 529, 429}) script.push_back({{"status", status}, {"body", "slow down A"}, {"match", "USER-A"}});
  script.push_back({{"status", 200}, {"text", "done A"}, {"match", "USER-A"}});
  for (int n = 1; n <= 4; ++n)
    script.push_back({{"status", 429}, {"body", "busy " + std::to_string(n)}, {"match", "USER-B"}});
  FakeLlm fake(script);
  LlmClient client = client_for(fake, "openai", "TRELVIK_OPENAI_BASE_URL");
  const auto start = std::chrono::steady_clock::now();
  auto a = std::async(std::launch::async, [&] { return call_chat_api(client, "s", "USER-A"); });
  auto b = std::async(std::launch::async, [&] { return call_chat_api(client, "s", "USER-B"); });
  auto ra = a.get();
  auto rb = b.get();
  const auto elapsed = std::chrono::steady_clock::now() - start;
  ASSERT_TRUE(ra.ok()) << ra.error().display();
  EXPECT_EQ(ra->text, "done A");
  ASSERT_FALSE(rb.ok());
  EXPECT_EQ(rb.error().kind(), ConvertError::Kind::LlmApi);
  EXPECT_EQ(rb.error().status(), 429);
  EXPECT_EQ(rb.error().text(), "busy 4");
  EXPECT_GE(elapsed, std::chrono::seconds(14));  // waits of 2, 4 and 8 seconds

  std::vector<double> times_a, times_b;
  for (const auto& r : fake.requests()) {
    EXPECT_EQ(r["method"], "POST");
    const std::string body = r["body"];
    (body.find("USER-A") != std::string::npos ? times_a : times_b).push_back(r["time"].get<double>());
  }
  ASSERT_EQ(times_a.size(), 4u);
  ASSERT_EQ(times_b.size(), 4u);
  // The waits lie between the attempts, and the two requests' waits overlap.
  EXPECT_GE(times_a[1] - times_a[0], 1.9);
  EXPECT_GE(times_a[3] - times_a[2], 7.9);
  EXPECT_LT(times_b[1], times_a[3]);
  EXPECT_LT(times_a[1], times_b[3]);
}

struct ErrorRow {
  const char* name;
  const char* backend;
  const char* variable;
  json reply;
  ConvertError::Kind kind;
  const char* text;  // the error's text; nullptr: not checked
  int status = 0;
};

TEST(ChatApi, FailuresAreNotRepeated) {
  const char* A = "anthropic";
  const char* AV = "TRELVIK_ANTHROPIC_BASE_URL";
  const char* O = "mistral";
  const char* OV = "TRELVIK_MISTRAL_BASE_URL";
  std::string long_message;
  for (int i = 0; i < 600; ++i) long_message += "\u00e9";
  const std::string cut_message = long_message.substr(0, 1000);  // 500 characters
  const ErrorRow rows[] = {
      {"200 error message cut at 500 characters", O, OV,
       fake_raw_reply(200, "{\"error\": {\"message\": \"" + long_message + "\"}}"), ConvertError::Kind::LlmApi,
       cut_message.c_str(), 200},
      {"503", O, OV, json{{"status", 503}, {"body_latin1", "down \u00ff"}}, ConvertError::Kind::LlmApi,
       "down \uFFFD", 503},
      {"500 anthropic", A, AV, fake_raw_reply(500, "{\"error\":1}"), ConvertError::Kind::LlmApi, "{\"error\":1}", 500},
      {"401 empty body", O, OV, fake_raw_reply(401, ""), ConvertError::Kind::LlmApi, "", 401},
      {"200 not JSON", O, OV, fake_raw_reply(200, "<html>"), ConvertError::Kind::Http, nullptr},
      {"200 not JSON anthropic", A, AV, fake_raw_reply(200, "{\"content\": ["), ConvertError::Kind::Http, nullptr},
      {"empty content", A, AV, fake_raw_reply(200, "{\"content\": []}"), ConvertError::Kind::LlmParse,
       "missing content[0].text"},
      {"no text block", A, AV,
       fake_raw_reply(200, "{\"content\": [{\"type\": \"tool_use\", \"text\": \"x\"}, {\"type\": \"text\"}]}"),
       ConvertError::Kind::LlmParse, "missing content[0].text"},
      {"error type without error member", A, AV, fake_raw_reply(200, "{\"type\": \"error\"}"),
       ConvertError::Kind::LlmParse, "missing content[0].text"},
      // A success status that carries the provider's reason: the reason is the error.
      {"200 error object", O, OV, fake_raw_reply(200, "{\"error\": {\"message\": \"model x9 not found\"}}"),
       ConvertError::Kind::LlmApi, "model x9 not found", 200},
      {"200 anthropic error", A, AV,
       fake_raw_reply(200, "{\"type\": \"error\", \"error\": {\"type\": \"overloaded_error\", "
                           "\"message\": \"Overloaded\"}}"),
       ConvertError::Kind::LlmApi, "Overloaded", 200},
      {"200 error without message", O, OV, fake_raw_reply(200, "{\"error\": {\"code\": 7, \"type\": \"quota\"}}"),
       ConvertError::Kind::LlmApi, "{\"code\":7,\"type\":\"quota\"}", 200},
      {"200 error text", O, OV, fake_raw_reply(200, "{\"choices\": [], \"error\": \"bad model\"}"),
       ConvertError::Kind::LlmApi, "\"bad model\"", 200},
      {"3xx is an error status", O, OV,
       json{{"status", 302}, {"body", "moved"}, {"headers", {{"Location", "http://127.0.0.1:9/v1/chat/completions"}}}},
       ConvertError::Kind::LlmApi, "moved", 302},
      {"content null", O, OV, fake_raw_reply(200, "{\"choices\": [{\"message\": {\"content\": null}}]}"),
       ConvertError::Kind::LlmParse, "missing choices[0].message.content"},
      {"empty choices", O, OV, fake_raw_reply(200, "{\"choices\": []}"), ConvertError::Kind::LlmParse,
       "missing choices[0].message.content"},
      {"JSON array", O, OV, fake_raw_reply(200, "[1]"), ConvertError::Kind::LlmParse,
       "missing choices[0].message.content"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    FakeLlm fake(json::array({row.reply, fake_reply(200, "should not be asked")}));
    LlmClient client = client_for(fake, row.backend, row.variable);
    auto r = call_chat_api(client, "s", "u");
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error().kind(), row.kind) << r.error().display();
    if (row.text) {
      EXPECT_EQ(r.error().text(), row.text);
    }
    if (row.kind == ConvertError::Kind::LlmApi) {
      EXPECT_EQ(r.error().status(), row.status);
    }
    EXPECT_EQ(fake.requests().size(), 1u);
  }
}

TEST(ChatApi, RepliesAndTheTruncationFlag) {
  struct Row {
    const char* backend;
    const char* variable;
    json reply;
    const char* text;
    bool truncated;
  };
  const Row rows[] = {
      {"anthropic", "TRELVIK_ANTHROPIC_BASE_URL", fake_reply(200, "cut", "max_tokens"), "cut", true},
      {"anthropic", "TRELVIK_ANTHROPIC_BASE_URL", fake_reply(200, " x ", "end_turn"), " x ", false},
      {"anthropic", "TRELVIK_ANTHROPIC_BASE_URL",
       fake_raw_reply(200, "{\"content\":[{\"text\":\"\"}],\"stop_reason\":\"max_tokens\"}"), "", true},
      {"gemini", "TRELVIK_GEMINI_BASE_URL", fake_reply(200, "cut", "length"), "cut", true},
      {"cohere", "TRELVIK_COHERE_BASE_URL", fake_reply(200, "```\n[1]\n```", "stop"), "[1]", false},
      // Every text block, in order; other blocks skipped.
      {"anthropic", "TRELVIK_ANTHROPIC_BASE_URL",
       fake_raw_reply(200, "{\"content\":[{\"type\":\"text\",\"text\":\"Here is the sheet:\\n\"},"
                           "{\"type\":\"tool_use\",\"text\":\"no\"},{\"type\":\"text\",\"text\":\"{}\"}],"
                           "\"stop_reason\":\"end_turn\"}"),
       "Here is the sheet:\n{}", false},
      // A byte-order mark before the body and an invalid byte inside it.
      {"openai", "TRELVIK_OPENAI_BASE_URL",
       json{{"status", 200},
            {"body_latin1", "\u00ef\u00bb\u00bf{\"choices\":[{\"message\":{\"content\":\"Eth\u00ffanol\"}}]}"}},
       "Eth\uFFFDanol", false},
      {"local", "TRELVIK_LOCAL_BASE_URL", fake_reply(200, ""), "", false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.backend);
    FakeLlm fake(json::array({row.reply}));
    LlmClient client = client_for(fake, row.backend, row.variable);
    auto r = call_chat_api(client, "s", "u");
    ASSERT_TRUE(r.ok()) << r.error().display();
    EXPECT_EQ(r->text, row.text);
    EXPECT_EQ(r->truncated, row.truncated);
  }
}

TEST(ChatApi, RedirectIsNotFollowed) {
  for (const auto& [backend, variable] : {std::pair{"anthropic", "TRELVIK_ANTHROPIC_BASE_URL"},
                                          std::pair{"openai", "TRELVIK_OPENAI_BASE_URL"}}) {
    SCOPED_TRACE(backend);
    FakeLlm elsewhere(json::array({fake_reply(200, "{}")}));
    for (int status : {301, 307, 308}) {
      FakeLlm fake(json::array(
          {json{{"status", status}, {"body", "see other host"}, {"headers", {{"Location", elsewhere.origin() + "/x"}}}}}));
      LlmClient client = client_for(fake, backend, variable);
      auto r = call_chat_api(client, "s", "u");
      ASSERT_FALSE(r.ok());
      EXPECT_EQ(r.error().display(), "LLM API error: " + std::to_string(status) + " - see other host");
      EXPECT_EQ(fake.requests().size(), 1u);
    }
    EXPECT_TRUE(elsewhere.requests().empty());
  }
}

TEST(ChatApi, KeyInProviderTextsIsRedacted) {
  const std::string key = "sk-live-0123456789abcdef";
  struct Row {
    const char* name;
    json reply;
    std::string key;
    std::string text;  // the error's text
  } rows[] = {
      {"401 echoing the header", fake_raw_reply(401, "bad Authorization: Bearer " + key + " (" + key + ")"), key,
       "bad Authorization: Bearer [redacted] ([redacted])"},
      {"200 error echoing it", fake_raw_reply(200, "{\"error\": {\"message\": \"key " + key + " revoked\"}}"), key,
       "key [redacted] revoked"},
      {"a key under eight characters is left", fake_raw_reply(401, "key sk-1234 bad"), "sk-1234", "key sk-1234 bad"},
      {"eight characters", fake_raw_reply(401, "key sk-12345 bad"), "sk-12345", "key [redacted] bad"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    FakeLlm fake(json::array({row.reply}));
    LlmClient client = client_for(fake, "openai", "TRELVIK_OPENAI_BASE_URL", row.key);
    auto r = call_chat_api(client, "s", "u");
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error().text(), row.text);
  }
}

TEST(ChatApi, LongErrorBodyIsCut) {
  // 70,000 bytes: a three-byte character straddles the 64 KiB mark and goes whole.
  std::string body(65535, 'x');
  body += "\u3042";
  body += std::string(70000 - body.size(), 'y');
  FakeLlm fake(json::array({fake_raw_reply(500, body)}));
  LlmClient client = client_for(fake, "openai", "TRELVIK_OPENAI_BASE_URL");
  auto r = call_chat_api(client, "s", "u");
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error().text(), std::string(65535, 'x') + "\u2026 (4465 more bytes)");
  FakeLlm short_body(json::array({fake_raw_reply(500, std::string(65536, 'z'))}));
  LlmClient client2 = client_for(short_body, "openai", "TRELVIK_OPENAI_BASE_URL");
  auto r2 = call_chat_api(client2, "s", "u");
  ASSERT_FALSE(r2.ok());
  EXPECT_EQ(r2.error().text(), std::string(65536, 'z'));
}

TEST(ChatApi, KeyThatIsNoHeaderValueSendsNothing) {
  const std::string keys[] = {"sk-secret\nX-Injected: 1", "sk-secret\r", std::string("sk-se\0cret", 10),
                             "sk-secret\x7f"};
  for (const std::string& key : keys) {
    for (const char* backend : {"anthropic", "openai"}) {
      FakeLlm fake(json::array({fake_reply(200, "ok")}));
      fake.point("TRELVIK_ANTHROPIC_BASE_URL");
      fake.point("TRELVIK_OPENAI_BASE_URL");
      auto c = create_llm_client(backend, key, "m", 1);
      ASSERT_TRUE(c.ok());
      auto r = call_chat_api(*c, "s", "u");
      ASSERT_FALSE(r.ok());
      EXPECT_EQ(r.error().kind(), ConvertError::Kind::Http);
      EXPECT_EQ(r.error().display().find("secret"), std::string::npos) << r.error().display();
      EXPECT_TRUE(fake.requests().empty());
    }
  }
  // A tab is a valid header value character.
  FakeLlm fake(json::array({fake_reply(200, "ok")}));
  LlmClient client = client_for(fake, "openai", "TRELVIK_OPENAI_BASE_URL", "a\tb");
  EXPECT_TRUE(call_chat_api(client, "s", "u").ok());
}

TEST(ChatApi, ReplyBodyCapAppliesToEveryStatus) {
  for (int status : {200, 500}) {
    json reply = {{"status", status}, {"body_bytes", LLM_MAX_REPLY_BYTES + 1}};
    FakeLlm fake(json::array({reply}));
    LlmClient client = client_for(fake, "openai", "TRELVIK_OPENAI_BASE_URL");
    auto r = call_chat_api(client, "s", "u");
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error().kind(), ConvertError::Kind::Http);
    EXPECT_EQ(r.error().text(), "reply body larger than 64 MiB");
  }
}

TEST(ChatApi, LoopbackEndpointIsNeverProxied) {
  FakeLlm proxy(json::array({fake_reply(200, "via proxy")}));
  FakeLlm fake(json::array({fake_reply(200, "direct")}));
  for (const char* variable : {"HTTP_PROXY", "http_proxy", "ALL_PROXY"}) proxy.point(variable);
  ::unsetenv("NO_PROXY");
  ::unsetenv("no_proxy");
  LlmClient client = client_for(fake, "openai", "TRELVIK_OPENAI_BASE_URL");
  auto r = call_chat_api(client, "s", "u");
  ASSERT_TRUE(r.ok()) << r.error().display();
  EXPECT_EQ(r->text, "direct");
  EXPECT_TRUE(proxy.requests().empty());
  EXPECT_EQ(fake.requests().size(), 1u);
}

TEST(ChatApi, UnreachableProviderIsAnHttpError) {
  ::setenv("TRELVIK_LOCAL_BASE_URL", "http://127.0.0.1:9", 1);
  auto c = create_llm_client("local", "k", "m", 1);
  ::unsetenv("TRELVIK_LOCAL_BASE_URL");
  ASSERT_TRUE(c.ok());
  auto r = call_chat_api(*c, "s", "u");
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error().kind(), ConvertError::Kind::Http);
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
