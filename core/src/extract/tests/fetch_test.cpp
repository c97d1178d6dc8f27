/*
 * Tests for fetching a URL and turning the page into text. The first group needs no network: a
 * host screen refuses URLs by their text alone, parse and scheme errors keep their own messages,
 * the shared HTTP client's settings are checked, and page bodies are decoded by a declared or
 * guessed charset. The second group reruns itself in a child inside a network namespace with a
 * local page server. The outer FetchNetns test starts that child and checks its exit, and the
 * FetchInNetns fixture skips itself anywhere else. The server's /stats counts let tests prove that
 * a refused URL opened no connection.
 */
#include "net/fetch.hpp"
#include "extract/extract.hpp"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>

#include "testing/netns_harness.hpp"

namespace trelvik {
namespace {

// Every refusal must give this exact display text, however the host was spelled.
constexpr const char* REFUSED = "Extraction failed: URL points to a private/reserved address";

// Folds a result into one comparable string: "(ok) " plus the text on success, otherwise the
// error's display text, so an unexpected success still shows what came back.
std::string display(const ConvertResult<std::string>& r) { return r.ok() ? "(ok) " + r.value() : r.error().display(); }

// Every URL here is refused by its text alone, so no connection is ever attempted; the
// netns test below proves it against a listening loopback server.
const char* REFUSED_URLS[] = {
    "http://127.0.0.1/",
    "http://127.0.0.1:8080/ok",
    "http://localhost/",
    "http://localhost:8080/ok",
    "http://LOCALHOST:8080/ok",
    "http://10.1.2.3/",
    "http://192.168.0.1/",
    "http://169.254.169.254/latest/meta-data/",
    "http://172.16.0.1/",
    "http://172.31.255.255/",
    "http://2130706433:8080/ok",
    "http://0x7f.1:8080/ok",
    "http://127.1:8080/ok",
    "http://127.0.0.1.:8080/ok",
    "http://\xEF\xBD\x8C\xEF\xBD\x8F\xEF\xBD\x83\xEF\xBD\x81\xEF\xBD\x8C\xEF\xBD\x88\xEF\xBD\x8F\xEF\xBD\x93\xEF\xBD\x94:8080/ok",
    "http://[::1]:8080/ok",
    "http://[fe80::1]/",
    "http://[::ffff:10.0.0.1]/",
    "http://[::ffff:127.0.0.1]:8080/ok",
    "http://0.0.0.0:8080/ok",
    "http://metadata.google.internal/computeMetadata/v1/",
    "http://localhost.:8080/ok",
    "http://sub.localhost:8080/ok",
    "https://user:pw@LocalHost:8443/",
};

// Each URL spells a loopback, private, link-local, unspecified or internal host differently:
// dotted, decimal, short, hex and trailing-dot IPv4, bracketed and IPv4-mapped IPv6, upper-case or
// subdomain localhost, and host with user info. Every spelling must fail with the Extraction kind
// and the same message.
TEST(FetchGuard, PrivateAndReservedHostsAreRefused) {
  for (const char* url : REFUSED_URLS) {
    // The second argument caps the length of the returned text, and 80000 is far above any page
    // here.
    auto r = extract_text_from_url(url, 80000);
    ASSERT_FALSE(r.ok()) << url;
    EXPECT_EQ(r.error().kind(), ConvertError::Kind::Extraction);
    EXPECT_EQ(r.error().display(), REFUSED) << url;
  }
}

// These URLs parse but have no host, so they get their own message rather than the refusal.
TEST(FetchGuard, UrlWithoutHost) {
  for (const char* url : {"mailto:someone@example.com", "file:///etc/passwd", "data:text/plain,hi"}) {
    auto r = extract_text_from_url(url, 80000);
    ASSERT_FALSE(r.ok()) << url;
    EXPECT_EQ(r.error().display(), "Extraction failed: URL has no host") << url;
  }
}

// Parser failures keep the parser's own wording after "Invalid URL: ". For example, port 70000 is
// over 65535 and gives "invalid port number", and 999 in a dotted address gives "invalid IPv4
// address".
TEST(FetchGuard, InvalidUrlCarriesTheParserText) {
  EXPECT_EQ(display(extract_text_from_url("not a url", 80000)), "Extraction failed: Invalid URL: relative URL without a base");
  EXPECT_EQ(display(extract_text_from_url("http://", 80000)), "Extraction failed: Invalid URL: empty host");
  EXPECT_EQ(display(extract_text_from_url("http://example.com:70000/", 80000)),
            "Extraction failed: Invalid URL: invalid port number");
  EXPECT_EQ(display(extract_text_from_url("http://[::1/", 80000)), "Extraction failed: Invalid URL: invalid IPv6 address");
  EXPECT_EQ(display(extract_text_from_url("http://999.1.1.1/", 80000)),
            "Extraction failed: Invalid URL: invalid IPv4 address");
}

// An ftp URL to a public address passes the host screen and fails inside the client. Only the
// message prefix is fixed, because the rest comes from the client; rfind at position 0 tests for a
// prefix.
TEST(FetchGuard, OtherSchemesFailAsSendFailures) {
  auto r = extract_text_from_url("ftp://192.0.2.1/x", 80000);
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error().display().rfind("Extraction failed: HTTP GET failed: ", 0), 0u) << r.error().display();
}

// Both calls must return the same object. Its options are zero redirects, a 60-second overall
// timeout, no separate connect timeout, and an address filter that is set.
TEST(FetchGuard, SharedClientIsBuiltOnce) {
  const auto* a = &shared_http_client();
  const auto* b = &shared_http_client();
  EXPECT_EQ(a, b);
  EXPECT_EQ(a->options().max_redirects, 0);
  ASSERT_TRUE(a->options().timeout.has_value());
  EXPECT_EQ(*a->options().timeout, std::chrono::seconds(60));
  EXPECT_FALSE(a->options().connect_timeout.has_value());
  EXPECT_TRUE(static_cast<bool>(a->options().address_filter));
}

// ---- decoding -------------------------------------------------------------------------

TEST(PageDecoding, DeclaredCharsetFromHeaderOrMeta) {
  // A charset taken from the Content-Type header keeps its spelling, with or without a space after
  // the semicolon and with or without quotes.
  EXPECT_EQ(declared_page_charset("", std::string_view("text/html; charset=Shift_JIS")), "Shift_JIS");
  EXPECT_EQ(declared_page_charset("", std::string_view("text/html;charset=\"euc-jp\"")), "euc-jp");
  EXPECT_EQ(declared_page_charset("<meta charset='gbk'>", std::string_view("text/html")), "gbk");
  // A charset found in the document comes back lower-cased ("Big5" gives "big5"), and http-equiv
  // meta tags count as well as the short form.
  EXPECT_EQ(declared_page_charset("<html><head><META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=Big5\">",
                                  std::nullopt),
            "big5");
  // The header wins over the document.
  EXPECT_EQ(declared_page_charset("<meta charset=\"gbk\">", std::string_view("text/html; charset=utf-8")), "utf-8");
  // Only the first 1024 bytes are searched.
  EXPECT_EQ(declared_page_charset(std::string(1100, ' ') + "<meta charset=\"gbk\">", std::nullopt), std::nullopt);
  // The text "charset=" outside a meta tag is not a declaration.
  EXPECT_EQ(declared_page_charset("<p>charset=gbk</p>", std::nullopt), std::nullopt);
}

// Each family must decode its own bytes for the same two characters. Aliases such as windows-31j
// and gb2312 decode like Shift_JIS and GBK.
TEST(PageDecoding, SupportedFamilies) {
  const std::string anzen = "\xE5\xAE\x89\xE5\x85\xA8";  // 安全
  EXPECT_EQ(decode_page_body("\x88\xC0\x91\x53", std::string_view("text/html; charset=Shift_JIS")), anzen);
  EXPECT_EQ(decode_page_body("\x88\xC0\x91\x53", std::string_view("text/html; charset=windows-31j")), anzen);
  EXPECT_EQ(decode_page_body("\xB0\xC2\xC1\xB4", std::string_view("text/html; charset=EUC-JP")), anzen);
  EXPECT_EQ(decode_page_body("\xB0\xB2\xC8\xAB", std::string_view("text/html; charset=GBK")), anzen);
  EXPECT_EQ(decode_page_body("\xB0\xB2\xC8\xAB", std::string_view("text/html; charset=gb2312")), anzen);
  EXPECT_EQ(decode_page_body("\xB0\xB2\xC8\xAB", std::string_view("text/html; charset=GB18030")), anzen);
  EXPECT_EQ(decode_page_body("\xA6\x77\xA5\xFE", std::string_view("text/html; charset=Big5")), anzen);
  EXPECT_EQ(decode_page_body("\xAE\x6C\x75\xBB", std::string_view("text/html; charset=ISO-8859-2")),
            "\xC5\xBD" "lu\xC5\xA5");  // Žluť
  EXPECT_EQ(decode_page_body("\xCF\xF0\xE8\xE2\xE5\xF2", std::string_view("text/html; charset=windows-1251")),
            "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82");  // Привет
  EXPECT_EQ(decode_page_body("caf\xE9", std::string_view("text/html; charset=iso-8859-1")), "caf\xC3\xA9");
  // The iso-8859-1 label is decoded the WHATWG way, as windows-1252, so byte 0x80 becomes the euro
  // sign rather than a control character.
  EXPECT_EQ(decode_page_body("\x80", std::string_view("text/html; charset=iso-8859-1")), "\xE2\x82\xAC");  // € (WHATWG)
  const std::string meta = "<meta charset=\"shift_jis\"><p>\x88\xC0\x91\x53</p>";
  // With no header, the meta tag in the body chooses the decoder, and the rest of the page is
  // decoded with it.
  EXPECT_NE(decode_page_body(meta, std::nullopt).find(anzen), std::string::npos);
}

TEST(PageDecoding, UndeclaredOrUnknownIsLossyUtf8) {
  // Read as UTF-8, bytes 0x88, 0xC0 and 0x91 each become one U+FFFD (EF BF BD), and 0x53 stays
  // "S".
  EXPECT_EQ(decode_page_body("\x88\xC0\x91\x53", std::nullopt), "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBDS");
  // An unknown charset label falls back to the same lossy UTF-8 reading rather than failing.
  EXPECT_EQ(decode_page_body("ok \xFF", std::string_view("text/html; charset=x-unknown-thing")), "ok \xEF\xBF\xBD");
  EXPECT_EQ(decode_page_body("ok \xFF", std::string_view("text/html; charset=utf-8")), "ok \xEF\xBF\xBD");
  // text/html with no charset and valid UTF-8 bytes passes through unchanged.
  EXPECT_EQ(decode_page_body("\xE5\xAE\x89", std::string_view("text/html")), "\xE5\xAE\x89");
}

// ---- against a local server inside a network namespace -------------------------------

TEST(FetchNetns, AllInsideNetworkNamespace) {
  // Inside the namespace child this outer test skips itself, so it does not start another child.
  if (testing::in_netns_child()) GTEST_SKIP() << "this is the outer test";
  // Reruns only the FetchInNetns tests in a network namespace. Where namespaces cannot be made,
  // the reason is reported as a skip, not as a failure.
  auto run = testing::run_in_netns("FetchInNetns.*");
  if (run.unsupported) GTEST_SKIP() << run.why;
  // Both the exit code and the parsed run result are checked, with the child's output shown on
  // failure.
  EXPECT_EQ(run.exit_code, 0) << run.output;
  EXPECT_TRUE(testing::netns_run_passed(run)) << run.output;
}

// Fixture for the tests that run only in the namespace child, against the server at
// testing::netns_url.
class FetchInNetns : public ::testing::Test {
 protected:
  void SetUp() override {
    // Outside the child these tests skip, so they only ever run through FetchNetns.
    if (!testing::in_netns_child()) GTEST_SKIP() << "runs inside the namespace of FetchNetns";
    // The server may still be starting, so each test waits for it before fetching.
    ASSERT_TRUE(testing::wait_for_netns_server());
  }
  static ConvertResult<std::string> fetch(const std::string& path) {
    return extract_text_from_url(testing::netns_url(path), 80000);
  }
  // A count of the server's: "connections" (all it accepted, the one asking included) or
  // "loopback_connections" (those from a loopback address).
  static int server_count(const std::string& name) {
    // Builds its own default client rather than the shared one. It returns -1 if the request fails
    // or the key is missing, and callers catch that with ASSERT_GE(before, 0).
    auto r = HttpClient::build().value().get(testing::netns_url("/stats"));
    if (!r.ok()) return -1;
    const std::string key = "\"" + name + "\": ";
    auto pos = r->body.find(key);
    if (pos == std::string::npos) return -1;
    // atoi reads the digits right after the key and its `": ` suffix. For example, a body holding
    // "connections": 7, gives 7.
    return std::atoi(r->body.c_str() + pos + key.size());
  }
  static int loopback_connections() { return server_count("loopback_connections"); }
};

TEST_F(FetchInNetns, PageTextIsExtractedAndCleaned) {
  auto r = fetch("/ok");
  ASSERT_TRUE(r.ok()) << r.error().display();
  // The page begins with a block element, so the text begins with one line feed.
  EXPECT_EQ(r.value(), "\nSafety Data Sheet\nAcetone\n");
  // A cap of 6 keeps "\nSafet", six bytes counting the leading line feed, and then adds a line
  // with a bracketed marker.
  auto cut = extract_text_from_url(testing::netns_url("/ok"), 6);
  ASSERT_TRUE(cut.ok());
  EXPECT_EQ(cut.value(), "\nSafet\n[\xE3\x83\x86\xE3\x82\xAD\xE3\x82\xB9\xE3\x83\x88\xE7\x9C\x81\xE7\x95\xA5]\n");
  // A name that resolves to an allowed address passes the connect-time screen.
  if (testing::netns_has_hosts()) {
    // site.test comes from the namespace's hosts override. The "#section" fragment must not stop
    // the fetch.
    auto named = extract_text_from_url("http://site.test:8080/ok#section", 80000);
    ASSERT_TRUE(named.ok()) << named.error().display();
    EXPECT_EQ(named.value(), "\nSafety Data Sheet\nAcetone\n");
  }
}

TEST_F(FetchInNetns, RefusalsMakeNoConnection) {
  // The starting count is taken first, so the check at the end does not depend on earlier tests'
  // connections.
  const int before = loopback_connections();
  ASSERT_GE(before, 0);
  // The same list as the guard test; here the server can show that none of these URLs reached it.
  for (const char* url : REFUSED_URLS) {
    auto r = extract_text_from_url(url, 80000);
    ASSERT_FALSE(r.ok()) << url;
    EXPECT_EQ(r.error().display(), REFUSED) << url;
  }
  if (testing::netns_has_hosts()) {
    // The name resolves to 127.0.0.1: refused at connect time, before the socket exists.
    auto r = extract_text_from_url("http://loopback.test:8080/ok", 80000);
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error().display(), REFUSED);
  }
  // Unchanged means neither the text refusals nor the name refused after resolution produced a
  // loopback connection.
  EXPECT_EQ(loopback_connections(), before);
  // Control: a direct loopback connection is counted, so the count above means something.
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in sa{};
  sa.sin_family = AF_INET;
  sa.sin_port = htons(testing::NETNS_PORT);
  inet_pton(AF_INET, "127.0.0.1", &sa.sin_addr);
  ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&sa), sizeof sa), 0);
  const char req[] = "GET /ok HTTP/1.0\r\n\r\n";
  ASSERT_GT(::write(fd, req, sizeof req - 1), 0);
  char buf[512];
  // Reads until the server closes, so the connection is finished before it is counted again.
  while (::read(fd, buf, sizeof buf) > 0) {
  }
  ::close(fd);
  // A counted raw connection shows that the loopback counter works, so the equal count above is
  // meaningful.
  EXPECT_EQ(loopback_connections(), before + 1);
}

