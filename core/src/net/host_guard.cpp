#include "net/host_guard.hpp"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>

#include <cstdint>
#include <cstring>
#include <string>

namespace trelvik {

namespace {

std::string_view strip_brackets(std::string_view host) {
  if (host.size() >= 2 && host.front() == '[' && host.back() == ']') return host.substr(1, host.size() - 2);
  return host;
}

bool in_net(std::uint32_t a, std::uint32_t net, int bits) {
  const std::uint32_t mask = bits == 0 ? 0 : ~std::uint32_t{0} << (32 - bits);
  return (a & mask) == (net & mask);
}

constexpr std::uint32_t ip4(unsigned a, unsigned b, unsigned c, unsigned d) {
  return (a << 24) | (b << 16) | (c << 8) | d;
}

// The five private IPv4 networks the text screen refuses.
bool in_spec_private_v4_nets(std::uint32_t a) {
  return in_net(a, ip4(10, 0, 0, 0), 8) || in_net(a, ip4(127, 0, 0, 0), 8) ||
         in_net(a, ip4(169, 254, 0, 0), 16) || in_net(a, ip4(172, 16, 0, 0), 12) ||
         in_net(a, ip4(192, 168, 0, 0), 16);
}

bool spec_private_v4(std::uint32_t a) {
  return a == 0 || a == 0xFFFFFFFFu || in_spec_private_v4_nets(a);
}

bool refused_v4(std::uint32_t a) {
  return spec_private_v4(a) || in_net(a, ip4(0, 0, 0, 0), 8) || in_net(a, ip4(100, 64, 0, 0), 10) ||
         in_net(a, ip4(192, 0, 0, 0), 24) || in_net(a, ip4(224, 0, 0, 0), 4) ||
         in_net(a, ip4(240, 0, 0, 0), 4);
}

std::uint32_t v4_of(const unsigned char* b) {
  return (std::uint32_t{b[0]} << 24) | (std::uint32_t{b[1]} << 16) | (std::uint32_t{b[2]} << 8) | b[3];
}

bool all_zero(const unsigned char* b, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i)
    if (b[i] != 0) return false;
  return true;
}

bool is_v4_mapped(const unsigned char* b) { return all_zero(b, 10) && b[10] == 0xFF && b[11] == 0xFF; }

bool spec_private_v6(const unsigned char* b) {
  if (all_zero(b, 16)) return true;                                  // ::
  if (all_zero(b, 15) && b[15] == 1) return true;                    // ::1
  if ((b[0] & 0xFE) == 0xFC) return true;                            // fc00::/7
  if (b[0] == 0xFE && (b[1] & 0xC0) == 0x80) return true;            // fe80::/10
  if (is_v4_mapped(b)) return in_spec_private_v4_nets(v4_of(b + 12));  // ::ffff:a.b.c.d
  return false;
}

bool refused_v6(const unsigned char* b) {
  if (spec_private_v6(b)) return true;
  if (b[0] == 0xFE && (b[1] & 0xC0) == 0xC0) return true;  // fec0::/10
  if (b[0] == 0xFF) return true;                           // ff00::/8
  if (is_v4_mapped(b) || all_zero(b, 12)) return refused_v4(v4_of(b + 12));  // mapped, compatible
  static constexpr unsigned char NAT64[12] = {0x00, 0x64, 0xff, 0x9b, 0, 0, 0, 0, 0, 0, 0, 0};
  if (std::memcmp(b, NAT64, 12) == 0) return refused_v4(v4_of(b + 12));
  return false;
}

}  // namespace

bool is_private_host(std::string_view host) {
  const std::string text(strip_brackets(host));
  unsigned char b[16];
  if (inet_pton(AF_INET, text.c_str(), b) == 1) return spec_private_v4(v4_of(b));
  if (inet_pton(AF_INET6, text.c_str(), b) == 1) return spec_private_v6(b);
  return text == "localhost" || text == METADATA_HOST_GOOGLE || text == METADATA_HOST_AWS;
}

bool is_refused_host_name(std::string_view host) {
  std::string_view h = host;
  if (h.empty()) return false;
  const bool final_dot = h.back() == '.';
  if (final_dot) h.remove_suffix(1);
  if (h == "localhost") return true;  // "localhost." (plain "localhost" is is_private_host's)
  constexpr std::string_view SUFFIX = ".localhost";
  if (h.size() > SUFFIX.size() && h.substr(h.size() - SUFFIX.size()) == SUFFIX) return true;
  if (final_dot && (h == METADATA_HOST_GOOGLE || h == METADATA_HOST_AWS)) return true;
  return false;
}

bool is_refused_address(const sockaddr* addr, socklen_t len) {
  if (!addr) return true;
  if (addr->sa_family == AF_INET && len >= static_cast<socklen_t>(sizeof(sockaddr_in))) {
    const auto* in = reinterpret_cast<const sockaddr_in*>(addr);
    return refused_v4(ntohl(in->sin_addr.s_addr));
  }
  if (addr->sa_family == AF_INET6 && len >= static_cast<socklen_t>(sizeof(sockaddr_in6))) {
    const auto* in6 = reinterpret_cast<const sockaddr_in6*>(addr);
    return refused_v6(in6->sin6_addr.s6_addr);
  }
  return true;  // any other kind of address is never a web server's
}

bool is_refused_address_text(std::string_view ip) {
  const std::string text(strip_brackets(ip));
  unsigned char b[16];
  if (inet_pton(AF_INET, text.c_str(), b) == 1) return refused_v4(v4_of(b));
  if (inet_pton(AF_INET6, text.c_str(), b) == 1) return refused_v6(b);
  return false;
}

bool resolves_to_refused_address(std::string_view host) {
  const std::string name(strip_brackets(host));
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  if (::getaddrinfo(name.c_str(), nullptr, &hints, &found) != 0) return false;
  bool refused = false;
  for (const addrinfo* a = found; a && !refused; a = a->ai_next) refused = is_refused_address(a->ai_addr, a->ai_addrlen);
  ::freeaddrinfo(found);
  return refused;
}

}  // namespace trelvik
