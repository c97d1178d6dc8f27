#include "net/fetch.hpp"

#include <unicode/ucnv.h>
#include <unicode/unistr.h>

#include <chrono>
#include <memory>
#include <stdexcept>

#include "net/host_guard.hpp"
#include "net/url.hpp"
#include "base/unicode.hpp"

namespace trelvik {

namespace {

constexpr std::string_view REFUSED = "URL points to a private/reserved address";

bool is_ascii_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

std::string_view trim_ascii(std::string_view s) {
  while (!s.empty() && is_ascii_space(s.front())) s.remove_prefix(1);
  while (!s.empty() && is_ascii_space(s.back())) s.remove_suffix(1);
  return s;
}

std::string too_large(std::uint64_t bytes) {
  return "URL response too large (" + std::to_string(bytes) + " bytes, limit 50 MB)";
}

// The "charset" parameter of a Content-Type value.
std::optional<std::string> charset_param(std::string_view content_type) {
  std::size_t pos = content_type.find(';');
  while (pos != std::string_view::npos) {
    std::size_t next = content_type.find(';', pos + 1);
    std::string_view param =
        content_type.substr(pos + 1, next == std::string_view::npos ? std::string_view::npos : next - pos - 1);
    pos = next;
    auto eq = param.find('=');
    if (eq == std::string_view::npos) continue;
    if (ascii_lower(trim_ascii(param.substr(0, eq))) != "charset") continue;
    std::string_view value = trim_ascii(param.substr(eq + 1));
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
      value = value.substr(1, value.size() - 2);
    value = trim_ascii(value);
    if (!value.empty()) return std::string(value);
  }
  return std::nullopt;
}

// A charset named inside a <meta> tag of the first 1024 bytes: <meta charset="x"> or
// <meta http-equiv="Content-Type" content="text/html; charset=x">.
std::optional<std::string> meta_charset(std::string_view body) {
  const std::string head = ascii_lower(body.substr(0, 1024));
  std::size_t pos = 0;
  while ((pos = head.find("<meta", pos)) != std::string::npos) {
    std::size_t end = head.find('>', pos);
    if (end == std::string::npos) end = head.size();
    std::string_view tag = std::string_view(head).substr(pos, end - pos);
    pos = end;
    std::size_t cs = tag.find("charset");
    if (cs == std::string_view::npos) continue;
    std::size_t i = cs + 7;
    while (i < tag.size() && is_ascii_space(tag[i])) ++i;
    if (i >= tag.size() || tag[i] != '=') continue;
    ++i;
    while (i < tag.size() && is_ascii_space(tag[i])) ++i;
    if (i < tag.size() && (tag[i] == '"' || tag[i] == '\'')) ++i;
    std::size_t start = i;
    while (i < tag.size() && !is_ascii_space(tag[i]) && tag[i] != '"' && tag[i] != '\'' && tag[i] != ';' &&
           tag[i] != '/')
      ++i;
    if (i > start) return std::string(tag.substr(start, i - start));
  }
  return std::nullopt;
}

// The ICU converter for a supported charset label (WHATWG label mapping); "" for UTF-8;
// none for a label outside the supported families.
std::optional<std::string> converter_for_label(std::string_view raw_label) {
  const std::string l = ascii_lower(trim_ascii(raw_label));
  auto any = [&](std::initializer_list<std::string_view> names) {
    for (auto n : names)
      if (l == n) return true;
    return false;
  };
  if (any({"utf-8", "utf8", "unicode-1-1-utf-8", "unicode11utf8", "unicode20utf8", "x-unicode20utf8"}))
    return std::string();
  if (any({"shift_jis", "shift-jis", "sjis", "x-sjis", "ms_kanji", "ms932", "cp932", "x-ms-cp932",
           "windows-31j", "csshiftjis", "cswindows31j"}))
    return std::string("windows-31j");
  if (any({"euc-jp", "eucjp", "x-euc-jp", "cseucpkdfmtjapanese"})) return std::string("EUC-JP");
  if (any({"gb18030", "gbk", "gb2312", "x-gbk", "cp936", "ms936", "windows-936", "csgb2312", "chinese",
           "csiso58gb231280", "gb_2312", "gb_2312-80", "iso-ir-58", "euc-cn"}))
    return std::string("GB18030");
  if (any({"big5", "big5-hkscs", "cn-big5", "csbig5", "x-x-big5", "cp950", "windows-950"}))
    return std::string("Big5-HKSCS");
  if (any({"us-ascii", "ascii", "ansi_x3.4-1968", "latin1", "l1", "cp819", "ibm819", "iso-ir-100",
           "csisolatin1", "x-cp1252", "cp1252"}))
    return std::string("windows-1252");
  // windows-125x, cp125x, x-cp125x
  for (std::string_view prefix : {"windows-", "x-cp", "cp"}) {
    if (l.size() == prefix.size() + 4 && l.compare(0, prefix.size(), prefix) == 0 &&
        l.compare(prefix.size(), 3, "125") == 0 && l.back() >= '0' && l.back() <= '8')
      return "windows-125" + std::string(1, l.back());
  }
  // ISO-8859-x: "iso-8859-2", "iso8859-2", "iso_8859-2", "iso88592", "iso_8859-2:1987"
  if (l.compare(0, 3, "iso") == 0) {
    std::size_t i = 3;
    if (i < l.size() && (l[i] == '-' || l[i] == '_')) ++i;
    if (l.compare(i, 4, "8859") == 0) {
      i += 4;
      if (i < l.size() && (l[i] == '-' || l[i] == '_')) ++i;
      std::size_t start = i;
      while (i < l.size() && l[i] >= '0' && l[i] <= '9') ++i;
      if (i > start && i - start <= 2 && (i == l.size() || l[i] == ':')) {
        const int part = std::stoi(l.substr(start, i - start));
        if (part == 1) return std::string("windows-1252");
        if (part == 9) return std::string("windows-1254");
        if (part == 11) return std::string("windows-874");
        if (part >= 2 && part <= 16 && part != 12) return "ISO-8859-" + std::to_string(part);
      }
    }
  }
  return std::nullopt;
}

std::optional<std::string> decode_with(std::string_view body, const std::string& converter) {
  UErrorCode err = U_ZERO_ERROR;
  UConverter* conv = ucnv_open(converter.c_str(), &err);
  if (U_FAILURE(err) || !conv) {
    if (converter == "Big5-HKSCS") return decode_with(body, "Big5");
    return std::nullopt;
  }
  std::unique_ptr<UConverter, decltype(&ucnv_close)> guard(conv, &ucnv_close);
  icu::UnicodeString text(body.data(), static_cast<int32_t>(body.size()), conv, err);
  if (U_FAILURE(err)) return std::nullopt;
  std::string out;
  text.toUTF8String(out);
  return out;
}

}  // namespace

const HttpClient& shared_http_client() {
  static const HttpClient* client = [] {
    HttpClientOptions options;
    options.timeout = std::chrono::seconds(PAGE_FETCH_TIMEOUT_SECONDS);
    options.max_redirects = 0;
    options.address_filter = [](const sockaddr* addr, socklen_t len) { return !is_refused_address(addr, len); };
    auto built = HttpClient::build(std::move(options));
    if (!built) throw std::runtime_error("failed to build shared HTTP client");
    // Leaked on purpose: it lives until the process ends.
    return new HttpClient(std::move(built).value());
  }();
  return *client;
}

std::optional<std::string> declared_page_charset(std::string_view body,
                                                 std::optional<std::string_view> content_type) {
  if (content_type) {
    if (auto cs = charset_param(*content_type)) return cs;
  }
  return meta_charset(body);
}

namespace {

// The converter decode_page_body reads `body` with; none when it reads it as UTF-8 (no
// charset declared, a UTF-8 label, or a label outside the supported families).
std::optional<std::string> page_converter(std::string_view body, std::optional<std::string_view> content_type) {
  const std::optional<std::string> label = declared_page_charset(body, content_type);
  if (!label) return std::nullopt;
  std::optional<std::string> converter = converter_for_label(*label);
  if (!converter || converter->empty()) return std::nullopt;
  return converter;
}

}  // namespace

std::string decode_page_body(std::string_view body, std::optional<std::string_view> content_type) {
  if (auto converter = page_converter(body, content_type)) {
    if (body.size() <= static_cast<std::size_t>(INT32_MAX)) {
      if (auto text = decode_with(body, *converter)) return std::move(*text);
    }
  }
  return utf8_lossy(body);
}

ConvertResult<FetchedPage> fetch_page(std::string_view url_text) {
  auto url = parse_url(url_text);
  if (!url) return Err(ConvertError::extraction("Invalid URL: " + url.error()));
  const std::optional<std::string> host = url->host_text();
  if (!host) return Err(ConvertError::extraction("URL has no host"));
  if (is_private_host(*host) || is_refused_host_name(*host))
    return Err(ConvertError::extraction(std::string(REFUSED)));
  // Through a proxy the connect-time screen sees only the proxy: the page's own addresses
  // are screened here, as this machine resolves the name.
  if (shared_http_client().proxy_for(url->scheme, *host) && resolves_to_refused_address(*host))
    return Err(ConvertError::extraction(std::string(REFUSED)));

  HttpRequest request;
  request.method = HttpMethod::Get;
  request.url = url->serialize(/*exclude_fragment=*/true);
  request.max_body_bytes = MAX_URL_RESPONSE_BYTES;
  request.skip_body_unless_success = true;
  auto response = shared_http_client().send(request);
  if (!response) {
    const HttpError& e = response.error();
    switch (e.kind) {
      case HttpError::Kind::AddressRefused:
        return Err(ConvertError::extraction(std::string(REFUSED)));
      case HttpError::Kind::TooLarge:
        return Err(ConvertError::extraction(too_large(e.size)));
      case HttpError::Kind::Body:
        return Err(ConvertError::extraction("response body failed: " + e.message));
      case HttpError::Kind::InvalidRequest:
      case HttpError::Kind::Send:
        break;
    }
    return Err(ConvertError::extraction("HTTP GET failed: " + e.message));
  }
  if (!response->success())
    return Err(ConvertError::extraction("HTTP GET failed: status " + std::to_string(response->status)));

  return FetchedPage{std::move(response->body), response->header("content-type")};
}

bool page_read_as_utf8(std::string_view body, std::optional<std::string_view> content_type) {
  return !page_converter(body, content_type);
}

}  // namespace trelvik
