#pragma once
// What the leaderboard server answers, read with no trust: each reader takes the body of one kind
// of answer and gives the values, or nothing with the reason when the body is not JSON of that
// shape, a value is out of range, or a name is not one the board could show.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/flow/world_board.h"
#include "game/services/leaderboard_account.h"

namespace game {

struct LeaderboardScore {
  double seconds = 0;
  int coins = 0;
  int rank = 0;  // 1 is the best
};

struct LeaderboardTop {
  std::string date;
  std::vector<WorldBoardRow> rows;  // best first, at most kTopRows
};

inline constexpr int kTopRows = 10;

// POST /v1/players: {"id":"…","token":"…"}.
std::optional<LeaderboardAccount> ReadRegistration(std::string_view body, std::string& error);
// POST /v1/daily/DATE/runs: {"score":{"seconds":S,"coins":C},"rank":R}.
std::optional<LeaderboardScore> ReadSubmission(std::string_view body, std::string& error);
// GET /v1/daily/DATE/top: {"date":"…","top":[{"player":"…","seconds":S,"coins":C}, …]}.
std::optional<LeaderboardTop> ReadTop(std::string_view body, std::string& error);
// GET /v1/daily/DATE/players/ID: {"date":"…","player":"…","score":{"seconds":S,"coins":C},"rank":R}.
std::optional<LeaderboardScore> ReadPlayer(std::string_view body, std::string& error);
// The reason of a refusal, {"error":"…"}, as a short line fit for the log; "" when there is none.
std::string ReadRefusal(std::string_view body);

}  // namespace game
