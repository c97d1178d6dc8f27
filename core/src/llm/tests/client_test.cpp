#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "llm/client.hpp"

namespace trelvik {
namespace {

// Sets an environment variable for one scope.
class ScopedEnv {
 public:
  ScopedEnv(std::string name, std::optional<std::string> value) : name_(std::move(name)) {
    if (const char* old = std::getenv(name_.c_str())) old_ = old;
    if (value)
      ::setenv(name_.c_str(), value->c_str(), 1);
    else
      ::unsetenv(name_.c_str());
  }
  ~ScopedEnv() {
    if (old_)
      ::setenv(name_.c_str(), old_->c_str(), 1);
    else
      ::unsetenv(name_.c_str());
  }

 private:
  std::string name_;
  std::optional<std::string> old_;
};

struct BackendRow {
  const char* name;
  LlmApiStyle style;
  const char* variable;
  const char* default_endpoint;
  const char* path;
};

const BackendRow BACKENDS[] = {
    {"anthropic", LlmApiStyle::Anthropic, "TRELVIK_ANTHROPIC_BASE_URL", "https://api.anthropic.com/v1/messages",
     "/v1/messages"},
    {"openai", LlmApiStyle::OpenAiCompatible, "TRELVIK_OPENAI_BASE_URL",
     "https://api.openai.com/v1/chat/completions", "/v1/chat/completions"},
    {"gemini", LlmApiStyle::OpenAiCompatible, "TRELVIK_GEMINI_BASE_URL",
     "https://generativelanguage.googleapis.com/v1beta/openai/chat/completions", "/v1beta/openai/chat/completions"},
    {"groq", LlmApiStyle::OpenAiCompatible, "TRELVIK_GROQ_BASE_URL",
     "https://api.groq.com/openai/v1/chat/completions", "/openai/v1/chat/completions"},
    {"mistral", LlmApiStyle::OpenAiCompatible, "TRELVIK_MISTRAL_BASE_URL",
     "https://api.mistral.ai/v1/chat/completions", "/v1/chat/completions"},
    {"cohere", LlmApiStyle::OpenAiCompatible, "TRELVIK_COHERE_BASE_URL",
     "https://api.cohere.ai/compatibility/v1/chat/completions", "/compatibility/v1/chat/completions"},
    {"local", LlmApiStyle::OpenAiCompatible, "TRELVIK_LOCAL_BASE_URL", "http://127.0.0.1:11434/v1/chat/completions",
     "/v1/chat/completions"},
};

TEST(CreateLlmClient, BackendNamesGiveStyleAndEndpoint) {
  for (const auto& row : BACKENDS) {
    SCOPED_TRACE(row.name);
    {
      ScopedEnv unset(row.variable, std::nullopt);
      auto c = create_llm_client(row.name, "key", "model-x", 4294967295u);
      ASSERT_TRUE(c.ok()) << c.error();
      EXPECT_EQ(c->style, row.style);
      EXPECT_EQ(c->endpoint, row.default_endpoint);
      EXPECT_EQ(c->api_key, "key");
      EXPECT_EQ(c->model, "model-x");
      EXPECT_EQ(c->max_tokens, 4294967295u);
    }
    {
      ScopedEnv empty(row.variable, "");
      auto c = create_llm_client(row.name, "", "m", 0);
      ASSERT_TRUE(c.ok()) << c.error();
      EXPECT_EQ(c->endpoint, row.default_endpoint);
      EXPECT_EQ(c->api_key, "");
      EXPECT_EQ(c->max_tokens, 0u);
    }
    for (const char* origin : {"http://127.0.0.1:8080", "http://127.0.0.1:8080/", "https://llm.example.org",
                               "http://localhost:9", "http://[::1]:7"}) {
      SCOPED_TRACE(origin);
      ScopedEnv set(row.variable, origin);
      auto c = create_llm_client(row.name, "k", "m", 1);
      ASSERT_TRUE(c.ok()) << c.error();
      std::string expected = origin;
      if (expected.back() == '/') expected.pop_back();
      EXPECT_EQ(c->endpoint, expected + row.path);
    }
  }
}

TEST(CreateLlmClient, UnknownNamesAreRefused) {
  const char* tail = "': expected one of anthropic, cohere, gemini, groq, local, mistral, openai";
  for (std::string name : {"Groq", " openai", "openai ", "", "claude", "OPENAI", "anthropic\n"}) {
    auto c = create_llm_client(name, "k", "m", 1);
    ASSERT_FALSE(c.ok()) << name;
    std::string shown = name == "anthropic\n" ? "anthropic\\n" : name;
    EXPECT_EQ(c.error(), "unknown backend '" + shown + tail);
  }
}

TEST(CreateLlmClient, BadBaseUrlValuesAreRefusedNamingTheVariable) {
  struct Row {
    const char* backend;
    const char* variable;
    const char* value;
  };
  const Row rows[] = {
      {"openai", "TRELVIK_OPENAI_BASE_URL", "http://llm.example.org"},  // clear text off this machine
      {"anthropic", "TRELVIK_ANTHROPIC_BASE_URL", "http://10.0.0.1:80"},
      {"openai", "TRELVIK_OPENAI_BASE_URL", "ftp://llm.example.org"},
      {"openai", "TRELVIK_OPENAI_BASE_URL", "llm.example.org"},
      {"openai", "TRELVIK_OPENAI_BASE_URL", "https://llm.example.org/v1"},
      {"openai", "TRELVIK_OPENAI_BASE_URL", "https://llm.example.org?x=1"},
      {"openai", "TRELVIK_OPENAI_BASE_URL", "https://alice:hunter22@llm.example.org"},
      {"local", "TRELVIK_LOCAL_BASE_URL", "http://alice:hunter22@127.0.0.1:11434"},
      {"anthropic", "TRELVIK_ANTHROPIC_BASE_URL", "http://alice@10.0.0.1"},
      {"openai", "TRELVIK_OPENAI_BASE_URL", " https://llm.example.org"},
      {"openai", "TRELVIK_OPENAI_BASE_URL", "https://"},
      {"groq", "TRELVIK_GROQ_BASE_URL", "https://llm.example.org:99999"},
      {"local", "TRELVIK_LOCAL_BASE_URL", "file:///tmp/x"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.value);
    ScopedEnv set(row.variable, row.value);
    auto c = create_llm_client(row.backend, "secret-key", "m", 1);
    ASSERT_FALSE(c.ok());
    EXPECT_EQ(c.error().rfind(row.variable, 0), 0u) << c.error();
    EXPECT_EQ(c.error().find("secret-key"), std::string::npos);
    // Nor a user name or password written in the value.
    EXPECT_EQ(c.error().find("alice"), std::string::npos) << c.error();
    EXPECT_EQ(c.error().find("hunter22"), std::string::npos) << c.error();
  }
  // Plain http to another machine is the local backend's own case.
  ScopedEnv local("TRELVIK_LOCAL_BASE_URL", "http://192.168.1.20:11434");
  auto c = create_llm_client("local", "k", "m", 1);
  ASSERT_TRUE(c.ok()) << c.error();
  EXPECT_EQ(c->endpoint, "http://192.168.1.20:11434/v1/chat/completions");
}

TEST(CreateLlmClient, BuildingMakesNoConnection) {
  // Port 9 on loopback: nothing listens; building still succeeds.
  ScopedEnv set("TRELVIK_OPENAI_BASE_URL", "http://127.0.0.1:9");
  EXPECT_TRUE(create_llm_client("openai", "k", "m", 1).ok());
}

}  // namespace
}  // namespace trelvik
