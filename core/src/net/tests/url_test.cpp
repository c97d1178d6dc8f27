#include "net/url.hpp"

#include <gtest/gtest.h>

namespace trelvik {
namespace {

struct HostCase {
  const char* url;
  const char* host;
};

TEST(WhatwgUrl, HostsAreNormalised) {
  const HostCase cases[] = {
      {"http://LOCALHOST/", "localhost"},
      {"http://Example.COM:8080/x", "example.com"},
      {"http://2130706433/", "127.0.0.1"},
      {"http://0x7f.1/", "127.0.0.1"},
      {"http://127.1/", "127.0.0.1"},
      {"http://127.0.0.1./", "127.0.0.1"},
      {"http://0177.0.0.1/", "127.0.0.1"},
      {"http://0x7F000001/", "127.0.0.1"},
      {"http://0x7f.0x0.0x0.0x1/", "127.0.0.1"},
      {"http://10.0.258/", "10.0.1.2"},
      {"http://0/", "0.0.0.0"},
      {"http://4294967295/", "255.255.255.255"},
      {"http://\xEF\xBD\x8C\xEF\xBD\x8F\xEF\xBD\x83\xEF\xBD\x81\xEF\xBD\x8C\xEF\xBD\x88\xEF\xBD\x8F\xEF\xBD\x93\xEF\xBD\x94/",
       "localhost"},  // full-width "ｌｏｃａｌｈｏｓｔ"
      {"http://\xEF\xBC\x91\xEF\xBC\x92\xEF\xBC\x97.0.0.1/", "127.0.0.1"},  // full-width digits
      {"http://%6c%6fcalhost/", "localhost"},
      {"http://b\xC3\xBC" "cher.example/", "xn--bcher-kva.example"},
      {"http://XN--BCHER-KVA.example/", "xn--bcher-kva.example"},
      {"http://\xE6\x97\xA5\xE6\x9C\xAC.jp/", "xn--wgv71a.jp"},
      {"http://localhost./", "localhost."},
      {"http://[::1]/", "[::1]"},
      {"http://[0:0:0:0:0:0:0:1]/", "[::1]"},
      {"http://[::ffff:10.0.0.1]/", "[::ffff:a00:1]"},
      {"http://[2001:DB8:0:0:1:0:0:1]/", "[2001:db8::1:0:0:1]"},
      {"http://[fe80::1]:8080/", "[fe80::1]"},
      {"http://[::]/", "[::]"},
      {"http://[1:0:0:2:0:0:0:3]/", "[1:0:0:2::3]"},
      {"http://user:pw@host.example/", "host.example"},
      {"https://a.b-c_d.example/", "a.b-c_d.example"},
      {"ftp://example.org/", "example.org"},
      {"foo://Opaque.Host/", "Opaque.Host"},
  };
  for (const auto& c : cases) {
    auto u = parse_url(c.url);
    ASSERT_TRUE(u.ok()) << c.url << ": " << u.error();
    ASSERT_TRUE(u->host_text().has_value()) << c.url;
    EXPECT_EQ(*u->host_text(), c.host) << c.url;
  }
}

struct ErrorCase {
  const char* url;
  const char* error;
};

TEST(WhatwgUrl, FailuresCarryTheParserText) {
  const ErrorCase cases[] = {
      {"not a url", "relative URL without a base"},
      {"", "relative URL without a base"},
      {"/relative/path", "relative URL without a base"},
      {"1http://x/", "relative URL without a base"},
      {"http://", "empty host"},
      {"http://:80/", "empty host"},
      {"http://?q", "empty host"},
      {"http://user@/", "empty host"},
      {"http://example.com:99999/", "invalid port number"},
      {"http://example.com:12a/", "invalid port number"},
      {"http://256.0.0.1/", "invalid IPv4 address"},
      {"http://1.2.3.4.5/", "invalid IPv4 address"},
      {"http://1.2.3.09/", "invalid IPv4 address"},
      {"http://0x100000000/", "invalid IPv4 address"},
      {"http://[::1/", "invalid IPv6 address"},
      {"http://[1:2:3:4:5:6:7:8:9]/", "invalid IPv6 address"},
      {"http://[::1::2]/", "invalid IPv6 address"},
      {"http://[::ffff:1.2.3.256]/", "invalid IPv6 address"},
      {"http://exa mple.com/", "invalid domain character"},
      {"http://exa%20mple.com/", "invalid domain character"},
      {"http://a<b/", "invalid domain character"},
      {"http://xn--a.example/", "invalid international domain name"},
      {"http://%FF/", "invalid international domain name"},
  };
  for (const auto& c : cases) {
    auto u = parse_url(c.url);
    ASSERT_FALSE(u.ok()) << c.url << " parsed as " << u->serialize();
    EXPECT_EQ(u.error(), c.error) << c.url;
  }
}

TEST(WhatwgUrl, UrlsWithoutHost) {
  for (const char* url : {"mailto:someone@example.com", "file:///etc/passwd", "file://localhost/etc/passwd",
                          "data:text/html,<p>x</p>", "javascript:alert(1)", "foo:/path"}) {
    auto u = parse_url(url);
    ASSERT_TRUE(u.ok()) << url << ": " << u.error();
    EXPECT_FALSE(u->host_text().has_value()) << url << " host " << u->host;
  }
  auto f = parse_url("file://server.example/share/x");
  ASSERT_TRUE(f.ok());
  EXPECT_EQ(f->host_text(), "server.example");
}

struct SerialCase {
  const char* in;
  const char* out;
};

TEST(WhatwgUrl, Serialisation) {
  const SerialCase cases[] = {
      {"HTTP://Example.COM:80/a/../b/./c?q=1 2#frag", "http://example.com/b/c?q=1%202#frag"},
      {"https://example.com:443/", "https://example.com/"},
      {"https://example.com:0443/", "https://example.com/"},
      {"http://example.com:8080", "http://example.com:8080/"},
      {"http://example.com", "http://example.com/"},
      {"http:example.com/x", "http://example.com/x"},
      {"http:///x", "http://x/"},
      {"http:\\\\example.com\\a\\b", "http://example.com/a/b"},
      {"  http://example.com/a\tb\n \x01", "http://example.com/ab"},
      {"http://user:pa ss@host.example/", "http://user:pa%20ss@host.example/"},
      {"http://a@b@host.example/", "http://a%40b@host.example/"},
      {"http://example.com/%2e%2E/x/%2e/y", "http://example.com/x/y"},
      {"http://example.com/\xE6\x97\xA5 \"<>`{}", "http://example.com/%E6%97%A5%20%22%3C%3E%60%7B%7D"},
      {"http://example.com/?a='b'&c=\xC3\xA9", "http://example.com/?a=%27b%27&c=%C3%A9"},
      {"http://example.com/#a b`", "http://example.com/#a%20b%60"},
      {"http://[::FFFF:127.0.0.1]:81/", "http://[::ffff:7f00:1]:81/"},
      {"http://0x7f.1:8080/p", "http://127.0.0.1:8080/p"},
      {"file:///C|/x/../y", "file:///C:/y"},
      {"mailto:Someone@Example.com", "mailto:Someone@Example.com"},
      {"foo://host/p?q", "foo://host/p?q"},
  };
  for (const auto& c : cases) {
    auto u = parse_url(c.in);
    ASSERT_TRUE(u.ok()) << c.in << ": " << u.error();
    EXPECT_EQ(u->serialize(), c.out) << c.in;
  }
  auto u = parse_url("http://example.com/p?q#frag");
  ASSERT_TRUE(u.ok());
  EXPECT_EQ(u->serialize(true), "http://example.com/p?q");
  EXPECT_EQ(u->port, std::nullopt);
  auto p = parse_url("http://example.com:8080/");
  ASSERT_TRUE(p.ok());
  EXPECT_EQ(p->port, 8080);
}

TEST(WhatwgUrl, SpecialHostParser) {
  EXPECT_EQ(parse_special_host("0x7f.1").value(), "127.0.0.1");
  EXPECT_EQ(parse_special_host("EXAMPLE.com").value(), "example.com");
  EXPECT_EQ(parse_special_host("[::1]").value(), "[::1]");
  EXPECT_FALSE(parse_special_host("").ok());
  // A last label that is no number keeps the text a domain.
  EXPECT_EQ(parse_special_host("1.2.3.example").value(), "1.2.3.example");
  EXPECT_EQ(parse_special_host("0x").value(), "0.0.0.0");
}

}  // namespace
}  // namespace trelvik
