#pragma once
// URL guard and page fetch: screens the URL's host, fetches the page with
// the process-wide HTTP client (no redirects, 60 s), limits its size and decodes it.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/error.hpp"
#include "net/http.hpp"

namespace trelvik {

// The largest accepted page, tested on the announced length and on the body.
inline constexpr std::uint64_t MAX_URL_RESPONSE_BYTES = 52'428'800;
// Total time of one page request.
inline constexpr int PAGE_FETCH_TIMEOUT_SECONDS = 60;

// SHARED_HTTP_CLIENT: built on the first call (thread-safe), kept until the process
// ends. Total time limit 60 s, no redirects followed, no default headers, proxies from
// the environment, and the connect-time address screen (is_refused_address) on direct
// connections. A failure to build it throws std::runtime_error
// "failed to build shared HTTP client" (a fault).
const HttpClient& shared_http_client();

// A fetched page as the server sent it.
struct FetchedPage {
  std::string body;                         // the raw bytes
  std::optional<std::string> content_type;  // the Content-Type header's value, if any

  std::optional<std::string_view> content_type_view() const {
    return content_type ? std::optional<std::string_view>(*content_type) : std::nullopt;
  }
};

// The page at `url`, undecoded. Blocking: the request runs on the calling thread. Every
// failure is ConvertError::Extraction: "Invalid URL: {}", "URL has no host",
// "URL points to a private/reserved address", "HTTP GET failed: {}",
// "HTTP GET failed: status {}", "URL response too large ({} bytes, limit 50 MB)",
// "response body failed: {}".
ConvertResult<FetchedPage> fetch_page(std::string_view url);

// The charset a page declares: the "charset" parameter of `content_type` (the
// Content-Type header's value), else a <meta> charset within the first 1024 bytes of
// `body`; none when neither names one.
std::optional<std::string> declared_page_charset(std::string_view body,
                                                 std::optional<std::string_view> content_type);

// The page body as UTF-8: decoded with the declared charset when it is one of the
// supported families (Shift_JIS, EUC-JP, GB18030/GBK/GB2312, Big5, ISO-8859-x,
// windows-125x), else (none declared, UTF-8, an unknown name) as UTF-8 with every
// invalid byte replaced by U+FFFD.
std::string decode_page_body(std::string_view body, std::optional<std::string_view> content_type);

// True when decode_page_body reads `body` as UTF-8: no charset declared, a UTF-8 label, or
// a label outside the supported families.
bool page_read_as_utf8(std::string_view body, std::optional<std::string_view> content_type);

}  // namespace trelvik
