/*
 * Takes a URL apart from left to right: scheme, then host and port, then path and query. The first
 * check that fails ends the parse through Refuse, which leaves the reason in the caller's string;
 * a successful parse does not touch that string. ParseServerUrl runs the same parse and then turns
 * down a query.
 */
#include "engine/net/http_url.h"

#include <cctype>

namespace engine {
namespace {

// The cast matters: isalnum is undefined for a negative char, which a byte above 127 can be.
bool HostChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.'; }

// What may stand in a path or query as sent: printable ASCII but for the characters that would
// end or change the request line.
bool TargetChar(char c) { return c > ' ' && c < 127 && c != '#' && c != '\\' && c != '"' && c != '<' && c != '>'; }

std::optional<HttpUrl> Refuse(std::string& error, std::string why) {
  error = std::move(why);
  return std::nullopt;
}

}  // namespace

std::string HttpUrl::Origin() const { return scheme + "://" + host + ":" + std::to_string(port); }

std::optional<HttpUrl> ParseHttpUrl(std::string_view url, std::string& error) {
  HttpUrl out;
  const size_t schemeEnd = url.find("://");
  if (schemeEnd == std::string_view::npos) return Refuse(error, "not an http:// or https:// URL");
  out.scheme = std::string(url.substr(0, schemeEnd));
  for (char& c : out.scheme) c = char(std::tolower(static_cast<unsigned char>(c)));
  if (out.scheme != "http" && out.scheme != "https") return Refuse(error, "only http:// and https:// URLs are taken");
  out.port = out.scheme == "https" ? 443 : 80;

  std::string_view rest = url.substr(schemeEnd + 3);
  const size_t authorityEnd = rest.find_first_of("/?");
  std::string_view authority = rest.substr(0, authorityEnd);
  std::string_view target = authorityEnd == std::string_view::npos ? std::string_view() : rest.substr(authorityEnd);
  if (authority.find('@') != std::string_view::npos)
    return Refuse(error, "a user name or password in the URL is not taken");

  std::string_view port;
  // Brackets come first because an IPv6 address has colons of its own, which the plain branch
  // would take for the port's.
  if (authority.starts_with('[')) {
    const size_t close = authority.find(']');
    if (close == std::string_view::npos || close == 1) return Refuse(error, "the URL's IPv6 address is not closed");
    for (char c : authority.substr(1, close - 1))
      if (!std::isxdigit(static_cast<unsigned char>(c)) && c != ':' && c != '.')
        return Refuse(error, "the URL's IPv6 address is malformed");
    out.host = std::string(authority.substr(0, close + 1));
    std::string_view after = authority.substr(close + 1);
    if (!after.empty() && !after.starts_with(':')) return Refuse(error, "the URL's host is malformed");
    if (!after.empty()) port = after.substr(1);
    // "[::1]:" leaves port empty, just as no port at all does, so it has to be caught here.
    if (after == ":") return Refuse(error, "the URL's port is empty");
  } else {
    const size_t colon = authority.find(':');
    out.host = std::string(authority.substr(0, colon));
    if (colon != std::string_view::npos) {
      port = authority.substr(colon + 1);
      if (port.empty()) return Refuse(error, "the URL's port is empty");
    }
    for (char c : out.host)
      if (!HostChar(c)) return Refuse(error, "the URL's host is malformed");
  }
  if (out.host.empty()) return Refuse(error, "the URL has no host");
  if (out.host.size() > 253) return Refuse(error, "the URL's host is too long");
  if (!port.empty()) {
    // Five digits at most keep n within 99999, so the sum below cannot overflow; "00080" still
    // passes as 80.
    if (port.size() > 5) return Refuse(error, "the URL's port is out of range");
    int n = 0;
    for (char c : port) {
      if (c < '0' || c > '9') return Refuse(error, "the URL's port is not a number");
      n = n * 10 + (c - '0');
    }
    if (n < 1 || n > 65535) return Refuse(error, "the URL's port is out of range");
    out.port = n;
  }
  for (char c : target)
    if (!TargetChar(c)) return Refuse(error, "the URL holds a space, a control character or a fragment");
  out.target = target.empty() ? "/" : target.starts_with('?') ? "/" + std::string(target) : std::string(target);
  return out;
}

std::optional<HttpUrl> ParseServerUrl(std::string_view url, std::string& error) {
  std::optional<HttpUrl> parsed = ParseHttpUrl(url, error);
  if (parsed && parsed->target.find('?') != std::string::npos) return Refuse(error, "a server's address takes no query");
  return parsed;
}

}  // namespace engine
