#pragma once
// Texts built from a provider's reply (error bodies, parse errors, warning lines, report
// values) may carry the caller's API key: a gateway can echo the request's headers. Every
// such text is passed through here before anyone sees it.
#include <cstddef>
#include <string>
#include <string_view>

namespace trelvik {

inline constexpr std::string_view REDACTED = "[redacted]";
// Shorter keys are not looked for: they would blank out ordinary words.
inline constexpr std::size_t MIN_REDACTED_KEY_CHARS = 8;
// An error body quoted in a message is cut after this many bytes.
inline constexpr std::size_t MAX_QUOTED_BODY_BYTES = 64 * 1024;

// `text` with every occurrence of `key` written "[redacted]" (left to right, occurrences
// not overlapping), when the key has at least MIN_REDACTED_KEY_CHARS characters.
std::string redact_api_key(std::string text, std::string_view key);
// The same for a JSON text: the key is also sought as a JSON string writes it.
std::string redact_api_key_in_json(std::string json_text, std::string_view key);
// An error body for a message: redacted, then cut after MAX_QUOTED_BODY_BYTES (on a
// character boundary) with "… (N more bytes)" naming the bytes left out.
std::string quoted_error_body(std::string_view body, std::string_view key);

}  // namespace trelvik
