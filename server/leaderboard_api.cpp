#include "server/leaderboard_api.h"

#include <httplib.h>

#include <charconv>
#include <chrono>
#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "game/flow/daily_day.h"
#include "server/credentials.h"
#include "server/sha256.h"

namespace server {
namespace {

using Json = nlohmann::ordered_json;

Json Error(std::string reason) { return Json{{"error", std::move(reason)}}; }

Json ScoreJson(double seconds, int coins) { return Json{{"seconds", seconds}, {"coins", coins}}; }

bool IsDate(const std::string& text) { return game::DailyDay::Of(text).has_value(); }

// An optional query number: absent is fine; otherwise a plain number from 0 (no sign, no "inf").
template <class Number>
bool ParseNumber(const std::string& text, std::optional<Number>& out) {
  if (text.empty()) return true;
  Number value{};
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return false;
  if constexpr (std::is_floating_point_v<Number>) {
    if (!std::isfinite(value)) return false;
  }
  if (value < 0) return false;
  out = value;
  return true;
}

constexpr size_t kDrainBytes = 1 << 20;

int64_t SystemNow() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

}  // namespace

struct LeaderboardApi::Answer {
  int status = 200;
  Json body;
  std::vector<std::pair<std::string, std::string>> headers;
};

LeaderboardApi::LeaderboardApi(Store& store, Verifier& verifier, ApiConfig config)
    : store_(store), verifier_(verifier), config_(std::move(config)), crossOrigin_(config_.allowedOrigins) {
  if (!config_.now) config_.now = SystemNow;
}

LeaderboardApi::Answer LeaderboardApi::Register() {
  // Ids are random; a clash (about one in 2^64 per pair) just draws again.
  for (int attempt = 0; attempt < 4; ++attempt) {
    const Credentials made = NewCredentials();
    if (store_.AddPlayer(made.id, TokenDigest(made.token)))
      return {201, Json{{"id", made.id}, {"token", made.token}}, {}};
  }
  return {500, Error("could not make a player id"), {}};
}

LeaderboardApi::Answer LeaderboardApi::Submit(const std::string& date, const std::string& authorization,
                                              const std::string& body, const std::string& seconds,
                                              const std::string& coins) {
  if (!IsDate(date)) return {400, Error("bad date: want a real day as YYYY-MM-DD"), {}};

  const std::vector<std::pair<std::string, std::string>> challenge{{"WWW-Authenticate", "Bearer"}};
  if (authorization.empty()) return {401, Error("missing token"), challenge};
  const auto token = BearerToken(authorization);
  const auto player = token ? TokenPlayer(*token) : std::nullopt;
  if (!player) return {401, Error("bad token"), challenge};
  const std::string id(*player);
  const auto kept = store_.TokenDigestOf(id);
  // Digest the token even for an unknown id, so the answer takes as long either way.
  const std::string digest = TokenDigest(*token);
  if (!kept || !SameDigest(*kept, digest)) return {401, Error("bad token"), challenge};

  const int64_t now = config_.now();
  const long minute = long(now / 60);
  if (store_.CountSubmission(id, minute) > config_.runsPerMinute) {
    const int64_t wait = 60 - now % 60;
    return {429, Error("too many submissions: try again in a minute"), {{"Retry-After", std::to_string(wait)}}};
  }

  VerifyJob job;
  job.date = date;
  if (!ParseNumber(seconds, job.claimedSeconds)) return {400, Error("bad seconds: want a plain number"), {}};
  if (!ParseNumber(coins, job.claimedCoins)) return {400, Error("bad coins: want a whole number"), {}};
  if (body.empty()) return {400, Error("no replay: the body must be the replay file"), {}};
  job.replay = body;

  // A resend of a replay kept already (its client lost our answer) gets that answer again.
  const std::string replayDigest = Sha256Hex(body);
  if (const auto kept = store_.KeptRun(date, id, replayDigest); kept && ClaimMatches(job, kept->seconds, kept->coins))
    return Kept(date, id, *kept);

  const Verdict verdict = verifier_.Verify(job);
  switch (verdict.kind) {
    case Verdict::Kind::Accepted:
      break;
    case Verdict::Kind::Refused:
      return {422, Error(verdict.reason), {}};
    case Verdict::Kind::Busy:
      return {503, Error("busy: too many runs being checked"),
              {{"Retry-After", std::to_string(config_.busyRetrySeconds)}}};
    case Verdict::Kind::Failed:
      engine::Debug::LogError("verification failed: " + verdict.reason);
      return {500, Error("verification failed"), {}};
  }

  return Kept(date, id,
              store_.AddRun(RunRecord{date, id, verdict.seconds, verdict.coins, verdict.frames, body, replayDigest}));
}

LeaderboardApi::Answer LeaderboardApi::Kept(const std::string& date, const std::string& player, const KeptScore& kept) {
  const auto standing = store_.StandingOf(date, player);
  if (!standing) return {500, Error("the run was kept but its rank could not be read"), {}};
  return {201, Json{{"score", ScoreJson(kept.seconds, kept.coins)}, {"rank", standing->rank}}, {}};
}

LeaderboardApi::Answer LeaderboardApi::Top(const std::string& date, const std::string& n) {
  if (!IsDate(date)) return {400, Error("bad date: want a real day as YYYY-MM-DD"), {}};
  std::optional<long> asked;
  if (!ParseNumber(n, asked) || (asked && *asked < 1)) return {400, Error("bad n: want a whole number from 1"), {}};
  const int count = int(std::min<long>(asked.value_or(config_.defaultTop), config_.maxTop));
  Json top = Json::array();
  for (const BoardRow& row : store_.Top(date, count))
    top.push_back(Json{{"player", row.player}, {"seconds", row.seconds}, {"coins", row.coins}});
  return {200, Json{{"date", date}, {"top", std::move(top)}}, {}};
}

LeaderboardApi::Answer LeaderboardApi::PlayerBest(const std::string& date, const std::string& player) {
  if (!IsDate(date)) return {400, Error("bad date: want a real day as YYYY-MM-DD"), {}};
  if (!IsPlayerId(player)) return {400, Error("bad player id"), {}};
  const auto standing = store_.StandingOf(date, player);
  if (!standing) return {404, Error("no run by this player on this day"), {}};
  return {200,
          Json{{"date", date},
               {"player", player},
               {"score", ScoreJson(standing->seconds, standing->coins)},
               {"rank", standing->rank}},
          {}};
}

void LeaderboardApi::Mount(httplib::Server& http) {
  auto reply = [](httplib::Response& res, const Answer& answer) {
    res.status = answer.status;
    for (const auto& [name, value] : answer.headers) res.set_header(name, value);
    res.set_content(answer.body.dump(), "application/json");
  };

  // A Content-Length past the cap is answered 413 by the library, which reads the body into nothing
  // first so that the client sees the answer.
  http.set_payload_max_length(config_.maxBodyBytes);
  // Before any body is read: a compressed body could unpack far past the cap, so none is taken.
  http.set_pre_routing_handler([this, reply](const httplib::Request& req, httplib::Response& res) {
    const std::string encoding = req.get_header_value("Content-Encoding");
    if (!encoding.empty() && encoding != "identity") {
      reply(res, {415, Error("compressed bodies are not taken"), {}});
      return httplib::Server::HandlerResponse::Handled;
    }
    return httplib::Server::HandlerResponse::Unhandled;
  });

  std::string origins;
  for (const std::string& origin : config_.allowedOrigins) origins += (origins.empty() ? "" : ", ") + origin;
  engine::Debug::Log(origins.empty() ? "no web page may call the API from a browser (--allow-origin)"
                                     : "web pages of " + origins + " may call the API from a browser");
  // Every answer, the library's own included, so that a page of an allowed origin can read its refusals too.
  http.set_post_routing_handler(
      [this](const httplib::Request& req, httplib::Response& res) { crossOrigin_.AddHeaders(req, res); });
  http.Options(R"(/v1/.*)", [this](const httplib::Request& req, httplib::Response& res) {
    crossOrigin_.AnswerPreflight(req, res);
  });

  http.Post("/v1/players", [this, reply](const httplib::Request&, httplib::Response& res) { reply(res, Register()); });
  http.Post(R"(/v1/daily/([^/]+)/runs)", [this, reply](const httplib::Request& req, httplib::Response& res,
                                                      const httplib::ContentReader& read) {
    // Read here rather than by the library, so a body sent in chunks (no Content-Length to check
    // first) is never held past the cap. A little more is read and dropped, so a client that sent
    // slightly too much still gets to read the 413; past that the connection is cut.
    std::string body;
    size_t seen = 0;
    const bool complete = read([&](const char* data, size_t size) {
      seen += size;
      if (seen <= config_.maxBodyBytes) {
        body.append(data, size);
        return true;
      }
      std::string().swap(body);
      return seen <= config_.maxBodyBytes + kDrainBytes;
    });
    // The library refuses (and drains) a Content-Length past the cap before handing over a byte.
    std::optional<unsigned long long> declared;
    ParseNumber(req.get_header_value("Content-Length"), declared);
    if (seen > config_.maxBodyBytes || (declared && *declared > config_.maxBodyBytes))
      return reply(res, {413, Error("body too large"), {{"Connection", "close"}}});
    if (!complete) return reply(res, {400, Error("the body was cut short"), {}});
    reply(res, Submit(req.matches[1], req.get_header_value("Authorization"), body, req.get_param_value("seconds"),
                      req.get_param_value("coins")));
  });
  http.Get(R"(/v1/daily/([^/]+)/top)", [this, reply](const httplib::Request& req, httplib::Response& res) {
    reply(res, Top(req.matches[1], req.get_param_value("n")));
  });
  http.Get(R"(/v1/daily/([^/]+)/players/([^/]+))", [this, reply](const httplib::Request& req, httplib::Response& res) {
    reply(res, PlayerBest(req.matches[1], req.matches[2]));
  });

  // Answers the library makes itself (no route, a body over the cap, a bad request) get a reason too.
  http.set_error_handler([](const httplib::Request&, httplib::Response& res) {
    if (!res.body.empty()) return;
    const char* reason = res.status == 404   ? "no such endpoint"
                         : res.status == 413 ? "body too large"
                         : res.status == 405 ? "method not allowed"
                                             : "bad request";
    res.set_content(Error(reason).dump(), "application/json");
  });
  http.set_exception_handler([](const httplib::Request& req, httplib::Response& res, std::exception_ptr failure) {
    std::string what = "unknown";
    try {
      std::rethrow_exception(failure);
    } catch (const std::exception& e) {
      what = e.what();
    } catch (...) {
    }
    engine::Debug::LogError(req.method + " " + req.path + " failed: " + what);
    res.status = 500;
    res.set_content(Error("internal error").dump(), "application/json");
  });
  // The path only: tokens travel in a header and are never written down.
  http.set_logger([](const httplib::Request& req, const httplib::Response& res) {
    engine::Debug::Log(req.method + " " + req.path + " " + std::to_string(res.status));
  });
}

}  // namespace server
