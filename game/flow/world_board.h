#pragma once
// The day's world board as the ranking panel shows it: filled by the leaderboard client when a
// leaderboard is set, left Unset (and the panel shows no world part) when the game is offline.
#include <string>
#include <vector>

namespace game {

struct WorldBoardRow {
  std::string player;  // the board's name for a player (its id)
  double seconds = 0;
  int coins = 0;
};

struct WorldBoard {
  enum class State {
    Unset,    // no leaderboard set: nothing to show
    Loading,  // asked, no answer yet
    Shown,    // TOP and the player's rank are the server's latest
    Offline,  // the server could not be reached; QUEUED attempts wait to be sent
  };
  State state = State::Unset;
  std::string date;                // YYYY-MM-DD, the day the board is of
  std::vector<WorldBoardRow> top;  // best first, at most ten
  int playerRank = 0;              // 0: the player has no run on today's board
  double playerSeconds = 0;
  int playerCoins = 0;
  int queued = 0;  // daily attempts not yet accepted by the server
};

}  // namespace game
