#include "enrich/pubchem.hpp"

#include <algorithm>
#include <cstdlib>
#include <set>
#include <thread>

#include "base/unicode.hpp"
#include "base/unicode_case.hpp"
#include "json/text_reader.hpp"
#include "json/write.hpp"
#include "net/http.hpp"
#include "net/url.hpp"

namespace trelvik {

namespace {

std::set<std::string> word_set(std::string_view name) {
  const std::string lower = to_lower_full(name);
  std::set<std::string> words;
  std::string current;
  for_each_code_point(lower, [&](char32_t c, std::string_view bytes) {
    if (is_white_space(c)) {
      if (!current.empty()) words.insert(std::move(current));
      current.clear();
    } else {
      current.append(bytes);
    }
  });
  if (!current.empty()) words.insert(std::move(current));
  return words;
}

bool is_loopback_host(const ParsedUrl& u) {
  switch (u.host_kind) {
    case ParsedUrl::HostKind::Ipv4: return u.host.rfind("127.", 0) == 0;
    case ParsedUrl::HostKind::Ipv6: return u.host == "[::1]";
    case ParsedUrl::HostKind::Domain: return u.host == "localhost";
    default: return false;
  }
}

std::string json_quoted(std::string_view s) {
  std::string out;
  append_json_string(out, s);
  return out;
}

std::string property_url(const std::string& origin, std::string_view cas) {
  std::string path(PUBCHEM_PROPERTY_PATH);
  path.replace(path.find("{}"), 2, cas);
  return origin + path;
}

struct Lookup {
  const HttpClient& http;
  const PubChemSettings& settings;
  std::vector<CasWarning>& warnings;

  // One CAS text: adds at most one warning; a failure is handed to on_lookup_error as the
  // display text of an extraction error.
  void run(const std::string& cas, const std::string& sds_name) {
    if (auto failure = attempt(cas, sds_name); !failure.empty() && settings.on_lookup_error)
      settings.on_lookup_error(cas, "Extraction failed: " + failure);
  }

  // "" on success, else the failure text.
  std::string attempt(const std::string& cas, const std::string& sds_name) {
    if (!settings.is_valid_cas || !settings.is_valid_cas(cas)) return "Invalid CAS number: " + json_quoted(cas);
    HttpRequest request;
    request.url = property_url(settings.origin, cas);
    request.max_body_bytes = PUBCHEM_MAX_BODY_BYTES;
    request.skip_body_unless_success = true;
    auto response = http.send(request);
    if (!response && is_send_failure(response.error())) return "PubChem request failed: " + response.error().message;
    if (response && response->status == 429) {
      std::this_thread::sleep_for(settings.rate_limit_pause);
      response = http.send(request);
      if (!response && is_send_failure(response.error()))
        return "PubChem request failed (retry): " + response.error().message;
    }
    if (!response) return "PubChem JSON parse failed: " + response.error().message;
    if (response->status == 404) {
      warnings.push_back(CasWarning::not_found(cas));
      return "";
    }
    if (!response->success()) return "PubChem returned HTTP " + status_with_reason(response->status);
    auto body = parse_json_value(response->body);
    if (!body) return "PubChem JSON parse failed: " + body.error().display();
    const Value::json_pointer pointer{std::string(PUBCHEM_PROPERTIES_POINTER)};
    const Value& doc = body.value();
    if (!doc.contains(pointer)) return "";
    const Value& props = doc.at(pointer);
    if (!props.is_object()) return "";
    auto it = props.find("IUPACName");
    if (it == props.end() || !it->is_string()) return "";
    const std::string& pubchem_name = it->get_ref<const std::string&>();
    if (!sds_name.empty() && !names_similar(pubchem_name, sds_name))
      warnings.push_back(CasWarning::name_mismatch(cas, pubchem_name, sds_name));
    return "";
  }

