#pragma once
// The HTTP client of the library (libcurl): GET and POST with headers and a body, the
// status, the declared content length, the body bytes under an optional size cap, a
// total and a connect time limit, a redirect policy, http and https only, the system's
// trusted root certificates and proxies from the environment.
//
// One HttpClient may be used from several threads at once. It keeps a small pool of
// idle curl handles, and with them their open connections, so that later requests to
// the same site reuse connections. Copies share the pool. A process forked from this one
// starts every client's pool empty and never uses a connection of its parent's.
#include <sys/socket.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.hpp"

namespace trelvik {

struct HttpHeader {
  std::string name;
  std::string value;
};

enum class HttpMethod { Get, Post };

struct HttpRequest {
  HttpMethod method = HttpMethod::Get;
  std::string url;                  // absolute http or https URL
  std::vector<HttpHeader> headers;  // sent in this order, after nothing of the client's own
  std::string body;                 // POST only
  // A body (declared or received) longer than this fails with HttpError::Kind::TooLarge.
  std::optional<std::uint64_t> max_body_bytes;
  // When set, a final response whose status is outside 200..299 is returned as soon as
  // its header has arrived, with an empty body (the body is not read, its size not
  // checked).
  bool skip_body_unless_success = false;
};

struct HttpResponse {
  int status = 0;
  // The Content-Length the final response declared, when it declared one.
  std::optional<std::uint64_t> content_length;
  std::vector<HttpHeader> headers;  // the final response's header fields, in order
  std::string body;                 // raw bytes

  // The value of the first header field of that name (ASCII case-insensitive).
  std::optional<std::string> header(std::string_view name) const;
  bool success() const { return status >= 200 && status <= 299; }
};

struct HttpError {
  enum class Kind {
    InvalidRequest,  // not sent: bad URL, scheme other than http/https, bad header name or value
    AddressRefused,  // not sent: the client's address filter refused every address tried
    Send,            // no response: name resolution, connection, TLS, time limit
    Body,            // the response's header arrived, reading its body failed
    TooLarge,        // the declared or received body is longer than max_body_bytes
  };
  Kind kind = Kind::Send;
  std::string message;  // the client's own text for the failure
  // TooLarge: the declared Content-Length (announced = true) or the bytes received so far.
  std::uint64_t size = 0;
  bool announced = false;
  // The status of the response when its header had arrived (Body, TooLarge), else 0.
  int status = 0;
};

// Decides whether a direct connection to `addr` may be made; false refuses it.
using AddressFilter = std::function<bool(const sockaddr* addr, socklen_t len)>;

struct HttpClientOptions {
  // Total time of one request, from connecting to the end of the body (none: no limit).
  std::optional<std::chrono::milliseconds> timeout;
  // Time to establish the connection (none: libcurl's default).
  std::optional<std::chrono::milliseconds> connect_timeout;
  // Redirects followed per request; 0: a 3xx reply is the final response.
  int max_redirects = 10;
  // Checked on every address the client is about to connect to directly (not used when
  // the request goes through a proxy). When it refuses one, the request fails with
  // AddressRefused and no further address is tried.
  AddressFilter address_filter;
  // When set, a request to a loopback host (is_loopback_host) always goes direct, whatever
  // the proxy variables say: what is sent to this machine must not travel through a proxy.
  bool direct_to_loopback = false;
};

class HttpClient {
 public:
  // Fails only when libcurl cannot be initialised; the text says why.
  static Result<HttpClient, std::string> build(HttpClientOptions options = {});

  // Sends the request and reads the whole reply. Never throws for network failures.
  Result<HttpResponse, HttpError> send(const HttpRequest& request) const;

  Result<HttpResponse, HttpError> get(std::string url, std::vector<HttpHeader> headers = {},
                                      std::optional<std::uint64_t> max_body_bytes = {}) const;
  // POST with `body`; adds "content-type: application/json" unless `headers` name a
  // content type.
  Result<HttpResponse, HttpError> post_json(std::string url, std::vector<HttpHeader> headers,
                                            std::string body,
                                            std::optional<std::uint64_t> max_body_bytes = {}) const;

  const HttpClientOptions& options() const;

  // The proxy this client sends a request to `scheme`://`host` through (none: direct),
  // as send decides it: the environment's proxy variables (select_proxy), unless the
  // client sends loopback requests direct.
  std::optional<std::string> proxy_for(std::string_view scheme, std::string_view host) const;

  struct Impl;

 private:
  explicit HttpClient(std::shared_ptr<Impl> impl) : impl_(std::move(impl)) {}
  std::shared_ptr<Impl> impl_;
};

// True when `value` may be sent as a header value: no CR, LF, NUL or other control
// character but TAB.
bool is_valid_header_value(std::string_view value);
// True when `name` is a non-empty HTTP token.
bool is_valid_header_name(std::string_view name);

// True for "localhost" (ASCII case-insensitive), a dotted-decimal IPv4 address in
// 127.0.0.0/8 and the IPv6 loopback address (bracketed or bare, in any notation).
bool is_loopback_host(std::string_view host);

// The proxy a request to `scheme`://`host` goes through, read from the environment
// through `getenv`: HTTP_PROXY/http_proxy (for http; the upper-case one is ignored when
// REQUEST_METHOD is set), HTTPS_PROXY/https_proxy (for https), then ALL_PROXY/all_proxy;
// upper case before lower case, empty values count as unset. NO_PROXY/no_proxy (a comma
// list of "*", domain names matching themselves and their subdomains, IP addresses and
// CIDR blocks) excludes hosts. `host` is bare (an IPv6 address without brackets).
using EnvLookup = std::function<const char*(const char* name)>;
std::optional<std::string> select_proxy(std::string_view scheme, std::string_view host,
                                        const EnvLookup& getenv_fn);

}  // namespace trelvik
