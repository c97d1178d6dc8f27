#pragma once
// The host guard of the page fetch: refuses hosts of the local machine,
// private networks and cloud metadata services.
#include <sys/socket.h>

#include <string_view>

namespace trelvik {

// The instance-metadata host names of two cloud providers (Google Cloud, AWS EC2).
inline constexpr std::string_view METADATA_HOST_GOOGLE = "metadata.google.internal";
inline constexpr std::string_view METADATA_HOST_AWS = "instance-data.ec2.internal";

// The text screen: true when the host text must be refused. A bracketed IPv6 address
// is read without its brackets. IPv4: 0.0.0.0, 255.255.255.255, 10/8, 127/8,
// 169.254/16, 172.16/12, 192.168/16. IPv6: ::, ::1, fc00::/7, fe80::/10 and ::ffff:a.b.c.d
// whose IPv4 part lies in one of the five IPv4 networks. Names: "localhost" and the two
// metadata host names, compared byte for byte. Names are not resolved.
bool is_private_host(std::string_view host);

// Further text screen: the names "localhost." and every name ending in
// ".localhost" (with or without a final dot), and the metadata names with a final dot.
bool is_refused_host_name(std::string_view host);

// The connect-time screen, for every address a name resolves to when the fetch
// connects directly: the ranges of is_private_host plus 0.0.0.0/8, 100.64.0.0/10,
// 192.0.0.0/24, 224.0.0.0/4, 240.0.0.0/4; IPv6 ::, ::1, fc00::/7, fe80::/10, fec0::/10,
// ff00::/8, and the IPv4-mapped (::ffff:0:0/96), IPv4-compatible (::/96) and NAT64
// (64:ff9b::/96) forms of every refused IPv4 address. 198.18.0.0/15 is allowed.
bool is_refused_address(const sockaddr* addr, socklen_t len);
// The same for an address text (IPv4 dotted quad or IPv6, optionally bracketed); false
// for a text that is no address.
bool is_refused_address_text(std::string_view ip);

// The screen for a request that goes through a proxy, where the connect-time screen sees
// only the proxy's address: resolves `host` (a name or an address text, an IPv6 address
// optionally bracketed) on this machine and gives true when any of its addresses is
// refused by is_refused_address. A name that does not resolve here gives false: there is
// no address to judge, and the proxy may well know names this machine does not.
bool resolves_to_refused_address(std::string_view host);

}  // namespace trelvik
