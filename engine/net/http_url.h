#pragma once
// An http:// or https:// URL taken apart, for the HTTP client and for settings that name a server.
// Only what a plain server address needs is accepted: a scheme, a host (a name, an IPv4 address or
// a bracketed IPv6 one), an optional port and a path with an optional query. A user name or
// password in the URL is refused, since URLs are logged; so are spaces, control characters and a
// fragment.
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct HttpUrl {
  std::string scheme;  // "http" or "https"
  std::string host;    // as written ("[::1]" keeps its brackets)
  int port = 0;        // the URL's, or the scheme's default
  std::string target;  // the path and query, "/" at least

  // "scheme://host:port", what a connection is opened to.
  std::string Origin() const;
};

// URL taken apart, or nothing with the reason in ERROR.
std::optional<HttpUrl> ParseHttpUrl(std::string_view url, std::string& error);
// A server's address, which requests' paths are added to: as above, with no query.
std::optional<HttpUrl> ParseServerUrl(std::string_view url, std::string& error);

}  // namespace engine
