/*
 * Checks each CAS text in a sheet's composition against PubChem and collects warnings when a
 * number is not found, its lookup fails, or PubChem's name shares too few words with the sheet's
 * substance name. enrich_with_pubchem walks the composition entries and screens each CAS text with
 * the caller's validity check. It fetches each distinct text at most once, up to a lookup cap, and
 * keeps the Outcome in a map for the run. judge then turns that cached outcome and the entry's own
 * name into at most one warning per occurrence. Requests go to an origin that pubchem_origin takes
 * from the environment and parse_pubchem_origin restricts to a bare http(s) origin; failures also
 * go to the caller's on_lookup_error.
 */
#include "enrich/pubchem.hpp"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <set>
#include <thread>
#include <unordered_map>

#include "base/unicode.hpp"
#include "base/unicode_case.hpp"
#include "json/text_reader.hpp"
#include "json/write.hpp"
#include "net/http.hpp"
#include "net/url.hpp"

namespace trelvik {

namespace {

// Lower-cases with full Unicode case mapping, then splits on white-space code points. Punctuation
// stays inside a word, so "oxide," and "oxide" are different words. Runs of spaces add no empty
// word, because an empty `current` is never inserted.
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

// Gives the text wrapped in JSON quotes with its escapes, so that the error messages below show
// odd characters in a visible form.
std::string json_quoted(std::string_view s) {
  std::string out;
  append_json_string(out, s);
  return out;
}

// Puts the CAS text in place of the first "{}" of the path template, then prefixes the origin.
std::string property_url(const std::string& origin, std::string_view cas) {
  std::string path(PUBCHEM_PROPERTY_PATH);
  path.replace(path.find("{}"), 2, cas);
  return origin + path;
}

// What PubChem said about one CAS text; kept for the run, so that a CAS text the sheet
// names twice is asked for once.
struct Outcome {
  // The default is Failed, so an Outcome built without a kind counts as a failed lookup.
  enum class Kind { NotFound, Found, Failed };
  Kind kind = Kind::Failed;
  std::optional<std::string> iupac_name;  // Found: the "IUPACName" member, when a string
  std::optional<std::string> title;       // Found: the "Title" member, when a string
  std::string failure;                    // Failed: the failure's text

