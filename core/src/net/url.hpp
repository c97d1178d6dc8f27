#pragma once
// A URL parser after the WHATWG URL standard (absolute URLs, no base URL): special
// schemes (http, https, ws, wss, ftp, file) get their host lower-cased, mapped and
// converted to ASCII (UTS #46 through ICU), IPv4 hosts in every numeric notation
// normalised to dotted decimal and IPv6 hosts compressed. The page fetch
// screens the parsed host and sends the URL serialised from this parse.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.hpp"

namespace trelvik {

struct ParsedUrl {
  enum class HostKind { None, Domain, Ipv4, Ipv6, Opaque, Empty };

  std::string scheme;  // lower case, without ":"
  std::string username;
  std::string password;
  HostKind host_kind = HostKind::None;
  std::string host;  // serialised: a domain, dotted IPv4, "[v6]", an opaque host, or ""
  std::optional<std::uint16_t> port;  // none also when it is the scheme's default port
  bool opaque_path = false;
  std::string opaque;               // the path when opaque_path
  std::vector<std::string> path;    // the path segments otherwise
  std::optional<std::string> query;
  std::optional<std::string> fragment;

  bool special() const;
  // The host as the URL carries it (an IPv6 address in brackets); none when the URL has
  // no host or an empty one (a mail address URL, "file:///x").
  std::optional<std::string> host_text() const;
  // The URL's serialisation; without its fragment when `exclude_fragment`.
  std::string serialize(bool exclude_fragment = false) const;
};

// Parses `input` as an absolute URL. The error is the parser's text, for example
// "relative URL without a base", "empty host", "invalid port number",
// "invalid IPv4 address", "invalid IPv6 address", "invalid international domain name",
// "invalid domain character".
Result<ParsedUrl, std::string> parse_url(std::string_view input);

// The WHATWG host parser for a special scheme (exposed for tests): the serialised host.
Result<std::string, std::string> parse_special_host(std::string_view input);

}  // namespace trelvik
