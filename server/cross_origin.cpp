#include "server/cross_origin.h"

#include <httplib.h>

#include <algorithm>
#include <utility>

namespace server {
namespace {

bool Digits(std::string_view text, size_t most) {
  return !text.empty() && text.size() <= most &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A host as browsers write it in an origin (lower case), or a bracketed IPv6 address.
bool Host(std::string_view host) {
  if (host.size() > 2 && host.front() == '[' && host.back() == ']')
    return std::all_of(host.begin() + 1, host.end() - 1,
                       [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || c == ':' || c == '.'; });
  return !host.empty() && std::all_of(host.begin(), host.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.';
  });
}

}  // namespace

bool IsOriginSetting(std::string_view text) {
  if (text == "*") return true;
  std::string_view rest;
  if (text.rfind("https://", 0) == 0)
    rest = text.substr(8);
  else if (text.rfind("http://", 0) == 0)
    rest = text.substr(7);
  else
    return false;
  // The port is what follows the last colon outside an IPv6 address's brackets.
  const size_t colon = rest.rfind(':');
  if (colon != std::string_view::npos && rest.find(']', colon) == std::string_view::npos)
    return Host(rest.substr(0, colon)) && Digits(rest.substr(colon + 1), 5);
  return Host(rest);
}

CrossOrigin::CrossOrigin(std::vector<std::string> allowed) : allowed_(std::move(allowed)) {
  any_ = std::find(allowed_.begin(), allowed_.end(), "*") != allowed_.end();
}

std::optional<std::string> CrossOrigin::AllowOriginFor(std::string_view origin) const {
  if (origin.empty()) return std::nullopt;
  if (any_) return std::string("*");
  if (std::find(allowed_.begin(), allowed_.end(), origin) != allowed_.end()) return std::string(origin);
  return std::nullopt;
}

void CrossOrigin::AddHeaders(const httplib::Request& req, httplib::Response& res) const {
  // A cache between must not hand one page's answer to a page of another origin.
  if (!any_ && !allowed_.empty()) res.set_header("Vary", "Origin");
  const auto allow = AllowOriginFor(req.get_header_value("Origin"));
  if (!allow) return;
  res.set_header("Access-Control-Allow-Origin", *allow);
  if (req.method != "OPTIONS") res.set_header("Access-Control-Expose-Headers", "Retry-After");
}

void CrossOrigin::AnswerPreflight(const httplib::Request& req, httplib::Response& res) const {
  const std::string origin = req.get_header_value("Origin");
  if (origin.empty()) {
    // Not a browser's preflight, only a question of what the path takes.
    res.status = 204;
    res.set_header("Allow", "GET, POST, OPTIONS");
    return;
  }
  if (!AllowOriginFor(origin)) {
    res.status = 403;
    res.set_content(R"({"error":"this origin may not call the API from a browser"})", "application/json");
    return;
  }
  res.status = 204;
  res.set_header("Access-Control-Allow-Methods", "GET, POST");
  // Authorization is never covered by a wildcard, so both are named.
  res.set_header("Access-Control-Allow-Headers", "Authorization, Content-Type");
  res.set_header("Access-Control-Max-Age", std::to_string(kPreflightSeconds));
}

}  // namespace server
