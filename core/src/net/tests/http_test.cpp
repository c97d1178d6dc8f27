#include "net/http.hpp"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <map>

#include "testing/netns_harness.hpp"

namespace trelvik {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;

HttpClientOptions with_timeout(milliseconds t) {
  HttpClientOptions o;
  o.timeout = t;
  return o;
}

HttpClientOptions with_redirects(int n) {
  HttpClientOptions o;
  o.max_redirects = n;
  return o;
}

EnvLookup env_of(std::map<std::string, std::string> vars) {
  return [vars = std::move(vars)](const char* name) -> const char* {
    auto it = vars.find(name);
    return it == vars.end() ? nullptr : it->second.c_str();
  };
}

TEST(HttpHeaders, ValuesWithLineBreaksOrNulAreRefused) {
  EXPECT_TRUE(is_valid_header_value("Bearer abc"));
  EXPECT_TRUE(is_valid_header_value(""));
  EXPECT_TRUE(is_valid_header_value("a\tb"));
  EXPECT_TRUE(is_valid_header_value("\xE3\x81\x82"));  // obs-text bytes pass
  EXPECT_FALSE(is_valid_header_value("a\r\nX-Injected: 1"));
  EXPECT_FALSE(is_valid_header_value("a\nb"));
  EXPECT_FALSE(is_valid_header_value("a\rb"));
  EXPECT_FALSE(is_valid_header_value(std::string("a\0b", 3)));
  EXPECT_FALSE(is_valid_header_value("a\x7f"));
}

TEST(HttpHeaders, NamesMustBeTokens) {
  EXPECT_TRUE(is_valid_header_name("x-api-key"));
  EXPECT_TRUE(is_valid_header_name("Authorization"));
  EXPECT_FALSE(is_valid_header_name(""));
  EXPECT_FALSE(is_valid_header_name("a b"));
  EXPECT_FALSE(is_valid_header_name("a:b"));
  EXPECT_FALSE(is_valid_header_name("a\r\n"));
}

TEST(HttpProxy, UpperCaseBeforeLowerCase) {
  EXPECT_EQ(select_proxy("http", "example.com", env_of({{"HTTP_PROXY", "http://up:1"}, {"http_proxy", "http://low:1"}})),
            "http://up:1");
  EXPECT_EQ(select_proxy("http", "example.com", env_of({{"http_proxy", "http://low:1"}})), "http://low:1");
  EXPECT_EQ(select_proxy("https", "example.com", env_of({{"HTTPS_PROXY", "http://up:2"}, {"https_proxy", "http://low:2"}})),
            "http://up:2");
  EXPECT_EQ(select_proxy("https", "example.com", env_of({{"https_proxy", "http://low:2"}})), "http://low:2");
  // The scheme's own variable first, then ALL_PROXY / all_proxy.
  EXPECT_EQ(select_proxy("https", "example.com", env_of({{"HTTP_PROXY", "http://h:1"}, {"ALL_PROXY", "socks5://a:3"}})),
            "socks5://a:3");
  EXPECT_EQ(select_proxy("http", "example.com", env_of({{"all_proxy", "http://a:3"}})), "http://a:3");
  EXPECT_EQ(select_proxy("http", "example.com", env_of({})), std::nullopt);
  // Empty values count as unset.
  EXPECT_EQ(select_proxy("http", "example.com", env_of({{"HTTP_PROXY", ""}, {"http_proxy", "http://low:1"}})),
            "http://low:1");
}

TEST(HttpProxy, UpperCaseHttpProxyIsIgnoredUnderCgi) {
  EXPECT_EQ(select_proxy("http", "example.com", env_of({{"REQUEST_METHOD", "GET"}, {"HTTP_PROXY", "http://evil:1"}})),
            std::nullopt);
  EXPECT_EQ(select_proxy("http", "example.com",
                         env_of({{"REQUEST_METHOD", "GET"}, {"HTTP_PROXY", "http://evil:1"}, {"http_proxy", "http://ok:1"}})),
            "http://ok:1");
  // Only HTTP_PROXY is affected.
  EXPECT_EQ(select_proxy("https", "example.com", env_of({{"REQUEST_METHOD", "GET"}, {"HTTPS_PROXY", "http://p:1"}})),
            "http://p:1");
}

TEST(HttpProxy, NoProxyExcludesHosts) {
  auto env = [](std::string no_proxy) {
    return env_of({{"HTTP_PROXY", "http://p:1"}, {"NO_PROXY", no_proxy}});
  };
  EXPECT_EQ(select_proxy("http", "example.com", env("*")), std::nullopt);
  EXPECT_EQ(select_proxy("http", "example.com", env("other.org, example.com")), std::nullopt);
  EXPECT_EQ(select_proxy("http", "www.example.com", env("example.com")), std::nullopt);
  EXPECT_EQ(select_proxy("http", "www.example.com", env(".example.com")), std::nullopt);
  EXPECT_EQ(select_proxy("http", "badexample.com", env("example.com")), "http://p:1");
  EXPECT_EQ(select_proxy("http", "10.1.2.3", env("10.0.0.0/8")), std::nullopt);
  EXPECT_EQ(select_proxy("http", "11.1.2.3", env("10.0.0.0/8")), "http://p:1");
  EXPECT_EQ(select_proxy("http", "[::1]", env("::1")), std::nullopt);
  EXPECT_EQ(select_proxy("http", "EXAMPLE.com", env("example.COM")), std::nullopt);
  // Lower-case no_proxy is read when NO_PROXY is unset.
  EXPECT_EQ(select_proxy("http", "example.com", env_of({{"HTTP_PROXY", "http://p:1"}, {"no_proxy", "example.com"}})),
            std::nullopt);
}

TEST(HttpClient, RefusesBadRequestsBeforeAnyTraffic) {
  auto client = HttpClient::build();
  ASSERT_TRUE(client.ok());
  // 192.0.2.1 (TEST-NET-1) would hang or fail at connect; these never get that far.
  auto bad_value = client->get("http://192.0.2.1/", {{"x-api-key", "a\nb"}});
  ASSERT_FALSE(bad_value.ok());
  EXPECT_EQ(bad_value.error().kind, HttpError::Kind::InvalidRequest);
  EXPECT_EQ(bad_value.error().message, "invalid header value for \"x-api-key\"");
  auto bad_nul = client->post_json("http://192.0.2.1/", {{"Authorization", std::string("Bearer \0x", 9)}}, "{}");
  ASSERT_FALSE(bad_nul.ok());
  EXPECT_EQ(bad_nul.error().kind, HttpError::Kind::InvalidRequest);
  auto bad_name = client->get("http://192.0.2.1/", {{"bad name", "v"}});
  ASSERT_FALSE(bad_name.ok());
  EXPECT_EQ(bad_name.error().kind, HttpError::Kind::InvalidRequest);
  for (const char* url : {"ftp://192.0.2.1/", "file:///etc/passwd", "gopher://192.0.2.1/", "192.0.2.1/x",
                          "not a url"}) {
    auto r = client->get(url);
    ASSERT_FALSE(r.ok()) << url;
    EXPECT_EQ(r.error().kind, HttpError::Kind::InvalidRequest) << url;
  }
}

TEST(HttpClient, UnresolvableNameIsASendError) {
  auto client = HttpClient::build(with_timeout(seconds(10)));
  ASSERT_TRUE(client.ok());
  auto r = client->get("http://nonexistent.invalid/");
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error().kind, HttpError::Kind::Send);
  EXPECT_FALSE(r.error().message.empty());
}

