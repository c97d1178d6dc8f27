#include "net/host_guard.hpp"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>

namespace trelvik {
namespace {

TEST(IsPrivateHost, TheTableOfPart2106) {
  const char* refused[] = {
      "localhost", "metadata.google.internal", "instance-data.ec2.internal",
      "0.0.0.0", "255.255.255.255",
      "10.0.0.0", "10.1.2.3", "10.255.255.255",
      "127.0.0.1", "127.255.255.254",
      "169.254.0.1", "169.254.169.254",
      "172.16.0.1", "172.31.255.255",
      "192.168.0.1", "192.168.255.255",
      "::", "::1", "[::1]", "[::]",
      "fc00::1", "fd12:3456::1", "[fdff:ffff::1]",
      "fe80::1", "[fe80::1]", "febf::1",
      "::ffff:10.0.0.1", "[::ffff:10.0.0.1]", "[::ffff:a00:1]", "::ffff:127.0.0.1", "::ffff:169.254.169.254",
      "::ffff:172.16.0.1", "::ffff:192.168.1.1",
  };
  for (const char* h : refused) EXPECT_TRUE(is_private_host(h)) << h;
  const char* allowed[] = {
      "example.com", "LOCALHOST", "localhost.", "a.localhost", "Metadata.Google.Internal",
      "172.15.0.1", "172.32.0.1", "192.167.0.1", "169.253.0.1", "11.0.0.1", "8.8.8.8",
      "0.0.0.1", "100.64.0.1", "224.0.0.1", "198.18.0.1",
      "2001:db8::1", "[2001:db8::1]", "fec0::1", "ff02::1",
      "::ffff:0.0.0.0", "::ffff:255.255.255.255", "::ffff:8.8.8.8",
      "::127.0.0.1", "64:ff9b::7f00:1",
      "[::1", "::1]", "127.1", "2130706433", "", "[]",
  };
  for (const char* h : allowed) EXPECT_FALSE(is_private_host(h)) << h;
}

TEST(IsRefusedHostName, LocalhostNamesWithDotsAndSubdomains) {
  for (const char* h : {"localhost.", "a.localhost", "a.b.localhost", "x.localhost.", "metadata.google.internal.",
                        "instance-data.ec2.internal."})
    EXPECT_TRUE(is_refused_host_name(h)) << h;
  for (const char* h : {"example.com", "localhost.example", "notlocalhost", ".localhost.com", "", "."})
    EXPECT_FALSE(is_refused_host_name(h)) << h;
}

TEST(IsRefusedAddress, ConnectTimeRanges) {
  const char* refused[] = {
      // the text screen
      "0.0.0.0", "255.255.255.255", "10.9.8.7", "127.0.0.1", "169.254.169.254", "172.20.0.1", "192.168.3.4",
      "::", "::1", "fc00::1", "fe80::1",
      // names refused beyond the private ranges
      "0.1.2.3", "100.64.0.1", "100.127.255.255", "192.0.0.8", "224.0.0.1", "239.255.255.250",
      "240.0.0.1", "255.255.255.254",
      "fec0::1", "feff::1", "ff02::1", "ff00::",
      "::ffff:0.0.0.0", "::ffff:255.255.255.255", "::ffff:100.64.0.1", "::ffff:127.0.0.1",
      "::127.0.0.1", "::10.0.0.1", "::224.0.0.1",
      "64:ff9b::127.0.0.1", "64:ff9b::a9fe:a9fe", "64:ff9b::10.1.1.1",
  };
  for (const char* a : refused) EXPECT_TRUE(is_refused_address_text(a)) << a;
  const char* allowed[] = {
      "8.8.8.8", "1.1.1.1", "198.18.0.1", "198.19.255.255", "100.63.255.255", "100.128.0.0", "192.0.1.1",
      "172.32.0.1", "223.255.255.255", "2001:db8::1", "2606:4700::1111", "::ffff:8.8.8.8", "::8.8.8.8",
      "64:ff9b::8.8.8.8", "fbff::1", "not-an-address",
  };
  for (const char* a : allowed) EXPECT_FALSE(is_refused_address_text(a)) << a;
}

TEST(IsRefusedAddress, SockaddrForms) {
  sockaddr_in v4{};
  v4.sin_family = AF_INET;
  inet_pton(AF_INET, "127.0.0.1", &v4.sin_addr);
  EXPECT_TRUE(is_refused_address(reinterpret_cast<sockaddr*>(&v4), sizeof v4));
  inet_pton(AF_INET, "198.18.0.1", &v4.sin_addr);
  EXPECT_FALSE(is_refused_address(reinterpret_cast<sockaddr*>(&v4), sizeof v4));
  sockaddr_in6 v6{};
  v6.sin6_family = AF_INET6;
  inet_pton(AF_INET6, "::ffff:10.0.0.1", &v6.sin6_addr);
  EXPECT_TRUE(is_refused_address(reinterpret_cast<sockaddr*>(&v6), sizeof v6));
  inet_pton(AF_INET6, "2001:db8::1", &v6.sin6_addr);
  EXPECT_FALSE(is_refused_address(reinterpret_cast<sockaddr*>(&v6), sizeof v6));
  sockaddr other{};
  other.sa_family = AF_UNIX;
  EXPECT_TRUE(is_refused_address(&other, sizeof other));
  EXPECT_TRUE(is_refused_address(nullptr, 0));
}

TEST(ResolvesToRefusedAddress, AddressTextsAndTheHostsFile) {
  // Address texts resolve to themselves, with the connect-time ranges; "localhost" comes
  // from the hosts file. No name here needs a name server.
  for (const char* host : {"127.0.0.1", "[::1]", "::1", "100.64.0.1", "224.0.0.1", "localhost"})
    EXPECT_TRUE(resolves_to_refused_address(host)) << host;
  for (const char* host : {"198.18.0.1", "8.8.8.8", "[2001:db8::1]", ""})
    EXPECT_FALSE(resolves_to_refused_address(host)) << host;
}

}  // namespace
}  // namespace trelvik
