#pragma once
// Which pages on other origins may call the API from a browser, and the CORS headers that tell
// the browser so. Only the listed origins are answered as allowed; "*" allows any page, which is
// safe here because the API takes bearer tokens in a header, never cookies: a browser never adds
// a player's credentials to a request by itself, so a page can only send a token it already holds.
// Pages on origins not listed still reach the server (CORS protects reading, not sending), but the
// browser keeps the answers from them and refuses to send the preflighted POSTs at all.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace httplib {
struct Request;
struct Response;
}  // namespace httplib

namespace server {

// "*", or an origin as a browser sends it: http:// or https://, a host and an optional port,
// nothing after (no path, not even "/").
bool IsOriginSetting(std::string_view text);

class CrossOrigin {
 public:
  // How long a browser may keep a preflight's answer.
  static constexpr int kPreflightSeconds = 600;

  explicit CrossOrigin(std::vector<std::string> allowed = {});

  // The Access-Control-Allow-Origin value for a request from ORIGIN; nothing when it is not allowed.
  std::optional<std::string> AllowOriginFor(std::string_view origin) const;
  // Adds the CORS headers an answer to REQ needs (none when REQ has no allowed Origin).
  void AddHeaders(const httplib::Request& req, httplib::Response& res) const;
  // Answers an OPTIONS request: a preflight from an allowed origin gets what it may send; one from
  // any other origin a 403.
  void AnswerPreflight(const httplib::Request& req, httplib::Response& res) const;

 private:
  std::vector<std::string> allowed_;
  bool any_ = false;
};

}  // namespace server
