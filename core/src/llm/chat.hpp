#pragma once
// One chat request (a system prompt and one user message) to the provider a client
// stands for, in the client's API style, with back-off on rate-limit replies.
#include <cstdint>
#include <string>
#include <string_view>

#include "base/error.hpp"
#include "llm/client.hpp"

namespace trelvik {

inline constexpr std::string_view ANTHROPIC_API_VERSION = "2023-06-01";
inline constexpr std::string_view ANTHROPIC_BETA_CACHE = "extended-cache-ttl-2025-04-11";
inline constexpr std::string_view ANTHROPIC_BETA_CACHE_128K =
    "extended-cache-ttl-2025-04-11,output-128k-2025-02-19";
// Up to this many repeats after a 429 or 529 reply (at most four attempts), waiting 2, 4
// and 8 seconds before them.
inline constexpr int MAX_RATE_LIMIT_RETRIES = 3;
// A reply body (of any status) longer than this fails the request.
inline constexpr std::uint64_t LLM_MAX_REPLY_BYTES = 64ull << 20;

struct ChatReply {
  std::string text;
  // The provider stopped at the token limit: Anthropic stop_reason "max_tokens",
  // chat-completions choices[0].finish_reason "length". The text is still used.
  bool truncated = false;
};

// Blocking. May be called from several threads at once on the same client; a back-off
// wait sleeps on the calling thread only. No redirect is followed. A success body is read
// as UTF-8 (invalid bytes become U+FFFD, a leading byte-order mark is dropped); the
// Anthropic reply text is that of all its text blocks, joined. Errors: Http (not sent, no
// reply, unreadable or non-JSON success body, body over 64 MiB), LlmApi (a status outside
// 200..299, 3xx included, with the body cut after 64 KiB; or a success reply without the
// reply text but with an "error" member, with its message cut at 500 characters), LlmParse
// (the reply text missing at its path). The client's key never shows in an error text.
ConvertResult<ChatReply> call_chat_api(const LlmClient& client, std::string_view system_prompt,
                                       std::string_view user_prompt);

// The compact JSON request body of the client's style (keys in ascending byte order).
std::string build_chat_request_body(const LlmClient& client, std::string_view system_prompt,
                                    std::string_view user_prompt);

}  // namespace trelvik
