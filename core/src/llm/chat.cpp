#include "llm/chat.hpp"

#include <chrono>
#include <optional>
#include <thread>
#include <vector>

#include "base/unicode.hpp"
#include "base/utf8.hpp"
#include "json/text_reader.hpp"
#include "json/value.hpp"
#include "json/write.hpp"
#include "llm/code_fence.hpp"
#include "llm/reply_budget.hpp"
#include "llm/secrets.hpp"

namespace trelvik {

namespace {

// Diagnostics of this module (back-off notices, token use, truncation) have no sink: the
// library never prints, so they are not produced at all.

const Value* member(const Value& v, const char* key) {
  if (!v.is_object()) return nullptr;
  auto it = v.find(key);
  return it == v.end() ? nullptr : &*it;
}

const Value* first_element(const Value* v) {
  if (!v || !v->is_array() || v->empty()) return nullptr;
  return &(*v)[0];
}

const std::string* string_member(const Value* v, const char* key) {
  if (!v) return nullptr;
  const Value* m = member(*v, key);
  return m && m->is_string() ? m->get_ptr<const std::string*>() : nullptr;
}

std::vector<HttpHeader> request_headers(const LlmClient& client) {
  if (client.style == LlmApiStyle::Anthropic) {
    return {{"x-api-key", client.api_key},
            {"anthropic-version", std::string(ANTHROPIC_API_VERSION)},
            {"anthropic-beta",
             std::string(client.max_tokens <= 8192 ? ANTHROPIC_BETA_CACHE : ANTHROPIC_BETA_CACHE_128K)},
            {"content-type", "application/json"}};
  }
  return {{"Authorization", "Bearer " + client.api_key}, {"content-type", "application/json"}};
}

bool is_rate_limit(int status) { return status == 429 || status == 529; }

// Characters of a provider's error message quoted from a success reply.
constexpr std::size_t ERROR_MESSAGE_CHARS = 500;

// A success reply without the reply text that says why: its "error" member's "message",
// or the member as JSON. Gives the error to return, or nothing.
std::optional<ConvertError> error_in_success_reply(const Value& v, int status, std::string_view key) {
  const Value* error = member(v, "error");
  if (!error) return std::nullopt;
  const std::string* message = string_member(error, "message");
  std::string text = redact_api_key(message ? *message : to_compact(*error), key);
  text.resize(utf8_prefix_bytes(text, ERROR_MESSAGE_CHARS));
  return ConvertError::llm_api(static_cast<std::uint16_t>(status), std::move(text));
}

// The text of every text block of an Anthropic reply, in order, joined; nothing when there
// is none. A block without a "type" counts as text when it carries a string "text".
std::optional<std::string> anthropic_text(const Value& v) {
  const Value* content = member(v, "content");
  if (!content || !content->is_array()) return std::nullopt;
  std::optional<std::string> out;
  for (const Value& block : *content) {
    const std::string* type = string_member(&block, "type");
    const std::string* text = string_member(&block, "text");
    if (!text || (type && *type != "text") || (!type && member(block, "type"))) continue;
    if (!out) out.emplace();
    *out += *text;
  }
  return out;
}

struct SuccessReply {
  int status = 0;
  Value json;
};

// Sends the request, repeating it after rate-limit replies; gives the status and the
// parsed JSON of a success reply.
ConvertResult<SuccessReply> send_with_retry(const LlmClient& client, const HttpRequest& request) {
  for (int repeats = 0;; ) {
    auto sent = client.http.send(request);
    if (!sent) {
      const HttpError& e = sent.error();
      if (e.kind == HttpError::Kind::TooLarge) return Err(ConvertError::http("reply body larger than 64 MiB"));
      if (e.kind == HttpError::Kind::Body && !(e.status >= 200 && e.status <= 299) && e.status != 0) {
        if (is_rate_limit(e.status) && repeats < MAX_RATE_LIMIT_RETRIES) {
          // The body of a rate-limit reply that will be repeated is not needed.
        } else {
          return Err(ConvertError::llm_api(static_cast<std::uint16_t>(e.status),
                                           quoted_error_body("<body read error: " + e.message + ">",
                                                             client.api_key)));
        }
      } else {
        return Err(ConvertError::http(e.message));
      }
    }
    const int status = sent ? sent->status : sent.error().status;
    if (is_rate_limit(status) && repeats < MAX_RATE_LIMIT_RETRIES) {
      ++repeats;
      std::this_thread::sleep_for(std::chrono::seconds(1LL << repeats));
      continue;
    }
    HttpResponse& reply = sent.value();
    if (!reply.success())
      return Err(ConvertError::llm_api(static_cast<std::uint16_t>(reply.status),
                                       quoted_error_body(utf8_lossy(reply.body), client.api_key)));
    // Gateways do send a byte-order mark or a stray invalid byte; neither is a reason to
    // lose the reply.
    if (!is_valid_utf8(reply.body)) reply.body = utf8_lossy(reply.body);
    auto parsed = parse_json_value(without_byte_order_mark(reply.body), MAX_REPLY_JSON_VALUES);
    if (!parsed && parsed.error().too_large) return Err(reply_too_large(parsed.error().message));
    if (!parsed) return Err(ConvertError::http("error decoding response body: " + parsed.error().display()));
    return SuccessReply{reply.status, std::move(parsed.value())};
  }
}

}  // namespace

std::string build_chat_request_body(const LlmClient& client, std::string_view system_prompt,
                                    std::string_view user_prompt) {
  Value body = Value::object();
  body["model"] = client.model;
  body["max_tokens"] = client.max_tokens;
  body["temperature"] = 0;
  if (client.style == LlmApiStyle::Anthropic) {
    body["system"] = Value::array({Value{{"type", "text"},
                                        {"text", std::string(system_prompt)},
                                        {"cache_control", Value{{"type", "ephemeral"}}}}});
    body["messages"] = Value::array({Value{{"role", "user"}, {"content", std::string(user_prompt)}}});
  } else {
    body["messages"] = Value::array({Value{{"role", "system"}, {"content", std::string(system_prompt)}},
                                     Value{{"role", "user"}, {"content", std::string(user_prompt)}}});
  }
  return to_compact(body);
}

ConvertResult<ChatReply> call_chat_api(const LlmClient& client, std::string_view system_prompt,
                                       std::string_view user_prompt) {
  HttpRequest request;
  request.method = HttpMethod::Post;
  request.url = client.endpoint;
  request.headers = request_headers(client);
  request.body = build_chat_request_body(client, system_prompt, user_prompt);
  request.max_body_bytes = LLM_MAX_REPLY_BYTES;

  auto reply = send_with_retry(client, request);
  if (!reply) return Err(std::move(reply).error());
  const Value& v = reply.value().json;
  const int status = reply.value().status;

  ChatReply out;
  if (client.style == LlmApiStyle::Anthropic) {
    const std::string* stop = string_member(&v, "stop_reason");
    out.truncated = stop && *stop == "max_tokens";
    std::optional<std::string> text = anthropic_text(v);
    if (!text) {
      if (auto error = error_in_success_reply(v, status, client.api_key)) return Err(std::move(*error));
      return Err(ConvertError::llm_parse("missing content[0].text"));
    }
    out.text = std::move(*text);
    return out;
  }
  const Value* choice = first_element(member(v, "choices"));
  const std::string* finish = string_member(choice, "finish_reason");
  out.truncated = finish && *finish == "length";
  const Value* message = choice ? member(*choice, "message") : nullptr;
  const std::string* content = message && message->is_object() ? string_member(message, "content") : nullptr;
  if (!content) {
    if (auto error = error_in_success_reply(v, status, client.api_key)) return Err(std::move(*error));
    return Err(ConvertError::llm_parse("missing choices[0].message.content"));
  }
  out.text = strip_code_fences(*content);
  return out;
}

}  // namespace trelvik
