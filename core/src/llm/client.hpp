#pragma once
// The handle every request to a language model provider goes through: which of the two
// API styles the provider speaks, the caller's key, model and output token limit, the
// full URL of the chat endpoint and one HTTP client (one connection pool) per call.
#include <cstdint>
#include <string>
#include <string_view>

#include "base/result.hpp"
#include "net/http.hpp"

namespace trelvik {

enum class LlmApiStyle {
  Anthropic,         // the Anthropic messages API
  OpenAiCompatible,  // the OpenAI-style chat-completions API
};

// Immutable once built; lent read-only to every request of the call that built it, also
// from two threads at once. Other folders treat it as opaque and pass it on.
struct LlmClient {
  LlmApiStyle style = LlmApiStyle::Anthropic;
  std::string api_key;  // exactly as passed, possibly empty
  std::string model;
  std::uint32_t max_tokens = 0;
  std::string endpoint;  // the full URL of the chat endpoint (both styles)
  HttpClient http;
};

// Total time of one attempt, reply body included, and the time to connect.
inline constexpr int LLM_REQUEST_TIMEOUT_SECONDS = 120;
inline constexpr int LLM_CONNECT_TIMEOUT_SECONDS = 10;

// The accepted backend names, in ascending order, as the refusal text lists them.
inline constexpr std::string_view LLM_BACKEND_NAMES[] = {"anthropic", "cohere", "gemini", "groq",
                                                        "local",     "mistral", "openai"};

// Builds the client for `backend` (exact, case-sensitive), reading the endpoint's origin
// from the backend's TRELVIK_<NAME>_BASE_URL variable. Err(text) for an unknown backend
// name or a bad base URL value: a caller error, raised in Python as ValueError. Makes no
// connection. A failure to build the HTTP client is a fault: std::runtime_error.
Result<LlmClient, std::string> create_llm_client(std::string_view backend, std::string api_key,
                                                 std::string model, std::uint32_t max_tokens);

// The origin (scheme://host[:port], no trailing slash) that a TRELVIK_*_BASE_URL value
// names, or the reason it is refused ("must be ..."), without the value itself. Plain
// http is accepted when `allow_http` or the host is a loopback host.
Result<std::string, std::string> parse_llm_base_url(std::string_view value, bool allow_http);

}  // namespace trelvik