// ---- against a local server inside a network namespace -------------------------------

TEST(HttpNetns, AllInsideNetworkNamespace) {
  if (testing::in_netns_child()) GTEST_SKIP() << "this is the outer test";
  auto run = testing::run_in_netns("HttpInNetns.*");
  if (run.unsupported) GTEST_SKIP() << run.why;
  EXPECT_EQ(run.exit_code, 0) << run.output;
  EXPECT_TRUE(testing::netns_run_passed(run)) << run.output;
}

class HttpInNetns : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!testing::in_netns_child()) GTEST_SKIP() << "runs inside the namespace of HttpNetns";
    ASSERT_TRUE(testing::wait_for_netns_server());
  }
  static HttpClient client(HttpClientOptions o = {}) { return HttpClient::build(std::move(o)).value(); }
};

TEST_F(HttpInNetns, GetReturnsStatusHeadersLengthAndBody) {
  auto r = client().get(testing::netns_url("/ok"));
  ASSERT_TRUE(r.ok()) << r.error().message;
  EXPECT_EQ(r->status, 200);
  EXPECT_TRUE(r->success());
  EXPECT_EQ(r->header("content-type"), "text/html; charset=utf-8");
  EXPECT_EQ(r->header("CONTENT-TYPE"), "text/html; charset=utf-8");
  ASSERT_TRUE(r->content_length.has_value());
  EXPECT_EQ(*r->content_length, r->body.size());
  EXPECT_NE(r->body.find("Safety Data Sheet"), std::string::npos);
}

