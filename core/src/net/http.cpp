/*
 * Sends HTTP GET and POST requests for HttpClient through libcurl and turns each outcome into a
 * response or an HttpError. send checks the URL and headers, picks a proxy, takes a pooled easy
 * handle from Impl, sets it up and runs it. The callbacks on_header, on_body and on_open_socket
 * all write into one Transfer on send's stack, which send then reads to build the result. Each
 * Impl keeps a few idle handles so their connections are reused, and registers itself, like every
 * socket its handles open, in a process-wide ForkRegistry. Locks are taken registry first, client
 * second, and libcurl work on a handle runs with neither held, because closing a socket takes the
 * registry lock.
 */
#include "net/http.hpp"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <netinet/in.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <unordered_set>

#include "base/unicode.hpp"
#include "platform/fork_safe.hpp"

namespace trelvik {

namespace {

// release keeps at most this many idle handles per client; a handle returned beyond that is
// cleaned up at once, closing its connections.
constexpr std::size_t MAX_IDLE_HANDLES = 8;

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Strips spaces and tabs at the front, and also CR and LF at the back, so a raw header line loses
// its line ending: " 42\r\n" gives "42".
std::string_view trim_ows(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
    s.remove_suffix(1);
  return s;
}

// libcurl's global setup runs once per process, from the first build; its result is kept so every
// later build reports the same failure.
std::once_flag g_curl_init_once;
CURLcode g_curl_init_rc = CURLE_OK;

// ---- fork ---------------------------------------------------------------------------

// Every client's pool of idle handles, and every socket a handle of ours has open. A
// process forked from this one (a worker of a process pool, say) has copies of those
// sockets: were it to send on one, its request and the parent's would share one
// connection and each could read the other's reply. So the child closes its copies
// (closing a copy sends nothing, unlike a TLS shutdown through libcurl), forgets the
// handles (never cleaned up there: that would touch the connections) and connects anew.
// The locks are held across fork, so that the child never sees a list half-changed.
struct ForkRegistry {
  // Guards both sets. lock_for_fork takes it before any client's mutex, so no code may hold a
  // client's mutex while waiting for this one.
  std::mutex mu;
  // Added by the Impl constructor and removed by its destructor.
  std::unordered_set<HttpClient::Impl*> clients;
  // Filled by on_open_socket and emptied by on_close_socket, so it holds the descriptors our
  // handles have open right now.
  std::unordered_set<curl_socket_t> sockets;