TEST_F(FetchInNetns, ThroughAProxyTheHostsOwnAddressesAreScreened) {
  if (!testing::netns_has_hosts()) GTEST_SKIP() << "no /etc/hosts override";
  // The page server doubles as the proxy. Through it the connect-time screen would see
  // only the proxy's address, so a name resolving to 127.0.0.1 is refused before anything
  // is sent.
  const int before = server_count("connections");
  ASSERT_GE(before, 0);
  ::setenv("http_proxy", testing::netns_url("").c_str(), 1);
  auto by_name = extract_text_from_url("http://loopback.test:8080/ok", 80000);
  // A literal loopback address must be refused by its text even when a proxy would carry the
  // request.
  auto by_address = extract_text_from_url("http://127.0.0.1:8080/ok", 80000);
  ::unsetenv("http_proxy");
  ASSERT_FALSE(by_name.ok());
  EXPECT_EQ(by_name.error().display(), REFUSED);
  ASSERT_FALSE(by_address.ok());
  EXPECT_EQ(by_address.error().display(), REFUSED);
  // The only new connection is the /stats request made by this count, so neither refused fetch
  // reached the proxy.
  EXPECT_EQ(server_count("connections"), before + 1);  // the count's own request alone

  // Control: a name resolving to an allowed address goes through the proxy.
  ::setenv("http_proxy", testing::netns_url("").c_str(), 1);
  auto allowed = extract_text_from_url("http://site.test:8080/ok", 80000);
  ::unsetenv("http_proxy");
  ASSERT_TRUE(allowed.ok()) << allowed.error().display();
  // The proxy answers with "via proxy " and the full target URL, which shows the request went
  // through it in absolute form.
  EXPECT_EQ(allowed.value(), "\nvia proxy http://site.test:8080/ok\n");
}