  static bool is_send_failure(const HttpError& e) {
    return e.kind == HttpError::Kind::Send || e.kind == HttpError::Kind::InvalidRequest ||
           e.kind == HttpError::Kind::AddressRefused;
  }
};

}  // namespace

Value cas_warning_to_value(const CasWarning& w) {
  Value fields = Value::object();
  fields["cas"] = w.cas;
  Value out = Value::object();
  if (w.kind == CasWarning::Kind::NotFound) {
    out["NotFound"] = std::move(fields);
  } else {
    fields["pubchem_name"] = w.pubchem_name;
    fields["sds_name"] = w.sds_name;
    out["NameMismatch"] = std::move(fields);
  }
  return out;
}

Value cas_warnings_to_value(const std::vector<CasWarning>& ws) {
  Value a = Value::array();
  for (const CasWarning& w : ws) a.push_back(cas_warning_to_value(w));
  return a;
}

Result<std::string, std::string> parse_pubchem_origin(std::string_view value) {
  const std::string var = PUBCHEM_BASE_URL_VARIABLE;
  auto refuse = [&](std::string why) -> Result<std::string, std::string> {
    return Err(var + ": " + why + " (got " + json_quoted(value) + ")");
  };
  auto parsed = parse_url(value);
  if (!parsed) return refuse("not a URL: " + parsed.error());
  const ParsedUrl& u = parsed.value();
  if (u.scheme != "http" && u.scheme != "https") return refuse("expected an http or https origin");
  if (u.host.empty()) return refuse("expected an origin with a host");
  const bool root_path = u.path.empty() || (u.path.size() == 1 && u.path[0].empty());
  if (!u.username.empty() || !u.password.empty() || !root_path || u.query || u.fragment ||
      u.opaque_path)
    return refuse("expected an origin, scheme://host[:port], without user, path, query or fragment");
  if (u.scheme == "http" && !is_loopback_host(u))
    return refuse("plain http is allowed only for a loopback host; use https");
  std::string origin = u.scheme + "://" + u.host;
  if (u.port) origin += ":" + std::to_string(*u.port);
  return origin;
}

Result<std::string, std::string> pubchem_origin() {
  const char* v = std::getenv(PUBCHEM_BASE_URL_VARIABLE);
  if (v == nullptr || *v == '\0') return std::string(PUBCHEM_DEFAULT_ORIGIN);
  return parse_pubchem_origin(v);
}

bool names_similar(std::string_view a, std::string_view b) {
  const std::set<std::string> wa = word_set(a);
  const std::set<std::string> wb = word_set(b);
  if (wa.empty() || wb.empty()) return false;
  std::size_t common = 0;
  for (const std::string& w : wa) common += wb.count(w);
  const std::size_t all = wa.size() + wb.size() - common;
  return static_cast<double>(common) / static_cast<double>(all) >= 0.5;
}

std::string entry_substance_name(const CompositionCompositionAndConcentration& entry) {
  if (!entry.substance_identifiers || !entry.substance_identifiers->substance_names) return "";
  const auto& names = *entry.substance_identifiers->substance_names;
  if (names.iupac_name) return *names.iupac_name;
  if (names.cas_inventory_name) return *names.cas_inventory_name;
  if (names.generic_name) return *names.generic_name;
  return "";
}

Result<std::vector<CasWarning>, std::string> enrich_with_pubchem(const SdsRoot& sheet,
                                                                 const PubChemSettings& settings) {
  HttpClientOptions options;
  options.timeout = std::chrono::duration_cast<std::chrono::milliseconds>(PUBCHEM_TIMEOUT);
  auto http = HttpClient::build(std::move(options));
  if (!http) return Err(http.error());
  std::vector<CasWarning> warnings;
  if (!sheet.composition || !sheet.composition->composition_and_concentration) return warnings;
  Lookup lookup{http.value(), settings, warnings};
  for (const auto& entry : *sheet.composition->composition_and_concentration) {
    const std::string name = entry_substance_name(entry);
    if (!entry.substance_identifiers) continue;
    const auto& identity = entry.substance_identifiers->substance_identity;
    if (!identity || !identity->cas_no || !identity->cas_no->full_text) continue;
    for (const std::string& cas : *identity->cas_no->full_text) {
      lookup.run(cas, name);
      std::this_thread::sleep_for(settings.pause);
    }
  }
  return warnings;
}

std::string status_with_reason(int status) {
  static const std::pair<int, const char*> REASONS[] = {
      {100, "Continue"}, {101, "Switching Protocols"}, {102, "Processing"}, {103, "Early Hints"},
      {200, "OK"}, {201, "Created"}, {202, "Accepted"}, {203, "Non Authoritative Information"},
      {204, "No Content"}, {205, "Reset Content"}, {206, "Partial Content"},
      {207, "Multi-Status"}, {208, "Already Reported"}, {226, "IM Used"},
      {300, "Multiple Choices"}, {301, "Moved Permanently"}, {302, "Found"},
      {303, "See Other"}, {304, "Not Modified"}, {305, "Use Proxy"},
      {307, "Temporary Redirect"}, {308, "Permanent Redirect"}, {400, "Bad Request"},
      {401, "Unauthorized"}, {402, "Payment Required"}, {403, "Forbidden"}, {404, "Not Found"},
      {405, "Method Not Allowed"}, {406, "Not Acceptable"},
      {407, "Proxy Authentication Required"}, {408, "Request Timeout"}, {409, "Conflict"},
      {410, "Gone"}, {411, "Length Required"}, {412, "Precondition Failed"},
      {413, "Payload Too Large"}, {414, "URI Too Long"}, {415, "Unsupported Media Type"},
      {416, "Range Not Satisfiable"}, {417, "Expectation Failed"}, {418, "I'm a teapot"},
      {421, "Misdirected Request"}, {422, "Unprocessable Entity"}, {423, "Locked"},
      {424, "Failed Dependency"}, {425, "Too Early"}, {426, "Upgrade Required"},
      {428, "Precondition Required"}, {429, "Too Many Requests"},
      {431, "Request Header Fields Too Large"}, {451, "Unavailable For Legal Reasons"},
      {500, "Internal Server Error"}, {501, "Not Implemented"}, {502, "Bad Gateway"},
      {503, "Service Unavailable"}, {504, "Gateway Timeout"},
      {505, "HTTP Version Not Supported"}, {506, "Variant Also Negotiates"},
      {507, "Insufficient Storage"}, {508, "Loop Detected"}, {510, "Not Extended"},
      {511, "Network Authentication Required"}};
  for (const auto& [code, reason] : REASONS)
    if (code == status) return std::to_string(status) + " " + reason;
  return std::to_string(status) + " <unknown status code>";
}

}  // namespace trelvik
