#pragma once
// The leaderboard's HTTP API, mounted on a cpp-httplib server:
//   POST /v1/players                          -> 201 {"id","token"}
//   POST /v1/daily/DATE/runs?seconds=S&coins=C  (Authorization: Bearer TOKEN, the replay as body)
//                                             -> 201 {"score":{"seconds","coins"},"rank"}
//   GET  /v1/daily/DATE/top?n=N               -> {"date","top":[{"player","seconds","coins"}]}
//   GET  /v1/daily/DATE/players/ID            -> {"date","player","score":{"seconds","coins"},"rank"}
// Every failure answers {"error":"reason"}: 400 a bad date, id or number; 401 no or a bad token;
// 404 nothing there; 413 a body over the cap; 415 a compressed body; 422 a run the verifier
// refused; 429 too many submissions this minute; 503 verification is full (with Retry-After).
// The score ranked is always the verifier's, never the claim.
// Pages of the allowed origins may call it from a browser (CORS, server/cross_origin.h): every path
// answers OPTIONS preflights, and every answer to such a page names its origin.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game/flow/daily_run_check.h"
#include "server/cross_origin.h"
#include "server/store.h"
#include "server/verifier.h"

namespace httplib {
class Server;
}

namespace server {

struct ApiConfig {
  // A replay as long as a daily attempt can be, with a thumb on the screen all along; bodies past
  // it are refused unread.
  size_t maxBodyBytes = game::DailyRunLimits::kMaxBytes;
  long runsPerMinute = 30;  // per player, across every server on the same store
  int defaultTop = 10;
  int maxTop = 100;
  int busyRetrySeconds = 2;  // what a 503 asks the client to wait
  // The origins (or "*") whose pages may call the API from a browser; none by default.
  std::vector<std::string> allowedOrigins;
  // Seconds since the epoch: what the rate limit's minutes are counted by.
  std::function<int64_t()> now;
};

class LeaderboardApi {
 public:
  LeaderboardApi(Store& store, Verifier& verifier, ApiConfig config);
  // Adds the routes, the body cap, the error bodies and the request log to HTTP.
  void Mount(httplib::Server& http);

 private:
  struct Answer;
  Answer Register();
  Answer Submit(const std::string& date, const std::string& authorization, const std::string& body,
                const std::string& seconds, const std::string& coins);
  Answer Top(const std::string& date, const std::string& n);
  Answer PlayerBest(const std::string& date, const std::string& player);
  // The 201 for a run kept at KEPT: its score and the player's rank now.
  Answer Kept(const std::string& date, const std::string& player, const KeptScore& kept);

  Store& store_;
  Verifier& verifier_;
  ApiConfig config_;
  CrossOrigin crossOrigin_;
};

}  // namespace server