TEST_F(FetchInNetns, RedirectIsNotFollowedAndFails) {
  // With max_redirects at 0, a 302 is reported as a failure with its status and is not followed.
  EXPECT_EQ(display(fetch("/redirect")), "Extraction failed: HTTP GET failed: status 302");
}

TEST_F(FetchInNetns, NotFoundFails) {
  EXPECT_EQ(display(fetch("/missing")), "Extraction failed: HTTP GET failed: status 404");
}

TEST_F(FetchInNetns, AnnouncedLengthOverTheLimitFailsBeforeTheBody) {
  // 52428801 is one byte over 50 MiB (52,428,800). The announced Content-Length alone is enough to
  // refuse, before any body is read.
  EXPECT_EQ(display(fetch("/huge")), "Extraction failed: URL response too large (52428801 bytes, limit 50 MB)");
}

// The limit is inclusive: an announced length of exactly 52,428,800 passes the size check.
TEST_F(FetchInNetns, AnnouncedLengthOfExactlyTheLimitIsRead) {
  // The server announces exactly 52,428,800 bytes and then closes early: the size check
  // passes and the body read fails.
  auto r = fetch("/exact-limit-short");
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error().display().rfind("Extraction failed: response body failed: ", 0), 0u) << r.error().display();
}

TEST_F(FetchInNetns, ReceivedBodyOverTheLimitFails) {
  auto r = fetch("/endless");
  ASSERT_FALSE(r.ok());
  const std::string d = r.error().display();
  EXPECT_EQ(d.rfind("Extraction failed: URL response too large (", 0), 0u) << d;
  EXPECT_NE(d.find(" bytes, limit 50 MB)"), std::string::npos) << d;
  // strtoull reads the byte count after the fixed prefix and stops at the following space. The
  // count must be over the limit, showing the read was cut only after the limit was passed.
  const unsigned long long n = std::strtoull(d.c_str() + std::string("Extraction failed: URL response too large (").size(), nullptr, 10);
  EXPECT_GT(n, 52428800ull);
}