  static Outcome failed(std::string text) { return {Kind::Failed, {}, {}, std::move(text)}; }
};

// Gives nullopt when the key is absent or its value is not a string; a numeric "IUPACName", for
// example, counts as no name.
std::optional<std::string> string_member(const Value& object, const char* key) {
  const auto it = object.find(key);
  if (it == object.end() || !it->is_string()) return std::nullopt;
  return it->get_ref<const std::string&>();
}

// These three kinds mean no response came back. Any other error kind falls through to the "JSON
// parse failed" text in fetch.
bool is_send_failure(const HttpError& e) {
  return e.kind == HttpError::Kind::Send || e.kind == HttpError::Kind::InvalidRequest ||
         e.kind == HttpError::Kind::AddressRefused;
}

// One request for a CAS text (and its one repeat after a 429).
Outcome fetch(const HttpClient& http, const PubChemSettings& settings, const std::string& cas) {
  HttpRequest request;
  request.url = property_url(settings.origin, cas);
  request.max_body_bytes = PUBCHEM_MAX_BODY_BYTES;
  // The body is read only for a success status, capped at PUBCHEM_MAX_BODY_BYTES.
  request.skip_body_unless_success = true;
  auto response = http.send(request);
  if (!response && is_send_failure(response.error()))
    return Outcome::failed("PubChem request failed: " + response.error().message);
  // A 429 is repeated once, after rate_limit_pause. A second 429 goes on to the status checks
  // below and becomes a Failed outcome with its status text.
  if (response && response->status == 429) {
    std::this_thread::sleep_for(settings.rate_limit_pause);
    response = http.send(request);
    if (!response && is_send_failure(response.error()))
      return Outcome::failed("PubChem request failed (retry): " + response.error().message);
  }
  if (!response) return Outcome::failed("PubChem JSON parse failed: " + response.error().message);
  // A 404 is an answer, not a failure: it yields NotFound, which judge turns into a not-found
  // warning.
  if (response->status == 404) return {Outcome::Kind::NotFound, {}, {}, {}};
  if (!response->success()) return Outcome::failed("PubChem returned HTTP " + status_with_reason(response->status));
  auto body = parse_json_value(response->body);
  if (!body) return Outcome::failed("PubChem JSON parse failed: " + body.error().display());
  Outcome found{Outcome::Kind::Found, {}, {}, {}};
  const Value::json_pointer pointer{std::string(PUBCHEM_PROPERTIES_POINTER)};
  const Value& doc = body.value();
  // A body without the properties object still counts as Found, with no names. judge then gives no
  // warning, because iupac_name is empty.
  if (!doc.contains(pointer)) return found;
  const Value& props = doc.at(pointer);
  if (!props.is_object()) return found;
  found.iupac_name = string_member(props, "IUPACName");
  found.title = string_member(props, "Title");
  return found;
}

// The warning, if any, that an outcome gives for one occurrence of its CAS text with the
// entry's substance name.
std::optional<CasWarning> judge(const Outcome& outcome, const std::string& cas, const std::string& sds_name) {
  switch (outcome.kind) {
    case Outcome::Kind::NotFound: return CasWarning::not_found(cas);
    case Outcome::Kind::Failed: return CasWarning::lookup_failed(cas, outcome.failure);
    case Outcome::Kind::Found: break;
  }
  // A name without Latin letters (Japanese, Chinese) cannot be compared with PubChem's.
  if (!outcome.iupac_name || sds_name.empty() || !has_latin_letter(sds_name)) return std::nullopt;
  if (names_similar(*outcome.iupac_name, sds_name)) return std::nullopt;
  // A sheet often gives the common name ("Zinc oxide" for "oxozinc"): PubChem's title.
  if (outcome.title && names_similar(*outcome.title, sds_name)) return std::nullopt;
  return CasWarning::name_mismatch(cas, *outcome.iupac_name, sds_name);
}

}  // namespace

// Gives an object with one key naming the kind, for example {"NotFound": {"cas": ...}}.
// NameMismatch adds pubchem_name and sds_name, and LookupFailed adds reason.
Value cas_warning_to_value(const CasWarning& w) {
  Value fields = Value::object();
  fields["cas"] = w.cas;
  Value out = Value::object();
  switch (w.kind) {
    case CasWarning::Kind::NotFound: out["NotFound"] = std::move(fields); break;
    case CasWarning::Kind::NameMismatch:
      fields["pubchem_name"] = w.pubchem_name;
      fields["sds_name"] = w.sds_name;
      out["NameMismatch"] = std::move(fields);
      break;
    case CasWarning::Kind::LookupFailed:
      fields["reason"] = w.reason;
      out["LookupFailed"] = std::move(fields);
      break;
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
  // Every refusal names the environment variable and quotes the given value, so the caller can see
  // what was rejected.
  auto refuse = [&](std::string why) -> Result<std::string, std::string> {
    return Err(var + ": " + why + " (got " + json_quoted(value) + ")");
  };
  auto parsed = parse_url(value);
  if (!parsed) return refuse("not a URL: " + parsed.error());
  const ParsedUrl& u = parsed.value();
  if (u.scheme != "http" && u.scheme != "https") return refuse("expected an http or https origin");
  if (u.host.empty()) return refuse("expected an origin with a host");
  // The path must be empty or a single empty segment, so a lone trailing "/" is accepted and
  // dropped from the result.
  const bool root_path = u.path.empty() || (u.path.size() == 1 && u.path[0].empty());
  if (!u.username.empty() || !u.password.empty() || !root_path || u.query || u.fragment ||
      u.opaque_path)
    return refuse("expected an origin, scheme://host[:port], without user, path, query or fragment");
  // Plain http is accepted only for a loopback host; any other host needs https.
  if (u.scheme == "http" && !is_loopback_host(u.host))
    return refuse("plain http is allowed only for a loopback host; use https");
  std::string origin = u.scheme + "://" + u.host;
  if (u.port) origin += ":" + std::to_string(*u.port);
  return origin;
}

Result<std::string, std::string> pubchem_origin() {
  const char* v = std::getenv(PUBCHEM_BASE_URL_VARIABLE);
  // An unset or empty variable means the default origin. Any other value must pass
  // parse_pubchem_origin or the lookup errors.
  if (v == nullptr || *v == '\0') return std::string(PUBCHEM_DEFAULT_ORIGIN);
  return parse_pubchem_origin(v);
}

// Compares word sets by shared words over all distinct words, with 0.5 as the bar. "zinc oxide"
// and "Zinc oxide powder" share 2 of 3 words (0.67), so they are similar. "zinc oxide" and
// "oxozinc" share 0 of 3, so they are not. An empty side returns false before the division, so
// `all` is never zero.
bool names_similar(std::string_view a, std::string_view b) {
  const std::set<std::string> wa = word_set(a);
  const std::set<std::string> wb = word_set(b);
  if (wa.empty() || wb.empty()) return false;
  std::size_t common = 0;
  for (const std::string& w : wa) common += wb.count(w);
  const std::size_t all = wa.size() + wb.size() - common;
  return static_cast<double>(common) / static_cast<double>(all) >= 0.5;
}

// Prefers the IUPAC name, then the CAS inventory name, then the generic name. A present but empty
// IUPAC name still wins and gives "", and "" makes judge skip the comparison.
std::string entry_substance_name(const CompositionCompositionAndConcentration& entry) {
  if (!entry.substance_identifiers || !entry.substance_identifiers->substance_names) return "";
  const auto& names = *entry.substance_identifiers->substance_names;
  if (names.iupac_name) return *names.iupac_name;
  if (names.cas_inventory_name) return *names.cas_inventory_name;
  if (names.generic_name) return *names.generic_name;
  return "";
}

// Counts ASCII letters and the code points U+00C0..U+024F except U+00D7 and U+00F7. The loop
// visits every code point even after a match.
bool has_latin_letter(std::string_view name) {
  bool found = false;
  for_each_code_point(name, [&](char32_t c, std::string_view) {
    const bool ascii_letter = (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z');
    const bool latin_letter = c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7;
    found = found || ascii_letter || latin_letter;
  });
  return found;
}

Result<std::vector<CasWarning>, std::string> enrich_with_pubchem(const SdsRoot& sheet,
                                                                 const PubChemSettings& settings) {
  // The client is built before the composition is checked, so a build failure is an error even for
  // a sheet without a composition.
  HttpClientOptions options;
  options.timeout = std::chrono::duration_cast<std::chrono::milliseconds>(PUBCHEM_TIMEOUT);
  // PubChem answers where it is asked: a redirect would take the lookup (and whatever
  // answers there) to a host nobody chose, so a 3xx is a failed lookup. A loopback origin
  // is this machine, never reached through a proxy.
  options.max_redirects = 0;
  options.direct_to_loopback = true;
  auto http = HttpClient::build(std::move(options));
  if (!http) return Err(http.error());
  std::vector<CasWarning> warnings;
  if (!sheet.composition || !sheet.composition->composition_and_concentration) return warnings;
  // With no callback set, failures are dropped silently. The "Extraction failed: " prefix is added
  // before the callback sees the text.
  auto report_failure = [&](std::string_view cas, const std::string& text) {
    if (settings.on_lookup_error) settings.on_lookup_error(cas, "Extraction failed: " + text);
  };
  // The cache is keyed by the exact CAS text. `lookups` counts only real requests, which
  // PUBCHEM_MAX_LOOKUPS caps.
  std::unordered_map<std::string, Outcome> outcomes;
  std::size_t lookups = 0;
  for (const auto& entry : *sheet.composition->composition_and_concentration) {
    const std::string name = entry_substance_name(entry);
    if (!entry.substance_identifiers) continue;
    const auto& identity = entry.substance_identifiers->substance_identity;
    if (!identity || !identity->cas_no || !identity->cas_no->full_text) continue;
    for (const std::string& cas : *identity->cas_no->full_text) {
      // A missing validator makes every CAS text invalid. An invalid text is reported and followed
      // by the pause, but it is neither cached nor warned about.
      if (!settings.is_valid_cas || !settings.is_valid_cas(cas)) {
        report_failure(cas, "Invalid CAS number: " + json_quoted(cas));
        std::this_thread::sleep_for(settings.pause);
        continue;
      }
      auto known = outcomes.find(cas);
      if (known == outcomes.end()) {
        if (lookups < PUBCHEM_MAX_LOOKUPS) {
          ++lookups;
          known = outcomes.emplace(cas, fetch(http.value(), settings, cas)).first;
          std::this_thread::sleep_for(settings.pause);
        } else {
          // Past the cap, the text is cached as Failed with NOT_LOOKED_UP_REASON, so it gets a
          // lookup-failed warning like a real failure.
          known = outcomes.emplace(cas, Outcome::failed(std::string(NOT_LOOKED_UP_REASON))).first;
        }
      }
      // Failures are reported on every occurrence, cached ones included. A CAS text that fails and
      // appears in two entries is therefore reported twice and warned twice.
      if (known->second.kind == Outcome::Kind::Failed) report_failure(cas, known->second.failure);
      if (auto warning = judge(known->second, cas, name)) warnings.push_back(std::move(*warning));
    }
  }
  return warnings;
}

// Searches the table one entry at a time. 503 gives "503 Service Unavailable", while a code not in
// the table, such as 499, gives "499 <unknown status code>".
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
