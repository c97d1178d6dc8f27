#include "llm/secrets.hpp"

#include "base/unicode.hpp"
#include "json/write.hpp"

namespace trelvik {

std::string redact_api_key(std::string text, std::string_view key) {
  if (count_scalar_values(key) < MIN_REDACTED_KEY_CHARS) return text;
  std::string::size_type hit = text.find(key);
  if (hit == std::string::npos) return text;
  std::string out;
  out.reserve(text.size());
  std::string::size_type from = 0;
  for (; hit != std::string::npos; hit = text.find(key, from)) {
    out.append(text, from, hit - from);
    out += REDACTED;
    from = hit + key.size();
  }
  out.append(text, from);
  return out;
}

std::string redact_api_key_in_json(std::string json_text, std::string_view key) {
  std::string written;
  append_json_string(written, key);
  const std::string_view escaped = std::string_view(written).substr(1, written.size() - 2);
  json_text = redact_api_key(std::move(json_text), key);
  if (escaped != key) json_text = redact_api_key(std::move(json_text), escaped);
  return json_text;
}

std::string quoted_error_body(std::string_view body, std::string_view key) {
  std::string text = redact_api_key(std::string(body), key);
  if (text.size() <= MAX_QUOTED_BODY_BYTES) return text;
  // Back to the start of the character the limit falls in.
  std::size_t kept = MAX_QUOTED_BODY_BYTES;
  while (kept > 0 && (static_cast<unsigned char>(text[kept]) & 0xC0) == 0x80) --kept;
  const std::size_t left_out = text.size() - kept;
  text.resize(kept);
  text += "\u2026 (" + std::to_string(left_out) + " more bytes)";
  return text;
}

}  // namespace trelvik