TEST_F(FetchInNetns, ShiftJisPageDeclaredInTheHeader) {
  // The header declares Shift_JIS, and the decoded page must match the expected UTF-8 text byte
  // for byte.
  auto r = fetch("/sjis");
  ASSERT_TRUE(r.ok()) << r.error().display();
  EXPECT_EQ(r.value(), "\n\xE5\xAE\x89\xE5\x85\xA8\xE3\x83\x87\xE3\x83\xBC\xE3\x82\xBF\xE3\x82\xB7\xE3\x83\xBC\xE3\x83\x88\n"
                       "\xE3\x82\xA2\xE3\x82\xBB\xE3\x83\x88\xE3\x83\xB3\n");  // 安全データシート / アセトン
}

TEST_F(FetchInNetns, ShiftJisAndEucJpPagesDeclaredInMeta) {
  auto sjis = fetch("/sjis-meta");
  ASSERT_TRUE(sjis.ok()) << sjis.error().display();
  EXPECT_EQ(sjis.value(), "\n\xE5\xAE\x89\xE5\x85\xA8\xE3\x83\x87\xE3\x83\xBC\xE3\x82\xBF\xE3\x82\xB7\xE3\x83\xBC\xE3\x83\x88\n");
  auto euc = fetch("/eucjp-meta");
  ASSERT_TRUE(euc.ok()) << euc.error().display();
  EXPECT_EQ(euc.value(), "\n\xE5\x8D\xB1\xE9\x99\xBA\xE6\x9C\x89\xE5\xAE\xB3\xE6\x80\xA7\n");  // 危険有害性
}