  void lock_for_fork();
  void unlock_after_fork();
  void renew_in_child();
};

// Never destroyed: sockets close up to the end.
ForkRegistry& fork_registry() { return fork_safe_instance<ForkRegistry>(); }

// ---- proxies ------------------------------------------------------------------------

const char* env_value(const EnvLookup& getenv_fn, const char* name) {
  // An empty value counts as unset.
  const char* v = getenv_fn(name);
  return (v && *v) ? v : nullptr;
}

// Parses an IPv4 or IPv6 address text into 16 bytes (IPv4 in the first 4); returns the
// number of address bits (32 or 128), 0 when it is no address.
int parse_ip(std::string_view text, unsigned char out[16]) {
  // Copied because inet_pton needs a NUL-terminated text; one pair of surrounding brackets is
  // removed first.
  std::string s(text);
  if (s.size() >= 2 && s.front() == '[' && s.back() == ']') s = s.substr(1, s.size() - 2);
  // Zeroed so that an IPv4 address fills the first 4 bytes and the rest stays 0.
  std::memset(out, 0, 16);
  if (inet_pton(AF_INET, s.c_str(), out) == 1) return 32;
  if (inet_pton(AF_INET6, s.c_str(), out) == 1) return 128;
  return 0;
}

bool prefix_match(const unsigned char* a, const unsigned char* b, int bits) {
  int full = bits / 8;
  if (std::memcmp(a, b, static_cast<std::size_t>(full)) != 0) return false;
  int rest = bits % 8;
  if (rest == 0) return true;
  unsigned char mask = static_cast<unsigned char>(0xFF << (8 - rest));
  return (a[full] & mask) == (b[full] & mask);
}

// The host is lowercased once; each comma-separated entry is trimmed and lowercased. Because the
// loop runs while pos <= size, the entry after the last comma is read too, and a trailing comma
// only yields an empty entry that is skipped.
bool no_proxy_matches(std::string_view list, std::string_view host) {
  const std::string h = ascii_lower(host);
  unsigned char host_ip[16];
  const int host_bits = parse_ip(h, host_ip);
  std::size_t pos = 0;
  while (pos <= list.size()) {
    std::size_t comma = list.find(',', pos);
    if (comma == std::string_view::npos) comma = list.size();
    std::string entry = ascii_lower(trim_ows(list.substr(pos, comma - pos)));
    pos = comma + 1;
    if (entry.empty()) continue;
    if (entry == "*") return true;
    // An IP address or CIDR block.
    std::string addr = entry;
    int prefix = -1;
    if (auto slash = entry.find('/'); slash != std::string::npos) {
      addr = entry.substr(0, slash);
      const std::string bits = entry.substr(slash + 1);
      if (bits.empty() || bits.size() > 3 || !std::all_of(bits.begin(), bits.end(), is_digit)) continue;
      prefix = std::stoi(bits);
    }
    unsigned char entry_ip[16];
    const int entry_bits = parse_ip(addr, entry_ip);
    if (entry_bits != 0) {
      // No prefix means the whole address must match. A prefix wider than the family is skipped
      // (/33 for IPv4), and an IPv4 entry never matches an IPv6 host, ::ffff: forms included.
      if (prefix < 0) prefix = entry_bits;
      if (prefix > entry_bits) continue;
      if (host_bits == entry_bits && prefix_match(host_ip, entry_ip, prefix)) return true;
      continue;
    }
    // A slash after something that is no address is not read as a domain.
    if (prefix >= 0) continue;
    // A domain: itself and its subdomains; a leading dot is optional.
    std::string_view d = entry;
    // ".example.com" and "example.com" both match "example.com" and "a.example.com";
    // "badexample.com" fails because the byte before the suffix must be a dot.
    if (!d.empty() && d.front() == '.') d.remove_prefix(1);
    if (d.empty()) continue;
    if (h == d) return true;
    if (h.size() > d.size() && h.compare(h.size() - d.size(), d.size(), d) == 0 &&
        h[h.size() - d.size() - 1] == '.')
      return true;
  }
  return false;
}

// ---- requests -----------------------------------------------------------------------

struct Transfer {
  // Points at the client's options: on_header reads max_redirects, on_open_socket the address
  // filter.
  const HttpClientOptions* options = nullptr;
  std::optional<std::uint64_t> cap;
  bool skip_body_unless_success = false;
  bool body_skipped = false;
  // Set by send only when the request goes direct and a filter is configured.
  bool filter_addresses = false;
  // Sticky: once one address is refused, on_open_socket refuses every later one, so libcurl's
  // fallback to another address of the name cannot connect.
  bool address_refused = false;
  // The header block being received.
  int block_status = 0;
  std::vector<HttpHeader> block_headers;
  // Set when the final header block ends; later header lines (trailers) are then ignored.
  bool headers_done = false;
  HttpResponse response;
  bool too_large = false;
  std::uint64_t too_large_size = 0;
  // True when the limit was hit by the declared Content-Length in on_header, false when on_body
  // counted the bytes.
  bool too_large_announced = false;
};

// Every Content-Length field must be 1 to 19 digits (19 nines still fit in 64 bits) and all must
// agree: "5" twice gives 5, "5" and "6" or "5x" give none.
std::optional<std::uint64_t> parse_content_length(const std::vector<HttpHeader>& headers) {
  std::optional<std::uint64_t> result;
  for (const auto& h : headers) {
    if (!ascii_iequals(h.name, "content-length")) continue;
    std::string_view v = trim_ows(h.value);
    if (v.empty() || v.size() > 19 || !std::all_of(v.begin(), v.end(), is_digit)) return std::nullopt;
    std::uint64_t n = std::strtoull(std::string(v).c_str(), nullptr, 10);
    if (result && *result != n) return std::nullopt;
    result = n;
  }
  return result;
}

bool block_has_location(const std::vector<HttpHeader>& headers) {
  return std::any_of(headers.begin(), headers.end(),
                     [](const HttpHeader& h) { return ascii_iequals(h.name, "location"); });
}

// libcurl calls this once per header line, for every response of a redirect chain and every
// informational reply. Returning n goes on; returning 0 aborts the transfer, and curl_easy_perform
// then fails.
size_t on_header(char* data, size_t size, size_t nitems, void* userp) {
  auto* t = static_cast<Transfer*>(userp);
  const size_t n = size * nitems;
  if (t->headers_done) return n;  // trailers
  std::string_view line(data, n);
  // A status line opens a new block. The three bytes after the first space are the status:
  // "HTTP/1.1 404 Not Found" gives 404; anything else leaves 0.
  if (line.rfind("HTTP/", 0) == 0) {
    t->block_headers.clear();
    t->block_status = 0;
    auto sp = line.find(' ');
    if (sp != std::string_view::npos && sp + 4 <= line.size()) {
      std::string_view code = line.substr(sp + 1, 3);
      if (std::all_of(code.begin(), code.end(), is_digit))
        t->block_status = std::atoi(std::string(code).c_str());
    }
    return n;
  }
  std::string_view content = trim_ows(line);
  if (content.empty()) {
    // End of a header block. Informational replies and redirects that will be followed
    // are not the final response.
    const int st = t->block_status;
    // These tests must match send's FOLLOWLOCATION setting: a 3xx with Location is skipped only
    // when libcurl will follow it, and with max_redirects 0 it becomes the final response.
    if (st >= 100 && st <= 199) return n;
    if (st >= 300 && st <= 399 && t->options->max_redirects > 0 && block_has_location(t->block_headers))
      return n;
    t->headers_done = true;
    t->response.status = st;
    t->response.headers = std::move(t->block_headers);
    t->response.content_length = parse_content_length(t->response.headers);
    // send checks body_skipped before libcurl's result, so the failure this abort causes is not
    // reported.
    if (t->skip_body_unless_success && !t->response.success()) {
      t->body_skipped = true;
      return 0;  // stop here: the caller does not want this body
    }
    // Cap 1000 and Content-Length 5000: TooLarge with size 5000 and announced true, before one
    // body byte is read.
    if (t->cap && t->response.content_length && *t->response.content_length > *t->cap) {
      t->too_large = true;
      t->too_large_size = *t->response.content_length;
      t->too_large_announced = true;
      return 0;  // abort before the body
    }
    return n;
  }
  auto colon = line.find(':');
  // Lines without a colon are dropped.
  if (colon == std::string_view::npos) return n;
  t->block_headers.push_back(
      {std::string(trim_ows(line.substr(0, colon))), std::string(trim_ows(line.substr(colon + 1)))});
  return n;
}

// The total is checked before appending, so the body never passes the cap. Cap 10, 8 bytes held, a
// 5-byte chunk: total 13, nothing appended, size 13, and returning 0 ends the transfer.
size_t on_body(char* data, size_t size, size_t nmemb, void* userp) {
  auto* t = static_cast<Transfer*>(userp);
  const size_t n = size * nmemb;
  const std::uint64_t total = t->response.body.size() + static_cast<std::uint64_t>(n);
  if (t->cap && total > *t->cap) {
    t->too_large = true;
    t->too_large_size = total;
    t->too_large_announced = false;
    return 0;
  }
  t->response.body.append(data, n);
  return n;
}

// Only sockets for a connection to a peer are screened. SOCK_CLOEXEC keeps the descriptor out of
// programs this process executes; each opened descriptor is registered for the fork handlers.
curl_socket_t on_open_socket(void* clientp, curlsocktype purpose, curl_sockaddr* address) {
  auto* t = static_cast<Transfer*>(clientp);
  if (purpose == CURLSOCKTYPE_IPCXN && t->filter_addresses) {
    if (t->address_refused ||
        !t->options->address_filter(&address->addr, static_cast<socklen_t>(address->addrlen))) {
      t->address_refused = true;
      return CURL_SOCKET_BAD;
    }
  }
  const curl_socket_t fd = ::socket(address->family, address->socktype | SOCK_CLOEXEC, address->protocol);
  if (fd != CURL_SOCKET_BAD) {
    ForkRegistry& registry = fork_registry();
    std::lock_guard lk(registry.mu);
    registry.sockets.insert(fd);
  }
  return fd;
}

// libcurl keeps this callback with the connection, whichever request later closes it.
int on_close_socket(void*, curl_socket_t fd) {
  {
    ForkRegistry& registry = fork_registry();
    std::lock_guard lk(registry.mu);
    registry.sockets.erase(fd);
  }
  return ::close(fd);
}

}  // namespace

// ---- client -------------------------------------------------------------------------

struct HttpClient::Impl {
  // Set once by build, right after construction.
  HttpClientOptions options;
  // Guards idle only.
  std::mutex mu;
  std::vector<CURL*> idle;