TEST_F(HttpInNetns, PostJsonSendsHeadersInOrderAndTheBody) {
  const std::string body = R"({"model":"m","messages":[{"role":"user","content":"日本語"}]})";
  auto r = client().post_json(testing::netns_url("/echo"),
                              {{"x-api-key", "k"}, {"anthropic-version", "2023-06-01"}, {"x-empty", ""}}, body);
  ASSERT_TRUE(r.ok()) << r.error().message;
  EXPECT_EQ(r->status, 200);
  const std::string& echo = r->body;
  EXPECT_NE(echo.find(R"(["x-api-key", "k"])"), std::string::npos) << echo;
  EXPECT_NE(echo.find(R"(["anthropic-version", "2023-06-01"])"), std::string::npos) << echo;
  EXPECT_NE(echo.find(R"(["x-empty", ""])"), std::string::npos) << echo;
  EXPECT_NE(echo.find(R"(["content-type", "application/json"])"), std::string::npos) << echo;
  EXPECT_EQ(echo.find("expect"), std::string::npos) << echo;
  // Order: the caller's headers in the caller's order.
  EXPECT_LT(echo.find("x-api-key"), echo.find("anthropic-version"));
  EXPECT_NE(echo.find(R"(\u65e5\u672c\u8a9e)"), std::string::npos) << echo;
}

TEST_F(HttpInNetns, ErrorStatusIsAResponseNotAnError) {
  auto r = client().post_json(testing::netns_url("/status429"), {}, "{}");
  ASSERT_TRUE(r.ok());
  EXPECT_EQ(r->status, 429);
  EXPECT_EQ(r->body, R"({"error":"rate"})");
  HttpRequest req;
  req.url = testing::netns_url("/missing");
  req.skip_body_unless_success = true;
  auto skipped = client().send(req);
  ASSERT_TRUE(skipped.ok());
  EXPECT_EQ(skipped->status, 404);
  EXPECT_EQ(skipped->body, "");
}

TEST_F(HttpInNetns, RedirectPolicy) {
  auto none = client(with_redirects(0)).get(testing::netns_url("/redirect"));
  ASSERT_TRUE(none.ok());
  EXPECT_EQ(none->status, 302);
  EXPECT_EQ(none->header("location"), "/ok");
  EXPECT_NE(none->body.find("Moved"), std::string::npos);
  auto follow = client(with_redirects(5)).get(testing::netns_url("/redirect"));
  ASSERT_TRUE(follow.ok());
  EXPECT_EQ(follow->status, 200);
  EXPECT_NE(follow->body.find("Safety Data Sheet"), std::string::npos);
}

