#include "llm/client.hpp"

#include <chrono>
#include <cstdlib>
#include <stdexcept>

#include "base/unicode.hpp"
#include "base/utf8.hpp"
#include "net/url.hpp"

namespace trelvik {

namespace {

struct Backend {
  std::string_view name;
  LlmApiStyle style;
  const char* base_url_variable;
  std::string_view default_origin;
  std::string_view path;
};

// Cohere goes through its OpenAI-compatible endpoint: its native chat API has no
// "choices" array.
constexpr Backend BACKENDS[] = {
    {"anthropic", LlmApiStyle::Anthropic, "TRELVIK_ANTHROPIC_BASE_URL", "https://api.anthropic.com", "/v1/messages"},
    {"cohere", LlmApiStyle::OpenAiCompatible, "TRELVIK_COHERE_BASE_URL", "https://api.cohere.ai",
     "/compatibility/v1/chat/completions"},
    {"gemini", LlmApiStyle::OpenAiCompatible, "TRELVIK_GEMINI_BASE_URL", "https://generativelanguage.googleapis.com",
     "/v1beta/openai/chat/completions"},
    {"groq", LlmApiStyle::OpenAiCompatible, "TRELVIK_GROQ_BASE_URL", "https://api.groq.com",
     "/openai/v1/chat/completions"},
    {"local", LlmApiStyle::OpenAiCompatible, "TRELVIK_LOCAL_BASE_URL", "http://127.0.0.1:11434", "/v1/chat/completions"},
    {"mistral", LlmApiStyle::OpenAiCompatible, "TRELVIK_MISTRAL_BASE_URL", "https://api.mistral.ai",
     "/v1/chat/completions"},
    {"openai", LlmApiStyle::OpenAiCompatible, "TRELVIK_OPENAI_BASE_URL", "https://api.openai.com",
     "/v1/chat/completions"},
};

// The name as Python's repr shows it: control characters and backslashes escaped.
std::string escaped_name(std::string_view name) {
  static constexpr char HEX[] = "0123456789abcdef";
  std::string out;
  for_each_code_point(name, [&](char32_t c, std::string_view bytes) {
    switch (c) {
      case U'\\': out += "\\\\"; return;
      case U'\t': out += "\\t"; return;
      case U'\n': out += "\\n"; return;
      case U'\r': out += "\\r"; return;
      default: break;
    }
    if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) {
      out += "\\x";
      out += HEX[(c >> 4) & 0xF];
      out += HEX[c & 0xF];
      return;
    }
    out += bytes;
  });
  return out;
}

std::string unknown_backend_text(std::string_view backend) {
  std::string text = "unknown backend '" + escaped_name(backend) + "': expected one of ";
  bool first = true;
  for (std::string_view n : LLM_BACKEND_NAMES) {
    if (!first) text += ", ";
    text += n;
    first = false;
  }
  return text;
}

}  // namespace

Result<std::string, std::string> parse_llm_base_url(std::string_view value, bool allow_http) {
  const std::string_view SHAPE = "must be an http or https origin (scheme://host[:port])";
  // The URL parser forgives blanks, control characters and missing slashes; an origin
  // setting must be written plainly.
  for (unsigned char c : value)
    if (c <= 0x20 || c == 0x7F || c == '\\') return Err(std::string(SHAPE));
  const std::string lower = ascii_lower(value.substr(0, 8));
  if (lower.rfind("http://", 0) != 0 && lower.rfind("https://", 0) != 0) return Err(std::string(SHAPE));
  auto parsed = parse_url(value);
  if (!parsed) return Err(std::string(SHAPE));
  const ParsedUrl& u = *parsed;
  const bool path_empty = u.path.empty() || (u.path.size() == 1 && u.path[0].empty());
  const bool host_ok = u.host_kind == ParsedUrl::HostKind::Domain || u.host_kind == ParsedUrl::HostKind::Ipv4 ||
                       u.host_kind == ParsedUrl::HostKind::Ipv6;
  if ((u.scheme != "http" && u.scheme != "https") || !u.username.empty() || !u.password.empty() || !host_ok ||
      u.host.empty() || !path_empty || u.query || u.fragment || u.opaque_path)
    return Err(std::string(SHAPE));
  // Only "scheme://host[:port]" and one optional "/" may be written: no "@", "?", "#".
  const std::string_view rest = value.substr(u.scheme.size() + 3);
  if (rest.find_first_of("@?#") != std::string_view::npos) return Err(std::string(SHAPE));
  const std::size_t slash = rest.find('/');
  if (slash != std::string_view::npos && slash + 1 != rest.size()) return Err(std::string(SHAPE));
  if (u.scheme == "http" && !allow_http && !is_loopback_host(u.host))
    return Err(std::string("must use https unless the host is a loopback address"));
  std::string origin = u.scheme + "://" + u.host;
  if (u.port) origin += ":" + std::to_string(*u.port);
  return origin;
}

Result<LlmClient, std::string> create_llm_client(std::string_view backend, std::string api_key,
                                                 std::string model, std::uint32_t max_tokens) {
  const Backend* chosen = nullptr;
  for (const Backend& b : BACKENDS)
    if (b.name == backend) chosen = &b;
  if (!chosen) return Err(unknown_backend_text(backend));

  std::string origin(chosen->default_origin);
  const char* setting = std::getenv(chosen->base_url_variable);
  if (setting && *setting) {
    auto parsed = parse_llm_base_url(setting, chosen->name == "local");
    if (!parsed) return Err(std::string(chosen->base_url_variable) + " " + parsed.error());
    origin = std::move(parsed.value());
  }

  HttpClientOptions options;
  options.timeout = std::chrono::seconds(LLM_REQUEST_TIMEOUT_SECONDS);
  options.connect_timeout = std::chrono::seconds(LLM_CONNECT_TIMEOUT_SECONDS);
  // The key and the document must not pass in clear through a proxy on their way to a
  // server on this machine.
  options.direct_to_loopback = true;
  // Model APIs do not redirect; following one would carry the document, and the key, to
  // whatever host the reply names. A 3xx is an error status like any other.
  options.max_redirects = 0;
  auto http = HttpClient::build(std::move(options));
  if (!http) throw std::runtime_error("building the LLM HTTP client failed: " + http.error());

  LlmClient client{chosen->style, std::move(api_key), std::move(model), max_tokens,
                   origin + std::string(chosen->path), std::move(http.value())};
  return client;
}

}  // namespace trelvik