  // The registry's lock is released before anything else; the destructor likewise unregisters
  // first and cleans up handles after letting it go, since cleanup closes sockets through
  // on_close_socket, which takes it again.
  Impl() {
    ForkRegistry& registry = fork_registry();
    std::lock_guard lk(registry.mu);
    registry.clients.insert(this);
  }

  ~Impl() {
    {
      ForkRegistry& registry = fork_registry();
      std::lock_guard lk(registry.mu);
      registry.clients.erase(this);
    }
    for (CURL* h : idle) curl_easy_cleanup(h);
  }

  // The most recently released handle is reused first. curl_easy_reset clears the previous
  // request's options but keeps the handle's open connections, which is what the pool is for. An
  // empty pool gives a fresh handle, or null when libcurl cannot make one.
  CURL* acquire() {
    CURL* h = nullptr;
    {
      std::lock_guard lk(mu);
      if (idle.empty()) return curl_easy_init();
      h = idle.back();
      idle.pop_back();
    }
    // Outside the lock, as libcurl's own work on a handle always is here: the fork
    // handlers take the registry's lock before this one.
    curl_easy_reset(h);
    return h;
  }

  void release(CURL* h) {
    {
      std::lock_guard lk(mu);
      if (idle.size() < MAX_IDLE_HANDLES) {
        idle.push_back(h);
        return;
      }
    }
    curl_easy_cleanup(h);  // outside the lock: closing its connections takes the registry's
  }
};

namespace {

// Registry lock first, then every client's; with all of them held no other thread is midway
// through changing a pool or the socket set.
void ForkRegistry::lock_for_fork() {
  mu.lock();
  for (HttpClient::Impl* c : clients) c->mu.lock();
}

void ForkRegistry::unlock_after_fork() {
  for (HttpClient::Impl* c : clients) c->mu.unlock();
  mu.unlock();
}

// The inherited sockets are closed directly, not through libcurl, and the idle handles are
// forgotten without cleanup. The mutexes, locked at the fork, are replaced by new unlocked ones
// built over them.
void ForkRegistry::renew_in_child() {
  for (curl_socket_t fd : sockets) ::close(fd);
  sockets.clear();
  for (HttpClient::Impl* c : clients) {
    c->idle.clear();  // the handles are left as they are, never used again
    new (&c->mu) std::mutex();
  }
  new (&mu) std::mutex();
}

}  // namespace

// Linear search; the first field of that name wins.
std::optional<std::string> HttpResponse::header(std::string_view name) const {
  for (const auto& h : headers)
    if (ascii_iequals(h.name, name)) return h.value;
  return std::nullopt;
}

// Bytes 0x80 and above pass, so UTF-8 text is accepted.
bool is_valid_header_value(std::string_view value) {
  for (unsigned char c : value)
    if ((c < 0x20 && c != '\t') || c == 0x7F) return false;
  return true;
}

bool is_valid_header_name(std::string_view name) {
  if (name.empty()) return false;
  static constexpr std::string_view TOKEN_PUNCT = "!#$%&'*+-.^_`|~";
  for (char c : name) {
    const bool ok = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                    TOKEN_PUNCT.find(c) != std::string_view::npos;
    if (!ok) return false;
  }
  return true;
}

bool is_loopback_host(std::string_view host) {
  if (ascii_iequals(host, "localhost")) return true;
  if (host.size() >= 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
  if (host.empty() || host.size() > 64) return false;
  const std::string bare(host);
  in6_addr v6{};
  if (inet_pton(AF_INET6, bare.c_str(), &v6) == 1) return IN6_IS_ADDR_LOOPBACK(&v6);
  in_addr v4{};
  if (inet_pton(AF_INET, bare.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
  return false;
}

// NO_PROXY is consulted first, on the host without brackets; when set, NO_PROXY replaces no_proxy
// rather than joining it. A scheme other than http or https goes straight to ALL_PROXY.
std::optional<std::string> select_proxy(std::string_view scheme, std::string_view host,
                                        const EnvLookup& getenv_fn) {
  std::string bare(host);
  if (bare.size() >= 2 && bare.front() == '[' && bare.back() == ']') bare = bare.substr(1, bare.size() - 2);
  const char* no_proxy = env_value(getenv_fn, "NO_PROXY");
  if (!no_proxy) no_proxy = env_value(getenv_fn, "no_proxy");
  if (no_proxy && no_proxy_matches(no_proxy, bare)) return std::nullopt;

  const char* proxy = nullptr;
  if (scheme == "http") {
    // A CGI request can set HTTP_PROXY from its Proxy header ("httpoxy").
    if (!env_value(getenv_fn, "REQUEST_METHOD")) proxy = env_value(getenv_fn, "HTTP_PROXY");
    if (!proxy) proxy = env_value(getenv_fn, "http_proxy");
  } else if (scheme == "https") {
    proxy = env_value(getenv_fn, "HTTPS_PROXY");
    if (!proxy) proxy = env_value(getenv_fn, "https_proxy");
  }
  if (!proxy) proxy = env_value(getenv_fn, "ALL_PROXY");
  if (!proxy) proxy = env_value(getenv_fn, "all_proxy");
  if (!proxy) return std::nullopt;
  return std::string(proxy);
}

// The probe handle goes into the pool, so the first request reuses it instead of making another.
Result<HttpClient, std::string> HttpClient::build(HttpClientOptions options) {
  std::call_once(g_curl_init_once, [] { g_curl_init_rc = curl_global_init(CURL_GLOBAL_DEFAULT); });
  if (g_curl_init_rc != CURLE_OK) return Err(std::string(curl_easy_strerror(g_curl_init_rc)));
  auto impl = std::make_shared<Impl>();
  impl->options = std::move(options);
  // Check that a handle can be made at all.
  CURL* probe = curl_easy_init();
  if (!probe) return Err(std::string("curl_easy_init failed"));
  impl->release(probe);
  return HttpClient(std::move(impl));
}

const HttpClientOptions& HttpClient::options() const { return impl_->options; }

// The host is tested as given, bracketed or bare; is_loopback_host accepts both.
std::optional<std::string> HttpClient::proxy_for(std::string_view scheme, std::string_view host) const {
  if (impl_->options.direct_to_loopback && is_loopback_host(host)) return std::nullopt;
  return select_proxy(scheme, host, [](const char* n) { return std::getenv(n); });
}

Result<HttpResponse, HttpError> HttpClient::get(std::string url, std::vector<HttpHeader> headers,
                                                std::optional<std::uint64_t> max_body_bytes) const {
  HttpRequest req;
  req.method = HttpMethod::Get;
  req.url = std::move(url);
  req.headers = std::move(headers);
  req.max_body_bytes = max_body_bytes;
  return send(req);
}

// The caller's content type is found case-insensitively; the one added uses a lower-case name.
Result<HttpResponse, HttpError> HttpClient::post_json(std::string url, std::vector<HttpHeader> headers,
                                                      std::string body,
                                                      std::optional<std::uint64_t> max_body_bytes) const {
  HttpRequest req;
  req.method = HttpMethod::Post;
  req.url = std::move(url);
  req.headers = std::move(headers);
  if (std::none_of(req.headers.begin(), req.headers.end(),
                   [](const HttpHeader& h) { return ascii_iequals(h.name, "content-type"); }))
    req.headers.push_back({"content-type", "application/json"});
  req.body = std::move(body);
  req.max_body_bytes = max_body_bytes;
  return send(req);
}

namespace {

HttpError invalid(std::string message) {
  HttpError e;
  e.kind = HttpError::Kind::InvalidRequest;
  e.message = std::move(message);
  return e;
}

// Owns a parsed URL; h may be null, which send checks. part gives none when the component is
// absent or unreadable, and frees libcurl's copy of the text.
struct UrlHandle {
  CURLU* h = curl_url();
  ~UrlHandle() { curl_url_cleanup(h); }
  std::optional<std::string> part(CURLUPart p) const {
    char* s = nullptr;
    if (curl_url_get(h, p, &s, 0) != CURLUE_OK || !s) return std::nullopt;
    std::string out(s);
    curl_free(s);
    return out;
  }
};

struct HeaderList {
  curl_slist* list = nullptr;
  ~HeaderList() { curl_slist_free_all(list); }
  // curl_slist_append gives null on failure and leaves the old list intact, so the list stays
  // owned and freed by the destructor.
  bool add(const std::string& line) {
    curl_slist* next = curl_slist_append(list, line.c_str());
    if (!next) return false;
    list = next;
    return true;
  }
};

}  // namespace

Result<HttpResponse, HttpError> HttpClient::send(const HttpRequest& request) const {
  // Everything is checked before a byte is sent.
  if (request.url.find('\0') != std::string::npos) return Err(invalid("invalid URL: NUL byte"));
  UrlHandle url;
  if (!url.h) return Err(invalid("out of memory"));
  if (CURLUcode uc = curl_url_set(url.h, CURLUPART_URL, request.url.c_str(), 0); uc != CURLUE_OK)
    return Err(invalid(std::string("invalid URL: ") + curl_url_strerror(uc)));
  const std::string scheme = ascii_lower(url.part(CURLUPART_SCHEME).value_or(""));
  if (scheme != "http" && scheme != "https")
    return Err(invalid("URL scheme is not allowed: " + scheme));
  // An IPv6 host may come with brackets; proxy_for and select_proxy accept that form.
  const std::string host = url.part(CURLUPART_HOST).value_or("");
  if (host.empty()) return Err(invalid("URL has no host"));

  HeaderList headers;
  bool has_content_type = false;
  for (const auto& h : request.headers) {
    if (!is_valid_header_name(h.name)) return Err(invalid("invalid header name"));
    if (!is_valid_header_value(h.value))
      return Err(invalid("invalid header value for \"" + h.name + "\""));
    if (ascii_iequals(h.name, "content-type")) has_content_type = true;
    // "Name;" is libcurl's form of a header with an empty value.
    if (!headers.add(h.value.empty() ? h.name + ";" : h.name + ": " + h.value))
      return Err(invalid("out of memory"));
  }
  if (request.method == HttpMethod::Post) {
    // A header name with a colon and no value stops libcurl from sending its own: "Content-Type:"
    // drops its default form type, "Expect:" its 100-continue wait.
    if (!has_content_type && !headers.add("Content-Type:")) return Err(invalid("out of memory"));
    if (!headers.add("Expect:")) return Err(invalid("out of memory"));
  }

  const std::optional<std::string> proxy = proxy_for(scheme, host);

  Transfer t;
  t.options = &impl_->options;
  t.cap = request.max_body_bytes;
  t.skip_body_unless_success = request.skip_body_unless_success;
  // Through a proxy the socket goes to the proxy, so the filter would judge the proxy's address,
  // not the target's.
  t.filter_addresses = !proxy && static_cast<bool>(impl_->options.address_filter);

  CURL* h = impl_->acquire();
  if (!h) return Err(invalid("curl_easy_init failed"));
  // The buffer lives on this stack, so it is detached again before the handle goes back to the
  // pool.
  char errbuf[CURL_ERROR_SIZE] = {0};
  curl_easy_setopt(h, CURLOPT_CURLU, url.h);
  curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errbuf);
  // An empty proxy turns proxies off, and an empty NOPROXY makes libcurl ignore its own
  // environment list, so select_proxy alone decides the route.
  curl_easy_setopt(h, CURLOPT_PROXY, proxy ? proxy->c_str() : "");
  curl_easy_setopt(h, CURLOPT_NOPROXY, "");
  // Keeps a proxy's CONNECT reply out of on_header, where its 200 block would become the final
  // response.
  curl_easy_setopt(h, CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
  if (impl_->options.max_redirects > 0) {
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(h, CURLOPT_MAXREDIRS, static_cast<long>(impl_->options.max_redirects));
  } else {
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 0L);
  }
  if (impl_->options.timeout)
    curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, static_cast<long>(impl_->options.timeout->count()));
  if (impl_->options.connect_timeout)
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(impl_->options.connect_timeout->count()));
  curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers.list);
  if (request.method == HttpMethod::Post) {
    curl_easy_setopt(h, CURLOPT_POST, 1L);
    // libcurl reads the body in place from request, which outlives curl_easy_perform; the explicit
    // size also sends any NUL bytes.
    curl_easy_setopt(h, CURLOPT_POSTFIELDS, request.body.data());
    curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
  } else {
    curl_easy_setopt(h, CURLOPT_HTTPGET, 1L);
  }
  curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, on_header);
  curl_easy_setopt(h, CURLOPT_HEADERDATA, &t);
  curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, on_body);
  curl_easy_setopt(h, CURLOPT_WRITEDATA, &t);
  curl_easy_setopt(h, CURLOPT_OPENSOCKETFUNCTION, on_open_socket);
  curl_easy_setopt(h, CURLOPT_OPENSOCKETDATA, &t);
  curl_easy_setopt(h, CURLOPT_CLOSESOCKETFUNCTION, on_close_socket);
  // on_close_socket needs no data, since it may run for a later request that closes this
  // connection.
  curl_easy_setopt(h, CURLOPT_CLOSESOCKETDATA, nullptr);

  // Blocks this thread; all callbacks run here and write into t.
  const CURLcode rc = curl_easy_perform(h);
  // Nothing of this request may outlive it inside the pooled handle.
  curl_easy_setopt(h, CURLOPT_CURLU, nullptr);
  curl_easy_setopt(h, CURLOPT_HTTPHEADER, nullptr);
  curl_easy_setopt(h, CURLOPT_ERRORBUFFER, nullptr);
  impl_->release(h);

  // Checked first: the refused socket makes libcurl fail with a connect error that would otherwise
  // read as Send.
  if (t.address_refused) {
    HttpError e;
    e.kind = HttpError::Kind::AddressRefused;
    e.message = "connection to a refused address";
    return Err(std::move(e));
  }
  // The 0 that on_header returned made libcurl fail on purpose; the header-only response is still
  // the result.
  if (t.body_skipped) return std::move(t.response);
  if (rc == CURLE_OK && !t.too_large) {
    if (!t.headers_done) {
      // A reply without a header block (HTTP/0.9 is refused by libcurl) cannot happen;
      // keep the status libcurl saw.
      t.response.status = t.block_status;
    }
    return std::move(t.response);
  }
  HttpError e;
  e.status = t.headers_done ? t.response.status : 0;
  // too_large is set only when a cap exists, so *t.cap is present here.
  if (t.too_large) {
    e.kind = HttpError::Kind::TooLarge;
    e.size = t.too_large_size;
    e.announced = t.too_large_announced;
    e.message = "response body too large (" + std::to_string(e.size) + " bytes, limit " +
                std::to_string(*t.cap) + " bytes)";
    return Err(std::move(e));
  }
  // A failure once the final header had arrived, such as a timeout mid-body, is Body with that
  // status; before it, Send with status 0.
  e.kind = t.headers_done ? HttpError::Kind::Body : HttpError::Kind::Send;
  // libcurl's detailed text when it wrote one, else the generic text for the code; trailing line
  // endings are cut.
  e.message = errbuf[0] ? std::string(errbuf) : std::string(curl_easy_strerror(rc));
  while (!e.message.empty() && (e.message.back() == '\n' || e.message.back() == '\r')) e.message.pop_back();
  return Err(std::move(e));
}

}  // namespace trelvik