TEST_F(HttpInNetns, BodyCapOnAnnouncedAndReceivedLength) {
  auto announced = client().get(testing::netns_url("/huge"), {}, 52428800);
  ASSERT_FALSE(announced.ok());
  EXPECT_EQ(announced.error().kind, HttpError::Kind::TooLarge);
  EXPECT_TRUE(announced.error().announced);
  EXPECT_EQ(announced.error().size, 52428801u);
  auto received = client().get(testing::netns_url("/endless"), {}, 1000000);
  ASSERT_FALSE(received.ok());
  EXPECT_EQ(received.error().kind, HttpError::Kind::TooLarge);
  EXPECT_FALSE(received.error().announced);
  EXPECT_GT(received.error().size, 1000000u);
}

TEST_F(HttpInNetns, TruncatedBodyIsABodyError) {
  auto r = client().get(testing::netns_url("/exact-limit-short"), {}, 52428800);
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error().kind, HttpError::Kind::Body);
  EXPECT_EQ(r.error().status, 200);
}

TEST_F(HttpInNetns, TotalTimeout) {
  const auto start = std::chrono::steady_clock::now();
  auto r = client(with_timeout(milliseconds(1000))).get(testing::netns_url("/slow"));
  const auto elapsed = std::chrono::steady_clock::now() - start;
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error().kind, HttpError::Kind::Send);
  EXPECT_LT(elapsed, seconds(3));
}

TEST_F(HttpInNetns, AddressFilterRefusesBeforeConnecting) {
  int calls = 0;
  HttpClientOptions o;
  o.address_filter = [&](const sockaddr* a, socklen_t) {
    ++calls;
    return a->sa_family == AF_INET &&
           reinterpret_cast<const sockaddr_in*>(a)->sin_addr.s_addr != htonl(0xC6120001);  // 198.18.0.1
  };
  auto r = client(o).get(testing::netns_url("/ok"));
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error().kind, HttpError::Kind::AddressRefused);
  EXPECT_GE(calls, 1);
}

TEST_F(HttpInNetns, ProxyFromTheEnvironmentBypassesTheAddressFilter) {
  HttpClientOptions o;
  o.address_filter = [](const sockaddr*, socklen_t) { return false; };
  ::setenv("http_proxy", testing::netns_url("").c_str(), 1);
  auto r = client(o).get("http://target.example:1234/page");
  ::unsetenv("http_proxy");
  ASSERT_TRUE(r.ok()) << r.error().message;
  EXPECT_NE(r->body.find("via proxy http://target.example:1234/page"), std::string::npos) << r->body;
}

TEST_F(HttpInNetns, ConcurrentRequestsShareOneClient) {
  auto c = client();
  std::vector<std::thread> threads;
  std::atomic<int> ok{0};
  for (int i = 0; i < 8; ++i)
    threads.emplace_back([&] {
      for (int k = 0; k < 5; ++k) {
        auto r = c.get(testing::netns_url("/ok"));
        if (r.ok() && r->status == 200) ++ok;
      }
    });
  for (auto& t : threads) t.join();
  EXPECT_EQ(ok.load(), 40);
}

}  // namespace
}  // namespace trelvik

namespace trelvik {
namespace {

TEST(HttpLoopback, LoopbackHosts) {
  for (const char* host : {"localhost", "LocalHost", "127.0.0.1", "127.255.0.9", "::1", "[::1]", "[0:0:0:0:0:0:0:1]"})
    EXPECT_TRUE(is_loopback_host(host)) << host;
  for (const char* host : {"", "localhost.example", "128.0.0.1", "10.0.0.1", "::", "[::2]", "example.com",
                           "127.0.0.1.example", "[::ffff:127.0.0.1]"})
    EXPECT_FALSE(is_loopback_host(host)) << host;
}

}  // namespace
}  // namespace trelvik