// Read as UTF-8 (nothing declared), this page is more than a tenth invalid bytes: its
// text would be mostly replacement characters, so it is refused like binary data.
TEST_F(FetchInNetns, UndeclaredShiftJisIsRefusedAsBinaryData) {
  EXPECT_EQ(display(fetch("/sjis-undeclared")),
            "Extraction failed: URL did not return a web page (found binary data) \xE2\x80\x94 download the "
            "file and use to_json_bytes_with_report");
}

TEST_F(FetchInNetns, BodiesThatAreNotPagesAreRefusedWhateverTheirType) {
  // The refusal names the kind found in the body bytes whatever the Content-Type says, so /nul is
  // refused even though it is served as text/html.
  const std::pair<const char*, const char*> cases[] = {
      {"/sds.pdf", "a PDF document"},   {"/sds.zip", "a ZIP-based office document"},
      {"/sds.xls", "an OLE office document"}, {"/logo.png", "an image"},
      {"/nul", "binary data"},  // served as text/html
  };
  for (const auto& [path, kind] : cases)
    EXPECT_EQ(display(fetch(path)), std::string("Extraction failed: URL did not return a web page (found ") + kind +
                                        ") \xE2\x80\x94 download the file and use to_json_bytes_with_report")
        << path;
}

TEST_F(FetchInNetns, ScriptOnlyPageGivesAnEmptyText) {
  // Script content gives no text, and a page with nothing else gives an empty string with no
  // leading line feed.
  auto r = fetch("/script");
  ASSERT_TRUE(r.ok()) << r.error().display();
  EXPECT_EQ(r.value(), "");
}

TEST_F(FetchInNetns, ConnectionRefusedIsASendFailure) {
  // The address passes the host screen, but nothing answers on port 9 in the namespace, so only
  // the send-failure prefix is checked.
  auto r = extract_text_from_url("http://198.18.0.1:9/", 80000);
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error().display().rfind("Extraction failed: HTTP GET failed: ", 0), 0u) << r.error().display();
}

}  // namespace
}  // namespace trelvik
